#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A plain rotary slider with no parameter of its own; its owner (an effect
    editor) listens to it and decides what it changes. GUI thread only. */
class jRotary : public juce::Slider
{
public:
    jRotary();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (jRotary)
};
