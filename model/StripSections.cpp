/*
 * Builds the processing sections of a strip. Each constructor creates its parameters with range,
 * step count, format and unit, adds them in child order and keeps pointers to them. Which optional
 * parameters exist depends on the strip kind or a flag. Parameters wrapped by independent are
 * marked no-copy, so they stay per strip on a stereo-linked pair: names, input-channel sources,
 * key sources and the insert slot.
 */
#include "model/StripSections.h"
#include "model/WordLists.h"

namespace
{
    // Marks p no-copy and returns it, so the call can wrap the constructor inside addChild.
    Cparam* independent (Cparam* p)
    {
        p->setNoCopy();   // stays per strip on a stereo-linked pair
        return p;
    }
}

Cchconfig::Cchconfig (int stripIndex, int stripKind)
    : Cnode ("config", NodeKind::stripConfig, stripIndex)
{
    name = addChild (independent (Cparam::newString ("name", stripIndex, 16)));
    // color is not wrapped, unlike name, so it is not marked no-copy.
    color = addChild (Cparam::newInt ("color", stripIndex, 0, 15, "%d"));

    if (stripKind == NodeKind::inputChannel)
    {
        insrc = addChild (independent (Cparam::newEnum ("insrc", stripIndex, Words::inputSources)));
        rtnsrc = addChild (independent (Cparam::newEnum ("rtnsrc", stripIndex, Words::channelReturnSources)));
    }
    else if (stripKind == NodeKind::returnChannel)
    {
        // A return's rtnsrc uses a different word list and is not marked no-copy, unlike an input
        // channel's.
        rtnsrc = addChild (Cparam::newEnum ("rtnsrc", stripIndex, Words::returnSources));
    }
}

Cchpreamp::Cchpreamp (int stripIndex, bool withInputControls)
    : Cnode ("preamp", NodeKind::preamp, stripIndex)
{
    rtntrim = addChild (Cparam::newNumber ("rtntrim", stripIndex, -18.0f, 18.0f, 145, "%+.1f", Unit::dB));
    rtnsw = addChild (Cparam::newEnum ("rtnsw", stripIndex, Words::onoff));

    // Returns skip this block, which leaves invert, hpon and hpf null.
    if (withInputControls)
    {
        invert = addChild (Cparam::newEnum ("invert", stripIndex, Words::onoff));
        hpon = addChild (Cparam::newEnum ("hpon", stripIndex, Words::onoff));
        hpf = addChild (Cparam::newNumber ("hpf", stripIndex, 20.0f, 400.0f, -101, "%3f", Unit::Hz));
    }
}

Cscfilter::Cscfilter (int stripIndex)
    : Cnode ("filter", NodeKind::scFilter, stripIndex)
{
    setNotify (transparentNotify, nullptr);

    on = addChild (Cparam::newEnum ("on", stripIndex, Words::onoff));
    type = addChild (Cparam::newEnum ("type", stripIndex, Words::filterTypes));
    f = addChild (Cparam::newNumber ("f", stripIndex, 20.0f, 20000.0f, -201, "%k1f", Unit::Hz));
}

Cchgate::Cchgate (int stripIndex)
    : Cnode ("gate", NodeKind::gate, stripIndex)
{
    on = addChild (Cparam::newEnum ("on", stripIndex, Words::onoff));
    mode = addChild (Cparam::newEnum ("mode", stripIndex, Words::gateModes));
    thr = addChild (Cparam::newNumber ("thr", stripIndex, -80.0f, 0.0f, 161, "%.1f", Unit::dB));
    range = addChild (Cparam::newNumber ("range", stripIndex, 3.0f, 60.0f, 58, "%.1f", Unit::dB));
    attack = addChild (Cparam::newNumber ("attack", stripIndex, 0.0f, 120.0f, 121, "%.0f", Unit::ms));
    hold = addChild (Cparam::newNumber ("hold", stripIndex, 0.02f, 2000.0f, -101, "%4.2f", Unit::ms));
    release = addChild (Cparam::newNumber ("release", stripIndex, 5.0f, 4000.0f, -101, "%.0f", Unit::ms));
    keysrc = addChild (independent (Cparam::newEnum ("keysrc", stripIndex, Words::keySources)));
    // The filter group comes last: node messages stop at the first child that is not a parameter,
    // so this order keeps every gate parameter in the message.
    filter = addChild (new Cscfilter (stripIndex));
}

Cchcomp::Cchcomp (int stripIndex, bool withKeySource)
    : Cnode ("dyn", NodeKind::dynamics, stripIndex)
{
    on = addChild (Cparam::newEnum ("on", stripIndex, Words::onoff));
    mode = addChild (Cparam::newEnum ("mode", stripIndex, Words::dynamicsModes));
    det = addChild (Cparam::newEnum ("det", stripIndex, Words::detectors));
    env = addChild (Cparam::newEnum ("env", stripIndex, Words::envelopes));
    thr = addChild (Cparam::newNumber ("thr", stripIndex, -60.0f, 0.0f, 121, "%.1f", Unit::dB));
    ratio = addChild (Cparam::newEnum ("ratio", stripIndex, Words::ratios));
    knee = addChild (Cparam::newNumber ("knee", stripIndex, 0.0f, 5.0f, 6, "%1f", Unit::none));
    mgain = addChild (Cparam::newNumber ("mgain", stripIndex, 0.0f, 24.0f, 49, "%4.2f", Unit::dB));
    attack = addChild (Cparam::newNumber ("attack", stripIndex, 0.0f, 120.0f, 121, "%.0f", Unit::ms));
    hold = addChild (Cparam::newNumber ("hold", stripIndex, 0.02f, 2000.0f, -101, "%4.2f", Unit::ms));
    release = addChild (Cparam::newNumber ("release", stripIndex, 5.0f, 4000.0f, -101, "%.0f", Unit::ms));
    mix = addChild (Cparam::newNumber ("mix", stripIndex, 0.0f, 100.0f, 51, "%.0f", Unit::percent));

    // Without a key source, keysrc stays null and auto directly follows mix.
    if (withKeySource)
        keysrc = addChild (independent (Cparam::newEnum ("keysrc", stripIndex, Words::keySources)));

    // The member is autoTime, but the child's name, used in paths, is "auto".
    autoTime = addChild (Cparam::newEnum ("auto", stripIndex, Words::onoff));
    // As in the gate, the filter group is added last so that node messages include all of the
    // dynamics parameters.
    filter = addChild (new Cscfilter (stripIndex));
}

Cchinsert::Cchinsert (int stripIndex, bool mainStrip)
    : Cnode ("insert", NodeKind::insert, stripIndex)
{
    on = addChild (Cparam::newEnum ("on", stripIndex, Words::onoff));
    // The main strip picks from a different slot list. Either way, the slot stays per strip on a
    // linked pair.
    sel = addChild (independent (mainStrip ? Cparam::newEnum ("sel", stripIndex, Words::mainInsertSlots)
                                           : Cparam::newEnum ("sel", stripIndex, Words::insertSlots)));
}

Cchautomix::Cchautomix (int stripIndex)
    : Cnode ("automix", NodeKind::automix, stripIndex)
{
    group = addChild (Cparam::newEnum ("group", stripIndex, Words::automixGroups));
    weight = addChild (Cparam::newNumber ("weight", stripIndex, -12.0f, 12.0f, 49, "%+5.1f", Unit::dB));
}
