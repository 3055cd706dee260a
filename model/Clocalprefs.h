#pragma once

#include "model/Cparam.h"

/** "/-localprefs/user1" and "/-localprefs/user2": one user-defined channel list
    of the user section (kind NodeKind::localPrefs, index = list number 0 or 1). */
class Cuserchannels : public Cnode
{
public:
    static constexpr int maxChannels = 40;

    /** listNumber 0 or 1; the node is named "user1" or "user2". */
    explicit Cuserchannels (int listNumber);

    Cparam* count = nullptr;               // entries in use
    Cparam* showmix = nullptr;
    Cparam* channel[maxChannels] {};       // 0-36 each
};

/** "/-localprefs/windows/<name>": the saved state of one window (kind
    NodeKind::localPrefs, index = the window's place 0-14 in the table). */
class Cwindowstate : public Cnode
{
public:
    Cwindowstate (const char* windowName, int windowIndex);

    Cparam* actpage = nullptr;
    Cparam* state = nullptr;    // String 64, the window's own encoding
};

/** "/-localprefs": the editor's own preferences (kind NodeKind::localPrefs).

    It sits last under the mixer root, so it is written to and read from the
    state file with the tree; it is the editor's alone, so received values and
    received node text never touch it. It can be built standalone (its path is
    then "-localprefs" once composed); the mixer root adds it as its last child
    and composes the paths.

    Several siblings share a name ("winontop", "autosel", "confirm",
    "updrate"): a lookup finds the first; the members reach every one. Nodes live
    for the whole run, so the member pointers never dangle. */
class Clocalprefs : public Cnode
{
public:
    static constexpr int numWinontop = 9;
    static constexpr int numWindows = 15;

    Clocalprefs();

    Cparam* xmodel = nullptr;
    Cparam* guiscale = nullptr;
    Cparam* sendslink = nullptr;
    Cparam* fdrfine = nullptr;
    Cparam* winrestore = nullptr;
    Cparam* rtacompact = nullptr;
    Cparam* reccompact = nullptr;
    Cparam* snapcompact = nullptr;
    Cparam* winontop[numWinontop] {};
    Cparam* autosel[3] {};    // the three "autosel" children, in order
    Cparam* confirm[3] {};    // the three "confirm" children, in order
    Cparam* updrate[2] {};
    Cparam* busnames = nullptr;
    Cparam* invertmutes = nullptr;
    Cuserchannels* user[2] {};
    Cnode* windows = nullptr;
    Cwindowstate* windowState[numWindows] {};   // "main", "setup", ..., "meter"
    Cnode* ipaddress = nullptr;
    Cparam* ipaddr = nullptr;                   // "ipaddress/ipaddr", the last mixer address
};
