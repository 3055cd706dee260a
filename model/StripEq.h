#pragma once

#include "model/Cparam.h"

/* Equalisers of a channel strip: the parametric EQ with its bands and the
   graphic EQ of buses and main. Groups and band parameters carry the strip
   index; graphic-EQ bands carry their band number instead. Members are not
   owned (the group owns its children; tree nodes live for the whole run). */

/** One parametric band "1"..."6": type, f, g, q. */
class Cpeqband : public Cnode
{
public:
    /** bandNumber is 0-based; the node is named bandNumber + 1. */
    Cpeqband (int stripIndex, int bandNumber);

    const int bandNumber;
    Cparam* type = nullptr;
    Cparam* f = nullptr;
    Cparam* g = nullptr;
    Cparam* q = nullptr;
};

/** "eq": on, then (6-band EQs of buses and main only) mode, then the bands. */
class Cchpeq : public Cnode
{
public:
    static constexpr int maxBands = 6;

    /** numBands: 4 (input channels, returns) or 6 (buses, main; adds mode). */
    Cchpeq (int stripIndex, int numBands);

    const int numBands;
    Cparam* on = nullptr;
    Cparam* mode = nullptr;   // null on 4-band EQs
    Cpeqband* bands[maxBands] {};
};

/** "geq": the 31-band graphic EQ of buses and main, bands "20" ... "20k". */
class Cgeq : public Cnode
{
public:
    static constexpr int numBands = 31;

    explicit Cgeq (int stripIndex);

    const int stripIndex;
    Cparam* bands[numBands] {};
};
