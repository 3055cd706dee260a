#pragma once

// Connecting a shell test's editor to the simulated mixer on loopback, doing
// the connection page's part by hand: note the discovery answer, fill in the
// name, address and model, ask the controller to connect and, where wanted,
// answer the direction question with "Mixer -> PC" and wait for the pull.
// Or, for the tests that go through the page itself, the editor started with
// its connection page showing.
//
// Message thread only; the answers object must outlive the connection (or
// the test hands the controller its page back before it goes).

#include "tests/shell/ShellTestSupport.h"

#include "app/shell/GuiPrompter.h"
#include "app/controls/TreeText.h"
#include "views/setup/ConnectPage.h"

#include "link/OscCom.h"
#include "link/UdpConnection.h"

#include "model/Clocal.h"

namespace shelltest
{
    inline const juce::String directionTitle = "Synchronize (recommended)";

    /** The last discovery answer, and how many came. */
    struct Answers : osc::ConnectionEvents
    {
        juce::String model, ip, name, firmware;
        int count = 0;

        void deviceAnswered (const juce::String& m, const juce::String& i, const juce::String& n, const juce::String& f) override
        {
            model = m; ip = i; name = n; firmware = f;
            ++count;
        }

        void statusAnswered (const juce::String&, const juce::String&) override {}
    };

    inline void setText (Cparam* p, const juce::String& text)
    {
        const auto bytes = TreeText::toBytes (text);
        p->setString (bytes.data(), static_cast<int> (bytes.size()));
    }

    inline Csetnetwork& network() { return *getLocalRoot()->setup->network; }

    /** Waits for the editor's start-up, then opens the Setup window on its
        connection page; true once the page shows. */
    inline bool startOnConnectPage (Editor& editor)
    {
        if (! editor.waitForStartup())
            return false;
        editor.windows().openWindow (WindowIndex::setup);
        return editor.content().getConnectPage().isShowing();
    }

    /** Finds the mixer on loopback, then connects; false when nobody answered. */
    inline bool discoverAndConnect (Editor& editor, Answers& answers)
    {
        auto& com = editor.content().getController();
        com.setConnectionEvents (&answers);
        com.retarget ("127.0.0.1");

        const bool found = pumpUntil ([&]
        {
            if (answers.count == 0)
                com.getConnection()->probe ("127.0.0.1");
            return answers.count > 0;
        }, 5000);
        if (! found)
            return false;

        setText (network().xname, answers.name);
        setText (network().ipaddr, answers.ip);
        setText (network().xmodel, answers.model);
        com.startConnection();
        return true;
    }

    /** Connects, then runs the Mixer -> PC synchronisation to its end. */
    inline bool connectAndPull (Editor& editor, Answers& answers)
    {
        if (! discoverAndConnect (editor, answers))
            return false;

        if (! pumpUntil ([] { return GuiPrompter::findQuestion (directionTitle) != nullptr; })
            || ! GuiPrompter::pressButton (directionTitle, "Mixer -> PC"))
            return false;

        return pumpUntil ([] { return network().sync->getStep() == 1; }, 60000);
    }
}
