#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The main section's pictures, drawn once in code: the 72 x 72 window and
    file icons (grey normal form, cyan on form; shown at 36 x 36), the 40 x 40
    navigator and transport pictures, the user section's tick, move and
    mix pictures,, the product logo (212 x 66) and the
    chain link (48 x 48).

    GUI thread only; images are shared (JUCE images are reference counted). */
namespace MainSectionIcons
{
    enum class Icon { setup, inOut, utility, resize, save, load, copy, paste, snapshot, recorder,
                      tick, leftRight, arrowsOut, arrowsIn };
    juce::Image icon (Icon which, bool on);

    enum class Transport { previous, next, go, stop, play, pause, rewind, fastForward, record, recordPause };
    /** 40 x 40 (Go 70 x 40); on = the pressed or running form. */
    juce::Image transport (Transport which, bool on);

    juce::Image logo();
    juce::Image chainLink();
}
