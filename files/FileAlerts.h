#pragma once

/** The alerts of the file operations, asked through the installed prompter
    (link/Prompter.h), so the desktop shows alert windows while tests and the
    command-line tool answer them themselves. Each has a single button and
    nothing depends on the answer. Message thread. */

/** Warning icon, empty title, "FILE I/O ERROR!", button "Ok". */
void showFileError();

/** Information icon, empty title, "Sorry, preset has no data!", button "Ok". */
void showNoPresetData();

/** Warning icon, title "This wasn't a valid file...", the given message (one of
    the FileDialogs messages), button "OK". */
void showInvalidFile (const char* message);
