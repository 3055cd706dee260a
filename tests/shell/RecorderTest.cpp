// The USB Recorder window: the stick's list, the slots, the small transport,
// the track buttons, the times, the cassette label and both layouts, offline
// in the editor's own window with mouse events sent through its peer; and end
// to end against the simulated DK16 with vorna-cli as a second client.

#include "tests/shell/EndToEndSupport.h"

#include "app/controls/TreeText.h"
#include "app/shell/UtilityWindows.h"
#include "app/shell/WindowRegistry.h"
#include "link/OscSub.h"
#include "views/mixer/MainSection.h"
#include "views/recorder/RecorderControl.h"

#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/Cstate.h"
#include "model/MeterStreams.h"
#include "model/TapeTransport.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

using namespace shelltest;

namespace
{
    // Builds the model before each access, then returns the mixer root; status and tape reach the
    // state node and its tape node through it.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Cstate& status() { return *root().state; }
    Ctape& tape() { return *status().tape; }

    // Writes the string's bytes with their count, so names and paths go in exactly as the mixer
    // would report them.
    void setBytes (Cparam& p, const std::string& text) { p.setString (text.data(), (int) text.size()); }
    std::string fileName() { return tape().file->getString(); }

    using namespace TapeTransport;

    /** The editor's main window, offline, with the recorder window open. */
    class RecorderOffline : public ::testing::Test
    {
    protected:
        // Starts the editor, shows its window and the recorder window, and raises that window so
        // peer events reach it; then marks the stick mounted and lists /MUSIC with one folder and
        // three files, so row 1 is TRACK01.WAV.
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            editor.windows().openWindow (WindowIndex::recorder);
            ASSERT_NE (window(), nullptr);
            ASSERT_TRUE (raiseWindow (*window()));
            status().usbmounted->setStep (1);
            listing ("/MUSIC", { { 1, "LIVE" }, { 0, "TRACK01.WAV" }, { 0, "TRACK02.WAV" }, { 0, "TRACK03.WAV" } });
        }

        // Puts back the full layout, the STOP state, an empty listing and no tape file, so the
        // next test starts from the same tape state.
        void TearDown() override
        {
            root().localprefs->reccompact->setStep (0);
            tape().state->setStep (stop);
            listing ("", {});
            setBytes (*tape().file, "");
            pumpFor (50);
        }

        UtilityWindow* window() { return editor.windows().getWindow (WindowIndex::recorder); }
        RecorderControl& page() { return editor.content().getRecorderControl(); }

        /** The stick's listing as the mixer would report it. */
        void listing (const char* path, const std::vector<std::pair<int, std::string>>& entries)
        {
            // Writes the path, then one slot per entry, then the count that says how many slots
            // are valid; slots beyond the new count are left untouched.
            setBytes (*status().usbPath, path);
            for (size_t i = 0; i < entries.size(); ++i)
            {
                status().dirEntries[i]->type->setStep (entries[i].first);
                setBytes (*status().dirEntries[i]->name, entries[i].second);
            }
            status().usbCount->setStep ((int) entries.size());
            pumpFor (50);
        }

        // Switches the layout through the local preference, waits up to 2 s until the page reports
        // it and small transport button 0 is visible exactly in compact mode, then raises the
        // window again so the next peer events land on it.
        void setCompact (bool compact)
        {
            root().localprefs->reccompact->setStep (compact ? 1 : 0);
            pumpUntil ([&] { return page().isCompact() == compact && page().getTransport (0).isVisible() == compact; }, 2000);
            raiseWindow (*window());
        }

        juce::Component& row (int r)
        {
            // The list may have no component for a row; the whole list is then returned, so the
            // click still goes somewhere.
            auto* c = page().getFileList().getComponentForRowNumber (r);
            return c != nullptr ? *c : page().getFileList();
        }

        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (RecorderOffline, GesturesFollowTheTransportAndNeverDisturbARecording)
{
    // The ways a row of the gesture table acts on the page: a tape slot, a small transport button,
    // a list row clicked once or twice, or a track button.
    enum Gesture { slotClick, smallButton, rowClick, rowDoubleClick, prevTrack, nextTrack };
    struct Row
    {
        const char* name;
        int from;
        Gesture gesture;
        int arg;              // slot, small-transport button or row
        int state;            // the state afterwards
        const char* file;     // the tape file afterwards
        const char* path;     // the listed folder afterwards
    };
    // Every row starts from this file, which sits at list row 1.
    const char* t1 = "/MUSIC/TRACK01.WAV";
    // Read together, the rows show these rules. While recording or record-paused, only the pause
    // slot, the stop slot and the small Record button change the state. File rows and track
    // buttons are ignored then. From STOP, a single click on a file selects it, a double click
    // plays it, and a double click on a folder enters it. In PLAY, a single click leaves the file
    // unchanged.
    const Row rows[] = {
        { "Pause in PLAY",                    play,        slotClick,      pauseSlot,   playPause,   t1, "/MUSIC" },
        { "Pause again",                      playPause,   slotClick,      pauseSlot,   play,        t1, "/MUSIC" },
        { "Pause in REC",                     record,      slotClick,      pauseSlot,   recordPause, t1, "/MUSIC" },
        { "Pause in RPAUSE",                  recordPause, slotClick,      pauseSlot,   record,      t1, "/MUSIC" },
        { "REC: Play slot",                   record,      slotClick,      playSlot,    record,      t1, "/MUSIC" },
        { "REC: Rewind slot",                 record,      slotClick,      rewindSlot,  record,      t1, "/MUSIC" },
        { "REC: Fast-forward slot",           record,      slotClick,      forwardSlot, record,      t1, "/MUSIC" },
        { "REC: Stop slot",                   record,      slotClick,      stopSlot,    stop,        t1, "/MUSIC" },
        { "RPAUSE: Play slot",                recordPause, slotClick,      playSlot,    recordPause, t1, "/MUSIC" },
        { "STOP: Record slot",                stop,        slotClick,      recordSlot,  record,      t1, "/MUSIC" },
        { "PLAY: Rewind slot",                play,        slotClick,      rewindSlot,  TapeTransport::rewind, t1, "/MUSIC" },
        { "STOP: Fast-forward slot",          stop,        slotClick,      forwardSlot, stop,        t1, "/MUSIC" },
        { "REC: double click on a file",      record,      rowDoubleClick, 2,           record,      t1, "/MUSIC" },
        { "RPAUSE: double click on a folder", recordPause, rowDoubleClick, 0,           recordPause, t1, "/MUSIC" },
        { "REC: click on a file",             record,      rowClick,       2,           record,      t1, "/MUSIC" },
        { "RPAUSE: Next Track",               recordPause, nextTrack,      0,           recordPause, t1, "/MUSIC" },
        { "REC: Prev. Track",                 record,      prevTrack,      0,           record,      t1, "/MUSIC" },
        { "STOP: click on a file",            stop,        rowClick,       2,           stop,        "/MUSIC/TRACK02.WAV", "/MUSIC" },
        { "STOP: click on a folder",          stop,        rowClick,       0,           stop,        t1, "/MUSIC" },
        { "PLAY: click on a file",            play,        rowClick,       2,           play,        t1, "/MUSIC" },
        { "STOP: double click on a file",     stop,        rowDoubleClick, 3,           play,        "/MUSIC/TRACK03.WAV", "/MUSIC" },
        { "STOP: double click on a folder",   stop,        rowDoubleClick, 0,           stop,        t1, "/MUSIC/LIVE" },
        { "STOP: Next Track",                 stop,        nextTrack,      0,           stop,        "/MUSIC/TRACK02.WAV", "/MUSIC" },
        { "STOP: Prev. Track (a folder before)", stop,     prevTrack,      0,           stop,        t1, "/MUSIC" },
        { "REC: small Play",                  record,      smallButton,    1,           record,      t1, "/MUSIC" },
        { "REC: small Previous",              record,      smallButton,    5,           record,      t1, "/MUSIC" },
        { "REC: small Record",                record,      smallButton,    4,           recordPause, t1, "/MUSIC" },
        { "PLAY: small Play",                 play,        smallButton,    1,           playPause,   t1, "/MUSIC" },
        { "PLAY: small Rewind",               play,        smallButton,    2,           TapeTransport::rewind, t1, "/MUSIC" },
        { "STOP: small Rewind picks no file", stop,        smallButton,    2,           stop,        t1, "/MUSIC" },
        { "STOP: small Next",                 stop,        smallButton,    6,           stop,        "/MUSIC/TRACK02.WAV", "/MUSIC" },
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        // The compact layout is used only for the small transport rows, since those buttons are
        // visible only in that layout.
        setCompact (r.gesture == smallButton);
        setBytes (*status().usbPath, "/MUSIC");
        setBytes (*tape().file, t1);
        tape().state->setStep (r.from);
        // Waiting for row 1 to become the current file makes sure the page has taken in the path,
        // file and state before the gesture is made.
        ASSERT_TRUE (pumpUntil ([&] { return page().getFileIndex() == 1; }, 2000)) << "the current file's row";

        PeerInput m (*window());
        switch (r.gesture)
        {
            case slotClick:
                // The x position assumes slots 53 pixels wide across the tape hot spot, aiming at
                // the middle of slot r.arg; for example, slot 2 gives x = 2 * 53 + 26 = 132, at y
                // = 30.
                m.clickAt (page().getTapeHotSpot(), { r.arg * 53 + 26, 30 });
                break;
            case smallButton:    m.click (page().getTransport (r.arg)); break;
            case rowClick:       m.click (row (r.arg)); break;
            case rowDoubleClick: m.doubleClick (row (r.arg)); break;
            case prevTrack:      m.click (page().getPrevTrackButton()); break;
            case nextTrack:      m.click (page().getNextTrackButton()); break;
        }
        // Lets the gesture's effect reach the tree and the page before the checks.
        pumpFor (60);

        EXPECT_EQ (tape().state->getStep(), r.state);
        EXPECT_EQ (fileName(), r.file);
        EXPECT_EQ (status().usbPath->getString(), r.path);
        // What the page shows follows the state.
        EXPECT_EQ (page().getTapeSlot (recordSlot).getToggleState(), isRecording (r.state));
        EXPECT_EQ (page().getTapeSlot (pauseSlot).getToggleState(), r.state == playPause || r.state == recordPause);
        // Small transport button 1, the Play button, is lit in PLAY and in PLAY-PAUSE only.
        EXPECT_EQ (page().getTransport (1).getToggleState(), r.state == play || r.state == playPause);
    }
}

TEST_F (RecorderOffline, TimesCaptionsAndTheCassetteLabel)
{
    // etime and rtime are seconds in the tree. While recording or record-paused, rtime shows as a
    // dropout count of -rtime - 1; for example, -5 gives DR:4 and -1000 gives DR:999. Times under
    // an hour show as mm:ss, longer ones as h:mm:ss, so 3725 gives 1:02:05. The bar ends at 216000
    // while recording, at etime + rtime in PLAY (3725 + 100 = 3825), and at rtime in STOP.
    struct Row { int state; int etime; int rtime; const char* elapsed; const char* remaining; const char* caption; double barEnd; };
    const Row rows[] = {
        { record,      0,    -1,    "  00:00",  "  DR:0",   "Dropouts",  216000 },
        { record,      10,   -5,    "  00:10",  "  DR:4",   "Dropouts",  216000 },
        { recordPause, 0,    -1000, "  00:00",  "  DR:999", "Dropouts",  216000 },
        { play,        3725, 100,   " 1:02:05", "  01:40",  "Remaining", 3825 },
        { play,        59,   35999, "  00:59",  " 9:59:59", "Remaining", 36058 },   // the tree holds at most 35999
        { stop,        0,    3725,  "  00:00",  " 1:02:05", "Remaining", 3725 },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (juce::String (r.state) + " " + juce::String (r.etime) + " " + juce::String (r.rtime));
        tape().state->setStep (r.state);
        tape().etime->setStep (r.etime);
        tape().rtime->setStep (r.rtime);
        pumpFor (50);
        EXPECT_EQ (page().getElapsedBox().getText(), r.elapsed);
        EXPECT_EQ (page().getRemainingBox().getText(), r.remaining);
        EXPECT_EQ (page().remainingCaption(), r.caption);
        EXPECT_EQ (page().getProgressBar().getMaximum(), r.barEnd);
        // In every state, the bar's value is the elapsed seconds.
        EXPECT_EQ (page().getProgressBar().getValue(), (double) r.etime);
    }

    // The cassette label is the file name without its folder or extension, and it is blank while
    // no stick is mounted.
    setBytes (*tape().file, "/RECORD/TAKE01.WAV");
    pumpFor (50);
    EXPECT_EQ (page().getCassetteLabel(), "TAKE01");
    status().usbmounted->setStep (0);
    pumpFor (50);
    EXPECT_EQ (page().getCassetteLabel(), "") << "no stick, no label";
    status().usbmounted->setStep (1);
    pumpFor (50);
    EXPECT_EQ (page().getCassetteLabel(), "TAKE01");
}

TEST_F (RecorderOffline, AnEmptyStickGivesAnEmptyListAndInertTrackButtons)
{
    listing ("", {});
    // The tape file is not in the empty list, so the track buttons have nothing to step to and
    // must leave it and the state alone.
    setBytes (*tape().file, "/GONE.WAV");
    pumpFor (50);
    EXPECT_EQ (page().getNumRows(), 0);
    PeerInput m (*window());
    m.click (page().getNextTrackButton());
    m.click (page().getPrevTrackButton());
    pumpFor (50);
    EXPECT_EQ (fileName(), "/GONE.WAV");
    EXPECT_EQ (tape().state->getStep(), stop);
}

TEST_F (RecorderOffline, TheCompactSwitchResizesTheWindowAndTheFolderUpButtonClimbs)
{
    // Waits up to 3 s for the window to reach the given size and returns whether it did; the full
    // layout is 880 x 460 and the compact one is 380 x 348.
    const auto sizeIs = [&] (int w, int h) { return pumpUntil ([&] { return window()->getWidth() == w && window()->getHeight() == h; }, 3000); };
    ASSERT_TRUE (sizeIs (880, 460));
    EXPECT_TRUE (page().getTapeHotSpot().isVisible());

    PeerInput (*window()).click (page().getCompactButton());
    EXPECT_TRUE (sizeIs (380, 348)) << window()->getWidth() << " x " << window()->getHeight();
    // The compact button stores its choice in the local preference that setCompact also drives.
    EXPECT_EQ (root().localprefs->reccompact->getStep(), 1);
    EXPECT_TRUE (page().getTransport (0).isShowing());
    EXPECT_TRUE (page().getFolderButton().isShowing());
    EXPECT_FALSE (page().getTapeHotSpot().isVisible());
    EXPECT_FALSE (page().getSourceBox (0).isVisible());
    EXPECT_FALSE (page().getRecMeter().isVisible());

    // The window is raised again before each peer click so the events go to it after the resize.
    ASSERT_TRUE (raiseWindow (*window()));
    PeerInput (*window()).click (page().getCompactButton());
    EXPECT_TRUE (sizeIs (880, 460)) << window()->getWidth() << " x " << window()->getHeight();
    EXPECT_TRUE (page().getRecMeter().isShowing());

    // Inside /MUSIC/LIVE, folder up climbs one level per click: first to /MUSIC, then to the top,
    // which shows as an empty path.
    listing ("/MUSIC/LIVE", { { 0, "SET1.WAV" } });
    ASSERT_TRUE (raiseWindow (*window()));
    PeerInput (*window()).click (page().getFolderUpButton());
    EXPECT_EQ (status().usbPath->getString(), "/MUSIC");
    PeerInput (*window()).click (page().getFolderUpButton());
    EXPECT_EQ (status().usbPath->getString(), "");
}

TEST_F (RecorderOffline, ListsOfSourcesAndTapsMatchTheRoutingWords)
{
    EXPECT_EQ (RecorderControl::sourceNames().size(), RecorderControl::numSources);
    EXPECT_EQ (RecorderControl::tapNames().size(), RecorderControl::numTaps);
    auto* usb1 = root().outputs[Croot::firstUsbOutput];
    // getMaxStep is the last index, so adding 1 gives the number of words the routing parameter
    // takes, which must match the page's lists.
    EXPECT_EQ (usb1->src->getMaxStep() + 1, RecorderControl::numSources);
    EXPECT_EQ (usb1->pos->getMaxStep() + 1, RecorderControl::numTaps);
    EXPECT_EQ (RecorderControl::sourceNames()[0], "Channel 01");
    EXPECT_EQ (RecorderControl::sourceNames()[18], "FX 1 L");
    EXPECT_EQ (RecorderControl::sourceNames()[37], "Main R");

    // A change elsewhere shows in the boxes.
    root().outputs[Croot::firstUsbOutput + 1]->pos->setStep (8);
    pumpFor (50);
    EXPECT_EQ (page().getTapBox (1).getText(), "Pre Fader");
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    class RecorderEndToEnd : public ConnectedEditorTest
    {
    protected:
        // These arguments choose the simulated mixer model that has the recorder.
        RecorderEndToEnd() : ConnectedEditorTest ({ "--model", "DK16" }) {}

        void TearDown() override
        {
            root().localprefs->reccompact->setStep (0);
            root().localprefs->xmodel->setStep (1);   // the trees outlive the test: the start-up model again
            pumpFor (50);
        }

        UtilityWindow* window() { return editor.windows().getWindow (WindowIndex::recorder); }
        RecorderControl& page() { return editor.content().getRecorderControl(); }

        /** The row of the entry with this name, or -1. */
        int rowOf (const std::string& name)
        {
            // Only valid entries are scanned, and never more than Cstate::numDirEntries even if
            // the reported count is higher.
            for (int i = 0; i < juce::jmin (status().usbCount->getStep(), Cstate::numDirEntries); ++i)
                if (status().dirEntries[i]->name->getString() == name)
                    return i;
            return -1;
        }

        void doubleClickEntry (const std::string& name)
        {
            // Waits up to 10 s for the entry to be listed before clicking; an ASSERT in this void
            // helper returns from the helper only, not from the test.
            ASSERT_TRUE (pumpUntil ([&] { return rowOf (name) >= 0; }, 10000)) << name;
            raiseWindow (*window());
            auto* row = page().getFileList().getComponentForRowNumber (rowOf (name));
            ASSERT_NE (row, nullptr) << name;
            PeerInput (*window()).doubleClick (*row);
        }

        /** Waits until the reels have turned and the meters moved a while. */
        void letTheTapeRun()
        {
            // A changed reel frame shows that the animation is running; the further 300 ms gives
            // the meters time to take values.
            const int frame = page().getReelFrame();
            pumpUntil ([&] { return page().getReelFrame() != frame; }, 3000);
            pumpFor (300);
        }
    };
}

TEST_F (RecorderEndToEnd, PlayAFileRecordRouteAndPlayTheFolder)
{
    auto& section = editor.content().getMainSection();
    ASSERT_TRUE (pumpUntil ([&] { return section.getRecorderButton().isShowing(); }, 5000)) << "a DK16 has the recorder";
    PeerInput (section).click (section.getRecorderButton());
    ASSERT_TRUE (pumpUntil ([&] { return window() != nullptr; }, 5000));
    ASSERT_TRUE (raiseWindow (*window()));
    // Opening the window must have renewed the recorder meter stream at least once.
    EXPECT_GT (editor.content().getSubscriptions().getRenewCount (MeterStream::recorder), 0) << "stream 9 asked for";

    // "MUSIC" entered, TRACK02.WAV double-clicked: the second client reads it playing.
    doubleClickEntry ("MUSIC");
    ASSERT_TRUE (pumpUntil ([] { return status().usbPath->getString() == "/MUSIC"; }, 10000)) << status().usbPath->getString();
    EXPECT_EQ (page().getPathBox().getText(), "/MUSIC");
    doubleClickEntry ("TRACK02.WAV");
    // The second client's reading of the tape status: the first word is the state and the second
    // is the file.
    EXPECT_TRUE (pumpUntil ([] { const auto w = cliWords ("/-stat/tape"); return w.size() >= 2 && w[0] == "PLAY" && w[1] == "/MUSIC/TRACK02.WAV"; }, 10000))
        << runCli ({ "get", "/-stat/tape" });
    // Reaching 00:02 shows that the elapsed box follows the mixer's counter while the file plays.
    EXPECT_TRUE (pumpUntil ([&] { return page().getElapsedBox().getText() == "  00:02"; }, 10000))
        << "elapsed counts up: " << page().getElapsedBox().getText();
    EXPECT_EQ (page().getCassetteLabel(), "TRACK02");
    EXPECT_EQ (page().getFileList().getSelectedRow(), rowOf ("TRACK02.WAV"));
    EXPECT_TRUE (page().getTapeSlot (playSlot).getToggleState());

    letTheTapeRun();
    EXPECT_TRUE (page().getPlayMeter().getStoredValue (0) > page().getPlayMeter().getFloor()) << "playback meters move";
    EXPECT_TRUE (writeWindowPng (*window(), "recorder-playing.png"));
    std::cout << "picture: " << buildFolder().getChildFile ("recorder-playing.png").getFullPathName() << std::endl;

    PeerInput (*window()).click (page().getCompactButton());
    ASSERT_TRUE (pumpUntil ([&] { return window()->getWidth() == 380; }, 3000));
    letTheTapeRun();
    EXPECT_TRUE (page().getTransport (1).getToggleState());
    EXPECT_TRUE (writeWindowPng (*window(), "recorder-playing-compact.png"));
    std::cout << "picture: " << buildFolder().getChildFile ("recorder-playing-compact.png").getFullPathName() << std::endl;
    raiseWindow (*window());
    PeerInput (*window()).click (page().getCompactButton());
    ASSERT_TRUE (pumpUntil ([&] { return window()->getWidth() == 880; }, 3000));

    // The second client records: the Record slot and the red dot light.
    ASSERT_FALSE (runCli ({ "set", "/-stat/tape/state", "REC" }).startsWith ("failed"));
    EXPECT_TRUE (pumpUntil ([&] { return page().getTapeSlot (recordSlot).getToggleState(); }, 10000));
    EXPECT_EQ (page().remainingCaption(), "Dropouts");
    pumpFor (300);
    const auto shot = page().createComponentSnapshot (page().getLocalBounds());
    // A point in the full layout's snapshot where the record indicator is drawn; strong red with
    // weak green means it is lit red.
    const auto dot = shot.getPixelAt (780, 267);
    EXPECT_GT (dot.getRed(), 180) << "the red dot while recording";
    EXPECT_LT (dot.getGreen(), 120);
    EXPECT_TRUE (writeWindowPng (*window(), "recorder-recording.png"));
    std::cout << "picture: " << buildFolder().getChildFile ("recorder-recording.png").getFullPathName() << std::endl;

    // While recording, a double click on another file changes nothing.
    const auto recording = tape().file->getString();
    raiseWindow (*window());
    doubleClickEntry ("TRACK01.WAV");
    pumpFor (300);
    // The file name is read back after the double click; it must be unchanged while recording.
    EXPECT_EQ (tape().file->getString(), recording);
    EXPECT_EQ (cliWords ("/-stat/tape")[0], "REC");
    ASSERT_FALSE (runCli ({ "set", "/-stat/tape/state", "STOP" }).startsWith ("failed"));
    ASSERT_TRUE (pumpUntil ([] { return tape().state->getStep() == stop; }, 10000));

    // A source picked in the first list (with the keyboard) reaches the mixer.
    auto& source = page().getSourceBox (0);
    raiseWindow (*window());
    // The down key should move the selection by exactly one, so before + 1 is the item expected.
    const int before = source.getSelectedItemIndex();
    source.grabKeyboardFocus();
    PeerInput (*window()).press (juce::KeyPress (juce::KeyPress::downKey));
    ASSERT_TRUE (pumpUntil ([&] { return source.getSelectedItemIndex() == before + 1; }, 3000));
    // The routing word at the new index, put into display form with TreeText::toDisplay to compare
    // with what the client prints.
    const auto wanted = TreeText::toDisplay (root().outputs[Croot::firstUsbOutput]->src->getDefinition().words[before + 1]);
    EXPECT_TRUE (pumpUntil ([&] { const auto w = cliWords ("/routing/usb/01"); return ! w.isEmpty() && w[0] == wanted; }, 10000))
        << runCli ({ "get", "/routing/usb/01" }) << " wanted " << wanted;

    // "Play Folder" reaches the mixer; the second client's change shows on it.
    raiseWindow (*window());
    PeerInput (*window()).click (page().getPlayFolderButton());
    // mixerReads checks the second client's reading of playnext after the click.
    EXPECT_TRUE (mixerReads ("/-prefs/playnext", { "ON" })) << runCli ({ "get", "/-prefs/playnext" });
    EXPECT_TRUE (page().getPlayFolderButton().getToggleState());
    ASSERT_FALSE (runCli ({ "set", "/-prefs/playnext", "OFF" }).startsWith ("failed"));
    EXPECT_TRUE (pumpUntil ([&] { return ! page().getPlayFolderButton().getToggleState(); }, 10000));
    ASSERT_FALSE (runCli ({ "set", "/-prefs/playnext", "ON" }).startsWith ("failed"));
    // Turning it back on from the second client must light both the Play Folder button and the
    // folder button.
    EXPECT_TRUE (pumpUntil ([&] { return page().getPlayFolderButton().getToggleState() && page().getFolderButton().getToggleState(); }, 10000));
}
#endif
