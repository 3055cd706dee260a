#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small pictures of the mixer page: tab icons and the mixer strips'
    input switches, drawn once in code (normal and highlighted forms).

    GUI thread only; images are shared (JUCE images are reference counted). */
namespace MixerIcons
{
    /** The icon of tab 0-9 ("Mixer" ... "Meter"), 36 x 36; highlighted = the current tab. */
    juce::Image tabIcon (int tab, bool highlighted);

    enum class Switch { polarity, phantom, linkLeft, linkRight };
    /** An input switch of the mixer strips, 28 x 28 (shown at 14 x 14). */
    juce::Image switchIcon (Switch which, bool on);
}
