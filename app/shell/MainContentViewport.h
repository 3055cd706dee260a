#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The viewport that shows the mixer page in the main window. Every change of
    its visible area lays the owning main component out again, so that the
    main section follows the scroll position. Thin scroll bars in the console
    colours. GUI thread only; the owner outlives the viewport. */
class MainContentViewport : public juce::Viewport
{
public:
    static constexpr int scrollBarThickness = 6;

    explicit MainContentViewport (juce::Component& owner);

    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;

private:
    juce::Component& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentViewport)
};
