// The "PEQ" tab: handle gestures on the response curve, band bypass,
// "RESET" and the layout per channel kind, offline in the editor's main
// window with mouse events sent through its peer, and end to end against the
// simulated mixer with a second client.

#include "tests/shell/EndToEndSupport.h"

#include "app/shell/GuiPrompter.h"
#include "views/channel/ChannelEq.h"
#include "views/channel/ChannelPeq.h"
#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/StripEq.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace shelltest;

namespace
{
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    // Dereferences the strip pointer without a bounds check, so k must be a valid index into
    // root().strips; the tests use 0 for an input, 17 for a return, 22 for a bus and 31 for the
    // main channel.
    Cchannel& strip (int k) { return *root().strips[k]; }
    // Both indices are 0-based, so band (0, 0) is band 1 of the first channel; the band pointer is
    // dereferenced unchecked.
    Cpeqband& band (int channel, int k) { return *strip (channel).eq->bands[k]; }

    // One title serves both to look for an open reset question and to answer it, so TearDown and
    // the tests must agree on this text.
    const juce::String resetTitle = "Reset all bands and ";

    /** Bands 1-4 of a channel 40 frequency steps apart (80 Hz ... 5 kHz), at
        0 dB, so that no handle lies over another; the low cut at its step 20
        (below band 1). */
    void spreadBands (int channel)
    {
        // For k = 0..3 the frequency steps are 40, 80, 120, 160; at 201 steps per 700 pixels that
        // puts about 139 px between neighbouring handles.
        for (int k = 0; k < 4; ++k)
        {
            band (channel, k).type->setStep (2);
            band (channel, k).f->setStep (40 + 40 * k);
            band (channel, k).g->setValue (0.0f);
        }
        // The low cut exists only on some channel kinds, so a null hpf is skipped; preamp itself
        // is dereferenced and must exist.
        if (auto* hpf = strip (channel).preamp->hpf)
            hpf->setStep (20);
    }

    using Mouse = PeerInput;
    // Returns whether the named button of the question with this title could be pressed with the
    // mouse, so callers can ASSERT on it.
    inline bool answer (const juce::String& title, const juce::String& button) { return answerWithMouse (title, button); }

    /** The editor's main window, offline, with the "EQ" tab in front. */
    class PeqPage : public ::testing::Test
    {
    protected:
        // The window is made visible and brought to front before any tab is chosen, so that events
        // sent through the peer reach it; every test then starts on channel 0 with the EQ tab in
        // front.
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            editor.getWindow().toFront (true);
            page().selectTab (FaderSection::eqTab);
            select (0);
        }

        void TearDown() override
        {
            // A test that fails between clicking RESET and answering leaves the question open;
            // cancelling it here keeps the next test from starting behind a modal prompt.
            if (GuiPrompter::findQuestion (resetTitle) != nullptr)
                GuiPrompter::pressButton (resetTitle, "Cancel");
            // The local model outlives each fixture, so the selected channel and band go back to 0
            // for the next test.
            local().chan->selidx->setStep (0);
            local().chan->eqband->setStep (0);
            pumpFor (50);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }
        // The cast result is dereferenced unchecked: the page behind the EQ tab must be a
        // ChannelEq.
        ChannelEq& eq() { return *dynamic_cast<ChannelEq*> (page().getChannelPage (FaderSection::eqTab)); }
        ChannelPeq& peq() { return dynamic_cast<ChannelPeq&> (eq().getParametricPage()); }
        CeqCurve& curve() { return peq().getCurve(); }

        // Writes the local selection and waits up to 5 s until both the EQ page and its parametric
        // page report the channel; the wait's result is ignored, so a timeout shows up later as a
        // failed expectation.
        void select (int channel)
        {
            local().chan->selidx->setStep (channel);
            pumpUntil ([&] { return eq().getChannel() == channel && peq().getChannel() == channel; }, 5000);
            pumpFor (30);
        }

        /** Waits until the page has heard of the last local changes. */
        void settle() { pumpFor (60); }

        // Declared before the editor, so it is constructed first and destroyed last, around the
        // editor's whole lifetime.
        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (PeqPage, EachChannelKindShowsItsBandsHandlesAndControls)
{
    struct Row
    {
        const char* name;
        int channel;
        int bands;
        bool lowCut;      // low-cut toggle, box and fifth handle
        bool modeGroup;
        const char* secondName;
    };
    // Channels 0 and 17 have four bands and channels 22 and 31 six; only the input has the low cut
    // and only the six-band kinds have the mode group.
    const Row rows[] = {
        { "input",  0,  4, true,  false, "LoMid" },
        { "return", 17, 4, false, false, "LoMid" },
        { "bus",    22, 6, false, true,  "Low2" },
        { "main",   31, 6, false, true,  "Low2" },
    };
    for (const auto& row : rows)
    {
        select (row.channel);
        settle();
        // Every band slot is checked, including the ones a four-band channel must hide.
        for (int k = 0; k < ChannelPeq::numBands; ++k)
        {
            const bool band = k < row.bands;
            EXPECT_EQ (peq().getBandSelect (k).isVisible(), band) << row.name << " band " << k;
            EXPECT_EQ (peq().getBandQ (k).isVisible(), band) << row.name << " band " << k;
            // On a four-band input the low-cut slot carries a fifth handle; on a six-band channel
            // that slot is an ordinary band handle and is visible only as a band.
            const bool handle = band || (k == CeqCurve::lowCutHandle && row.lowCut);
            EXPECT_EQ (curve().getHandle (k).isVisible(), handle) << row.name << " handle " << k;
        }
        EXPECT_EQ (peq().getBandSelect (1).getButtonText(), juce::String (row.secondName)) << row.name;
        // The same slot index reports itself as the low-cut handle only where the channel has a
        // low cut.
        EXPECT_EQ (curve().isLowCutHandle (CeqCurve::lowCutHandle), row.lowCut) << row.name;
        EXPECT_EQ (peq().getLowCut().isVisible(), row.lowCut) << row.name;
        EXPECT_EQ (peq().getLowCutFrequency().isVisible(), row.lowCut) << row.name;
        EXPECT_EQ (peq().getModeGroup().isVisible(), row.modeGroup) << row.name;
    }

    // The analyser overlay's place: under the handles, letting the mouse through.
    auto& slot = peq().getRtaSlot();
    // The slot is 700 px wide, the same width as the curve's 700 drawn columns.
    EXPECT_EQ (peq().getLocalArea (&curve(), slot.getBounds()), juce::Rectangle<int> (90, 26, 700, 164));
    // A lower child index means the overlay is painted below the handles.
    EXPECT_LT (curve().getIndexOfChildComponent (&slot), curve().getIndexOfChildComponent (&curve().getHandle (0)));
    // Both flags start true, so a getter that writes nothing would fail the check; only the
    // component's own flag is asserted.
    bool clicks = true, childClicks = true;
    slot.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
}

TEST_F (PeqPage, HandleDragsMoveTheirParameterByTheGestureRules)
{
    // 700-pixel curve: 201/700 frequency steps per pixel, x 1.15 for the low cut.
    struct Row
    {
        const char* name;
        int handle;
        std::vector<juce::Point<int>> moves;
        int frequencySteps;   // of the band, or of preamp/hpf for the low cut
        double gain;          // dB
    };
    // Worked numbers: 100 px × 201/700 ≈ 28.7 steps, × 1.15 ≈ 33 for the low cut; 70 px ≈ 20.1 →
    // -20 steps; 7 px ≈ 2.01 → 2 steps. The moves are positions relative to the start, so the
    // seven 1-px moves add up to the same 7 px as the single drag and must give the same 2 steps.
    const Row rows[] = {
        { "low cut 100 px right",      4, { { 100, 0 } }, 33, 0.0 },
        { "low cut up: no gain",       4, { { 0, -10 } }, 0, 0.0 },
        { "seven 1-px drags",          1, { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 }, { 6, 0 }, { 7, 0 } }, 2, 0.0 },
        { "one 7-px drag",             1, { { 7, 0 } }, 2, 0.0 },
        { "70 px left",                2, { { -70, 0 } }, -20, 0.0 },
        { "10 px up",                  2, { { 0, -10 } }, 0, 2.5 },
        { "1 px up: below threshold",  0, { { 0, -1 } }, 0, 0.0 },
        { "3 px down",                 3, { { 0, 3 } }, 0, -0.5 },
    };

    auto& ch = strip (0);
    // The EQ and the low cut are switched on once for all rows; each row then asserts its handle
    // is visible before dragging it.
    ch.eq->on->setStep (1);
    ch.preamp->hpon->setStep (1);
    for (const auto& row : rows)
    {
        // Every row starts from the same spread layout at 0 dB, so each step delta and gain is
        // measured from a known start.
        spreadBands (0);
        // Clears any fractional movement left over from the previous row, without which the
        // small-drag rows could gain or lose a step.
        for (int k = 0; k < CeqCurve::numSlots; ++k)
            curve().getHandle (k).resetCarry();
        // Selects a different band first (handle 3 selects band 0, handle 4 selects band 1), so
        // the check below proves the drag itself moved the selection.
        local().chan->eqband->setStep ((row.handle + 1) % 4);
        settle();

        const bool lowCut = row.handle == CeqCurve::lowCutHandle;
        ASSERT_TRUE (curve().getHandle (row.handle).isVisible()) << row.name;
        // The low-cut handle moves the preamp's hpf frequency; any other handle moves its band's
        // frequency.
        Cparam* f = lowCut ? ch.preamp->hpf : band (0, row.handle).f;
        const int before = f->getStep();
        {
            // The input object lives only inside this block, so it is gone before the page is
            // pumped and checked.
            Mouse m (peq());
            m.drag (curve().getHandle (row.handle), row.moves);
        }
        settle();
        EXPECT_EQ (f->getStep() - before, row.frequencySteps) << row.name;
        if (! lowCut)
        {
            // Only bands have gain; the low-cut rows check the frequency alone.
            EXPECT_NEAR (band (0, row.handle).g->getValue(), row.gain, 1.0e-4) << row.name;
        }
        // For the low-cut handle the selected band becomes 4, the handle's own index.
        EXPECT_EQ (local().chan->eqband->getStep(), row.handle) << row.name << ": a drag selects the band";
        EXPECT_EQ (curve().getSelectedBand(), row.handle) << row.name;
    }
}

TEST_F (PeqPage, TheWheelMovesQOneStepAndSelectsTheBand)
{
    spreadBands (0);
    auto& q = *band (0, 2).q;
    // Q starts mid-range at step 30 so a step in either direction is possible, and band 1 is
    // selected so the wheel's own selection can be seen.
    q.setStep (30);
    local().chan->eqband->setStep (0);
    settle();
    {
        Mouse m (peq());
        m.wheel (curve().getHandle (2), true);
    }
    settle();
    // Only the size of the change is fixed, not which wheel direction raises Q.
    EXPECT_EQ (std::abs (q.getStep() - 30), 1);
    const int afterUp = q.getStep();
    EXPECT_EQ (local().chan->eqband->getStep(), 2);
    EXPECT_EQ (curve().getSelectedBand(), 2);
    EXPECT_TRUE (peq().getBandSelect (2).getToggleState());
    {
        Mouse m (peq());
        m.wheel (curve().getHandle (2), false);
    }
    settle();
    // The opposite wheel direction must undo exactly the first step.
    EXPECT_EQ (q.getStep(), 30) << "the other direction takes it back (was " << afterUp << ")";
}

TEST_F (PeqPage, ResetAsksAndOkResetsTheChannelAskedAbout)
{
    // Gives all six bands of a bus non-default type, frequency, gain and Q, so a reset of any band
    // is visible; both buses are scrambled so the untouched one can be told apart.
    auto scramble = [] (int channel)
    {
        for (int k = 0; k < 6; ++k)
        {
            band (channel, k).type->setStep (3);
            band (channel, k).f->setValue (1000.0f);
            band (channel, k).g->setValue (-6.0f);
            band (channel, k).q->setValue (5.0f);
        }
    };
    scramble (22);
    scramble (23);
    select (22);
    settle();

    // "Cancel" changes nothing.
    {
        Mouse m (peq());
        m.click (peq().getReset());
    }
    // After Cancel the scrambled type and the band 6 gain must still read back.
    ASSERT_TRUE (answer (resetTitle, "Cancel"));
    EXPECT_EQ (band (22, 0).type->getString(), "VEQ");
    EXPECT_NEAR (band (22, 5).g->getValue(), -6.0, 1.0e-4);

    // Asked on bus 2, answered with bus 3 selected: bus 2 is reset.
    {
        Mouse m (peq());
        m.click (peq().getReset());
    }
    // The question must be open before the selection changes, so the answer comes while bus 3 is
    // selected.
    ASSERT_TRUE (pumpUntil ([] { return GuiPrompter::findQuestion (resetTitle) != nullptr; }, 5000));
    local().chan->selidx->setStep (23);
    pumpFor (50);
    // Pressing Ok must reset the channel that was shown when RESET was clicked (22), not the
    // channel selected now (23).
    ASSERT_TRUE (answer (resetTitle, "Ok"));

    struct Expected { int band; const char* type; double f; };
    // The defaults after reset; frequency is allowed 2 % (80 Hz ± 1.6 Hz for band 1), gain must be
    // 0 dB and Q 2.0 ± 0.05.
    const Expected bands[] = { { 0, "LShv", 80.0 }, { 1, "PEQ", 160.0 }, { 2, "PEQ", 500.0 },
                               { 3, "PEQ", 2000.0 }, { 4, "PEQ", 5000.0 }, { 5, "HShv", 10000.0 } };
    for (const auto& e : bands)
    {
        auto& b = band (22, e.band);
        EXPECT_EQ (b.type->getString(), e.type) << "band " << e.band + 1;
        EXPECT_NEAR (b.f->getValue(), e.f, e.f * 0.02) << "band " << e.band + 1;
        EXPECT_NEAR (b.g->getValue(), 0.0, 1.0e-4) << "band " << e.band + 1;
        EXPECT_NEAR (b.q->getValue(), 2.0, 0.05) << "band " << e.band + 1;
    }
    // Bus 3 still holds its scrambled type, so the reset did not touch it.
    EXPECT_EQ (band (23, 0).type->getString(), "VEQ") << "the bus selected at the answer was reset";
}

TEST_F (PeqPage, BypassKeepsTheGainForItsChannelOnly)
{
    // Band 2 of channel 1 holds 6 dB while band 2 of channel 2 is at 0 dB, so a gain carried to
    // the wrong channel would show.
    auto& gain = *band (0, 1).g;
    gain.setValue (6.0f);
    band (1, 1).g->setValue (0.0f);
    settle();
    auto bypass = [&]
    {
        Mouse m (peq());
        m.click (peq().getBandBypass (1));
        settle();
    };

    // Bypassing sets the gain to 0 dB, and the second click brings back the 6 dB it kept.
    bypass();
    EXPECT_NEAR (gain.getValue(), 0.0, 1.0e-4);
    EXPECT_TRUE (peq().getBandBypass (1).getToggleState());
    bypass();
    EXPECT_NEAR (gain.getValue(), 6.0, 1.0e-4) << "the kept gain comes back";
    EXPECT_FALSE (peq().getBandBypass (1).getToggleState());

    // Channel 1 is left bypassed with 6 dB kept; then channel 2's own bypass is clicked, which
    // must neither write the kept 6 dB into channel 2 nor restore it on channel 1.
    bypass();
    ASSERT_NEAR (gain.getValue(), 0.0, 1.0e-4);
    select (1);
    bypass();
    EXPECT_NEAR (band (1, 1).g->getValue(), 0.0, 1.0e-4) << "channel 1's gain landed on channel 2";
    EXPECT_NEAR (gain.getValue(), 0.0, 1.0e-4);
}

TEST_F (PeqPage, AnInputWithEqOffAndLowCutOnDrawsOnlyTheSlope)
{
    auto& ch = strip (0);
    // Band 1 gets +12 dB while the EQ is off, so the band's boost must not show in the state: only
    // the low-cut bit is set and the low cut is drawn as its own curve.
    band (0, 0).g->setValue (12.0f);
    ch.preamp->hpf->setValue (200.0f);
    ch.preamp->hpon->setStep (1);
    ch.eq->on->setStep (0);
    settle();
    EXPECT_EQ (curve().getState(), CeqCurve::lowCutOnBit);
    EXPECT_TRUE (curve().isCurveDrawn (CeqCurve::lowCutCurve));

    // With the EQ on, the slope is part of the full curve.
    {
        Mouse m (peq());
        m.click (peq().getEqOn());
    }
    settle();
    EXPECT_EQ (ch.eq->on->getStep(), 1);
    // With the EQ on both bits are set and the separate low-cut curve is no longer drawn; at 30
    // Hz, below the 200 Hz cut, the full curve lies under -20.
    EXPECT_EQ (curve().getState(), CeqCurve::eqOnBit | CeqCurve::lowCutOnBit);
    EXPECT_FALSE (curve().isCurveDrawn (CeqCurve::lowCutCurve));
    EXPECT_LT (curve().levelAt (CeqCurve::bandsCurve, 30.0), -20.0) << "the low cut is in the full curve";
    // The gain and low cut are put back because the model is shared with the following tests.
    band (0, 0).g->setValue (0.0f);
    ch.preamp->hpon->setStep (0);
}

TEST_F (PeqPage, ModeAndAnalyserButtonsWriteTheirParameters)
{
    select (22);
    auto& mode = *strip (22).eq->mode;
    // The mode starts at step 0 so the click on the group's second button can be seen to write
    // step 1.
    mode.setStep (0);
    settle();
    {
        Mouse m (peq());
        m.click (*peq().getModeGroup().getButton (1));
    }
    EXPECT_EQ (mode.getStep(), 1);
    EXPECT_TRUE (pumpUntil ([&] { return eq().getTabs().getCurrentTabIndex() == 1; }, 5000)) << "GEQ switches the tab";
    // Setting the mode back in the model, not with the mouse, must also bring the parametric tab
    // back in front.
    mode.setStep (0);
    ASSERT_TRUE (pumpUntil ([&] { return eq().getTabs().getCurrentTabIndex() == 0; }, 5000));

    auto& rta = *local().rta;
    // All three analyser switches start off so each click is seen to turn its own on.
    for (auto* p : { rta.oneq, rta.preeq, rta.modeeq })
        p->setStep (0);
    settle();
    // Each button gets its own input object, so each click is finished before the next begins.
    for (auto* b : { &peq().getRtaOn(), &peq().getRtaPre(), &peq().getRtaSpec() })
    {
        Mouse m (peq());
        m.click (*b);
    }
    settle();
    EXPECT_EQ (rta.oneq->getStep(), 1);
    EXPECT_EQ (rta.preeq->getStep(), 1);
    EXPECT_EQ (rta.modeeq->getStep(), 1);
    // The analyser switches are turned off again for the following tests.
    for (auto* p : { rta.oneq, rta.preeq, rta.modeeq })
        p->setStep (0);
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM
namespace
{
    /** The simulated mixer and the editor's window, connected and synchronised. */
    class PeqEndToEnd : public ConnectedEditorTest
    {
    protected:
        // The fixture's command line carries one extra argument, "--verbose".
        PeqEndToEnd() : ConnectedEditorTest ({ "--verbose" }) {}

        // Only the channel selection is restored; the mixer state left behind is what the second
        // client sees.
        void TearDown() override
        {
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }
        ChannelPeq& peq()
        {
            auto& eq = *dynamic_cast<ChannelEq*> (page().getChannelPage (FaderSection::eqTab));
            return dynamic_cast<ChannelPeq&> (eq.getParametricPage());
        }
    };
}

TEST_F (PeqEndToEnd, HandleDragReachesTheSecondClientAndItsChangeMovesTheHandle)
{
    auto& modals = *juce::ModalComponentManager::getInstance();
    // Clicks cannot reach the page while any modal component is up, so the test waits until none
    // remain.
    ASSERT_TRUE (pumpUntil ([&] { return modals.getNumModalComponents() == 0; }, 5000));

    // Channel 1 chosen, the "EQ" tab clicked, low cut on.
    {
        // The channel and the tab are chosen with the mouse, as a user would, before the model is
        // touched.
        Mouse m (page());
        m.click (page().getStrip (0).getNameField());
        m.click (*page().getTabs().getTabbedButtonBar().getTabButton (FaderSection::eqTab));
    }
    ASSERT_EQ (page().getCurrentTab(), (int) FaderSection::eqTab);
    ASSERT_TRUE (pumpUntil ([&] { return peq().getChannel() == 0; }, 5000));
    auto& ch = strip (0);
    ch.eq->on->setStep (1);
    ch.preamp->hpon->setStep (1);
    pumpFor (100);

    // Band 2's handle: 70 px right (20 steps), 10 px up (+2.5 dB).
    auto& b2 = *ch.eq->bands[1];
    const int f0 = b2.f->getStep();
    const float g0 = b2.g->getValue();
    {
        Mouse m (peq());
        // Positions are relative to the start: 35 then 70 px right, then 10 px up, ending at 70 px
        // right (70 × 201/700 ≈ 20 steps) and 10 px up (+2.5 dB).
        m.drag (peq().getCurve().getHandle (1), { { 35, 0 }, { 70, 0 }, { 70, -10 } });
    }
    pumpFor (100);
    // Both results are clamped, so the check still holds if the band started near its top step or
    // above 12.5 dB.
    ASSERT_EQ (b2.f->getStep(), juce::jmin (f0 + 20, b2.f->getMaxStep()));
    ASSERT_NEAR (b2.g->getValue(), juce::jmin (g0 + 2.5f, 15.0f), 1.0e-4);

    // The expected words are the page's own text for the new values, compared with the second
    // client's second and third words for band 2; the wait's result is ignored and the checks
    // below print the whole line.
    const auto expectF = shownText (*b2.f);
    const auto expectG = shownText (*b2.g);
    juce::StringArray words;
    pumpUntil ([&]
    {
        words = cliWords ("/ch/01/eq/2");
        return words[1] == expectF && words[2] == expectG;
    }, 10000);
    EXPECT_EQ (words[1], expectF) << words.joinIntoString (" ");
    EXPECT_EQ (words[2], expectG) << words.joinIntoString (" ");

    // The second client moves band 3: its handle goes to the 2 kHz column, the curve rises there.
    const auto set = runCli ({ "set", "/ch/01/eq/3", "PEQ", "2k", "+12", "1.0" });
    EXPECT_FALSE (set.startsWith ("failed")) << set;
    auto& b3 = *ch.eq->bands[2];
    // Waits until the change is back in the editor's model, within 60 Hz and 0.01 dB.
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (b3.f->getValue() - 2000.0f) < 60.0f && std::abs (b3.g->getValue() - 12.0f) < 0.01f; }, 10000))
        << b3.f->getValue() << " Hz " << b3.g->getValue() << " dB";
    auto& curve = peq().getCurve();
    // 700 px × log10(2000/20) / 3 = 700 × 2 / 3 ≈ 466.7, rounded to column 467.
    const int column = (int) std::lround (700 * std::log10 (2000.0 / 20.0) / 3.0);
    // The handle's centre may be off by up to 2 px from that column.
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (curve.getHandle (2).getBounds().getCentreX() - column) <= 2; }, 5000))
        << curve.getHandle (2).getBounds().getCentreX() << " wanted " << column;
    EXPECT_GT (curve.levelAt (CeqCurve::bandsCurve, 2000.0), 20.0);
    const auto& ys = curve.getCurveY (CeqCurve::bandsCurve);
    // One y value per pixel column, so the column index can be used directly.
    ASSERT_EQ ((int) ys.size(), 700);
    // 180 × 0.5 - 40 = 50; a smaller y is higher on screen, so the curve at that column must lie
    // above y 50.
    EXPECT_LT (ys[(size_t) column], 180 * 0.5f - 40.0f) << "the curve is raised at 2 kHz";

    // Pictures: the input with low cut on and band 3 selected, then a bus with six bands.
    local().chan->eqband->setStep (2);
    pumpFor (300);
    EXPECT_TRUE (writePng (page(), "channel-peq-input.png"));
    local().chan->selidx->setStep (22);
    ASSERT_TRUE (pumpUntil ([&] { return peq().getChannel() == 22; }, 5000));
    pumpFor (300);
    EXPECT_TRUE (writePng (page(), "channel-peq-bus.png"));

    // "RTA" clicked on input 1: the mixer's spectrum shows under the handles.
    local().chan->selidx->setStep (0);
    ASSERT_TRUE (pumpUntil ([&] { return peq().getChannel() == 0; }, 5000));
    auto& overlay = peq().getRtaOverlay();
    ch.mix->on->setStep (1);                                    // playing, after the fader
    // Integer arithmetic: three quarters of the fader's top step, rounded down.
    ch.mix->fader->setStep ((ch.mix->fader->getMaxStep() * 3) / 4);
    const auto heard = [&overlay]
    {
        const auto* v = overlay.getBuffer();
        // -80 × 256 = -20480; any column above that counts as heard.
        return *std::max_element (v, v + CrtaCurve::numColumns) > -80 * 256;   // above the floor
    };
    {
        Mouse m (peq());
        m.click (peq().getRtaOn());
    }
    // The overlay must be on, its curve visible and some column above the floor, within 10 s.
    ASSERT_TRUE (pumpUntil ([&] { return overlay.isOn() && overlay.getCurve().isVisible() && heard(); }, 10000))
        << "on " << overlay.isOn() << " shown " << overlay.getCurve().isVisible() << " loudest "
        << *std::max_element (overlay.getBuffer(), overlay.getBuffer() + CrtaCurve::numColumns);
    // The overlay curve fills exactly the slot checked offline and sits below the handles.
    EXPECT_EQ (overlay.getCurve().getBounds(), peq().getRtaSlot().getBounds());
    EXPECT_LT (curve.getIndexOfChildComponent (&overlay.getCurve()), curve.getIndexOfChildComponent (&curve.getHandle (0)));
    pumpFor (300);
    EXPECT_TRUE (writePng (page(), "channel-peq-rta-overlay.png"));
    {
        Mouse m (peq());
        // A second click on "RTA" turns it off, and the overlay curve must hide.
        m.click (peq().getRtaOn());
    }
    EXPECT_TRUE (pumpUntil ([&] { return ! overlay.getCurve().isVisible(); }, 5000));
}
#endif
