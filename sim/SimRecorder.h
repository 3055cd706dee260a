#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Croot;

/** The USB stick recorder of the models that have one: a small fake stick
    (folders and files with lengths), the directory listing of "/-stat/usb"
    with "path" navigation, and a transport on "/-stat/tape" whose elapsed time
    counts up while playing or recording and whose remaining time counts down.

    The stick: "/MUSIC" (TRACK01-03.WAV and "/MUSIC/LIVE" with SET1-2.WAV),
    "/RECORD" (TAKE01.WAV; recordings are added here as REC_NNN.WAV) and
    SOUNDCHECK.WAV at the top. Paths are "" for the top and "/A/B" below it.

    The mixer calls the *Changed functions when a client has set the parameter
    and advance() from its timer; every change goes through the ordinary local
    assignments, so it is reported like any other. The mixer's one thread. */
class SimRecorder
{
public:
    /** present: the model has a recorder; otherwise the stick is unmounted and
        the transport does nothing. */
    SimRecorder (Croot& root, bool present);

    /** Mounts the stick and lists its top folder. */
    void start (int64_t nowMs);

    void pathChanged();
    void fileChanged();
    void stateChanged (int64_t nowMs);
    /** Moves the transport on by the whole seconds elapsed. */
    void advance (int64_t nowMs);
    /** Milliseconds until the next second of a moving transport; -1 when stopped. */
    int64_t msUntilNext (int64_t nowMs) const;

    /** Playing, winding or cueing: the playback meters move. */
    bool isPlaying() const noexcept;

    enum State { stop = 0, playPause = 1, play = 2, recordPause = 3, record = 4, fastForward = 5, rewind = 6 };

private:
    struct Entry
    {
        std::string path;   // "/MUSIC/TRACK01.WAV"
        bool folder;
        int seconds;        // length of a file
    };

    static std::string normalise (const std::string& path);
    static std::string folderOf (const std::string& path);
    static std::string nameOf (const std::string& path);
    int find (const std::string& path, bool folder) const;
    std::vector<int> listing (const std::string& folder) const;
    void showListing();
    void selectFile (int entry);
    bool ensureFile();
    bool startRecording();
    void finishRecording();
    void endOfFile();
    void step();
    void setState (int state);
    void showTimes();
    bool isMoving() const noexcept;

    Croot& root;
    const bool present;
    std::vector<Entry> stick;
    std::string folder;          // the listed folder
    int current = -1;            // stick entry of the current file
    int state = stop;
    int elapsed = 0;
    int freeSeconds = 35999;     // room left for recordings
    int64_t lastSecondMs = 0;
};
