// The "LAN", "WLAN" and "AP" pages of the Setup window, in the editor's shown
// Setup window: offline with mouse and key events on the window (what the
// tree would send is recorded), and end to end against the simulated mixer
// with vorna-cli as a second client.

#include "tests/shell/PeerInput.h"
#include "tests/shell/PeerMouse.h"
#include "tests/shell/ShellConnectSupport.h"

#include "app/controls/TreeText.h"
#include "app/shell/GuiPrompter.h"
#include "app/shell/UtilityWindows.h"
#include "files/StateFile.h"
#include "link/Prompter.h"
#include "views/setup/LanSetup.h"
#include "views/setup/SetupModule.h"

#include "model/ChangeSink.h"
#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"

#include <chrono>
#include <iostream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using namespace shelltest;

namespace
{
    // Tests the LAN, WLAN and AP pages of the Setup window by driving them with simulated mouse
    // and key input and checking both the page state and what reaches the mixer's tree. The
    // helpers reach the mixer's preferences and the Setup node's copy of them. SentRecorder and
    // QuestionRecorder each put themselves in front of the installed change sink or prompter,
    // record, and pass everything on. SavedNetwork snapshots the network groups, the clock rate
    // and updnet before the editor exists and restores them after it is gone. Each page edits the
    // copy, and Apply sends the page's group followed by one updnet.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Csetupnode& setupNode() { buildModel(); return *getLocalRoot()->setup; }
    Cprefs& mixerPrefs() { return *root().prefs; }
    Cprefs& copyPrefs() { return *setupNode().prefs; }
    Cparam& updnet() { return *root().action->updnet; }

    // Goes through TreeText::toBytes, so the parameter holds the same bytes the tree's text
    // helpers produce for this text, and passes the byte count explicitly.
    void setString (Cparam& p, const juce::String& text)
    {
        const auto bytes = TreeText::toBytes (text);
        p.setString (bytes.data(), (int) bytes.size());
    }

    juce::String textOf (const Cparam& p) { return TreeText::formatParam (p); }

    /** Passes every record on to the queue and keeps the addresses of local
        changes of mixer parameters: what would be sent, in order. */
    class SentRecorder : public ChangeSink
    {
    public:
        // Takes the installed sink as next and installs itself; the destructor puts next back, so
        // recorders that overlap must end in reverse order of creation.
        SentRecorder() : next (getChangeSink()) { setChangeSink (this); }
        ~SentRecorder() override { setChangeSink (next); }

        void postRecord (const ChangeRecord& record, bool suppressDuplicates) override
        {
            const auto* node = static_cast<const Cnode*> (record.pointer);
            // Only local records of parameters whose path starts with '/' are kept; every other
            // record is still passed on below.
            if (record.code == RecordCode::local && node != nullptr && node->isParam() && node->getPath()[0] == '/')
            {
                // addresses() and clear() take the same lock, so a record posted while the test
                // reads the list cannot tear the vector.
                const std::lock_guard<std::mutex> lock (mutex);
                sent.emplace_back (node->getPath());
            }
            // Forwarding after recording keeps the queue receiving every record, so recording
            // changes nothing the editor sees.
            if (next != nullptr)
                next->postRecord (record, suppressDuplicates);
        }

        std::vector<std::string> addresses()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            // Returns a copy made under the lock, so callers can iterate without holding it.
            return sent;
        }

        int count (const std::string& address)
        {
            // For example, with "/-prefs/lan/mode" then "/-action/updnet" recorded,
            // count("/-action/updnet") gives 1.
            int n = 0;
            for (const auto& a : addresses())
                n += a == address ? 1 : 0;
            return n;
        }

        void clear()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            sent.clear();
        }

    private:
        ChangeSink* next;
        std::mutex mutex;
        std::vector<std::string> sent;
    };

    /** Every parameter of the three network groups of the mixer's preferences
        and of the copy, the clock rate and updnet, put back at the end (the
        trees outlive the editor). */
    class SavedNetwork
    {
    public:
        // Each of the two trees keeps every parameter under its lan, is and ap groups with step
        // and text, plus its clock rate step; updnet is kept once, since only the mixer's root has
        // it.
        SavedNetwork()
        {
            for (auto* prefs : { &mixerPrefs(), &copyPrefs() })
            {
                for (auto* group : { prefs->lan, prefs->is, prefs->ap })
                    keep (*group);
                params.push_back ({ prefs->clockrate, prefs->clockrate->getStep(), {} });
            }
            params.push_back ({ &updnet(), updnet().getStep(), {} });
        }

        ~SavedNetwork()
        {
            // String parameters get their saved text back and all others their step; clockrate and
            // updnet were saved with empty text and are restored by step.
            for (auto& s : params)
            {
                if (s.param->getType() == ParamType::String)
                    s.param->setString (s.text.c_str(), (int) s.text.size());
                else
                    s.param->setStep (s.step);
            }
            // The octets were set one at a time, so the copy's formatted LAN and IS address
            // parameters are rebuilt from the restored values.
            setupNode().network->formatLanAddresses();
            setupNode().network->formatIsAddresses();
        }

    private:
        struct Saved { Cparam* param; int step; std::string text; };

        void keep (Cnode& group)
        {
            // Parameters are kept directly; any child that is not a parameter is a subgroup and is
            // descended into, so nested groups are saved too.
            for (auto* c = group.firstChildOrNull(); c != nullptr; c = c->nextSibling())
            {
                if (auto* p = c->asParam())
                    params.push_back ({ p, p->getStep(), p->getString() });
                else
                    keep (*c);
            }
        }

        std::vector<Saved> params;
    };

    /** The window of the Setup module, opened with F9 on the main window. */
    UtilityWindow* openSetupWithF9 (Editor& editor)
    {
        // Closing first makes F9 open the window afresh; the short pump lets the close finish
        // before the key is sent.
        editor.windows().closeWindow (WindowIndex::setup);
        pumpFor (50);
        // The key press goes to the main window, so it has to be in front with the focus.
        editor.getWindow().toFront (true);
        PeerMouse keys (editor.getWindow());
        keys.press (juce::KeyPress (juce::KeyPress::F9Key));
        // Gives up after 3000 ms, and callers assert on the nullptr.
        if (! pumpUntil ([&] { return editor.windows().isOpen (WindowIndex::setup); }, 3000))
            return nullptr;
        return editor.windows().getWindow (WindowIndex::setup);
    }

    /** Clicks the text end of a tab button (not its icon). */
    void clickTab (PeerInput& input, SetupModule& module, int tab)
    {
        auto* button = module.getTabs().getTabbedButtonBar().getTabButton (tab);
        // Four pixels from the right edge at mid height lands on the tab's text end rather than
        // its icon.
        input.clickAt (*button, { button->getWidth() - 4, button->getHeight() / 2 });
    }

    /** Replaces a text box's text by typing: click, select all, the keys, Return. */
    void typeInto (PeerInput& input, juce::TextEditor& box, const juce::String& text, bool pressReturn = true)
    {
        // A bare X server can take the focus away as another window closes,
        // and the box takes what was typed so far as entered; then the user
        // clicks into the box and types it again (at most three times).
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            input.click (box);
            // Without the focus within a second the keys would go elsewhere, so this attempt is
            // skipped and the box is clicked again.
            if (! pumpUntil ([&] { return box.hasKeyboardFocus (true); }, 1000))
                continue;
            // Select all and then backspace empties the box, so the typed text replaces it rather
            // than being inserted into it.
            input.press (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
            input.press (juce::KeyPress (juce::KeyPress::backspaceKey));
            if (input.type (text) && box.hasKeyboardFocus (true))
                break;
        }
        // Return is pressed even when all three attempts failed. With pressReturn false the text
        // stays uncommitted, so a test can inspect what the box let through.
        if (pressReturn)
            input.press (juce::KeyPress (juce::KeyPress::returnKey));
    }

    bool applyCancelShown (LanSetup& page)
    {
        // Both buttons must be visible and lit (toggle state on); a visible but unlit button does
        // not count as shown.
        return page.getApplyButton().isVisible() && page.getCancelButton().isVisible()
               && page.getApplyButton().getToggleState() && page.getCancelButton().getToggleState();
    }

    bool applyCancelHidden (LanSetup& page)
    {
        return ! page.getApplyButton().isVisible() && ! page.getCancelButton().isVisible();
    }

    /** Sits in front of the installed prompter (the editor's) and keeps each
        question it passes on. */
    class QuestionRecorder : public Prompter
    {
    public:
        // Installs itself in front of the current prompter, which is the editor's when this is
        // created after the editor.
        QuestionRecorder() : next (getPrompter()) { setPrompter (this); }
        ~QuestionRecorder() override
        {
            // A quit editor has taken its prompter away already: nothing to put back.
            if (getPrompter() == this)
                setPrompter (next);
        }

        void ask (const PromptQuestion& question, std::function<void (int)> answered) override
        {
            // Every question is recorded, then handed on with its callback, so the editor's dialog
            // still appears and can be answered.
            asked.push_back (question);
            if (next != nullptr)
                next->ask (question, std::move (answered));
        }

        std::vector<PromptQuestion> asked;

    private:
        Prompter* next;
    };

    /** Waits for the one warning asked since the recorder was cleared, checks
        its form, answers "Ok" and waits until it has gone. */
    ::testing::AssertionResult warningAnswered (QuestionRecorder& questions, const juce::String& title)
    {
        // The dialog is found by its title within 5 s; after Ok, the wait lasts until the question
        // is gone and no modal component is left, so the next step is not swallowed by a dialog.
        if (! pumpUntil ([&] { return GuiPrompter::findQuestion (title) != nullptr; }, 5000))
            return ::testing::AssertionFailure() << "no warning \"" << title << "\"";
        GuiPrompter::pressButton (title, "Ok");
        auto& modals = *juce::ModalComponentManager::getInstance();
        pumpUntil ([&] { return GuiPrompter::findQuestion (title) == nullptr && modals.getNumModalComponents() == 0; }, 5000);
        pumpFor (100);

        // Only the single question asked since the caller cleared the recorder is accepted: a
        // warning icon, the given title, the message " Please check!" with its leading space, and
        // one "Ok" button.
        if (questions.asked.size() != 1)
            return ::testing::AssertionFailure() << questions.asked.size() << " questions";
        const auto& q = questions.asked.front();
        if (q.icon != PromptQuestion::Icon::warning || q.title != title || q.message != " Please check!"
            || q.buttons != juce::StringArray { "Ok" })
            return ::testing::AssertionFailure() << "\"" << q.title << "\" / \"" << q.message << "\" / "
                                                 << q.buttons.joinIntoString (",");
        return ::testing::AssertionSuccess();
    }

    /** The Setup window shown offline. */
    class NetworkPages : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The main window is shown before F9, because openSetupWithF9 sends the key to it.
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            window = openSetupWithF9 (editor);
            ASSERT_NE (window, nullptr);
            ASSERT_TRUE (raiseWindow (*window));
        }

        SetupModule& module() { return editor.content().getSetupModule(); }
        // Assumes the tab holds a LanSetup; for any other tab the dynamic_cast gives nullptr and
        // this dereferences it.
        LanSetup& page (int tab) { return *dynamic_cast<LanSetup*> (module().getPage (tab)); }

        /** Shows a tab (the copy takes the mixer's values). */
        LanSetup& show (int tab)
        {
            PeerInput input (*window);
            // Clicking the current tab again would change nothing, so the audio/MIDI tab is shown
            // first and the copy takes the mixer's values again when the wanted tab opens.
            if (module().getCurrentPage() == tab)
                clickTab (input, module(), SetupModule::audioMidiTab);
            clickTab (input, module(), tab);
            EXPECT_EQ (module().getCurrentPage(), tab);
            pumpFor (50);
            return page (tab);
        }

        /** Waits until updnet was recorded, then a little more for any second one. */
        int updnetsAfterApply (SentRecorder& sent)
        {
            // Waits up to 5 s for the first updnet, then for the apply delay plus 100 ms, so a
            // second updnet would be counted too; a correct apply gives 1.
            pumpUntil ([&] { return sent.count ("/-action/updnet") > 0; }, 5000);
            pumpFor (LanSetup::updnetDelayMs + 100);
            return sent.count ("/-action/updnet");
        }

        // Members are built in order and destroyed in reverse: saved snapshots before the editor
        // exists and restores after it is gone, and questions ends before the editor.
        SavedNetwork saved;
        PrivateDataFolder data;
        Editor editor;
        QuestionRecorder questions;   // after the editor: in front of its prompter
        UtilityWindow* window = nullptr;
    };
}

//==============================================================================
TEST_F (NetworkPages, EachPageShowsItsRowsAndNoApplyWhileTheCopyEqualsTheMixer)
{
    // Set before the first show, so each page's copy starts from them: WLAN security step 3 (WPA2,
    // key row shown), AP step 0, LAN mode 1.
    mixerPrefs().isSecurity->setStep (3);
    mixerPrefs().apSecurity->setStep (0);
    mixerPrefs().lanMode->setStep (1);

    // modes and securities are how many leading buttons are visible; the booleans say which rows
    // each page has, e.g. AP shows no mode buttons, two securities, SSID and channel, no
    // addresses.
    struct Case { int tab; int modes; int securities; bool addresses; bool ssid; bool key; bool channel; };
    const Case cases[] = {
        { SetupModule::lanTab, 3, 0, true, false, false, false },
        { SetupModule::wlanTab, 2, 4, true, true, true, false },
        { SetupModule::apTab, 0, 2, false, true, false, true },
    };
    for (const auto& c : cases)
    {
        auto& p = show (c.tab);
        // Buttons below the count must be visible and all later ones hidden, e.g. on WLAN mode
        // buttons 0 and 1 show and any higher index is hidden.
        for (int i = 0; i < LanSetup::numModes; ++i)
            EXPECT_EQ (p.getModeButton (i).isVisible(), i < c.modes) << "tab " << c.tab << " mode " << i;
        for (int i = 0; i < LanSetup::numSecurities; ++i)
            EXPECT_EQ (p.getSecurityButton (i).isVisible(), i < c.securities) << "tab " << c.tab << " security " << i;
        for (int a = 0; a < LanSetup::numAddresses; ++a)
            EXPECT_EQ (p.getAddressBox (a).isVisible(), c.addresses) << "tab " << c.tab << " address " << a;
        EXPECT_EQ (p.getSsidBox().isVisible(), c.ssid) << "tab " << c.tab;
        EXPECT_EQ (p.getKeyBox().isVisible(), c.key) << "tab " << c.tab;
        EXPECT_EQ (p.getShowPassword().isVisible(), c.key) << "tab " << c.tab;
        EXPECT_EQ (p.getChannelBox().isVisible(), c.channel) << "tab " << c.tab;
        // Nothing was edited yet, so the copy equals the mixer and Apply/Cancel stay hidden.
        EXPECT_TRUE (applyCancelHidden (p)) << "tab " << c.tab;
        EXPECT_FALSE (p.copyDiffers()) << "tab " << c.tab;
    }

    // Lit for the current value only.
    EXPECT_TRUE (page (SetupModule::wlanTab).getSecurityButton (3).getToggleState());
    EXPECT_FALSE (page (SetupModule::wlanTab).getSecurityButton (0).getToggleState());
    EXPECT_TRUE (page (SetupModule::lanTab).getModeButton (1).getToggleState());
    EXPECT_FALSE (page (SetupModule::lanTab).getModeButton (0).getToggleState());
    // The channel box's selected id is the channel parameter's step itself.
    EXPECT_EQ (page (SetupModule::apTab).getChannelBox().getSelectedId(), mixerPrefs().apChannel->getStep());
    // The lit text colours of Apply and Cancel are fixed constants checked here.
    EXPECT_EQ (page (SetupModule::apTab).getApplyButton().findColour (juce::TextButton::textColourOnId), juce::Colour (0xff00ff00));
    EXPECT_EQ (page (SetupModule::apTab).getCancelButton().findColour (juce::TextButton::textColourOnId), juce::Colour (0xffffff00));

    // Pictures: LAN, WLAN with WPA2 (the key row shows), AP.
    struct Picture { int tab; const char* name; };
    const Picture pictures[] = {
        { SetupModule::lanTab, "setup-lan.png" },
        { SetupModule::wlanTab, "setup-wlan-wpa2.png" },
        { SetupModule::apTab, "setup-ap.png" },
    };
    for (const auto& [tab, name] : pictures)
    {
        // Each picture is written into the build folder and its path printed for looking at.
        show (tab);
        pumpFor (100);
        EXPECT_TRUE (writeWindowPng (*window, name));
        std::cout << "picture: " << buildFolder().getChildFile (name).getFullPathName() << std::endl;
    }
}

TEST_F (NetworkPages, ATypedAddressGoesIntoTheOctetsAndCancelBringsBackTheMixers)
{
    const int mixerAddress[] = { 192, 168, 1, 20 };
    for (int b = 0; b < 4; ++b)
        mixerPrefs().lanAddr[b]->setStep (mixerAddress[b]);
    auto& lan = show (SetupModule::lanTab);
    auto& box = lan.getAddressBox (0);
    EXPECT_EQ (box.getText(), "192.168.1.20");
    EXPECT_TRUE (applyCancelHidden (lan));

    // Letters are refused and a 17th character too.
    PeerInput input (*window);
    // Typed without Return: 'a', 'b' and 'x' are refused, and of the eleven nines only ten fit,
    // since "1.2.3." plus ten nines is already 16 characters.
    typeInto (input, box, "a1.2b.3.99999999999x", false);
    EXPECT_EQ (box.getText(), "1.2.3.9999999999");

    // Return commits the text: the last octet 9999999999 is limited to 255, the four octets go
    // into the copy, and its formatted address follows.
    input.press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (box.getText(), "1.2.3.255");
    EXPECT_EQ (textOf (*setupNode().network->lanip[0]), "1.2.3.255");
    const int typed[] = { 1, 2, 3, 255 };
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ (copyPrefs().lanAddr[b]->getStep(), typed[b]) << "octet " << b;
    // The copy now differs from the mixer, so Apply and Cancel appear.
    EXPECT_TRUE (pumpUntil ([&] { return applyCancelShown (lan); }));

    // A short text leaves the octets it does not reach.
    typeInto (input, lan.getAddressBox (1), "255.255");
    EXPECT_EQ (lan.getAddressBox (1).getText(),
               "255.255." + juce::String (mixerPrefs().lanMask[2]->getStep()) + "." + juce::String (mixerPrefs().lanMask[3]->getStep()));

    pumpFor (200);
    EXPECT_TRUE (writeWindowPng (*window, "setup-lan-apply-cancel.png"));
    std::cout << "picture: " << buildFolder().getChildFile ("setup-lan-apply-cancel.png").getFullPathName() << std::endl;

    // Cancel puts the mixer's values back into the copy, so both the box and the octets return to
    // 192.168.1.20.
    input.click (lan.getCancelButton());
    EXPECT_TRUE (pumpUntil ([&] { return applyCancelHidden (lan); }));
    EXPECT_EQ (box.getText(), "192.168.1.20");
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ (copyPrefs().lanAddr[b]->getStep(), mixerAddress[b]) << "octet " << b;
}

TEST_F (NetworkPages, LanApplyWritesInStaticOrOnAModeChangeWithOneUpdnet)
{
    // clickedMode -1 means no mode button is clicked; by the case names, mode 0 is STATIC, 1 DHCP
    // and 2 DHCP Server.
    struct Case { const char* name; int mixerMode; int clickedMode; bool writes; };
    const Case cases[] = {
        { "DHCP, mode unchanged: nothing", 1, -1, false },
        { "STATIC: always", 0, -1, true },
        { "DHCP to STATIC", 1, 0, true },
        { "STATIC to DHCP Server", 0, 2, true },
    };
    for (const auto& c : cases)
    {
        mixerPrefs().lanMode->setStep (c.mixerMode);
        // The copy's first octet then becomes 10 while the mixer's is 192, so the typed address is
        // an edit in every case.
        mixerPrefs().lanAddr[0]->setStep (192);   // the typed address always differs
        pumpFor (300);   // their records first: arriving during the edit they would take the group back
        auto& lan = show (SetupModule::lanTab);
        PeerInput input (*window);
        if (c.clickedMode >= 0)
            input.click (lan.getModeButton (c.clickedMode));
        typeInto (input, lan.getAddressBox (0), "10.1.2.3");
        ASSERT_TRUE (pumpUntil ([&] { return applyCancelShown (lan); })) << c.name;

        // Created after the edit, so only the records caused by Apply are counted.
        SentRecorder sent;
        input.click (lan.getApplyButton());
        const int updnets = updnetsAfterApply (sent);
        const auto addresses = sent.addresses();
        // In DHCP with the mode unchanged Apply sends nothing, and the edit stays pending with the
        // buttons shown.
        if (! c.writes)
        {
            EXPECT_TRUE (addresses.empty()) << c.name << ": " << addresses.front();
            EXPECT_TRUE (applyCancelShown (lan)) << c.name;
            continue;
        }

        EXPECT_EQ (updnets, 1) << c.name;
        // A LAN apply sets updnet to step 1; WLAN uses 2 and AP 3.
        EXPECT_EQ (updnet().getStep(), 1) << c.name;
        ASSERT_FALSE (addresses.empty()) << c.name;
        EXPECT_EQ (addresses.back(), "/-action/updnet") << c.name;
        // rfind(prefix, 0) == 0 means the address starts with the prefix; every record before the
        // final updnet must lie in the LAN group.
        for (size_t i = 0; i + 1 < addresses.size(); ++i)
            EXPECT_EQ (addresses[i].rfind ("/-prefs/lan/", 0), 0u) << c.name << ": " << addresses[i];
        EXPECT_EQ (mixerPrefs().lanAddr[0]->getStep(), 10) << c.name;
        // The mixer ends in the clicked mode, or keeps its own when none was clicked.
        EXPECT_EQ (mixerPrefs().lanMode->getStep(), c.clickedMode >= 0 ? c.clickedMode : c.mixerMode) << c.name;
        EXPECT_TRUE (pumpUntil ([&] { return applyCancelHidden (lan); })) << c.name;
    }
}

TEST_F (NetworkPages, WifiApplyChecksTheEntriesAndWritesOnlyItsGroup)
{
    struct Case
    {
        const char* name;
        int tab;
        int security;
        const char* ssid;
        const char* key;
        const char* warning;   // nullptr: passes
    };
    // By the case names, security index 0 is OPEN, 1 WEP, 2 WPA and 3 WPA2; a WEP key passes with
    // 5 or 13 characters only, and an empty SSID or an empty WPA key warns.
    const Case cases[] = {
        { "WEP, 5 characters", SetupModule::wlanTab, 1, "Home", "abcde", nullptr },
        { "WEP, 13 characters", SetupModule::wlanTab, 1, "Home", "abcdefghijklm", nullptr },
        { "WEP, 6 characters", SetupModule::wlanTab, 1, "Home", "abcdef", "KEY has to be 5 or 13 digits" },
        { "WPA, empty key", SetupModule::wlanTab, 2, "Home", "", "KEY should be at least one character" },
        { "WPA2, a key", SetupModule::wlanTab, 3, "Home", "secret", nullptr },
        { "WPA2, empty SSID", SetupModule::wlanTab, 3, "", "secret", "SSID should be at least one character" },
        { "OPEN, new SSID: applied too", SetupModule::wlanTab, 0, "Cafe", "", nullptr },
        { "OPEN, empty SSID", SetupModule::wlanTab, 0, "", "", "SSID should be at least one character" },
        { "AP, WEP, 6 characters", SetupModule::apTab, 1, "Stage", "abcdef", "KEY has to be 5 or 13 digits" },
        { "AP, WEP, 13 characters", SetupModule::apTab, 1, "Stage", "abcdefghijklm", nullptr },
        { "AP, OPEN, new SSID: applied too", SetupModule::apTab, 0, "Booth", "", nullptr },
    };

    PeerInput input (*window);
    for (const auto& c : cases)
    {
        const bool wlan = c.tab == SetupModule::wlanTab;
        // The mixer starts from OPEN with another SSID, so every row is an edit.
        mixerPrefs().isSecurity->setStep (0);
        mixerPrefs().apSecurity->setStep (0);
        setString (*mixerPrefs().isSsid, "Before");
        setString (*mixerPrefs().apSsid, "Before");
        pumpFor (300);   // their records first: arriving during the edit they would take the group back
        auto& p = show (c.tab);

        input.click (p.getSecurityButton (c.security));
        typeInto (input, p.getSsidBox(), c.ssid);
        // Under OPEN there is no key row to type into.
        if (c.security > 0)
            typeInto (input, p.getKeyBox(), c.key);
        ASSERT_TRUE (pumpUntil ([&] { return applyCancelShown (p); })) << c.name;

        // Read before Apply, to prove that applying a network page leaves the clock rate alone.
        const int clockBefore = mixerPrefs().clockrate->getStep();
        SentRecorder sent;
        // Cleared so warningAnswered sees only the question asked by this Apply.
        questions.asked.clear();
        input.click (p.getApplyButton());
        if (c.warning != nullptr)
        {
            EXPECT_TRUE (warningAnswered (questions, c.warning)) << c.name;
            // After a refused apply, waiting past the apply delay shows that nothing was sent and
            // the edit is still held in the copy.
            pumpFor (LanSetup::updnetDelayMs + 100);
            EXPECT_TRUE (sent.addresses().empty()) << c.name << ": " << sent.addresses().front();
            EXPECT_TRUE (p.copyDiffers()) << c.name;
            continue;
        }

        // On failure the message adds the title of any question asked and the copy's key, which
        // show why the entries were refused.
        EXPECT_EQ (updnetsAfterApply (sent), 1) << c.name << ", asked: " << (questions.asked.empty() ? juce::String() : questions.asked.front().title)
                                                << ", key " << textOf (wlan ? *copyPrefs().isKey : *copyPrefs().apKey);
        // WLAN apply sets updnet to step 2, AP to step 3.
        EXPECT_EQ (updnet().getStep(), wlan ? 2 : 3) << c.name;
        const auto addresses = sent.addresses();
        ASSERT_FALSE (addresses.empty()) << c.name;
        const std::string group = wlan ? "/-prefs/is/" : "/-prefs/ap/";
        EXPECT_EQ (addresses.back(), "/-action/updnet") << c.name;
        for (size_t i = 0; i + 1 < addresses.size(); ++i)
            EXPECT_EQ (addresses[i].rfind (group, 0), 0u) << c.name << ": " << addresses[i];
        // The mixer's SSID now holds the typed text, which shows that the apply went through.
        EXPECT_EQ (textOf (wlan ? *mixerPrefs().isSsid : *mixerPrefs().apSsid), c.ssid) << c.name;
        EXPECT_EQ (mixerPrefs().clockrate->getStep(), clockBefore) << c.name;
        EXPECT_TRUE (pumpUntil ([&] { return applyCancelHidden (p); })) << c.name;
    }
}

TEST_F (NetworkPages, ShowPasswordShowsTheKeyPlainlyAndHidesItAgain)
{
    mixerPrefs().isSecurity->setStep (3);
    setString (*mixerPrefs().isKey, "letmein");
    auto& wlan = show (SetupModule::wlanTab);
    auto& key = wlan.getKeyBox();
    EXPECT_EQ (key.getText(), "letmein");
    EXPECT_EQ (key.getPasswordCharacter(), LanSetup::passwordCharacter);

    PeerInput input (*window);
    auto& tick = wlan.getShowPassword();
    // Clicked 10 px in from the tick's left edge at mid height, on the tick box itself.
    input.clickAt (tick, { 10, tick.getHeight() / 2 });
    EXPECT_TRUE (tick.getToggleState());
    // A password character of 0 shows the key in plain text; the text itself does not change.
    EXPECT_EQ (key.getPasswordCharacter(), (juce::juce_wchar) 0);
    EXPECT_EQ (key.getText(), "letmein");

    input.clickAt (tick, { 10, tick.getHeight() / 2 });
    EXPECT_FALSE (tick.getToggleState());
    EXPECT_EQ (key.getPasswordCharacter(), LanSetup::passwordCharacter);

    // Under OPEN there is no key row.
    input.click (wlan.getSecurityButton (0));
    EXPECT_FALSE (key.isVisible());
    EXPECT_FALSE (tick.isVisible());
    EXPECT_EQ (copyPrefs().isSecurity->getStep(), 0);
}

TEST_F (NetworkPages, AMixerChangeRefreshesOnlyThePagesOwnGroupOfTheCopy)
{
    setString (*mixerPrefs().isSsid, "Before");
    auto& wlan = show (SetupModule::wlanTab);
    PeerInput input (*window);
    // The typed SSID goes into the copy at once, so the WLAN page holds a pending edit.
    typeInto (input, wlan.getSsidBox(), "Pending");
    ASSERT_EQ (textOf (*copyPrefs().isSsid), "Pending");

    // The LAN page takes its group again; the WLAN edit stays.
    mixerPrefs().lanMode->receiveStep (mixerPrefs().lanMode->getStep() == 0 ? 1 : 0);
    mixerPrefs().lanAddr[2]->receiveStep (77);
    // The copy's LAN octet following the mixer shows that the LAN group was taken again, while the
    // WLAN group keeps its pending SSID.
    EXPECT_TRUE (pumpUntil ([&] { return copyPrefs().lanAddr[2]->getStep() == 77; }));
    EXPECT_EQ (copyPrefs().lanMode->getStep(), mixerPrefs().lanMode->getStep());
    EXPECT_EQ (textOf (*copyPrefs().isSsid), "Pending");
    EXPECT_EQ (wlan.getSsidBox().getText(), "Pending");
    EXPECT_TRUE (applyCancelShown (wlan));

    // The mixer's own SSID replaces the pending one and shows.
    mixerPrefs().isSsid->receiveString ("Stage", 5);
    EXPECT_TRUE (pumpUntil ([&] { return wlan.getSsidBox().getText() == "Stage"; }));
    EXPECT_EQ (textOf (*copyPrefs().isSsid), "Stage");
    EXPECT_TRUE (pumpUntil ([&] { return applyCancelHidden (wlan); }));
}

TEST_F (NetworkPages, WifiKeysNeverReachTheStateFile)
{
    // A distinctive marker, so any occurrence of it in a written file can only come from the keys
    // set or typed here.
    const juce::String marker = "Zq7-wifi-key";
    mixerPrefs().isSecurity->setStep (3);
    mixerPrefs().apSecurity->setStep (1);
    setString (*mixerPrefs().isKey, marker + "-is");
    setString (*mixerPrefs().apKey, marker + "-ap");
    auto& wlan = show (SetupModule::wlanTab);
    PeerInput input (*window);
    typeInto (input, wlan.getKeyBox(), marker + "-typed");
    ASSERT_EQ (textOf (*copyPrefs().isKey), marker + "-typed");

    // Quitting writes the state file, which must hold no preferences path at all.
    editor.quit();
    const auto file = getStateFile();
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_FALSE (file.loadFileAsString().contains ("-prefs"));

    // No file the editor wrote holds a key.
    for (const auto& written : data.get().findChildFiles (juce::File::findFiles, true))
    {
        juce::MemoryBlock bytes;
        written.loadFileAsData (bytes);
        EXPECT_FALSE (bytes.toString().contains (marker)) << written.getFullPathName();
    }
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    /** The simulated mixer logging every datagram; the editor's window shown,
        connected to it and synchronised Mixer -> PC, the Setup window open. */
    class NetworkEndToEnd : public ::testing::Test
    {
    protected:
        // --verbose makes the simulator log every datagram it gets, which receivedSince parses.
        NetworkEndToEnd() : sim (VORNA_SIM_PROGRAM, { "--verbose" }) {}

        void SetUp() override
        {
            ASSERT_TRUE (sim.waitForOutput ("listening"));
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            // Connects and synchronises Mixer -> PC, so the editor's tree holds the simulator's
            // values.
            ASSERT_TRUE (connectAndPull (editor, answers));

            const auto remembered = "Connect to " + answers.model;
            pumpFor (200);
            // The editor may ask whether to connect to this model automatically; it is cancelled,
            // and with no modal left F9 can reach the main window.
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
            // Stops the simulator and waits up to 5 s for it to exit.
            sim.signal (SIGTERM);
            sim.wait (5000);
        }

        SetupModule& module() { return editor.content().getSetupModule(); }
        LanSetup& page (int tab) { return *dynamic_cast<LanSetup*> (module().getPage (tab)); }

        /** The addresses of the datagrams with values the mixer received since mark. */
        juce::StringArray receivedSince (int from)
        {
            juce::StringArray out;
            // Reads only the output after the given offset, so records from before a mark are
            // ignored.
            for (const auto& line : juce::StringArray::fromLines (sim.output().substring (from)))
            {
                auto tokens = juce::StringArray::fromTokens (line, " ", "");
                tokens.removeEmptyStrings();
                // A line counts when it has at least four tokens, the first starts with "<" and
                // the third with "/"; lines containing " , (" are skipped. The third token, the
                // address, is kept.
                if (tokens.size() < 4 || ! tokens[0].startsWith ("<") || ! tokens[2].startsWith ("/") || line.contains (" , ("))
                    continue;
                out.add (tokens[2]);
            }
            return out;
        }

        // sim is built first and destroyed last, so the simulator outlives the editor's connection
        // to it.
        ChildProgram sim;
        SavedNetwork saved;
        PrivateDataFolder data;
        Answers answers;   // the controller reports to it until the editor is gone
        Editor editor;
        UtilityWindow* window = nullptr;
    };
}

TEST_F (NetworkEndToEnd, LanApplyReachesTheMixerAloneThenOneUpdnetAndWifiFollowsTheMixer)
{
    using Clock = std::chrono::steady_clock;
    PeerInput input (*window);
    clickTab (input, module(), SetupModule::lanTab);
    auto& lan = page (SetupModule::lanTab);
    // STATIC makes Apply always write the LAN group.
    input.click (lan.getModeButton (0));
    EXPECT_EQ (copyPrefs().lanMode->getStep(), 0);

    // Another client changes the clock rate after the copy was taken.
    const int clock = mixerPrefs().clockrate->getStep();
    EXPECT_FALSE (runCli ({ "set", "/-prefs/clockrate", clock == 0 ? "44K1" : "48K" }).startsWith ("failed"));
    ASSERT_TRUE (pumpUntil ([&] { return mixerPrefs().clockrate->getStep() != clock; }, 10000));

    typeInto (input, lan.getAddressBox (0), "10.1.2.3");
    ASSERT_TRUE (pumpUntil ([&] { return applyCancelShown (lan); }));

    // The simulator's output length before the click marks where this apply's datagrams start.
    const int mark = sim.output().length();
    const auto clicked = Clock::now();
    input.click (lan.getApplyButton());
    ASSERT_TRUE (pumpUntil ([&] { return receivedSince (mark).contains ("/-action/updnet"); }, 10000)) << sim.output().substring (mark);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds> (Clock::now() - clicked).count();
    // updnet reaches the mixer no sooner than the page's apply delay after the click; the extra
    // 500 ms below catches any second one.
    EXPECT_GE (waited, LanSetup::updnetDelayMs);
    pumpFor (500);

    const auto received = receivedSince (mark);
    int updnets = 0, lastLan = -1, firstUpdnet = -1;
    // Counts updnets and notes the first, notes the index of the last LAN datagram, and fails on
    // any other preferences address, such as the clock rate.
    for (int i = 0; i < received.size(); ++i)
    {
        if (received[i] == "/-action/updnet")
        {
            ++updnets;
            firstUpdnet = firstUpdnet < 0 ? i : firstUpdnet;
        }
        else if (received[i].startsWith ("/-prefs/lan"))
            lastLan = i;
        else
            EXPECT_FALSE (received[i].startsWith ("/-prefs")) << received[i].toStdString();
    }
    EXPECT_EQ (updnets, 1) << received.joinIntoString (" ");
    EXPECT_GE (lastLan, 0) << received.joinIntoString (" ");
    // All LAN writes must arrive before the updnet.
    EXPECT_LT (lastLan, firstUpdnet) << received.joinIntoString (" ");

    const auto address = runCli ({ "get", "/-prefs/lan/addr" });
    EXPECT_TRUE (address.endsWith ("10 1 2 3")) << address;
    const auto rate = runCli ({ "get", "/-prefs/clockrate" });
    // The clock rate is still the CLI's value, because Apply sent only the LAN group, not the
    // copy's stale clock rate.
    EXPECT_TRUE (rate.endsWith (clock == 0 ? " 44K1" : " 48K")) << rate;

    // The second client's SSID shows on the WLAN page.
    clickTab (input, module(), SetupModule::wlanTab);
    // Set by the second client while the WLAN page is shown; the page must follow the mixer's new
    // SSID.
    EXPECT_FALSE (runCli ({ "set", "/-prefs/is/ssid", "Stage" }).startsWith ("failed"));
    auto& wlan = page (SetupModule::wlanTab);
    EXPECT_TRUE (pumpUntil ([&] { return wlan.getSsidBox().getText() == "Stage"; }, 10000)) << wlan.getSsidBox().getText();
}
#endif
