/*
 * A linear fader built on BoundSlider. The type chooses horizontal or vertical style and whether
 * the thumb is drawn, and the remaining colours are set the same for all types.
 */
#include "app/controls/xFader.h"

namespace
{
    constexpr juce::uint32 faderDark = 0xff212121;
    constexpr juce::uint32 faderOutline = 0xff464646;
    constexpr juce::uint32 faderBackground = 0xff303234;
}

xFader::xFader (int faderType)
    : BoundSlider ("xFader", faderType == horizontal ? LinearHorizontal : LinearVertical, BubbleKind::fader),
      type (faderType)
{
    // The invisible-vertical type gets a transparent thumb, so only the track and background
    // colours show.
    setColour (thumbColourId, type == invisibleVertical ? juce::Colours::transparentBlack : juce::Colour (faderDark));
    setColour (trackColourId, juce::Colour (faderDark));
    setColour (rotarySliderOutlineColourId, juce::Colour (faderOutline));
    setColour (backgroundColourId, juce::Colour (faderBackground));
}
