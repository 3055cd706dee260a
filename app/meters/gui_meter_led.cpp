/*
 * An on/off indicator drawn according to its fixed style: a colour fill, one of two pictures
 * switched by the state, or one picture shown only while on. setOn and setImages store their
 * values and repaint, and paint chooses how to draw from the style and the pictures.
 */
#include "app/meters/gui_meter_led.h"

namespace
{
    constexpr int lastFillStyle = 4;
    constexpr int lastPairStyle = 9;
}

gui_meter_led::gui_meter_led (int ledStyle)
    : style (juce::jlimit (0, numStyles - 1, ledStyle))
{
    setInterceptsMouseClicks (false, false);
}

void gui_meter_led::setOn (bool shouldBeOn)
{
    if (on != shouldBeOn)
    {
        on = shouldBeOn;
        repaint();
    }
}

void gui_meter_led::setImages (const juce::Image& onImage, const juce::Image& offImage)
{
    onPicture = onImage;
    offPicture = offImage;
    repaint();
}

void gui_meter_led::paint (juce::Graphics& g)
{
    if (style <= lastFillStyle || ! onPicture.isValid())
    {
        paintFill (g);
        return;
    }

    const auto area = getLocalBounds().toFloat();
    const auto placement = juce::RectanglePlacement::stretchToFit;

    if (style <= lastPairStyle)
    {
        const auto& picture = on ? onPicture : offPicture;
        if (picture.isValid())
            g.drawImage (picture, area, placement);
    }
    else if (on)
    {
        g.drawImage (onPicture, area, placement);
    }
}

void gui_meter_led::paintFill (juce::Graphics& g)
{
    g.fillAll (juce::Colour (on ? onColour : offColour));
}
