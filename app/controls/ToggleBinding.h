#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** The binding shared by the parameter buttons: the shown toggle state comes
    only from the parameter (on when step == 1, or step > 0 for FxButton), and
    a click toggles the parameter. The press itself changes nothing shown; the
    state follows update() when the change record comes back.

    GUI thread only. Parameters are not owned. */
namespace ToggleBinding
{
    enum class Rule { stepIsOne, stepAboveZero };

    bool isOn (const Cparam& param, Rule rule) noexcept;

    /** Shows the parameter's state on the button without notification. */
    void show (juce::Button& button, const Cparam* param, Rule rule);

    /** setParam of a button: store (done by the caller), show, listen to
        itself, make visible. nullptr stops after nothing. */
    void bind (juce::Button& button, juce::Button::Listener& listener, Cparam* param, Rule rule);

    /** A click: toggles a bound parameter (0 becomes 1, anything else 0). */
    void toggle (Cparam* param);
}
