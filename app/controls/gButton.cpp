/*
 * Paints a round toggle from the TextButton colour ids and acts as its own click listener:
 * setParam registers it through ToggleBinding, the destructor removes it, and each click toggles
 * the parameter.
 */
#include "app/controls/gButton.h"
#include "app/controls/ToggleBinding.h"

gButton::gButton (const juce::String& buttonText)
    : juce::Button ("gButton")
{
    setButtonText (buttonText);
    setTriggeredOnMouseDown (true);
}

gButton::~gButton()
{
    removeListener (this);
}

void gButton::setParam (Cparam* newParam)
{
    param = newParam;
    // The pointer is stored even when it is null; bind then returns at once, leaving state,
    // listener and visibility as they were.
    ToggleBinding::bind (*this, *this, param, ToggleBinding::Rule::stepIsOne);
}

void gButton::update()
{
    ToggleBinding::show (*this, param, ToggleBinding::Rule::stepIsOne);
}

void gButton::buttonClicked (juce::Button*)
{
    ToggleBinding::toggle (param);
}

void gButton::paintButton (juce::Graphics& g, bool, bool)
{
    const bool on = getToggleState();
    // A button 20 pixels high gets an 18-pixel circle at (1, 1) and a font of min(17.2, 14) = 14.
    const float d = float (getHeight() - 2);
    const juce::Rectangle<float> circle (1.0f, 1.0f, d, d);

    const auto fill = findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    g.setColour (fill);
    g.fillEllipse (circle);
    g.drawEllipse (circle, 1.0f);

    g.setColour (findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.setFont (juce::Font ("Arial", juce::jmin (d - 0.8f, 14.0f), juce::Font::bold));
    g.drawText (getButtonText(), circle, juce::Justification::centred, false);
}

void gButton::colourChanged()
{
    repaint();
}
