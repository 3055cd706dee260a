#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An invisible click area: fires on the mouse press and paints nothing.
    Owners put it over their own drawing and listen to it. GUI thread only. */
class jButton : public juce::Button
{
public:
    jButton();

    void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (jButton)
};
