#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The effect pictures: one 240 x 67 picture per effect number (the row of
    the effect type table, 0-60), stacked top to bottom in one strip. The
    input page, the main section, the effects page and the effect browser
    all draw from it.

    Our own artwork, drawn in code on first use and kept in JUCE's image
    cache. GUI thread only. */
namespace EffectPictures
{
    constexpr int width = 240;
    constexpr int height = 67;
    constexpr int count = 61;

    /** The whole strip, width x (count * height). */
    juce::Image strip();

    /** The picture of one effect number (clamped to the strip). */
    juce::Image picture (int effectNumber);

    /** Draws the picture of an effect number with its top-left corner at x, y. */
    void draw (juce::Graphics& g, int effectNumber, int x, int y);
}
