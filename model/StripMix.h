#pragma once

#include "model/Cparam.h"

/* Mix section of a channel strip: on, fader, main assignment, pan and the
   sends, plus the DCA and mute-group assignment. Members are not owned (the
   group owns its children; tree nodes live for the whole run). */

/** One send "01"..."10" of an input channel or return. Sends 1-6 feed buses
    1-6, sends 7-10 the effect sends 1-4.

    A linked bus pair has a single send pan: only sends 1, 3 and 5 hold a "pan"
    parameter, and the pan member of sends 2, 4 and 6 points at the pan of the
    send before them. */
class Cchsend : public Cnode
{
public:
    static constexpr int numBusSends = 6;

    /** sendNumber is 0-based (the node is named "%02d" of sendNumber + 1).
        sharedPan: for sends 2, 4 and 6, the pan of the odd send before them;
        ignored for the others. */
    Cchsend (int stripIndex, int sendNumber, Cparam* sharedPan);

    const int sendNumber;
    Cparam* level = nullptr;
    Cparam* grpon = nullptr;
    Cparam* tap = nullptr;
    Cparam* pan = nullptr;   // owned by this node only on sends 1, 3 and 5; null on 7-10
};

/** "mix": on, fader, lr, pan and the sends. Effect sends have neither lr nor
    pan, the main strip no lr; only input channels and returns have sends.
    The channel pan starts centred (step 50, set at construction, so valid). */
class Cchmix : public Cnode
{
public:
    static constexpr int maxSends = 10;

    /** The parameters present and the send count (10 or 0) follow the strip kind. */
    Cchmix (int stripIndex, int stripKind);

    const int numSends;
    Cparam* on = nullptr;
    Cparam* fader = nullptr;
    Cparam* lr = nullptr;
    Cparam* pan = nullptr;
    Cchsend* sends[maxSends] {};
};

/** "grp": DCA and mute-group membership masks (bit i: group i + 1). The main
    strip has the node but no parameters.

    A change of a mask makes the console re-evaluate solo and mute state: the
    solo indicator "/-stat/solo" is posted again when it is ON, and
    "/-prefs/hardmute" is posted again when "dcamute" or "hardmute" is ON.
    Does nothing when the group is not part of a mixer root. */
class Cgrpmap : public Cnode
{
public:
    Cgrpmap (int stripIndex, bool withMasks);

    void changed() override;

    Cparam* dca = nullptr;
    Cparam* mute = nullptr;
};
