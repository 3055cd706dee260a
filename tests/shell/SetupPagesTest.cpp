// The Setup window's page set and its "Audio/Midi" and "Monitor" pages, in
// the editor's shown Setup window: offline with mouse events on the window,
// and end to end against the simulated mixer with vorna-cli as a second
// client.

#include "tests/shell/PeerMouse.h"
#include "tests/shell/ShellConnectSupport.h"

#include "app/controls/TreeText.h"
#include "app/shell/GuiPrompter.h"
#include "app/shell/UtilityWindows.h"
#include "views/setup/MixerSetup.h"
#include "views/setup/MonitorSetup.h"
#include "views/setup/SetupModule.h"

#include "model/ChangeSink.h"
#include "model/Cconfig.h"
#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/Croot.h"

#include <iostream>
#include <mutex>
#include <utility>
#include <vector>

using namespace shelltest;

namespace
{
    // Each accessor calls buildModel() first, so the trees exist on first use.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Csetupnode& setupNode() { buildModel(); return *getLocalRoot()->setup; }
    Cprefs& mixerPrefs() { return *root().prefs; }
    Csolo& solo() { return *root().config->solo; }

    /** Passes every record on to the queue and keeps a copy: what the tree
        asked to send. */
    class RecordingSink : public ChangeSink
    {
    public:
        // Installs itself as the change sink and keeps the previous one, which the destructor
        // reinstates; instances therefore nest in stack order, one per case below.
        RecordingSink() : next (getChangeSink()) { setChangeSink (this); }
        ~RecordingSink() override { setChangeSink (next); }

        // The copy is taken under the mutex, and the record is forwarded outside it so the
        // previous sink keeps working; with no previous sink the record is only kept.
        void postRecord (const ChangeRecord& record, bool suppressDuplicates) override
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                records.push_back (record);
            }
            if (next != nullptr)
                next->postRecord (record, suppressDuplicates);
        }

        /** Local changes of parameters with a mixer address: these would be sent. */
        std::vector<juce::String> mixerChanges()
        {
            // Keeps the paths of records with the local code whose pointer is a parameter node
            // with a path beginning with '/'; the pointer is cast to Cnode after only a null
            // check.
            const std::lock_guard<std::mutex> lock (mutex);
            std::vector<juce::String> out;
            for (const auto& r : records)
            {
                const auto* node = static_cast<const Cnode*> (r.pointer);
                if (r.code == RecordCode::local && node != nullptr && node->isParam() && node->getPath()[0] == '/')
                    out.push_back (node->getPath());
            }
            return out;
        }

    private:
        ChangeSink* next;
        std::mutex mutex;
        std::vector<ChangeRecord> records;
    };

    /** The steps of parameters a test changes, put back at its end (the trees outlive the editor). */
    class SavedSteps
    {
    public:
        // Reads every parameter's step at construction; the destructor writes them back with
        // setStep in list order.
        explicit SavedSteps (std::vector<Cparam*> params)
        {
            for (auto* p : params)
                saved.emplace_back (p, p->getStep());
        }
        ~SavedSteps()
        {
            for (auto& [p, step] : saved)
                p->setStep (step);
        }

    private:
        std::vector<std::pair<Cparam*, int>> saved;
    };

    // Every parameter the tests of this file change, apart from the monitor mute, which
    // MonitorControlsFollowTheMixer restores itself; each LAN address part and each setup midicfg
    // entry is added one by one.
    std::vector<Cparam*> touchedParams()
    {
        std::vector<Cparam*> params { mixerPrefs().clockrate, mixerPrefs().usbifcmode, mixerPrefs().midiconfig, mixerPrefs().lanMode,
                                      root().localprefs->xmodel, root().localprefs->invertmutes,
                                      root().config->linkEq, solo().source, solo().level, solo().sourcetrim,
                                      solo().dimatt, solo().dim };
        for (auto* p : mixerPrefs().lanAddr)
            params.push_back (p);
        for (auto* p : setupNode().midicfg)
            params.push_back (p);
        return params;
    }

    // The click point for a switch's tick box: 10 pixels in from the left at half height.
    juce::Point<int> tickBoxOf (juce::Component& c) { return { 10, c.getHeight() / 2 }; }

    /** The window of the Setup module, opened with F9 on the main window. */
    UtilityWindow* openSetupWithF9 (Editor& editor)
    {
        // Open flags live in the tree, which outlives earlier tests' editors.
        editor.windows().closeWindow (WindowIndex::setup);
        // The pump lets the close take effect before F9 opens the window again.
        pumpFor (50);
        editor.getWindow().toFront (true);
        PeerMouse keys (editor.getWindow());
        // If the window is not open within 3000 ms the helper returns nullptr, which SetUp's
        // ASSERT_NE turns into a failure.
        keys.press (juce::KeyPress (juce::KeyPress::F9Key));
        if (! pumpUntil ([&] { return editor.windows().isOpen (WindowIndex::setup); }, 3000))
            return nullptr;
        return editor.windows().getWindow (WindowIndex::setup);
    }

    /** Clicks the text end of a tab button (not its icon). */
    void clickTab (PeerMouse& mouse, SetupModule& module, int tab)
    {
        auto* button = module.getTabs().getTabbedButtonBar().getTabButton (tab);
        // 4 pixels in from the tab button's right edge, away from its icon.
        mouse.click (*button, { button->getWidth() - 4, button->getHeight() / 2 });
    }

    /** The Setup window shown offline on a DK18's model family. */
    class SetupPages : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            // Step 1 of xmodel is the family with USB choices in
            // UsbChoicesFollowTheModelFamilyWhileThePageIsShown.
            root().localprefs->xmodel->setStep (1);
            window = openSetupWithF9 (editor);
            ASSERT_NE (window, nullptr);
            ASSERT_TRUE (raiseWindow (*window));
        }

        SetupModule& module() { return editor.content().getSetupModule(); }
        // The page is dereferenced without a check, so the page at audioMidiTab must be a
        // MixerSetup (and the one at monitorTab a MonitorSetup).
        MixerSetup& audio() { return *dynamic_cast<MixerSetup*> (module().getPage (SetupModule::audioMidiTab)); }
        MonitorSetup& monitor() { return *dynamic_cast<MonitorSetup*> (module().getPage (SetupModule::monitorTab)); }

        // Declared first, so it is built first and destroyed last: the steps are put back after
        // the editor is gone.
        SavedSteps saved { touchedParams() };
        PrivateDataFolder data;
        Editor editor;
        UtilityWindow* window = nullptr;
    };
}

//==============================================================================
TEST_F (SetupPages, TabsCarryIconsThatSelectTheirTabAndLeaveThePagesTheirHeight)
{
    PeerMouse mouse (*window);
    auto& tabs = module().getTabs();
    // One page per tab, seven in all, as the icon strings below show.
    ASSERT_EQ (module().getNumPages(), SetupModuleTabbedComponent::numTabs);

    // One digit per tab, "1" where the icon is toggled on: "0000010" is the monitor tab at index
    // 5, "0000100" Audio/Midi at index 4.
    auto iconsOn = [&]
    {
        juce::String s;
        for (int t = 0; t < SetupModuleTabbedComponent::numTabs; ++t)
            s << (tabs.getIcon (t)->getToggleState() ? "1" : "0");
        return s;
    };

    for (int t = 0; t < SetupModuleTabbedComponent::numTabs; ++t)
    {
        EXPECT_EQ (tabs.getTabBackgroundColour (t), juce::Colour (0xff3e3e3e)) << "tab " << t;
        // Each icon's image is 72 pixels wide while its button is 36.
        EXPECT_EQ (tabs.getIcon (t)->getBounds().getWidth(), 36) << "tab " << t;
        EXPECT_EQ (tabs.getIcon (t)->getImageWidth(), 72) << "tab " << t;
    }

    // A click on an icon selects its tab; only the current tab's icon is on.
    mouse.click (*tabs.getIcon (SetupModule::monitorTab));
    EXPECT_EQ (module().getCurrentPage(), (int) SetupModule::monitorTab);
    EXPECT_EQ (iconsOn(), "0000010");

    clickTab (mouse, module(), SetupModule::audioMidiTab);
    EXPECT_EQ (module().getCurrentPage(), (int) SetupModule::audioMidiTab);
    EXPECT_EQ (iconsOn(), "0000100");

    // A click on the current tab's icon leaves it on.
    mouse.click (*tabs.getIcon (SetupModule::audioMidiTab));
    EXPECT_EQ (iconsOn(), "0000100");

    // The Monitor page's lowest captions end 336 pixels down.
    EXPECT_GE (audio().getHeight(), 336);
    // The window is 406 pixels high with the page at least 336.
    EXPECT_EQ (window->getHeight(), 406);
}

TEST_F (SetupPages, ATabChangeGivesTheWorkingCopyThePreferencesChangedMeanwhile)
{
    PeerMouse mouse (*window);
    clickTab (mouse, module(), SetupModule::audioMidiTab);

    // A lanMode step other than the current one: 2 when it is 1, otherwise 1.
    const int dhcp = mixerPrefs().lanMode->getStep() == 1 ? 2 : 1;
    mixerPrefs().lanMode->setStep (dhcp);
    const int address[] = { 192, 168, 1, 20 };
    for (int i = 0; i < 4; ++i)
        mixerPrefs().lanAddr[i]->setStep (address[i]);
    // The clock rate is no network page's: its copy waits for a tab change.
    // (The LAN page takes its own group at once.)
    const int rate = 1 - mixerPrefs().clockrate->getStep();
    mixerPrefs().clockrate->setStep (rate);
    pumpFor (50);
    // The working copy under setupNode().prefs still holds the old rate until a tab change.
    EXPECT_NE (setupNode().prefs->clockrate->getStep(), rate);

    clickTab (mouse, module(), SetupModule::lanTab);
    EXPECT_EQ (setupNode().prefs->clockrate->getStep(), rate);
    EXPECT_EQ (setupNode().prefs->lanMode->getStep(), dhcp);
    // The four address parts, each set above, come out dotted from the working copy's first lanip
    // parameter.
    EXPECT_EQ (TreeText::formatParam (*setupNode().network->lanip[0]), "192.168.1.20");
}

TEST_F (SetupPages, PassThroughAddsSixtyFourAndDisablesTheOtherMidiSwitches)
{
    PeerMouse mouse (*window);
    clickTab (mouse, module(), SetupModule::audioMidiTab);
    auto& midi = *mixerPrefs().midiconfig;
    // Step 3 ticks the first two switches; waiting for dinTx makes sure the page has taken the
    // value before the checks.
    midi.setStep (3);
    ASSERT_TRUE (pumpUntil ([&] { return audio().getSwitch (MixerSetup::dinTx).getToggleState(); }));

    auto& passThru = audio().getSwitch (MixerSetup::usbDinPassThru);
    // One digit per switch from dinRx to usbDinPassThru, seven in all.
    auto enabledSwitches = [&]
    {
        juce::String s;
        for (int k = MixerSetup::dinRx; k <= MixerSetup::usbDinPassThru; ++k)
            s << (audio().getSwitch (k).isEnabled() ? "1" : "0");
        return s;
    };
    EXPECT_EQ (enabledSwitches(), "1111111");

    // Pass-through adds bit 6: 3 + 64 = 67, shown as %1000011, and leaves only its own switch
    // enabled.
    mouse.click (passThru, tickBoxOf (passThru));
    ASSERT_TRUE (pumpUntil ([&] { return midi.getStep() == 3 + 64; })) << midi.getStep();
    EXPECT_TRUE (pumpUntil ([&] { return enabledSwitches() == "0000001"; })) << enabledSwitches();
    EXPECT_EQ (TreeText::formatParam (midi), "%1000011");

    // A DIN switch clicked while disabled changes nothing.
    auto& dinRx = audio().getSwitch (MixerSetup::dinRx);
    // dinRx is disabled here, so its click must leave 67 untouched.
    mouse.click (dinRx, tickBoxOf (dinRx));
    pumpFor (50);
    EXPECT_EQ (midi.getStep(), 3 + 64);

    mouse.click (passThru, tickBoxOf (passThru));
    ASSERT_TRUE (pumpUntil ([&] { return midi.getStep() == 3; })) << midi.getStep();
    EXPECT_TRUE (pumpUntil ([&] { return enabledSwitches() == "1111111"; })) << enabledSwitches();

    // Each switch is its own bit.
    mouse.click (dinRx, tickBoxOf (dinRx));
    EXPECT_TRUE (pumpUntil ([&] { return midi.getStep() == 2; })) << midi.getStep();
    auto& usbOsc = audio().getSwitch (MixerSetup::usbOsc);
    mouse.click (usbOsc, tickBoxOf (usbOsc));
    EXPECT_TRUE (pumpUntil ([&] { return midi.getStep() == 2 + 32; })) << midi.getStep();
}

TEST_F (SetupPages, MidiConfigFromTheMixerSetsTheSwitchesAndNothingGoesBack)
{
    PeerMouse mouse (*window);
    clickTab (mouse, module(), SetupModule::audioMidiTab);
    // Every case starts from 0 with all switches unticked.
    mixerPrefs().midiconfig->setStep (0);
    pumpFor (100);

    auto ticks = [&]
    {
        juce::String s;
        for (int k = MixerSetup::dinRx; k <= MixerSetup::usbDinPassThru; ++k)
            s << (audio().getSwitch (k).getToggleState() ? "1" : "0");
        return s;
    };

    struct Case { const char* name; std::vector<int> arrivals; const char* ticks; };
    // Switch k is bit k: 5 is bits 0 and 2, "1010000"; 18 is bits 1 and 4, "0100100"; 64 is
    // pass-through alone.
    const Case cases[] = {
        { "5: DIN Rx and DIN X-OSC", { 5 }, "1010000" },
        { "pass-through from the mixer", { 64 }, "0000001" },
        { "two values at once: the last one wins", { 5, 18 }, "0100100" },
        { "back to none", { 0 }, "0000000" },
    };
    for (const auto& c : cases)
    {
        // A fresh sink per case, so mixerChanges sees only this case's records; receiveStep brings
        // the value in as the mixer's, which must not be sent back.
        RecordingSink sink;
        for (int value : c.arrivals)
            mixerPrefs().midiconfig->receiveStep (value);
        EXPECT_TRUE (pumpUntil ([&] { return ticks() == c.ticks; })) << c.name << ": " << ticks();
        // The extra 100 ms checks that the ticks stay, not just that they passed through the
        // wanted state.
        pumpFor (100);
        EXPECT_EQ (ticks(), c.ticks) << c.name;
        EXPECT_EQ (mixerPrefs().midiconfig->getStep(), c.arrivals.back()) << c.name;
        // The streamed message runs only on failure, when the list is non-empty, so front() has an
        // element.
        EXPECT_TRUE (sink.mixerChanges().empty()) << c.name << ": sent " << sink.mixerChanges().front();
    }
}

TEST_F (SetupPages, UsbChoicesFollowTheModelFamilyWhileThePageIsShown)
{
    PeerMouse mouse (*window);
    clickTab (mouse, module(), SetupModule::audioMidiTab);
    // With usbifcmode at 1, button 1 of the group is the ticked one on families with USB.
    mixerPrefs().usbifcmode->setStep (1);

    struct Case { int family; bool usb; };
    // Families 0 and 1 have USB choices, 2 and 3 none; the order changes in both directions.
    const Case cases[] = { { 2, false }, { 0, true }, { 3, false }, { 1, true } };
    for (const auto& c : cases)
    {
        root().localprefs->xmodel->setStep (c.family);
        auto& usbRx = audio().getSwitch (MixerSetup::usbRx);
        EXPECT_TRUE (pumpUntil ([&] { return usbRx.isEnabled() == c.usb; })) << "family " << c.family;
        auto& group = audio().getUsbInterface();
        EXPECT_EQ (group.isEnabled(), c.usb) << "family " << c.family;
        // Without USB both group buttons stay unticked although usbifcmode is 1; the DIN switches
        // stay enabled.
        EXPECT_EQ (group.getButton (1)->getToggleState(), c.usb) << "family " << c.family;
        EXPECT_FALSE (group.getButton (0)->getToggleState()) << "family " << c.family;
        for (int k = MixerSetup::usbRx; k <= MixerSetup::usbOsc; ++k)
            EXPECT_EQ (audio().getSwitch (k).isEnabled(), c.usb) << "family " << c.family << " switch " << k;
        for (int k = MixerSetup::dinRx; k <= MixerSetup::dinXosc; ++k)
            EXPECT_TRUE (audio().getSwitch (k).isEnabled()) << "family " << c.family << " switch " << k;
        EXPECT_EQ (audio().getSwitch (MixerSetup::usbDinPassThru).isVisible(), c.usb) << "family " << c.family;
    }

    // The mixer's choice arriving on a family without USB leaves the group off.
    root().localprefs->xmodel->setStep (3);
    // Even a 0 from the mixer leaves button 0 unticked on family 3.
    mixerPrefs().usbifcmode->receiveStep (0);
    pumpFor (100);
    EXPECT_FALSE (audio().getUsbInterface().getButton (0)->getToggleState());
}

TEST_F (SetupPages, MonitorControlsFollowTheMixer)
{
    PeerMouse mouse (*window);
    clickTab (mouse, module(), SetupModule::monitorTab);

    struct Case { Cparam* param; int step; int fader; };
    const Case cases[] = {
        { solo().level, 120, MonitorSetup::levelFader },
        { solo().sourcetrim, 10, MonitorSetup::trimFader },
        { solo().dimatt, 5, MonitorSetup::dimFader },
    };
    for (const auto& c : cases)
    {
        // Each value arrives as the mixer's; the fader's value must equal the step, and the value
        // box must show exactly its parameterText, beginning with the tree's formatted value.
        c.param->receiveStep (c.step);
        auto& f = monitor().getFader (c.fader);
        EXPECT_TRUE (pumpUntil ([&] { return (int) f.getValue() == c.step; })) << c.param->getPath();
        EXPECT_EQ (monitor().getValueBox (c.fader).getText(), monitor().getValueBox (c.fader).parameterText()) << c.param->getPath();
        EXPECT_TRUE (monitor().getValueBox (c.fader).getText().startsWith (TreeText::formatParam (*c.param))) << c.param->getPath();
    }

    // Step 5 is shown as "USB 17/18", the source the command-line client reads back as U1718 in
    // the end-to-end test.
    solo().source->receiveStep (5);
    EXPECT_TRUE (pumpUntil ([&] { return monitor().getSource().getText() == "USB 17/18"; }));
    solo().dim->receiveStep (1);
    EXPECT_TRUE (pumpUntil ([&] { return monitor().getDim().getToggleState(); }));

    // A click on "Mute" writes the parameter; the button lights when the change comes back.
    const int muteBefore = solo().mute->getStep();
    mouse.click (monitor().getMute());
    EXPECT_TRUE (pumpUntil ([&] { return solo().mute->getStep() != muteBefore; }));
    EXPECT_TRUE (pumpUntil ([&] { return monitor().getMute().getToggleState() == (solo().mute->getStep() == 1); }));
    // The mute is not among touchedParams, so it is put back here.
    solo().mute->setStep (muteBefore);
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    /** The click on an item of the open drop-down list; false when no list
        stayed open to click in. */
    bool pickMenuItem (int index)
    {
        // The SafePointer turns null if the list is deleted, which the second check after the pump
        // relies on.
        juce::Component::SafePointer<juce::Component> menu;
        pumpUntil ([&]
        {
            auto& desktop = juce::Desktop::getInstance();
            // The list is taken as a showing desktop component with exactly 15 children that is
            // not a ResizableWindow; the last such component found wins.
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent (i); c->isShowing() && c->getNumChildComponents() == 15
                                                        && dynamic_cast<juce::ResizableWindow*> (c) == nullptr)
                    menu = c;
            return menu != nullptr;
        }, 3000);
        if (menu == nullptr)
            return false;

        pumpFor (300);   // a menu ignores a release right after it opened
        // The list may have closed during the 300 ms wait.
        if (menu == nullptr)
            return false;
        PeerMouse mouse (*menu);
        // The child at index is clicked as the item to choose.
        mouse.click (*menu->getChildComponent (index));
        return true;
    }

    /** Chooses item index of a focused drop-down list with the arrow keys. */
    void chooseWithKeys (PeerMouse& keys, Cparam& param, int index)
    {
        // At most 20 presses, each one step towards index, waiting up to 1000 ms for the step to
        // move; the loop ends as soon as the step equals index.
        for (int i = 0; i < 20 && param.getStep() != index; ++i)
        {
            const int before = param.getStep();
            keys.press (juce::KeyPress (before < index ? juce::KeyPress::downKey : juce::KeyPress::upKey));
            pumpUntil ([&] { return param.getStep() != before; }, 1000);
        }
    }

    /** The simulated mixer of a given model, logging every datagram; the
        editor's window shown, connected to it and synchronised Mixer -> PC. */
    class SetupEndToEnd : public ::testing::Test
    {
    protected:
        // --verbose makes the simulated mixer log each datagram, which receivedSinceMark reads
        // back; the model defaults to DK18.
        explicit SetupEndToEnd (const char* model = "DK18")
            : sim (VORNA_SIM_PROGRAM, { "--verbose", "--model", model })
        {
        }

        void SetUp() override
        {
            // The editor connects only after the simulated mixer reports it is listening.
            ASSERT_TRUE (sim.waitForOutput ("listening"));
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            ASSERT_TRUE (connectAndPull (editor, answers));

            // A "Connect to <model>" question may come up after connecting; it is cancelled, and
            // the wait for no modal components lets F9 reach the main window.
            const auto remembered = "Connect to " + answers.model;
            pumpFor (200);
            if (GuiPrompter::findQuestion (remembered) != nullptr)
                GuiPrompter::pressButton (remembered, "Cancel");
            auto& modals = *juce::ModalComponentManager::getInstance();
            ASSERT_TRUE (pumpUntil ([&] { return modals.getNumModalComponents() == 0; }, 5000));

            window = openSetupWithF9 (editor);
            ASSERT_NE (window, nullptr);
            ASSERT_TRUE (raiseWindow (*window));
        }

        void TearDown() override
        {
            // SIGTERM, then up to 5000 ms for the simulated mixer to end.
            sim.signal (SIGTERM);
            sim.wait (5000);
        }

        SetupModule& module() { return editor.content().getSetupModule(); }
        MixerSetup& audio() { return *dynamic_cast<MixerSetup*> (module().getPage (SetupModule::audioMidiTab)); }
        MonitorSetup& monitor() { return *dynamic_cast<MonitorSetup*> (module().getPage (SetupModule::monitorTab)); }

        /** Datagrams with a value (not queries) the mixer received for this
            address since mark(). */
        int receivedSinceMark (const juce::String& address)
        {
            // Only output after mark is read; lines beginning with "<" that contain the address
            // count, except lines containing " , (".
            const auto lines = juce::StringArray::fromLines (sim.output().substring (mark));
            int n = 0;
            for (const auto& line : lines)
                if (line.startsWith ("<") && line.contains (address) && ! line.contains (" , ("))
                    ++n;
            return n;
        }
        // Sets mark to the current length of the output, so later counts see only what follows.
        void setMark() { mark = sim.output().length(); }

        ChildProgram sim;
        // After sim, so the steps are put back before the simulated mixer is stopped and
        // destroyed; answers is declared before editor and so outlives it.
        SavedSteps saved { touchedParams() };
        PrivateDataFolder data;
        Answers answers;   // the controller reports to it until the editor is gone
        Editor editor;
        UtilityWindow* window = nullptr;
        int mark = 0;
    };

    class SetupEndToEndDk12 : public SetupEndToEnd
    {
    protected:
        // The same fixture on a DK12.
        SetupEndToEndDk12() : SetupEndToEnd ("DK12") {}
    };
}

TEST_F (SetupEndToEnd, AudioAndMonitorPagesTravelBothWaysWithTheMixer)
{
    PeerMouse mouse (*window);

    // "Audio/Midi": 44.1 kHz reaches the mixer.
    clickTab (mouse, module(), SetupModule::audioMidiTab);
    ASSERT_EQ (module().getCurrentPage(), (int) SetupModule::audioMidiTab);
    // Button 1 of the clock-rate group is 44.1 kHz; the tree has step 1 right after the click,
    // before any pump.
    auto& rate44 = *audio().getClockRate().getButton (1);
    mouse.click (rate44, tickBoxOf (rate44));
    EXPECT_EQ (mixerPrefs().clockrate->getStep(), 1);
    pumpFor (200);
    const auto rate = runCli ({ "get", "/-prefs/clockrate" });
    EXPECT_TRUE (rate.endsWith (" 44K1")) << rate;

    // The second client unticks "EQ".
    EXPECT_FALSE (runCli ({ "set", "/config/linkcfg/eq", "ON" }).startsWith ("failed"));
    auto& eq = audio().getSwitch (MixerSetup::linkEq);
    ASSERT_TRUE (pumpUntil ([&] { return eq.getToggleState(); }, 10000));
    EXPECT_FALSE (runCli ({ "set", "/config/linkcfg/eq", "OFF" }).startsWith ("failed"));
    EXPECT_TRUE (pumpUntil ([&] { return ! eq.getToggleState(); }, 10000));

    // A midiconfig from the mixer ticks its switches and is not sent back;
    // "Channel ON buttons" is the editor's own and is not sent at all.
    setMark();
    EXPECT_FALSE (runCli ({ "set", "/-prefs/midiconfig", "5" }).startsWith ("failed"));
    // midiconfig 5 is bits 0 and 2: "1010000".
    const juce::String expected = "1010000";
    auto ticks = [&]
    {
        juce::String s;
        for (int k = MixerSetup::dinRx; k <= MixerSetup::usbDinPassThru; ++k)
            s << (audio().getSwitch (k).getToggleState() ? "1" : "0");
        return s;
    };
    EXPECT_TRUE (pumpUntil ([&] { return ticks() == expected; }, 10000)) << ticks();
    auto& channelOn = audio().getSwitch (MixerSetup::channelOnButtons);
    // The click sets invertmutes in the local prefs at once.
    mouse.click (channelOn, tickBoxOf (channelOn));
    EXPECT_EQ (root().localprefs->invertmutes->getStep(), 1);
    pumpFor (500);
    // After 500 ms exactly one midiconfig datagram, the second client's, and none for the local
    // prefs.
    EXPECT_EQ (receivedSinceMark ("/-prefs/midiconfig"), 1) << "only the second client's set";
    EXPECT_EQ (receivedSinceMark ("/-localprefs"), 0);

    pumpFor (200);
    EXPECT_TRUE (writeWindowPng (*window, "setup-audio-midi-dk18.png"));
    std::cout << "picture: " << buildFolder().getChildFile ("setup-audio-midi-dk18.png").getFullPathName() << std::endl;

    // "Monitor": the monitor source chosen from the list reaches the mixer.
    clickTab (mouse, module(), SetupModule::monitorTab);
    ASSERT_EQ (module().getCurrentPage(), (int) SetupModule::monitorTab);
    mouse.click (monitor().getSource());
    // First the pop-up list; if it did not stay open or the step did not reach 5 within 2000 ms,
    // the arrow keys choose instead.
    if (! pickMenuItem (5) || ! pumpUntil ([&] { return solo().source->getStep() == 5; }, 2000))
    {
        // Without a window manager the list may close at once; the box keeps
        // the focus from the click and takes the arrow keys.
        std::cout << "monitor source chosen with the arrow keys" << std::endl;
        // Any list still open is closed before the keys are pressed.
        juce::PopupMenu::dismissAllActiveMenus();
        pumpFor (100);
        chooseWithKeys (mouse, *solo().source, 5);
    }
    EXPECT_TRUE (pumpUntil ([&] { return solo().source->getStep() == 5; })) << solo().source->getStep();
    pumpFor (200);
    const auto source = runCli ({ "get", "/config/solo/source" });
    // The mixer reports the chosen source as U1718.
    EXPECT_TRUE (source.endsWith (" U1718")) << source;

    // The second client lights "Dim" and moves the monitor level.
    EXPECT_FALSE (runCli ({ "set", "/config/solo/dim", "ON" }).startsWith ("failed"));
    EXPECT_TRUE (pumpUntil ([&] { return monitor().getDim().getToggleState(); }, 10000));
    EXPECT_FALSE (runCli ({ "set", "/config/solo/level", "-10" }).startsWith ("failed"));
    auto& levelBox = monitor().getValueBox (MonitorSetup::levelFader);
    // The level box shows the value the second client set, -10.
    EXPECT_TRUE (pumpUntil ([&] { return levelBox.getText().startsWith ("-10"); }, 10000)) << levelBox.getText();

    pumpFor (200);
    EXPECT_TRUE (writeWindowPng (*window, "setup-monitor-dk18.png"));
    std::cout << "picture: " << buildFolder().getChildFile ("setup-monitor-dk18.png").getFullPathName() << std::endl;
}

TEST_F (SetupEndToEndDk12, NoUsbChoicesOnADk12)
{
    PeerMouse mouse (*window);
    clickTab (mouse, module(), SetupModule::audioMidiTab);
    ASSERT_EQ (module().getCurrentPage(), (int) SetupModule::audioMidiTab);

    // On a DK12 the USB group and switches are disabled and pass-through is hidden.
    EXPECT_FALSE (audio().getUsbInterface().isEnabled());
    for (int k = MixerSetup::usbRx; k <= MixerSetup::usbOsc; ++k)
        EXPECT_FALSE (audio().getSwitch (k).isEnabled()) << "switch " << k;
    EXPECT_FALSE (audio().getSwitch (MixerSetup::usbDinPassThru).isVisible());

    // A click on the inactive group sends nothing.
    setMark();
    auto& twoByTwo = *audio().getUsbInterface().getButton (1);
    mouse.click (twoByTwo, tickBoxOf (twoByTwo));
    pumpFor (300);
    EXPECT_EQ (receivedSinceMark ("/-prefs/usbifcmode"), 0);

    pumpFor (200);
    EXPECT_TRUE (writeWindowPng (*window, "setup-audio-midi-dk12.png"));
    std::cout << "picture: " << buildFolder().getChildFile ("setup-audio-midi-dk12.png").getFullPathName() << std::endl;
}
#endif
