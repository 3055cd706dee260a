/*
 * Implements the recorder's transport as pure state functions, text helpers for paths and clocks,
 * and a cursor over the USB listing held in Cstate. apply, slotState and smallTransportState map a
 * state and an input to a new state, then hold a recording state so it can only pause, resume or
 * stop. FileCursor remembers the listing path its index belongs to. step, choose and place first
 * call listingChanged, so an index from an older folder is dropped before use. choose writes the
 * joined path into the tape's file parameter.
 */
#include "model/TapeTransport.h"

#include "model/Cstate.h"

#include <algorithm>
#include <cstdio>

TapeTransport::Outcome TapeTransport::apply (int s, int request) noexcept
{
    const bool rolling = s == play || s == playPause;
    const bool recording = s == record || s == recordPause;

    int n = s;
    int fileStep = 0;
    switch (request)
    {
        case stopRequest:    n = stop; break;
        case playRequest:    n = s == play ? playPause : play; break;
        // Rolling means play or play-paused. From stop, fast-forward or rewind the press steps a
        // file and keeps the state, so rewind while stopped gives {stop, -1}; while recording
        // nothing changes here.
        case rewindRequest:  if (rolling) n = rewind; else if (! recording) fileStep = -1; break;
        case forwardRequest: if (rolling) n = fastForward; else if (! recording) fileStep = 1; break;
        case recordRequest:  n = s == record ? recordPause : (s == stop || s == recordPause ? record : s); break;
        default: break;
    }

    // Recording: only stop and the pause/resume pair.
    if (s == recordPause && n != record && n != stop) n = s;
    // In record, a playRequest would give play and is reset to record; only recordRequest (to
    // recordPause) and stopRequest get through. In recordPause, playRequest is likewise undone.
    if (s == record && n != recordPause && n != stop) n = s;
    return { n, fileStep };
}

int TapeTransport::slotState (int slot, int t) noexcept
{
    const bool rolling = t == play || t == playPause;
    int n = t;
    switch (slot)
    {
        case stopSlot:    n = stop; break;
        case playSlot:    n = play; break;
        case pauseSlot:
            // The pause/resume pairs are their own answer; no further check.
            if (t == play) return playPause;
            if (t == record) return recordPause;
            if (t == playPause) return play;
            if (t == recordPause) return record;
            return t;
        case rewindSlot:  n = rolling ? rewind : t; break;
        case forwardSlot: n = rolling ? fastForward : t; break;
        case recordSlot:  n = t == stop || t == recordPause ? record : t; break;
        default: break;
    }

    // From record, playSlot would give play and is reset, and rewindSlot keeps record because
    // record is not rolling.
    if (t == record && n != recordPause && n != stop) n = t;
    if (t == recordPause && n != record && n != stop) n = t;
    return n;
}

int TapeTransport::smallTransportState (int s, int request) noexcept
{
    return apply (s, request).state;   // the file step is left out
}

bool TapeTransport::joinPath (const std::string& folder, const std::string& name, std::string& joined)
{
    std::string result = folder;
    // For example, folder "/REC" and name "A.WAV" give "/REC/A.WAV"; "/REC/" adds no second slash,
    // and an empty folder gives the name alone.
    if (! result.empty() && result.back() != '/')
        result += '/';
    result += name;
    if (result.size() > longestFile)
        return false;
    joined = std::move (result);
    return true;
}

std::string TapeTransport::folderOf (const std::string& path)
{
    const auto slash = path.rfind ('/');
    return slash == std::string::npos ? std::string() : path.substr (0, slash);
}

std::string TapeTransport::fileTitle (const std::string& path)
{
    const auto slash = path.rfind ('/');
    std::string title = slash == std::string::npos ? path : path.substr (slash + 1);
    // The last four characters are cut only when the fourth from the end is a dot: "TAKE.WAV"
    // gives "TAKE", while "NOTES" and "a.b" stay whole.
    if (title.size() > 3 && title[title.size() - 4] == '.')
        title.resize (title.size() - 4);
    return title;
}

namespace
{
    std::string clockText (int seconds)
    {
        seconds = seconds < 0 ? 0 : seconds;
        char text[32];
        // For example, 125 gives "  02:05" and 3725 gives " 1:02:05".
        if (seconds < 3600)
            std::snprintf (text, sizeof (text), "  %02d:%02d", seconds / 60, seconds % 60);
        else
            std::snprintf (text, sizeof (text), " %d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
        return text;
    }
}

std::string TapeTransport::elapsedText (int seconds)
{
    return clockText (seconds);
}

std::string TapeTransport::remainingText (int seconds)
{
    if (seconds < 0)
    {
        // For example, -1 gives 0 dropouts and -5 gives 4; anything below -1000 is clamped, so the
        // count shown is at most 999.
        const int dropouts = -std::max (seconds, -1000) - 1;
        char text[32];
        std::snprintf (text, sizeof (text), "  DR:%d", dropouts);
        return text;
    }
    if (seconds >= 36000)
        return "**:**:**";
    return clockText (seconds);
}

void TapeTransport::FileCursor::listingChanged (const Cstate& state)
{
    const auto path = state.usbPath->getString();
    if (path != listingPath)
    {
        listingPath = path;
        fileIndex = -1;
    }
}

namespace
{
    constexpr int fileType = 0;

    int listedCount (const Cstate& state)
    {
        // The clamp keeps every row index used with dirEntries below numDirEntries, whatever count
        // the mixer reports.
        return std::clamp (state.usbCount->getStep(), 0, Cstate::numDirEntries);
    }
}

bool TapeTransport::FileCursor::step (Cstate& state, int direction)
{
    listingChanged (state);

    const int count = listedCount (state);
    // The walk starts one step past the clamped index. With no choice (-1) and +1 it starts at row
    // 0; with -1 it starts at -2 and ends at once. A cursor placed at count with -1 starts on the
    // last row. Rows that choose rejects are skipped.
    for (int i = std::clamp (fileIndex, -1, count) + direction; i >= 0 && i < count; i += direction)
        if (choose (state, i))
            return true;
    return false;
}

bool TapeTransport::FileCursor::choose (Cstate& state, int row)
{
    listingChanged (state);
    if (row < 0 || row >= listedCount (state))
        return false;

    auto* entry = state.dirEntries[row];
    std::string joined;
    if (entry->type->getStep() != fileType || ! joinPath (listingPath, entry->name->getString(), joined))
        return false;

    fileIndex = row;
    state.tape->file->parseValue (joined.c_str(), static_cast<int> (joined.size()));
    return true;
}

void TapeTransport::FileCursor::place (const Cstate& state, int row)
{
    listingChanged (state);
    fileIndex = row;
}

int TapeTransport::FileCursor::entryOfTapeFile (const Cstate& state)
{
    const auto file = state.tape->file->getString();
    auto folder = state.usbPath->getString();
    // One trailing slash is dropped so that the listing path compares with folderOf: listing
    // "/REC/" and file "/REC/A.WAV" both give "/REC".
    if (! folder.empty() && folder.back() == '/')
        folder.pop_back();
    if (folderOf (file) != folder)
        return -1;

    const auto slash = file.rfind ('/');
    const auto name = slash == std::string::npos ? file : file.substr (slash + 1);
    const int count = listedCount (state);
    // When two FILE rows share the name, the first one wins.
    for (int i = 0; i < count; ++i)
        if (state.dirEntries[i]->type->getStep() == fileType && state.dirEntries[i]->name->getString() == name)
            return i;
    return -1;
}
