#pragma once

#include "files/FileDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The file chooser of the scene and preset operations: the platform's own
    dialog where there is one (JUCE's file browser window otherwise), run
    asynchronously because the editor has no modal loops.

    A save dialog asks before overwriting and proposes the given file; an open
    dialog starts where the proposed file is (its folder, or the folder
    itself). chosen is called once, on the message thread, with the file
    picked or juce::File() when the dialog was cancelled. A new launch while
    a dialog is still open closes the older one unanswered.

    Owned by the main component; message thread only. */
class PresetFileChooser
{
public:
    PresetFileChooser();
    ~PresetFileChooser();

    void launch (const FileDialogInfo& dialog, const juce::File& proposed,
                 std::function<void (const juce::File& chosen)> chosen);

private:
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE (PresetFileChooser)
};
