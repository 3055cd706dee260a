/*
 * A rotary slider built on BoundSlider with fixed colours. Binding a parameter also marks it as
 * bound and makes the thumb transparent. Clearing the binding with nullptr leaves both unchanged.
 */
#include "app/controls/xRotary.h"

xRotary::xRotary()
    : BoundSlider ("xRotary", RotaryHorizontalVerticalDrag, BubbleKind::rotary)
{
    setColour (thumbColourId, juce::Colour (0xff9f2f2f));
    setColour (rotarySliderFillColourId, juce::Colour (0xfffdbb30));
    setColour (rotarySliderOutlineColourId, juce::Colour (0x66000000));
    setColour (textBoxTextColourId, juce::Colour (0xffffff00));
    setColour (textBoxBackgroundColourId, juce::Colours::black);
    setVisible (true);
}

void xRotary::setParam (Cparam* newParam)
{
    BoundSlider::setParam (newParam);
    if (newParam == nullptr)
        return;

    // Once set, bound stays true, even if nullptr is passed later.
    bound = true;
    setColour (thumbColourId, juce::Colours::transparentBlack);
}
