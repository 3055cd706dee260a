/*
 * Builds a plain rotary slider, dragged horizontally or vertically, with no text box.
 */
#include "jRotary.h"

jRotary::jRotary()
    : juce::Slider (RotaryHorizontalVerticalDrag, NoTextBox)
{
    setName ("jRotary");
}
