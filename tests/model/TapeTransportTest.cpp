/*
 * Tests the tape transport rules as pure functions. slotState and smallTransportState map a state
 * and a button to the next state, and elapsedText and remainingText format times. fileTitle and
 * joinPath handle file names and paths. FileCursor picks the tape file from a Cstate folder
 * listing; entries come from dirEntries, the count from usbCount and the folder from usbPath. Only
 * file entries may become the tape file, and a refused choice leaves the current file unchanged.
 */
#include "model/TapeTransport.h"

#include "model/Cstate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
    // Sets text with an explicit length, as setString takes.
    void setText (Cparam& p, const std::string& text) { p.setString (text.data(), (int) text.size()); }
}

TEST (TapeTransport, SlotsFollowTheirRuleAndARecordingGoesOnlyToPauseOrStop)
{
    using namespace TapeTransport;
    struct Case { int state; int slot; int result; };
    // Pause toggles between play and playPause, and between record and recordPause, and does
    // nothing from stop or fastForward. Winding from stop stays stopped. While recording or paused
    // in a recording, only pause, stop and (from recordPause) record have any effect.
    const Case cases[] = {
        { stop, playSlot, play },               { play, pauseSlot, playPause },
        { playPause, pauseSlot, play },         { record, pauseSlot, recordPause },
        { recordPause, pauseSlot, record },     { stop, pauseSlot, stop },
        { fastForward, pauseSlot, fastForward },
        { play, rewindSlot, TapeTransport::rewind },  { playPause, forwardSlot, fastForward },
        { stop, rewindSlot, stop },             { stop, forwardSlot, stop },
        { stop, recordSlot, record },           { recordPause, recordSlot, record },
        { play, recordSlot, play },             { play, stopSlot, stop },
        { record, playSlot, record },           { record, rewindSlot, record },
        { record, forwardSlot, record },        { record, recordSlot, record },
        { record, stopSlot, stop },             { recordPause, playSlot, recordPause },
        { recordPause, forwardSlot, recordPause }, { recordPause, stopSlot, stop },
    };
    for (const auto& c : cases)
        EXPECT_EQ (slotState (c.slot, c.state), c.result) << "state " << c.state << ", slot " << c.slot;
}

TEST (TapeTransport, TheSmallTransportWindsOnlyWhileRollingAndPicksNoFile)
{
    using namespace TapeTransport;
    struct Case { int state; int request; int result; };
    // Winding again works only from play or playPause. The play request pauses playback, and the
    // record request pauses a recording.
    const Case cases[] = {
        { stop, rewindRequest, stop },        { stop, forwardRequest, stop },
        { play, rewindRequest, TapeTransport::rewind }, { playPause, forwardRequest, fastForward },
        { play, playRequest, playPause },     { record, playRequest, record },
        { record, recordRequest, recordPause }, { recordPause, stopRequest, stop },
    };
    for (const auto& c : cases)
        EXPECT_EQ (smallTransportState (c.state, c.request), c.result) << "state " << c.state << ", request " << c.request;
}

TEST (TapeTransport, TimeTexts)
{
    struct Case { int seconds; const char* elapsed; const char* remaining; };
    // Under an hour, times read mm:ss; from an hour up they read h:mm:ss. Remaining times over
    // 9:59:59 show stars. A negative value shows "DR:" followed by -seconds - 1, capped at 999 (-5
    // gives 4). Elapsed shows 00:00 for negative values.
    const Case cases[] = {
        { 0, "  00:00", "  00:00" },        { 59, "  00:59", "  00:59" },
        { 3599, "  59:59", "  59:59" },     { 3600, " 1:00:00", " 1:00:00" },
        { 3725, " 1:02:05", " 1:02:05" },   { 35999, " 9:59:59", " 9:59:59" },
        { 36000, " 10:00:00", "**:**:**" }, { -1, "  00:00", "  DR:0" },
        { -5, "  00:00", "  DR:4" },        { -1000, "  00:00", "  DR:999" },
        { -5000, "  00:00", "  DR:999" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (TapeTransport::elapsedText (c.seconds), c.elapsed) << c.seconds;
        EXPECT_EQ (TapeTransport::remainingText (c.seconds), c.remaining) << c.seconds;
    }
}

TEST (TapeTransport, FileTitlesAndJoinedPaths)
{
    struct Title { const char* path; const char* title; };
    // The folders are dropped, and only a ".WAV" ending is removed: "B.C" keeps its ending and
    // ".WAV" alone gives an empty title.
    const Title titles[] = {
        { "/RECORD/TAKE01.WAV", "TAKE01" }, { "TAKE01.WAV", "TAKE01" }, { "/MUSIC/README", "README" },
        { "/A/B.C", "B.C" }, { "/A/.WAV", "" }, { "/A/X.WAV", "X" }, { "", "" }, { "/MUSIC/", "" },
    };
    for (const auto& t : titles)
        EXPECT_EQ (TapeTransport::fileTitle (t.path), t.title) << t.path;

    struct Join { const char* folder; const char* name; const char* joined; };
    // A slash is added only when the folder is non-empty and does not already end in one.
    const Join joins[] = {
        { "", "SOUNDCHECK.WAV", "SOUNDCHECK.WAV" }, { "/MUSIC", "LIVE", "/MUSIC/LIVE" }, { "/MUSIC/", "A.WAV", "/MUSIC/A.WAV" },
    };
    for (const auto& j : joins)
    {
        std::string out;
        EXPECT_TRUE (TapeTransport::joinPath (j.folder, j.name, out));
        EXPECT_EQ (out, j.joined);
    }

    // 200 + 1 + 54 = 255 fits; one more character is refused, never cut.
    const std::string folder = "/" + std::string (199, 'f');
    std::string out = "unchanged";
    EXPECT_TRUE (TapeTransport::joinPath (folder, std::string (54, 'n'), out));
    EXPECT_EQ (out.size(), 255u);
    out = "unchanged";
    EXPECT_FALSE (TapeTransport::joinPath (folder, std::string (55, 'n'), out));
    EXPECT_EQ (out, "unchanged");
}

TEST (TapeTransport, OnlyFileEntriesAreChosenAndTheTapeFileIsFoundInItsFolder)
{
    Cstate state;
    setText (*state.usbPath, "/MUSIC");
    // First value 1 marks a folder and 0 a file; usbCount limits the listing to these three.
    const std::vector<std::pair<int, std::string>> entries { { 1, "LIVE" }, { 0, "A.WAV" }, { 0, "B.WAV" } };
    for (size_t i = 0; i < entries.size(); ++i)
    {
        state.dirEntries[i]->type->setStep (entries[i].first);
        setText (*state.dirEntries[i]->name, entries[i].second);
    }
    state.usbCount->setStep (3);

    TapeTransport::FileCursor cursor;
    setText (*state.tape->file, "/OLD.WAV");
    // Each refused choice leaves the existing tape file in place.
    EXPECT_FALSE (cursor.choose (state, 0)) << "a folder never becomes the tape file";
    EXPECT_FALSE (cursor.choose (state, 3)) << "past the listing";
    EXPECT_FALSE (cursor.choose (state, -1));
    EXPECT_EQ (state.tape->file->getString(), "/OLD.WAV");
    // "/OLD.WAV" is not inside "/MUSIC", so no entry matches.
    EXPECT_EQ (TapeTransport::FileCursor::entryOfTapeFile (state), -1) << "the file lies in another folder";

    EXPECT_TRUE (cursor.choose (state, 2));
    EXPECT_EQ (state.tape->file->getString(), "/MUSIC/B.WAV");
    EXPECT_EQ (cursor.index(), 2);
    EXPECT_EQ (TapeTransport::FileCursor::entryOfTapeFile (state), 2);

    // Placed past the last entry, the walk back finds the last file.
    cursor.place (state, 3);
    EXPECT_FALSE (cursor.step (state, 1));
    EXPECT_TRUE (cursor.step (state, -1));
    EXPECT_EQ (cursor.index(), 2);
    EXPECT_TRUE (cursor.step (state, -1));
    EXPECT_EQ (state.tape->file->getString(), "/MUSIC/A.WAV");
    EXPECT_FALSE (cursor.step (state, -1)) << "the folder before it is no file";

    // A folder entry of the same name is not the file.
    setText (*state.tape->file, "/MUSIC/LIVE");
    EXPECT_EQ (TapeTransport::FileCursor::entryOfTapeFile (state), -1);
}
