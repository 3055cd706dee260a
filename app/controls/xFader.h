#pragma once

#include "app/controls/BoundSlider.h"

/** A linear fader bound to one parameter (slider position = step), with a
    value bubble while hovered (see BoundSlider for gestures and texts).

    type: 0 vertical, 1 horizontal, 2 vertical with an invisible thumb (the
    mouse-taking layer of FxFader, which paints the artwork itself).

    GUI thread only. The parameter is not owned. */
class xFader : public BoundSlider
{
public:
    enum Type { vertical = 0, horizontal = 1, invisibleVertical = 2 };

    explicit xFader (int type = vertical);

    int getType() const noexcept { return type; }

private:
    const int type;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xFader)
};
