/*
 * Rotary slider with no text box, bound to no parameter.
 */
#include "app/controls/jRotary.h"

jRotary::jRotary()
    : juce::Slider (RotaryHorizontalVerticalDrag, NoTextBox)
{
    setName ("jRotary");
}
