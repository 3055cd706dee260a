#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for the content of effect window 1-4 (unit index 0-3). */
class EffectComponent : public PlaceholderView
{
public:
    static constexpr int contentWidth = 854;
    static constexpr int contentHeight = 222;

    explicit EffectComponent (int unitIndex)
        : PlaceholderView ("FX " + juce::String (unitIndex + 1), contentWidth, contentHeight), unit (unitIndex)
    {
    }

    int getUnit() const noexcept { return unit; }

private:
    const int unit;
};
