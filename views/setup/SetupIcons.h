#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The tab icons of the Setup window, drawn once in code at 72 x 72 (shown at
    36 x 36): mixer front panel, antenna, radio waves, network socket,
    five-pin socket, speaker with tick, gears.

    GUI thread only; images are shared (JUCE images are reference counted). */
namespace SetupIcons
{
    constexpr int imageSize = 72;
    constexpr int numIcons = 7;

    /** The icon of tab 0-6; on = the current tab. Other numbers give a blank frame. */
    juce::Image tabIcon (int tab, bool on);
}
