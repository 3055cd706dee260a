/*
 * A tick box tied to one parameter through ToggleBinding with the step-is-one rule. setParam
 * binds, update shows the step, and a click hands the parameter to ToggleBinding::toggle.
 */
#include "app/controls/tButton.h"
#include "app/controls/ToggleBinding.h"

tButton::tButton (const juce::String& buttonText)
    : juce::ToggleButton (buttonText)
{
    setColour (textColourId, juce::Colour (0xffaaaaaa));
}

tButton::~tButton()
{
    removeListener (this);
}

void tButton::setParam (Cparam* newParam)
{
    param = newParam;
    ToggleBinding::bind (*this, *this, param, ToggleBinding::Rule::stepIsOne);
}

void tButton::update()
{
    ToggleBinding::show (*this, param, ToggleBinding::Rule::stepIsOne);
}

// The button argument is not used; the only button heard is this one.
void tButton::buttonClicked (juce::Button*)
{
    ToggleBinding::toggle (param);
}
