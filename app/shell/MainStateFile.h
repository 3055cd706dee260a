#pragma once

#include <juce_core/juce_core.h>

/** Where the shell keeps the editor's state file (read and written by
    files/StateFile.h) and the key mappings between runs. GUI thread only. */
namespace MainStateFile
{
    /** "Vorna-Edit" below the user's application-data folder; the environment
        variable VORNA_CONFIG_DIR names another folder to use in place of the
        application-data folder (tests, demos, several editors side by side). */
    juce::File getFolder();

    /** ".../Vorna-Edit/VornaEdit.init" */
    juce::File getStateFile();

    /** ".../Vorna-Edit/VornaEdit.keys" (key mappings, XML). */
    juce::File getKeysFile();
}
