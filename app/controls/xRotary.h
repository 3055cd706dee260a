#pragma once

#include "app/controls/BoundSlider.h"

/** A rotary slider bound to one parameter, used only inside FxRotary: the
    film strip under it shows the value, so binding makes its own thumb
    transparent. Gestures, bubble and texts as xFader (see BoundSlider).

    GUI thread only. The parameter is not owned. */
class xRotary : public BoundSlider
{
public:
    xRotary();

    /** As BoundSlider::setParam; also hides the thumb. */
    void setParam (Cparam* newParam);

    bool isBound() const noexcept { return bound; }

private:
    bool bound = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xRotary)
};
