#pragma once

#include "files/SceneCompare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** The read-only window of "Compare with file...": a summary line, then each
    differing node as "-" with the editor's line and "+" with the file's line,
    in tree order (the list vorna-cli diff prints). The text can be selected
    and copied but not edited.

    Framework-drawn title bar, "Compare: " and the file's name; Escape or the
    close button calls onClose, and its owner (the main component) deletes it.
    GUI thread only. */
class SceneCompareWindow : public juce::DocumentWindow
{
public:
    SceneCompareWindow (const juce::File& file, const std::vector<SceneCompare::Difference>& differences,
                        bool allLinesApplied);
    ~SceneCompareWindow() override;

    /** The summary line, e.g. "2 nodes differ: - the editor, + show.scn". */
    juce::String getSummary() const;
    /** The list as shown, one line per side of each differing node. */
    juce::String getListText() const;
    bool isListReadOnly() const;

    std::function<void()> onClose;

    bool keyPressed (const juce::KeyPress& key) override;
    void closeButtonPressed() override;

    static constexpr int defaultWidth = 820;
    static constexpr int defaultHeight = 440;

private:
    class Content;
    Content* content = nullptr;   // owned by the window as its content

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SceneCompareWindow)
};
