// Start-up and shut-down of the editor's main window: placement, the state
// file at first start and at quit, and the reopening of the utility windows.

#include "tests/shell/ShellTestSupport.h"

#include "app/shell/MainContentViewport.h"
#include "app/shell/MainWindowTitle.h"
#include "model/Clocal.h"
#include "views/mixer/FaderSection.h"
#include "views/mixer/MainSection.h"

using namespace shelltest;

namespace
{
    // Uses the display's total area rather than its user area, and every centring check allows 2
    // pixels either way around the centre of this area.
    juce::Rectangle<int> primaryDisplayArea()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    }

    // Reads the state file from disk on each call, so a test sees what the editor last wrote and
    // not an earlier read.
    juce::StringArray stateLines()
    {
        return juce::StringArray::fromLines (MainStateFile::getStateFile().loadFileAsString());
    }

    // Returns the first matching line, or an empty string when none matches; callers end the
    // prefix with a space so that a key does not also match a longer key that starts with the same
    // text.
    juce::String lineStartingWith (const juce::String& start)
    {
        for (const auto& line : stateLines())
            if (line.startsWith (start))
                return line;
        return {};
    }

    /** The open utility windows, in the order they were put on the desktop. */
    std::vector<int> openWindowsInDesktopOrder (WindowRegistry& windows)
    {
        // Sorting these pairs orders by desktop position first, so a window at position 2 comes
        // before one at position 7 whatever their window indices are.
        std::vector<std::pair<int, int>> found;   // desktop position, window index
        auto& desktop = juce::Desktop::getInstance();
        // Starts at 1, so the entry at index 0 is never included in the result.
        for (int index = 1; index < WindowIndex::count; ++index)
            if (auto* w = windows.getWindow (index))
                for (int i = 0; i < desktop.getNumComponents(); ++i)
                    if (desktop.getComponent (i) == w)
                        found.emplace_back (i, index);
        std::sort (found.begin(), found.end());

        std::vector<int> order;
        for (auto& f : found)
            order.push_back (f.second);
        return order;
    }

    // Clears the open flag and the stored state for every index, including 0, so a test starts
    // with nothing to reopen and no placement in the registry; the state file on disk is not
    // touched here.
    void clearWindowEntries()
    {
        for (int index = 0; index < WindowIndex::count; ++index)
        {
            setOpenFlag (index, 0);
            WindowRegistry::storeState (index, {});
        }
    }
}

TEST (ShellStartup, FirstStartCentresTheMainWindowAndWritesTheFactoryState)
{
    PrivateDataFolder data;
    clearWindowEntries();

    Editor editor;
    ASSERT_TRUE (editor.waitForStartup());
    auto& window = editor.getWindow();
    auto& content = editor.content();

    EXPECT_TRUE (content.isFirstStart());
    // The page is 1154 by 712; the main section is 166 wide and sits at the right edge, so its x
    // is 1154 - 166 = 988.
    EXPECT_EQ (content.getWidth(), 1154);
    EXPECT_EQ (content.getHeight(), 712);
    EXPECT_EQ (content.getMixerPage().getWidth(), 1154);
    EXPECT_EQ (content.getMainSection().getBounds(), juce::Rectangle<int> (1154 - 166, 0, 166, 712));
    EXPECT_TRUE (window.isVisible());
    // The name is compared exactly, so the trailing space is part of what is expected.
    EXPECT_EQ (window.getName(), "Vorna Edit ");
    EXPECT_EQ (window.findColour (juce::DocumentWindow::textColourId), juce::Colour (0xff42f2e8));

    // The virtual display is larger than the page: centred, not full screen.
    ASSERT_GE (primaryDisplayArea().getWidth(), 1154);
    // The assertion above makes sure the display is at least as wide as the page; without it the
    // centring check would not apply.
    EXPECT_FALSE (window.isFullScreen());
    EXPECT_NEAR (window.getBounds().getCentreX(), primaryDisplayArea().getCentreX(), 2);
    EXPECT_NEAR (window.getBounds().getCentreY(), primaryDisplayArea().getCentreY(), 2);

    // No utility window is open at first start.
    for (int index = 1; index < WindowIndex::count; ++index)
        EXPECT_FALSE (editor.windows().isOpen (index)) << index;

    // The factory state was written at once.
    const auto lines = stateLines();
    // Stops the test before lines[0] is compared if the file is empty.
    ASSERT_FALSE (lines.isEmpty());
    EXPECT_EQ (lines[0], "config/chlink OFF OFF OFF OFF OFF OFF OFF OFF");
    EXPECT_TRUE (lines.contains ("config/linkcfg ON ON ON ON"));
}

TEST (ShellStartup, QuitWritesTheMainWindowStateAndTheNextStartRestoresIt)
{
    PrivateDataFolder data;
    clearWindowEntries();

    {
        Editor editor;
        ASSERT_TRUE (editor.waitForStartup());
        // Only the position changes, so the saved line should hold 40 30 followed by the unchanged
        // 1154 712.
        editor.getWindow().setTopLeftPosition (40, 30);
        editor.quit();
    }

    const auto mainLine = lineStartingWith ("-localprefs/windows/main ");
    EXPECT_TRUE (mainLine.contains ("\"40 30 1154 712\"")) << mainLine;

    // The tree forgets; the file remembers.
    WindowRegistry::storeState (WindowIndex::main, {});

    // The registry entry was emptied just above, so the bounds checked below can only come from
    // the state file; the file also means this start is not a first start.
    Editor again;
    ASSERT_TRUE (again.waitForStartup());
    EXPECT_FALSE (again.content().isFirstStart());
    EXPECT_EQ (again.getWindow().getBounds(), juce::Rectangle<int> (40, 30, 1154, 712));
}

// Two cases sit on either side of the limit: "1 2 300 40" has 10 characters and must be ignored,
// and "1 2 500 400" has 11 and must be used.
TEST (ShellStartup, AMainWindowStateOfTenCharactersOrFewerCountsAsNone)
{
    PrivateDataFolder data;

    const struct { const char* text; bool restored; } cases[] = {
        { "",               false },
        { "1 2 300 40",     false },   // 10 characters
        { "1 2 500 400",    true },    // 11 characters
        { "50 60 900 700",  true },
    };

    for (const auto& c : cases)
    {
        // No state file: the text set here is the one the placement reads.
        MainStateFile::getStateFile().deleteFile();
        // With no state file present, this registry text is what the window placement reads at
        // construction.
        WindowRegistry::storeState (WindowIndex::main, c.text);
        // No waitForStartup here: the bounds are read as soon as the editor is constructed.
        Editor editor;
        const auto bounds = editor.getWindow().getBounds();

        if (c.restored)
            EXPECT_EQ (bounds, juce::Rectangle<int>::fromString (c.text)) << c.text;
        else
            EXPECT_NEAR (bounds.getCentreX(), primaryDisplayArea().getCentreX(), 2) << c.text;

        // Empties the entry again so that the next case and later tests do not inherit it.
        WindowRegistry::storeState (WindowIndex::main, {});
    }
}

TEST (ShellStartup, WindowsOpenAtQuitReopenInOrderWhenRestoreIsOn)
{
    PrivateDataFolder data;
    clearWindowEntries();
    // Step 1 turns window restore on for this test.
    prefs().winrestore->setStep (1);

    // Opened in the reverse of the order checked after the restart; scenes and recorder are opened
    // but are absent from that expected order, and the test checks that their flags read 0.
    const int openedInReverse[] = {
        WindowIndex::rta, WindowIndex::meter, WindowIndex::fx2, WindowIndex::user2, WindowIndex::user1,
        WindowIndex::dcas, WindowIndex::buses, WindowIndex::recorder, WindowIndex::scenes,
        WindowIndex::routing, WindowIndex::setup
    };

    {
        Editor editor;
        ASSERT_TRUE (editor.waitForStartup());
        for (int index : openedInReverse)
            editor.windows().openWindow (index);

        // Closed with its close button: not reopened.
        editor.windows().openWindow (WindowIndex::fx3);
        // Closing through the close button must leave the window recorded as OFF in the file at
        // quit, which is checked below.
        editor.windows().getWindow (WindowIndex::fx3)->closeButtonPressed();
        EXPECT_FALSE (editor.windows().isOpen (WindowIndex::fx3));
        editor.quit();
    }

    // An open window's line holds ON followed by a quoted value.
    EXPECT_TRUE (lineStartingWith ("-localprefs/windows/setup ").startsWith ("-localprefs/windows/setup ON \""));
    EXPECT_TRUE (lineStartingWith ("-localprefs/windows/fx3 ").startsWith ("-localprefs/windows/fx3 OFF"));

    // Prove that the file, not the tree, brings them back.
    clearWindowEntries();

    // The registry was cleared just before this start, so any window that reopens must have come
    // from the state file.
    Editor again;
    ASSERT_TRUE (again.waitForStartup());

    const std::vector<int> expected = {
        WindowIndex::setup, WindowIndex::routing, WindowIndex::buses, WindowIndex::dcas,
        WindowIndex::user1, WindowIndex::user2, WindowIndex::fx2, WindowIndex::meter, WindowIndex::rta
    };
    // Setup, opened last, comes first on the desktop, so the reopening order is the reverse of the
    // opening order.
    EXPECT_EQ (openWindowsInDesktopOrder (again.windows()), expected);

    EXPECT_EQ (WindowRegistry::openFlag (WindowIndex::scenes), 0);
    EXPECT_EQ (WindowRegistry::openFlag (WindowIndex::recorder), 0);
    EXPECT_FALSE (again.windows().isOpen (WindowIndex::fx3));

    // Fixed sizes survive the restore.
    EXPECT_EQ (again.windows().getWindow (WindowIndex::setup)->getBounds().getWidth(), 600);
    // The setup window keeps its fixed 600 by 406 size through the restore.
    EXPECT_EQ (again.windows().getWindow (WindowIndex::setup)->getBounds().getHeight(), 406);
}

TEST (ShellStartup, WithRestoreOffEveryOpenFlagIsClearedAndNothingOpens)
{
    PrivateDataFolder data;
    // Step 0 turns window restore off.
    prefs().winrestore->setStep (0);

    {
        Editor editor;
        ASSERT_TRUE (editor.waitForStartup());
        editor.windows().openWindow (WindowIndex::buses);
        editor.windows().openWindow (WindowIndex::setup);
        editor.quit();
    }
    // Even with restore off, quitting still records the open flag; the flag is cleared by the next
    // start.
    EXPECT_EQ (WindowRegistry::openFlag (WindowIndex::buses), 1);

    Editor again;
    ASSERT_TRUE (again.waitForStartup());
    for (int index = 1; index < WindowIndex::count; ++index)
    {
        EXPECT_FALSE (again.windows().isOpen (index)) << index;
        // After that start, every flag from index 1 up reads 0 and no utility window is open.
        EXPECT_EQ (WindowRegistry::openFlag (index), 0) << index;
    }
    // Turns restore back on for later tests; this line is skipped if an assertion above ends the
    // test early.
    prefs().winrestore->setStep (1);
}

TEST (ShellStartup, ScrollingKeepsTheMainSectionAtTheVisibleRightEdge)
{
    PrivateDataFolder data;
    Editor editor;
    auto& content = editor.content();

    // Narrower than the 1154 page, so the viewport can scroll by at most 1154 - 800 = 354.
    content.setSize (800, 712);
    auto& viewport = content.getViewport();

    // The section's x is scrollX + 800 - 166; for example, a scroll of 100 gives 734, and the full
    // scroll of 354 gives 988, the page's right end.
    const struct { int scrollX; int sectionX; } cases[] = {
        { 0,    800 - 166 },
        { 100,  100 + 800 - 166 },
        { 354,  1154 - 166 },    // the page's right end
    };

    for (const auto& c : cases)
    {
        viewport.setViewPosition (c.scrollX, 0);
        EXPECT_EQ (content.getMainSection().getX(), c.sectionX) << c.scrollX;
        EXPECT_EQ (content.getMainSection().getY(), 0);
    }

    // Wider than the page: the section never passes the page's end.
    content.setSize (1400, 712);
    // At a width of 1400 the section would be at 1400 - 166 = 1234, but it stays at 988.
    EXPECT_EQ (content.getMainSection().getX(), 1154 - 166);
}

TEST (ShellStartup, TheTitleFollowsTheConnectionStatusThroughTheChangeQueue)
{
    PrivateDataFolder data;
    Editor editor;

    auto& network = *getLocalRoot()->setup->network;
    // Setting 1 and then 0 makes the status actually change, so the title update goes through the
    // change queue.
    network.status->setStep (1);
    network.status->setStep (0);

    // The title updates later, through the message loop, so the test pumps until the name matches.
    ASSERT_TRUE (pumpUntil ([&] { return editor.getWindow().getName() == "Vorna Edit [Device: (Not Connected)]"; }));
    // forConnection is called directly here to check the connected form of the title.
    EXPECT_EQ (MainWindowTitle::forConnection (true, "Stage Left", "10.0.0.7"), "Vorna Edit [Stage Left, IP: 10.0.0.7]");
}
