/*
 * Shows the eleven tap points as a list and writes the clicked one to the tap parameter. A
 * transparent button covers the whole area, and this component also listens to that button's mouse
 * events. mouseDown stores the press position. buttonClicked then turns that y into a tap with
 * tapAt and dismisses the enclosing call-out box. The frame marks the tap that was read at
 * construction.
 */
#include "views/routing/TapSelector.h"

#include "views/routing/RoutingTable.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Cparam.h"

TapSelector::TapSelector (Cparam& t)
    : tap (t), current (juce::jlimit (0, RoutingTable::numTaps - 1, (int) t.getStep()))
{
    setName ("TapSelector");
    tapBtn.setName ("tapBtn");
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId })
        tapBtn.setColour (id, juce::Colours::transparentBlack);
    tapBtn.addListener (this);
    tapBtn.addMouseListener (this, false);   // the line clicked
    addAndMakeVisible (tapBtn);
    setSize (selectorWidth, selectorHeight);
}

TapSelector::~TapSelector()
{
    // The button was given this component as a mouse listener, so the listener is removed here
    // before the component goes away.
    tapBtn.removeMouseListener (this);
}

int TapSelector::tapAt (int y) noexcept
{
    // The list starts 2 px down, so y = 45 gives (45 - 2) / 21 = 2. Any y below 2 maps to -1 and
    // is clamped to 0.
    const int line = y >= 2 ? (y - 2) / lineHeight : -1;
    return juce::jlimit (0, RoutingTable::numTaps - 1, line);
}

void TapSelector::paint (juce::Graphics& g)
{
    constexpr int h = lineHeight;
    g.fillAll (juce::Colour (0xff111111));
    g.setFont (DefaultLookAndFeel::arial ((float) (h - 7)));

    for (int i = 0; i < RoutingTable::numTaps; ++i)
    {
        const juce::Rectangle<float> marker (4.0f, (float) (i * h + 4), (float) (h - 7), (float) (h - 7));
        g.setColour (RoutingTable::markerColour (i));
        // Even taps are filled and odd taps are outlined, the same way as the grid markers.
        if (i % 2 == 0)
            g.fillEllipse (marker);
        else
            g.drawEllipse (marker.reduced (0.75f), 1.5f);

        g.setColour (juce::Colour (0xfffffaf8));
        g.drawText (RoutingTable::tapName (i), h + 6, i * h + 4, 120, h - 7, juce::Justification::centredLeft, true);
    }

    g.setColour (juce::Colour (DefaultLookAndFeel::accent));
    g.drawRect (1, h * current + 1, 134, h, 2);
}

void TapSelector::resized()
{
    tapBtn.setBounds (getLocalBounds());
}

void TapSelector::mouseDown (const juce::MouseEvent& e)
{
    // The event comes from the button, so it is converted to keep y in this component's
    // coordinates.
    lastY = e.getEventRelativeTo (this).y;
}

void TapSelector::buttonClicked (juce::Button*)
{
    // This uses the y that mouseDown stored for the same press.
    tap.setStep (tapAt (lastY));
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}
