// The connection through the editor's own objects against the simulated
// mixer on loopback: discovery answered through the controller, the
// direction question as an alert window, the Mixer -> PC synchronisation with
// its progress window, the title while connected and after a disconnect, a
// shut-down in the middle of a synchronisation, and two editors side by side.
//
// These tests do the connection page's part themselves (they note the
// discovery answer and fill in the name, address and model before asking the
// controller to connect), so the shell's own part is tested on its own;
// ConnectionThroughPageTest makes the same connection through the page.

#include "tests/shell/ShellConnectSupport.h"

#include "app/shell/GuiPrompter.h"
#include "app/meters/MainSoloMeter.h"
#include "link/OscSub.h"
#include "views/setup/ConnectPage.h"
#include "app/shell/SyncProgressWindow.h"
#include "app/controls/TreeText.h"

using namespace shelltest;

namespace
{
    const juce::String progressTitle = "Transferring parameters...";

    juce::String textOf (const Cparam* p) { return TreeText::toDisplay (p->getString().c_str()); }
}

TEST (ShellConnection, MixerToPcWithItsProgressWindowAndTheTitle)
{
    SimulatedMixer sim ({ "--name", "Stage Left", "--model", "DK18", "--firmware", "1.12" });
    ASSERT_TRUE (sim.ready);
    PrivateDataFolder data;
    Editor editor;
    ASSERT_TRUE (editor.waitForStartup());
    auto& content = editor.content();
    Answers answers;

    ASSERT_TRUE (discoverAndConnect (editor, answers));
    EXPECT_EQ (answers.model, "DK18");
    EXPECT_EQ (answers.ip, "127.0.0.1");
    EXPECT_EQ (answers.name, "Stage Left");
    EXPECT_EQ (answers.firmware, "1.12");

    // The direction question, with its exact texts.
    ASSERT_TRUE (pumpUntil ([] { return GuiPrompter::findQuestion (directionTitle) != nullptr; }));
    auto* question = GuiPrompter::findQuestion (directionTitle);
    EXPECT_TRUE (question->getChildren().size() >= 3);
    ASSERT_TRUE (GuiPrompter::pressButton (directionTitle, "Mixer -> PC"));

    ASSERT_TRUE (pumpUntil ([&] { return content.getSyncProgress().getWindow() != nullptr; }));
    EXPECT_EQ (content.getSyncProgress().getWindow()->getName(), progressTitle);

    ASSERT_TRUE (pumpUntil ([&] { return network().sync->getStep() == 1; }, 60000));
    EXPECT_TRUE (pumpUntil ([&] { return content.getSyncProgress().getWindow() == nullptr; }));
    EXPECT_EQ (network().syncDir->getStep(), 0);
    EXPECT_TRUE (content.getController().isConnected());

    // The mixer's own name came over with the pull.
    EXPECT_EQ (textOf (getMixerRoot()->prefs->name), "Stage Left");

    ASSERT_TRUE (pumpUntil ([&] { return editor.getWindow().getName() == "Vorna Edit [Stage Left, IP: 127.0.0.1]"; }))
        << editor.getWindow().getName();
    EXPECT_TRUE (writeWindowPng (editor.getWindow(), "shell-connected.png"));
    content.getWindows().openWindow (WindowIndex::setup);
    EXPECT_TRUE (writeWindowPng (*content.getWindows().getWindow (WindowIndex::setup), "shell-setup-window.png"));

    content.getController().disconnect();
    EXPECT_TRUE (pumpUntil ([&] { return editor.getWindow().getName() == "Vorna Edit [Device: (Not Connected)]"; }))
        << editor.getWindow().getName();
    EXPECT_EQ (network().status->getStep(), 1);

    content.getController().setConnectionEvents (&content.getMixerFinder());
}

TEST (ShellConnection, ShutDownWhileSynchronisingEndsWithinThreeSeconds)
{
    // A mixer that loses a few datagrams keeps the synchronisation busy for longer.
    SimulatedMixer sim ({ "--drop", "0.05" });
    ASSERT_TRUE (sim.ready);
    PrivateDataFolder data;
    auto editor = std::make_unique<Editor>();
    ASSERT_TRUE (editor->waitForStartup());
    Answers answers;

    ASSERT_TRUE (discoverAndConnect (*editor, answers));
    ASSERT_TRUE (pumpUntil ([] { return GuiPrompter::findQuestion (directionTitle) != nullptr; }));
    ASSERT_TRUE (GuiPrompter::pressButton (directionTitle, "Mixer -> PC"));
    ASSERT_TRUE (pumpUntil ([&] { return editor->content().getSyncProgress().getWindow() != nullptr; }));
    pumpFor (200);
    ASSERT_NE (editor->content().getSyncProgress().getWindow(), nullptr);   // still synchronising
    ASSERT_EQ (network().sync->getStep(), 0);

    const auto start = juce::Time::getMillisecondCounter();
    editor->quit();
    const auto elapsed = juce::Time::getMillisecondCounter() - start;
    EXPECT_LT (elapsed, 3000u);

    editor.reset();
    pumpFor (50);
    EXPECT_EQ (MainContentComponent::getInstance(), nullptr);
    EXPECT_TRUE (MainStateFile::getStateFile().existsAsFile());
}

#ifdef VORNA_EDIT_PROGRAM
TEST (ShellConnection, TwoEditorsRunSideBySide)
{
    SimulatedMixer sim;
    ASSERT_TRUE (sim.ready);

    PrivateDataFolder first, second;   // the second one is the environment now
    std::vector<std::unique_ptr<ChildProgram>> editors;
    for (auto* folder : { &first, &second })
        editors.push_back (std::make_unique<ChildProgram> (
            VORNA_EDIT_PROGRAM, std::vector<std::string> {},
            std::vector<std::string> { "VORNA_CONFIG_DIR=" + folder->get().getFullPathName().toStdString() }));

    // Each writes its factory state at start...
    for (auto* folder : { &first, &second })
    {
        const auto file = folder->get().getChildFile ("Vorna-Edit/VornaEdit.init");
        EXPECT_TRUE (pumpUntil ([&file] { return file.existsAsFile(); }, 10000)) << file.getFullPathName();
    }
    pumpFor (1500);
    for (auto& e : editors)
        EXPECT_TRUE (e->isRunning()) << e->output();

    // ...and its own window state at quit (Ctrl+C quits the application).
    for (auto& e : editors)
        e->signal (SIGINT);
    for (auto& e : editors)
        EXPECT_EQ (e->wait (5000), 0) << e->output();

    for (auto* folder : { &first, &second })
    {
        const auto text = folder->get().getChildFile ("Vorna-Edit/VornaEdit.init").loadFileAsString();
        EXPECT_TRUE (text.contains ("-localprefs/windows/main OFF \"")) << folder->get().getFullPathName();
        EXPECT_FALSE (text.contains ("-localprefs/windows/main OFF \"\""));
    }
}
#endif
