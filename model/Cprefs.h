#pragma once

#include "model/Cparam.h"

/** "rta" under the mixer preferences: detector, decay and peak hold of the
    spectrum analyser. */
class Crtaprefs : public Cnode
{
public:
    Crtaprefs();

    Cparam* det = nullptr;
    Cparam* decay = nullptr;
    Cparam* peakhold = nullptr;
};

/** The mixer's preferences "/-prefs": clock, power-on mute, USB interface,
    MIDI, console name, mute policy and the three network set-ups (wired LAN,
    access point, infrastructure client), then the analyser preferences.

    Children, in the order of the node message and of the text line:
    clockrate, ponmute, usbifcmode, midiconfig, name, playnext, hardmute,
    dcamute, lan, ap, is, rta.

    The members point at every parameter in child order, those of the
    sub-groups included, and last at the rta node. Built once; the tree owns
    every node, the pointers stay valid for the whole run. */
class Cprefs : public Cnode
{
public:
    /** Builds the complete "-prefs" group. The editor-local tree hangs a second
        copy of the same shape under its setup node, hence the name argument. */
    explicit Cprefs (const char* nodeName = "-prefs");

    static constexpr int addressBytes = 4;

    Cparam* clockrate = nullptr;
    Cparam* ponmute = nullptr;
    Cparam* usbifcmode = nullptr;
    Cparam* midiconfig = nullptr;
    Cparam* name = nullptr;   // the console name; getName() still gives the node's own name
    Cparam* playnext = nullptr;
    Cparam* hardmute = nullptr;
    Cparam* dcamute = nullptr;

    Cnode* lan = nullptr;
    Cparam* lanMode = nullptr;
    Cparam* lanAddr[addressBytes] {};
    Cparam* lanMask[addressBytes] {};
    Cparam* lanGateway[addressBytes] {};

    Cnode* ap = nullptr;
    Cparam* apSecurity = nullptr;
    Cparam* apSsid = nullptr;
    Cparam* apKey = nullptr;
    Cparam* apChannel = nullptr;

    Cnode* is = nullptr;
    Cparam* isSecurity = nullptr;
    Cparam* isSsid = nullptr;
    Cparam* isKey = nullptr;
    Cparam* isMode = nullptr;
    Cparam* isAddr[addressBytes] {};
    Cparam* isMask[addressBytes] {};
    Cparam* isGateway[addressBytes] {};

    Crtaprefs* rta = nullptr;
};
