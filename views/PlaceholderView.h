#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/ChangeRecord.h"

/** The stand-in for a page, section or panel whose own part is still to come:
    it has the real class's name and size, takes its place in the windows and
    in the dispatch of change records, and shows its caption on a dark panel.
    Each real view replaces its stand-in file by file.

    GUI thread only. */
class PlaceholderView : public juce::Component
{
public:
    PlaceholderView (const juce::String& caption, int width, int height);

    /** The view's share of the dispatch; a stand-in ignores every record. */
    virtual void handleChange (const ChangeRecord& record);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderView)
};
