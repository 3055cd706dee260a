#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for one routing page (index 0-5: "Input", "USB Returns",
    "USB Sends", "Strabo", "Aux Out", "Main Out"), rebuilt when the model
    family changes. */
class Routing : public PlaceholderView
{
public:
    static constexpr int numPages = 6;

    static juce::String pageName (int index)
    {
        static const char* const names[numPages] = { "Input", "USB Returns", "USB Sends", "Strabo", "Aux Out", "Main Out" };
        return names[juce::jlimit (0, numPages - 1, index)];
    }

    explicit Routing (int pageIndex) : PlaceholderView (pageName (pageIndex), 876, 520), index (pageIndex) {}

    int getIndex() const noexcept { return index; }

    /** Pages with a default-tap list refresh it when the tap selection changes. */
    void refreshTapSelection() {}

private:
    const int index;
};
