// The connection page against simulated mixers on loopback (inside the
// loopback-only namespace, where broadcasts come back on loopback): discovery
// by broadcast and through the probe-target option, the device records, the
// remembered mixer, the firmware rule, selecting, connecting in both
// directions, disconnecting and the state of every control.

#include "tests/shell/ConnectPageTestSupport.h"

#include "files/StateFile.h"
#include "model/Cchannel.h"
#include "model/StripMix.h"

using namespace connecttest;

namespace
{
    const juce::String directionTitle = "Synchronize (recommended)";
    const juce::String pushTitle = "Synchronize from PC";
    const juce::String incompatibleTitle = "Incompatible Mixer Firmware!";

    /** The records as "No MODEL IP NAME FW" lines. */
    juce::StringArray recordsOf (const DeviceList& list)
    {
        juce::StringArray lines;
        for (int row = 0; row < list.size(); ++row)
        {
            juce::StringArray texts;
            for (int i = 0; i < DeviceList::numAttributes; ++i)
                texts.add (list.getText (row, i));
            lines.add (texts.joinIntoString (" "));
        }
        return lines;
    }

    /** The enabled and shown states of the page's controls, in one line for messages. */
    struct Controls
    {
        bool connectEnabled, connectOn, synchronizeEnabled, synchronizeOn, updateEnabled, renameEnabled,
             nameVisible, rescanEnabled, modelListEnabled;

        bool operator== (const Controls&) const = default;
    };

    std::ostream& operator<< (std::ostream& s, const Controls& c)
    {
        return s << "connect " << c.connectEnabled << c.connectOn << " sync " << c.synchronizeEnabled << c.synchronizeOn
                 << " update " << c.updateEnabled << " rename " << c.renameEnabled << c.nameVisible
                 << " rescan " << c.rescanEnabled << " model " << c.modelListEnabled;
    }

    Controls controlsOf (PageRig& rig)
    {
        auto& connect = rig.button ("Connect");
        auto& sync = rig.button ("Synchronize");
        const auto* nameBox = rig.find<xTextbox> ("xBox");
        const auto* modelList = rig.find<juce::ComboBox> ("xCombobox");
        return { connect.isEnabled(), connect.getToggleState(), sync.isEnabled(), sync.getToggleState(),
                 rig.button ("Update FW").isEnabled(), rig.button ("Rename Mixer").isEnabled(),
                 nameBox != nullptr && nameBox->isVisible(), rig.button ("Rescan").isEnabled(),
                 modelList != nullptr && modelList->isEnabled() };
    }

    juce::String statusText (PageRig& rig)
    {
        rig.page.repaint();
        juce::Image image (juce::Image::ARGB, ConnectPage::pageWidth, ConnectPage::pageHeight, true);
        juce::Graphics g (image);
        rig.page.paintEntireComponent (g, true);
        auto* label = rig.find<juce::Label> ("connect status");
        return label != nullptr ? label->getText() : juce::String();
    }

    bool waitForDevices (PageRig& rig, int count, int timeoutMs = 3000)
    {
        return pumpUntil ([&] { return rig.page.getDevices().size() >= count; }, timeoutMs);
    }

    /** Connects to the device of row through the Connect button and waits
        until the direction question has been answered and the
        synchronisation it started has ended. */
    bool connectThroughButton (PageRig& rig, int row)
    {
        Mouse mouse (rig.peer());
        mouse.click (rig.page.getTable(), rowCentre (rig.page.getTable(), row));
        rig.settle();
        const int questionsBefore = rig.prompter.count (directionTitle);
        mouse.click (rig.button ("Connect"));
        return pumpUntil ([&] { return rig.prompter.count (directionTitle) > questionsBefore && ! rig.com->isThreadRunning(); }, 30000)
            && rig.com->isConnected();
    }

    const std::vector<std::string> alpha { "--bind", "0.0.0.0", "--name", "Alpha", "--model", "DK18", "--firmware", "1.09" };
    const std::vector<std::string> bravo { "--bind", "127.0.0.2", "--name", "Bravo", "--model", "DK16", "--firmware", "1.08" };
}

TEST (ConnectPage, BroadcastAndTheProbeOptionFindTheMixers)
{
    Sim a (alpha), b (bravo);
    ASSERT_TRUE (a.ready && b.ready);
    PageRig rig;
    EXPECT_EQ (statusText (rig), "searching devices");

    // The default probes: 192.168.1.1 (unreachable here), no interface but
    // loopback, then 255.255.255.255. The mixer on 0.0.0.0 hears it, and so
    // does the one on 127.0.0.2 (a mixer listens for broadcasts as well).
    rig.page.scanNetwork();
    ASSERT_TRUE (waitForDevices (rig, 2));
    pumpFor (300);
    auto& devices = rig.page.getDevices();
    const int rowA = devices.findRow ("127.0.0.1");
    const int rowB = devices.findRow ("127.0.0.2");
    ASSERT_TRUE (rowA >= 0 && rowB >= 0);
    EXPECT_EQ (recordsOf (devices)[rowA], juce::String (rowA + 1) + " DK18 127.0.0.1 Alpha 1.09");
    EXPECT_EQ (recordsOf (devices)[rowB], juce::String (rowB + 1) + " DK16 127.0.0.2 Bravo 1.08");

    rig.settle();
    EXPECT_EQ (network().status->getStep(), 1);
    EXPECT_EQ (statusText (rig), "disconnected");

    // Answers again: one record each, numbers and places kept.
    const auto before = recordsOf (devices);
    rig.page.scanNetwork();
    pumpFor (400);
    EXPECT_EQ (recordsOf (devices), before);

    // The option replaces the probe list: only the mixer it names is asked,
    // and the rescan numbers from 1 again.
    {
        ProbeTargets targets ("127.0.0.2");
        rig.page.rescan();
        EXPECT_EQ (devices.size(), 0);
        EXPECT_EQ (rig.page.getSelectedRow(), -1);
        ASSERT_TRUE (waitForDevices (rig, 1));
        pumpFor (300);
    }
    EXPECT_EQ (recordsOf (devices), juce::StringArray ({ "1 DK16 127.0.0.2 Bravo 1.08" }));

    {
        ProbeTargets targets ("127.0.0.1");
        rig.page.scanNetwork();
        ASSERT_TRUE (waitForDevices (rig, 2));
    }
    EXPECT_EQ (recordsOf (devices), juce::StringArray ({ "1 DK16 127.0.0.2 Bravo 1.08", "2 DK18 127.0.0.1 Alpha 1.09" }));

    // The local addresses come from the interface list: only loopback here.
    auto* first = rig.find<juce::Label> ("local ip address");
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getText(), "127.0.0.1");
}

TEST (ConnectPage, RememberedMixerIsOfferedOnceAndItsOldFirmwareStopsTheConnection)
{
    Sim a (alpha), b (bravo);
    ASSERT_TRUE (a.ready && b.ready);
    ProbeTargets targets ("255.255.255.255,127.0.0.2");
    PageRig rig;
    setText (prefs().ipaddr, "127.0.0.2");
    rig.prompter.hold ("Connect to ");

    rig.page.scanNetwork();
    ASSERT_TRUE (waitForDevices (rig, 2));

    // Answers keep coming while the question is open: still one question.
    rig.page.scanNetwork();
    rig.page.rescan();
    ASSERT_TRUE (waitForDevices (rig, 2));
    pumpFor (300);
    ASSERT_EQ (rig.prompter.count ("Connect to "), 1);
    const auto* q = rig.prompter.last ("Connect to ");
    EXPECT_EQ (q->title, "Connect to DK16");
    EXPECT_EQ (q->message, "NAME: Bravo, IP: 127.0.0.2");
    EXPECT_EQ (q->buttons, juce::StringArray ({ "Connect", "Cancel" }));
    EXPECT_EQ (q->icon, PromptQuestion::Icon::question);

    // "Connect": selected, status asked; firmware 1.08 stops at the warning.
    ASSERT_TRUE (rig.prompter.answer ("Connect to ", "Connect"));
    ASSERT_TRUE (pumpUntil ([&] { return rig.prompter.count (incompatibleTitle) == 1; }));
    const auto* warning = rig.prompter.last (incompatibleTitle);
    EXPECT_EQ (warning->message, "Please update to latest version");
    EXPECT_EQ (warning->buttons, juce::StringArray ({ "Ok" }));
    EXPECT_EQ (warning->icon, PromptQuestion::Icon::warning);

    rig.settle();
    EXPECT_FALSE (rig.com->isConnected());
    EXPECT_EQ (rig.prompter.count (directionTitle), 0);
    EXPECT_EQ (rig.page.getSelectedIp(), "127.0.0.2");
    EXPECT_EQ (rig.page.getDevices().size(), 2);
    EXPECT_EQ (network().status->getStep(), 1);
    EXPECT_EQ (textOf (network().xname), "Bravo");
    EXPECT_EQ (textOf (network().version), "1.08");
    EXPECT_EQ (textOf (network().xmodel), "DK16");
    EXPECT_EQ (textOf (prefs().ipaddr), "127.0.0.2") << "not connected: the remembered address stays";

    // "Cancel" forgets the remembered address, so the question never comes again.
    setText (prefs().ipaddr, "127.0.0.1");
    rig.prompter.answerWith ("Connect to ", "Cancel");
    rig.page.rescan();
    ASSERT_TRUE (waitForDevices (rig, 2));
    pumpFor (300);
    EXPECT_EQ (rig.prompter.count ("Connect to "), 2);
    EXPECT_EQ (rig.prompter.last ("Connect to ")->title, "Connect to DK18");
    EXPECT_EQ (textOf (prefs().ipaddr), "");

    rig.page.rescan();
    ASSERT_TRUE (waitForDevices (rig, 2));
    pumpFor (300);
    EXPECT_EQ (rig.prompter.count ("Connect to "), 2);
}

TEST (ConnectPage, ConnectsInBothDirectionsAndTheControlsFollow)
{
    Sim a (alpha);
    ASSERT_TRUE (a.ready);
    PageRig rig;
    rig.prompter.answerWith (directionTitle, "Mixer -> PC");

    const Controls idle { false, false, false, false, false, false, false, true, true };
    EXPECT_EQ (controlsOf (rig), idle);

    rig.page.scanNetwork();
    ASSERT_TRUE (waitForDevices (rig, 1));
    rig.settle();
    EXPECT_EQ (controlsOf (rig), idle) << "nothing selected yet";

    // A click selects the row and points the controller at the mixer.
    Mouse mouse (rig.peer());
    mouse.click (rig.page.getTable(), rowCentre (rig.page.getTable(), 0));
    rig.settle();
    EXPECT_EQ (rig.page.getSelectedRow(), 0);
    EXPECT_EQ (rig.com->getTarget(), "127.0.0.1");
    const Controls selected { true, false, false, false, true, false, false, true, true };
    EXPECT_EQ (controlsOf (rig), selected);

    // Firmware 1.09 connects: Mixer -> PC.
    ASSERT_TRUE (connectThroughButton (rig, 0));
    rig.settle();
    EXPECT_TRUE (rig.com->isConnected());
    EXPECT_EQ (rig.prompter.count (directionTitle), 1);
    EXPECT_EQ (network().syncDir->getStep(), 0);
    EXPECT_EQ (textOf (prefs().ipaddr), "127.0.0.1") << "the connected mixer is remembered";
    EXPECT_EQ (textOf (network().xname), "Alpha");
    const Controls connected { true, true, true, true, true, true, true, false, false };
    EXPECT_EQ (controlsOf (rig), connected);
    EXPECT_EQ (statusText (rig), "connected [127.0.0.1]");
    EXPECT_TRUE (rig.find<juce::ToggleButton> ("sync to pc")->getToggleState());

    // Connect again while connected: disconnects.
    mouse.click (rig.button ("Connect"));
    rig.settle();
    EXPECT_FALSE (rig.com->isConnected());
    EXPECT_EQ (network().status->getStep(), 1);
    EXPECT_EQ (controlsOf (rig), selected);
    EXPECT_EQ (statusText (rig), "disconnected");

    // PC -> Mixer, confirmed: the editor's tree goes to the mixer.
    rig.prompter.answerWith (directionTitle, "PC -> Mixer");
    rig.prompter.answerWith (pushTitle, "Continue");
    ASSERT_TRUE (connectThroughButton (rig, 0));
    rig.settle();
    EXPECT_TRUE (rig.com->isConnected());
    EXPECT_EQ (rig.prompter.count (pushTitle), 1);
    EXPECT_EQ (network().syncDir->getStep(), 1);
    EXPECT_TRUE (rig.find<juce::ToggleButton> ("sync to dc")->getToggleState());
    EXPECT_EQ (controlsOf (rig), connected);

    // The direction buttons set the direction; Synchronize runs it again.
    mouse.click (*rig.find<juce::ToggleButton> ("sync to pc"));
    rig.settle();
    EXPECT_EQ (network().syncDir->getStep(), 0);
    mouse.click (rig.button ("Synchronize"));
    EXPECT_EQ (network().sync->getStep(), 0);
    ASSERT_TRUE (pumpUntil ([&] { return network().sync->getStep() == 1 && ! rig.com->isThreadRunning(); }, 30000));
    rig.settle();
    EXPECT_TRUE (rig.button ("Synchronize").getToggleState());

    // Disconnect by a double click on the row: reconnects at once after the status answer.
    mouse.doubleClick (rig.page.getTable(), rowCentre (rig.page.getTable(), 0));
    ASSERT_TRUE (pumpUntil ([&] { return rig.prompter.count (directionTitle) == 3; }, 5000));
    ASSERT_TRUE (pumpUntil ([&] { return network().sync->getStep() == 1 && ! rig.com->isThreadRunning(); }, 30000));
    EXPECT_TRUE (rig.com->isConnected());
}

TEST (ConnectPage, AnotherRowWhileConnectedAsksFirst)
{
    Sim a (alpha), b (bravo);
    ASSERT_TRUE (a.ready && b.ready);
    ProbeTargets targets ("255.255.255.255,127.0.0.2");
    PageRig rig;
    rig.prompter.answerWith (directionTitle, "Cancel");   // connected without a transfer
    rig.page.scanNetwork();
    ASSERT_TRUE (waitForDevices (rig, 2));
    const int rowA = rig.page.getDevices().findRow ("127.0.0.1");
    const int rowB = rig.page.getDevices().findRow ("127.0.0.2");
    ASSERT_TRUE (connectThroughButton (rig, rowA));
    rig.settle();
    ASSERT_TRUE (rig.com->isConnected());

    // "Cancel": the connected mixer stays selected.
    rig.prompter.answerWith ("Select new device", "Cancel");
    Mouse mouse (rig.peer());
    mouse.click (rig.page.getTable(), rowCentre (rig.page.getTable(), rowB));
    rig.settle();
    ASSERT_EQ (rig.prompter.count ("Select new device"), 1);
    const auto* q = rig.prompter.last ("Select new device");
    EXPECT_EQ (q->message, "Disconnect active device?");
    EXPECT_EQ (q->buttons, juce::StringArray ({ "Disconnect", "Cancel" }));
    EXPECT_TRUE (rig.com->isConnected());
    EXPECT_EQ (rig.page.getSelectedRow(), rowA);
    EXPECT_EQ (rig.page.getTable().getSelectedRow(), rowA);

    // "Disconnect": the other mixer is selected and the controller points at it.
    rig.prompter.answerWith ("Select new device", "Disconnect");
    mouse.click (rig.page.getTable(), rowCentre (rig.page.getTable(), rowB));
    rig.settle();
    EXPECT_FALSE (rig.com->isConnected());
    EXPECT_EQ (rig.page.getSelectedRow(), rowB);
    EXPECT_EQ (rig.com->getTarget(), "127.0.0.2");
    EXPECT_TRUE (rig.button ("Connect").isEnabled());
    EXPECT_FALSE (rig.button ("Connect").getToggleState());
}

TEST (ConnectPage, ManualAddressMustBeUnicast)
{
    PageRig rig;
    juce::TextEditor* editor = nullptr;
    for (auto* c : rig.page.getChildren())
        if (auto* e = dynamic_cast<juce::TextEditor*> (c); e != nullptr && dynamic_cast<xTextbox*> (c) == nullptr)
            editor = e;
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getTooltip(), "\"xxx.xxx.xxx.xxx\"");

    const struct { const char* typed; const char* target; } cases[] = {
        { "255.255.255.255", "255.255.255.255" },   // refused: the start target stays
        { "0.0.0.0", "255.255.255.255" },
        { "224.0.0.1", "255.255.255.255" },
        { "127.255.255.255", "255.255.255.255" },   // loopback's network broadcast
        { "127.0.0.9", "127.0.0.9" },
        { "10.0.0.300", "127.0.0.9" },
    };

    Mouse mouse (rig.peer());
    for (const auto& c : cases)
    {
        editor->setText (c.typed, false);
        mouse.click (rig.button ("Manual IP"));
        EXPECT_EQ (rig.com->getTarget(), c.target) << c.typed;
    }

    // Return in the editor does the same; the input takes digits and dots only.
    editor->setText ({}, false);
    editor->insertTextAtCaret ("127.0.0.abc1x");
    EXPECT_EQ (editor->getText(), "127.0.0.1");
    rig.page.textEditorReturnKeyPressed (*editor);
    EXPECT_EQ (rig.com->getTarget(), "127.0.0.1");
}

TEST (ConnectPage, OfflineModelListAndInitialize)
{
    PrivateDataFolder folder;
    PageRig rig;
    auto* list = rig.find<juce::ComboBox> ("xCombobox");
    ASSERT_NE (list, nullptr);
    ASSERT_EQ (list->getNumItems(), 3);
    EXPECT_EQ (list->getItemText (0), "DK18");
    EXPECT_EQ (list->getItemId (2), 3);
    EXPECT_EQ (list->getSelectedItemIndex(), 0);

    list->setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (prefs().xmodel->getStep(), 3);

    const struct { int value; int index; } follow[] = { { 2, 1 }, { 0, 0 }, { 3, 2 }, { 1, 0 } };
    for (const auto& f : follow)
    {
        prefs().xmodel->setStep (f.value);
        rig.settle();
        EXPECT_EQ (list->getSelectedItemIndex(), f.index) << f.value;
    }

    // "Initialize" offline: the factory state, written to the state file at once.
    auto* fader = getMixerRoot()->strips[0]->mix->fader;
    fader->setValue (-7.0f);
    const int before = fader->getStep();
    rig.prompter.answerWith ("Initialize ALL settings? ", "Ok");
    Mouse mouse (rig.peer());
    mouse.click (rig.button ("Initialize"));
    const auto* q = rig.prompter.last ("Initialize");
    ASSERT_NE (q, nullptr);
    EXPECT_EQ (q->title, "Initialize ALL settings? ");
    EXPECT_EQ (q->message, "");
    EXPECT_EQ (q->buttons, juce::StringArray ({ "Ok", "Cancel" }));
    EXPECT_NE (fader->getStep(), before);
    EXPECT_TRUE (getStateFile().existsAsFile());

    // "Update FW" does nothing without a selected row.
    EXPECT_FALSE (rig.button ("Update FW").isEnabled());
    rig.page.buttonClicked (&rig.button ("Update FW"));
    EXPECT_EQ (rig.prompter.count ("Update FW"), 0);
}

TEST (ConnectPage, RenamesTheConnectedMixer)
{
    Sim a (alpha);
    ASSERT_TRUE (a.ready);
    PageRig rig;
    rig.prompter.answerWith (directionTitle, "Cancel");
    rig.page.scanNetwork();
    ASSERT_TRUE (waitForDevices (rig, 1));
    ASSERT_TRUE (connectThroughButton (rig, 0));
    rig.settle();
    Mouse mouse (rig.peer());

    auto* nameBox = rig.find<xTextbox> ("xBox");
    ASSERT_NE (nameBox, nullptr);
    ASSERT_TRUE (nameBox->isVisible());
    nameBox->setText ("Front Of House", false);
    mouse.click (rig.button ("Rename Mixer"));
    rig.settle();

    EXPECT_EQ (textOf (getMixerRoot()->prefs->name), "Front Of House");
    EXPECT_EQ (rig.page.getDevices().getText (0, 3), "Front Of House");

    // The mixer has it too: its next discovery answer carries the new name.
    rig.com->disconnect();
    rig.settle();
    rig.page.scanNetwork();
    ASSERT_TRUE (pumpUntil ([&] { return rig.page.getDevices().size() == 1; }));
    pumpFor (300);
    EXPECT_EQ (rig.page.getDevices().getText (0, 3), "Front Of House");

    // "Update FW" with a selected row asks for the update file; a file of
    // another kind is refused with the alert and nothing is sent.
    juce::StringArray titles;
    const auto other = juce::File::createTempFile (".bin");
    other.replaceWithText ("not an update");
    rig.page.setFileChooser ([&] (const FileDialogInfo& d, const juce::File&, std::function<void (const juce::File&)> chosen)
    {
        titles.add (d.title);
        chosen (other);
    });
    rig.prompter.answerWith ("This wasn't a valid file...", "Ok");
    rig.page.buttonClicked (&rig.button ("Update FW"));
    EXPECT_EQ (titles, juce::StringArray ({ "Please select update file..." }));
    const auto* alert = rig.prompter.last ("This wasn't a valid file...");
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->message, "Failed to open update file...");
    EXPECT_FALSE (rig.page.getFirmwareWindow().isTransferring());
    other.deleteFile();
}
