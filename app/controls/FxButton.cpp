/*
 * Makes an ImageButton toggle from an off/on picture pair, cut from one strip or given as two
 * images, and ties it to a parameter through ToggleBinding. The button is its own listener: clicks
 * toggle the parameter, and update() redraws from it.
 */
#include "app/controls/FxButton.h"
#include "app/controls/ToggleBinding.h"

FxButton::FxButton (const juce::Image& strip, Split split)
    : juce::ImageButton ("FxButton")
{
    // leftRight halves the width and topBottom halves the height, so an 80 x 40 strip split
    // leftRight yields two 40 x 40 pictures.
    const bool sideBySide = split == Split::leftRight;
    const int w = sideBySide ? strip.getWidth() / 2 : strip.getWidth();
    const int h = sideBySide ? strip.getHeight() : strip.getHeight() / 2;
    usePictures (strip.getClippedImage ({ 0, 0, w, h }),
                 strip.getClippedImage (sideBySide ? juce::Rectangle<int> (w, 0, w, h) : juce::Rectangle<int> (0, h, w, h)));
}

FxButton::FxButton (const juce::Image& offImage, const juce::Image& onImage)
    : juce::ImageButton ("FxButton")
{
    usePictures (offImage, onImage);
}

FxButton::~FxButton()
{
    // Unregisters itself as its own listener before the button is destroyed.
    removeListener (this);
}

void FxButton::usePictures (const juce::Image& off, const juce::Image& on)
{
    frameWidth = off.getWidth();
    frameHeight = off.getHeight();
    // With all three flags false, the pictures keep their own size rather than being scaled to the
    // button.
    setImages (false, false, false,
               off, 1.0f, {},
               off, 1.0f, {},
               on, 1.0f, {});
}

void FxButton::setParam (Cparam* newParam)
{
    param = newParam;
    // With nullptr the button stays unbound and its trigger mode is left unchanged.
    if (param == nullptr)
        return;

    setTriggeredOnMouseDown (true);
    ToggleBinding::bind (*this, *this, param, ToggleBinding::Rule::stepAboveZero);
}

void FxButton::update()
{
    ToggleBinding::show (*this, param, ToggleBinding::Rule::stepAboveZero);
}

void FxButton::buttonClicked (juce::Button*)
{
    ToggleBinding::toggle (param);
}
