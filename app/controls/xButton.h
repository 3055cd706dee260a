#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** A text toggle bound to one parameter, drawn by the look and feel's
    text-button background and text. It fires on the mouse press; a press
    toggles a two-position parameter and leaves one with more positions alone
    (an owner listening to the button handles those). The shown state comes
    only from setParam/update (on when step == 1) or from the owner.

    Built on TextButton so the look and feel can draw its text and owners can
    set its colours through the TextButton colour ids.

    GUI thread only. The parameter is not owned. */
class xButton : public juce::TextButton,
                public juce::Button::Listener
{
public:
    xButton();
    /** onColour replaces the accent in the on-state button and text colours. */
    explicit xButton (juce::Colour onColour);
    ~xButton() override;

    void setParam (Cparam* newParam);
    Cparam* getParam() const noexcept { return param; }
    void update();

    /** A click forwarded by an owner: toggles a bound parameter and shows
        (step == 1) without notification. */
    void click();

    void buttonClicked (juce::Button* button) override;
    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    void colourChanged() override;

private:
    Cparam* param = nullptr;   // not owned: tree nodes live for the whole run

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xButton)
};
