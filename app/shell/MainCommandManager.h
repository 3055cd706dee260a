#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's one command manager (commands and key mappings): created on
    first use, deleted by the application after the main window and every
    window listening to its key mappings are gone. GUI thread only. */
namespace MainCommandManager
{
    juce::ApplicationCommandManager& get();

    /** True while one exists. */
    bool exists() noexcept;

    /** Deletes it (nothing when none exists); a later get() creates a new one. */
    void destroy();

    /** Writes the key mappings to the keys file (the folder is created). */
    bool saveKeys (const juce::File& keysFile);

    /** Restores key mappings from the keys file when it exists and reads as XML. */
    bool loadKeys (const juce::File& keysFile);
}
