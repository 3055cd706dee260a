#pragma once

#include "model/Cparam.h"

/* Processing sections of a channel strip: configuration, preamp, gate,
   dynamics with their side-chain filters, insert and automix.

   Every section group carries the strip index as its index, and so does each
   of its parameters, so a change record names the strip. Members point at the
   section's parameters (not owned: the group owns its children, and tree nodes
   live for the whole run); a member is null where the strip kind has no such
   parameter. Children are in the order of the node message and text line. */

/** "config": name, colour and, on input channels and returns, the sources.
    Used by every strip and by the DCAs (which have only name and color). */
class Cchconfig : public Cnode
{
public:
    /** stripKind: NodeKind::inputChannel adds insrc and rtnsrc (channel return
        sources), NodeKind::returnChannel adds rtnsrc (stereo return sources);
        any other kind, NodeKind::dca included, has name and color only. */
    Cchconfig (int stripIndex, int stripKind);

    Cparam* name = nullptr;     // the strip name; getName() still gives "config"
    Cparam* color = nullptr;
    Cparam* insrc = nullptr;
    Cparam* rtnsrc = nullptr;
};

/** "preamp": USB return trim and switch; on input channels also polarity and
    the low-cut filter. */
class Cchpreamp : public Cnode
{
public:
    /** withInputControls: input channels (invert, hpon, hpf); returns have only
        rtntrim and rtnsw. */
    Cchpreamp (int stripIndex, bool withInputControls);

    Cparam* rtntrim = nullptr;
    Cparam* rtnsw = nullptr;
    Cparam* invert = nullptr;
    Cparam* hpon = nullptr;
    Cparam* hpf = nullptr;
};

/** "filter": the side-chain filter of a gate or a compressor. It is transparent
    for change records, so its changes are reported as changes of the enclosing
    gate or dynamics group. */
class Cscfilter : public Cnode
{
public:
    explicit Cscfilter (int stripIndex);

    Cparam* on = nullptr;
    Cparam* type = nullptr;
    Cparam* f = nullptr;
};

/** "gate" of an input channel. Children: on, mode, thr, range, attack, hold,
    release, keysrc, filter. */
class Cchgate : public Cnode
{
public:
    explicit Cchgate (int stripIndex);

    Cparam* on = nullptr;
    Cparam* mode = nullptr;
    Cparam* thr = nullptr;
    Cparam* range = nullptr;
    Cparam* attack = nullptr;
    Cparam* hold = nullptr;
    Cparam* release = nullptr;
    Cscfilter* filter = nullptr;
    Cparam* keysrc = nullptr;
};

/** "dyn", the compressor of input channels, buses and the main strip.
    Children: on, mode, det, env, thr, ratio, knee, mgain, attack, hold, release,
    mix, keysrc (not on the main strip), auto, filter. */
class Cchcomp : public Cnode
{
public:
    Cchcomp (int stripIndex, bool withKeySource);

    Cparam* on = nullptr;
    Cparam* mode = nullptr;
    Cparam* det = nullptr;
    Cparam* env = nullptr;
    Cparam* thr = nullptr;
    Cparam* ratio = nullptr;
    Cparam* knee = nullptr;
    Cparam* mgain = nullptr;
    Cparam* attack = nullptr;
    Cparam* hold = nullptr;
    Cparam* release = nullptr;
    Cparam* mix = nullptr;
    Cscfilter* filter = nullptr;
    Cparam* keysrc = nullptr;
    Cparam* autoTime = nullptr;   // the "auto" switch (automatic attack and release)
};

/** "insert": on and the effect slot; the main strip chooses whole units. */
class Cchinsert : public Cnode
{
public:
    Cchinsert (int stripIndex, bool mainStrip);

    Cparam* on = nullptr;
    Cparam* sel = nullptr;
};

/** "automix" of an input channel: group and weight. */
class Cchautomix : public Cnode
{
public:
    explicit Cchautomix (int stripIndex);

    Cparam* group = nullptr;
    Cparam* weight = nullptr;
};
