#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The editor's state file: what it remembers from one run to the next.

    The file "Vorna-Edit/VornaEdit.init" below the user's application-data
    folder (on Linux the XDG configuration folder) holds 8-bit node text with
    line-feed line ends and no header, in two blocks: the mixer tree (every
    group in child order, each address without its leading '/', the groups
    whose names begin with '-' left out), then "/-localprefs" (the editor's
    own preferences, window states and the last mixer address). Because the
    preferences come last, a later line for the same parameter wins.

    The environment variable VORNA_CONFIG_DIR names a folder to use in place
    of the application-data folder, so tests and side-by-side editors never
    touch the user's own file.

    All functions work on the process-wide trees (buildModel) and run on the
    GUI thread: at start-up, at quit and for "Initialize ALL settings? ". */

/** ".../Vorna-Edit": the folder of the state and keys files. */
juce::File getStateFolder();

/** ".../Vorna-Edit/VornaEdit.init" */
juce::File getStateFile();

/** Writes the two blocks into the process-wide text buffer and the buffer to
    the state file, through a temporary file that then replaces it, so a crash
    during the write leaves the previous file whole. Creates the folder when
    missing. Returns the write result (a failure is not reported further). */
bool saveInitFile();

/** The load of the state file at start-up: when it exists and is not a
    folder, reads it whole and applies it line by line to the mixer root (any
    line-end convention; lines that fail are skipped; an empty or unreadable
    file changes nothing) and returns true. Otherwise loads the factory state
    for the current model family, saves it at once and returns false. */
bool loadInitFile();

/** Start-up: allocates the text buffer, loadInitFile(), then posts a change
    record for the name and the colour of each of the 32 strips in strip
    order so every view showing them refreshes. Returns true on a first start
    (no state file was found). */
bool loadEditorState();

/** The written state text of the current trees (both blocks). */
juce::MemoryBlock writeStateText();

/** The write itself: text to target through a temporary file. betweenSteps,
    when given, runs after the temporary file is complete and before it
    replaces the target (tests end the process there, as a crash would). */
bool writeStateFile (const juce::File& target, const void* text, size_t size,
                     const std::function<void()>& betweenSteps = {});
