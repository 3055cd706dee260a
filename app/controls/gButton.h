#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** A round coloured toggle with one centred letter or digit, bound to one
    parameter. Fires on the mouse press and toggles the parameter; the shown
    state follows the parameter (on when step == 1). Colours are read from the
    TextButton colour ids (button, button-on, text-off, text-on).

    GUI thread only. The parameter is not owned. */
class gButton : public juce::Button,
                public juce::Button::Listener
{
public:
    explicit gButton (const juce::String& buttonText = {});
    ~gButton() override;

    void setParam (Cparam* newParam);
    Cparam* getParam() const noexcept { return param; }
    void update();

    void buttonClicked (juce::Button* button) override;
    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    void colourChanged() override;

private:
    Cparam* param = nullptr;   // not owned: tree nodes live for the whole run

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (gButton)
};
