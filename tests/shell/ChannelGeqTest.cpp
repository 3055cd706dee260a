// The "GEQ" and "ZEQ" tabs: binding to buses and main only, "RESET", the
// band faders' double-click, the analyser overlay's subscription and the
// mode selector, offline in the editor's main window with mouse events sent
// through its peer; and end to end against the simulated mixer with a second
// client.

#include "tests/shell/EndToEndSupport.h"

#include "app/shell/GuiPrompter.h"
#include "views/channel/ChannelEq.h"
#include "views/channel/ChannelGeq.h"
#include "views/channel/ChannelPeq.h"
#include "views/mixer/FaderSection.h"
#include "views/rta/RtaAnalyser.h"

#include "model/Cchannel.h"
#include "model/ChangeSink.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/Cstate.h"
#include "model/MeterStreams.h"
#include "model/StripEq.h"
#include "model/StripMix.h"

#include <algorithm>
#include <mutex>
#include <numeric>
#include <utility>
#include <vector>

using namespace shelltest;

namespace
{
    // `buildModel()` runs first so the mixer root exists before it is dereferenced.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    Cchannel& strip (int k) { return *root().strips[k]; }
    // Returns the k-th graphic EQ band parameter of a strip, with no bounds check on either index.
    Cparam& band (int channel, int k) { return *strip (channel).geq->bands[k]; }

    constexpr int bus1 = 21, bus2 = 22, bus3 = 23;
    // Prompts are found and answered by their title, so this text must match the reset question's
    // title.
    const juce::String resetTitle = "Reset GEQ and lose";

    using Mouse = PeerInput;

    /** Sees every record posted while it lives and passes it on to the
        editor's own sink. */
    class WatchingSink : public ChangeSink
    {
    public:
        // The sink already installed is captured before this one replaces it, so records are still
        // forwarded and the destructor can put it back; nested watchers must end in reverse order.
        WatchingSink() : next (getChangeSink()) { setChangeSink (this); }
        ~WatchingSink() override { setChangeSink (next); }

        // Only the record's pointer is kept, under the mutex that also guards `bandRecords`;
        // forwarding happens after the lock is released.
        void postRecord (const ChangeRecord& record, bool suppressDuplicates) override
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                seen.push_back (record.pointer);
            }
            // With no previous sink the record is only counted.
            if (next != nullptr)
                next->postRecord (record, suppressDuplicates);
        }

        /** How many records named one of the bands of a bus's graphic equaliser. */
        int bandRecords (int channel)
        {
            // Every stored pointer equal to one of the channel's band parameters counts, so a band
            // posted twice counts 2.
            const std::lock_guard<std::mutex> lock (mutex);
            int n = 0;
            for (auto* p : seen)
                for (auto* b : strip (channel).geq->bands)
                    n += p == b ? 1 : 0;
            return n;
        }

    private:
        ChangeSink* next;
        std::mutex mutex;
        std::vector<const void*> seen;
    };

    /** The editor's main window, offline, with the "EQ" tab in front on bus 2 in GEQ mode. */
    class GeqPage : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            editor.getWindow().toFront (true);
            // Bus 2 is put into mode 1 (the GEQ tab) and selected, and then the test waits up to 5
            // s for the EQ page's tab index 1 and the GEQ page to show.
            page().selectTab (FaderSection::eqTab);
            strip (bus2).eq->mode->setStep (1);
            select (bus2);
            ASSERT_TRUE (pumpUntil ([&] { return eq().getTabs().getCurrentTabIndex() == 1 && geq().isShowing(); }, 5000));
        }

        void TearDown() override
        {
            // A reset question left open by a failed test is cancelled so it cannot block the next
            // one.
            if (GuiPrompter::findQuestion (resetTitle) != nullptr)
                GuiPrompter::pressButton (resetTitle, "Cancel");
            for (int k : { bus1, bus2, bus3 })
                strip (k).eq->mode->setStep (0);
            local().rta->rtaongeq->setStep (0);
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }
        ChannelEq& eq() { return *dynamic_cast<ChannelEq*> (page().getChannelPage (FaderSection::eqTab)); }
        // Casting to a reference throws `std::bad_cast` if the graphic page is not a `ChannelGeq`.
        ChannelGeq& geq() { return dynamic_cast<ChannelGeq&> (eq().getGraphicPage()); }

        void select (int channel)
        {
            local().chan->selidx->setStep (channel);
            // The result of the wait is ignored; a later expectation on the channel reports the
            // failure.
            pumpUntil ([&] { return eq().getChannel() == channel; }, 5000);
            pumpFor (30);
        }

        void settle() { pumpFor (60); }

        void clickReset()
        {
            Mouse m (geq());
            m.click (geq().getReset());
        }

        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (GeqPage, BindsOnlyToBusesAndMainAndLaysItsFadersOverTheOverlay)
{
    struct Row { const char* name; int selected; int bound; };
    const Row rows[] = {
        { "bus 2",            bus2, bus2 },
        { "input 1",          0,    bus2 },
        { "effect return 1",  17,   bus2 },
        { "effect send 1",    27,   bus2 },
        { "main",             31,   31 },
        { "bus 6",            26,   26 },
        { "aux return",       16,   26 },
    };
    for (const auto& row : rows)
    {
        // Selecting a strip that is neither a bus nor the main strip leaves the page bound to the
        // last bus or main; for example, input 1 after bus 2 still shows bus 2, and the aux return
        // after bus 6 shows 26.
        select (row.selected);
        EXPECT_EQ (geq().getChannel(), row.bound) << row.name;
        EXPECT_EQ (geq().getBandFader (17).getParam(), &band (row.bound, 17)) << row.name;
    }
    for (int ignored : { -1, 32, 20, 27 })
    {
        // Values out of range or not belonging to a bus leave the binding on 26, the last strip
        // bound by the rows above.
        geq().setChannel (ignored);
        EXPECT_EQ (geq().getChannel(), 26) << ignored;
    }
    select (bus2);

    // Faders at 106 + 21k, 40; the overlay (106, 32, 651 x the faders' height) under them.
    for (int k : { 0, 17, 30 })
        EXPECT_EQ (geq().getBandFader (k).getBounds(), juce::Rectangle<int> (106 + 21 * k, 40, 19, 126)) << k;
    local().rta->rtaongeq->setStep (1);
    settle();
    auto& curve = geq().getRtaOverlay().getCurve();
    EXPECT_TRUE (curve.isVisible());
    // The overlay spans all 31 band slots of 21 pixels (651) from the first fader's x.
    EXPECT_EQ (curve.getBounds(), juce::Rectangle<int> (106, 32, 651, 126));
    EXPECT_EQ (curve.getParentComponent(), &geq());
    for (int k = 0; k < ChannelGeq::numBands; ++k)
        EXPECT_GT (geq().getIndexOfChildComponent (&geq().getBandFader (k)), geq().getIndexOfChildComponent (&curve)) << k;
    local().rta->rtaongeq->setStep (0);
    settle();
    EXPECT_FALSE (curve.isVisible());
}

TEST_F (GeqPage, ResetAsksAndOkFlattensTheBusAskedAboutOnly)
{
    // Bus 2: ten bands moved, the others already flat; bus 3 all moved.
    for (int k = 0; k < ChannelGeq::numBands; ++k)
    {
        // Exactly ten bands of bus 2 differ from flat (steps 10-19), which is the count checked
        // after the reset.
        band (bus2, k).setStep (k < 10 ? 10 + k : ChannelGeq::flatStep);
        band (bus3, k).setStep (50);
    }
    settle();

    {
        // This watcher ends at the closing brace and restores the sink before the second watcher
        // is installed.
        WatchingSink watch;
        clickReset();
        ASSERT_TRUE (answerWithMouse (resetTitle, "Cancel"));
        EXPECT_EQ (watch.bandRecords (bus2), 0) << "\"Cancel\" queues nothing";
    }
    EXPECT_EQ (band (bus2, 0).getStep(), 10);

    // Asked on bus 2, answered with bus 3 selected: bus 2 is reset.
    WatchingSink watch;
    clickReset();
    // The question must be open before the selection moves, so the change falls between the asking
    // and the answer.
    ASSERT_TRUE (pumpUntil ([] { return GuiPrompter::findQuestion (resetTitle) != nullptr; }, 5000));
    local().chan->selidx->setStep (bus3);
    pumpFor (50);
    ASSERT_TRUE (answerWithMouse (resetTitle, "Ok"));
    for (int k = 0; k < ChannelGeq::numBands; ++k)
    {
        EXPECT_EQ (band (bus2, k).getStep(), ChannelGeq::flatStep) << "band " << k;
        // The flat step must also read as 0 dB.
        EXPECT_NEAR (band (bus2, k).getValue(), 0.0, 1.0e-4) << "band " << k;
    }
    EXPECT_EQ (watch.bandRecords (bus2), 10) << "only the bands that changed are written";
    // Bus 3's bands stay at 50.
    EXPECT_EQ (band (bus3, 0).getStep(), 50) << "the bus selected at the answer was reset";
}

TEST_F (GeqPage, DoubleClickReturnsABandFaderToZeroDb)
{
    auto& gain = band (bus2, 5);
    // Step 52 is away from flat, so the double-click has a change to make.
    gain.setStep (52);
    settle();
    {
        Mouse m (geq());
        m.doubleClick (geq().getBandFader (5).getFader());
    }
    settle();
    EXPECT_EQ (gain.getStep(), ChannelGeq::flatStep);
    EXPECT_NEAR (gain.getValue(), 0.0, 1.0e-4);
    auto& fader = geq().getBandFader (5);
    // The cap offset is (60 - step) times the pixels per step, rounded to nearest by adding 0.5
    // before truncating: 42 steps at 1.5 px give 63.5, then 63.
    EXPECT_EQ (fader.getCapOffset(), (int) ((60 - ChannelGeq::flatStep) * fader.getPixelsPerStep() + 0.5f));
}

TEST_F (GeqPage, TurningTheOverlayOffKeepsTheSpectrumOnlyWhileTheRtaWindowIsOpen)
{
    std::vector<std::pair<int, bool>> subscriptions;
    // The analyser's subscriber is replaced by one that records each (stream, on) call, so the
    // test sees subscriptions without a mixer.
    RtaAnalyser::setSubscriber ([&] (int stream, bool on) { subscriptions.push_back ({ stream, on }); });

    // `unsubscribed` tells whether switching the GEQ overlay off should unsubscribe the RTA
    // stream; it should when neither the RTA window nor the parametric overlay still needs it.
    struct Row { const char* name; bool windowOpen; bool parametricOn; bool unsubscribed; };
    const Row rows[] = {
        { "RTA window open", true, false, false },
        { "RTA window closed", false, false, true },
        { "RTA window closed, the PEQ page's overlay on", false, true, false },
    };
    for (const auto& row : rows)
    {
        RtaAnalyser::setWindowOpen (row.windowOpen);
        local().rta->oneq->setStep (row.parametricOn ? 1 : 0);
        settle();
        // Clearing before each click limits the checks to the calls that click made.
        subscriptions.clear();
        {
            Mouse m (geq());
            m.click (geq().getRtaOn());
        }
        settle();
        ASSERT_EQ (local().rta->rtaongeq->getStep(), 1) << row.name;
        ASSERT_FALSE (subscriptions.empty()) << row.name;
        EXPECT_EQ (subscriptions.back(), std::make_pair ((int) MeterStream::rta, true)) << row.name << ": on subscribes";
        EXPECT_EQ (root().state->rta->source->getStep(), bus2) << row.name << ": the analyser follows the bus";

        subscriptions.clear();
        {
            Mouse m (geq());
            m.click (geq().getRtaOn());
        }
        settle();
        EXPECT_EQ (local().rta->rtaongeq->getStep(), 0) << row.name;
        // An unsubscribe anywhere among the calls counts, not only the last one.
        const bool unsubscribed = std::find (subscriptions.begin(), subscriptions.end(),
                                             std::make_pair ((int) MeterStream::rta, false)) != subscriptions.end();
        EXPECT_EQ (unsubscribed, row.unsubscribed) << row.name;
        EXPECT_FALSE (geq().getRtaOverlay().getCurve().isVisible()) << row.name;
    }
    // The analyser's window flag and subscriber are set through static calls, so they are restored
    // here for later tests.
    local().rta->oneq->setStep (0);
    RtaAnalyser::setWindowOpen (false);
    RtaAnalyser::setSubscriber (nullptr);
}

TEST_F (GeqPage, ASoloChangeLeavesTheAnalyserToThePageInFront)
{
    auto& rta = *local().rta;
    auto& solo = *root().state->solo;
    // With solo priority at step 0 and the GEQ overlay on, the analyser source starts on bus 2.
    rta.soloprio->setStep (0);
    rta.rtaongeq->setStep (1);
    settle();
    ASSERT_EQ (root().state->rta->source->getStep(), bus2);

    // Input 1's parametric page in front, its overlay on: the analyser is on input 1.
    select (0);
    rta.oneq->setStep (1);
    settle();
    ASSERT_EQ (root().state->rta->source->getStep(), 0);
    // Toggling solo must leave the source on input 1, the page in front, rather than returning it
    // to bus 2 behind it.
    solo.setStep (1 - solo.getStep());
    settle();
    EXPECT_EQ (root().state->rta->source->getStep(), 0) << "the graphic page behind took the analyser";
    solo.setStep (1 - solo.getStep());
    rta.oneq->setStep (0);
    settle();
}

TEST_F (GeqPage, TheModeSelectorMovesTheFrameBetweenItsTabs)
{
    auto& mode = *strip (bus2).eq->mode;
    struct Row { const char* name; int button; };
    // A button's index is both the mode step and the EQ tab index it selects: PEQ 0, GEQ 1, ZEQ 2.
    const Row rows[] = { { "ZEQ", 2 }, { "GEQ", 1 }, { "PEQ", 0 } };
    for (const auto& row : rows)
    {
        {
            Mouse m (geq());
            m.click (*geq().getModeGroup().getButton (row.button));
        }
        // The click sets the mode step at once, but the tab follows only after pumping.
        EXPECT_EQ (mode.getStep(), row.button) << row.name;
        EXPECT_TRUE (pumpUntil ([&] { return eq().getTabs().getCurrentTabIndex() == row.button; }, 5000)) << row.name;
    }
    EXPECT_TRUE (dynamic_cast<ChannelPeq&> (eq().getParametricPage()).isShowing()) << "PEQ shows the parametric page";

    // The EQ switch is bound to the bus's eq/on.
    mode.setStep (1);
    ASSERT_TRUE (pumpUntil ([&] { return geq().isShowing(); }, 5000));
    auto& on = *strip (bus2).eq->on;
    const int before = on.getStep();
    {
        Mouse m (geq());
        m.click (geq().getEqOn());
    }
    EXPECT_EQ (on.getStep(), 1 - before);
    // Clicking the EQ switch must not move the mode selector off GEQ.
    EXPECT_EQ (geq().getModeGroup().getButton (1)->getToggleState(), true);
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM
namespace
{
    /** The simulated mixer and the editor's window, connected and synchronised. */
    class GeqEndToEnd : public ConnectedEditorTest
    {
    protected:
        void TearDown() override
        {
            local().rta->rtaongeq->setStep (0);
            // The end-to-end test also turns "Post" on, so it is reset here along with the
            // overlay.
            local().rta->geqpost->setStep (0);
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }
        ChannelEq& eq() { return *dynamic_cast<ChannelEq*> (page().getChannelPage (FaderSection::eqTab)); }
        ChannelGeq& geq() { return dynamic_cast<ChannelGeq&> (eq().getGraphicPage()); }

        /** The mean of the overlay's low columns (about 20-160 Hz) less the
            mean of its middle ones (about 1-4 kHz), over some updates. */
        double lowAgainstMiddle()
        {
            // The buffer pointer is kept across pumps and read while the overlay keeps writing new
            // values into it.
            const auto* v = geq().getRtaOverlay().getBuffer();
            double sum = 0.0;
            for (int n = 0; n < 8; ++n)
            {
                const int16_t first = v[0];
                // A change in the first column marks a new update; after 2 s the reading is taken
                // anyway.
                pumpUntil ([&] { return v[0] != first; }, 2000);
                double low = 0.0, middle = 0.0;
                // Values are in 1/256 units, printed as dB below; columns 2-27 (26 of them) and
                // 57-76 (20) are averaged, and their difference is averaged over eight updates.
                for (int i = 2; i < 28; ++i)  low += v[i] / 256.0;
                for (int i = 57; i < 77; ++i) middle += v[i] / 256.0;
                sum += low / 26.0 - middle / 20.0;
            }
            return sum / 8.0;
        }
    };
}

TEST_F (GeqEndToEnd, FaderDragsReachTheSecondClientItsChangesMoveTheFadersAndPostShowsTheCut)
{
    // Bus 2 selected (the bus section is still to come: through the selection
    // it writes), the "EQ" tab and then its "GEQ" tab clicked.
    local().chan->selidx->setStep (bus2);
    {
        Mouse m (page());
        m.click (*page().getTabs().getTabbedButtonBar().getTabButton (FaderSection::eqTab));
    }
    // Three tabs mean the EQ page has its bus layout, with GEQ and ZEQ beside PEQ.
    ASSERT_TRUE (pumpUntil ([&] { return eq().getChannel() == bus2 && eq().getTabs().getNumTabs() == 3; }, 5000));
    {
        Mouse m (eq());
        m.click (*eq().getTabs().getTabbedButtonBar().getTabButton (1));
    }
    ASSERT_TRUE (pumpUntil ([&] { return geq().isShowing() && geq().getChannel() == bus2; }, 5000));
    EXPECT_EQ (strip (bus2).eq->mode->getStep(), 1);
    EXPECT_TRUE (pumpUntil ([] { return cliWords ("/bus/2/eq").contains ("GEQ"); }, 10000))
        << cliWords ("/bus/2/eq").joinIntoString (" ");

    // The "1k" fader dragged up: the second client reads the new gain in the 18th value.
    auto& oneK = band (bus2, 17);
    ASSERT_STREQ (oneK.getName(), "1k");
    const int before = oneK.getStep();
    {
        Mouse m (geq());
        // Negative y offsets drag the fader cap upward, which must raise the band's step.
        m.drag (geq().getBandFader (17).getFader(), { { 0, -10 }, { 0, -20 }, { 0, -34 } });
    }
    ASSERT_TRUE (pumpUntil ([&] { return oneK.getStep() > before; }, 5000)) << oneK.getStep();
    const auto expected = shownText (oneK);
    juce::StringArray words;
    // The CLI must report all 31 band values, with index 17 matching the editor's text; the wait's
    // result is ignored so the assertions below can print the words.
    pumpUntil ([&] { words = cliWords ("/bus/2/geq"); return words.size() == 31 && words[17] == expected; }, 10000);
    ASSERT_EQ (words.size(), 31) << words.joinIntoString (" ");
    EXPECT_EQ (words[17], expected) << words.joinIntoString (" ");

    // The second client sets the "100" band to -6 dB: its fader follows.
    const auto set = runCli ({ "set", "/bus/2/geq/100", "-6" });
    EXPECT_FALSE (set.startsWith ("failed")) << set;
    auto& hundred = band (bus2, 7);
    ASSERT_STREQ (hundred.getName(), "100");
    // The test expects the -6 dB the CLI sets to arrive as step 18.
    ASSERT_TRUE (pumpUntil ([&] { return hundred.getStep() == 18; }, 10000)) << hundred.getValue();
    auto& fader = geq().getBandFader (7);
    EXPECT_TRUE (pumpUntil ([&] { return fader.getCapOffset() == (int) ((60 - 18) * fader.getPixelsPerStep() + 0.5f); }, 5000))
        << fader.getCapOffset();
    // The fader's value is the band step itself.
    EXPECT_EQ (fader.getFader().getValue(), 18.0);

    // A programme on bus 2 (input 1 sends to it), the EQ on, the low bands cut.
    auto& in = strip (0);
    in.mix->on->setStep (1);
    // Both faders are set to three quarters of their range so a signal reaches the analyser.
    in.mix->fader->setStep ((in.mix->fader->getMaxStep() * 3) / 4);
    in.mix->sends[1]->level->setValue (0.0f);
    auto& bus = strip (bus2);
    bus.mix->on->setStep (1);
    bus.mix->fader->setStep ((bus.mix->fader->getMaxStep() * 3) / 4);
    bus.eq->on->setStep (1);
    // Bands 0-9 are cut to -15 dB, so with "Post" on the low columns should read well below the
    // middle ones.
    for (int k = 0; k < 10; ++k)
        band (bus2, k).setValue (-15.0f);

    // "RTA" and "Post" clicked: the spectrum after the graphic EQ.
    auto& overlay = geq().getRtaOverlay();
    {
        Mouse m (geq());
        m.click (geq().getRtaOn());
        m.click (geq().getRtaPost());
    }
    ASSERT_EQ (local().rta->rtaongeq->getStep(), 1);
    ASSERT_EQ (local().rta->geqpost->getStep(), 1);
    const auto heard = [&overlay]
    {
        const auto* v = overlay.getBuffer();
        // The loudest column must be above -80 * 256 before the spectrum counts as heard.
        return *std::max_element (v, v + CrtaCurve::numColumns) > -80 * 256;
    };
    ASSERT_TRUE (pumpUntil ([&] { return overlay.getCurve().isVisible() && heard(); }, 10000))
        << "loudest " << *std::max_element (overlay.getBuffer(), overlay.getBuffer() + CrtaCurve::numColumns);
    // 300 ms of pumping lets the spectrum settle before it is measured, both here and after "Post"
    // is switched off.
    pumpFor (300);
    const double post = lowAgainstMiddle();
    EXPECT_TRUE (writePng (page(), "channel-geq-bus2-overlay.png"));
    EXPECT_TRUE (writePng (geq(), "channel-geq-bus2-page.png"));

    {
        Mouse m (geq());
        m.click (geq().getRtaPost());
    }
    ASSERT_EQ (local().rta->geqpost->getStep(), 0);
    pumpFor (300);
    const double pre = lowAgainstMiddle();
    // After the EQ, the low columns must stand at least 6 dB lower against the middle ones than
    // they do before it.
    EXPECT_LT (post, pre - 6.0) << "post " << post << " dB, pre " << pre << " dB";
}
#endif
