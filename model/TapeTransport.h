#pragma once

#include <cstddef>
#include <string>

class Cstate;

/** The USB recorder's transport rule and its walk through the USB listing,
    shared by the main section's buttons, the keyboard commands and the
    recorder page. */
namespace TapeTransport
{
    enum State { stop = 0, playPause = 1, play = 2, recordPause = 3, record = 4, fastForward = 5, rewind = 6 };
    enum Request { stopRequest = 0, playRequest, rewindRequest, forwardRequest, recordRequest };

    struct Outcome
    {
        int state;       // the state to set
        int fileStep;    // -1 previous file, +1 next file, 0 none
    };

    /** The new state for a request in state s. Rewind and fast-forward while
        stopped or winding pick another file instead; while recording
        (or record-paused) only stop and the pause/resume pair act, and no
        file is picked then (it would be sent while recording). */
    Outcome apply (int s, int request) noexcept;

    /** Recording or record-paused: nothing may change the file then. */
    constexpr bool isRecording (int s) noexcept { return s == record || s == recordPause; }

    /** The six slots of the recorder page's cassette, left to right. */
    enum Slot { stopSlot = 0, playSlot, pauseSlot, rewindSlot, forwardSlot, recordSlot, numSlots };

    /** The state a click on a slot leads to from state t. Pause swaps PLAY
        and PPAUSE, REC and RPAUSE; winding only while rolling; a recording
        goes only to RPAUSE or STOP. */
    int slotState (int slot, int t) noexcept;

    /** The recorder page's small transport (requests as above): the rule,
        but winding only while rolling and never a file choice. */
    int smallTransportState (int s, int request) noexcept;

    /** Longest tape file path; a longer joined path is never cut (it would
        name another file). */
    constexpr std::size_t longestFile = 255;

    /** folder + "/" (unless the folder is empty or ends in "/") + name.
        False, with joined untouched, when the result would pass longestFile. */
    bool joinPath (const std::string& folder, const std::string& name, std::string& joined);

    /** The folder part of a path (before its last "/"; "" when none). */
    std::string folderOf (const std::string& path);

    /** The part after the last "/", without a 4-character extension
        ("/RECORD/TAKE01.WAV" gives "TAKE01"). */
    std::string fileTitle (const std::string& path);

    /** "  MM:SS" below an hour, else " H:MM:SS" (negative as 0). */
    std::string elapsedText (int seconds);

    /** Remaining time: "  DR:n" for a negative value (n dropouts = -r - 1,
        at most 999), "**:**:**" from ten hours, else as elapsedText. */
    std::string remainingText (int seconds);

    /** Keeps the chosen entry of the listing; -1 = none, again whenever the
        listing's path changes. */
    class FileCursor
    {
    public:
        /** Makes the previous (-1) or next (+1) FILE entry below the listing's
            count the tape file. False when there is none, or when the joined
            path would not fit the tape file (cutting it would name another
            file): nothing changes then. */
        bool step (Cstate& state, int direction);

        /** Makes entry row of the listing the tape file, when it is a FILE
            below the count whose joined path fits; false otherwise. */
        bool choose (Cstate& state, int row);

        /** The cursor at entry row of the current listing (any value;
            the count means "past the last"). */
        void place (const Cstate& state, int row);

        /** The FILE entry below the count that the tape file names, when the
            file lies in the listed folder; -1 otherwise. */
        static int entryOfTapeFile (const Cstate& state);

        int index() const noexcept { return fileIndex; }
        /** Forgets the choice when the listing's path is no longer the one the
            choice was made in. */
        void listingChanged (const Cstate& state);

    private:
        int fileIndex = -1;
        std::string listingPath;
    };
}
