/*
 * Runs the mixer's response to recorded changes. finishRound walks every change record, couples it
 * and passes its parameter to react, which routes snapshot, action and recorder parameters to
 * their handlers. Handlers and coupling post new records that the same walk reaches. report then
 * sends each distinct changed parameter to the live registered clients.
 */
#include "sim/MixerSim.h"

#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/OscNode.h"

#include <cstring>

void MixerSim::finishRound (Round& round, int64_t nowMs, DatagramOut& out, bool couple)
{
    // changed keeps first-seen order, and seen stops a parameter changed several times from being
    // reported twice.
    std::vector<Cparam*> changed;
    std::unordered_set<const Cparam*> seen;

    // The log grows while this runs: coupling and reactions post records of their own.
    for (size_t i = 0; i < changes.size(); ++i)
    {
        // Copied by value, because coupling and reactions push into the log during this loop and
        // the vector may reallocate.
        ChangeRecord record = changes[i];
        Cparam* p = SimChangeLog::paramOf (record);
        if (seen.insert (p).second)
            changed.push_back (p);

        record.code = 'N';   // the mixer couples every change, whoever made it
        if (couple)
            coupling.apply (record);
        react (*p, round, nowMs);
    }

    changes.clear();
    report (changed, round, nowMs, out);
}

// True only when the sender set this parameter in the round and it still holds exactly that value
// (text for strings, step otherwise). If coupling changed the value, the result is false and the
// sender hears the new value.
bool MixerSim::wasSetAsIs (const Cparam& p, const Round& round) const
{
    auto found = round.setBySender.find (&p);
    if (found == round.setBySender.end())
        return false;
    if (p.getType() == ParamType::String)
        return p.getString() == found->second.text;
    return p.getStep() == found->second.step;
}

void MixerSim::report (const std::vector<Cparam*>& changed, const Round& round, int64_t nowMs, DatagramOut& out)
{
    if (changed.empty())
        return;

    const auto registered = clients.registeredClients (nowMs);
    if (registered.empty())
        return;

    char buffer[oscMessageBufferSize];
    for (const Cparam* p : changed)
    {
        // Parameters put in untouched, by a snapshot recall or by a quiet one-shot, are reported
        // to nobody.
        if (round.untouched.count (p) != 0)
            continue;

        // Built once per parameter and sent to each client.
        const int size = buildParamMessage (p, buffer, sizeof (buffer));
        for (const auto& client : registered)
        {
            // The sender knows what it set; it hears only what the mixer changed besides.
            if (round.sender != nullptr && client == *round.sender && wasSetAsIs (*p, round))
                continue;
            send (client, buffer, size, out);
        }
    }
}

//==============================================================================
void MixerSim::react (Cparam& p, Round& round, int64_t nowMs)
{
    Cstate& stat = *root->state;

    // Snapshot and action parameters are matched by their parent group, recorder ones by identity,
    // and anything else needs no reaction.
    if (p.getParent() == root->snapshot)
        reactToSnapshot (p, round);
    else if (p.getParent() == root->action)
        reactToAction (p);
    else if (&p == stat.tape->state)
        recorder.stateChanged (nowMs);
    else if (&p == stat.tape->file)
        recorder.fileChanged();
    else if (&p == stat.usbPath)
        recorder.pathChanged();
}

void MixerSim::reactToSnapshot (Cparam& p, Round& round)
{
    Csnapshot& snap = *root->snapshot;
    const int n = p.getStep();
    // Step 0 is the reset each handler writes back, so that record returns here at once. Step n
    // addresses items[n - 1], and other snapshot members are ignored.
    if (n < 1 || (&p != snap.save && &p != snap.load && &p != snap.remove))
        return;

    Csnapitem& item = *snap.items[n - 1];

    if (&p == snap.save)
    {
        std::string name = snap.name->getString();
        // For example, saving to slot 3 with no name stores "Snapshot 3".
        if (name.empty())
            name = "Snapshot " + std::to_string (n);
        // Only an item without a scope gets the default scope string; an existing scope is kept.
        if (item.scope->getString().empty())
        {
            const std::string all (59, '+');
            item.scope->setString (all.data(), static_cast<int> (all.size()));
        }
        item.name->setString (name.data(), static_cast<int> (name.size()));
        snapshots.save (n);
        snap.currentIndex->setStep (n);
    }
    else if (&p == snap.load)
    {
        // The current index moves only when recall succeeds. Recall may add parameters to
        // untouched.
        if (snapshots.recall (n, item.scope->getString(), round.untouched))
            snap.currentIndex->setStep (n);
    }
    else
    {
        snapshots.remove (n);
        item.name->setString ("", 0);
        item.scope->setString ("", 0);
    }

    p.setStep (0);   // the operation is done
    if (options.quietOneShots)
        round.untouched.insert (&p);
}

void MixerSim::reactToAction (Cparam& p)
{
    Caction& action = *root->action;
    // Step 0 includes the reset posted by this function's own last line. setclock, editname and
    // pastepreset are left as the client set them.
    if (p.getStep() == 0 || &p == action.setclock || &p == action.editname || &p == action.pastepreset)
        return;

    if (&p == action.initall)
    {
        loadFactoryDefaults (*root, family);
    }
    else if (&p == action.savestate)
    {
        std::string error;
        if (! options.stateFile.empty())
            saveState (options.stateFile, error);
    }
    else if (&p == action.clearsolo)
    {
        for (Cparam* s : root->state->soloSwitches)
            s->setStep (0);
    }
    else if (&p == action.wlanscan)
    {
        fillNetworkScan();
    }

    p.setStep (0);   // one-shot: back to "-" (or 0)
}

void MixerSim::fillNetworkScan()
{
    struct Found { const char* ssid; int strength; int flags; };
    const Found found[] = { { "Stage", 82, 3 }, { "FOH-Net", 64, 3 }, { "Guest", 31, 0 } };

    Cstate& stat = *root->state;
    // Every slot of the network list is written: the first three get the fixed entries and the
    // rest are emptied.
    for (int i = 0; i < Cstate::numNetworks; ++i)
    {
        Cnetworks& n = *stat.networkList[i];
        const bool used = i < static_cast<int> (std::size (found));
        const char* ssid = used ? found[i].ssid : "";
        n.ssid->setString (ssid, static_cast<int> (std::strlen (ssid)));
        n.strength->setStep (used ? found[i].strength : 0);
        n.flags->setStep (used ? found[i].flags : 0);
    }
}

