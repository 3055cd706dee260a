#pragma once

#include "model/Cparam.h"

/* The mixer's status "/-stat" and its parts. Members are not owned (each group
   owns its children; tree nodes live for the whole run). */

/** "/-stat/rta": the signal the spectrum analyser shows. */
class Crta : public Cnode
{
public:
    Crta();

    Cparam* source = nullptr;
    Cparam* pos = nullptr;
};

/** "/-stat/networks/NN": one Wi-Fi scan result. */
class Cnetworks : public Cnode
{
public:
    /** position 0-based; the node is named "%02d" of position + 1. */
    explicit Cnetworks (int position);

    Cparam* ssid = nullptr;
    Cparam* strength = nullptr;
    Cparam* flags = nullptr;
};

/** "/-stat/tape": the USB recorder's transport, file and times (seconds).
    The remaining time starts at -1000, its lowest value. */
class Ctape : public Cnode
{
public:
    Ctape();

    Cparam* state = nullptr;
    Cparam* file = nullptr;
    Cparam* etime = nullptr;
    Cparam* rtime = nullptr;
};

/** "/-stat/usb/NNN": one entry of the USB directory listing. */
class Cdirentry : public Cnode
{
public:
    /** position 0-based; the node is named "%03d" of position + 1. */
    explicit Cdirentry (int position);

    Cparam* type = nullptr;
    Cparam* name = nullptr;   // the file name; getName() still gives "NNN"
};

/** "/-stat": the mixer's status. Children in order: solo, keysolo, autosave,
    netmode, usbmounted, solosw, rta, networks, tape, usb.

    Solo switch n ("/-stat/solosw/NN", NN = n + 1, parameter index n): 0-31 are
    the strips in strip order, 39-44 belong to buses 1-6. */
class Cstate : public Cnode
{
public:
    static constexpr int numSoloSwitches = 54;
    static constexpr int numNetworks = 10;
    static constexpr int numDirEntries = 200;

    Cstate();

    Cparam* solo = nullptr;          // any solo active
    Cparam* keysolo = nullptr;
    Cparam* autosave = nullptr;
    Cparam* netmode = nullptr;
    Cparam* usbmounted = nullptr;

    Cnode* solosw = nullptr;
    Cparam* soloSwitches[numSoloSwitches] {};

    Crta* rta = nullptr;

    Cnode* networks = nullptr;
    Cnetworks* networkList[numNetworks] {};

    Ctape* tape = nullptr;

    Cnode* usb = nullptr;
    Cparam* usbPath = nullptr;
    Cparam* usbCount = nullptr;      // number of valid entries in dirEntries
    Cdirentry* dirEntries[numDirEntries] {};
};
