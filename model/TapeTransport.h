#pragma once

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

        int index() const noexcept { return fileIndex; }
        /** Forgets the choice when the listing's path is no longer the one the
            choice was made in. */
        void listingChanged (const Cstate& state);

    private:
        int fileIndex = -1;
        std::string listingPath;
    };
}
