/*
 * Builds one channel strip's sections according to its strip kind, which kindOfStrip derives from
 * fixed ranges of strip index. The constructor adds each section as a child in a fixed order,
 * keeps a shortcut pointer to it and leaves the members of absent sections null.
 */
#include "model/Cchannel.h"

namespace
{
    constexpr int smallEqBands = 4;
    constexpr int fullEqBands = 6;
}

// The bounds are tested in ascending order, so each test needs only the upper bound. For example,
// index 18 fails the first test, passes the second and is a return; 31 and anything above gives
// the main strip.
int Cchannel::kindOfStrip (int stripIndex) noexcept
{
    if (stripIndex < firstReturn)   return NodeKind::inputChannel;
    if (stripIndex < firstBus)      return NodeKind::returnChannel;
    if (stripIndex < firstFxSend)   return NodeKind::bus;
    if (stripIndex < mainStrip)     return NodeKind::fxSend;
    return NodeKind::mainStereo;
}

Cchannel::Cchannel (const char* nodeName, int stripIndex, int stripKind)
    : Cnode (nodeName, stripKind, stripIndex)
{
    const bool input = stripKind == NodeKind::inputChannel;
    const bool ret = stripKind == NodeKind::returnChannel;
    const bool bus = stripKind == NodeKind::bus;
    const bool main = stripKind == NodeKind::mainStereo;

    config = addChild (new Cchconfig (stripIndex, stripKind));

    if (input || ret)
        preamp = addChild (new Cchpreamp (stripIndex, input));

    if (input)
        gate = addChild (new Cchgate (stripIndex));

    if (input || bus || main)
    {
        // Only the main strip passes false to the compressor and true to the insert.
        dyn = addChild (new Cchcomp (stripIndex, ! main));
        insert = addChild (new Cchinsert (stripIndex, main));
    }

    // Returns share the input channels' four-band equaliser.
    if (input || ret)
        eq = addChild (new Cchpeq (stripIndex, smallEqBands));
    else if (bus || main)
        eq = addChild (new Cchpeq (stripIndex, fullEqBands));

    if (bus || main)
        geq = addChild (new Cgeq (stripIndex));

    mix = addChild (new Cchmix (stripIndex, stripKind));
    // The group map gets false only for the main strip.
    grp = addChild (new Cgrpmap (stripIndex, ! main));

    if (input)
        automix = addChild (new Cchautomix (stripIndex));
}
