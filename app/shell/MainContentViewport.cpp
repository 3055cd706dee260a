/*
 * A viewport that makes its owning component lay itself out again on every scroll or change of the
 * visible area, with thin scroll bars on both axes in fixed colours.
 */
#include "app/shell/MainContentViewport.h"

MainContentViewport::MainContentViewport (juce::Component& o)
    : juce::Viewport ("MainContentViewport"), owner (o)
{
    setScrollBarThickness (scrollBarThickness);

    for (auto* bar : { &getHorizontalScrollBar(), &getVerticalScrollBar() })
    {
        bar->setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff00b5f6));
        bar->setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff111111));
        bar->setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff111111));
    }
}

void MainContentViewport::visibleAreaChanged (const juce::Rectangle<int>&)
{
    // The owner's own layout runs on each change, so anything it places from the view position
    // moves with the scroll.
    owner.resized();
}
