/*
 * Image toggle bound to one parameter; update derives the lit state from the step, flipped when
 * inverted, so setParam and setInverted both end by calling it.
 */
#include "app/controls/iButton.h"
#include "app/controls/ToggleBinding.h"

iButton::iButton()
    : juce::ImageButton ("iButton")
{
}

iButton::~iButton()
{
    removeListener (this);
}

void iButton::setImages (const juce::Image& normal, const juce::Image& on)
{
    imageWidth = normal.getWidth();
    imageHeight = normal.getHeight();
    // Keeps the current button size, rescales the images with the button and keeps their
    // proportions; the normal image serves for up and over (0.8 opacity), the on image for down.
    juce::ImageButton::setImages (false, true, true,
                                  normal, 1.0f, {},
                                  normal, 0.8f, {},
                                  on, 1.0f, {});
}

void iButton::setParam (Cparam* newParam)
{
    param = newParam;
    if (param == nullptr)
        return;

    setTriggeredOnMouseDown (true);
    ToggleBinding::bind (*this, *this, param, ToggleBinding::Rule::stepIsOne);
    // bind shows only the plain step; this call applies the inversion.
    update();
}

void iButton::update()
{
    if (param != nullptr)
        setToggleState (ToggleBinding::isOn (*param, ToggleBinding::Rule::stepIsOne) != inverted,
                        juce::dontSendNotification);
}

void iButton::setInverted (bool shouldBeInverted)
{
    inverted = shouldBeInverted;
    update();
}

void iButton::buttonClicked (juce::Button*)
{
    ToggleBinding::toggle (param);
}
