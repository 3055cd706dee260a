// Undo and redo end to end: three gestures (a fader drag, a typed name, a
// channel preset load) taken back with three Ctrl+Z and repeated with three
// Ctrl+Shift+Z, read back from the simulated mixer by vorna-cli; a second
// client's change in between stays; a synchronisation leaves nothing to undo.

#include "tests/shell/EndToEndSupport.h"

#include "app/controls/Cpresetselect.h"
#include "app/shell/MainCommandManager.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/SyncProgressWindow.h"
#include "app/shell/UndoGestures.h"
#include "link/OscCom.h"
#include "views/mixer/ChannelStrip.h"
#include "views/mixer/FaderSection.h"
#include "views/mixer/NameColourSelector.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/Croot.h"
#include "model/StripSections.h"

#include <functional>

using namespace shelltest;

#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    // Each accessor calls buildModel first and then dereferences the root pointer.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }

    constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    // A right click on a strip's name field opens the name and colour editor, as renameInput2
    // shows.
    const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    // commandModifier is Ctrl on Windows and Linux and Cmd on macOS in JUCE.
    const auto selectAll = juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0);
    const auto returnKey = juce::KeyPress (juce::KeyPress::returnKey);

    /** What the mixer holds for the four watched addresses, as vorna-cli reads it. */
    struct MixerState
    {
        // Each array holds the words vorna-cli prints for one watched address.
        juce::StringArray fader1, name2, gate3, fader4;
        // StringArray equality compares the words in order, so a reordered or extra word counts as
        // a difference.
        bool operator== (const MixerState& o) const
        {
            return fader1 == o.fader1 && name2 == o.name2 && gate3 == o.gate3 && fader4 == o.fader4;
        }
        // Used only in failure messages, with the four groups separated by " | ".
        juce::String describe() const
        {
            return fader1.joinIntoString (" ") + " | " + name2.joinIntoString (" ") + " | "
                   + gate3.joinIntoString (" ") + " | " + fader4.joinIntoString (" ");
        }
    };

    // The gate is read as a whole node, so both its on flag and its threshold take part in the
    // comparison.
    MixerState readMixer()
    {
        return { cliWords ("/ch/01/mix/fader"), cliWords ("/ch/02/config/name"),
                 cliWords ("/ch/03/gate"), cliWords ("/ch/04/mix/fader") };
    }

    class UndoRedoEndToEnd : public ConnectedEditorTest
    {
    protected:
        UndoRedoEndToEnd() : ConnectedEditorTest ({ "--verbose", "--model", "DK16" }) {}

        // The fake chooser hands these files out front first, and an empty juce::File once the
        // list runs out.
        juce::Array<juce::File> chosenFiles;
        // createTempFile only picks a name; the directory itself is made in beforeConnecting.
        juce::File folder = juce::File::createTempFile ("vorna-undo");

        void beforeConnecting() override
        {
            folder.createDirectory();
            // Replaces the file dialog, so a test queues its answer in chosenFiles before it
            // triggers a load.
            editor.content().setFileChooser ([this] (const FileDialogInfo&, const juce::File&,
                                                     std::function<void (const juce::File&)> chosen)
            {
                const auto answer = chosenFiles.isEmpty() ? juce::File() : chosenFiles.removeAndReturn (0);
                // The answer is given back asynchronously, after the chooser call has returned.
                juce::MessageManager::callAsync ([chosen, answer] { chosen (answer); });
            });
        }

        // Closes any call-out left open by a failed step, waits up to 2 seconds for it to go, and
        // puts the channel selection back to 0.
        void TearDown() override
        {
            if (auto* box = findCallOut())
                box->dismiss();
            pumpUntil ([] { return findCallOut() == nullptr; }, 2000);
            local().chan->selidx->setStep (0);
            folder.deleteRecursively();
            pumpFor (50);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }
        ChangeHistory& history() { return editor.content().getUndo().getHistory(); }

        /** A key on the main window with no control holding the focus. */
        void pressKey (int code, int mods)
        {
            raiseWindow (editor.getWindow());
            juce::Component::unfocusAllComponents();
            PeerInput (editor.getWindow()).press (juce::KeyPress (code, juce::ModifierKeys (mods), 0));
            pumpFor (50);
        }

        // Polls vorna-cli for up to 10 seconds; on a timeout the failure shows the last state read
        // next to the one wanted.
        bool mixerShows (const MixerState& wanted)
        {
            MixerState now;
            const bool same = pumpUntil ([&] { now = readMixer(); return now == wanted; }, 10000);
            if (! same)
                ADD_FAILURE() << "mixer: " << now.describe() << "\nwanted: " << wanted.describe();
            return same;
        }

        bool renameInput2 (const juce::String& name)
        {
            raiseWindow (editor.getWindow());
            PeerInput mouse (page());
            mouse.click (page().getStrip (1).getNameField(), rightButton);
            if (! pumpUntil ([] { auto* s = callOutContent<NameColourSelector>(); return s != nullptr && s->isShowing(); }, 3000))
                return false;
            pumpFor (50);
            auto* s = callOutContent<NameColourSelector>();
            PeerInput keys (*s);
            keys.click (s->getNameBox());
            // Waits for the name box to have focus; otherwise select-all and the typing would go
            // to another component.
            if (! pumpUntil ([] { auto* t = callOutContent<NameColourSelector>(); return t != nullptr && t->getNameBox().hasKeyboardFocus (false); }, 2000))
                return false;
            keys.press (selectAll);
            keys.type (name);
            keys.press (returnKey);
            // Return may already have closed the call-out; it is dismissed here only if it is
            // still there.
            if (auto* box = findCallOut())
                box->dismiss();
            return pumpUntil ([] { return findCallOut() == nullptr && NameColourSelector::numOpen() == 0; }, 3000);
        }

        bool loadPresetOntoInput3 (const juce::File& preset)
        {
            raiseWindow (editor.getWindow());
            {
                PeerInput mouse (page());
                // Strip index 2 is input 3, which is why the wait below looks for selidx 2.
                mouse.click (page().getStrip (2).getNameField());   // selects input 3
            }
            if (! pumpUntil ([] { return local().chan->selidx->getStep() == 2; }, 3000))
                return false;
            // Queued before Ctrl+L so that the fake chooser returns this file.
            chosenFiles.add (preset);
            pressKey ('l', ctrl);
            if (! pumpUntil ([] { return callOutContent<Cpresetselect>() != nullptr; }, 3000))
                return false;
            pumpFor (50);
            auto* selector = callOutContent<Cpresetselect>();
            PeerInput (*selector).click (selector->getPresetButton());
            return pumpUntil ([] { return findCallOut() == nullptr; }, 3000);
        }
    };
}

TEST_F (UndoRedoEndToEnd, ThreeGesturesUndoneAndRedoneASecondClientsChangeStaysASyncClears)
{
    // A known start on the mixer, pulled into the editor.
    ASSERT_FALSE (runCli ({ "set", "/ch/01/mix/fader", "-20", "/ch/02/config/name", "Before",
                            "/ch/03/gate/on", "OFF", "/ch/03/gate/thr", "-60", "/ch/04/mix/fader", "-30" }).startsWith ("failed"));
    // Waits until the editor has received the new start values before the history is cleared.
    ASSERT_TRUE (pumpUntil ([] { return root().strips[1]->config->name->getString() == "Before"; }, 10000));
    pumpFor (200);
    // Clearing here means that only the three gestures below count as undo steps.
    history().clear();
    const auto start = readMixer();

    const auto preset = folder.getChildFile ("gate.chn");
    // Two values in one preset, which should make a single undo step.
    ASSERT_TRUE (preset.replaceWithText ("/gate/on ON\n/gate/thr -35.0\n"));

    // 1. Input 1's fader dragged up with the mouse.
    const int fader1Before = root().strips[0]->mix->fader->getStep();
    raiseWindow (editor.getWindow());
    {
        PeerInput mouse (page());
        // Negative y offsets move the pointer up in three stages.
        mouse.drag (page().getStrip (0).getFader(), { { 0, -10 }, { 0, -25 }, { 0, -40 } });
    }
    ASSERT_TRUE (pumpUntil ([&] { return root().strips[0]->mix->fader->getStep() > fader1Before; }, 3000));
    ASSERT_TRUE (pumpUntil ([&] { return cliWords ("/ch/01/mix/fader") != start.fader1; }, 10000));
    // A short pause so the last values of the drag reach the mixer before it is read.
    pumpFor (300);
    auto afterDrag = start;
    afterDrag.fader1 = cliWords ("/ch/01/mix/fader");
    ASSERT_TRUE (mixerShows (afterDrag));

    // 2. Input 2 renamed in the name editor.
    ASSERT_TRUE (renameInput2 ("After"));
    auto afterName = afterDrag;
    afterName.name2 = { "After" };
    ASSERT_TRUE (mixerShows (afterName));

    // 3. A channel preset loaded onto input 3: two values, one step.
    ASSERT_TRUE (loadPresetOntoInput3 (preset));
    ASSERT_TRUE (pumpUntil ([] { return root().strips[2]->gate->on->getStep() == 1; }, 5000));
    pumpFor (300);
    auto afterPreset = afterName;
    afterPreset.gate3 = cliWords ("/ch/03/gate");
    ASSERT_TRUE (afterPreset.gate3.contains ("ON") && afterPreset.gate3.contains ("-35.0")) << afterPreset.gate3.joinIntoString (" ");
    // Three steps: the drag, the name, and the preset's two values counted as one.
    EXPECT_EQ (history().getNumUndoSteps(), 3);

    // The second client moves input 4's fader meanwhile.
    ASSERT_FALSE (runCli ({ "set", "/ch/04/mix/fader", "-5" }).startsWith ("failed"));
    // Waits until the editor shows the second client's value before the mixer is compared.
    ASSERT_TRUE (pumpUntil ([] { return shownText (*root().strips[3]->mix->fader) == "-5.0"; }, 10000));
    afterPreset.fader4 = cliWords ("/ch/04/mix/fader");
    ASSERT_TRUE (mixerShows (afterPreset));
    // Values received from the mixer add no undo step, so the count stays at 3.
    EXPECT_EQ (history().getNumUndoSteps(), 3) << "received values are no steps";

    // Three Ctrl+Z: preset, name, fader, newest first; input 4 stays.
    const MixerState undone[] = {
        { afterName.fader1, afterName.name2, start.gate3, afterPreset.fader4 },
        { afterDrag.fader1, start.name2, start.gate3, afterPreset.fader4 },
        { start.fader1, start.name2, start.gate3, afterPreset.fader4 },
    };
    for (const auto& wanted : undone)
    {
        pressKey ('z', ctrl);
        // The pointer difference gives the index of the failing Ctrl+Z in the message.
        ASSERT_TRUE (mixerShows (wanted)) << (&wanted - undone);
    }
    // All three steps have been undone; fader 4 keeps the second client's value.
    EXPECT_EQ (history().getNumUndoSteps(), 0);

    // Three Ctrl+Shift+Z: the same three again, oldest first.
    const MixerState redone[] = {
        { afterDrag.fader1, start.name2, start.gate3, afterPreset.fader4 },
        { afterName.fader1, afterName.name2, start.gate3, afterPreset.fader4 },
        afterPreset,
    };
    for (const auto& wanted : redone)
    {
        pressKey ('z', ctrl | shift);
        ASSERT_TRUE (mixerShows (wanted)) << (&wanted - redone);
    }

    // Ctrl+Y is redo as well.
    pressKey ('z', ctrl);
    // After one undo the mixer matches undone[0], with the preset taken back.
    ASSERT_TRUE (mixerShows (undone[0]));
    // Ctrl+Y brings the preset back, the same as Ctrl+Shift+Z does.
    pressKey ('y', ctrl);
    ASSERT_TRUE (mixerShows (afterPreset));

    // A synchronisation (Mixer -> PC) forgets every step: Ctrl+Z sends nothing.
    auto& progress = editor.content().getSyncProgress();
    editor.content().getController().startSynchronisation (SyncDirection::pull);
    // The sync is finished once its progress window is gone; the wait allows up to 60 seconds.
    ASSERT_TRUE (pumpUntil ([&] { return progress.getWindow() == nullptr; }, 60000));
    pumpFor (300);
    EXPECT_EQ (history().getNumUndoSteps(), 0);
    // Remembers the length of the log so that only lines written after this point are checked.
    const auto logBefore = sim.output().length();
    pressKey ('z', ctrl);
    pumpFor (500);
    // The mixer still shows the last redone state, so the Ctrl+Z changed nothing.
    EXPECT_TRUE (mixerShows (afterPreset));
    // Background refreshes ask for nodes (no arguments); a set would carry values.
    juce::StringArray lines;
    lines.addLines (sim.output().substring (logBefore));
    for (const auto& l : lines)
        EXPECT_FALSE (l.startsWith ("<-") && l.contains (" /ch/0") && ! l.contains (" , (")) << l;
}
#endif
