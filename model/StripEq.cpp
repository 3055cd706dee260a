/*
 * Builds the equaliser groups of a strip. Each constructor creates its parameters with range, step
 * count, format and unit, and adds them in message order while keeping typed pointers to them. The
 * parametric EQ holds up to six band groups. The graphic EQ holds 31 band parameters named by
 * frequency.
 */
#include "model/StripEq.h"
#include "model/WordLists.h"

namespace
{
    // One name per band, indexed by band number.
    const char* const geqBandNames[Cgeq::numBands] = {
        "20", "25", "31.5", "40", "50", "63", "80", "100", "125", "160", "200",
        "250", "315", "400", "500", "630", "800", "1k", "1k25", "1k6", "2k", "2k5",
        "3k15", "4k", "5k", "6k3", "8k", "10k", "12k5", "16k", "20k" };
}

Cpeqband::Cpeqband (int stripIndex, int band)
    : Cnode (NodeNames::plain (band + 1), NodeKind::eqBand, stripIndex), bandNumber (band)
{
    type = addChild (Cparam::newEnum ("type", stripIndex, Words::eqBandTypes));
    f = addChild (Cparam::newNumber ("f", stripIndex, 20.0f, 20000.0f, -201, "%k1f", Unit::Hz));
    g = addChild (Cparam::newNumber ("g", stripIndex, -15.0f, 15.0f, 121, "%+5.2f", Unit::dB));
    q = addChild (Cparam::newNumber ("q", stripIndex, 10.0f, 0.3f, -72, "%3.1f", Unit::none));
}

Cchpeq::Cchpeq (int stripIndex, int bandCount)
    : Cnode ("eq", NodeKind::eq, stripIndex), numBands (bandCount < maxBands ? bandCount : maxBands)
{
    on = addChild (Cparam::newEnum ("on", stripIndex, Words::onoff));

    // Only a full six-band EQ gets mode, so a four-band EQ leaves mode null.
    if (numBands == maxBands)
        mode = addChild (Cparam::newEnum ("mode", stripIndex, Words::eqModes));

    for (int b = 0; b < numBands; ++b)
        bands[b] = addChild (new Cpeqband (stripIndex, b));
}

Cgeq::Cgeq (int strip)
    : Cnode ("geq", NodeKind::geq, strip), stripIndex (strip)
{
    for (int b = 0; b < numBands; ++b)
        bands[b] = addChild (Cparam::newNumber (geqBandNames[b], b, -15.0f, 15.0f, 61, "%.1f", Unit::none));
}
