// The utility windows: placement and fixed sizes, compact sizes, keys, the
// always-on-top switch, sections made anew at each opening, closing all,
// the RTA's two size regimes and the rebuild of the routing pages.

#include "tests/shell/ShellTestSupport.h"

#include "app/meters/MainSoloMeter.h"
#include "link/OscSub.h"
#include "views/setup/ConnectPage.h"
#include "link/OscCom.h"
#include "views/mixer/BusSection.h"
#include "views/mixer/UserSection.h"
#include "views/routing/RoutingModule.h"
#include "views/setup/SetupModule.h"

using namespace shelltest;

namespace
{
    struct WindowRegistryTest : ::testing::Test
    {
        PrivateDataFolder data;
        Editor editor;

        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            // Compact sizes and every always-on-top switch start off, so each test sees the full
            // sizes and normal windows.
            prefs().snapcompact->setStep (0);
            prefs().reccompact->setStep (0);
            prefs().rtacompact->setStep (0);
            for (auto* onTop : prefs().winontop)
                onTop->setStep (0);
        }

        WindowRegistry& windows() { return editor.windows(); }
        // Opens the window and returns it through the registry.
        UtilityWindow& open (int index)
        {
            windows().openWindow (index);
            return *windows().getWindow (index);
        }
    };

    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    const juce::KeyPress letterA ('a', juce::ModifierKeys(), 'a');
}

TEST_F (WindowRegistryTest, SavedStatesKeepTheFixedSizesAndShortTextsCentre)
{
    const struct { int index; const char* title; int width, height; } cases[] = {
        { WindowIndex::setup,    "Setup",        600, 406 },
        { WindowIndex::routing,  "In/Out",       880, 558 },
        { WindowIndex::scenes,   "Snapshots",    720, 564 },
        { WindowIndex::recorder, "USB Recorder", 880, 460 },
        { WindowIndex::meter,    "Mon",          128, 270 },
    };

    const auto display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    for (const auto& c : cases)
    {
        // The stored size 999 x 333 is ignored: the window opens at the stored place with its own
        // fixed size.
        WindowRegistry::storeState (c.index, "70 80 999 333");
        auto& w = open (c.index);
        EXPECT_EQ (w.getName(), c.title);
        EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (70, 80, c.width, c.height)) << c.title;
        // The open flag is 1 while the window is shown and goes back to 0 when it is closed.
        EXPECT_EQ (WindowRegistry::openFlag (c.index), 1);
        windows().closeWindow (c.index);
        EXPECT_EQ (WindowRegistry::openFlag (c.index), 0);
        // Closing saves the current place followed by the fixed size.
        EXPECT_TRUE (WindowRegistry::savedState (c.index).startsWith ("70 80 " + juce::String (c.width) + " " + juce::String (c.height)));

        WindowRegistry::storeState (c.index, "1 2 33 44");   // ten characters: none
        auto& centred = open (c.index);
        // With that state the window is centred on the primary display's user area and keeps its
        // fixed width.
        EXPECT_EQ (centred.getBounds().getCentre(), display.getCentre()) << c.title;
        EXPECT_EQ (centred.getWidth(), c.width);
        windows().closeWindow (c.index);
    }
}

TEST_F (WindowRegistryTest, TitlesBackgroundsAndTitleBarButtons)
{
    const struct { int index; const char* title; juce::uint32 background; bool maximise; } cases[] = {
        { WindowIndex::setup,   "Setup",   0xff3e3e3e, false },
        { WindowIndex::routing, "In/Out",  0xff3e3e3e, false },
        { WindowIndex::rta,     "RTA",     0xff3e3e3e, true },
        { WindowIndex::buses,   "Buses",   0xff3e3e3e, true },
        { WindowIndex::dcas,    "DCAs",    0xff3e3e3e, true },
        { WindowIndex::user1,   "User 1 ", 0xff3e3e3e, true },
        { WindowIndex::user2,   "User 2",  0xff3e3e3e, true },
        { WindowIndex::meter,   "Mon",     0xff2f2f2f, true },
    };

    for (const auto& c : cases)
    {
        auto& w = open (c.index);
        EXPECT_EQ (w.getName(), c.title);
        EXPECT_EQ (w.getBackgroundColour(), juce::Colour (c.background)) << c.title;
        // The title text colour is checked for every window in the table, whatever the background.
        EXPECT_EQ (w.findColour (juce::DocumentWindow::textColourId), juce::Colour (0xff42f2e8));
        EXPECT_FALSE (w.isUsingNativeTitleBar());
        EXPECT_NE (w.getCloseButton(), nullptr);
        EXPECT_NE (w.getMinimiseButton(), nullptr);
        EXPECT_EQ (w.getMaximiseButton() != nullptr, c.maximise) << c.title;
        // Of the windows listed, only the RTA window can be resized.
        EXPECT_EQ (w.isResizable(), c.index == WindowIndex::rta) << c.title;
        windows().closeWindow (c.index);
    }
}

TEST_F (WindowRegistryTest, CompactSwitchesChooseTheSmallSizes)
{
    auto& scenes = open (WindowIndex::scenes);
    auto& recorder = open (WindowIndex::recorder);

    prefs().snapcompact->setStep (1);
    prefs().reccompact->setStep (1);
    // Changing the compact switches does not resize open windows by itself; reapplyWindowSizes
    // does.
    windows().reapplyWindowSizes();
    // Both compact windows expect 380 x 348.
    EXPECT_EQ (scenes.getWidth(), 380);
    EXPECT_EQ (scenes.getHeight(), 348);
    EXPECT_EQ (recorder.getWidth(), 380);
    EXPECT_EQ (recorder.getHeight(), 348);

    prefs().snapcompact->setStep (0);
    prefs().reccompact->setStep (0);
    windows().reapplyWindowSizes();
    EXPECT_EQ (scenes.getBounds().getWidth(), 720);
    EXPECT_EQ (recorder.getBounds().getHeight(), 460);
}

TEST_F (WindowRegistryTest, EscapeClosesEveryWindowAndSomeWindowsSwallowOtherKeys)
{
    // Every window index from 1 up to count is opened in turn.
    for (int index = 1; index < WindowIndex::count; ++index)
    {
        auto& w = open (index);
        // Only Setup, In/Out and Snapshots report a plain letter as handled.
        const bool swallows = index == WindowIndex::setup || index == WindowIndex::routing || index == WindowIndex::scenes;
        EXPECT_EQ (w.keyPressed (letterA), swallows) << index;
        // A window that does not swallow keys must not report Shift+Escape as handled; the others
        // may.
        EXPECT_FALSE (w.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)) && ! swallows) << index;
        ASSERT_TRUE (windows().isOpen (index));

        // Plain Escape is handled by every window: it closes it and clears its open flag.
        EXPECT_TRUE (w.keyPressed (escape));
        EXPECT_FALSE (windows().isOpen (index)) << index;
        EXPECT_EQ (WindowRegistry::openFlag (index), 0) << index;
    }
}

TEST_F (WindowRegistryTest, TheMaximiseButtonTogglesAlwaysOnTop)
{
    const struct { int index; int onTopSwitch; } cases[] = {
        { WindowIndex::fx1, 0 }, { WindowIndex::fx4, 0 }, { WindowIndex::scenes, 1 }, { WindowIndex::recorder, 2 },
        { WindowIndex::rta, 3 }, { WindowIndex::buses, 4 }, { WindowIndex::dcas, 5 }, { WindowIndex::user1, 6 },
        { WindowIndex::user2, 7 }, { WindowIndex::meter, 8 },
    };

    for (const auto& c : cases)
    {
        auto& w = open (c.index);
        auto* onTop = prefs().winontop[c.onTopSwitch];
        ASSERT_EQ (w.getOnTopSwitch(), onTop);

        // The maximise button switches always-on-top instead of going full screen, and stores the
        // new state in the window's switch.
        w.maximiseButtonPressed();
        EXPECT_EQ (onTop->getStep(), 1);
        EXPECT_TRUE (w.isAlwaysOnTop());
        EXPECT_TRUE (w.getMaximiseButton()->getToggleState());
        EXPECT_FALSE (w.isFullScreen());

        w.maximiseButtonPressed();
        EXPECT_EQ (onTop->getStep(), 0);
        EXPECT_FALSE (w.isAlwaysOnTop());
        windows().closeWindow (c.index);
    }

    // A switch that is on is applied when the window opens.
    prefs().winontop[8]->setStep (1);
    EXPECT_TRUE (open (WindowIndex::meter).isAlwaysOnTop());
    prefs().winontop[8]->setStep (0);
}

TEST_F (WindowRegistryTest, SectionWindowsGetANewSectionAtEveryOpeningAndFitIt)
{
    auto& w = open (WindowIndex::buses);
    auto* first = windows().getBusSection();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (w.getContentComponent(), first);
    EXPECT_EQ (first->getWidth(), 351);
    EXPECT_EQ (first->getHeight(), 467);
    EXPECT_EQ (w.getHeight(), 467 + w.getContentComponentBorder().getTopAndBottom());
    EXPECT_GE (w.getContentComponentBorder().getTop(), w.getTitleBarHeight());
    EXPECT_EQ (w.getWidth(), 351 + w.getContentComponentBorder().getLeftAndRight());

    // The SafePointer becomes null when the section it watches is deleted, which is how the test
    // shows that reopening replaced it.
    juce::Component::SafePointer<juce::Component> earlier (first);
    windows().openWindow (WindowIndex::buses);
    EXPECT_EQ (earlier, nullptr);
    EXPECT_EQ (w.getContentComponent(), windows().getBusSection());

    // Closing keeps the section until the next opening or the end.
    windows().closeWindow (WindowIndex::buses);
    EXPECT_NE (windows().getBusSection(), nullptr);

    // The count is set before the window opens, so the new section is 47 * 5 + 48 = 283 wide and
    // the window fits it.
    prefs().user[1]->count->setStep (5);
    auto& user = open (WindowIndex::user2);
    EXPECT_EQ (windows().getUserSection (1)->getWidth(), 47 * 5 + 48);
    EXPECT_EQ (user.getWidth(), 47 * 5 + 48 + user.getContentComponentBorder().getLeftAndRight());
    EXPECT_EQ (windows().getUserSection (1)->getListIndex(), 1);
}

TEST_F (WindowRegistryTest, ClosingAllWindowsStoresTheirPlacesAndResetForgetsThem)
{
    for (int index : { WindowIndex::setup, WindowIndex::buses, WindowIndex::fx2, WindowIndex::meter })
        open (index).setTopLeftPosition (20 + index, 40);

    // Closing with false keeps each open flag at 1 and saves the window's place; closing with true
    // clears every flag and saved state.
    windows().closeAllWindows (false);
    for (int index : { WindowIndex::setup, WindowIndex::buses, WindowIndex::fx2, WindowIndex::meter })
    {
        EXPECT_FALSE (windows().isOpen (index));
        EXPECT_EQ (WindowRegistry::openFlag (index), 1) << index;   // still marked open: reopens next start
        // The saved state starts with the position set above, x 20 + index and y 40.
        EXPECT_TRUE (WindowRegistry::savedState (index).startsWith (juce::String (20 + index) + " 40 ")) << index;
    }

    open (WindowIndex::dcas);
    windows().closeAllWindows (true);
    for (int index = 0; index < WindowIndex::count; ++index)
    {
        EXPECT_EQ (WindowRegistry::openFlag (index), 0) << index;
        EXPECT_TRUE (WindowRegistry::savedState (index).isEmpty()) << index;
    }
}

TEST_F (WindowRegistryTest, TheRtaWindowSwitchesBetweenItsTwoSizeRegimes)
{
    // The RTA opens at 780 x 424 with a minimum of 620 x 230.
    auto& rta = open (WindowIndex::rta);
    EXPECT_EQ (rta.getWidth(), 780);
    EXPECT_EQ (rta.getHeight(), 424);
    EXPECT_EQ (rta.getConstrainer()->getMinimumWidth(), 620);
    EXPECT_EQ (rta.getConstrainer()->getMinimumHeight(), 230);

    // Compact mode has a 300 x 100 minimum and its own remembered size, which is 780 x 424 the
    // first time, whatever size the window had.
    rta.setSize (900, 500);
    prefs().rtacompact->setStep (1);
    windows().applyRtaCompact();
    EXPECT_EQ (rta.getConstrainer()->getMinimumWidth(), 300);
    EXPECT_EQ (rta.getConstrainer()->getMinimumHeight(), 100);
    EXPECT_EQ (rta.getWidth(), 780);   // the remembered compact size starts at 780 x 424

    // The compact size is changed to 400 x 200; turning compact off brings back the full size 780
    // x 424, and turning it on again restores 400 x 200.
    rta.setSize (400, 200);
    prefs().rtacompact->setStep (0);
    windows().applyRtaCompact();
    EXPECT_EQ (rta.getWidth(), 780);
    EXPECT_EQ (rta.getHeight(), 424);

    prefs().rtacompact->setStep (1);
    windows().applyRtaCompact();
    EXPECT_EQ (rta.getWidth(), 400);
    EXPECT_EQ (rta.getHeight(), 200);
    prefs().rtacompact->setStep (0);
}

TEST_F (WindowRegistryTest, RebuildingTheRoutingPagesClosesTheirWindowsAndFollowsTheModel)
{
    auto& com = editor.content().getController();
    // Model indexes 0 and 1 expect six routing tabs, 2 and 3 expect three.
    const struct { int model; int tabs; } cases[] = { { 0, 6 }, { 1, 6 }, { 2, 3 }, { 3, 3 } };

    for (const auto& c : cases)
    {
        for (int index : { WindowIndex::scenes, WindowIndex::routing, WindowIndex::recorder, WindowIndex::buses })
            open (index);

        // The model index changes first so that the rebuild uses it; the rebuild closes the
        // Snapshots, In/Out and USB Recorder windows and clears their open flags, but leaves Buses
        // open.
        com.setModelIndex (c.model);
        editor.content().rebuildRoutingPages();

        for (int index : { WindowIndex::scenes, WindowIndex::routing, WindowIndex::recorder })
        {
            EXPECT_FALSE (windows().isOpen (index));
            EXPECT_EQ (WindowRegistry::openFlag (index), 0);
        }
        EXPECT_TRUE (windows().isOpen (WindowIndex::buses));
        EXPECT_EQ (editor.content().getRoutingModule().getNumPages(), c.tabs) << c.model;
        // Reopening In/Out shows the rebuilt routing module.
        EXPECT_EQ (open (WindowIndex::routing).getContentComponent(), &editor.content().getRoutingModule());
        windows().closeAllWindows (false);
    }
    // The model index is set back to 1 so that later tests run with it.
    com.setModelIndex (1);
}

TEST_F (WindowRegistryTest, TheSetupWindowShowsTheConnectionPageFirst)
{
    auto& setup = open (WindowIndex::setup);
    auto& module = editor.content().getSetupModule();
    ASSERT_EQ (setup.getContentComponent(), &module);

    // Connection is expected first, followed by the six other setup pages in this order.
    const juce::StringArray expected { "Connection", "AP", "WLAN", "LAN", "Audio/Midi", "Monitor", "GUI Prefs" };
    ASSERT_EQ (module.getNumPages(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (module.getPageName (i), expected[i]);
    // Watched through a SafePointer, so the check after closing shows whether the page was
    // deleted.
    juce::Component::SafePointer<juce::Component> connection (&editor.content().getConnectPage());
    EXPECT_EQ (module.getPage (0), connection.getComponent());

    // Closing the window leaves its pages alive.
    windows().closeWindow (WindowIndex::setup);
    EXPECT_NE (connection, nullptr);
    EXPECT_EQ (module.getPage (0), connection.getComponent());
}
