/*
 * Shared binding for parameter buttons: bind shows the state and registers the listener, show
 * refreshes it on later updates, and toggle passes a click to the parameter.
 */
#include "app/controls/ToggleBinding.h"

#include "model/Cparam.h"

bool ToggleBinding::isOn (const Cparam& param, Rule rule) noexcept
{
    // Step 2 is off under stepIsOne and on under stepAboveZero; step 0 is off under both.
    return rule == Rule::stepIsOne ? param.getStep() == 1 : param.getStep() > 0;
}

void ToggleBinding::show (juce::Button& button, const Cparam* param, Rule rule)
{
    if (param != nullptr)
        button.setToggleState (isOn (*param, rule), juce::dontSendNotification);
}

void ToggleBinding::bind (juce::Button& button, juce::Button::Listener& listener, Cparam* param, Rule rule)
{
    if (param == nullptr)
        return;

    jassert (param->isParam());
    show (button, param, rule);
    button.addListener (&listener);
    button.setVisible (true);
}

void ToggleBinding::toggle (Cparam* param)
{
    if (param != nullptr)
        param->toggle();
}
