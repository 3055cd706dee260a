// The In/Out window: the page table and its edge cases, clicks and keys on
// the shown window (offline), presets, routing scenes with a section choice,
// and end to end against the simulated mixer with a second client.

#include "tests/shell/PeerInput.h"
#include "tests/shell/ShellConnectSupport.h"

#include "app/shell/GuiPrompter.h"
#include "app/shell/TooltipDisplay.h"
#include "app/shell/UtilityWindows.h"
#include "views/routing/Routing.h"
#include "views/routing/RoutingModule.h"
#include "views/routing/RoutingPresetSelect.h"
#include "views/routing/RoutingTable.h"
#include "views/routing/TapSelector.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/StripSections.h"

#include <iostream>
#include <utility>
#include <vector>

using namespace shelltest;

namespace
{
    // Each accessor calls buildModel before it reads a tree, so none of them relies on an earlier
    // call having built the model.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Croutnode& routing() { buildModel(); return *getLocalRoot()->routing; }
    Cparam& insrc (int ch) { return *root().strips[ch]->config->insrc; }
    Cparam& rtnsrc (int strip) { return *root().strips[strip]->config->rtnsrc; }
    // The output helpers index the mixer's outputs at fixed offsets: aux n is outputs[2 + n], kesa
    // n is outputs[8 + n] and usb n is outputs[24 + n], so usb (3) is outputs[27].
    Coutputs& aux (int n) { return *root().outputs[2 + n]; }
    Coutputs& usb (int n) { return *root().outputs[24 + n]; }
    Coutputs& kesa (int n) { return *root().outputs[8 + n]; }

    /** Every parameter the routing pages change, to put back after a test
        (the trees outlive the editor). */
    std::vector<std::pair<Cparam*, int>> routingState()
    {
        // Collects each routing parameter with its current step, to be restored later with
        // setStep. It saves insrc and rtnsrc on the 21 strips where present and rtnsw only on the
        // first 16. It then saves every output's src and pos, the five tap parameters of the local
        // routing node and every recalscope switch.
        std::vector<std::pair<Cparam*, int>> saved;
        for (int s = 0; s < 21; ++s)
        {
            if (auto* p = root().strips[s]->config->insrc) saved.emplace_back (p, p->getStep());
            if (auto* p = root().strips[s]->config->rtnsrc) saved.emplace_back (p, p->getStep());
            if (s < 16) saved.emplace_back (root().strips[s]->preamp->rtnsw, root().strips[s]->preamp->rtnsw->getStep());
        }
        for (auto* o : root().outputs)
            for (auto* p : { o->src, o->pos })
                if (p != nullptr)
                    saved.emplace_back (p, p->getStep());
        auto& r = routing();
        for (auto* p : { r.intap, r.usbtap, r.maintap, r.phontap, r.routtapsel })
            saved.emplace_back (p, p->getStep());
        for (auto* p : r.recalscope)
            saved.emplace_back (p, p->getStep());
        return saved;
    }

    // Depth-first search: returns the component itself if it is a T, otherwise the first match
    // among its children in child order, or nullptr when the subtree holds none.
    template <typename T>
    T* findChild (juce::Component& c)
    {
        if (auto* t = dynamic_cast<T*> (&c))
            return t;
        for (auto* child : c.getChildren())
            if (auto* t = findChild<T> (*child))
                return t;
        return nullptr;
    }

    template <typename T>
    T* openCallOutContent()
    {
        T* found = nullptr;
        // Pumps the message loop for up to 3000 ms until a call-out box is open and contains a T.
        // On timeout the pumpUntil result is ignored and found is left nullptr, which the callers
        // assert against.
        pumpUntil ([&] { auto* box = findCallOut(); found = box != nullptr ? findChild<T> (*box) : nullptr; return found != nullptr; }, 3000);
        return found;
    }

    // Dismisses the open call-out, if any, and waits up to 2000 ms for it to be gone, so that the
    // next findCallOut does not find the old box.
    void closeCallOuts()
    {
        if (auto* box = findCallOut())
            box->dismiss();
        pumpUntil ([] { return findCallOut() == nullptr; }, 2000);
    }

    /** Mouse and key events sent to the window that shows a component, as the
        windowing system would. */
    struct Input
    {
        // Converts the point from c's coordinates into those of the peer's top-level component. It
        // then sends three events: a move with no button 300 ms after the previous event, a press
        // 10 ms later and a release 10 ms after that.
        static void click (juce::Component& c, juce::Point<int> at,
                           juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier,
                           juce::ModifierKeys keys = {})
        {
            auto& peer = *c.getPeer();
            const auto p = peer.getComponent().getLocalPoint (&c, at).toFloat();
            send (peer, p, keys, 300);
            // Nothing runs between press and release: the desktop's mouse timer
            // would otherwise move the mouse to the real pointer's place.
            send (peer, p, keys.withFlags (button.getRawFlags()), 10, false);
            send (peer, p, keys, 10);
            // Clears the static modifiers so that the button and keys of this click do not carry
            // over to later code that reads them.
            juce::ModifierKeys::currentModifiers = {};
        }

        static void click (juce::Component& c)
        {
            // Clicks the centre of the component with the left button and no keys.
            click (c, c.getLocalBounds().getCentre());
        }

        static void press (juce::Component& c, const juce::KeyPress& key)
        {
            // Hands the key to the peer of c, the way the windowing system delivers it, then pumps
            // 20 ms so that the changes it causes have run before the caller checks them.
            c.getPeer()->handleKeyPress (key);
            pumpFor (20);
        }

        // Sets the static modifiers before the event, so that any code that reads
        // juce::ModifierKeys::currentModifiers during the event sees the same buttons and keys.
        static void send (juce::ComponentPeer& peer, juce::Point<float> position, juce::ModifierKeys mods, int gapMs,
                          bool pumpAfter = true)
        {
            juce::ModifierKeys::currentModifiers = mods;
            // One clock is shared by every call. It starts 200000 ms past the real time at the
            // first event and rises by gapMs with each event, so event times only ever increase.
            static juce::int64 time = juce::Time::currentTimeMillis() + 200000;
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, time += gapMs);
            // A press is sent with pumpAfter false, so that no message runs between it and its
            // release.
            if (pumpAfter)
                pumpFor (5);
        }
    };

    void clickCell (xRouting& grid, int column, int row, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier,
                    juce::ModifierKeys keys = {})
    {
        // Aims at the centre of the grid's cell for that column and row, passing the button and
        // keys through unchanged.
        Input::click (grid, grid.getCellArea (column, row).getCentre(), button, keys);
    }

    // Shift with the right or left arrow moves the In/Out window one tab either way.
    const juce::KeyPress shiftRight (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0);
    const juce::KeyPress shiftLeft (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0);

    /** The editor's main window, offline, with the In/Out window open. */
    class RoutingPage : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The steps are saved before the editor starts, so that TearDown can restore the
            // values the trees held before this test began.
            saved = routingState();
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            useModel (1);
        }

        // Closes any call-out and every window, and puts the model family back to 1. It then
        // restores each saved step and pumps 50 ms so that the restored values are handled before
        // the next test starts.
        void TearDown() override
        {
            closeCallOuts();
            editor.windows().closeAllWindows (false);
            editor.content().getController().setModelIndex (1);
            for (auto& [p, step] : saved)
                p->setStep (step);
            pumpFor (50);
        }

        /** Rebuilds the pages for the family and opens the window on tab 0. */
        void useModel (int family)
        {
            // The family has to be set before the pages are rebuilt, because the pages, their
            // column counts and the tabs follow the family.
            editor.content().getController().setModelIndex (family);
            editor.content().rebuildRoutingPages();
            editor.windows().openWindow (WindowIndex::routing);
            ASSERT_TRUE (raiseWindow (window()));
            // Waits until the module is on screen, not merely created, because clicks go through
            // the window's peer.
            ASSERT_TRUE (pumpUntil ([&] { return module().isShowing(); }));
            pumpFor (50);
        }

        UtilityWindow& window() { return *editor.windows().getWindow (WindowIndex::routing); }
        RoutingModule& module() { return editor.content().getRoutingModule(); }
        Routing& page (int index) { return editor.content().getRoutingPage (index); }

        /** Shows the tab of the page with a click on its tab button. */
        void showTab (int tab)
        {
            // Clicks the tab's button rather than setting the page, so that the same path runs as
            // for a user, including the reset of the default tap.
            Input::click (*module().getTabs().getTabbedButtonBar().getTabButton (tab));
            ASSERT_EQ (module().getCurrentPage(), tab);
            pumpFor (20);
        }

        std::vector<std::pair<Cparam*, int>> saved;
        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST (RoutingTable, MarkersAndClickedSourcesFollowTheModelAndTheStereoReturns)
{
    using namespace RoutingTable;
    // Each case gives a page, family, row and source step, with the expected marker column and the
    // number of columns the marker spans; a column of -1 means no marker.
    struct Case { const char* name; int page, family, row, value, column, span; };
    // Worked examples: on DK12 (family 3) input steps 12 and 15 fall on column 14, the Off column,
    // and "L" (step 16) falls on column 12. On the aux return row 16, step 2 marks columns 4 and
    // 5, and on row 20 step 8 marks columns 16 and 17.
    const Case cases[] = {
        { "DT18 input: value = column",             input,      0, 3, 17, 17, 1 },
        { "DT18 input Off",                         input,      0, 3, 18, 18, 1 },
        { "DK12 input 12 shows",                    input,      3, 0, 11, 11, 1 },
        { "DK12 analog 13 in Off",                  input,      3, 0, 12, 14, 1 },
        { "DK12 analog 16 in Off",                  input,      3, 0, 15, 14, 1 },
        { "DK12 L",                                 input,      3, 0, 16, 12, 1 },
        { "DK12 Off",                               input,      3, 0, 18, 14, 1 },
        { "USB return channel row",                 usbReturns, 1, 15, 17, 17, 1 },
        { "aux return U0506 spans 4 and 5",         usbReturns, 1, 16, 2, 4, 2 },
        { "FX4 return U1718 spans 16 and 17",       usbReturns, 1, 20, 8, 16, 2 },
        { "Strabo USB 18",                          strabo,     1, 0, 55, 55, 1 },
        { "DK16 aux out beyond 38: no marker",      auxOut,     2, 0, 38, -1, 1 },
        { "DK18 aux out U01",                       auxOut,     1, 0, 38, 38, 1 },
        { "DK12 main out USB 1/2: no marker",       mainOut,    3, 0, 2, -1, 1 },
        { "DK18 main out USB 17/18",                mainOut,    1, 1, 10, 10, 1 },
        { "negative value: no marker",              usbSends,   1, 0, -1, -1, 1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (markerColumn (c.page, c.family, c.row, c.value), c.column) << c.name;
        EXPECT_EQ (markerSpan (c.page, c.row), c.span) << c.name;
    }

    // The inverse mapping: the source step that a click on a column sets. On DK12 column 12 gives
    // 16 ("L") and column 14 gives 18 (Off). On the paired aux return row, columns 4 and 5 both
    // give 2, while the plain channel row 15 maps column 5 to 5.
    struct Click { const char* name; int page, family, row, column, source; };
    const Click clicks[] = {
        { "DK12 column 11 is input 12", input,      3, 0, 11, 11 },
        { "DK12 L",                     input,      3, 0, 12, 16 },
        { "DK12 Off",                   input,      3, 0, 14, 18 },
        { "DK16 L stays 16",            input,      2, 0, 16, 16 },
        { "aux return column 5",        usbReturns, 1, 16, 5, 2 },
        { "aux return column 4",        usbReturns, 1, 16, 4, 2 },
        { "channel return column 5",    usbReturns, 1, 15, 5, 5 },
        { "Strabo Bus 2",               strabo,     1, 2, 27, 27 },
    };
    for (const auto& c : clicks)
        EXPECT_EQ (sourceForColumn (c.page, c.family, c.row, c.column), c.source) << c.name;
}

TEST (RoutingTable, PointsFloorToRowsAndTheHeaderPatchesNothing)
{
    using namespace RoutingTable;
    // A 16-row grid under a 42-pixel header: 16 * 21 + 42 + 1 pixels high.
    const int h = 16 * 21 + 42 + 1;
    // With h = 379 there are 337 pixels below the header for 16 rows. If those pixels are shared
    // evenly, a row is about 21.06 pixels: y 62 gives row 0, y 65 gives row 1 and y 378 gives row
    // 15, while y at or past h, above 0 or inside the header gives -1.
    struct Case { const char* name; int y, row; };
    const Case cases[] = {
        { "top of the header",         0, -1 },
        { "last header pixel line",   41, -1 },
        { "first row",                42, 0 },
        { "last line of the first row", 62, 0 },
        { "second row (rows are a bit over 21 pixels)", 65, 1 },
        { "last row",               h - 1, 15 },
        { "below the grid",             h, -1 },
        { "above the grid",            -5, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (rowAt (c.y, h, 42, 16), c.row) << c.name;

    // A width of 400 for 19 columns puts x 0 in column 0 and x 399 in column 18; -1 and 400 are
    // outside the grid.
    const int w = 19 * 21 + 1;
    EXPECT_EQ (columnAt (0, w, 19), 0);
    EXPECT_EQ (columnAt (w - 1, w, 19), 18);
    EXPECT_EQ (columnAt (-1, w, 19), -1);
    EXPECT_EQ (columnAt (w, w, 19), -1);
}

TEST (RoutingTable, PagesTabsAndLabelsByModel)
{
    using namespace RoutingTable;
    // For each family: the column count of every page, the number of aux output rows, the label of
    // the last input column and whether the USB sends page exists.
    struct Case { int family; int columns[numPages]; int auxRows; const char* lastInput; };
    // Families 0 and 1 give the same counts. Families 2 and 3 have fewer columns on pages 4 and 5,
    // and only family 3 has 15 input columns; hasPage (usbSends) is expected to be true only for
    // families 0 and 1.
    const Case cases[] = {
        { 0, { 19, 18, 38, 56, 56, 11 }, 6, "Off" },
        { 1, { 19, 18, 38, 56, 56, 11 }, 6, "Off" },
        { 2, { 19, 18, 38, 56, 38, 2 },  4, "Off" },
        { 3, { 15, 18, 38, 56, 38, 2 },  2, "Off" },
    };
    for (const auto& c : cases)
    {
        for (int p = 0; p < numPages; ++p)
            EXPECT_EQ (numColumns (p, c.family), c.columns[p]) << "family " << c.family << " page " << p;
        EXPECT_EQ (numRows (auxOut, c.family), c.auxRows) << c.family;
        EXPECT_EQ (columnLabel (input, c.family, numColumns (input, c.family) - 1), c.lastInput);
        EXPECT_EQ (hasPage (usbSends, c.family), c.family <= 1);
    }
    EXPECT_EQ (columnLabel (input, 3, 12), "L");
    EXPECT_EQ (columnLabel (input, 1, 17), "18");
    EXPECT_EQ (columnLabel (strabo, 1, 27), "2");
    EXPECT_EQ (columnLabel (strabo, 1, 55), "18");
    // Column 56 lies one past the last strabo column, so its label is empty.
    EXPECT_EQ (columnLabel (strabo, 1, 56), "");
    EXPECT_EQ (rowLabel (usbReturns, 16), "Aux L/R");
    EXPECT_EQ (rowLabel (usbReturns, 20), "FX4 L/R");
    EXPECT_EQ (rowLabel (strabo, 2), "Strabo 3");
    EXPECT_EQ (rowLabel (mainOut, 1), "Phones");
    EXPECT_EQ (headings (strabo, 1).back().text, juce::String ("USB"));
    EXPECT_EQ (headings (input, 3)[1].text, juce::String ("USB"));
    EXPECT_EQ (headings (input, 1)[1].text, juce::String ("Line"));
}

//==============================================================================
TEST_F (RoutingPage, Dk12InputPageShowsAnalog13To16AsOffAndColumn12SetsL)
{
    // DK12 has three tabs; the pages that it lacks are not shown.
    useModel (3);
    ASSERT_EQ (module().getNumPages(), 3);
    EXPECT_EQ (module().getPageName (0), "Input");
    EXPECT_EQ (module().getPageName (1), "Aux Out");
    EXPECT_EQ (module().getPageName (2), "Main Out");

    auto& grid = page (0).getGrid();
    ASSERT_EQ (grid.getNumColumns(), 15);
    // Analog input 14 has no column of its own on DK12, so the marker falls on column 14, the Off
    // column.
    insrc (0).setStep (13);   // analog input 14
    EXPECT_EQ (grid.getMarkerColumn (0), 14);

    // Column 12 is not input 13 on DK12: it sets step 16, shown as "L".
    clickCell (grid, 12, 0);
    EXPECT_EQ (insrc (0).getStep(), 16);
    EXPECT_EQ (juce::String (insrc (0).getString()), "L");
    EXPECT_EQ (grid.getMarkerColumn (0), 12);

    pumpFor (100);
    EXPECT_TRUE (writeWindowPng (window(), "routing-dk12-input.png"));
}

TEST_F (RoutingPage, UsbReturnsAuxRowPatchesInPairsAndHeaderClicksDoNothing)
{
    showTab (1);
    auto& grid = page (1).getGrid();
    // Step 8 is used as the starting source so that the click visibly changes it.
    rtnsrc (16).setStep (8);
    // The aux return row works in pairs. A click on column 5 sets the pair's step 2 ("U0506") and
    // the marker starts at column 4, the first of the pair.
    clickCell (grid, 5, 16);
    EXPECT_EQ (rtnsrc (16).getStep(), 2);
    EXPECT_EQ (juce::String (rtnsrc (16).getString()), "U0506");
    EXPECT_EQ (grid.getMarkerColumn (16), 4);

    // The marker covers both columns: the cell of column 5 holds its colour.
    pumpFor (50);
    const auto picture = grid.createComponentSnapshot (grid.getLocalBounds());
    const auto right = grid.getCellArea (5, 16).getCentre();
    // The pixel at the centre of column 5 is expected to have the marker colour for the current
    // USB tap step, which shows that the marker spans both cells.
    EXPECT_EQ (picture.getPixelAt (right.x, right.y), RoutingTable::markerColour (routing().usbtap->getStep()));

    // The last pixel line of the header patches nothing.
    const int before = rtnsrc (0).getStep();
    Input::click (grid, { grid.getCellArea (9, 0).getCentreX(), grid.getHeaderHeight() - 1 });
    EXPECT_EQ (rtnsrc (0).getStep(), before);
}

// On the aux output page a right click or Ctrl+click on a cell opens the tap selector. Picking a
// tap in it sets only pos, and the box closes afterwards.
TEST_F (RoutingPage, RightOrCtrlClickOpensTheTapSelectorAndLeavesTheSource)
{
    showTab (4);
    auto& grid = page (4).getGrid();
    aux (1).src->setStep (27);
    aux (1).pos->setStep (10);

    // Each gesture picks a different tap line, 3 or 8, so that a pos left over from the first run
    // cannot pass the second.
    const struct { const char* name; juce::ModifierKeys button, keys; int line; } gestures[] = {
        { "right click", juce::ModifierKeys::rightButtonModifier, {}, 3 },
        { "Ctrl+click", juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::ctrlModifier, 8 },
    };
    for (const auto& g : gestures)
    {
        clickCell (grid, 5, 1, g.button, g.keys);
        EXPECT_EQ (aux (1).src->getStep(), 27) << g.name;
        auto* selector = openCallOutContent<TapSelector>();
        ASSERT_NE (selector, nullptr) << g.name;
        EXPECT_EQ (selector->getWidth(), 136);
        EXPECT_EQ (selector->getHeight(), 236);
        if (g.line == 8)
        {
            EXPECT_TRUE (writePng (*findCallOut(), "routing-tap-selector.png"));
        }

        // The y coordinate is 2 pixels of top inset, plus the whole lines above the chosen one,
        // plus 10 pixels into the chosen line.
        Input::click (*selector, { 60, 2 + g.line * TapSelector::lineHeight + 10 });
        EXPECT_EQ (aux (1).pos->getStep(), g.line) << g.name;
        EXPECT_EQ (aux (1).src->getStep(), 27) << g.name;
        EXPECT_TRUE (pumpUntil ([] { return findCallOut() == nullptr; })) << g.name;
    }
    // The top and bottom pixel rows of the 236-pixel-high selector map to taps 0 and 10.
    EXPECT_EQ (TapSelector::tapAt (0), 0);
    EXPECT_EQ (TapSelector::tapAt (235), 10);
}

TEST_F (RoutingPage, DefaultTapGoesWithOutputPatchesButNotWithInputsOrReturns)
{
    showTab (2);
    ASSERT_NE (page (2).getTapList(), nullptr);
    // The tap list's ids are one above the steps, so step 9 selects id 10.
    routing().routtapsel->setStep (9);   // "Pre Fader"
    EXPECT_TRUE (pumpUntil ([&] { return page (2).getTapList()->getSelectedId() == 10; }));

    usb (3).pos->setStep (0);
    // A click on an output patch also sets the default tap. The expected pos is 8 for list step 9,
    // one below, because step 0 is "keep active tap".
    clickCell (page (2).getGrid(), 30, 3);
    EXPECT_EQ (usb (3).src->getStep(), 30);
    EXPECT_EQ (usb (3).pos->getStep(), 8);

    // "keep active tap": only the source.
    routing().routtapsel->setStep (0);
    clickCell (page (2).getGrid(), 2, 3);
    EXPECT_EQ (usb (3).src->getStep(), 2);
    EXPECT_EQ (usb (3).pos->getStep(), 8);

    // Input and return pages: only the source, the fixed markers stay.
    routing().routtapsel->setStep (3);
    const int intap = routing().intap->getStep(), usbtap = routing().usbtap->getStep();
    showTab (0);
    // Each tab change sets routtapsel back to 0, so it is set again after every showTab.
    routing().routtapsel->setStep (3);   // the tab change reset it
    clickCell (page (0).getGrid(), 7, 4);
    EXPECT_EQ (insrc (4).getStep(), 7);
    showTab (1);
    routing().routtapsel->setStep (3);
    clickCell (page (1).getGrid(), 6, 2);
    EXPECT_EQ (rtnsrc (2).getStep(), 6);
    // The fixed input and USB taps are checked against the values read before the clicks, so an
    // input or return click must leave them as they were.
    EXPECT_EQ (routing().intap->getStep(), intap);
    EXPECT_EQ (routing().usbtap->getStep(), usbtap);
}

TEST_F (RoutingPage, TabChangesResetTheDefaultTapAndSwitchOnlyTheShownPagesScope)
{
    // For family 1 the second tab is page index 1. Family 2 has only three tabs, so its second tab
    // is page index 4, the aux output page.
    const struct { int family; int tabs; int pageAfterRight; } cases[] = { { 1, 6, 1 }, { 2, 3, 4 } };
    for (const auto& c : cases)
    {
        useModel (c.family);
        ASSERT_EQ (module().getNumPages(), c.tabs);
        routing().routtapsel->setStep (5);
        for (auto* s : routing().recalscope)
            s->setStep (1);

        // Keys on the shown window: a click on the page first, as a user would.
        Input::click (page (0), { 4, page (0).getHeight() - 4 });
        Input::press (window(), shiftRight);
        ASSERT_EQ (module().getCurrentPage(), 1) << c.family;
        EXPECT_EQ (module().getCurrentPageIndex(), c.pageAfterRight);
        EXPECT_TRUE (pumpUntil ([] { return routing().routtapsel->getStep() == 0; })) << c.family;
        // After the tab change only the recalscope switch of the page now shown is on, and the
        // five others are off.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (routing().recalscope[i]->getStep(), i == c.pageAfterRight ? 1 : 0) << "family " << c.family << " switch " << i;

        Input::press (window(), shiftLeft);
        Input::press (window(), shiftLeft);   // stays on the first tab
        EXPECT_EQ (module().getCurrentPage(), 0);
        // Two extra presses past the tab count check that the tabs stop at the last one rather
        // than wrapping.
        for (int k = 0; k < c.tabs + 2; ++k)
            Input::press (window(), shiftRight);
        EXPECT_EQ (module().getCurrentPage(), c.tabs - 1);
        EXPECT_TRUE (window().isShowing()) << "other keys are swallowed, the window stays";
    }
}

TEST_F (RoutingPage, PresetAnsweredCancelChangesNothingAndOkApplies)
{
    showTab (3);
    // Preset button 3 on the strabo page, whose text is checked next.
    auto* button = page (3).getPresetButton (3);   // "USB Return"
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getButtonText(), "USB Return");
    // The starting values differ from what the preset sets, so a wrong Cancel would show up.
    kesa (0).src->setStep (0);
    kesa (0).pos->setStep (10);

    const juce::String title ("Load routing preset? ");
    button->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return GuiPrompter::findQuestion (title) != nullptr; }));
    ASSERT_TRUE (GuiPrompter::pressButton (title, "Cancel"));
    pumpFor (100);
    EXPECT_EQ (kesa (0).src->getStep(), 0);
    EXPECT_EQ (kesa (0).pos->getStep(), 10);

    button->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return GuiPrompter::findQuestion (title) != nullptr; }));
    ASSERT_TRUE (GuiPrompter::pressButton (title, "Ok"));
    // Ok applies the preset without a further wait, so the test pumps until the source reads
    // "U01".
    EXPECT_TRUE (pumpUntil ([] { return juce::String (kesa (0).src->getString()) == "U01"; }));
    EXPECT_EQ (juce::String (kesa (0).pos->getString()), "IN");
}

TEST_F (RoutingPage, RoutingSceneLoadWithOnlyAuxOutChosenBringsBackOnlyTheAuxOutputs)
{
    const auto file = data.get().getChildFile ("patch.scn");
    juce::File answer;
    juce::String lastTitle;
    // The file chooser is replaced for this test: it records the dialog's title and answers at
    // once with the file in answer, so no real dialog opens.
    editor.content().setFileChooser ([&] (const FileDialogInfo& dialog, const juce::File&, std::function<void (const juce::File&)> chosen)
    {
        lastTitle = dialog.title;
        chosen (answer);
    });

    aux (0).src->setStep (3);
    aux (0).pos->setStep (4);
    usb (0).src->setStep (5);
    insrc (2).setStep (6);

    // Saves with aux 0, USB 0 and input 2 set to known values, then changes all of them, so that
    // the load shows which ones it brings back.
    answer = file;
    module().getSaveButton().triggerClick();
    pumpUntil ([&] { return lastTitle.isNotEmpty(); });
    EXPECT_EQ (lastTitle, "Save as routing (scene) file...");
    ASSERT_TRUE (pumpUntil ([&] { return file.existsAsFile(); }));

    aux (0).src->setStep (40);
    aux (0).pos->setStep (9);
    usb (0).src->setStep (7);
    insrc (2).setStep (8);

    // The call-out box also closes when the process loses the foreground (the
    // bare test display moves it around): open it again rather than keep a
    // pointer to a closed one. Its switches live in the tree and stay.
    juce::Component::SafePointer<RoutingPresetSelect> chooser;
    const auto shownChooser = [&]
    {
        // The SafePointer turns null once the chooser component is deleted, and the lambda then
        // closes any stale box and opens the chooser again from the load button.
        if (chooser == nullptr)
        {
            closeCallOuts();
            module().getLoadButton().triggerClick();
            chooser = openCallOutContent<RoutingPresetSelect>();
        }
        return chooser.getComponent();
    };
    ASSERT_NE (shownChooser(), nullptr);
    EXPECT_EQ (chooser->getWidth(), 100);
    EXPECT_EQ (chooser->getHeight(), 204);
    // "Select All": every section on; then the section buttons leave "Aux Out" alone.
    ASSERT_NE (shownChooser(), nullptr);
    chooser->getSelectAllButton().triggerClick();
    pumpFor (50);
    for (auto* s : routing().recalscope)
        EXPECT_EQ (s->getStep(), 1);
    // Clicks only the section buttons whose switch differs from the wanted state, leaving only
    // index 4, "Aux Out", on.
    for (int i = 0; i < 6; ++i)
        if (routing().recalscope[i]->getStep() != (i == 4 ? 1 : 0))
        {
            ASSERT_NE (shownChooser(), nullptr);
            chooser->getSectionButton (i).triggerClick();
            pumpFor (50);
        }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (routing().recalscope[i]->getStep(), i == 4 ? 1 : 0) << i;
    ASSERT_NE (shownChooser(), nullptr);
    if (auto* box = findCallOut())
    {
        EXPECT_TRUE (writePng (*box, "routing-section-chooser.png"));
    }

    ASSERT_NE (shownChooser(), nullptr);
    chooser->getLoadButton().triggerClick();
    pumpUntil ([&] { return lastTitle.startsWith ("Please"); });
    EXPECT_EQ (lastTitle, "Please select routing (scene) file...");
    // Only the aux output comes back, to 3 and 4; the USB send and input source keep the values
    // set after the save.
    EXPECT_TRUE (pumpUntil ([] { return aux (0).src->getStep() == 3 && aux (0).pos->getStep() == 4; }, 5000));
    pumpFor (200);
    EXPECT_EQ (usb (0).src->getStep(), 7);
    EXPECT_EQ (insrc (2).getStep(), 8);
    // Puts back the default file chooser so that later tests use it.
    editor.content().setFileChooser (nullptr);
}

TEST_F (RoutingPage, EveryPageOfADk18AsAPicture)
{
    // A known strabo patch, so that a marker appears in the pictures.
    kesa (2).src->setStep (27);
    kesa (2).pos->setStep (8);
    for (int tab = 0; tab < 6; ++tab)
    {
        showTab (tab);
        pumpFor (50);
        // The file name comes from the page name, for example "Aux Out" gives
        // "routing-dk18-aux-out.png".
        const auto name = "routing-dk18-" + RoutingTable::pageName (tab).replace (" ", "-").toLowerCase() + ".png";
        EXPECT_TRUE (writeWindowPng (window(), name)) << name;
    }
    std::cout << "pictures: " << buildFolder().getFullPathName() << "/routing-*.png" << std::endl;
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM

TEST (RoutingEndToEnd, ClicksAndTapsReachTheMixerAndTheSecondClientMovesMarkers)
{
    SimulatedMixer sim;
    ASSERT_TRUE (sim.ready);
    PrivateDataFolder data;
    // The routing state is saved before the editor exists and restored after the inner scope has
    // destroyed it.
    const auto saved = routingState();
    {
        Editor editor;
        Answers answers;
        ASSERT_TRUE (editor.waitForStartup());
        editor.getWindow().setVisible (true);
        ASSERT_TRUE (connectAndPull (editor, answers));
        pumpFor (200);
        // A connect question, if one appears, is cancelled, so no modal stays open over the In/Out
        // window.
        if (GuiPrompter::findQuestion ("Connect to " + answers.model) != nullptr)
            GuiPrompter::pressButton ("Connect to " + answers.model, "Cancel");

        editor.content().getController().setModelIndex (1);   // the simulated DK18
        editor.content().rebuildRoutingPages();
        editor.windows().openWindow (WindowIndex::routing);
        auto& window = *editor.windows().getWindow (WindowIndex::routing);
        ASSERT_TRUE (raiseWindow (window));
        auto& module = editor.content().getRoutingModule();
        ASSERT_TRUE (pumpUntil ([&] { return module.isShowing(); }));
        auto& modals = *juce::ModalComponentManager::getInstance();
        // Clicks are sent only after every modal component has gone, because a modal would
        // otherwise receive them.
        ASSERT_TRUE (pumpUntil ([&] { return modals.getNumModalComponents() == 0; }, 5000));

        // A click on the input page: channel 5 from analog input 9.
        auto& input = editor.content().getRoutingPage (0).getGrid();
        // Column 8 on row 4 sets step 8. The simulated mixer is expected to report channel 05's
        // source as In09, counting from 1.
        clickCell (input, 8, 4);
        ASSERT_EQ (insrc (4).getStep(), 8);
        EXPECT_TRUE (pumpUntil ([] { return runCli ({ "get", "/ch/05/config/insrc" }).endsWith ("In09"); }, 10000))
            << runCli ({ "get", "/ch/05/config/insrc" });

        // A tap picked in the tap selector: aux output 2 at "Post EQ".
        Input::press (window, shiftRight);
        Input::press (window, shiftRight);
        Input::press (window, shiftRight);
        Input::press (window, shiftRight);
        ASSERT_EQ (module.getCurrentPageIndex(), 4);
        auto& auxGrid = editor.content().getRoutingPage (4).getGrid();
        clickCell (auxGrid, 3, 1, juce::ModifierKeys::rightButtonModifier);
        auto* selector = openCallOutContent<TapSelector>();
        ASSERT_NE (selector, nullptr);
        Input::click (*selector, { 60, 2 + 6 * TapSelector::lineHeight + 10 });
        EXPECT_TRUE (pumpUntil ([] { return runCli ({ "get", "/routing/aux/02/pos" }).endsWith ("POSTEQ"); }, 10000))
            << runCli ({ "get", "/routing/aux/02/pos" });

        // The second client patches "Strabo 3" to bus 2 before its fader: the
        // marker moves under the "Bus" heading's "2", filled in the tap's colour.
        Input::press (window, shiftLeft);
        ASSERT_EQ (module.getCurrentPageIndex(), (int) RoutingTable::strabo);
        // The change comes from the command-line client, not from the editor, so the marker can
        // only move through the editor's own sync with the mixer.
        const auto set = runCli ({ "set", "/routing/kesa/03", "Bus2", "PRE" });
        EXPECT_FALSE (set.startsWith ("failed")) << set;
        auto& strabo = editor.content().getRoutingPage (RoutingTable::strabo).getGrid();
        // Strabo column 27 is the one labelled "2" under the "Bus" heading, as in the label test.
        EXPECT_TRUE (pumpUntil ([&] { return strabo.getMarkerColumn (2) == 27; }, 10000))
            << "marker column " << strabo.getMarkerColumn (2) << ", source " << kesa (2).src->getStep();
        pumpFor (100);
        const auto picture = strabo.createComponentSnapshot (strabo.getLocalBounds());
        const auto cell = strabo.getCellArea (27, 2).getCentre();
        // The cell's pixel is expected to be the marker colour of the tap the second client sent.
        EXPECT_EQ (picture.getPixelAt (cell.x, cell.y), RoutingTable::markerColour (kesa (2).pos->getStep()));

        EXPECT_TRUE (writeWindowPng (window, "routing-end-to-end-strabo.png"));
    }
    for (auto& [p, step] : saved)
        p->setStep (step);
}
#endif

TEST_F (RoutingPage, ToolTipsShowAfterARestFollowAlongARowAndGoAtAPress)
{
    auto& tips = editor.content().getTooltips();
    auto& load = module().getLoadButton();
    auto& save = module().getSaveButton();
    // Events go through a PeerInput on the module's window, the same way as the real pointer's
    // would.
    PeerInput input (module());
    // The screen's pointer goes where the events say, so that what it
    // crosses on the way brings no events of its own; it goes back after.
    struct PointerBack
    {
        // Restores the screen pointer when the test ends, even after a failed ASSERT returns
        // early.
        juce::Point<int> place = juce::Desktop::getMousePosition();
        ~PointerBack() { juce::Desktop::setMousePosition (place); }
    } pointerBack;
    // Moves the real pointer first and then sends a hover event there, so both agree on where the
    // pointer is.
    auto pointAt = [&] (juce::Component& c, juce::Point<int> at)
    {
        juce::Desktop::setMousePosition (c.localPointToGlobal (at));
        input.hover (c, at);
    };
    const juce::Point<int> corner (2, 2);

    pointAt (module(), corner);
    EXPECT_TRUE (tips.getShownTip().isEmpty());
    EXPECT_FALSE (tips.isWaiting()) << "nothing under the pointer has a tip";

    // Over a button with a tip the display waits, but shows nothing until the pointer has rested.
    pointAt (load, load.getLocalBounds().getCentre());
    EXPECT_TRUE (tips.isWaiting());
    EXPECT_TRUE (tips.getShownTip().isEmpty()) << "not before the pointer rests";
    ASSERT_TRUE (pumpUntil ([&] { return tips.getShownTip().isNotEmpty(); }, 3000));
    EXPECT_EQ (tips.getShownTip(), "Load a routing scene: choose its sections");
    EXPECT_FALSE (tips.isWaiting()) << "a tip on show waits for nothing";

    // Moving straight from one tip to the next button shows its tip at once, with no new wait.
    pointAt (save, save.getLocalBounds().getCentre());
    EXPECT_EQ (tips.getShownTip(), "Save the routing as a scene file") << "along a row the next tip comes at once";

    // A wheel move (as a press) sends it away, and it stays away while the
    // pointer stays on the button.
    input.wheel (save, true);
    EXPECT_TRUE (tips.getShownTip().isEmpty());
    pointAt (save, save.getLocalBounds().getCentre() + juce::Point<int> (2, 0));
    pumpFor (TooltipDisplay::millisecondsBeforeTip + 200);
    EXPECT_TRUE (tips.getShownTip().isEmpty());

    // Off the button: gone; over a plain area nothing waits.
    pointAt (load, load.getLocalBounds().getCentre());
    ASSERT_TRUE (pumpUntil ([&] { return tips.getShownTip().isNotEmpty(); }, 3000));
    // Moving back to the plain corner hides the tip and leaves nothing waiting.
    pointAt (module(), corner);
    EXPECT_TRUE (tips.getShownTip().isEmpty());
    EXPECT_FALSE (tips.isWaiting());
}
