#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** A tick box with text bound to one parameter (ticked when step == 1). A
    click flips the box, as any JUCE toggle button does, and toggles the
    parameter.

    GUI thread only. The parameter is not owned. */
class tButton : public juce::ToggleButton,
                public juce::Button::Listener
{
public:
    explicit tButton (const juce::String& buttonText);
    ~tButton() override;

    void setParam (Cparam* newParam);
    Cparam* getParam() const noexcept { return param; }
    void update();

    void buttonClicked (juce::Button* button) override;

private:
    Cparam* param = nullptr;   // not owned: tree nodes live for the whole run

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (tButton)
};
