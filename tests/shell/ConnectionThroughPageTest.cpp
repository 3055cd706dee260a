// The whole connection as a user makes it, through the Setup window's
// Connection page, against the simulated mixer on loopback: discovery (the
// probe list pointed at 127.0.0.1), the "Connect" button, the direction
// question, the Mixer -> PC synchronisation with its progress window, the
// title, and "Connect" again to disconnect.

#include "tests/shell/ShellConnectSupport.h"

#include "app/shell/SyncProgressWindow.h"

using namespace shelltest;

namespace
{
    juce::Button* findButton (juce::Component& parent, const juce::String& text)
    {
        for (auto* c : parent.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (c); b != nullptr && b->getButtonText() == text)
                return b;
        return nullptr;
    }

    struct ProbeTargets
    {
        explicit ProbeTargets (const char* list) { ::setenv ("VORNA_DISCOVERY", list, 1); }
        ~ProbeTargets() { ::unsetenv ("VORNA_DISCOVERY"); }
    };
}

TEST (ShellConnectionPage, DiscoverConnectSynchroniseAndDisconnectThroughTheSetupWindow)
{
    SimulatedMixer sim ({ "--name", "FOH Rack", "--model", "DK16", "--firmware", "1.15" });
    ASSERT_TRUE (sim.ready);
    PrivateDataFolder data;
    ProbeTargets probes ("127.0.0.1");

    Editor editor;
    ASSERT_TRUE (startOnConnectPage (editor));
    auto& content = editor.content();
    auto& page = content.getConnectPage();

    // The start-up probe (and the keep-alive) find the mixer.
    ASSERT_TRUE (pumpUntil ([&] { return page.getDevices().size() > 0; }, 10000));
    EXPECT_EQ (network().status->getStep(), 1);
    page.selectDevice (0);
    EXPECT_EQ (page.getSelectedIp(), "127.0.0.1");

    auto* connect = findButton (page, "Connect");
    ASSERT_NE (connect, nullptr);
    ASSERT_TRUE (pumpUntil ([connect] { return connect->isEnabled(); }));
    connect->triggerClick();

    ASSERT_TRUE (pumpUntil ([] { return GuiPrompter::findQuestion ("Synchronize (recommended)") != nullptr; }, 10000));
    ASSERT_TRUE (GuiPrompter::pressButton ("Synchronize (recommended)", "Mixer -> PC"));
    ASSERT_TRUE (pumpUntil ([&] { return content.getSyncProgress().getWindow() != nullptr; }));
    ASSERT_TRUE (pumpUntil ([&] { return network().sync->getStep() == 1; }, 60000));
    EXPECT_TRUE (pumpUntil ([&] { return content.getSyncProgress().getWindow() == nullptr; }));
    EXPECT_EQ (content.getController().modelIndex(), 2);

    ASSERT_TRUE (pumpUntil ([&] { return editor.getWindow().getName() == "Vorna Edit [FOH Rack, IP: 127.0.0.1]"; }))
        << editor.getWindow().getName();
    EXPECT_TRUE (writeWindowPng (editor.getWindow(), "shell-connected-through-page.png"));
    EXPECT_TRUE (writeWindowPng (*content.getWindows().getWindow (WindowIndex::setup), "shell-connection-page.png"));

    connect->triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return editor.getWindow().getName() == "Vorna Edit [Device: (Not Connected)]"; }))
        << editor.getWindow().getName();
    EXPECT_FALSE (content.getController().isConnected());
}
