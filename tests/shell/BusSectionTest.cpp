// The Buses window: seven columns (buses 1-6 and the main bus) with their
// EQ, dynamics, reduction and pan views over the strips, offline in the shown
// window with mouse events through its peer, and end to end against the
// simulated mixer with vorna-cli as the second client.

#include "tests/shell/EndToEndSupport.h"

#include "app/shell/UtilityWindows.h"
#include "app/shell/WindowRegistry.h"
#include "views/mixer/BusSection.h"
#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/StripEq.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

using namespace shelltest;

namespace
{
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    // Indexes `root().strips` with no bounds check, so `k` must be a valid strip index; these
    // tests use 21-26 for buses 1-6 and 31 for the main bus.
    Cchannel& strip (int k) { return *root().strips[k]; }

    // Holds one 128-entry block of meter readings for a stream, all set to `fill` except the entry
    // the test overwrites, and turns it into an 'M' change record.
    struct MeterBlock
    {
        explicit MeterBlock (int stream, int16_t fill) : stream (stream) { values.fill (fill); }
        // The record is given `values.data()`, so each test hands the record to `handleChange`
        // while the block is still in scope.
        ChangeRecord record() { return ChangeRecord::make ('M', 0, stream, values.data()); }
        int stream;
        std::array<int16_t, 128> values {};
    };

    // Pumps 50 ms so the window can build before the registry is asked for its section; the result
    // is dereferenced without a null check.
    BusSection& openBuses (Editor& editor)
    {
        editor.windows().openWindow (WindowIndex::buses);
        pumpFor (50);
        return *editor.windows().getBusSection();
    }

    class BusSectionOffline : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The main window is made visible so it has a peer for the mouse events that
            // `PeerInput` sends.
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            pumpFor (50);
        }

        // Closing the window and putting the selection back on strip 0 lets every test start from
        // the same state.
        void TearDown() override
        {
            editor.windows().closeWindow (WindowIndex::buses);
            local().chan->selidx->setStep (0);
            pumpFor (30);
        }

        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (BusSectionOffline, SevenColumnsWithTheirViewsAndStrips)
{
    auto& section = openBuses (editor);
    EXPECT_EQ (section.getName(), "Bus Section");
    EXPECT_EQ (section.getBounds().getWidth(), 351);
    EXPECT_EQ (section.getHeight(), 467);

    for (int c = 0; c < BusSection::numColumns; ++c)
    {
        // Columns 0-5 are buses 1-6 on strips 21-26 and column 6 is the main strip 31; for example
        // column 2 is strip 23.
        const int ch = c < 6 ? 21 + c : 31;
        // Columns are 47 pixels wide from x = 2, and the main column has 18 extra pixels of gap:
        // column 3 starts at 143, column 6 at 302 instead of 284.
        const int x0 = c < 6 ? 47 * c + 2 : 47 * 6 + 20;
        auto& views = section.getViews (c);
        EXPECT_EQ (views.getChannel(), ch);
        EXPECT_EQ (section.getStrip (c).getIndex(), ch);
        EXPECT_EQ (section.getStrip (c).getBounds(), juce::Rectangle<int> (x0, 94, 47, 370)) << c;
        // Maps a view's bounds from the column's views component into section coordinates, so
        // every expected rectangle below is relative to the section.
        auto inSection = [&] (juce::Component& v) { return section.getLocalArea (&views, v.getBounds()); };
        EXPECT_EQ (inSection (views.getEqHotSpot()), juce::Rectangle<int> (x0 + 2, 4, 43, 32)) << c;
        EXPECT_EQ (inSection (views.getDynGraph()), juce::Rectangle<int> (x0 + 2, 39, 39, 32)) << c;
        // The reduction meter fills the 4 pixels to the right of the 39-wide dynamics graph, so
        // together they span the same 43 pixels as the EQ hot spot.
        EXPECT_EQ (inSection (views.getReductionMeter()), juce::Rectangle<int> (x0 + 41, 39, 4, 32)) << c;
        EXPECT_EQ (inSection (views.getPanBar()), juce::Rectangle<int> (x0 + 2, 75, 43, 19)) << c;
        EXPECT_EQ (views.getPanBar().getParam(), strip (ch).mix->pan) << c;
    }

    // A graphic EQ on bus 3 shows its bars instead of the curve; back to the curve.
    strip (23).eq->mode->setStep (1);
    // The mode change reaches the views asynchronously, so the test pumps for up to 3 s instead of
    // checking at once.
    ASSERT_TRUE (pumpUntil ([&] { return section.getViews (2).getGeqGraph().isVisible(); }, 3000));
    EXPECT_FALSE (section.getViews (2).getEqCurve().isVisible());
    strip (23).eq->mode->setStep (0);
    ASSERT_TRUE (pumpUntil ([&] { return section.getViews (2).getEqCurve().isVisible(); }, 3000));
}

TEST_F (BusSectionOffline, HotSpotClicksSelectAndShowTheTabOrToggle)
{
    auto& section = openBuses (editor);
    auto& page = editor.content().getMixerPage();
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    // `toggles` tells whether the click flips the section's on switch or selects the column's
    // strip; `tab` is the fader section tab expected after selecting, and -1 where no tab is
    // checked.
    struct Row { int column; bool eq; juce::ModifierKeys mods; bool toggles; int tab; };
    const Row rows[] = {
        { 6, true, juce::ModifierKeys::leftButtonModifier, false, FaderSection::eqTab },   // main: selects 31, "EQ"
        { 6, true, right, true, -1 },                                                      // main: eq/on toggles
        { 1, false, juce::ModifierKeys::leftButtonModifier, false, FaderSection::compTab },
        { 1, false, ctrlLeft, true, -1 },
    };
    for (const auto& r : rows)
    {
        const int ch = BusSection::channelOfColumn (r.column);
        auto* onSwitch = r.eq ? strip (ch).eq->on : strip (ch).dyn->on;
        // The starting step is kept so a toggle can be detected and then undone, which stops one
        // row from changing the state seen by the next.
        const int on0 = onSwitch->getStep();
        // Resetting the selection and tab before each row lets the selecting rows prove a change
        // to `ch` and to `r.tab`.
        local().chan->selidx->setStep (0);
        page.selectTab (FaderSection::mixerTab);
        pumpFor (30);

        auto& views = section.getViews (r.column);
        // The cast gives both branches of the conditional the same type.
        PeerInput (section).click (r.eq ? (juce::Component&) views.getEqHotSpot() : views.getDynHotSpot(), r.mods);
        pumpFor (50);

        if (r.toggles)
        {
            EXPECT_NE (onSwitch->getStep(), on0) << r.column;
            // A toggling click must leave the selection where it was.
            EXPECT_EQ (local().chan->selidx->getStep(), 0) << r.column;
            if (r.eq)   // the curve takes the off look
                EXPECT_EQ (views.getEqCurve().getState() & CeqCurve::eqOnBit, onSwitch->getStep() == 1 ? CeqCurve::eqOnBit : 0);
            onSwitch->setStep (on0);
        }
        else
        {
            EXPECT_EQ (onSwitch->getStep(), on0) << r.column;
            EXPECT_EQ (local().chan->selidx->getStep(), ch) << r.column;
            EXPECT_EQ (page.getCurrentTab(), r.tab) << r.column;
        }
    }

    // The selected column carries the frame.
    local().chan->selidx->setStep (31);
    pumpFor (50);
    EXPECT_TRUE (section.getStrip (6).isSelected());
    EXPECT_TRUE (writeWindowPng (*editor.windows().getWindow (WindowIndex::buses), "buses-window.png"));
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    // The connected fixture supplies the editor linked to the simulated mixer; this subclass only
    // adds the cleanup.
    class BusSectionEndToEnd : public ConnectedEditorTest
    {
    protected:
        void TearDown() override
        {
            editor.windows().closeWindow (WindowIndex::buses);
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }
    };
}

TEST_F (BusSectionEndToEnd, DynamicsToggleAndPanReachTheMixerAndItsChangesShow)
{
    auto& section = openBuses (editor);

    // Right click on bus 2's dynamics view.
    auto* dynOn = strip (22).dyn->on;
    // The change is detected by the switch's shown text, which is also what the mixer's reading is
    // compared with.
    const auto before = shownText (*dynOn);
    PeerInput (section).click (section.getViews (1).getDynHotSpot(), juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE (pumpUntil ([&] { return shownText (*dynOn) != before; }, 3000));
    // On failure the CLI's words for the path are printed to show what the mixer reported.
    EXPECT_TRUE (mixerReads ("/bus/2/dyn/on", { shownText (*dynOn) })) << cliWords ("/bus/2/dyn/on").joinIntoString (" ");

    // Bus 4's pan bar dragged to the right.
    auto* pan = strip (24).mix->pan;
    const int pan0 = pan->getStep();
    // The drag moves right through three points inside the pan bar, so the step should rise from
    // `pan0`.
    PeerInput (section).drag (section.getViews (3).getPanBar(), { { 5, 0 }, { 15, 0 }, { 30, 0 } });
    ASSERT_TRUE (pumpUntil ([&] { return pan->getStep() != pan0; }, 3000));
    EXPECT_TRUE (mixerReads ("/bus/4/mix/pan", { shownText (*pan) })) << cliWords ("/bus/4/mix/pan").joinIntoString (" ");

    // A second client switches bus 3's EQ off: the curve takes its off look.
    if (strip (23).eq->on->getStep() == 0)
        runCli ({ "set", "/bus/3/eq/on", "ON" });
    ASSERT_TRUE (pumpUntil ([&] { return strip (23).eq->on->getStep() == 1; }, 5000));
    runCli ({ "set", "/bus/3/eq/on", "OFF" });
    EXPECT_TRUE (pumpUntil ([&] { return (section.getViews (2).getEqCurve().getState() & CeqCurve::eqOnBit) == 0; }, 5000));
    EXPECT_TRUE (writeWindowPng (*editor.windows().getWindow (WindowIndex::buses), "buses-window-connected.png"));
}

TEST_F (BusSectionEndToEnd, MetersTakeTheirStreamEntries)
{
    // Meters light only while connected.
    auto& section = openBuses (editor);
    // Meters: stream 1 feeds the strips, stream 6 the reduction meters.
    struct Row { int stream; int entry; int column; int bar; };
    // `entry` is the index in the 128-value block, `column` is the column expected to light, and
    // `bar` is the strip fader's level meter, or -1 for the column's reduction meter.
    const Row rows[] = {
        { MeterStream::mix, 26, 0, 0 }, { MeterStream::mix, 31, 5, 0 },
        { MeterStream::mix, 36, 6, 0 }, { MeterStream::mix, 37, 6, 1 },
        { MeterStream::dynamics, 32, 0, -1 }, { MeterStream::dynamics, 38, 6, -1 },
    };
    for (const auto& r : rows)
    {
        // Reduction rows write -12 * 256 = -3072 into their entry; level rows write 0.
        const int16_t reading = r.bar < 0 ? -12 * 256 : 0;
        // The rest of the block is 0 for reduction rows and -32768 (the int16 minimum) for level
        // rows, so only the written entry can light anything.
        const int16_t nothing = r.bar < 0 ? 0 : -32768;
        MeterBlock block (r.stream, nothing);
        block.values[(size_t) r.entry] = reading;
        for (int c = 0; c < BusSection::numColumns; ++c)
        {
            // All meters are reset before each record, so a column lit by an earlier row cannot
            // pass as lit now.
            section.getStrip (c).getFader().resetMeters();
            section.getViews (c).getReductionMeter().resetToFloor();
        }
        section.handleChange (block.record());
        for (int c = 0; c < BusSection::numColumns; ++c)
        {
            auto& reduction = section.getViews (c).getReductionMeter();
            // A reduction meter counts as lit when its stored value rises above its floor, a level
            // meter when its lit area is not empty.
            const bool lit = r.bar < 0 ? reduction.getStoredValue (0) > reduction.getFloor()
                                       : ! section.getStrip (c).getFader().getLevelMeter (r.bar).getLitArea().isEmpty();
            // Exactly one column may light: the one the entry maps to.
            EXPECT_EQ (lit, c == r.column) << "entry " << r.entry << " column " << c;
        }
    }
}
#endif
