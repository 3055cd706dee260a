// The Buses and DCAs windows. Buses: seven columns (buses 1-6 and the main
// bus) with their EQ, dynamics, reduction and pan views over the strips.
// DCAs: the four DCA strips with their names and meter stream 8. Offline in
// the shown windows with mouse events through their peers, and end to end
// against the simulated mixer with vorna-cli as the second client.

#include "tests/shell/EndToEndSupport.h"

#include "app/shell/UtilityWindows.h"
#include "app/shell/WindowRegistry.h"
#include "link/OscSub.h"
#include "views/mixer/BusSection.h"
#include "views/mixer/DcaSection.h"
#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/StripEq.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

using namespace shelltest;

namespace
{
    // Each accessor calls buildModel() before touching the trees, so a test may use them in any
    // order; root() is the mixer tree and local() the editor's own tree.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    // Indexes root().strips directly; the tests here use 21 to 26 for buses 1 to 6, 31 for the
    // main bus and 22 to 24 for single buses.
    Cchannel& strip (int k) { return *root().strips[k]; }

    // One meter stream's block of 128 int16 entries, handed to a section through handleChange as a
    // change record with code 'M'; a test sets single entries and checks which meter lights.
    struct MeterBlock
    {
        // Every entry starts at fill, by default -32768, the lowest int16 value; the reduction
        // rows below pass 0 instead.
        explicit MeterBlock (int stream, int16_t fill = -32768) : stream (stream) { values.fill (fill); }
        // Built from values.data() with index 0 and the block's stream; the sections below pick
        // their meters by that stream.
        ChangeRecord record() { return ChangeRecord::make ('M', 0, stream, values.data()); }
        int stream;
        std::array<int16_t, 128> values {};
    };

    // Opens the Buses window through the registry and pumps 50 ms before asking for the section,
    // which is dereferenced without a null check.
    BusSection& openBuses (Editor& editor)
    {
        editor.windows().openWindow (WindowIndex::buses);
        pumpFor (50);
        return *editor.windows().getBusSection();
    }

    // Same steps as openBuses, for the DCAs window.
    DcaSection& openDcas (Editor& editor)
    {
        editor.windows().openWindow (WindowIndex::dcas);
        pumpFor (50);
        return *editor.windows().getDcaSection();
    }

    // Offline fixture: no mixer connection, the main window made visible before each test.
    class SectionWindowsOffline : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            pumpFor (50);
        }

        // The trees outlive the editor, so both windows are closed and the selected channel put
        // back to 0 for the next test.
        void TearDown() override
        {
            editor.windows().closeWindow (WindowIndex::buses);
            editor.windows().closeWindow (WindowIndex::dcas);
            local().chan->selidx->setStep (0);
            pumpFor (30);
        }

        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (SectionWindowsOffline, BusesSevenColumnsWithTheirViewsAndStrips)
{
    auto& section = openBuses (editor);
    EXPECT_EQ (section.getName(), "Bus Section");
    EXPECT_EQ (section.getBounds().getWidth(), 351);
    EXPECT_EQ (section.getHeight(), 467);

    // Columns 0 to 5 are channels 21 to 26 at x = 47 * c + 2; column 6 is channel 31 with a wider
    // gap, x0 = 47 * 6 + 20 = 302 instead of 284.
    for (int c = 0; c < BusSection::numColumns; ++c)
    {
        const int ch = c < 6 ? 21 + c : 31;
        const int x0 = c < 6 ? 47 * c + 2 : 47 * 6 + 20;
        auto& views = section.getViews (c);
        EXPECT_EQ (views.getChannel(), ch);
        EXPECT_EQ (section.getStrip (c).getIndex(), ch);
        EXPECT_EQ (section.getStrip (c).getBounds(), juce::Rectangle<int> (x0, 94, 47, 370)) << c;
        // Maps a view's bounds from the views component into section coordinates, so every
        // expected rectangle below is in the section's frame.
        auto inSection = [&] (juce::Component& v) { return section.getLocalArea (&views, v.getBounds()); };
        EXPECT_EQ (inSection (views.getEqHotSpot()), juce::Rectangle<int> (x0 + 2, 4, 43, 32)) << c;
        EXPECT_EQ (inSection (views.getDynGraph()), juce::Rectangle<int> (x0 + 2, 39, 39, 32)) << c;
        EXPECT_EQ (inSection (views.getReductionMeter()), juce::Rectangle<int> (x0 + 41, 39, 4, 32)) << c;
        EXPECT_EQ (inSection (views.getPanBar()), juce::Rectangle<int> (x0 + 2, 75, 43, 19)) << c;
        EXPECT_EQ (views.getPanBar().getParam(), strip (ch).mix->pan) << c;
    }

    // A graphic EQ on bus 3 shows its bars instead of the curve; back to the curve.
    strip (23).eq->mode->setStep (1);
    // Bus 3 is strip 23 in column 2; the views follow the tree's change only after the message
    // loop runs, hence pumpUntil with a 3000 ms limit each way.
    ASSERT_TRUE (pumpUntil ([&] { return section.getViews (2).getGeqGraph().isVisible(); }, 3000));
    EXPECT_FALSE (section.getViews (2).getEqCurve().isVisible());
    strip (23).eq->mode->setStep (0);
    ASSERT_TRUE (pumpUntil ([&] { return section.getViews (2).getEqCurve().isVisible(); }, 3000));
}

TEST_F (SectionWindowsOffline, BusesHotSpotClicksSelectAndShowTheTabOrToggle)
{
    auto& section = openBuses (editor);
    auto& page = editor.content().getMixerPage();
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    // Per row: the column, whether the EQ (true) or the dynamics hot spot is clicked, the
    // modifiers, whether the click toggles the on switch, and the tab a selecting click must show
    // (-1 when toggling).
    struct Row { int column; bool eq; juce::ModifierKeys mods; bool toggles; int tab; };
    const Row rows[] = {
        { 6, true, juce::ModifierKeys::leftButtonModifier, false, FaderSection::eqTab },   // main: selects 31, "EQ"
        { 6, true, right, true, -1 },                                                      // main: eq/on toggles
        { 1, false, juce::ModifierKeys::leftButtonModifier, false, FaderSection::compTab },
        { 1, false, ctrlLeft, true, -1 },
    };
    for (const auto& r : rows)
    {
        // Column 6 gives channel 31 and column 1 channel 22, matching the layout test above.
        const int ch = BusSection::channelOfColumn (r.column);
        auto* onSwitch = r.eq ? strip (ch).eq->on : strip (ch).dyn->on;
        const int on0 = onSwitch->getStep();
        // Every row starts with nothing selected and the mixer tab, so its checks see only its own
        // click.
        local().chan->selidx->setStep (0);
        page.selectTab (FaderSection::mixerTab);
        pumpFor (30);

        auto& views = section.getViews (r.column);
        // The cast gives both branches of the conditional the same type, juce::Component&.
        PeerInput (section).click (r.eq ? (juce::Component&) views.getEqHotSpot() : views.getDynHotSpot(), r.mods);
        pumpFor (50);

        // Right click and ctrl+left flip the on switch and leave the selection at 0; a plain left
        // click keeps the switch, selects the column's channel and shows the row's tab.
        if (r.toggles)
        {
            EXPECT_NE (onSwitch->getStep(), on0) << r.column;
            EXPECT_EQ (local().chan->selidx->getStep(), 0) << r.column;
            if (r.eq)   // the curve takes the off look
                EXPECT_EQ (views.getEqCurve().getState() & CeqCurve::eqOnBit, onSwitch->getStep() == 1 ? CeqCurve::eqOnBit : 0);
            // Puts the switch back so the following rows and tests start from its old value.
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
TEST_F (SectionWindowsOffline, FourDcaStripsOnTheirDcasWithTheirNames)
{
    auto& section = openDcas (editor);
    EXPECT_EQ (section.getName(), "DCA Section");
    EXPECT_EQ (section.getWidth(), 192);
    EXPECT_EQ (section.getHeight(), 374);
    auto* window = editor.windows().getWindow (WindowIndex::dcas);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getContentComponent(), &section);

    // Strip k sits at x = 2 + 47 * k, e.g. 143 for k = 3; its fader and mute are bound to that
    // DCA's fader and on parameters, and its DCA button is hidden.
    for (int k = 0; k < DcaSection::numDcas; ++k)
    {
        auto& s = section.getStrip (k);
        EXPECT_EQ (s.getBounds(), juce::Rectangle<int> (2 + 47 * k, 2, 47, 370)) << k;
        EXPECT_EQ (s.getFader().getParam(), root().dcas[k]->fader) << k;
        EXPECT_EQ (s.getMute().getParam(), root().dcas[k]->on) << k;
        EXPECT_FALSE (s.getDcaButton().isVisible()) << k;
    }

    // A new name shows through the change records.
    root().dcas[2]->config->name->setString ("Horns", 5);
    ASSERT_TRUE (pumpUntil ([&] { return section.getStrip (2).getNameField().getText() == "Horns"; }, 3000))
        << section.getStrip (2).getNameField().getText();
    EXPECT_TRUE (writeWindowPng (*window, "dcas-window.png"));
    // Clears the name again because the tree persists into later tests.
    root().dcas[2]->config->name->setString ("", 0);
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    // Connected fixture; TearDown also puts busmaster back to 10, since the DCA test changes it.
    class SectionWindowsEndToEnd : public ConnectedEditorTest
    {
    protected:
        void TearDown() override
        {
            editor.windows().closeWindow (WindowIndex::buses);
            editor.windows().closeWindow (WindowIndex::dcas);
            local().chan->selidx->setStep (0);
            local().busmaster->setStep (10);
            pumpFor (50);
        }
    };
}

TEST_F (SectionWindowsEndToEnd, BusesDynamicsToggleAndPanReachTheMixerAndItsChangesShow)
{
    auto& section = openBuses (editor);

    // Right click on bus 2's dynamics view.
    auto* dynOn = strip (22).dyn->on;
    // The shown text of the switch is compared, so the wait ends on whatever the click changes it
    // to.
    const auto before = shownText (*dynOn);
    PeerInput (section).click (section.getViews (1).getDynHotSpot(), juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE (pumpUntil ([&] { return shownText (*dynOn) != before; }, 3000));
    // mixerReads asks the simulated mixer through the command-line client; its words are printed
    // only when the check fails.
    EXPECT_TRUE (mixerReads ("/bus/2/dyn/on", { shownText (*dynOn) })) << cliWords ("/bus/2/dyn/on").joinIntoString (" ");

    // Bus 4's pan bar dragged to the right.
    auto* pan = strip (24).mix->pan;
    const int pan0 = pan->getStep();
    // The three drag points run to the right along bus 4's pan bar.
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

TEST_F (SectionWindowsEndToEnd, BusMetersTakeTheirStreamEntries)
{
    // Meters light only while connected.
    auto& section = openBuses (editor);
    // Meters: stream 1 feeds the strips, stream 6 the reduction meters.
    struct Row { int stream; int entry; int column; int bar; };
    // Mix entries 26 and 31 light columns 0 and 5, entries 36 and 37 bars 0 and 1 of column 6;
    // dynamics entries 32 and 38 light the reduction meters of columns 0 and 6.
    const Row rows[] = {
        { MeterStream::mix, 26, 0, 0 }, { MeterStream::mix, 31, 5, 0 },
        { MeterStream::mix, 36, 6, 0 }, { MeterStream::mix, 37, 6, 1 },
        { MeterStream::dynamics, 32, 0, -1 }, { MeterStream::dynamics, 38, 6, -1 },
    };
    for (const auto& r : rows)
    {
        // Reduction rows put -12 * 256 = -3072 into a block of zeros; level rows put 0 into a
        // block filled with -32768.
        const int16_t reading = r.bar < 0 ? -12 * 256 : 0;
        const int16_t nothing = r.bar < 0 ? 0 : -32768;
        MeterBlock block (r.stream, nothing);
        block.values[(size_t) r.entry] = reading;
        // Every fader's meters and reduction meter are reset, so only this block can light
        // anything.
        for (int c = 0; c < BusSection::numColumns; ++c)
        {
            section.getStrip (c).getFader().resetMeters();
            section.getViews (c).getReductionMeter().resetToFloor();
        }
        section.handleChange (block.record());
        for (int c = 0; c < BusSection::numColumns; ++c)
        {
            auto& reduction = section.getViews (c).getReductionMeter();
            // A reduction meter counts as lit when its stored value is above its floor, a level
            // meter when its bar draws a non-empty lit area; only the row's column may be lit.
            const bool lit = r.bar < 0 ? reduction.getStoredValue (0) > reduction.getFloor()
                                       : ! section.getStrip (c).getFader().getLevelMeter (r.bar).getLitArea().isEmpty();
            EXPECT_EQ (lit, c == r.column) << "entry " << r.entry << " column " << c;
        }
    }
}
TEST_F (SectionWindowsEndToEnd, DcaFaderNameAndMeterStreamFollowTheWindow)
{
    auto& subscriptions = editor.content().getSubscriptions();
    // With Bus 1 as master, only the open DCAs window can want stream 8, which the close below
    // relies on.
    local().busmaster->setStep (0);   // Bus 1 as master: no DCA level wanted by the main section
    pumpFor (50);

    auto& section = openDcas (editor);
    // A renew count above 0 means the stream-8 subscription is kept up while the window is open.
    EXPECT_GT (subscriptions.getRenewCount (MeterStream::dca), 0);

    // DCA 1's fader dragged up with the mouse.
    auto& fader = section.getStrip (0).getFader();
    auto* level = root().dcas[0]->fader;
    const int before = level->getStep();
    // Negative y offsets drag the fader upwards.
    PeerInput (section).drag (fader, { { 0, -10 }, { 0, -25 }, { 0, -40 } });
    ASSERT_TRUE (pumpUntil ([&] { return level->getStep() != before; }, 3000));
    EXPECT_TRUE (mixerReads ("/dca/1/fader", { shownText (*level) })) << cliWords ("/dca/1/fader").joinIntoString (" ");

    // A second client renames DCA 2.
    runCli ({ "set", "/dca/2/config/name", "Drums" });
    EXPECT_TRUE (pumpUntil ([&] { return section.getStrip (1).getNameField().getText() == "Drums"; }, 5000))
        << section.getStrip (1).getNameField().getText();
    EXPECT_TRUE (writeWindowPng (*editor.windows().getWindow (WindowIndex::dcas), "dcas-window-connected.png"));

    // Stream 8 entry k lights strip k alone; other streams light nothing.
    for (int stream : { MeterStream::dca, MeterStream::mix })
        for (int k = 0; k < DcaSection::numDcas; ++k)
        {
            // All entries -32768 except entry k, set to 0; on the mix stream the same block must
            // light no DCA strip.
            MeterBlock block (stream);
            block.values[(size_t) k] = 0;
            for (int j = 0; j < DcaSection::numDcas; ++j)
                section.getStrip (j).getFader().resetMeters();
            section.handleChange (block.record());
            for (int j = 0; j < DcaSection::numDcas; ++j)
                EXPECT_EQ (! section.getStrip (j).getFader().getLevelMeter (0).getLitArea().isEmpty(),
                           stream == MeterStream::dca && j == k) << "stream " << stream << " entry " << k << " strip " << j;
        }

    // Closed with Bus 1 as master: the stream goes.
    editor.windows().closeWindow (WindowIndex::dcas);
    // Closing the window with Bus 1 as master drops the renew count to 0.
    EXPECT_EQ (subscriptions.getRenewCount (MeterStream::dca), 0);

    // With DCA 1 as master it stays after the window closes.
    local().busmaster->setStep (11);
    pumpFor (50);
    openDcas (editor);
    editor.windows().closeWindow (WindowIndex::dcas);
    EXPECT_GT (subscriptions.getRenewCount (MeterStream::dca), 0);
}
#endif
