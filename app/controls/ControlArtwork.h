#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The pictures the image controls draw (knob film strips, fader slots and
    caps, switch pictures). They are the editor's own artwork, drawn in code
    once per size and kept in JUCE's image cache, so controls of the same kind
    share one image.

    GUI thread only (the image cache is not locked for our use). */
namespace ControlArtwork
{
    /** numFrames knob frames of frameSize x frameSize side by side, the pointer
        turning from -135 to +135 degrees with a lit arc in the accent colour. */
    juce::Image knobStrip (int numFrames, int frameSize);

    /** A fader slot width x height whose cap travels over [travelTop,
        travelTop + travel], with tick marks along the travel. */
    juce::Image faderBackground (int width, int height, int travelTop, int travel);

    /** A fader cap with a centre line in the given colour. */
    juce::Image faderCap (int width, int height, juce::Colour lineColour);

    /** A switch picture with a lamp, dark when off, lit when on. */
    juce::Image switchPicture (int width, int height, bool on);

    /** Two switch pictures (off, then on) in one image, side by side when
        sideBySide, else one above the other; each frame is width x height. */
    juce::Image switchStrip (int width, int height, bool sideBySide);

    /** An image kept in JUCE's image cache under key, drawn by draw on first
        use (width x height, transparent to start with). Keys of our artwork
        carry 0x5a in their top byte, apart from any file's hash code. */
    juce::Image cachedImage (juce::int64 key, int width, int height, const std::function<void (juce::Graphics&)>& draw);

    /** The accent colour of the console look. */
    constexpr juce::uint32 accent = 0xff42f2e8;
}
