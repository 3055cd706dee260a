/*
 * Builds the "/-stat" status subtree: each constructor creates its parameters and child nodes with
 * addChild and keeps the returned pointers in the members its header declares. Cstate adds its
 * groups in the child order the header lists. The numbered nodes (solo switches, networks,
 * directory entries) take their 0-based position as parameter index and position + 1 as their
 * name.
 */
#include "model/Cstate.h"
#include "model/WordLists.h"

namespace
{
    // Integer parameter in seconds with parameter index 0, shared by the tape's elapsed and
    // remaining times.
    Cparam* newSeconds (const char* name, int lowest, int highest)
    {
        auto definition = ParamDefinition::integer (lowest, highest, "%d");
        definition.unit = Unit::s;
        return new Cparam (name, 0, definition);
    }
}

Crta::Crta()
    : Cnode ("rta", NodeKind::status, 0)
{
    source = addChild (Cparam::newEnum ("source", 0, Words::rtaSources));
    pos = addChild (Cparam::newEnum ("pos", 0, Words::rtaPositions));
}

Cnetworks::Cnetworks (int position)
    : Cnode (NodeNames::twoDigit (position + 1), NodeKind::status, position)
{
    ssid = addChild (Cparam::newString ("ssid", position, 32));
    strength = addChild (Cparam::newInt ("strength", position, 0, 100, "%d"));
    // "%%%03b" prints a percent sign, then three zero-padded binary digits, so 5 shows as "%101",
    // the form parseInteger reads back in base 2.
    flags = addChild (Cparam::newInt ("flags", position, 0, 7, "%%%03b"));
}

Ctape::Ctape()
    : Cnode ("tape", NodeKind::tape, 0)
{
    state = addChild (Cparam::newEnum ("state", 0, Words::tapeStates));
    file = addChild (Cparam::newString ("file", 0, 256));
    etime = addChild (newSeconds ("etime", 0, 35999));
    rtime = addChild (newSeconds ("rtime", -1000, 35999));
    rtime->setInitialStep (-1000);   // "nothing to play" until the recorder reports (not an assignment)
}

Cdirentry::Cdirentry (int position)
    : Cnode (NodeNames::threeDigit (position + 1), NodeKind::usbDirectory, position)
{
    type = addChild (Cparam::newEnum ("type", position, Words::dirEntryTypes));
    name = addChild (Cparam::newString ("name", position, 128));
}

Cstate::Cstate()
    : Cnode ("-stat", NodeKind::status, 0)
{
    solo = addChild (Cparam::newEnum ("solo", 0, Words::onoff));
    keysolo = addChild (Cparam::newEnum ("keysolo", 0, Words::keySolos));
    autosave = addChild (Cparam::newEnum ("autosave", 0, Words::onoff));
    netmode = addChild (Cparam::newEnum ("netmode", 0, Words::netModes));
    usbmounted = addChild (Cparam::newEnum ("usbmounted", 0, Words::onoff));

    solosw = addChild (new Cnode ("solosw", NodeKind::soloSwitches, 0));
    // Switch n is named n + 1 ("01" upward) while its parameter index stays n.
    for (int n = 0; n < numSoloSwitches; ++n)
        soloSwitches[n] = solosw->addChild (Cparam::newEnum (NodeNames::twoDigit (n + 1), n, Words::onoff));

    rta = addChild (new Crta());

    networks = addChild (new Cnode ("networks", NodeKind::container, 0));
    for (int i = 0; i < numNetworks; ++i)
        networkList[i] = networks->addChild (new Cnetworks (i));

    tape = addChild (new Ctape());

    usb = addChild (new Cnode ("usb", NodeKind::usbDirectory, 0));
    usbPath = usb->addChild (Cparam::newString ("path", 0, 256));
    // The count's upper bound is numDirEntries, the number of entry nodes built below.
    usbCount = usb->addChild (Cparam::newInt ("count", 0, 0, numDirEntries, "%d"));
    for (int i = 0; i < numDirEntries; ++i)
        dirEntries[i] = usb->addChild (new Cdirentry (i));
}
