// The "GUI Prefs" page of the Setup window, in the editor's shown Setup
// window: offline with mouse and key events on the window (each switch its
// own preference, the key-mapping editor, "Initialize", the always-on-top
// switches, a preference from the state file), and end to end against the
// simulated mixer, which gets nothing but the new meter rates.

#include "tests/shell/EndToEndSupport.h"
#include "tests/shell/PeerMouse.h"

#include "app/controls/KeymapEditor.h"
#include "app/shell/GuiPrompter.h"
#include "app/shell/MainCommandManager.h"
#include "app/shell/UtilityWindows.h"
#include "views/setup/GuiSetup.h"
#include "views/setup/SetupModule.h"

#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"

#include "link/OscSub.h"

#include <iostream>
#include <map>
#include <utility>
#include <vector>

using namespace shelltest;

namespace
{
    // Calls buildModel before reading the local root, so a test can reach the setup branch, such
    // as its closewindows step, whether or not an editor is running.
    Clocal& local() { buildModel(); return *getLocalRoot(); }

    /** Every parameter directly under "/-localprefs" (the windows and user
        lists apart): what a switch may change. */
    std::vector<Cparam*> preferenceParams()
    {
        // Walks only the sibling chain under prefs(), keeping the nodes whose isParam is true.
        // Group nodes are skipped, and parameters nested below them are never visited.
        std::vector<Cparam*> params;
        for (auto* c = prefs().firstChildOrNull(); c != nullptr; c = c->nextSibling())
            if (c->isParam())
                params.push_back (static_cast<Cparam*> (c));
        return params;
    }

    /** The preferences' steps, put back at the end of a test (the trees outlive the editor). */
    class SavedPreferences
    {
    public:
        // Records each preference's step as it stands when the object is made, which in the
        // fixtures below is before the editor is constructed.
        SavedPreferences()
        {
            for (auto* p : preferenceParams())
                saved.emplace_back (p, p->getStep());
        }
        ~SavedPreferences()
        {
            // Puts every recorded step back in list order. In GuiPrefs this runs after the
            // editor's destructor, because members are destroyed in reverse order of declaration.
            for (auto& [p, step] : saved)
                p->setStep (step);
        }

    private:
        std::vector<std::pair<Cparam*, int>> saved;
    };

    // Keyed by parameter pointer, so comparing two of these maps with == compares every
    // preference's step at once. That is how a test shows that one click moved exactly one
    // preference.
    std::map<Cparam*, int> stepsNow()
    {
        std::map<Cparam*, int> steps;
        for (auto* p : preferenceParams())
            steps[p] = p->getStep();
        return steps;
    }

    // The click point for a switch is 10 pixels in from its left edge, at half its height; a
    // 26-pixel-high switch is clicked at (10, 13).
    juce::Point<int> tickBoxOf (juce::Component& c) { return { 10, c.getHeight() / 2 }; }

    /** Opens the Setup window with F9 on the main window and shows "GUI Prefs"
        with a click on its tab; nullptr when either fails. */
    UtilityWindow* openGuiPrefs (Editor& editor)
    {
        // Setup is closed first, so the wait below can see it open only because F9 opened it.
        editor.windows().closeWindow (WindowIndex::setup);
        pumpFor (50);
        editor.getWindow().toFront (true);
        // The main window is brought to the front before the key goes through its peer, so F9
        // reaches it and not another window.
        PeerMouse (editor.getWindow()).press (juce::KeyPress (juce::KeyPress::F9Key));
        if (! pumpUntil ([&] { return editor.windows().isOpen (WindowIndex::setup); }, 3000))
            return nullptr;

        auto* window = editor.windows().getWindow (WindowIndex::setup);
        if (! raiseWindow (*window))
            return nullptr;
        auto& module = editor.content().getSetupModule();
        auto* tab = module.getTabs().getTabbedButtonBar().getTabButton (SetupModule::guiPrefsTab);
        // Clicks 4 pixels inside the tab's right end, at half its height. The page is checked at
        // once with no pumping, so the tab switch must happen during the click itself.
        PeerMouse (*window).click (*tab, { tab->getWidth() - 4, tab->getHeight() / 2 });
        if (module.getCurrentPage() != SetupModule::guiPrefsTab)
            return nullptr;
        return window;
    }

    GuiSetup& pageOf (Editor& editor)
    {
        // The page at guiPrefsTab is taken to be a GuiSetup and dereferenced directly.
        return *dynamic_cast<GuiSetup*> (editor.content().getSetupModule().getPage (SetupModule::guiPrefsTab));
    }

    /** The Setup window with the key-mapping editor's call-out box over it,
        as one picture: the window (title bar drawn) and the box at their
        places on the screen. */
    bool writeWindowWithCallOutPng (juce::DocumentWindow& window, juce::CallOutBox& box, const juce::String& name)
    {
        // The window is written to a scratch file in the build folder, loaded back as an image,
        // and the scratch file is then deleted.
        const auto windowShot = buildFolder().getChildFile ("gui-prefs-window-part.png");
        if (! writeWindowPng (window, windowShot.getFileName()))
            return false;
        const auto windowImage = juce::ImageFileFormat::loadFrom (windowShot);
        windowShot.deleteFile();

        // The window picture starts at its content's top left, less the drawn title bar.
        auto* content = window.getContentComponent();
        // The title bar's height is the image height minus the content height. With a 600-pixel
        // image and 570-pixel content, the origin is the content's screen position moved 30 pixels
        // up.
        const auto windowOrigin = content->getScreenPosition() - juce::Point<int> (0, windowImage.getHeight() - content->getHeight());
        const auto windowArea = windowImage.getBounds() + windowOrigin;
        const auto boxArea = box.getScreenBounds();
        // The picture spans both rectangles; a box reaching past the window's right edge widens
        // it.
        const auto all = windowArea.getUnion (boxArea);

        // The image is cleared to transparent and then filled black, so any gap between the window
        // and the box shows as black.
        juce::Image image (juce::Image::ARGB, all.getWidth(), all.getHeight(), true);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            g.drawImageAt (windowImage, windowArea.getX() - all.getX(), windowArea.getY() - all.getY());
            // The box is drawn after the window so it lies over it, as it does on screen.
            g.drawImageAt (box.createComponentSnapshot (box.getLocalBounds()), boxArea.getX() - all.getX(), boxArea.getY() - all.getY());
        }

        const auto file = buildFolder().getChildFile (name);
        // Deleted first because a juce::FileOutputStream on an existing file writes after that
        // file's old contents.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (image, out);
    }

    /** Keeps each question asked and passes it on to the desktop's prompter. */
    struct RecordedQuestions : Prompter
    {
        // Installs itself as the prompter and keeps the one it replaced; the destructor puts that
        // one back. Nested instances must therefore end in reverse order of creation.
        RecordedQuestions() : next (getPrompter()) { setPrompter (this); }
        ~RecordedQuestions() override { setPrompter (next); }

        void ask (const PromptQuestion& question, std::function<void (int)> answered) override
        {
            // The question is recorded before it is forwarded, so a test sees it while the real
            // window is still open. The answer callback goes on unchanged, so a mouse answer still
            // reaches the code that asked.
            questions.push_back (question);
            next->ask (question, std::move (answered));
        }

        Prompter* next;
        std::vector<PromptQuestion> questions;
    };

    /** The editor offline with the Setup window on "GUI Prefs". */
    class GuiPrefs : public ::testing::Test
    {
    protected:
        // Startup, showing the main window and opening the page happen in this order. A failed
        // ASSERT here ends the test before its body runs.
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            window = openGuiPrefs (editor);
            ASSERT_NE (window, nullptr);
        }

        GuiSetup& page() { return pageOf (editor); }

        /** Clicks a switch's tick box on the window and waits for the record
            that comes back to show the new step. */
        bool clickSwitch (int which, Cparam& param)
        {
            // The wait needs two things: the step has moved, and the toggle agrees with step 1. It
            // ends only when the preference's record has come back, not merely when the button has
            // flipped itself.
            const int before = param.getStep();
            auto& s = page().getSwitch (which);
            PeerMouse (*window).click (s, tickBoxOf (s));
            return pumpUntil ([&] { return param.getStep() != before && s.getToggleState() == (param.getStep() == 1); }, 3000);
        }

        // Declared first so it is built before the editor and destroyed after it. The steps are
        // put back only once the editor has gone.
        SavedPreferences saved;
        PrivateDataFolder data;
        Editor editor;
        UtilityWindow* window = nullptr;
    };

    /** What each switch is bound to, and where it sits. */
    struct SwitchCase
    {
        int which;
        const char* text;
        // The parameter the switch must report through getParam, and the only one whose step its
        // click may change.
        Cparam* param;
        // The switch's bounds in pixels, relative to the page.
        juce::Rectangle<int> bounds;
    };

    std::vector<SwitchCase> switchCases()
    {
        auto& p = prefs();
        // There are eighteen entries: eight single switches, nine always-on-top switches numbered
        // from firstOnTop and matching winontop[0..8], and the bus-names switch.
        return {
            { GuiSetup::sendsLink,        "Apply changes to all channels", p.sendslink,   { 150, 50, 320, 26 } },
            { GuiSetup::followSolo,       "Follow last Solo",              p.autosel[0],  { 150, 80, 160, 26 } },
            { GuiSetup::faderMoveSelects, "Channel fader move",            p.autosel[1],  { 310, 80, 160, 26 } },
            { GuiSetup::exclusiveSolo,    "Exclusive Solo",                p.autosel[2],  { 150, 110, 160, 26 } },
            { GuiSetup::fineFaders,       "Fine",                          p.fdrfine,     { 150, 140, 160, 26 } },
            { GuiSetup::meterHalfRate,    "Meter 50%",                     p.updrate[0],  { 150, 170, 160, 26 } },
            { GuiSetup::rtaHalfRate,      "RTA 50%",                       p.updrate[1],  { 250, 170, 160, 26 } },
            { GuiSetup::restoreWindows,   "Restore windows at startup",    p.winrestore,  { 150, 200, 320, 26 } },
            { GuiSetup::firstOnTop + 0,   "FX 1-4",                        p.winontop[0], { 150, 230, 90, 26 } },
            { GuiSetup::firstOnTop + 1,   "Snapshot",                      p.winontop[1], { 240, 230, 90, 26 } },
            { GuiSetup::firstOnTop + 2,   "Recorder",                      p.winontop[2], { 330, 230, 90, 26 } },
            { GuiSetup::firstOnTop + 3,   "RTA",                           p.winontop[3], { 420, 230, 90, 26 } },
            { GuiSetup::firstOnTop + 4,   "Buses",                         p.winontop[4], { 510, 230, 90, 26 } },
            { GuiSetup::firstOnTop + 5,   "DCAs",                          p.winontop[5], { 150, 260, 90, 26 } },
            { GuiSetup::firstOnTop + 6,   "User 1",                        p.winontop[6], { 240, 260, 90, 26 } },
            { GuiSetup::firstOnTop + 7,   "User 2",                        p.winontop[7], { 330, 260, 90, 26 } },
            { GuiSetup::firstOnTop + 8,   "Main Meter",                    p.winontop[8], { 420, 260, 90, 26 } },
            { GuiSetup::showBusNames,     "Show bus names",                p.busnames,    { 150, 290, 160, 26 } },
        };
    }
}

//==============================================================================
TEST_F (GuiPrefs, EachSwitchWritesExactlyItsOwnPreference)
{
    const auto cases = switchCases();
    // A switch added to GuiSetup without a case here makes this count check fail.
    ASSERT_EQ ((int) cases.size(), (int) GuiSetup::numSwitches);

    for (const auto& c : cases)
    {
        auto& s = page().getSwitch (c.which);
        EXPECT_EQ (s.getButtonText(), c.text);
        EXPECT_EQ (s.getBounds(), c.bounds) << c.text;
        EXPECT_EQ (s.getParam(), c.param) << c.text;

        // Every preference's step before the click, for comparison after it.
        const auto before = stepsNow();
        ASSERT_TRUE (clickSwitch (c.which, *c.param)) << c.text;
        for (const auto& [param, step] : stepsNow())
            if (param != c.param)
                EXPECT_EQ (step, before.at (param)) << c.text << " changed " << param->getPath();
        // The clicked preference must flip between 0 and 1: a step of 0 must read 1, computed as 1
        // minus the old step.
        EXPECT_EQ (c.param->getStep(), 1 - before.at (c.param)) << c.text;

        // A second click flips it back, so the whole map must equal the snapshot again and the
        // next case starts from the same state.
        ASSERT_TRUE (clickSwitch (c.which, *c.param)) << c.text << " (back)";
        EXPECT_EQ (stepsNow(), before) << c.text;
    }

    // The picture is taken after every switch has returned to its starting state.
    EXPECT_TRUE (writeWindowPng (*window, "setup-gui-prefs.png"));
    std::cout << "picture: " << buildFolder().getChildFile ("setup-gui-prefs.png").getFullPathName() << std::endl;
}

TEST_F (GuiPrefs, APreferenceChangedElsewhereShowsOnItsSwitch)
{
    for (const auto& c : switchCases())
    {
        // The step is set directly in the tree, not by a click, so the switch must follow the tree
        // on its own.
        c.param->setStep (1);
        EXPECT_TRUE (pumpUntil ([&] { return page().getSwitch (c.which).getToggleState(); }, 3000)) << c.text;
        c.param->setStep (0);
        EXPECT_TRUE (pumpUntil ([&] { return ! page().getSwitch (c.which).getToggleState(); }, 3000)) << c.text;
    }
}

TEST_F (GuiPrefs, ShortcutKeysShowTheKeyMappingEditorInACallOutBoxThatGoesAway)
{
    auto& button = page().getShortcutKeysButton();
    EXPECT_EQ (button.getButtonText(), "Shortcut Keys");
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (480, 12, 100, 26));

    PeerMouse (*window).click (button);
    ASSERT_TRUE (pumpUntil ([&] { return page().getKeymapEditor() != nullptr; }, 3000));
    // A SafePointer becomes null when the component is deleted; the checks below rely on this to
    // see the editor go.
    juce::Component::SafePointer<KeymapEditor> keymap (page().getKeymapEditor());
    auto* box = keymap->findParentComponentOfClass<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (callOutContent<KeymapEditor>(), keymap.getComponent());
    // The editor must show the main command manager's own key mappings, not a copy.
    EXPECT_EQ (&keymap->getEditor().getMappings(), MainCommandManager::get().getKeyMappings());
    ASSERT_NE (keymap->getTree(), nullptr);
    EXPECT_GT (keymap->getTree()->getNumRowsInTree(), 0);

    // The box points at the button: it lies beside it and overlaps it across.
    const auto buttonArea = button.getScreenBounds();
    const auto boxArea = box->getScreenBounds();
    // Horizontal overlap check. A button spanning 480..580 on screen and a box spanning 400..700
    // pass; a box starting at 600 fails.
    EXPECT_TRUE (boxArea.getX() < buttonArea.getRight() && boxArea.getRight() > buttonArea.getX())
        << boxArea.toString() << " / " << buttonArea.toString();

    EXPECT_TRUE (writeWindowWithCallOutPng (*window, *box, "setup-gui-prefs-keymap.png"));
    std::cout << "picture: " << buildFolder().getChildFile ("setup-gui-prefs-keymap.png").getFullPathName() << std::endl;

    // Escape closes the box, and the editor goes with it.
    PeerMouse (*box).press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (pumpUntil ([&] { return keymap == nullptr; }, 3000));
    EXPECT_EQ (page().getKeymapEditor(), nullptr);

    // Opened again: quitting with the box open deletes it before the mappings go.
    ASSERT_TRUE (raiseWindow (*window));
    PeerMouse (*window).click (page().getShortcutKeysButton());
    ASSERT_TRUE (pumpUntil ([&] { return page().getKeymapEditor() != nullptr; }, 3000));
    keymap = page().getKeymapEditor();
    // Quitting with the box open must leave neither the editor component nor any call-out box
    // behind.
    editor.quit();
    EXPECT_EQ (keymap.getComponent(), nullptr);
    EXPECT_EQ (findCallOut(), nullptr);
}

TEST_F (GuiPrefs, InitializeCancelChangesNothingAndOkClosesAndForgetsEveryUtilityWindow)
{
    auto& button = page().getInitializeButton();
    EXPECT_EQ (button.getButtonText(), "Initialize");
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (480, 200, 100, 26));

    const int others[] = { WindowIndex::buses, WindowIndex::dcas, WindowIndex::meter };
    for (int index : others)
        editor.windows().openWindow (index);
    // The main window is moved away from where it was, so recentring after Ok shows as a change in
    // its bounds.
    editor.getWindow().setTopLeftPosition (5, 5);
    ASSERT_TRUE (raiseWindow (*window));

    // For every index from 0, the open flag and saved state as text, so a whole set can be
    // compared before and after.
    auto states = []
    {
        juce::StringArray s;
        for (int index = 0; index < WindowIndex::count; ++index)
            s.add (juce::String (WindowRegistry::openFlag (index)) + " " + WindowRegistry::savedState (index));
        return s;
    };
    // One '0' or '1' per window from index 1 up. The expected string holds four 1s: the Setup
    // window and the three just opened.
    auto openWindows = [&]
    {
        juce::String s;
        for (int index = 1; index < WindowIndex::count; ++index)
            s << (editor.windows().isOpen (index) ? "1" : "0");
        return s;
    };
    const auto openBefore = openWindows();
    const auto mainBefore = editor.getWindow().getBounds();
    EXPECT_EQ (openBefore, "10000110000001");

    // "Cancel": nothing changes.
    RecordedQuestions asked;
    const auto statesBefore = states();
    PeerMouse (*window).click (button);
    ASSERT_TRUE (pumpUntil ([&] { return ! asked.questions.empty(); }, 3000));
    const auto& q = asked.questions.front();
    EXPECT_EQ (q.icon, PromptQuestion::Icon::question);
    EXPECT_EQ (q.title, "Initialize windows?");
    EXPECT_EQ (q.message, "Utility windows will be closed.");
    EXPECT_EQ (q.buttons, juce::StringArray ({ "Ok", "Cancel" }));
    // After Cancel, the open windows, saved states, main bounds and closewindows step must all be
    // unchanged.
    ASSERT_TRUE (answerWithMouse (GuiSetup::initializeTitle, "Cancel"));
    pumpFor (200);
    EXPECT_EQ (openWindows(), openBefore);
    EXPECT_EQ (states(), statesBefore);
    EXPECT_EQ (editor.getWindow().getBounds(), mainBefore);
    EXPECT_EQ (local().setup->closewindows->getStep(), 0);

    // "Ok": every utility window closes, the Setup window too, and is forgotten.
    ASSERT_TRUE (raiseWindow (*window));
    PeerMouse (*window).click (page().getInitializeButton());
    ASSERT_TRUE (answerWithMouse (GuiSetup::initializeTitle, "Ok"));
    // All fourteen positions must read 0: Setup itself closes as well.
    EXPECT_TRUE (pumpUntil ([&] { return openWindows() == "00000000000000"; }, 3000)) << openWindows();
    EXPECT_EQ (local().setup->closewindows->getStep(), 0);
    for (int index = 1; index < WindowIndex::count; ++index)
    {
        EXPECT_EQ (WindowRegistry::openFlag (index), 0) << "window " << index;
        EXPECT_TRUE (WindowRegistry::savedState (index).isEmpty()) << "window " << index;
    }
    // Ok also resets the scale to 1 and the content to 1154 by 712. The main window's centre must
    // lie within 2 pixels of the display's usable area's centre.
    EXPECT_NEAR (prefs().guiscale->getValue(), 1.0f, 1.0e-3f);
    EXPECT_EQ (editor.content().getWidth(), 1154);
    EXPECT_EQ (editor.content().getHeight(), 712);
    const auto& main = editor.getWindow();
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (main.getScreenBounds());
    ASSERT_NE (display, nullptr);
    EXPECT_NEAR (main.getBounds().getCentreX(), display->userArea.getCentreX(), 2);
    EXPECT_NEAR (main.getBounds().getCentreY(), display->userArea.getCentreY(), 2);
    EXPECT_NE (main.getBounds(), mainBefore);
}

TEST_F (GuiPrefs, AnAlwaysOnTopSwitchAppliesAtOnceToTheOpenWindowsItServes)
{
    // Switch k and the windows it serves (the effect windows share the first).
    const struct { int k; std::vector<int> windows; } cases[] = {
        { 0, { WindowIndex::fx1, WindowIndex::fx3 } },
        { 3, { WindowIndex::rta } },
        { 4, { WindowIndex::buses } },
        { 5, { WindowIndex::dcas } },
        { 6, { WindowIndex::user1 } },
        { 7, { WindowIndex::user2 } },
        { 8, { WindowIndex::meter } },
    };

    // The windows open clear of the Setup window: one on top would take its clicks.
    window->setTopLeftPosition (0, 0);
    for (const auto& c : cases)
    {
        auto& onTop = *prefs().winontop[c.k];
        // Starting from step 0, the first click turns the preference on and the second turns it
        // off, matching the steps 1 then 0 in the loop below.
        onTop.setStep (0);
        for (int index : c.windows)
        {
            editor.windows().openWindow (index);
            if (auto* w = editor.windows().getWindow (index))
                w->setTopLeftPosition (640, 440);
        }
        ASSERT_TRUE (raiseWindow (*window)) << "switch " << c.k;

        for (int step : { 1, 0 })
        {
            ASSERT_TRUE (clickSwitch (GuiSetup::firstOnTop + c.k, onTop)) << "switch " << c.k;
            ASSERT_EQ (onTop.getStep(), step);
            for (int index : c.windows)
            {
                auto* w = editor.windows().getWindow (index);
                ASSERT_NE (w, nullptr) << "window " << index;
                EXPECT_EQ (w->isAlwaysOnTop(), step == 1) << "switch " << c.k << ", window " << index;
                ASSERT_NE (w->getMaximiseButton(), nullptr);
                // Each served window's maximise button toggles with the on-top state, so both must
                // agree with the step.
                EXPECT_EQ (w->getMaximiseButton()->getToggleState(), step == 1) << "switch " << c.k << ", window " << index;
            }
            // The Setup window itself has no switch and stays as it was.
            EXPECT_FALSE (window->isAlwaysOnTop());
        }

        // The windows are closed so the next case starts without them.
        for (int index : c.windows)
            editor.windows().closeWindow (index);
    }
}

TEST_F (GuiPrefs, APreferenceFromTheStateFileShowsTickedAtStart)
{
    // Three preferences are set on and the editor quits; the check below then requires the state
    // file to hold a "-localprefs " entry.
    prefs().autosel[1]->setStep (1);
    prefs().winontop[5]->setStep (1);
    prefs().updrate[1]->setStep (1);
    editor.quit();

    const auto text = MainStateFile::getStateFile().loadFileAsString();
    EXPECT_TRUE (text.contains ("-localprefs ")) << text.getLastCharacters (400);

    // The tree forgets; the file remembers.
    for (auto* p : { prefs().autosel[1], prefs().winontop[5], prefs().updrate[1] })
        p->setStep (0);

    Editor again;
    ASSERT_TRUE (again.waitForStartup());
    again.getWindow().setVisible (true);
    auto* shown = openGuiPrefs (again);
    ASSERT_NE (shown, nullptr);
    auto& page = pageOf (again);
    EXPECT_TRUE (page.getSwitch (GuiSetup::faderMoveSelects).getToggleState());
    EXPECT_TRUE (page.getSwitch (GuiSetup::firstOnTop + 5).getToggleState());
    EXPECT_TRUE (page.getSwitch (GuiSetup::rtaHalfRate).getToggleState());
    // Neighbouring switches that were never set must stay unticked, so a misread of the file
    // shows.
    EXPECT_FALSE (page.getSwitch (GuiSetup::followSolo).getToggleState());
    EXPECT_FALSE (page.getSwitch (GuiSetup::meterHalfRate).getToggleState());
    // The restarted editor's windows are all closed, with false passed to closeAllWindows.
    again.windows().closeAllWindows (false);
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    /** One "/batchsubscribe" the mixer received: its alias and rate. */
    struct Subscription
    {
        // The alias as logged, with its quotes removed.
        juce::String alias;
        int rate = 0;
    };

    /** The address of a datagram the mixer received, from its log line. */
    juce::String receivedAddress (const juce::String& line)
    {
        juce::StringArray words;
        words.addTokens (line, " ", "\"");
        // Tokens split on spaces, with quoted words kept whole. A line starting "<-" gives its
        // address as the third word; any other line, or one with fewer than three words, gives an
        // empty string.
        return line.startsWith ("<-") && words.size() > 2 ? words[2] : juce::String();
    }

    std::vector<Subscription> subscriptionsIn (const juce::String& log)
    {
        std::vector<Subscription> found;
        for (const auto& line : juce::StringArray::fromLines (log))
            if (receivedAddress (line) == "/batchsubscribe")
            {
                juce::StringArray words;
                words.addTokens (line, " ", "\"");
                // "<-", sender, address, tags, alias, stream address, channel twice, rate
                if (words.size() > 8)
                    found.push_back ({ words[4].unquoted(), words[8].getIntValue() });
            }
        return found;
    }

    /** The rate of the last subscription of an alias, 0 when none. */
    int lastRate (const std::vector<Subscription>& subscriptions, const juce::String& alias)
    {
        // Later entries overwrite earlier ones, so the last subscription of the alias wins; an
        // alias never seen gives 0.
        int rate = 0;
        for (const auto& s : subscriptions)
            if (s.alias == alias)
                rate = s.rate;
        return rate;
    }

    // Counts lines, not occurrences: a line with the text twice adds one.
    int linesWith (const juce::String& log, const juce::String& text)
    {
        int n = 0;
        for (const auto& line : juce::StringArray::fromLines (log))
            n += line.contains (text) ? 1 : 0;
        return n;
    }

    class GuiPrefsEndToEnd : public ConnectedEditorTest
    {
    protected:
        // Passes --verbose to the simulated mixer; the tests here read its output for the
        // datagrams it received.
        GuiPrefsEndToEnd() : ConnectedEditorTest ({ "--verbose" }) {}

        void SetUp() override
        {
            // Both rate preferences are reset before connecting, so the streams start at the full
            // rate.
            for (auto* p : { prefs().updrate[0], prefs().updrate[1] })
                p->setStep (0);
            ConnectedEditorTest::SetUp();
            // A failed ASSERT in the base SetUp only returns from that function; this check stops
            // the derived SetUp there too.
            if (HasFatalFailure())
                return;
            window = openGuiPrefs (editor);
            ASSERT_NE (window, nullptr);
        }

        /** Clicks a switch's tick box and waits until its preference moved. */
        bool clickSwitch (int which)
        {
            auto& s = pageOf (editor).getSwitch (which);
            // The parameter is taken from the switch itself, so any switch index works without a
            // table.
            auto* param = s.getParam();
            const int before = param->getStep();
            PeerMouse (*window).click (s, tickBoxOf (s));
            return pumpUntil ([&] { return param->getStep() != before && s.getToggleState() == (param->getStep() == 1); }, 3000);
        }

        /** The meter datagrams of stream 1 the mixer sends in two seconds. */
        int streamOneIn2s()
        {
            // Only output produced after this mark is counted. At one datagram every 50 ms, two
            // seconds give about 40 lines.
            const int from = sim.output().length();
            pumpFor (2000);
            return linesWith (sim.output().substring (from), " meters/1 ,b");
        }

        SavedPreferences saved;
        UtilityWindow* window = nullptr;
    };
}

TEST_F (GuiPrefsEndToEnd, RatesReachTheRunningStreamsAndNothingElseGoesToTheMixer)
{
    auto& subs = editor.content().getSubscriptions();
    subs.subscribeMeters (MeterStream::rta);
    for (int stream : { (int) MeterStream::mix, (int) MeterStream::rta, (int) MeterStream::dynamics })
        ASSERT_TRUE (pumpUntil ([&] { return subs.getRenewCount (stream) != 0; }, 5000)) << "stream " << stream;
    // Waits until the mixer's output shows meters/4 datagrams going out before measuring.
    ASSERT_TRUE (sim.waitForOutput ("meters/4 ,b", 10000));

    const int everyFifty = streamOneIn2s();

    // "Meter 50%": at once a new subscription of every running stream, the
    // spectrum at the full rate.
    auto mark = sim.output().length();
    ASSERT_TRUE (clickSwitch (GuiSetup::meterHalfRate));
    // At least three subscriptions arrive after the click; 200 ms more lets late ones be logged.
    ASSERT_TRUE (pumpUntil ([&] { return subscriptionsIn (sim.output().substring (mark)).size() >= 3; }, 3000));
    pumpFor (200);
    auto subscribed = subscriptionsIn (sim.output().substring (mark));
    // meters/1 and meters/6 must be at rate 2, while meters/4 stays at 1.
    EXPECT_EQ (lastRate (subscribed, "meters/1"), 2);
    EXPECT_EQ (lastRate (subscribed, "meters/6"), 2);
    EXPECT_EQ (lastRate (subscribed, "meters/4"), 1);

    // Stream 1 now comes every 100 ms instead of every 50 ms.
    const int everyHundred = streamOneIn2s();
    std::cout << "stream 1 in 2 s: " << everyFifty << " at the full rate, " << everyHundred << " at half" << std::endl;
    EXPECT_GE (everyFifty, 30);
    // The period is 2000 ms divided by the count; 20 datagrams give 100 ms, within 25. jmax avoids
    // dividing by zero when nothing came.
    EXPECT_NEAR (2000.0 / juce::jmax (1, everyHundred), 100.0, 25.0);
    // For example, 40 datagrams at the full rate and 20 at half give 0.5, within 0.15.
    EXPECT_NEAR ((double) everyHundred / juce::jmax (1, everyFifty), 0.5, 0.15);

    // "RTA 50%" alone: the other way round.
    ASSERT_TRUE (clickSwitch (GuiSetup::meterHalfRate));
    // The mark is taken after Meter 50% is switched off, so only the RTA switch's subscriptions
    // are counted.
    mark = sim.output().length();
    ASSERT_TRUE (clickSwitch (GuiSetup::rtaHalfRate));
    ASSERT_TRUE (pumpUntil ([&] { return subscriptionsIn (sim.output().substring (mark)).size() >= 3; }, 3000));
    pumpFor (200);
    subscribed = subscriptionsIn (sim.output().substring (mark));
    EXPECT_EQ (lastRate (subscribed, "meters/4"), 2);
    EXPECT_EQ (lastRate (subscribed, "meters/1"), 1);
    EXPECT_EQ (lastRate (subscribed, "meters/6"), 1);
    ASSERT_TRUE (clickSwitch (GuiSetup::rtaHalfRate));

    // Every switch on and off again: the mixer hears only the new
    // subscriptions and what it always hears (keep-alive, renewals, the
    // background refresh's questions).
    mark = sim.output().length();
    const juce::StringArray background { "/xremotenfb", "/renew", "/node", "/batchsubscribe" };
    // Each switch is clicked twice, so it ends as it began, and the window is raised before each
    // click so the click reaches it.
    for (int k = 0; k < GuiSetup::numSwitches; ++k)
        for (int twice = 0; twice < 2; ++twice)
        {
            ASSERT_TRUE (raiseWindow (*window));
            EXPECT_TRUE (clickSwitch (k)) << "switch " << k;
        }
    pumpFor (500);

    const auto log = sim.output().substring (mark);
    int heard = 0;
    for (const auto& line : juce::StringArray::fromLines (log))
        if (const auto address = receivedAddress (line); address.isNotEmpty())
        {
            // The background refresh asks for values: a bare type tag, nothing set.
            ++heard;
            // Lines whose address is followed by " , (" count as value questions and pass; any
            // other address must be one of the background ones.
            if (! line.contains (address + " , ("))
                EXPECT_TRUE (background.contains (address)) << line;
        }
    EXPECT_GT (heard, 0);
    // No preference path may appear in anything the mixer received.
    EXPECT_FALSE (log.contains ("-localprefs"));
    // Four rate changes, three running streams each (renewals of streams that
    // came due meanwhile may add to these).
    EXPECT_GE ((int) subscriptionsIn (log).size(), 12);
}

TEST_F (GuiPrefsEndToEnd, TheSwitchesKeepTheirValuesOverAQuitAndARestart)
{
    // Four switches are chosen and flipped; the expected state of every switch is recorded first.
    const int chosen[] = { GuiSetup::meterHalfRate, GuiSetup::faderMoveSelects, GuiSetup::firstOnTop + 5, GuiSetup::exclusiveSolo };
    std::map<int, bool> wanted;
    for (int k = 0; k < GuiSetup::numSwitches; ++k)
        wanted[k] = pageOf (editor).getSwitch (k).getToggleState();
    for (int k : chosen)
    {
        ASSERT_TRUE (clickSwitch (k)) << "switch " << k;
        wanted[k] = ! wanted[k];
    }
    // Bus links start on, so one click leaves them off.
    ASSERT_TRUE (clickSwitch (GuiSetup::sendsLink));   // off from its initial ON
    wanted[GuiSetup::sendsLink] = false;

    editor.quit();

    // The tree forgets; the file remembers.
    for (auto* p : preferenceParams())
        if (p != prefs().xmodel && p != prefs().guiscale)
            p->setStep (0);
    prefs().sendslink->setStep (1);

    Editor again;
    ASSERT_TRUE (again.waitForStartup());
    again.getWindow().setVisible (true);
    ASSERT_NE (openGuiPrefs (again), nullptr);
    // Every switch must show its expected state after the restart.
    for (int k = 0; k < GuiSetup::numSwitches; ++k)
        EXPECT_EQ (pageOf (again).getSwitch (k).getToggleState(), wanted[k]) << "switch " << k;
    again.windows().closeAllWindows (false);
}
#endif
