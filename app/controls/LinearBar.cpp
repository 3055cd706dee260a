/*
 * Styles xFader bars in the flat LinearBar look: style sets the colours, stylePan applies them on
 * a transparent ground with a drag pop-up, and bindPan attaches a pan parameter whose double-click
 * returns to centre.
 */
#include "app/controls/LinearBar.h"
#include "app/controls/xFader.h"

#include "model/Cparam.h"

void LinearBar::style (xFader& bar, juce::Colour background, juce::Colour outline, juce::Colour fill)
{
    bar.setSliderStyle (juce::Slider::LinearBar);
    bar.setColour (juce::Slider::backgroundColourId, background);
    bar.setColour (juce::Slider::rotarySliderFillColourId, fill);
    // The look and feel frames bars in the rotary outline colour.
    bar.setColour (juce::Slider::rotarySliderOutlineColourId, outline);
    bar.setColour (juce::Slider::textBoxOutlineColourId, outline);
}

void LinearBar::stylePan (xFader& bar, juce::Component& popupParent)
{
    style (bar, juce::Colours::transparentBlack, juce::Colour (panOutline));
    bar.setPopupDisplayEnabled (true, false, &popupParent);
}

void LinearBar::bindPan (xFader& bar, Cparam* pan)
{
    bar.setParam (pan);
    if (pan != nullptr)
        bar.setDoubleClickReturnValue (true, pan->getMinStep() + pan->numPositions() / 2);
}
