/*
 * Builds the mix section of a strip and its group-assignment node. Cchmix creates on, fader, lr
 * and pan as the strip kind allows. For input channels and returns it then builds ten sends,
 * handing each send the pan of the send before it, so that even-numbered bus sends share their odd
 * partner's pan. When a mask changes, Cgrpmap posts the solo indicator and hard-mute state again.
 */
#include "model/StripMix.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/Cstate.h"
#include "model/WordLists.h"

namespace
{
    constexpr int sendTapsWithoutGroup = 5;   // effect sends cannot tap the group point

    // Every other strip kind gets zero sends, so sends[] stays all null.
    int sendCountFor (int stripKind)
    {
        return stripKind == NodeKind::inputChannel || stripKind == NodeKind::returnChannel ? Cchmix::maxSends : 0;
    }
}

Cchsend::Cchsend (int stripIndex, int send, Cparam* sharedPan)
    : Cnode (NodeNames::twoDigit (send + 1), NodeKind::send, stripIndex), sendNumber (send)
{
    const bool busSend = send < numBusSends;

    level = addChild (Cparam::newNumber ("level", stripIndex, 0.0f, 0.0f, 161, "#l", Unit::dB));
    grpon = addChild (Cparam::newEnum ("grpon", stripIndex, Words::onoff));
    tap = addChild (busSend ? Cparam::newEnum ("tap", stripIndex, Words::sendTaps)
                            : Cparam::newEnum ("tap", stripIndex, Words::sendTaps, sendTapsWithoutGroup));

    // Zero-based sends 0, 2 and 4 (nodes "01", "03", "05") own their pan. It is marked no-copy, so
    // a linked strip pair keeps separate send pans.
    if (busSend && send % 2 == 0)
    {
        pan = addChild (Cparam::newNumber ("pan", stripIndex, -100.0f, 100.0f, 101, "%+f", Unit::none));
        pan->setNoCopy();
    }
    else if (busSend)
    {
        // Sends "02", "04" and "06" reuse the pan passed in; effect sends "07"-"10" leave pan
        // null.
        pan = sharedPan;
    }
}

Cchmix::Cchmix (int stripIndex, int stripKind)
    : Cnode ("mix", NodeKind::mix, stripIndex), numSends (sendCountFor (stripKind))
{
    on = addChild (Cparam::newEnum ("on", stripIndex, Words::onoff));
    fader = addChild (Cparam::newNumber ("fader", stripIndex, 0.0f, 0.0f, 1024, "#f", Unit::dB));

    if (stripKind != NodeKind::fxSend && stripKind != NodeKind::mainStereo)
        lr = addChild (Cparam::newEnum ("lr", stripIndex, Words::onoff));

    if (stripKind != NodeKind::fxSend)
    {
        pan = addChild (Cparam::newNumber ("pan", stripIndex, -100.0f, 100.0f, 101, "%+f", Unit::none));
        pan->setNoCopy (stripKind != NodeKind::mainStereo);   // linked pairs pan apart
        pan->setValue (0.0f);                                   // centre; no queue exists yet
    }

    for (int s = 0; s < numSends; ++s)
        sends[s] = addChild (new Cchsend (stripIndex, s, s > 0 ? sends[s - 1]->pan : nullptr));
}

Cgrpmap::Cgrpmap (int stripIndex, bool withMasks)
    : Cnode ("grp", NodeKind::mix, stripIndex)
{
    if (withMasks)
    {
        dca = addChild (Cparam::newInt ("dca", stripIndex, 0, 15, "%%%04b"));
        mute = addChild (Cparam::newInt ("mute", stripIndex, 0, 15, "%%%04b"));
    }
}

void Cgrpmap::changed()
{
    // Climbs to the top of the tree. A group not yet attached, or in a tree whose top is not a
    // Croot, does nothing.
    Cnode* top = this;
    while (top->getParent() != nullptr)
        top = top->getParent();

    auto* root = dynamic_cast<Croot*> (top);
    if (root == nullptr)
        return;

    // Posts the current value again, without changing it, and only while solo is active.
    if (root->state != nullptr && root->state->solo->getStep() != 0)
        postChange (root->state->solo);

    if (root->prefs != nullptr && (root->prefs->dcamute->getStep() != 0 || root->prefs->hardmute->getStep() != 0))
        postChange (root->prefs->hardmute);
}
