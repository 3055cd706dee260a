#pragma once

#include "model/Cparam.h"

class Cchannel;

/** "/config/solo": the monitor and solo bus. The parameter indices are not
    consecutive (level 0, source 1, sourcetrim 2, chmode 3, busmode 4, dimatt 9,
    dim 10, mono 11, mute 15, dimpfl 16): they identify the parameter to the
    group hook and to the views. */
class Csolo : public Cnode
{
public:
    Csolo();

    Cparam* level = nullptr;
    Cparam* source = nullptr;
    Cparam* sourcetrim = nullptr;
    Cparam* chmode = nullptr;
    Cparam* busmode = nullptr;
    Cparam* dimatt = nullptr;
    Cparam* dim = nullptr;
    Cparam* mono = nullptr;
    Cparam* mute = nullptr;
    Cparam* dimpfl = nullptr;
};

/** "/config": stereo links, link configuration, monitor, automix groups and
    mute-group masters. Children in order: chlink, buslink, linkcfg, solo,
    amixenable, amixlock, mute.

    Each link switch and each mute-group master posts its own change record
    {'N', group kind, own index} with itself as payload, so every pair and
    group is reported on its own: chlink switches carry the strip index of the
    pair's first channel (0, 2 ... 14), buslink switches 21, 23, 25, mute
    masters 0-3.

    Built once by the mixer root; members are not owned (tree nodes live for
    the whole run). */
class Cconfig : public Cnode
{
public:
    static constexpr int numChannelLinks = 8;
    static constexpr int numBusLinks = 3;
    static constexpr int numMuteGroups = 4;

    /** strips: the root's 32-entry strip table, or null. Each link switch is
        stored as the link member of both strips of its pair. */
    explicit Cconfig (Cchannel* const* strips);

    Cnode* chlinkNode = nullptr;
    Cparam* chlink[numChannelLinks] {};   // "1-2" ... "15-16"

    Cnode* buslinkNode = nullptr;
    Cparam* buslink[numBusLinks] {};      // "1-2", "3-4", "5-6"

    Cnode* linkcfgNode = nullptr;         // which sections a stereo link couples
    Cparam* linkPreamp = nullptr;
    Cparam* linkEq = nullptr;
    Cparam* linkDyn = nullptr;
    Cparam* linkFdrmute = nullptr;

    Csolo* solo = nullptr;

    Cnode* amixenableNode = nullptr;
    Cparam* amixEnableX = nullptr;
    Cparam* amixEnableY = nullptr;

    Cnode* amixlockNode = nullptr;
    Cparam* amixLockX = nullptr;
    Cparam* amixLockY = nullptr;

    Cnode* muteNode = nullptr;
    Cparam* mute[numMuteGroups] {};       // mute-group masters "1" ... "4"
};
