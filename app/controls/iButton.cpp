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
}

void iButton::update()
{
    ToggleBinding::show (*this, param, ToggleBinding::Rule::stepIsOne);
}

void iButton::buttonClicked (juce::Button*)
{
    ToggleBinding::toggle (param);
}
