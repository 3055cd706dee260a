#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/ControlArtwork.h"

class Cparam;
class xFader;

/** An xFader drawn as a flat horizontal bar (the look and feel's LinearBar):
    over an opaque background the bar fills from the left edge to the value
    (send levels); over a transparent background it fills from the middle
    (pans). GUI thread only. */
namespace LinearBar
{
    constexpr juce::uint32 panOutline = 0xff464646;

    /** Background, fill and frame colours of a bar. */
    void style (xFader& bar, juce::Colour background, juce::Colour outline,
                juce::Colour fill = juce::Colour (ControlArtwork::accent));

    /** The pan bar of the output pages: centred, accent fill, a 0xff464646
        frame, and the toolkit's value pop-up shown inside popupParent while
        the bar is dragged. */
    void stylePan (xFader& bar, juce::Component& popupParent);

    /** Binds a pan bar (nullptr unbinds); a double-click puts it back to the
        middle position. */
    void bindPan (xFader& bar, Cparam* pan);
}
