/*
 * Keeps a tree's coupled parameters consistent while no mixer is connected, reacting to each local
 * 'N' change record. applyOfflineCoupling builds a short-lived OfflineCoupling on the mixer root
 * for every record. apply then runs, in order, the solo summary update, the stereo-link pair and
 * section copies, the mirroring of the change onto the linked partner strip, solo switch, bus send
 * or headamp, and the mute group update. The object holds only the root reference and an optional
 * fixed model index. All link, solo and mute state is read from the tree itself, and every copy
 * goes through setStep or setString on the target parameters.
 */
#include "model/OfflineCoupling.h"
#include "model/Croot.h"
#include "model/LinkStatus.h"
#include "model/Model.h"

#include <string>

namespace
{
    constexpr int numLinkSections = 4;
    constexpr int numBusSends = Cchsend::numBusSends;
    constexpr int firstBusSoloSwitch = 39;   // buses 1-6 are solo switches 39-44
    constexpr int lastBusSoloSwitch = firstBusSoloSwitch + numBusSends - 1;
    // With these constants, strip firstBus + k uses solo switch 39 + k; strips below firstBus use
    // the switch with their own index.
    constexpr int soloSwitchOffsetFromBuses = firstBusSoloSwitch - Cchannel::firstBus;

    // The first strip of every link pair, in the order a link section is copied.
    constexpr int pairFirstStrips[] = { 0, 2, 4, 6, 8, 10, 12, 14, 21, 23, 25 };

    // A missing parameter counts as off; any nonzero step counts as on.
    bool isOn (const Cparam* p) noexcept { return p != nullptr && p->getStep() != 0; }

    bool isInput (int s) noexcept { return s >= 0 && s < Cchannel::numInputs; }
    bool isBus (int s) noexcept { return s >= Cchannel::firstBus && s < Cchannel::firstFxSend; }

    bool isPairFirstStrip (int s) noexcept
    {
        for (int first : pairFirstStrips)
            if (s == first)
                return true;
        return false;
    }

    bool isDescendantOf (const Cnode* node, const Cnode* ancestor) noexcept
    {
        for (const Cnode* n = node; n != nullptr; n = n->getParent())
            if (n == ancestor)
                return true;
        return false;
    }

    void copyValue (Cparam& destination, const Cparam& source)
    {
        if (source.getType() == ParamType::String)
        {
            const auto text = source.getString();
            destination.setString (text.data(), static_cast<int> (text.size()));
        }
        else
        {
            destination.setStep (source.getStep());
        }
    }
}

OfflineCoupling::OfflineCoupling (Croot& r) noexcept : root (r), fixedModelIndex (-1) {}

OfflineCoupling::OfflineCoupling (Croot& r, int modelIndex) noexcept : root (r), fixedModelIndex (modelIndex) {}

int OfflineCoupling::soloSwitchOfStrip (int s) noexcept
{
    // Out-of-range strips have no switch (-1), which setSolo and isSoloOn treat as nothing to do.
    if (s < 0 || s >= Cchannel::numStrips)
        return -1;
    return s < Cchannel::firstBus ? s : s + soloSwitchOffsetFromBuses;
}

int OfflineCoupling::linkPartner (int s) noexcept
{
    // Flips the lowest bit of the index within its range: input 4 pairs with 5 and 5 with 4; buses
    // do the same counted from firstBus. Other strips have no partner (-1).
    if (isInput (s))
        return s ^ 1;
    if (isBus (s))
        return Cchannel::firstBus + ((s - Cchannel::firstBus) ^ 1);
    return -1;
}

//==============================================================================
void OfflineCoupling::apply (const ChangeRecord& record)
{
    // Only local changes ('N') are coupled; other codes and records without a parameter are
    // ignored.
    if (record.code != 'N' || record.pointer == nullptr)
        return;

    // 'N' records always carry the changed parameter; whether it belongs to this
    // tree is checked by each rule before anything is written.
    auto* p = static_cast<Cparam*> (record.pointer);
    const int kind = record.kind;
    const int index = record.index;
    const Cnode* group = p->getParent();

    if (p == root.state->solo || p == root.state->keysolo
        || (kind == NodeKind::solo && group == root.config->solo)
        || (kind == NodeKind::soloSwitches && group == root.state->solosw))
        updateSoloState();

    if (kind == NodeKind::linkPairs)
    {
        // record.index is taken as the strip whose link switch changed; coupleLinkedPair ignores
        // strips that are not first of a pair.
        if (group == root.config->chlinkNode || group == root.config->buslinkNode)
            coupleLinkedPair (index);
    }
    else if (kind == NodeKind::linkConfig && group == root.config->linkcfgNode)
    {
        // The changed linkcfg switch's own index picks the section, and its step says whether that
        // section was turned on.
        copyLinkSection (p->getIndex(), p->getStep());
    }

    // Runs for every kind; each mirror helper checks its own kind and whether p belongs to this
    // tree.
    mirrorToPartner (kind, index, p);

    // Only a change of the group's own switch triggers the update, not a change of a strip's
    // membership.
    if (kind == NodeKind::muteGroups && index < Cconfig::numMuteGroups && p == root.config->mute[index])
        applyMuteGroup (index);
}

//==============================================================================
void OfflineCoupling::updateSoloState()
{
    bool anySolo = false;
    // Stops at the first soloed strip.
    for (int s = 0; s < Cchannel::numStrips && ! anySolo; ++s)
        anySolo = isSoloOn (s);

    root.state->solo->setStep (anySolo ? 1 : 0);
}

void OfflineCoupling::coupleLinkedPair (int first)
{
    // Only the first strip of a pair triggers the copy, so values always flow from the first strip
    // to the second.
    if (! isPairFirstStrip (first))
        return;

    if (isLinked (first))
    {
        const int second = linkPartner (first);
        Cchannel& strip = *root.strips[first];
        Cchannel& partner = *root.strips[second];

        // The partner takes the first strip's values, limited by the section switches that
        // copyLinked checks per group.
        copyLinked (partner, strip);

        if (isInput (first) && isOn (root.config->linkPreamp))
            copyHeadamps (first);

        // A linked pair is one stereo source: hard left and hard right.
        constexpr float left = -100.0f, right = 100.0f;
        strip.mix->pan->setValue (left);
        partner.mix->pan->setValue (right);

        if (isInput (first))
        {
            for (int send : { 0, 2, 4 })
            {
                strip.mix->sends[send]->pan->setValue (left);
                partner.mix->sends[send]->pan->setValue (right);
            }
        }

        if (isBus (first))
        {
            // For a bus pair, every input's send to the first bus is copied to its send to the
            // second, with send numbers counted from firstBus.
            const int fromSend = first - Cchannel::firstBus;
            for (int c = 0; c < Cchannel::numInputs; ++c)
                copySendValues (*root.strips[c], fromSend, fromSend + 1);
        }

        // If either strip is soloed both end up soloed; linking never turns a solo off.
        if (isSoloOn (first))
            setSolo (second, true);
        if (isSoloOn (second))
            setSolo (first, true);
    }

    // Runs whether or not the pair is linked, since the record may have turned the link off.
    updateSoloState();
}

void OfflineCoupling::copyLinkSection (int section, int on)
{
    // Turning a section off copies nothing; only turning it on aligns the pairs that are already
    // linked.
    if (on == 0 || section < 0 || section >= numLinkSections)
        return;

    for (int first : pairFirstStrips)
    {
        if (! isLinked (first))
            continue;

        Cchannel& source = *root.strips[first];
        Cchannel& partner = *root.strips[linkPartner (first)];

        auto copySection = [this] (Cnode* destination, const Cnode* from)
        {
            // A null section on either side is skipped.
            if (destination != nullptr && from != nullptr)
                copyLinked (*destination, *from);
        };

        switch (section)
        {
            case 0:
                copySection (partner.preamp, source.preamp);
                if (isInput (first))
                    copyHeadamps (first);
                break;
            case 1:
                copySection (partner.eq, source.eq);
                copySection (partner.geq, source.geq);
                break;
            case 2:
                copySection (partner.gate, source.gate);
                copySection (partner.dyn, source.dyn);
                break;
            // After the range check only section 3 reaches here: the mix group and the group
            // assignments.
            default:
                copySection (partner.mix, source.mix);
                copySection (partner.grp, source.grp);
                break;
        }
    }
}

void OfflineCoupling::mirrorToPartner (int kind, int index, Cparam* p)
{
    if (p == nullptr)
        return;

    if (kind == NodeKind::soloSwitches)
        mirrorSoloSwitch (p);

    if (kind == NodeKind::send)
        mirrorBusSend (index, p);

    mirrorLinkedStrip (kind, index, p);

    if (kind == NodeKind::headamp)
        mirrorHeadamp (index, p);
}

void OfflineCoupling::applyMuteGroup (int group)
{
    // With the hard mute preference on, group switches change no strip's on state here.
    if (group < 0 || group >= Cconfig::numMuteGroups || isOn (root.prefs->hardmute))
        return;

    // Membership is a bitmask of groups; e.g. membership 0b101 with group 0 turned off while group
    // 2 is on gives membership & active = 4, so the strip stays muted.
    const int mask = 1 << group;
    const bool groupOn = isOn (root.config->mute[group]);

    int active = 0;
    for (int j = 0; j < Cconfig::numMuteGroups; ++j)
        if (isOn (root.config->mute[j]))
            active |= 1 << j;

    // The main strip has no group assignment.
    for (int s = 0; s < Cchannel::mainStrip; ++s)
    {
        Cchannel& strip = *root.strips[s];
        if (strip.grp == nullptr || strip.grp->mute == nullptr || strip.mix == nullptr)
            continue;

        const int membership = strip.grp->mute->getStep();
        if ((membership & mask) == 0)
            continue;

        if (groupOn)
            strip.mix->on->setStep (0);
        else if ((membership & active) == 0)   // still held by another group: stays muted
            strip.mix->on->setStep (1);
    }
}

//==============================================================================
void OfflineCoupling::mirrorSoloSwitch (Cparam* p)
{
    const int n = p->getIndex();
    // n is the switch's position among the solo switches; requiring switches[n] to be p rejects
    // parameters from another tree.
    if (n < 0 || n >= Cstate::numSoloSwitches || root.state->soloSwitches[n] != p)
        return;

    Cparam* const* switches = root.state->soloSwitches;

    // Input switches share their strip's index, so n is tested as a strip and its partner switch
    // is n ^ 1.
    if (n < Cchannel::numInputs && isLinked (n))
        switches[n ^ 1]->setStep (p->getStep());

    // A bus switch maps back to its strip by the offset, and the partner switch flips the low bit
    // counted from 39: switch 40 pairs with 39.
    if (n >= firstBusSoloSwitch && n <= lastBusSoloSwitch && isLinked (n - soloSwitchOffsetFromBuses))
        switches[firstBusSoloSwitch + ((n - firstBusSoloSwitch) ^ 1)]->setStep (p->getStep());
}

void OfflineCoupling::mirrorBusSend (int stripIndex, Cparam* p)
{
    if (stripIndex < 0 || stripIndex >= Cchannel::numStrips)
        return;

    Cchannel& strip = *root.strips[stripIndex];
    if (strip.mix == nullptr)
        return;

    for (int d = 0; d < numBusSends && d < strip.mix->numSends; ++d)
    {
        // Only the first numBusSends sends map to buses; d is the bus number counted from
        // firstBus.
        if (p->getParent() != strip.mix->sends[d])
            continue;

        // A linked bus pair keeps this strip's two sends equal, e.g. send 3 is copied to 2.
        if (isLinked (Cchannel::firstBus + d))
            copySendValues (strip, d, d ^ 1);
        return;
    }
}

void OfflineCoupling::mirrorLinkedStrip (int kind, int stripIndex, Cparam* p)
{
    // Other strips, unlinked strips and parameters marked no-copy are never mirrored.
    if (! (isInput (stripIndex) || isBus (stripIndex)) || ! isLinked (stripIndex) || p->isNoCopy())
        return;

    switch (kind)
    {
        // Configuration, send and automix changes always follow to the partner.
        case NodeKind::stripConfig:
        case NodeKind::send:
        case NodeKind::automix:
            break;
        case NodeKind::preamp:
        case NodeKind::eq:
        case NodeKind::eqBand:
        case NodeKind::geq:
        case NodeKind::gate:
        case NodeKind::dynamics:
        case NodeKind::insert:
        case NodeKind::mix:
            // Side-chain filters report as their gate or dynamics group and follow its switch.
            if (! isSectionCoupled (kind))
                return;
            break;
        default:
            return;
    }

    const Cchannel* strip = root.strips[stripIndex];
    // Guards the path arithmetic below: p must lie under the strip whose path prefix is cut off.
    if (! isDescendantOf (p, strip))
        return;

    // Skips the strip's path and the following '/', so the same relative path is looked up under
    // the partner strip.
    const char* relative = p->getPath() + strip->getPathLength() + 1;
    Cnode* found = root.strips[linkPartner (stripIndex)]->findNode (relative);

    if (found != nullptr && found->isParam())
        copyValue (*found->asParam(), *p);
}

void OfflineCoupling::mirrorHeadamp (int headampNumber, Cparam* p)
{
    // headampNumber is 1-based here, unlike the 0-based index that headampForSource returns.
    if (headampNumber < 1 || headampNumber > Cheadamp::numHeadamps || ! isOn (root.config->linkPreamp))
        return;

    const Cheadamp& changed = *root.headamps[headampNumber - 1];
    const bool isGain = p == changed.gain;
    const bool isPhantom = changed.phantom != nullptr && p == changed.phantom;
    if (! isGain && ! isPhantom)
        return;

    const int model = modelFamily();

    // Each linked input whose source uses the changed headamp pushes the value to the headamp its
    // partner uses; a partner without one (negative index) is skipped.
    for (int c = 0; c < Cchannel::numInputs; ++c)
    {
        if (! isLinked (c))
            continue;

        const int h = headampForSource (root.strips[c]->config->insrc->getStep(), model);
        if (h + 1 != headampNumber)
            continue;

        const int other = headampForSource (root.strips[c ^ 1]->config->insrc->getStep(), model);
        if (other < 0)
            continue;

        Cheadamp& target = *root.headamps[other];
        if (isGain)
            target.gain->setStep (p->getStep());
        else if (target.phantom != nullptr)
            target.phantom->setStep (p->getStep());
    }
}

//==============================================================================
bool OfflineCoupling::isLinked (int s) const noexcept
{
    return s >= 0 && s < Cchannel::numStrips && isOn (root.strips[s]->link);
}

bool OfflineCoupling::isSectionCoupled (int groupKind) const noexcept
{
    switch (groupKind)
    {
        case NodeKind::preamp:
            return isOn (root.config->linkPreamp);
        case NodeKind::eq:
        case NodeKind::eqBand:
        case NodeKind::geq:
            return isOn (root.config->linkEq);
        case NodeKind::gate:
        case NodeKind::dynamics:
        case NodeKind::insert:
            return isOn (root.config->linkDyn);
        case NodeKind::mix:
            return isOn (root.config->linkFdrmute);
        default:   // configuration, side-chain filters, sends, automix
            return true;
    }
}

int OfflineCoupling::modelFamily() const noexcept
{
    // A coupling built with a model index uses it instead of the current model.
    return fixedModelIndex >= 0 ? fixedModelIndex : currentModelIndex();
}

void OfflineCoupling::copyLinked (Cnode& destination, const Cnode& source)
{
    // The walk of a stereo-link copy, deciding the sections by this tree's own
    // "/config/linkcfg" (another tree may live in the same process).
    const Cnode* s = source.firstChildOrNull();
    Cnode* d = destination.firstChildOrNull();

    // Source and destination are walked in parallel by sibling order, so matching children must
    // sit at the same position; the walk stops at the shorter list, and a parameter facing a group
    // is skipped.
    for (; s != nullptr && d != nullptr; s = s->nextSibling(), d = d->nextSibling())
    {
        if (! d->isParam() || ! s->isParam())
        {
            if (! d->isParam() && ! s->isParam())
                copyLinked (*d, *s);
            continue;
        }

        Cparam& dp = *d->asParam();
        // The switch is looked up by the immediate group's kind, so a subgroup such as an EQ band
        // follows its own section switch; kinds without a switch always copy.
        if (dp.isNoCopy() || ! isSectionCoupled (destination.getKind()))
            continue;

        copyValue (dp, *s->asParam());
    }
}

void OfflineCoupling::copyHeadamps (int first)
{
    const int model = modelFamily();
    const int h1 = headampForSource (root.strips[first]->config->insrc->getStep(), model);
    const int h2 = headampForSource (root.strips[linkPartner (first)]->config->insrc->getStep(), model);
    // A strip whose source has no headamp (negative) leaves both headamps unchanged.
    if (h1 < 0 || h2 < 0)
        return;

    const Cheadamp& from = *root.headamps[h1];
    Cheadamp& to = *root.headamps[h2];

    to.gain->setStep (from.gain->getStep());
    if (to.phantom != nullptr && from.phantom != nullptr)
        to.phantom->setStep (from.phantom->getStep());
}

void OfflineCoupling::copySendValues (Cchannel& strip, int fromSend, int toSend)
{
    // Send numbers past this strip's send count are ignored.
    if (strip.mix == nullptr || fromSend >= strip.mix->numSends || toSend >= strip.mix->numSends)
        return;

    const Cchsend& from = *strip.mix->sends[fromSend];
    Cchsend& to = *strip.mix->sends[toSend];

    // Only level, tap and grpon are copied, so the pans set for a linked pair stay per send.
    to.level->setStep (from.level->getStep());
    to.tap->setStep (from.tap->getStep());
    to.grpon->setStep (from.grpon->getStep());
}

void OfflineCoupling::setSolo (int s, bool on)
{
    const int n = soloSwitchOfStrip (s);
    if (n >= 0)
        root.state->soloSwitches[n]->setStep (on ? 1 : 0);
}

bool OfflineCoupling::isSoloOn (int s) const noexcept
{
    const int n = soloSwitchOfStrip (s);
    return n >= 0 && isOn (root.state->soloSwitches[n]);
}

//==============================================================================
void applyOfflineCoupling (const ChangeRecord& record)
{
    // While a mixer is connected nothing is coupled here.
    if (isMixerConnected())
        return;

    if (Croot* root = getMixerRoot())
        OfflineCoupling (*root).apply (record);
}
