// The connection page inside the whole editor: the start-up discovery by
// broadcast finds a simulated mixer serving on every address, a double click
// on its row connects, the direction question is answered on its alert
// window, and the Setup window's Connection tab is saved as a picture of the
// connected state (connect-page-connected.png beside the test program).

#include "tests/shell/ShellConnectSupport.h"

#include "app/shell/SyncProgressWindow.h"
#include "link/Discovery.h"

using namespace shelltest;

TEST (ConnectPageInEditor, StartupBroadcastFindsTheMixerAndADoubleClickConnects)
{
    SimulatedMixer sim ({ "--bind", "0.0.0.0", "--name", "Stage Left", "--model", "DK18", "--firmware", "1.09" });
    ASSERT_TRUE (sim.ready);
    PrivateDataFolder data;
    ::unsetenv (Discovery::probeVariable);   // the probes exactly as a user's editor sends them

    Editor editor;
    ASSERT_TRUE (startOnConnectPage (editor));
    auto& content = editor.content();
    auto& page = content.getConnectPage();
    ASSERT_TRUE (pumpUntil ([&] { return page.getDevices().size() == 1; }, 10000));
    EXPECT_EQ (page.getDevices().getText (0, 2), "127.0.0.1");
    EXPECT_EQ (page.getDevices().getText (0, 3), "Stage Left");

    // A double click on the row, as the user gives it.
    auto& table = page.getTable();
    const auto at = table.getRowPosition (0, true).getCentre().toFloat();
    auto& peer = *table.getPeer();
    const auto inPeer = peer.getComponent().getLocalPoint (&table, at);
    auto time = juce::Time::currentTimeMillis();
    for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys(),
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
    {
        juce::ModifierKeys::currentModifiers = mods;
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               time += 40);
    }

    ASSERT_TRUE (pumpUntil ([] { return GuiPrompter::findQuestion ("Synchronize (recommended)") != nullptr; }, 10000));
    ASSERT_TRUE (GuiPrompter::pressButton ("Synchronize (recommended)", "Mixer -> PC"));
    ASSERT_TRUE (pumpUntil ([&] { return network().sync->getStep() == 1; }, 60000));
    ASSERT_TRUE (pumpUntil ([&] { return content.getSyncProgress().getWindow() == nullptr; }));

    EXPECT_TRUE (content.getController().isConnected());
    EXPECT_EQ (getMixerRoot()->localprefs->ipaddr->getString(), "127.0.0.1");

    juce::Label* status = nullptr;
    for (auto* c : page.getChildren())
        if (c->getName() == "connect status")
            status = dynamic_cast<juce::Label*> (c);
    ASSERT_NE (status, nullptr);
    ASSERT_TRUE (pumpUntil ([status] { return status->getText() == "connected [127.0.0.1]"; }));

    auto* setup = content.getWindows().getWindow (WindowIndex::setup);
    ASSERT_NE (setup, nullptr);
    EXPECT_TRUE (writeWindowPng (*setup, "connect-page-connected.png"));
}
