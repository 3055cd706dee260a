#pragma once

#include <juce_core/juce_core.h>

/** The shell's side of the editor's state file (files/StateFile.h): where the
    state and the key mappings are kept between runs, and the two moments the
    state is read and written: once at start-up, after the trees and the link objects
    exist and before the model family is chosen, and once at quit, after the
    main window's own position has been stored in "/-localprefs".

    The state file is the node text of the mixer tree (without the leading '/'
    of each address) followed by the node text of "/-localprefs": so the last
    mixing state, the window layout and the preferences come back together.

    GUI thread only. */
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

    /** Applies the state file line by line (bad lines are skipped). Without one
        (or when a folder has its name) the factory state is loaded and written
        at once. Then every strip's name and colour is posted again so the views
        show them. Returns true on a first start (no file was found). */
    bool loadAtStart();

    /** Writes the two texts through a temporary file and a replace. False when
        the write failed (not reported to the user). */
    bool saveAtQuit();
}
