// The Snapshots window: the snapshot table, its buttons and questions, the
// recall scope, both layouts; offline in the editor's own window, and end to
// end against the simulated mixer with vorna-cli as a second client. Every
// gesture is a mouse or key event sent to the shown window.

#include "tests/shell/ShellConnectSupport.h"

#include "app/shell/GuiPrompter.h"
#include "app/shell/UtilityWindows.h"
#include "app/controls/TreeText.h"
#include "views/snapshots/Csnapshotcontrol.h"
#include "views/snapshots/SceneModule.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/Csnapshot.h"
#include "model/StripMix.h"
#include "model/LinkStatus.h"

using namespace shelltest;

namespace
{
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    Csnapshot& snap() { return *root().snapshot; }
    Cparam& scope (int i) { return *local().scenes->scope[i]; }

    /** Mouse and key events sent into a window as the windowing system would. */
    class Mouse
    {
    public:
        /** closesItsWindow: the click ends the window (a question), so its peer is gone afterwards. */
        explicit Mouse (juce::Component& anyChild, bool closesItsWindow = false)
            : peer (*anyChild.getPeer()), moveAway (! closesItsWindow) {}
        ~Mouse() { if (moveAway) send ({ -50.0f, -50.0f }, {}, 500); }

        void click (juce::Component& c) { click (c, c.getLocalBounds().getCentre()); }

        void click (juce::Component& c, juce::Point<int> at, int clicks = 1)
        {
            const auto p = peer.getComponent().getLocalPoint (&c, at).toFloat();
            const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
            send (p, {}, 500);
            // Nothing runs between press and release: the desktop's mouse timer
            // would otherwise move the mouse to the real pointer's place in
            // between, and the component would see no click.
            for (int i = 0; i < clicks; ++i)
            {
                send (p, down, 10, false);
                send (p, {}, 10);
            }
        }

        void type (const juce::String& text)
        {
            juce::Component::SafePointer<juce::Component> target (juce::Component::getCurrentlyFocusedComponent());
            for (auto c : text)
            {
                // With no window manager the X input focus falls back to the root
                // window when another window of the process closes; a window
                // manager keeps it on the window being typed into.
                if (target != nullptr && ! target->hasKeyboardFocus (false))
                    target->grabKeyboardFocus();
                peer.handleKeyPress (juce::KeyPress ((int) c, {}, c));
                pumpFor (5);
            }
        }

    private:
        void send (juce::Point<float> position, juce::ModifierKeys mods, int gapMs, bool pumpAfter = true)
        {
            juce::ModifierKeys::currentModifiers = mods;
            static juce::int64 time = juce::Time::currentTimeMillis() + 200000;
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, time += gapMs);
            if (pumpAfter)
                pumpFor (5);
        }

        juce::ComponentPeer& peer;
        bool moveAway;
    };

    void setText (Cparam& p, const juce::String& text) { shelltest::setText (&p, text); }
    juce::String textOf (const Cparam& p) { return TreeText::formatParam (p); }

    /** Clicks the button of an open question, as the user would. */
    bool answer (const juce::String& title, const juce::String& button)
    {
        if (! pumpUntil ([&] { return GuiPrompter::findQuestion (title) != nullptr; }, 3000))
            return false;
        auto* alert = GuiPrompter::findQuestion (title);
        for (auto* child : alert->getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == button)
            {
                Mouse (*alert, true).click (*b);
                return pumpUntil ([&] { return GuiPrompter::findQuestion (title) == nullptr; }, 3000);
            }
        return false;
    }

    /** Notes each question's message, then shows it through the editor's own prompter. */
    struct NotingPrompter : Prompter
    {
        void ask (const PromptQuestion& q, std::function<void (int)> answered) override
        {
            messages.set (q.title, q.message);
            if (shown != nullptr)
                shown->ask (q, std::move (answered));
        }

        Prompter* shown = nullptr;
        juce::StringPairArray messages;
    };

    NotingPrompter noting;

    /** The message of the open question with this title. */
    juce::String questionMessage (const juce::String& title)
    {
        pumpUntil ([&] { return GuiPrompter::findQuestion (title) != nullptr; }, 3000);
        if (GuiPrompter::findQuestion (title) == nullptr)
        {
            juce::String open;
            for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
                open << " [" << juce::TopLevelWindow::getTopLevelWindow (i)->getName() << "]";
            return "<no question> modal "
                 + juce::String (juce::Component::getNumCurrentlyModalComponents()) + open;
        }
        return noting.messages[title];
    }

    int numQuestions()
    {
        int n = 0;
        for (const char* title : { "Save snapshot: ", "Load snapshot: ", "Delete snapshot? ", "    Snapshot Recall Scope!" })
            n += GuiPrompter::findQuestion (title) != nullptr ? 1 : 0;
        return n;
    }

    void closeQuestions()
    {
        for (const char* title : { "Save snapshot: ", "Load snapshot: ", "Delete snapshot? ", "    Snapshot Recall Scope!" })
            while (GuiPrompter::findQuestion (title) != nullptr)
            {
                GuiPrompter::pressButton (title, title[0] == ' ' ? "Ok" : "Cancel");
                pumpFor (20);
            }
    }

    /** The tree is shared by every test of the program: the snapshot state
        goes back to a fresh one. */
    void resetSnapshotState()
    {
        for (auto* item : snap().items)
        {
            setText (*item->name, {});
            setText (*item->scope, {});
        }
        setText (*snap().name, {});
        for (auto* p : { snap().load, snap().save, snap().remove })
            p->setStep (0);
        for (int i = 0; i < Csnapshotcontrol::numScopes; ++i)
            scope (i).setStep (1);
        root().localprefs->snapcompact->setStep (0);
    }

    /** The editor with its Snapshots window shown. */
    class SnapshotsWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.windows().openWindow (WindowIndex::scenes);
            window = editor.windows().getWindow (WindowIndex::scenes);
            ASSERT_NE (window, nullptr);
            ASSERT_TRUE (raiseWindow (*window));
            ASSERT_TRUE (pumpUntil ([this] { return page().isShowing(); }));
            // The real pointer goes to a corner where no question ever opens, so
            // questions that open and close do not send crossing events into a click.
            const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
            juce::Desktop::setMousePosition (screen.getBottomRight() - juce::Point<int> (1, 1));
            pumpFor (50);
            noting.shown = getPrompter();
            setPrompter (&noting);
        }

        void TearDown() override
        {
            if (noting.shown != nullptr)
                setPrompter (noting.shown);
            noting.shown = nullptr;
            closeQuestions();
            resetSnapshotState();
            pumpFor (50);
        }

        Csnapshotcontrol& page() { return editor.content().getSnapshotControl(); }

        void clickRow (int row, int clicks = 1)
        {
            auto& table = page().getTable();
            table.scrollToEnsureRowIsOnscreen (row);
            pumpFor (20);
            Mouse (*window).click (table, table.getCellPosition (2, row, true).getCentre(), clicks);
        }

        void click (juce::Component& c) { Mouse (*window).click (c); }

        // Under the test display (no window manager) the input focus now and
        // then moves away while a question window closes, and the rest of the
        // typing goes nowhere: type again, as a user would who saw it.
        bool typeName (const juce::String& text)
        {
            auto& field = page().getNameField();
            for (int i = 0; i < 3 && field.getText() != text; ++i)
            {
                click (field);
                field.selectAll();
                Mouse (*window).type (text);
            }
            return field.getText() == text;
        }

        PrivateDataFolder data;
        Editor editor;
        UtilityWindow* window = nullptr;
    };

    using SnapshotsOffline = SnapshotsWindow;
}

//==============================================================================
TEST (SnapshotScope, TextsAndSwitchesTranslateBothWaysAndShortTextsReadAsOff)
{
    std::array<bool, Csnapshotcontrol::numScopes> on {};
    on[0] = on[56] = on[58] = true;
    const auto text = Csnapshotcontrol::scopeText (on);
    ASSERT_EQ (text.length(), 59);
    EXPECT_EQ (Csnapshotcontrol::switchesOf (text.toRawUTF8(), text.length()), on);

    struct Case { const char* name; const char* text; int length; std::vector<int> onSwitches; };
    const Case cases[] = {
        { "short text: the rest off", "+-+", 3, { 0, 2 } },
        { "empty text: all off", "", 0, {} },
        { "anything but '+' is off", "+x-+ ", 5, { 0, 3 } },
        { "length beyond 59 is cut", "++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++", 64, {} },
    };
    for (const auto& c : cases)
    {
        const auto got = Csnapshotcontrol::switchesOf (c.text, c.length);
        std::vector<int> onSwitches;
        for (int i = 0; i < Csnapshotcontrol::numScopes; ++i)
            if (got[(std::size_t) i])
                onSwitches.push_back (i);
        if (c.length == 64)
            EXPECT_EQ ((int) onSwitches.size(), Csnapshotcontrol::numScopes) << c.name;
        else
            EXPECT_EQ (onSwitches, c.onSwitches) << c.name;
    }
}

TEST_F (SnapshotsOffline, WithoutASelectedRowTheButtonsDoNothing)
{
    setText (*snap().items[0]->name, "Intro");
    ASSERT_EQ (page().getSelectedRow(), -1);

    for (auto* b : { &page().getSaveButton(), &page().getLoadButton(), &page().getDeleteButton() })
    {
        click (*b);
        pumpFor (100);
        EXPECT_EQ (numQuestions(), 0) << b->getButtonText();
    }
    EXPECT_EQ (snap().save->getStep() + snap().load->getStep() + snap().remove->getStep(), 0);
}

TEST_F (SnapshotsOffline, LoadAsksOnlyForANamedSnapshotWithAScopeAndSaveOfflineSendsNothing)
{
    clickRow (2);
    ASSERT_EQ (page().getSelectedRow(), 2);
    click (page().getLoadButton());
    pumpFor (100);
    EXPECT_EQ (numQuestions(), 0) << "Load on an unnamed snapshot";

    // All 59 switches off: the alert, no question, nothing written.
    setText (*snap().items[3]->name, "Intro");
    setText (*snap().items[3]->scope, juce::String::repeatedString ("-", 59));
    clickRow (3);
    for (int i = 0; i < Csnapshotcontrol::numScopes; ++i)
        ASSERT_EQ (scope (i).getStep(), 0) << i;
    click (page().getLoadButton());
    EXPECT_EQ (questionMessage ("    Snapshot Recall Scope!"), "Please select at least one");
    EXPECT_EQ (GuiPrompter::findQuestion ("Load snapshot: "), nullptr);
    EXPECT_TRUE (answer ("    Snapshot Recall Scope!", "Ok"));

    // One switch on: the question; offline its "Ok" writes nothing.
    click (page().getScopeToggle (56));
    ASSERT_TRUE (pumpUntil ([] { return scope (56).getStep() == 1; }));
    click (page().getLoadButton());
    EXPECT_EQ (questionMessage ("Load snapshot: "), "4: Intro");
    EXPECT_TRUE (answer ("Load snapshot: ", "Ok"));
    EXPECT_EQ (snap().load->getStep(), 0);

    // "Save" while offline: asked with the typed name, nothing written.
    ASSERT_TRUE (typeName ("Verse")) << page().getNameField().getText();
    click (page().getSaveButton());
    EXPECT_EQ (questionMessage ("Save snapshot: "), "4: Verse");
    EXPECT_TRUE (answer ("Save snapshot: ", "Ok"));
    pumpFor (100);
    EXPECT_EQ (snap().save->getStep(), 0);
}

TEST_F (SnapshotsOffline, AllTogglesSetExactlyTheirGroups)
{
    struct Case { const char* name; int group; std::vector<std::pair<int, int>> ranges; };
    const Case cases[] = {
        { "channels", Csnapshotcontrol::channelGroup, { { 0, 31 } } },
        { "parameters", Csnapshotcontrol::parameterGroup, { { 40, 56 } } },
        { "global", Csnapshotcontrol::globalGroup, { { 32, 39 }, { 57, 58 } } },
    };
    for (const auto& c : cases)
    {
        for (int i = 0; i < Csnapshotcontrol::numScopes; ++i)
            scope (i).setStep (0);
        pumpFor (50);

        auto& all = page().getAllToggle (c.group);
        click (all);   // on
        ASSERT_TRUE (all.getToggleState()) << c.name;
        for (int i = 0; i < Csnapshotcontrol::numScopes; ++i)
        {
            bool inside = false;
            for (const auto& r : c.ranges)
                inside = inside || (i >= r.first && i <= r.second);
            EXPECT_EQ (scope (i).getStep(), inside ? 1 : 0) << c.name << ": switch " << i;
            EXPECT_EQ (page().getScopeToggle (i).getToggleState(), inside) << c.name << ": toggle " << i;
        }
        click (all);   // off again
        for (int i = 0; i < Csnapshotcontrol::numScopes; ++i)
            EXPECT_EQ (scope (i).getStep(), 0) << c.name << ": switch " << i << " after turning off";
    }
}

TEST_F (SnapshotsOffline, TheSelectedSnapshotsScopeFollowsTheSwitchesAndNothingElse)
{
    setText (*snap().items[5]->name, "Bridge");
    setText (*snap().items[5]->scope, "+-+");   // short: the rest reads as off
    clickRow (5);
    for (int i = 0; i < Csnapshotcontrol::numScopes; ++i)
        ASSERT_EQ (scope (i).getStep(), i == 0 || i == 2 ? 1 : 0) << i;
    EXPECT_EQ (page().getNameField().getText(), "Bridge");

    click (page().getScopeToggle (41));
    const auto expected = "+-+" + juce::String::repeatedString ("-", 38) + "+" + juce::String::repeatedString ("-", 17);
    ASSERT_TRUE (pumpUntil ([&] { return textOf (*snap().items[5]->scope) == expected; })) << textOf (*snap().items[5]->scope);

    // Another editor-local change (the RTA's gain, written on every spectrum
    // frame) leaves a scope changed elsewhere alone.
    setText (*snap().items[5]->scope, "++++");
    local().rta->gain->setStep ((local().rta->gain->getStep() + 1) % 11);
    pumpFor (200);
    EXPECT_EQ (textOf (*snap().items[5]->scope), "++++");

    // The name field takes no line break.
    click (page().getNameField());
    page().getNameField().selectAll();
    page().getNameField().insertTextAtCaret ("Ve\nrse\r");
    EXPECT_EQ (page().getNameField().getText(), "Verse");
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM
namespace
{
    /** The Snapshots window of an editor connected to the simulated mixer. */
    class SnapshotsEndToEnd : public SnapshotsWindow
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (sim.ready);
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            ASSERT_TRUE (connectAndPull (editor, answers));
            const auto remembered = "Connect to " + answers.model;
            pumpFor (200);
            if (GuiPrompter::findQuestion (remembered) != nullptr)
                GuiPrompter::pressButton (remembered, "Cancel");
            SnapshotsWindow::SetUp();
            // Let the window system settle (focus and pointer crossing events
            // after the title change and the closed questions) before typing.
            pumpFor (500);
        }

        // Under the test display an asynchronous focus or crossing event from
        // the window system now and then swallows an injected event; these
        // send the same real events again until their effect shows (3 tries).
        bool clickUntil (juce::Component& c, std::function<bool()> done)
        {
            for (int i = 0; i < 3; ++i)
            {
                click (c);
                if (pumpUntil (done, 1000))
                    return true;
            }
            return false;
        }

        bool clickForQuestion (juce::Component& c, const juce::String& title)
        {
            return clickUntil (c, [title] { return GuiPrompter::findQuestion (title) != nullptr; });
        }

        SimulatedMixer sim;
        Answers answers;
    };
}

TEST_F (SnapshotsEndToEnd, SaveRecallWithScopeDeleteAndASecondClient)
{
    auto& mix = *root().strips[0]->mix;
    mix.fader->setStep (500);
    mix.on->setStep (1);

    // Row 3, "Mute" out of the scope, saved as "Verse".
    clickRow (2);
    ASSERT_TRUE (clickUntil (page().getScopeToggle (56), [] { return scope (56).getStep() == 0; }))
        << "selected " << page().getSelectedRow() << " toggle " << (int) page().getScopeToggle (56).getToggleState();
    ASSERT_TRUE (typeName ("Verse")) << page().getNameField().getText();
    clickForQuestion (page().getSaveButton(), "Save snapshot: ");
    EXPECT_EQ (questionMessage ("Save snapshot: "), "3: Verse")
        << "selected " << page().getSelectedRow() << " current " << page().getCurrentRow()
        << " index " << snap().currentIndex->getStep() << " field " << page().getNameField().getText();
    ASSERT_TRUE (answer ("Save snapshot: ", "Ok"));
    ASSERT_TRUE (pumpUntil ([&] { return page().getCurrentRow() == 2; }, 5000))
        << "index " << snap().currentIndex->getStep() << " save " << snap().save->getStep() << " name " << textOf (*snap().items[2]->name)
        << " connected " << isMixerConnected() << " on mixer: " << runCli ({ "get", "/-snap/index", "/-snap/03/name" });

    const auto stored = runCli ({ "get", "/-snap/03" });
    const auto expectedScope = juce::String::repeatedString ("+", 56) + "-++";
    EXPECT_EQ (stored, "/-snap/03 \"Verse\" \"" + expectedScope + "\"");

    // Input 1 changes; the recall brings the fader back but not the mute.
    mix.fader->setStep (900);
    mix.on->setStep (0);
    pumpFor (100);
    clickForQuestion (page().getLoadButton(), "Load snapshot: ");
    EXPECT_EQ (questionMessage ("Load snapshot: "), "3: Verse")
        << "selected " << page().getSelectedRow() << " name " << textOf (*snap().items[2]->name)
        << " scope " << textOf (*snap().items[2]->scope) << " load " << snap().load->getStep();
    ASSERT_TRUE (answer ("Load snapshot: ", "Ok"));
    EXPECT_TRUE (pumpUntil ([&] { return mix.fader->getStep() == 500; }, 5000)) << mix.fader->getStep();
    pumpFor (200);
    EXPECT_EQ (mix.on->getStep(), 0);

    // A double-click recalls again at once, without a question.
    mix.fader->setStep (800);
    pumpFor (100);
    bool recalled = false;
    for (int i = 0; i < 3 && ! recalled; ++i)
    {
        clickRow (2, 2);
        EXPECT_EQ (numQuestions(), 0);
        recalled = pumpUntil ([&] { return mix.fader->getStep() == 500; }, 2000);
    }
    EXPECT_TRUE (recalled) << "second recall: " << mix.fader->getStep();

    // The second client saves row 7 as "Chorus": the table follows.
    EXPECT_FALSE (runCli ({ "set", "/-snap/name", "Chorus" }).startsWith ("failed"));
    EXPECT_FALSE (runCli ({ "set", "/-snap/save", "7" }).startsWith ("failed"));
    ASSERT_TRUE (pumpUntil ([&] { return page().getCurrentRow() == 6 && textOf (*snap().items[6]->name) == "Chorus"; }, 5000));

    // Pictures: row 7 current, row 3 selected, in both layouts; the buttons whole inside the window.
    clickRow (2);
    auto inside = [&] (juce::Button& b) { return window->getLocalBounds().contains (window->getLocalArea (&b, b.getLocalBounds())); };
    for (bool compact : { false, true })
    {
        if (compact)
        {
            ASSERT_TRUE (clickUntil (page().getCompactSwitch(), [&] { return window->getHeight() == 348; }));
        }
        EXPECT_EQ (window->getWidth(), compact ? 380 : 720);
        for (auto* b : { &page().getSaveButton(), &page().getLoadButton(), &page().getDeleteButton() })
            EXPECT_TRUE (inside (*b) && b->isShowing()) << b->getButtonText() << (compact ? " compact" : " full");
        EXPECT_EQ (page().getScopeToggle (0).isVisible(), ! compact);
        pumpFor (100);
        EXPECT_TRUE (writeWindowPng (*window, compact ? "snapshots-compact.png" : "snapshots-full.png"));
    }

    // Deleting the current snapshot (from the compact layout): no row is current.
    clickRow (6);
    clickForQuestion (page().getDeleteButton(), "Delete snapshot? ");
    EXPECT_EQ (questionMessage ("Delete snapshot? "), "Chorus");
    ASSERT_TRUE (answer ("Delete snapshot? ", "Ok"));
    EXPECT_EQ (page().getCurrentRow(), -1);
    EXPECT_TRUE (pumpUntil ([&] { return textOf (*snap().items[6]->name).isEmpty(); }, 5000));
    EXPECT_EQ (runCli ({ "get", "/-snap/07/name" }), "/-snap/07/name \"\"");
}
#endif
