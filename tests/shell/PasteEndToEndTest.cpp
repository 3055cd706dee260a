// Copy and paste of strip settings in the editor's main window: Paste
// disarmed by a channel-preset save through Ctrl+S, and end to end against
// the simulated mixer, strips selected and the paste chooser clicked with
// real mouse events, the result read back by vorna-cli as a second client.

#include "tests/shell/ShellConnectSupport.h"

#include "app/controls/Cpasteselect.h"
#include "app/controls/Cpresetselect.h"
#include "app/shell/GuiPrompter.h"
#include "files/Cpreset.h"
#include "files/StripCopyState.h"
#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/StripSections.h"

#include <cstring>

using namespace shelltest;

namespace
{
    // buildModel() runs before each access, so these helpers work whichever test runs first; the
    // references point into trees that outlive any one editor.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    // Strips are counted from zero: strip (2) is input 3 ("/ch/03", "Chn 03") and strip (6) is
    // input 7.
    Cchannel& strip (int k) { return *root().strips[k]; }

    /** Mouse and key events sent into the window that shows a component, as
        the windowing system would. */
    void clickOn (juce::Component& c)
    {
        // The component must be on a shown window: getPeer() is dereferenced without a check.
        auto& peer = *c.getPeer();
        // handleMouseEvent takes positions relative to the peer's top-level component, so the
        // centre is converted into its coordinates.
        const auto at = peer.getComponent().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        // One static clock for every call: each event is stamped 500 ms after the one before, so
        // timestamps keep rising across clicks and tests.
        static juce::int64 time = juce::Time::currentTimeMillis() + 300000;
        // Three events at one point: a move with no button, the press, the release.
        // currentModifiers is set to match each, so code that reads the current modifiers sees the
        // same state as the event.
        for (auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        {
            juce::ModifierKeys::currentModifiers = mods;
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, time += 500);
            pumpFor (5);
        }
    }

    // The key goes to the window, not to anyChild; the window's focused component receives it.
    void pressKey (juce::Component& anyChild, const juce::KeyPress& key)
    {
        anyChild.getPeer()->handleKeyPress (key);
        pumpFor (20);
    }

    // Walks the desktop's components from the last index down and returns the first direct child
    // of type Panel in a visible call-out box, or nullptr.
    template <typename Panel>
    Panel* shownInCallOut()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)); box != nullptr && box->isVisible())
                for (auto* child : box->getChildren())
                    if (auto* panel = dynamic_cast<Panel*> (child))
                        return panel;
        return nullptr;
    }

    void selectByClick (Editor& editor, int k)
    {
        // The selection is waited for up to 2 s but not checked here; a click that missed only
        // shows in the later expectations.
        clickOn (editor.content().getMixerPage().getStrip (k).getNameField());
        pumpUntil ([k] { return local().chan->selidx->getStep() == k; }, 2000);
    }

    /** Opens the chooser, leaves on only the given scopes by clicking the
        others off, and returns it; nullptr when it did not open. */
    Cpasteselect* openChooser (Editor& editor, std::initializer_list<int> keep)
    {
        editor.content().showPasteSelector();
        Cpasteselect* chooser = nullptr;
        // Both conditions are needed: the panel must be found in a call-out and already showing
        // before its buttons can take clicks.
        if (! pumpUntil ([&] { return (chooser = shownInCallOut<Cpasteselect>()) != nullptr && chooser->isShowing(); }, 3000))
            return nullptr;

        for (int k = 0; k < StripCopyPaste::numScopes; ++k)
        {
            // Only buttons whose state differs from the wish are clicked, so a scope already right
            // is left alone and duplicates in keep change nothing.
            const bool wanted = std::find (keep.begin(), keep.end(), k) != keep.end();
            if (chooser->getScopeButton (k).getToggleState() != wanted)
                clickOn (chooser->getScopeButton (k));
        }
        return chooser;
    }

    void setName (Cparam& p, const char* text)
    {
        // The length is passed as the byte count from strlen; an empty text clears the name with
        // length 0.
        p.setString (text, static_cast<int> (std::strlen (text)));
    }

    struct PasteOffline : ::testing::Test
    {
        // Members are built in declaration order, so data exists before the editor is constructed
        // and is destroyed after it.
        PrivateDataFolder data;
        Editor editor;
        // Only a name for a temporary file; SetUp makes it a directory and TearDown deletes it.
        juce::File folder = juce::File::createTempFile ("vorna-paste");

        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            editor.getWindow().toFront (true);
            folder.createDirectory();
            pumpFor (50);
        }

        void TearDown() override
        {
            folder.deleteRecursively();
            // Strips 2 and 6 and the selection are put back because the model trees outlive this
            // fixture.
            setName (*strip (2).config->name, "");
            strip (2).config->color->setStep (0);
            setName (*strip (6).config->name, "");
            strip (6).config->color->setStep (0);
            local().chan->selidx->setStep (0);
            pumpFor (100);
        }
    };
}

//==============================================================================
TEST_F (PasteOffline, AChannelPresetSavedThroughCtrlSDisarmsPasteAndANewCopyArmsIt)
{
    auto& copies = editor.content().getStripCopies();
    // The save dialog is answered with folder/preset through callAsync, so the choice arrives from
    // the message loop as a real dialog's would; the saving code writes it as preset.chn.
    editor.content().setFileChooser ([this] (const FileDialogInfo&, const juce::File&, std::function<void (const juce::File&)> chosen)
    {
        const auto answer = folder.getChildFile ("preset");
        juce::MessageManager::callAsync ([chosen, answer] { chosen (answer); });
    });

    setName (*strip (2).config->name, "Kick");
    strip (2).config->color->setStep (2);
    selectByClick (editor, 2);
    copies.copy();
    // The copy holds the selected strip's index, here 2 from the click before.
    ASSERT_EQ (copies.getCopiedStrip(), 2);

    // Ctrl+S on the mixer tab: "Save channel preset" writes the shared buffer.
    pressKey (editor.content(), juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0));
    Cpresetselect* saving = nullptr;
    // Ctrl+S on the mixer tab opens the preset saver in a call-out; its preset button starts the
    // save.
    ASSERT_TRUE (pumpUntil ([&] { return (saving = shownInCallOut<Cpresetselect>()) != nullptr && saving->isShowing(); }));
    clickOn (saving->getPresetButton());
    ASSERT_TRUE (pumpUntil ([&] { return folder.getChildFile ("preset.chn").existsAsFile(); }));

    // After the preset save no chooser opens, paste() returns false and strip 6 keeps its name.
    EXPECT_FALSE (copies.isPasteArmed());
    selectByClick (editor, 6);
    editor.content().showPasteSelector();
    pumpFor (200);
    EXPECT_EQ (shownInCallOut<Cpasteselect>(), nullptr) << "no chooser while Paste is off";
    EXPECT_FALSE (copies.paste());
    pumpFor (200);
    EXPECT_NE (strip (6).config->name->getString(), "Kick");

    // A fresh copy of strip 2 arms Paste again; only the config scope is kept for the paste.
    selectByClick (editor, 2);
    copies.copy();
    selectByClick (editor, 6);
    auto* chooser = openChooser (editor, { StripCopyPaste::config });
    ASSERT_NE (chooser, nullptr);
    clickOn (chooser->getPasteButton());
    EXPECT_TRUE (pumpUntil ([] { return strip (6).config->name->getString() == "Kick"; }));
    EXPECT_EQ (strip (6).config->color->getStep(), 2);
    // A successful paste closes the chooser.
    EXPECT_TRUE (pumpUntil ([] { return shownInCallOut<Cpasteselect>() == nullptr; }));
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM
namespace
{
    /** vorna-cli, the second client, run to its end; its standard output. */
    juce::String runCli (const std::vector<std::string>& arguments)
    {
        const auto program = buildFolder().getChildFile ("vorna-cli").getFullPathName().toStdString();
        std::vector<std::string> all { "--mixer", "127.0.0.1" };
        all.insert (all.end(), arguments.begin(), arguments.end());
        ChildProgram cli (program, all);
        // A non-zero exit, or no end within 20 s, yields text starting "failed: ", which callers
        // test with startsWith.
        if (cli.wait (20000) != 0)
            return "failed: " + cli.output();
        return cli.output().trim();
    }

    /** The values of a "get" answer line for address, without the address. */
    juce::String valuesIn (const juce::String& answer, const juce::String& address)
    {
        // The address must be followed by a space, so "/ch/07/config" does not match a
        // "/ch/07/config/name" line.
        for (const auto& line : juce::StringArray::fromLines (answer))
            if (line.startsWith (address + " "))
                return line.fromFirstOccurrenceOf (" ", false, false);
        // A missing address gives diagnostic text instead of empty, so a comparison fails and
        // shows the whole answer.
        return "(no " + address + " in: " + answer + ")";
    }

    struct PasteEndToEnd : ::testing::Test
    {
        void SetUp() override
        {
            // sim is declared first, so the simulated mixer runs before the editor is built and
            // outlives it.
            ASSERT_TRUE (sim.ready);
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            ASSERT_TRUE (connectAndPull (editor, answers));

            const auto remembered = "Connect to " + answers.model;
            pumpFor (200);
            // A question titled "Connect to " plus the model name, if shown after the pull, is
            // cancelled so it cannot take the clicks that follow.
            if (GuiPrompter::findQuestion (remembered) != nullptr)
                GuiPrompter::pressButton (remembered, "Cancel");
            editor.getWindow().toFront (true);
            pumpFor (50);
        }

        void TearDown() override
        {
            // The trees outlive the editor: put back what the test changed.
            for (int k : { 2, 6 })
            {
                setName (*strip (k).config->name, "");
                strip (k).config->color->setStep (0);
                strip (k).gate->on->setStep (0);
            }
            local().chan->selidx->setStep (0);
            pumpFor (100);
        }

        SimulatedMixer sim;
        PrivateDataFolder data;
        Editor editor;
        Answers answers;
    };
}

TEST_F (PasteEndToEnd, ConfigAndGateOfInput3PastedOntoInput7ReachTheMixer)
{
    const auto set = runCli ({ "set", "/ch/03/config", "Kick", "2", "/ch/03/gate", "ON", "GATE", "-30", "60", "8", "12.6", "116", "SELF" });
    ASSERT_FALSE (set.startsWith ("failed")) << set;
    // Up to 10 s for the second client's change to reach the editor's model before anything is
    // copied.
    ASSERT_TRUE (pumpUntil ([] { return strip (2).config->name->getString() == "Kick"
                                        && strip (2).gate->on->getStep() == 1; }, 10000));

    const auto before = runCli ({ "get", "/ch/03/config", "/ch/03/gate", "/ch/07/config" });
    // Skips the quoted name and the field after it; for values "Name" 1 a b this leaves "a b", the
    // rest of input 7's config.
    const auto sources7 = valuesIn (before, "/ch/07/config").fromFirstOccurrenceOf ("\" ", false, false)
                                                             .fromFirstOccurrenceOf (" ", false, false);
    ASSERT_FALSE (sources7.isEmpty()) << before;

    auto& copies = editor.content().getStripCopies();
    selectByClick (editor, 2);
    copies.copy();
    selectByClick (editor, 6);
    auto* chooser = openChooser (editor, { StripCopyPaste::config, StripCopyPaste::gate });
    ASSERT_NE (chooser, nullptr);
    // The chooser labels inputs from one, with two digits: strip 2 shows as Chn 03.
    EXPECT_EQ (chooser->getFromText(), "FROM: Chn 03");
    EXPECT_EQ (chooser->getToText(), "TO: Chn 07");
    if (auto* box = chooser->findParentComponentOfClass<juce::CallOutBox>())
    {
        EXPECT_TRUE (writePng (*box, "paste-select-callout.png"));
    }

    clickOn (chooser->getPasteButton());
    // The gate switching on in strip 6 is the visible end of the paste; the 300 ms after it let
    // the queued messages reach the mixer.
    ASSERT_TRUE (pumpUntil ([] { return strip (6).gate->on->getStep() == 1; }, 5000));
    pumpFor (300);   // the queue sends the last lines

    const auto after = runCli ({ "get", "/ch/07/config", "/ch/07/gate" });
    // Name and colour come from input 3, while input 7 keeps its own remaining config fields.
    EXPECT_EQ (valuesIn (after, "/ch/07/config"), "\"Kick\" 2 " + sources7) << after;
    EXPECT_EQ (valuesIn (after, "/ch/07/gate"), valuesIn (before, "/ch/03/gate")) << before << "\n" << after;

    // The second client renames input 3: a new copy carries the new name.
    const auto rename = runCli ({ "set", "/ch/03/config/name", "Snare" });
    ASSERT_FALSE (rename.startsWith ("failed")) << rename;
    // The copy must wait until the rename has reached the editor, or it would still carry "Kick".
    ASSERT_TRUE (pumpUntil ([] { return strip (2).config->name->getString() == "Snare"; }, 10000));

    selectByClick (editor, 2);
    copies.copy();
    selectByClick (editor, 6);
    chooser = openChooser (editor, { StripCopyPaste::config });
    ASSERT_NE (chooser, nullptr);
    clickOn (chooser->getPasteButton());
    ASSERT_TRUE (pumpUntil ([] { return strip (6).config->name->getString() == "Snare"; }, 5000));
    pumpFor (300);

    const auto renamed = runCli ({ "get", "/ch/07/config" });
    // The colour stays 2 because the second client changed only the name.
    EXPECT_EQ (valuesIn (renamed, "/ch/07/config"), "\"Snare\" 2 " + sources7) << renamed;
}
#endif
