#include "MixerSim.h"

#include "Croot.h"
#include "FactoryDefaults.h"
#include "NodeText.h"
#include "OscNode.h"
#include "OscValidate.h"

#include <oscpack/osc/OscOutboundPacketStream.h>
#include <oscpack/osc/OscReceivedElements.h>

#include <cstring>

namespace
{
    constexpr size_t rawProbeSize = 6;   // "/xinfo" without terminator or type tags
    const char* const modelState = "active";

    bool hasDirectParameters (const Cnode& node) noexcept
    {
        if (node.isParam())
            return true;
        const Cnode* first = node.firstChildOrNull();
        return first != nullptr && first->isParam();
    }

    int countArguments (const osc::ReceivedMessage& message) noexcept
    {
        return static_cast<int> (message.ArgumentCount());
    }
}

MixerSim::MixerSim (const SimOptions& o, int64_t nowMs)
    : options (o),
      family (modelFamilyOf (o.model) >= 0 ? modelFamilyOf (o.model) : 1),
      root (std::make_unique<Croot>()),
      linkStatus (family),
      changes (*root),
      coupling (*root, family),
      signals (*root, family),
      meters (*root, signals),
      snapshots (*root, family),
      recorder (*root, family >= 2),   // DK16, DK12 and PQ12 carry the recorder
      firmware (o),
      clients (o.expiryMs)
{
    if (! parseIpv4 (o.bindAddress.c_str(), boundAddress))
        boundAddress = 0;

    setLinkStatus (&linkStatus);
    changes.install();

    loadFactoryDefaults (*root, family);
    root->prefs->name->setString (o.name.data(), static_cast<int> (o.name.size()));
    recorder.start (nowMs);

    // Couple what the start-up set (nobody is registered yet, so nothing is sent).
    DiscardingOut nowhere;
    Round round;
    finishRound (round, nowMs, nowhere);
}

MixerSim::~MixerSim()
{
    setLinkStatus (nullptr);
}

//==============================================================================
void MixerSim::send (const Endpoint& to, const char* data, int size, DatagramOut& out)
{
    if (size > 0)
        out.send (SimPort::osc, to, data, static_cast<size_t> (size));
}

std::string MixerSim::reportedAddress (uint32_t localAddress) const
{
    if (boundAddress != 0)
        return Endpoint { boundAddress, 0 }.addressText();
    return Endpoint { localAddress != 0 ? localAddress : 0x7f000001u, 0 }.addressText();
}

void MixerSim::handleOscDatagram (const char* data, size_t size, const Endpoint& sender, uint32_t localAddress,
                                  int64_t nowMs, DatagramOut& out)
{
    if (data == nullptr || isRebooting (nowMs))
        return;

    if (size == rawProbeSize && std::memcmp (data, "/xinfo", rawProbeSize) == 0)
    {
        answerDiscovery ("/xinfo", sender, localAddress, out);
        return;
    }

    // The installed parser trusts lengths inside the datagram: check them first.
    if (! isValidOscMessage (data, size))
        return;

    try
    {
        osc::ReceivedPacket packet (data, static_cast<osc::osc_bundle_element_size_t> (size));
        if (! packet.IsMessage())
            return;
        osc::ReceivedMessage message (packet);
        handleMessage (message, sender, localAddress, nowMs, out);
    }
    catch (const osc::Exception&)
    {
        // malformed: dropped
    }
}

void MixerSim::handleMessage (const osc::ReceivedMessage& message, const Endpoint& sender, uint32_t localAddress,
                              int64_t nowMs, DatagramOut& out)
{
    const char* address = message.AddressPattern();
    if (address == nullptr || address[0] != '/')
        return;

    if (! handleConsoleCommand (address, message, sender, localAddress, nowMs, out))
        handleParameter (address, message, sender, nowMs, out);
}

bool MixerSim::handleConsoleCommand (const char* address, const osc::ReceivedMessage& message, const Endpoint& sender,
                                     uint32_t localAddress, int64_t nowMs, DatagramOut& out)
{
    const int arguments = countArguments (message);

    if (std::strcmp (address, "/xinfo") == 0 || std::strcmp (address, "/status") == 0)
    {
        if (arguments == 0)
            answerDiscovery (address, sender, localAddress, out);
        return true;
    }

    if (std::strcmp (address, "/xremotenfb") == 0 || std::strcmp (address, "/xremote") == 0)
    {
        clients.registerRemote (sender, nowMs);
        return true;
    }

    if (std::strcmp (address, "/node") == 0)
    {
        // The text form of a get: "/node" with the node's address as its one argument.
        auto arg = message.ArgumentsBegin();
        if (arguments == 1 && arg->IsString())
        {
            const char* path = arg->AsStringUnchecked();
            const std::string nodeAddress = path[0] == '/' ? std::string (path) : "/" + std::string (path);
            if (Cnode* node = findMixerNode (nodeAddress.c_str()))
            {
                char buffer[oscMessageBufferSize];
                send (sender, buffer, buildNodeTextReply (*node, buffer, sizeof (buffer)), out);
            }
        }
        return true;
    }

    if (std::strcmp (address, "/batchsubscribe") == 0)
    {
        handleSubscribe (message, sender, nowMs);
        return true;
    }

    if (std::strcmp (address, "/renew") == 0 || std::strcmp (address, "/unsubscribe") == 0)
    {
        const bool renew = address[1] == 'r';
        auto arg = message.ArgumentsBegin();

        if (arguments == 0)
        {
            if (renew)
                clients.renewAll (sender, nowMs);
            else
                clients.unsubscribeAll (sender);
        }
        else if (arguments == 1 && arg->IsString())
        {
            const std::string alias = arg->AsStringUnchecked();
            if (renew)
                clients.renew (sender, alias, nowMs);
            else
                clients.unsubscribe (sender, alias);
        }
        return true;
    }

    return false;
}

void MixerSim::handleSubscribe (const osc::ReceivedMessage& message, const Endpoint& sender, int64_t nowMs)
{
    // alias, stream address "/meters/N", channel index, channel index, rate
    auto arg = message.ArgumentsBegin();
    const auto end = message.ArgumentsEnd();
    if (arg == end || ! arg->IsString())
        return;
    const std::string alias = (arg++)->AsStringUnchecked();
    if (arg == end || ! arg->IsString())
        return;
    const char* stream = (arg++)->AsStringUnchecked();

    int numbers[3] = { 0, 0, 1 };
    for (int& n : numbers)
    {
        if (arg == end)
            break;
        if (! arg->IsInt32())
            return;
        n = (arg++)->AsInt32Unchecked();
    }

    if (std::strncmp (stream, "/meters/", 8) != 0 || stream[8] < '0' || stream[8] > '9' || stream[9] != 0)
        return;

    clients.subscribe (sender, alias, stream[8] - '0', numbers[0], numbers[2], nowMs);
}

void MixerSim::answerDiscovery (const char* address, const Endpoint& to, uint32_t localAddress, DatagramOut& out)
{
    const std::string ip = reportedAddress (localAddress);
    const std::string name = root->prefs->name->getString();
    char buffer[512];

    try
    {
        osc::OutboundPacketStream stream (buffer, sizeof (buffer));
        if (std::strcmp (address, "/xinfo") == 0)
            stream << osc::BeginMessage ("/xinfo") << ip.c_str() << name.c_str() << options.model.c_str()
                   << options.firmware.c_str() << osc::EndMessage;
        else
            stream << osc::BeginMessage ("/status") << modelState << ip.c_str() << name.c_str() << osc::EndMessage;
        send (to, stream.Data(), static_cast<int> (stream.Size()), out);
    }
    catch (const osc::Exception&)
    {
    }
}

//==============================================================================
Cnode* MixerSim::findMixerNode (const char* address) const
{
    Cnode* node = root->findNode (address + 1);
    if (node == nullptr || node == root.get() || std::strcmp (node->getPath(), address) != 0)
        return nullptr;   // unknown, or reached through '.' or a blank

    for (const Cnode* n = node; n != nullptr; n = n->getParent())
        if (n->getKind() == NodeKind::localPrefs)
            return nullptr;   // the editor's own preferences are not the mixer's

    return hasDirectParameters (*node) ? node : nullptr;
}

void MixerSim::handleParameter (const char* address, const osc::ReceivedMessage& message, const Endpoint& sender,
                                int64_t nowMs, DatagramOut& out)
{
    Cnode* node = findMixerNode (address);
    if (node == nullptr)
        return;

    if (countArguments (message) == 0)
    {
        answerGet (*node, sender, out);
        return;
    }

    changes.clear();
    applyOscMessage (node, message);

    // What the sender set, as it stands before coupling: it is not echoed back
    // unless the mixer changed it again.
    Round round;
    round.sender = &sender;
    auto remember = [&round] (const Cparam* p) {
        round.setBySender[p] = { p->getStep(), p->getType() == ParamType::String ? p->getString() : std::string() };
    };

    if (node->isParam())
    {
        remember (node->asParam());
    }
    else
    {
        int k = countArguments (message);
        for (Cnode* c = node->firstChildOrNull(); c != nullptr && c->isParam() && k > 0; c = c->nextSibling(), --k)
            remember (c->asParam());
    }

    finishRound (round, nowMs, out);

    if (! node->isParam())
    {
        char buffer[oscMessageBufferSize];
        send (sender, buffer, buildNodeMessage (node, buffer, sizeof (buffer)), out);
    }
}

void MixerSim::answerGet (Cnode& node, const Endpoint& to, DatagramOut& out)
{
    const bool asText = options.reply == ReplyForm::node
                     || (options.reply == ReplyForm::mixed && (replyCount++ & 1) != 0);

    char buffer[oscMessageBufferSize];
    int size = asText ? buildNodeTextReply (node, buffer, sizeof (buffer)) : 0;
    if (size == 0)
        size = node.isParam() ? buildParamMessage (node.asParam(), buffer, sizeof (buffer))
                              : buildNodeMessage (&node, buffer, sizeof (buffer));
    send (to, buffer, size, out);
}

int MixerSim::buildNodeTextReply (Cnode& node, char* buffer, int capacity) const
{
    // The node's own line: its address and the parameters before its first sub-group.
    char text[4096];
    const int length = writeText (&node, text, 0, 0, static_cast<int> (sizeof (text)));
    const auto* lineEnd = static_cast<const char*> (std::memchr (text, '\n', static_cast<size_t> (length)));
    const std::string line (text, lineEnd != nullptr ? static_cast<size_t> (lineEnd - text + 1) : static_cast<size_t> (length));
    if (line.empty())
        return 0;

    try
    {
        osc::OutboundPacketStream stream (buffer, static_cast<std::size_t> (capacity));
        stream << osc::BeginMessage ("node") << line.c_str() << osc::EndMessage;
        return static_cast<int> (stream.Size());
    }
    catch (const osc::Exception&)
    {
        return 0;   // too long for one datagram: the message form is sent instead
    }
}

void MixerSim::setName (const std::string& name, int64_t nowMs, DatagramOut& out)
{
    changes.clear();
    root->prefs->name->setString (name.data(), static_cast<int> (name.size()));
    Round round;
    finishRound (round, nowMs, out);
}

//==============================================================================
void MixerSim::finishRound (Round& round, int64_t nowMs, DatagramOut& out)
{
    std::vector<Cparam*> changed;
    std::unordered_set<const Cparam*> seen;

    // The log grows while this runs: coupling and reactions post records of their own.
    for (size_t i = 0; i < changes.size(); ++i)
    {
        ChangeRecord record = changes[i];
        Cparam* p = SimChangeLog::paramOf (record);
        if (seen.insert (p).second)
            changed.push_back (p);

        record.code = 'N';   // the mixer couples every change, whoever made it
        coupling.apply (record);
        react (*p, round, nowMs);
    }

    changes.clear();
    report (changed, round, nowMs, out);
}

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
        if (round.untouched.count (p) != 0)
            continue;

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
    if (n < 1 || (&p != snap.save && &p != snap.load && &p != snap.remove))
        return;

    Csnapitem& item = *snap.items[n - 1];

    if (&p == snap.save)
    {
        std::string name = snap.name->getString();
        if (name.empty())
            name = "Snapshot " + std::to_string (n);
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
}

void MixerSim::reactToAction (Cparam& p)
{
    Caction& action = *root->action;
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

//==============================================================================
void MixerSim::handleFirmwareDatagram (const char* data, size_t size, const Endpoint& sender, int64_t nowMs, DatagramOut& out)
{
    if (isRebooting (nowMs))
        return;

    if (firmware.handle (data, size, sender, nowMs, out))
    {
        // The reboot: silent for a while, and every client must register again.
        rebootEndMs = nowMs + options.rebootMs;
        clients.clear();
    }
}

void MixerSim::advance (int64_t nowMs, DatagramOut& out)
{
    if (isRebooting (nowMs))
        return;

    firmware.advance (nowMs, out);

    changes.clear();
    recorder.advance (nowMs);
    Round round;
    finishRound (round, nowMs, out);

    sendMeters (nowMs, out);
}

void MixerSim::sendMeters (int64_t nowMs, DatagramOut& out)
{
    bool levelsReady = false;
    int16_t values[SimMeters::maxValues];
    char buffer[512];

    clients.sendDue (nowMs, [&] (const MeterSubscription& s) {
        if (! levelsReady)
        {
            signals.setPlayback (recorder.isPlaying());
            signals.update (nowMs);
            levelsReady = true;
        }
        const int count = meters.fill (s.stream, s.channel, values);
        send (s.client, buffer, SimMeters::buildDatagram (s.alias, values, count, buffer, sizeof (buffer)), out);
    });
}

int64_t MixerSim::msUntilNext (int64_t nowMs) const
{
    if (isRebooting (nowMs))
        return rebootEndMs - nowMs;

    int64_t next = -1;
    for (const int64_t wait : { clients.msUntilNext (nowMs), recorder.msUntilNext (nowMs), firmware.msUntilNext (nowMs) })
        if (wait >= 0 && (next < 0 || wait < next))
            next = wait;
    return next;
}
