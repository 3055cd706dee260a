/*
 * Builds the preferences subtree: each constructor creates its parameters in child order, hangs
 * them on the tree with addChild and keeps a pointer to each in the header's members. addAddress
 * builds a group of four byte parameters and fills the caller's array; Cprefs uses it three times
 * under "lan" and three times under "is". The "rta" group is attached last. Only apChannel gets a
 * starting step, and it is set without assigning the parameter.
 */
#include "model/Cprefs.h"
#include "model/WordLists.h"

namespace
{
    // The byte children are named "0" to "3". The array is sized by addressBytes, so a larger
    // count would leave null names after the fourth entry.
    const char* const byteNames[Cprefs::addressBytes] = { "0", "1", "2", "3" };

    /** "addr", "mask" or "gateway": the four bytes of an IPv4 address. */
    Cnode* addAddress (Cnode& parent, const char* name, Cparam* (&bytes)[Cprefs::addressBytes])
    {
        auto* group = parent.addChild (new Cnode (name, NodeKind::prefs, 0));

        // Each byte is an Int from 0 to 255 whose index equals its position, so lanAddr[0] is the
        // child "0" of lan's "addr" group. Because bytes is an array reference, the caller's
        // member array is filled in place.
        for (int i = 0; i < Cprefs::addressBytes; ++i)
            bytes[i] = group->addChild (Cparam::newInt (byteNames[i], i, 0, 255, "%d"));

        // The constructor ignores the returned group and reaches the bytes through the filled
        // array.
        return group;
    }
}

Crtaprefs::Crtaprefs()
    : Cnode ("rta", NodeKind::container, 0)
{
    det = addChild (Cparam::newEnum ("det", 0, Words::rtaDetectors));
    // A negative count selects the Log law with 19 positions (steps 0 to 18) between 0.25 and 16
    // seconds.
    decay = addChild (Cparam::newNumber ("decay", 0, 0.25f, 16.0f, -19, "%.2f", Unit::s));
    peakhold = addChild (Cparam::newEnum ("peakhold", 0, Words::peakHolds));
}

Cprefs::Cprefs (const char* nodeName)
    : Cnode (nodeName, NodeKind::prefs, 0)
{
    clockrate = addChild (Cparam::newEnum ("clockrate", 1, Words::clockRates));
    ponmute = addChild (Cparam::newEnum ("ponmute", 2, Words::onoff));
    usbifcmode = addChild (Cparam::newEnum ("usbifcmode", 3, Words::usbInterfaceModes));
    // The range 0 to 127 covers exactly the values of seven bits.
    midiconfig = addChild (Cparam::newInt ("midiconfig", 4, 0, 127, "%%%07b"));
    name = addChild (Cparam::newString ("name", 0, 24));
    playnext = addChild (Cparam::newEnum ("playnext", 0, Words::onoff));
    hardmute = addChild (Cparam::newEnum ("hardmute", 0, Words::onoff));
    dcamute = addChild (Cparam::newEnum ("dcamute", 0, Words::onoff));

    // The group is attached before its children, so lanMode and the address groups are added under
    // a node that already has its parent.
    lan = addChild (new Cnode ("lan", NodeKind::prefs, 0));
    lanMode = lan->addChild (Cparam::newEnum ("mode", 0, Words::lanModes));
    addAddress (*lan, "addr", lanAddr);
    addAddress (*lan, "mask", lanMask);
    addAddress (*lan, "gateway", lanGateway);

    ap = addChild (new Cnode ("ap", NodeKind::prefs, 0));
    apSecurity = ap->addChild (Cparam::newEnum ("security", 0, Words::apSecurity));
    apSsid = ap->addChild (Cparam::newString ("ssid", 0, 32));
    apKey = ap->addChild (Cparam::newString ("key", 0, 64));
    apChannel = ap->addChild (Cparam::newInt ("channel", 0, 1, 11, "%d"));
    // The step starts at 0, which lies below this parameter's lowest value of 1.
    apChannel->setInitialStep (1);   // a real channel from the start, not yet an assignment

    is = addChild (new Cnode ("is", NodeKind::prefs, 0));
    isSecurity = is->addChild (Cparam::newEnum ("security", 0, Words::isSecurity));
    isSsid = is->addChild (Cparam::newString ("ssid", 0, 32));
    isKey = is->addChild (Cparam::newString ("key", 0, 64));
    isMode = is->addChild (Cparam::newEnum ("mode", 0, Words::isModes));
    addAddress (*is, "addr", isAddr);
    addAddress (*is, "mask", isMask);
    addAddress (*is, "gateway", isGateway);

    // Added last, matching the order of the node message and the text line.
    rta = addChild (new Crtaprefs());
}
