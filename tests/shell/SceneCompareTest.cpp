// "Compare with file..." in the scene dialog: the chosen scene file against
// the editor's tree, shown in a read-only window as the list vorna-cli diff
// prints; the comparison changes nothing in the editor. Also the application
// icon of the main window.

#include "tests/shell/PeerInput.h"
#include "tests/shell/ShellTestSupport.h"

#include "app/controls/AppIcon.h"
#include "app/controls/Cpresetselect.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/SceneCompareWindow.h"
#include "files/SceneCompare.h"
#include "files/SceneFiles.h"
#include "model/Cchannel.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

#include <cstring>

using namespace shelltest;

namespace
{
    Croot& root() { buildModel(); return *getMixerRoot(); }

    /** The line of a written scene that starts with the address. */
    juce::String lineOf (const std::string& scene, const juce::String& address)
    {
        juce::StringArray lines;
        lines.addLines (juce::String (scene));
        for (const auto& l : lines)
            if (l.startsWith (address + " "))
                return l;
        return {};
    }

    class SceneCompareTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.content().setFileChooser ([this] (const FileDialogInfo& dialog, const juce::File&,
                                                     std::function<void (const juce::File&)> chosen)
            {
                titles.add (dialog.title);
                juce::MessageManager::callAsync ([chosen, f = answer] { chosen (f); });
            });
        }

        void TearDown() override { answer.deleteFile(); }

        PrivateDataFolder data;
        Editor editor;
        juce::StringArray titles;
        juce::File answer = juce::File::createTempFile ("scn");
    };
}

TEST_F (SceneCompareTest, TheDifferingNodesOfAFileAreListedAndNothingChanges)
{
    auto& fader = *root().strips[4]->mix->fader;
    auto& name = *root().strips[1]->config->name;

    ASSERT_TRUE (saveNodeFile (answer, &root(), 0));
    const auto fileScene = SceneCompare::sceneOfTree (root());

    fader.setStep (fader.getStep() > 500 ? 100 : 900);
    name.setString ("Bass DI", 7);
    const int faderStep = fader.getStep();
    const auto editorScene = SceneCompare::sceneOfTree (root());

    // Ctrl+L on the main window, then the third button of the selector.
    ASSERT_TRUE (raiseWindow (editor.getWindow()));
    PeerInput (editor.getWindow()).press (juce::KeyPress ('l', juce::ModifierKeys::ctrlModifier, 0));
    Cpresetselect* selector = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (selector = callOutContent<Cpresetselect>()) != nullptr; }));
    auto& compare = selector->getCompareButton();
    ASSERT_TRUE (compare.isShowing());
    EXPECT_EQ (compare.getButtonText(), "Compare with file...");
    PeerInput (compare).click (compare);

    SceneCompareWindow* shown = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (shown = editor.content().getSceneComparison()) != nullptr; }, 5000));
    EXPECT_EQ (titles, juce::StringArray ("Please select scene file to compare with..."));
    EXPECT_TRUE (shown->isVisible());
    EXPECT_EQ (shown->getName(), "Compare: " + answer.getFileName());
    EXPECT_TRUE (shown->isListReadOnly());
    EXPECT_EQ (shown->getSummary(), "2 nodes differ: - the editor, + " + answer.getFileName());

    // Tree order: input 2's configuration before input 5's mix; the editor's
    // line first. The same list the command-line comparison prints.
    const juce::StringArray expected { "-" + lineOf (editorScene, "/ch/02/config"), "+" + lineOf (fileScene, "/ch/02/config"),
                                       "-" + lineOf (editorScene, "/ch/05/mix"), "+" + lineOf (fileScene, "/ch/05/mix") };
    juce::StringArray listed;
    listed.addLines (shown->getListText().trimEnd());
    EXPECT_EQ (listed, expected) << shown->getListText();
    EXPECT_EQ (shown->getListText().toStdString(),
               SceneCompare::unifiedLines (SceneCompare::compare (editorScene, fileScene)));
    EXPECT_TRUE (lineOf (editorScene, "/ch/02/config").contains ("\"Bass DI\""));

    // Comparing loaded nothing.
    pumpFor (200);
    EXPECT_EQ (fader.getStep(), faderStep);
    EXPECT_EQ (name.getString(), "Bass DI");

    // Escape closes the window.
    ASSERT_TRUE (raiseWindow (*shown));
    PeerInput (*shown).press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (pumpUntil ([&] { return editor.content().getSceneComparison() == nullptr; }));
}

TEST_F (SceneCompareTest, AnEqualFileSaysSo)
{
    ASSERT_TRUE (saveNodeFile (answer, &root(), 0));

    ASSERT_TRUE (raiseWindow (editor.getWindow()));
    PeerInput (editor.getWindow()).press (juce::KeyPress ('l', juce::ModifierKeys::ctrlModifier, 0));
    Cpresetselect* selector = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (selector = callOutContent<Cpresetselect>()) != nullptr; }));
    PeerInput (selector->getCompareButton()).click (selector->getCompareButton());

    SceneCompareWindow* shown = nullptr;
    ASSERT_TRUE (pumpUntil ([&] { return (shown = editor.content().getSceneComparison()) != nullptr; }, 5000));
    EXPECT_EQ (shown->getSummary(), "No node differs between the editor and " + answer.getFileName());
    EXPECT_TRUE (shown->getListText().isEmpty());
}

TEST_F (SceneCompareTest, TheMainWindowCarriesTheApplicationIcon)
{
    const auto& icon = editor.getWindow().getAppIcon();
    ASSERT_TRUE (icon.isValid());
    EXPECT_EQ (icon.getWidth(), TaviApplication::MainWindow::iconSize);
    // Drawn from the SVG: transparent beyond the rounded corners, the accent
    // colour on the border, an opaque panel inside.
    EXPECT_EQ (icon.getPixelAt (0, 0).getAlpha(), 0);
    const auto border = icon.getPixelAt (icon.getWidth() / 2, 1 + icon.getHeight() * 5 / 256);
    EXPECT_NEAR (border.getGreen(), 0xf2, 8);
    EXPECT_NEAR (border.getBlue(), 0xe8, 8);
    EXPECT_EQ (icon.getPixelAt (icon.getWidth() / 2, icon.getHeight() - 20).getAlpha(), 255);
    EXPECT_NE (juce::String (AppIcon::svgText()).indexOf ("<svg"), -1);
}
