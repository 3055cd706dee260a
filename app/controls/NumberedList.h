#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The dark two-column list of the recorder's files and the snapshots: a
    30-pixel number column (id 1) and a 300-pixel title column (id 2), no
    header, one row selected at a time. GUI thread only. */
namespace NumberedList
{
    void style (juce::TableListBox& list, const juce::String& titleColumn, int rowHeight, juce::Colour outline);
}
