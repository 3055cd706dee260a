// Keyboard commands of the main component: the command table, the keys file
// (differences only), the shortcuts on the shown windows, the transport rule
// and the walk through the USB listing.
#include "tests/shell/EndToEndSupport.h"

#include "app/controls/KeymapEditor.h"
#include "app/shell/GuiPrompter.h"
#include "app/shell/MainCommandManager.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/MainStateFile.h"
#include "app/shell/UtilityWindows.h"
#include "views/mixer/FaderSection.h"
#include "views/mixer/MainSection.h"
#include "views/mixer/NameColourSelector.h"
#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/Csnapshot.h"
#include "model/Model.h"
#include "model/StripEq.h"
#include "model/StripMix.h"
#include "model/StripSections.h"
#include "model/TapeTransport.h"

#include <cstring>
#include <map>
#include <memory>

using namespace shelltest;

namespace
{
    // Both helpers build the model on demand before dereferencing its root, so tests and TearDown
    // can call them in any order. The model they return persists between tests.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }

    using K = juce::KeyPress;
    // The raw modifier flags combine with | and are wrapped into ModifierKeys by key() below, for
    // example key ('d', ctrl | alt | shift).
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
    constexpr int alt = juce::ModifierKeys::altModifier;

    // The text character is 0, so key presses compare only by key code and modifiers.
    juce::KeyPress key (int code, int mods = 0) { return juce::KeyPress (code, juce::ModifierKeys (mods), 0); }

    // The length comes from strlen, so an empty text sets a zero-length string.
    void setText (Cparam& p, const char* text) { p.setString (text, static_cast<int> (std::strlen (text))); }

    /** Every command's keys, for comparing two starts. */
    std::map<int, juce::StringArray> allBindings()
    {
        // Maps each command id to the text of its keys. A command with no keys gets no entry, so a
        // removed default shows as a missing key when two maps are compared.
        std::map<int, juce::StringArray> result;
        auto& keys = *MainCommandManager::get().getKeyMappings();
        for (const auto& row : MainCommandTable::rows())
            for (const auto& k : keys.getKeyPressesAssignedToCommand (row.id))
                result[row.id].add (k.getTextDescription());
        return result;
    }

    // True only if every table row has exactly one key and it equals that row's default key and
    // modifiers. An added extra key or a removed default both give false.
    bool bindsExactlyTheDefaults()
    {
        auto& keys = *MainCommandManager::get().getKeyMappings();
        for (const auto& row : MainCommandTable::rows())
        {
            const auto assigned = keys.getKeyPressesAssignedToCommand (row.id);
            if (assigned.size() != 1 || assigned[0] != key (row.key, row.modifiers))
                return false;
        }
        return true;
    }

    struct MainCommands : ::testing::Test
    {
        // Declared before the editor, so it is constructed before the editor starts and destroyed
        // after it.
        PrivateDataFolder data;
        std::unique_ptr<Editor> editor = std::make_unique<Editor>();

        void SetUp() override
        {
            ASSERT_TRUE (editor->waitForStartup());
            editor->getWindow().setVisible (true);
            editor->getWindow().toFront (true);
            pumpFor (50);
        }

        void TearDown() override
        {
            // The editor can be null if a test fails between resetting and recreating it.
            if (editor != nullptr)
                editor->windows().closeAllWindows (false);
            // Restores the selection and the bus on the faders in the shared model, so later tests
            // start from strip 0 and the main bus.
            local().chan->selidx->setStep (0);
            local().busmaster->setStep (MainSection::mainBusMaster);
        }

        /** The key on the main window, with no control holding the focus. */
        void press (const juce::KeyPress& k)
        {
            // Clears focus so the key reaches the main window's key mappings rather than a focused
            // control.
            juce::Component::unfocusAllComponents();
            PeerInput (editor->getWindow()).press (k);
            pumpFor (20);   // the mapping invokes its command asynchronously
        }

        /** Quits with the close button (the keys are written) and starts again. */
        void restart()
        {
            // The close button writes the keys file. The new Editor then reads it back on startup.
            editor->getWindow().closeButtonPressed();
            editor.reset();
            editor = std::make_unique<Editor>();
            ASSERT_TRUE (editor->waitForStartup());
        }
    };
}

//==============================================================================
TEST_F (MainCommands, TheCommandsInOrderWithTextsCategoriesAndKeys)
{
    // getAllCommands must list exactly these ids in this order. Array equality catches both
    // reordering and extra or missing commands.
    const juce::CommandID order[] = { 0x2000, 0x2030, 0x2031, 0x2001, 0x2002, 0x2003, 0x2004, 0x2010, 0x2011, 0x202b,
                                      0x2023, 0x2024, 0x2025, 0x2026, 0x2029, 0x202a, 0x202c, 0x202d, 0x202e, 0x2032,
                                      0x2033, 0x2012, 0x2035, 0x2036, 0x2037, 0x2013, 0x2043, 0x2044, 0x2045, 0x2046,
                                      0x2047, 0x2017, 0x2018, 0x2019, 0x201c, 0x201d, 0x201e, 0x2034, 0x2020, 0x2021,
                                      0x2052, 0x2050, 0x2051 };   // then the window-tree dump, undo and redo
    juce::Array<juce::CommandID> listed;
    editor->content().getAllCommands (listed);
    EXPECT_EQ (listed, juce::Array<juce::CommandID> (order, (int) std::size (order)));

    // For each command, the short name and description carry the same text. Trailing spaces are
    // part of the expected strings. Each command has a single default key, and only the two tab
    // commands are read-only in the key editor.
    const struct { juce::CommandID id; const char* text; const char* category; juce::KeyPress key; bool readOnly; } rows[] = {
        { 0x2000, "Open Home/Mixer window", "Main window", key (K::homeKey, shift), false },
        { 0x2010, "Toggle SETUP window", "Settings", key (K::F9Key), false },
        { 0x202b, "Edit name and color of channel", "Channel (selected)", key ('n', ctrl), false },
        { 0x202e, "Toggle selected channel Dyn/Comp on/off ", "Channel (selected)", key ('d', shift), false },
        { 0x2032, "Move fader of selected channel up", "Channel (selected)", key (K::upKey, shift), false },
        { 0x2037, "Load Snapshot", "Snapshot control", key ('g', alt), false },
        { 0x2043, "Select 'STOP'", "Recorder control", key ('0', shift), false },
        { 0x2044, "Select 'PLAY'", "Recorder control", key (K::spaceKey, shift), false },
        { 0x2047, "Select 'REC'", "Recorder control", key ('+', shift), false },
        { 0x201e, "Toggle USER 2 window", "Utilities", key (K::F12Key, shift), false },
        { 0x2034, "Reset global size to 'Standard' ", "General", key ('-', ctrl), false },
        { 0x2020, "Toggle through tabs left-2-right", "General", key (K::rightKey, shift), true },
        { 0x2021, "Toggle through tabs right-2-left", "General", key (K::leftKey, shift), true },
        { 0x2052, "Write the window tree (VORNA_DUMP_COMPONENTS)", "General", key ('d', ctrl | alt | shift), false },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.text);
        juce::ApplicationCommandInfo info (r.id);
        editor->content().getCommandInfo (r.id, info);
        EXPECT_EQ (info.shortName, r.text);
        EXPECT_EQ (info.description, r.text);
        EXPECT_EQ (info.categoryName, r.category);
        EXPECT_EQ (info.defaultKeypresses, juce::Array<juce::KeyPress> { r.key });
        EXPECT_EQ ((info.flags & juce::ApplicationCommandInfo::readOnlyInKeyEditor) != 0, r.readOnly);
    }

    // This id is absent from the listed commands, so perform must refuse it.
    juce::ApplicationCommandTarget::InvocationInfo unknown (0x2040);
    EXPECT_FALSE (editor->content().perform (unknown));

    // Undo and redo: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, rebindable, taken by no other command.
    const struct { juce::CommandID id; const char* text; juce::Array<juce::KeyPress> keys; } edits[] = {
        { MainCommandTable::undo, "Undo last change", { key ('z', ctrl) } },
        { MainCommandTable::redo, "Redo last undone change", { key ('z', ctrl | shift), key ('y', ctrl) } },
    };
    // Each default key of undo and redo must resolve back to that same command in the live
    // mappings, which shows no other command claims it.
    auto& mappings = *MainCommandManager::get().getKeyMappings();
    for (const auto& r : edits)
    {
        SCOPED_TRACE (r.text);
        juce::ApplicationCommandInfo info (r.id);
        editor->content().getCommandInfo (r.id, info);
        EXPECT_EQ (info.shortName, r.text);
        EXPECT_EQ (info.categoryName, "Edit");
        EXPECT_EQ (info.defaultKeypresses, r.keys);
        EXPECT_EQ (info.flags & juce::ApplicationCommandInfo::readOnlyInKeyEditor, 0);
        for (const auto& k : r.keys)
            EXPECT_EQ (mappings.findCommandForKeyPress (k), r.id);
    }
}

TEST_F (MainCommands, AFreshStartBindsExactlyTheDefaults)
{
    // The private data folder starts empty, so no keys file exists before anything is saved.
    EXPECT_FALSE (MainStateFile::getKeysFile().exists());
    EXPECT_TRUE (bindsExactlyTheDefaults());
}

TEST_F (MainCommands, TheKeysFileHoldsOnlyTheDifferencesAndRestoresThem)
{
    auto& keys = *MainCommandManager::get().getKeyMappings();
    keys.addKeyPress (MainCommandTable::toggleMute, key ('m', ctrl));     // a key added
    // Index 0 removes the first key bound to the solo toggle, its default.
    keys.removeKeyPress (MainCommandTable::toggleSolo, 0);                // a default removed
    const auto before = allBindings();

    restart();
    // Only the two differences are stored. Ids appear in hex without a prefix, so toggleMute is
    // "2029" and toggleSolo is "202a". The restarted bindings must equal those captured before.
    const auto xml = juce::parseXML (MainStateFile::getKeysFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "KEYMAPPINGS");
    EXPECT_EQ (xml->getNumChildElements(), 2);
    ASSERT_NE (xml->getChildByName ("MAPPING"), nullptr);
    ASSERT_NE (xml->getChildByName ("UNMAPPING"), nullptr);
    EXPECT_EQ (xml->getChildByName ("MAPPING")->getStringAttribute ("commandId"), "2029");
    EXPECT_EQ (xml->getChildByName ("UNMAPPING")->getStringAttribute ("commandId"), "202a");
    EXPECT_EQ (allBindings(), before);
}

TEST_F (MainCommands, AKeysFileThatIsAFolderOrNotXmlLeavesTheDefaults)
{
    const auto file = MainStateFile::getKeysFile();
    // Each round first saves a real change, then replaces the file with a folder (variant 0) or
    // truncated XML (variant 1). Getting the defaults after restart therefore shows the bad file
    // was ignored, not that nothing was saved.
    for (int variant = 0; variant < 2; ++variant)
    {
        SCOPED_TRACE (variant);
        MainCommandManager::get().getKeyMappings()->addKeyPress (MainCommandTable::toggleMute, key ('m', ctrl));
        editor->getWindow().closeButtonPressed();   // writes the change
        editor.reset();
        file.deleteRecursively();
        if (variant == 0)
            ASSERT_TRUE (file.createDirectory());
        else
            ASSERT_TRUE (file.replaceWithText ("<KEYMAPPINGS basedOnDefaults=\"1\"><MAPPING commandId"));

        editor = std::make_unique<Editor>();
        ASSERT_TRUE (editor->waitForStartup());
        EXPECT_TRUE (bindsExactlyTheDefaults());
        // Removed again so the next round and later tests start without a keys file.
        file.deleteRecursively();
    }
}

//==============================================================================
TEST_F (MainCommands, WindowKeysOpenAndCloseTheirWindows)
{
    auto& windows = editor->windows();
    windows.openWindow (WindowIndex::setup);
    ASSERT_TRUE (windows.isOpen (WindowIndex::setup));
    editor->getWindow().toFront (true);
    // Setup was opened first, so F9 must toggle it closed. pumpUntil allows up to 3000 ms for the
    // asynchronous command.
    press (key (K::F9Key));
    EXPECT_TRUE (pumpUntil ([&] { return ! windows.isOpen (WindowIndex::setup); }, 3000));

    // Three Shift+F6 presses expect open, closed, open. The main window is raised before each
    // press so the key goes to it rather than to the window just opened.
    for (bool open : { true, false, true })
    {
        editor->getWindow().toFront (true);
        press (key (K::F6Key, shift));
        EXPECT_TRUE (pumpUntil ([&] { return windows.isOpen (WindowIndex::rta) == open; }, 3000)) << open;
    }

    // Offline: Snapshots warns and stays closed, the recorder does not open.
    editor->getWindow().toFront (true);
    press (key (K::F2Key, shift));
    EXPECT_TRUE (answerWithMouse ("Snapshot control not available!", "OK"));
    EXPECT_FALSE (windows.isOpen (WindowIndex::scenes));
    editor->getWindow().toFront (true);
    press (key (K::F3Key, shift));
    pumpFor (100);
    EXPECT_FALSE (windows.isOpen (WindowIndex::recorder));
    EXPECT_FALSE (editor->content().getMainSection().getRecorderButton().getToggleState());
}

TEST_F (MainCommands, SelectionKeysStopAtTheEnds)
{
    auto& selidx = *local().chan->selidx;
    // Strips run from 0 to 31. Right at 31 and Left at 0 leave the index unchanged, while Home and
    // End jump to 0 and 31.
    selidx.setStep (31);
    press (key (K::rightKey));
    EXPECT_EQ (selidx.getStep(), 31);
    press (key (K::leftKey));
    EXPECT_EQ (selidx.getStep(), 30);
    press (key (K::homeKey));
    EXPECT_EQ (selidx.getStep(), 0);
    press (key (K::leftKey));
    EXPECT_EQ (selidx.getStep(), 0);
    press (key (K::endKey));
    EXPECT_EQ (selidx.getStep(), 31);
}

TEST_F (MainCommands, SwitchKeysActOnTheSelectedStripOnly)
{
    auto& selidx = *local().chan->selidx;
    // Strip 3 has a gate. Strips 17 and 22 have no gate object, so there Shift+G is only checked
    // to leave the gate absent.
    const struct { int strip; bool gate; } cases[] = { { 3, true }, { 17, false }, { 22, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.strip);
        selidx.setStep (c.strip);
        auto* strip = root().strips[c.strip];
        const int gateBefore = strip->gate != nullptr ? strip->gate->on->getStep() : -1;
        const int eqBefore = strip->eq->on->getStep();
        const int muteBefore = strip->mix->on->getStep();
        press (key ('g', shift));
        press (key ('e', shift));
        press (key ('m', shift));
        if (c.gate)
            EXPECT_NE (strip->gate->on->getStep(), gateBefore);
        else
            EXPECT_EQ (strip->gate, nullptr);
        EXPECT_NE (strip->eq->on->getStep(), eqBefore);
        EXPECT_NE (strip->mix->on->getStep(), muteBefore);
        // Pressed again to toggle back, leaving the model as it was for the next case.
        press (key ('e', shift));
        press (key ('m', shift));
        if (c.gate) press (key ('g', shift));
    }

    // Solo switch numbers skip the gap after strip 20.
    const struct { int strip; int parameter; } solos[] = { { 0, 0 }, { 20, 20 }, { 21, 39 }, { 31, 49 } };
    for (const auto& s : solos)
    {
        SCOPED_TRACE (s.strip);
        selidx.setStep (s.strip);
        auto* sw = root().state->soloSwitches[s.parameter];
        const int before = sw->getStep();
        press (key ('s', shift));
        EXPECT_NE (sw->getStep(), before);
        press (key ('s', shift));
    }
}

TEST_F (MainCommands, FaderStepIsHalvedWhenFineAndMovesTheSendWithABusOnTheFaders)
{
    auto& selidx = *local().chan->selidx;
    auto& fine = *root().localprefs->fdrfine;
    auto* ch5 = root().strips[4];
    selidx.setStep (4);

    // Sets fine mode and parks the parameter at 400, or at 80 if its maximum is below 400. It
    // measures one Shift+Up step, then checks that Shift+Down returns exactly to the start. For
    // example, the fader moves 12 coarse and 6 fine.
    const auto stepOf = [&] (Cparam& p, bool isFine)
    {
        fine.setStep (isFine ? 1 : 0);
        p.setStep (400 > p.getMaxStep() ? 80 : 400);
        const int before = p.getStep();
        press (key (K::upKey, shift));
        const int up = p.getStep() - before;
        press (key (K::downKey, shift));
        EXPECT_EQ (p.getStep(), before);
        return up;
    };

    local().busmaster->setStep (MainSection::mainBusMaster);
    EXPECT_EQ (stepOf (*ch5->mix->fader, true), 6);
    EXPECT_EQ (stepOf (*ch5->mix->fader, false), 12);

    // With bus 2 on the faders, the keys move channel 5's send 2 instead, by 2 coarse or 1 fine,
    // and the channel fader must not move.
    local().busmaster->setStep (2);
    const int faderBefore = ch5->mix->fader->getStep();
    EXPECT_EQ (stepOf (*ch5->mix->sends[2]->level, true), 1);
    EXPECT_EQ (stepOf (*ch5->mix->sends[2]->level, false), 2);
    EXPECT_EQ (ch5->mix->fader->getStep(), faderBefore);

    // A bus strip moves its own fader whatever is on the faders.
    selidx.setStep (22);
    EXPECT_EQ (stepOf (*root().strips[22]->mix->fader, false), 12);
    fine.setStep (0);
}

TEST_F (MainCommands, ShortcutsDoNothingInSwallowingWindowsAndWorkInTheBusesWindow)
{
    auto& windows = editor->windows();
    auto& mute = *root().strips[0]->mix->on;
    local().chan->selidx->setStep (0);

    // Setup, routing and Snapshots must swallow the key, while the buses window passes Shift+M to
    // the main commands. The mute is restored after each window either way.
    for (int index : { (int) WindowIndex::setup, (int) WindowIndex::routing, (int) WindowIndex::scenes, (int) WindowIndex::buses })
    {
        SCOPED_TRACE (index);
        windows.openWindow (index);
        auto* w = windows.getWindow (index);
        if (w == nullptr)   // Snapshots opens only while connected
            continue;
        ASSERT_TRUE (raiseWindow (*w));
        const int before = mute.getStep();
        juce::Component::unfocusAllComponents();
        PeerInput (*w).press (key ('m', shift));
        pumpFor (20);
        if (index == WindowIndex::buses)
            EXPECT_NE (mute.getStep(), before);
        else
            EXPECT_EQ (mute.getStep(), before);
        mute.setStep (before);
        windows.closeWindow (index);
    }
}

TEST_F (MainCommands, GoOnAnUnnamedSnapshotAsksNothing)
{
    // The third snapshot gets an empty name. Starting from number 3, Alt+Right then Alt+Left must
    // leave the snapshot index at 2.
    setText (*root().snapshot->items[2]->name, "");
    local().scenes->number->setStep (3);
    press (key (K::rightKey, alt));
    press (key (K::leftKey, alt));
    EXPECT_EQ (editor->content().getMainSection().getSnapIndex(), 2);
    press (key ('g', alt));
    pumpFor (100);
    // No "Load snapshot" question may appear for the unnamed snapshot.
    EXPECT_EQ (GuiPrompter::findQuestion ("Load snapshot: "), nullptr);
}

//==============================================================================
TEST (TapeTransport, RequestsFollowTheRuleAndRecordingIsGuarded)
{
    using namespace TapeTransport;
    // Each row gives the current state, the request, the expected state and the file step. Rewind
    // and forward pick the previous or next file (-1 or 1) only from stop. TapeTransport::rewind
    // is qualified so it cannot clash with the C library's rewind.
    const struct { int state; int request; int result; int fileStep; } cases[] = {
        { stop,        playRequest,    play,        0 },
        { play,        playRequest,    playPause,   0 },   // PLAY twice pauses
        { playPause,   playRequest,    play,        0 },
        { play,        rewindRequest,  TapeTransport::rewind,      0 },
        { playPause,   forwardRequest, fastForward, 0 },
        { stop,        rewindRequest,  stop,        -1 },  // stopped: the previous file
        { stop,        forwardRequest, stop,        1 },
        { record,      playRequest,    record,      0 },
        { record,      rewindRequest,  record,      0 },   // no file picked while recording
        { record,      forwardRequest, record,      0 },
        { recordPause, playRequest,    recordPause, 0 },
        { recordPause, rewindRequest,  recordPause, 0 },
        { recordPause, forwardRequest, recordPause, 0 },
        { stop,        recordRequest,  record,      0 },
        { record,      recordRequest,  recordPause, 0 },
        { recordPause, recordRequest,  record,      0 },
        { play,        recordRequest,  play,        0 },
        { record,      stopRequest,    stop,        0 },
        { recordPause, stopRequest,    stop,        0 },
        { TapeTransport::rewind,      stopRequest,    stop,        0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.state) + " / " + juce::String (c.request));
        const auto outcome = apply (c.state, c.request);
        EXPECT_EQ (outcome.state, c.result);
        EXPECT_EQ (outcome.fileStep, c.fileStep);
    }
}

TEST (TapeTransport, TheCursorWalksFilesOfTheCurrentListingOnly)
{
    Cstate state;
    // Writes the USB path, the entry types and names, and the count. Entries past the count keep
    // their names but belong to no listing.
    const auto listing = [&] (const char* path, std::vector<std::pair<int, std::string>> entries, int count)
    {
        setText (*state.usbPath, path);
        for (size_t i = 0; i < entries.size(); ++i)
        {
            state.dirEntries[i]->type->setStep (entries[i].first);
            setText (*state.dirEntries[i]->name, entries[i].second.c_str());
        }
        state.usbCount->setStep (count);
    };
    const auto file = [&] { return state.tape->file->getString(); };

    // The type-1 entry is skipped and STALE.WAV lies past the count of 3. A fresh cursor therefore
    // cannot go back, and its first step lands on A.WAV.
    listing ("/MUSIC", { { 1, "LIVE" }, { 0, "A.WAV" }, { 0, "B.WAV" }, { 0, "STALE.WAV" } }, 3);
    TapeTransport::FileCursor cursor;
    EXPECT_FALSE (cursor.step (state, -1));
    EXPECT_TRUE (cursor.step (state, 1));
    EXPECT_EQ (file(), "/MUSIC/A.WAV");
    EXPECT_TRUE (cursor.step (state, 1));
    EXPECT_EQ (file(), "/MUSIC/B.WAV");
    EXPECT_FALSE (cursor.step (state, 1)) << "the entry past the count belongs to no listing";
    EXPECT_EQ (file(), "/MUSIC/B.WAV");
    EXPECT_TRUE (cursor.step (state, -1));
    EXPECT_EQ (file(), "/MUSIC/A.WAV");

    // A new listing starts from its first file; the root path gets no extra "/".
    listing ("", { { 0, "ROOT.WAV" }, { 0, "TWO.WAV" } }, 2);
    EXPECT_TRUE (cursor.step (state, 1));
    EXPECT_EQ (file(), "ROOT.WAV");

    // A joined name too long for the tape file is skipped, never cut.
    const std::string deep = "/" + std::string (200, 'd');
    const std::string longName (100, 'x');
    listing (deep.c_str(), { { 0, longName }, { 0, "OK.WAV" } }, 2);
    EXPECT_TRUE (cursor.step (state, 1));
    EXPECT_EQ (file(), deep + "/OK.WAV");
    EXPECT_EQ (cursor.index(), 1);
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    class TransportEndToEnd : public ConnectedEditorTest
    {
    protected:
        TransportEndToEnd() : ConnectedEditorTest ({ "--model", "DK16", "--verbose" }) {}

        // All transport, snapshot and recorder controls the test drives belong to the main
        // section.
        MainSection& section() { return editor.content().getMainSection(); }

        void press (const juce::KeyPress& k)
        {
            juce::Component::unfocusAllComponents();
            PeerInput (editor.getWindow()).press (k);
            pumpFor (20);
        }

        // Resets the selection in the shared model and pumps so pending messages settle before the
        // next test.
        void TearDown() override
        {
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }
    };
}

TEST_F (TransportEndToEnd, KeysAndTransportReachTheMixerAndGoRecallsASnapshot)
{
    ASSERT_TRUE (section().getTransport (0).isShowing()) << "a DK16 has the recorder";

    // Input 5 chosen with the cursor keys, then muted with Shift+M.
    press (key (K::homeKey));
    // Home then four Right presses give index 4, which the mixer addresses as /ch/05.
    for (int i = 0; i < 4; ++i)
        press (key (K::rightKey));
    ASSERT_EQ (local().chan->selidx->getStep(), 4);
    const auto onBefore = cliWords ("/ch/05/mix/on");
    ASSERT_FALSE (onBefore.isEmpty());
    press (key ('m', shift));
    // Waits up to 10 s for the second client's reading of the mute to change from the value seen
    // before the key.
    EXPECT_TRUE (pumpUntil ([&] { const auto w = cliWords ("/ch/05/mix/on"); return ! w.isEmpty() && w != onBefore; }, 10000));

    // Next file while stopped (a click), then Play (Shift+Space).
    ASSERT_EQ (root().state->tape->state->getStep(), 0);
    // Transport button 3, clicked while stopped, advances to the next file. The tape status is
    // then expected to name the SOUNDCHECK file.
    PeerInput (section()).click (section().getTransport (3));
    EXPECT_TRUE (pumpUntil ([&] { return cliWords ("/-stat/tape").joinIntoString (" ").contains ("SOUNDCHECK"); }, 10000))
        << runCli ({ "get", "/-stat/tape" });
    press (key (K::spaceKey, shift));
    EXPECT_TRUE (pumpUntil ([&] { const auto w = cliWords ("/-stat/tape"); return ! w.isEmpty() && w[0] == "PLAY"; }, 10000))
        << runCli ({ "get", "/-stat/tape" });
    EXPECT_TRUE (pumpUntil ([&] { return section().getTransport (1).getToggleState(); }, 5000));

    // A snapshot saved by the second client shows in the navigator.
    const auto faderWords = cliWords ("/ch/01/mix/fader");
    ASSERT_FALSE (runCli ({ "set", "/-snap/name", "Verse", "/-snap/save", "5" }).startsWith ("failed"));
    ASSERT_TRUE (pumpUntil ([&] { return root().snapshot->items[4]->name->getString() == "Verse"; }, 10000));
    // Steps with Alt+Right or Alt+Left toward snapshot number 5. The loop is capped at 64 presses
    // so it cannot run forever if the number never arrives.
    for (int guard = 0; guard < 64 && local().scenes->number->getStep() != 5; ++guard)
        press (key (local().scenes->number->getStep() < 5 ? K::rightKey : K::leftKey, alt));
    // Index 4 corresponds to the displayed number 5.
    EXPECT_TRUE (pumpUntil ([&] { return section().getSnapIndex() == 4; }, 5000));
    EXPECT_EQ (section().getSnapshotNumber().getText(), "5");
    EXPECT_EQ (dynamic_cast<juce::TextEditor&> (section().getSnapshotName()).getText(), "Verse");
    pumpFor (200);
    writePng (section(), "MainSectionRecorderPlayingSnapshotShown.png");

    // The second client moves a fader; Go answered "Ok" brings it back.
    ASSERT_FALSE (runCli ({ "set", "/ch/01/mix/fader", "-30" }).startsWith ("failed"));
    ASSERT_TRUE (pumpUntil ([&] { return cliWords ("/ch/01/mix/fader") != faderWords; }, 10000));
    // Clicking navigator button 2 asks "Load snapshot: ". Answering Ok must bring the fader back
    // to the value read before the second client moved it.
    PeerInput (section()).click (section().getSnapNav (2));
    ASSERT_TRUE (answerWithMouse ("Load snapshot: ", "Ok"));
    EXPECT_TRUE (mixerReads ("/ch/01/mix/fader", faderWords)) << runCli ({ "get", "/ch/01/mix/fader" }).toStdString();
    EXPECT_TRUE (pumpUntil ([&] { return root().snapshot->load->getStep() == 0; }, 5000)) << "the one-shot is back to 0";

    press (key ('0', shift));
    EXPECT_TRUE (pumpUntil ([&] { const auto w = cliWords ("/-stat/tape"); return ! w.isEmpty() && w[0] == "STOP"; }, 10000));

    // Ctrl+N opens the name editor and stays in the editor.
    press (key ('n', ctrl));
    EXPECT_TRUE (pumpUntil ([] { return NameColourSelector::numOpen() > 0; }, 5000));
    // Closes the modal name editor so the remaining checks and TearDown are not blocked by it.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    pumpFor (300);
    EXPECT_TRUE (sim.output().contains ("/ch/05/mix/on")) << "the log shows what the editor sent";
    // The simulator log must show the mute sent earlier but no name-edit action, so Ctrl+N stays
    // local to the editor.
    EXPECT_FALSE (sim.output().contains ("/-action/editname"));
}
#endif

TEST_F (MainCommands, TheKeymapEditorListsTheCategories)
{
    KeymapEditor keymap (*MainCommandManager::get().getKeyMappings());
    // The inner editor is inset by 4 on every side: 600 - 8 = 592 and 500 - 8 = 492.
    EXPECT_EQ (keymap.getBounds(), juce::Rectangle<int> (0, 0, 600, 500));
    EXPECT_EQ (keymap.getEditor().getBounds(), juce::Rectangle<int> (4, 4, 592, 492));

    ASSERT_NE (keymap.getTree(), nullptr);
    auto* tree = keymap.getTree()->getRootItem();
    ASSERT_NE (tree, nullptr);
    juce::StringArray categories;
    for (int i = 0; i < tree->getNumSubItems(); ++i)
        categories.add (tree->getSubItem (i)->getUniqueName().upToLastOccurrenceOf ("_cat", false, false));
    for (const char* c : { "Main window", "Effects", "Settings", "Channel (selected)", "Snapshot control",
                           "Recorder control", "Utilities", "General" })
        EXPECT_TRUE (categories.contains (c)) << c;

    tree->getSubItem (0)->setOpen (true);
    pumpFor (200);   // the list lays its rows out asynchronously
    writePng (keymap, "KeymapEditor.png");
}
