/*
 * Simulates the USB recorder on a list of stick entries and mirrors its state into the mixer
 * tree's Cstate parameters. start reports the mount and the root listing; pathChanged, fileChanged
 * and stateChanged react to the editor's writes of the folder path, the file and the transport
 * state; advance counts whole seconds of transport time and calls step, which moves elapsed, ends
 * files and grows recordings. Paths are normalised before they are compared, a shown listing is
 * capped at Cstate::numDirEntries, and current is an index into stick or -1. msUntilNext gives the
 * caller's loop the time until the next second is due.
 */
#include "sim/SimRecorder.h"

#include "model/Croot.h"

#include <algorithm>
#include <cstdio>

namespace
{
    // Fast forward and rewind move elapsed by 10 seconds per real second.
    constexpr int windSeconds = 10;   // per second of fast forward or rewind
    // A recording stops growing at 35999 seconds.
    constexpr int maxSeconds = 35999;
    // startRecording refuses once the stick holds 150 entries.
    constexpr size_t maxStickEntries = 150;

    void setText (Cparam* p, const std::string& text)
    {
        p->setString (text.data(), static_cast<int> (text.size()));
    }
}

SimRecorder::SimRecorder (Croot& root, bool present)
    : root (root), present (present)
{
    // Paths are absolute without a trailing slash, so an entry's folder is its path up to the last
    // slash and "" is the root; seconds is a file's length, 0 for folders.
    stick = {
        { "/MUSIC", true, 0 },
        { "/MUSIC/LIVE", true, 0 },
        { "/MUSIC/LIVE/SET1.WAV", false, 412 },
        { "/MUSIC/LIVE/SET2.WAV", false, 388 },
        { "/MUSIC/TRACK01.WAV", false, 187 },
        { "/MUSIC/TRACK02.WAV", false, 224 },
        { "/MUSIC/TRACK03.WAV", false, 96 },
        { "/RECORD", true, 0 },
        { "/RECORD/TAKE01.WAV", false, 63 },
        { "/SOUNDCHECK.WAV", false, 131 },
    };
}

void SimRecorder::start (int64_t nowMs)
{
    lastSecondMs = nowMs;
    Cstate& stat = *root.state;
    stat.usbmounted->setStep (present ? 1 : 0);
    // Without a stick only the mount flag is reported; the other handlers return early too.
    if (! present)
        return;

    folder.clear();
    setText (stat.usbPath, folder);
    showListing();
    stat.tape->state->setStep (stop);
    showTimes();
}

//==============================================================================
std::string SimRecorder::normalise (const std::string& path)
{
    std::vector<std::string> parts;
    size_t i = 0;
    // The `<=` lets the part after the last slash be read; "/MUSIC/./LIVE/../TRACK01.WAV" gives
    // "/MUSIC/TRACK01.WAV", a ".." at the root is dropped, and "/" gives "".
    while (i <= path.size())
    {
        size_t end = path.find ('/', i);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr (i, end - i);
        if (part == "..")
        {
            if (! parts.empty())
                parts.pop_back();
        }
        else if (! part.empty() && part != ".")
        {
            parts.push_back (part);
        }
        i = end + 1;
    }

    std::string result;
    for (const auto& p : parts)
        result += "/" + p;
    return result;
}

std::string SimRecorder::folderOf (const std::string& path)
{
    const auto slash = path.rfind ('/');
    // "/MUSIC/LIVE" gives "/MUSIC" and "/MUSIC" gives "", the root.
    return slash == std::string::npos ? std::string() : path.substr (0, slash);
}

std::string SimRecorder::nameOf (const std::string& path)
{
    const auto slash = path.rfind ('/');
    return slash == std::string::npos ? path : path.substr (slash + 1);
}

int SimRecorder::find (const std::string& path, bool isFolder) const
{
    // The folder flag must match too, so a file's path never selects it as a folder.
    for (size_t i = 0; i < stick.size(); ++i)
        if (stick[i].folder == isFolder && stick[i].path == path)
            return static_cast<int> (i);
    return -1;
}

std::vector<int> SimRecorder::listing (const std::string& inFolder) const
{
    std::vector<int> entries;
    for (size_t i = 0; i < stick.size(); ++i)
        if (folderOf (stick[i].path) == inFolder)
            entries.push_back (static_cast<int> (i));

    // Folders first, then files, each by name.
    std::sort (entries.begin(), entries.end(), [this] (int a, int b) {
        // Entries of one listing share their folder, so ordering by full path is ordering by name.
        if (stick[a].folder != stick[b].folder)
            return stick[a].folder;
        return stick[a].path < stick[b].path;
    });

    if (entries.size() > Cstate::numDirEntries)
        entries.resize (Cstate::numDirEntries);
    return entries;
}

void SimRecorder::showListing()
{
    Cstate& stat = *root.state;
    const auto entries = listing (folder);
    // Only the slots the previous listing used are cleared below.
    const int previous = stat.usbCount->getStep();

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const Entry& e = stick[entries[i]];
        stat.dirEntries[i]->type->setStep (e.folder ? 1 : 0);
        setText (stat.dirEntries[i]->name, nameOf (e.path));
    }
    for (int i = static_cast<int> (entries.size()); i < previous; ++i)
    {
        stat.dirEntries[i]->type->setStep (0);
        setText (stat.dirEntries[i]->name, {});
    }
    stat.usbCount->setStep (static_cast<int> (entries.size()));
}

void SimRecorder::pathChanged()
{
    if (! present)
        return;

    const std::string wanted = normalise (root.state->usbPath->getString());
    // An unknown folder leaves the listed one in place; the root "" is always accepted.
    if (wanted.empty() || find (wanted, true) >= 0)
        folder = wanted;

    setText (root.state->usbPath, folder);   // a folder that does not exist: back to the listed one
    showListing();
}

//==============================================================================
void SimRecorder::showTimes()
{
    Ctape& tape = *root.state->tape;
    tape.etime->setStep (elapsed);

    // While recording, the remaining time shows the free space; otherwise it is what is left of
    // the current file, or 0 with no file.
    if (state == record || state == recordPause)
        tape.rtime->setStep (freeSeconds);
    else
        tape.rtime->setStep (current >= 0 ? std::max (0, stick[current].seconds - elapsed) : 0);
}

void SimRecorder::selectFile (int entry)
{
    current = entry;
    elapsed = 0;
    setText (root.state->tape->file, entry >= 0 ? stick[entry].path : std::string());
}

void SimRecorder::fileChanged()
{
    // Ignored while recording, since current then points at the recording.
    if (! present || state == record || state == recordPause)
        return;

    const std::string path = normalise (root.state->tape->file->getString());
    if (current >= 0 && stick[current].path == path)
        return;   // our own report of the file, or the same file again

    // A path not on the stick leaves no current file.
    current = find (path, false);
    elapsed = 0;
    showTimes();
}

bool SimRecorder::ensureFile()
{
    if (current >= 0)
        return true;

    // Takes the first file in listing order, folders first and then by name, within the capped
    // listing.
    for (int entry : listing (folder))
    {
        if (! stick[entry].folder)
        {
            selectFile (entry);
            return true;
        }
    }
    return false;
}

bool SimRecorder::startRecording()
{
    if (stick.size() >= maxStickEntries)
        return false;   // the stick is full

    int number = 1;
    char name[32];
    // The lowest free number is used: with REC_001 and REC_002 present, REC_003; a gap left by a
    // missing number is filled first.
    for (;; ++number)
    {
        std::snprintf (name, sizeof (name), "/RECORD/REC_%03d.WAV", number);
        if (find (name, false) < 0)
            break;
    }

    // The new entry starts at 0 seconds and grows as step records.
    stick.push_back ({ name, false, 0 });
    selectFile (static_cast<int> (stick.size()) - 1);

    // The listing is redrawn only when the recording folder is the one shown.
    if (folder == "/RECORD")
        showListing();
    return true;
}

void SimRecorder::finishRecording()
{
    if (current >= 0)
        stick[current].seconds = elapsed;
}

void SimRecorder::setState (int newState)
{
    state = newState;
    root.state->tape->state->setStep (newState);
}

bool SimRecorder::isMoving() const noexcept
{
    return state == play || state == record || state == fastForward || state == rewind;
}

bool SimRecorder::isPlaying() const noexcept
{
    return state == play || state == fastForward || state == rewind;
}

void SimRecorder::stateChanged (int64_t nowMs)
{
    const int wanted = root.state->tape->state->getStep();
    if (! present || wanted == state)
        return;

    const int previous = state;
    const bool wasRecording = previous == record || previous == recordPause;

    // Coming from a stop or a pause, counting restarts now so the first second is a whole one.
    if (! isMoving())
        lastSecondMs = nowMs;   // the first second counts from the start

    switch (wanted)
    {
        case record:
            // Resuming a paused recording keeps its file; record asked for while already recording
            // closes that file and starts a new one.
            if (previous == recordPause)
            {
                setState (record);
                break;
            }
            if (wasRecording)
                finishRecording();
            elapsed = 0;
            // A full stick turns a record request into stop.
            setState (startRecording() ? record : stop);
            break;

        case recordPause:
            // Pause only applies to a recording; from any other state it stops.
            setState (wasRecording ? recordPause : stop);
            break;

        case stop:
            if (wasRecording)
                finishRecording();
            elapsed = 0;
            setState (stop);
            break;

        default:   // play, pause, winding
            if (wasRecording)
            {
                finishRecording();
                elapsed = 0;
            }
            // Play, pause and winding need a file; with none to pick in the listed folder, the
            // transport stops.
            setState (ensureFile() ? wanted : stop);
            break;
    }

    showTimes();
}

void SimRecorder::endOfFile()
{
    const bool playNext = root.prefs->playnext->getStep() != 0;

    if (playNext && current >= 0)
    {
        const auto entries = listing (folderOf (stick[current].path));
        auto here = std::find (entries.begin(), entries.end(), current);
        // The search starts after the current file in its folder's listing and skips folders; a
        // file not in the capped listing has no next file, so play stops.
        for (auto next = here == entries.end() ? here : here + 1; next != entries.end(); ++next)
        {
            if (! stick[*next].folder)
            {
                selectFile (*next);
                setState (play);
                return;
            }
        }
    }

    elapsed = 0;
    setState (stop);
}

void SimRecorder::step()
{
    // With no current file the length is 0, so play ends at its first step.
    const int length = current >= 0 ? stick[current].seconds : 0;

    switch (state)
    {
        case play:
            // A 5-second file ends on the fifth step, when elapsed reaches 5.
            if (++elapsed >= length)
                endOfFile();
            break;
        case fastForward:
            elapsed += windSeconds;
            if (elapsed >= length)
                endOfFile();
            break;
        case rewind:
            // Rewinding past the start turns into play from 0.
            elapsed -= windSeconds;
            if (elapsed <= 0)
            {
                elapsed = 0;
                setState (play);
            }
            break;
        case record:
            // Each recorded second adds to elapsed, takes one from the free space and copies the
            // length into the entry.
            if (elapsed < maxSeconds && freeSeconds > 0)
            {
                ++elapsed;
                --freeSeconds;
                finishRecording();
            }
            break;
        default:
            break;
    }
}

void SimRecorder::advance (int64_t nowMs)
{
    if (! present || ! isMoving())
    {
        lastSecondMs = nowMs;
        return;
    }

    bool moved = false;
    // A late loop catches up: 3500 ms since the last second gives three steps and keeps 500 ms;
    // the loop also stops once a step ends movement.
    while (nowMs - lastSecondMs >= 1000 && isMoving())
    {
        lastSecondMs += 1000;
        step();
        moved = true;
    }
    if (moved)
        showTimes();
}

int64_t SimRecorder::msUntilNext (int64_t nowMs) const
{
    if (! present || ! isMoving())
        return -1;
    // Last second at 1000 ms and now 1700 ms gives 300; an overdue second gives 0.
    return std::max<int64_t> (0, lastSecondMs + 1000 - nowMs);
}
