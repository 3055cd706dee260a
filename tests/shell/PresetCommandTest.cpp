// The save and load commands of the main window: their default keys, the
// preset selector they show for the mixer page's tab, and a scene saved and
// loaded again through the selector, the file chooser answered by the test.

#include "tests/shell/ShellTestSupport.h"

#include "app/shell/GuiPrompter.h"
#include "app/shell/MainCommandManager.h"
#include "app/controls/Cpresetselect.h"
#include "files/FileDialogs.h"
#include "link/Prompter.h"
#include "model/Cchannel.h"
#include "model/StripSections.h"
#include "views/mixer/FaderSection.h"

#include <cstring>

using namespace shelltest;

namespace
{
    /** Answers every file dialog with the next file of its list and keeps the
        titles it was shown. */
    struct ScriptedChooser
    {
        // Dialog titles in the order the dialogs were opened; the save-and-load test reads entry 0
        // for the save dialog and entry 1 for the load dialog.
        juce::StringArray titles;
        // Answers are handed out first in, first out; once the list is empty, each further dialog
        // gets a default-constructed juce::File.
        juce::Array<juce::File> answers;

        // The returned chooser captures this object by pointer, so it records titles and takes
        // answers from this instance.
        Cpresetselect::Chooser function()
        {
            return [this] (const FileDialogInfo& dialog, const juce::File&, std::function<void (const juce::File&)> chosen)
            {
                titles.add (dialog.title);
                const auto answer = answers.isEmpty() ? juce::File() : answers.removeAndReturn (0);
                // The answer goes through callAsync instead of a direct call, so it arrives on a
                // later pass of the message loop, as a real dialog's would; the test has to pump
                // messages before the save or load shows.
                juce::MessageManager::callAsync ([chosen, answer] { chosen (answer); });
            };
        }
    };

    /** Records the alerts the file operations show. */
    struct RecordingPrompter : Prompter
    {
        // Each alert is stored as "title|message", the form the refusal test compares against.
        juce::StringArray shown;
        void ask (const PromptQuestion& q, std::function<void (int)> answered) override
        {
            shown.add (q.title + "|" + q.message);
            // Every question is answered at once with button 0, so no window is ever shown.
            if (answered != nullptr)
                answered (0);
        }
    };

    // Searches the desktop's top-level components from the highest index down for a visible
    // CallOutBox, and returns the first Cpresetselect among that box's direct children; nullptr
    // when no such box is shown, which is how the tests see that a box has closed.
    Cpresetselect* openSelector()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)); box != nullptr && box->isVisible())
                for (auto* child : box->getChildren())
                    if (auto* selector = dynamic_cast<Cpresetselect*> (child))
                        return selector;
        return nullptr;
    }

    // The name parameter of the first strip in the mixer root is the one value these tests save,
    // overwrite and check after loading.
    Cparam& nameOfChannel1()
    {
        return *getMixerRoot()->strips[0]->config->name;
    }

    void setName (Cparam& p, const char* text)
    {
        // The raw bytes and their count are passed, so the text goes in exactly as written.
        p.setString (text, static_cast<int> (std::strlen (text)));
    }

    // Each test gets a private data folder, a started editor, the scripted chooser and a temporary
    // folder for the preset files.
    struct PresetCommandTest : ::testing::Test
    {
        PrivateDataFolder data;
        Editor editor;
        ScriptedChooser chooser;
        // createTempFile only picks a unique name; SetUp makes it a directory and TearDown removes
        // it with everything in it.
        juce::File folder = juce::File::createTempFile ("vorna-presets");

        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            folder.createDirectory();
            // Every file dialog the selector opens is routed to the scripted chooser from here on.
            editor.content().setFileChooser (chooser.function());
        }

        void TearDown() override { folder.deleteRecursively(); }

        // Runs the command synchronously (false), then pumps messages until a selector box
        // appears; returns nullptr if pumpUntil gives up first, which each caller asserts against.
        Cpresetselect* invoke (int command)
        {
            MainCommandManager::get().invokeDirectly (command, false);
            Cpresetselect* selector = nullptr;
            pumpUntil ([&] { return (selector = openSelector()) != nullptr; });
            return selector;
        }
    };
}

TEST_F (PresetCommandTest, CtrlSAndCtrlLAreTheDefaultKeys)
{
    auto& keys = *MainCommandManager::get().getKeyMappings();
    EXPECT_EQ (keys.findCommandForKeyPress (juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0)),
               MainContentComponent::openSaveDialog);
    EXPECT_EQ (keys.findCommandForKeyPress (juce::KeyPress ('l', juce::ModifierKeys::ctrlModifier, 0)),
               MainContentComponent::openLoadDialog);

    const auto* info = MainCommandManager::get().getCommandForID (MainContentComponent::openSaveDialog);
    ASSERT_NE (info, nullptr);
    EXPECT_EQ (info->shortName, "Open the SAVE dialog relevant to active window tab");
    EXPECT_EQ (info->categoryName, "Main window");
}

TEST_F (PresetCommandTest, TheSelectorOffersThePresetOfTheCurrentTab)
{
    // Mixer page tabs and the save button text expected on each; tabs 0 and 9 both give the
    // channel preset.
    const struct { int tab; const char* save; } cases[] = {
        { 0, "Save channel preset" },
        { 3, "Save gate preset" },
        { 5, "Save compressor preset" },
        { 7, "Save output preset" },
        { 9, "Save channel preset" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tab);
        editor.content().getMixerPage().getTabs().setCurrentTabIndex (c.tab);

        auto* saving = invoke (MainContentComponent::openSaveDialog);
        ASSERT_NE (saving, nullptr);
        EXPECT_EQ (saving->getSceneButton().getButtonText(), "Save as scene");
        EXPECT_EQ (saving->getPresetButton().getButtonText(), c.save);
        // Dismissing the box and waiting until it has gone keeps openSelector from finding this
        // box again when the load command runs.
        saving->findParentComponentOfClass<juce::CallOutBox>()->dismiss();
        ASSERT_TRUE (pumpUntil ([] { return openSelector() == nullptr; }));

        auto* loading = invoke (MainContentComponent::openLoadDialog);
        ASSERT_NE (loading, nullptr);
        EXPECT_EQ (loading->getSceneButton().getButtonText(), "Load scene");
        // On the load side, every tab listed is expected to offer the channel preset.
        EXPECT_EQ (loading->getPresetButton().getButtonText(), "Load channel preset");
        loading->findParentComponentOfClass<juce::CallOutBox>()->dismiss();
        ASSERT_TRUE (pumpUntil ([] { return openSelector() == nullptr; }));
    }
}

TEST_F (PresetCommandTest, ASceneSavedThroughTheSelectorLoadsBack)
{
    setName (nameOfChannel1(), "Kick \xe9t\xe9");   // 8-bit bytes survive the trip

    // Saved under a name without extension: the scene extension is added.
    chooser.answers.add (folder.getChildFile ("show"));
    auto* saving = invoke (MainContentComponent::openSaveDialog);
    ASSERT_NE (saving, nullptr);
    // triggerClick presses the button without mouse events; the chooser then answers with "show"
    // from its list.
    saving->getSceneButton().triggerClick();

    // The file the save should produce: the chooser's answer with the scene extension appended.
    const auto file = folder.getChildFile ("show.scn");
    ASSERT_TRUE (pumpUntil ([&] { return file.existsAsFile(); }));
    EXPECT_TRUE (pumpUntil ([] { return openSelector() == nullptr; })) << "the box closes once a choice is made";
    EXPECT_EQ (chooser.titles[0], "Save as scene file...");

    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    // A std::string rather than a juce::String, so the name is searched for byte for byte.
    const std::string text (static_cast<const char*> (written.getData()), written.getSize());
    EXPECT_NE (text.find ("/ch/01/config \"Kick \xe9t\xe9\""), std::string::npos);
    EXPECT_EQ (text.find ("\n/-"), std::string::npos) << "no editor or status groups in a scene";

    // The name is changed first, so the later check shows that the load restored it.
    setName (nameOfChannel1(), "Other");
    chooser.answers.add (file);
    auto* loading = invoke (MainContentComponent::openLoadDialog);
    ASSERT_NE (loading, nullptr);
    loading->getSceneButton().triggerClick();

    EXPECT_TRUE (pumpUntil ([] { return nameOfChannel1().getString() == "Kick \xe9t\xe9"; }));
    EXPECT_EQ (chooser.titles[1], "Please select scene file...");
}

TEST_F (PresetCommandTest, ALoadOfAnotherKindOfFileIsRefusedWithTheAlert)
{
    RecordingPrompter prompter;
    // The recording prompter replaces the global one so the alert is captured instead of shown;
    // the editor's own prompter is put back before the checks.
    setPrompter (&prompter);

    const auto other = folder.getChildFile ("show.txt");
    ASSERT_TRUE (other.replaceWithText ("/ch/01/config \"Wrong\" 1 1 1\n"));
    setName (nameOfChannel1(), "Kept");

    chooser.answers.add (other);
    auto* loading = invoke (MainContentComponent::openLoadDialog);
    ASSERT_NE (loading, nullptr);
    loading->getSceneButton().triggerClick();

    EXPECT_TRUE (pumpUntil ([&] { return ! prompter.shown.isEmpty(); }));
    // The extra pumping gives a possible second alert time to appear, so the size check of 1 is
    // meaningful.
    pumpFor (100);
    setPrompter (&editor.content().getPrompter());

    ASSERT_EQ (prompter.shown.size(), 1);
    EXPECT_EQ (prompter.shown[0], juce::String (FileDialogs::invalidFileTitle) + "|" + FileDialogs::failedToOpenScene);
    EXPECT_EQ (nameOfChannel1().getString(), "Kept");
}
