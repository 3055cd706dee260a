// The analyser page and the EQ overlay without a mixer: the records the tree
// posts are handed to them as the dispatcher does, the subscriptions are
// recorded. Steering from the source list and the selected channel, the
// caption, the overlay's set-up and its solo priority, which switch keeps the
// spectrum stream, silence while not connected, and the two layouts.

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/rta/RtaAnalyser.h"
#include "views/rta/RtaOverlay.h"
#include "views/rta/RtaPage.h"
#include "app/controls/xButton.h"

#include "model/ChangeSink.h"
#include "model/Clocal.h"
#include "model/LinkStatus.h"
#include "model/Clocalprefs.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/Cstate.h"
#include "model/MeterStreams.h"
#include "model/Model.h"

#include <utility>
#include <vector>

namespace
{
    // The local RTA setup holds the window's stored choices; stat() is the mixer's analyser state,
    // which the page and the overlay steer.
    Crtasetup& rta() { return *getLocalRoot()->rta; }
    Crta& stat() { return *getMixerRoot()->state->rta; }
    Cparam& selidx() { return *getLocalRoot()->chan->selidx; }
    Cparam& solo() { return *getMixerRoot()->state->solo; }

    // A link status the test switches between connected and not connected.
    struct Link : LinkStatus
    {
        bool connected = false;
        bool isConnected() const override { return connected; }
        int modelIndex() const override { return 0; }
    };

    /** Collects the posted records; flush() hands them out in order, as the queue would. */
    class Collector : public ChangeSink
    {
    public:
        // Records are only queued; the second argument is ignored.
        void postRecord (const ChangeRecord& record, bool) override { pending.push_back (record); }

        template <typename Deliver>
        void flush (Deliver&& deliver)
        {
            // Handling a record can post further records, so delivery goes in rounds until nothing
            // is pending. The cap of 20 rounds ends a pair of records that keep posting each
            // other.
            for (int round = 0; round < 20 && ! pending.empty(); ++round)
            {
                // The batch is moved out and pending cleared, so records posted during delivery
                // are gathered for the next round instead of being added to the list being walked.
                auto batch = std::move (pending);
                pending.clear();
                for (const auto& r : batch)
                    deliver (r);
            }
        }

        std::vector<ChangeRecord> pending;
    };

    class RtaPageTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Every parameter a test changes is saved before the collector becomes the change
            // sink, so none of its changes post anything. The subscriber records each (stream, on)
            // call instead of reaching a mixer.
            buildModel();
            for (auto* p : touched())
                saved.push_back ({ p, p->getStep() });
            previousSink = getChangeSink();
            setChangeSink (&sink);
            RtaAnalyser::setSubscriber ([this] (int stream, bool on) { subscriptions.push_back ({ stream, on }); });
            RtaAnalyser::setWindowOpen (false);
        }

        void TearDown() override
        {
            // The sink is cleared before the saved steps are restored, so the restoring setStep
            // calls have no sink to post to. Only then does the previous sink come back.
            RtaAnalyser::setSubscriber (nullptr);
            RtaAnalyser::setWindowOpen (false);
            setChangeSink (nullptr);
            for (auto& [p, step] : saved)
                p->setStep (step);
            setChangeSink (previousSink);
        }

        // rtaongeq and geqpost are not in this list; the graphic-overlay test sets them back
        // itself.
        static std::vector<Cparam*> touched()
        {
            auto& r = rta();
            return { r.source, r.pos, r.mode, r.oneq, r.preeq, r.modeeq, r.soloprio, r.range, r.gain, r.gain30,
                     r.autogain, r.visibility, stat().source, stat().pos, &selidx(), &solo(),
                     getMixerRoot()->localprefs->rtacompact };
        }

        void flush (RtaPage& page, RtaOverlay* overlay = nullptr)
        {
            // Each record goes to the page and then to the overlay, in the order it was posted.
            sink.flush ([&] (const ChangeRecord& r)
            {
                page.handleChange (r);
                if (overlay != nullptr)
                    overlay->handleChange (r);
            });
        }

        void pick (RtaPage& page, int item)
        {
            // A synchronous notification, so the list's change handler has run and posted its
            // records before flush().
            page.getSourceList().setSelectedItemIndex (item, juce::sendNotificationSync);
        }

        bool subscribedLast (bool on) const
        {
            // Only the latest subscriber call counts, and it must be for the RTA stream.
            return ! subscriptions.empty() && subscriptions.back() == std::make_pair ((int) MeterStream::rta, on);
        }

        Collector sink;
        ChangeSink* previousSink = nullptr;
        std::vector<std::pair<Cparam*, int>> saved;
        std::vector<std::pair<int, bool>> subscriptions;
    };
}

TEST_F (RtaPageTest, SourceListSteersTheAnalyserAndTheCaptionFollows)
{
    RtaPage page;
    rta().source->setStep (-1);
    selidx().setStep (0);
    page.start();
    flush (page);
    ASSERT_TRUE (subscribedLast (true));

    // "Selected Ch" follows the selected channel: channel 5 is source 4.
    selidx().setStep (4);
    // The first flush lets the page steer the mixer's source from the selected channel. The second
    // delivers the record that this change posted, which updates the list and the caption.
    flush (page);
    EXPECT_EQ (stat().source->getStep(), 4);
    flush (page);
    EXPECT_EQ (page.getSourceList().getSelectedItemIndex(), 0) << "still on \"Selected Ch\"";
    EXPECT_EQ (CrtaCurve::getCaption().joinIntoString ("|"), "Ch05|" + juce::String (stat().pos->getStep() != 0 ? "Post" : "Pre"));

    struct Row { int item; const char* text; int source; const char* caption; };
    // Each list item steers source item - 1 ("Chan 01" is 0, "Monitor" is 32). Item 0 follows the
    // selected channel, which is still 4.
    const Row rows[] = {
        { 33, "Monitor", 32, "Monitor" },      // no tap line
        { 1, "Chan 01", 0, "Ch01|Pre" },
        { 17, "Aux", 16, "Aux|Pre" },
        { 32, "Main LR", 31, "LR|Pre" },
        { 22, "Bus 01", 21, "Bus1|Pre" },
        { 0, "Selected Ch", 4, "Ch05|Pre" },
    };
    // The tap is set to Pre so every caption with a tap line ends in "Pre".
    stat().pos->setStep (0);
    for (const auto& r : rows)
    {
        EXPECT_EQ (page.getSourceList().getItemText (r.item), r.text);
        pick (page, r.item);
        flush (page);
        EXPECT_EQ (stat().source->getStep(), r.source) << r.text;
        EXPECT_EQ (rta().source->getStep(), r.item) << r.text;
        EXPECT_EQ (CrtaCurve::getCaption().joinIntoString ("|"), r.caption) << r.text;
    }
    EXPECT_EQ (page.getSourceList().getNumItems(), RtaPage::numSources);
    page.stop();
}

TEST_F (RtaPageTest, ClosedPageLeavesTheAnalyserToTheOverlayAndAPickAlwaysSteers)
{
    RtaPage page;
    rta().source->setStep (-1);
    selidx().setStep (2);
    page.start();
    flush (page);
    page.stop();
    flush (page);
    EXPECT_TRUE (subscribedLast (false)) << "closing unsubscribes the spectrum";

    // An overlay took the analyser; a channel change with the window closed leaves it.
    stat().source->setStep (9);
    flush (page);
    selidx().setStep (6);
    flush (page);
    EXPECT_EQ (stat().source->getStep(), 9);

    // Open again on "Chan 07" stored: the list shows what the mixer analyses...
    rta().source->setStep (7);
    flush (page);
    EXPECT_EQ (stat().source->getStep(), 9);
    page.start();
    flush (page);
    stat().source->setStep (11);
    flush (page);
    // On screen the list shows the mixer's source 11 as item 12 and leaves the stored item 7
    // alone.
    EXPECT_EQ (page.getSourceList().getSelectedItemIndex(), 12) << "the source the mixer analyses";
    EXPECT_EQ (rta().source->getStep(), 7) << "the stored choice is not changed by showing";

    // ...and picking the stored "Chan 07" again steers although nothing changed locally.
    pick (page, 7);
    flush (page);
    EXPECT_EQ (stat().source->getStep(), 6);
    page.stop();
}

TEST_F (RtaPageTest, OverlaySetsUpStreamsAndSteersWithSoloPriority)
{
    juce::Component eqPage;
    eqPage.setSize (800, 300);
    juce::Component eqCurve;          // stands in for the EQ page's response curve
    eqCurve.setBounds (90, 26, 700, 164);
    eqPage.addAndMakeVisible (eqCurve);
    xButton onSwitch, tapSwitch, modeSwitch;
    juce::Component controlAbove;
    eqPage.addAndMakeVisible (controlAbove);

    RtaPage page;
    rta().oneq->setStep (0);
    rta().preeq->setStep (0);
    rta().soloprio->setStep (0);
    rta().visibility->setStep (8);
    rta().gain->setStep (3);          // 18 dB
    rta().autogain->setStep (0);
    solo().setStep (0);
    // The overlay binds the three switches to the one-EQ, pre-EQ and mode parameters of the RTA
    // setup.
    RtaOverlay overlay (RtaOverlay::Kind::parametric, eqCurve, &onSwitch, &tapSwitch, &modeSwitch);
    EXPECT_EQ (onSwitch.getParam(), rta().oneq);
    EXPECT_EQ (tapSwitch.getParam(), rta().preeq);
    EXPECT_EQ (modeSwitch.getParam(), rta().modeeq);

    auto& curve = overlay.getCurve();
    EXPECT_EQ (curve.getParentComponent(), &eqPage);
    EXPECT_EQ (curve.getBounds(), eqCurve.getBounds());
    // The overlay's curve goes into the EQ curve's parent with the same bounds, one place above it
    // and below the control added after it.
    EXPECT_EQ (eqPage.getIndexOfChildComponent (&curve), eqPage.getIndexOfChildComponent (&eqCurve) + 1) << "just above the curve";
    EXPECT_LT (eqPage.getIndexOfChildComponent (&curve), eqPage.getIndexOfChildComponent (&controlAbove));
    EXPECT_FALSE (curve.isVisible());

    // While the overlay is off, a channel change subscribes nothing.
    overlay.setChannel (2);
    EXPECT_TRUE (subscriptions.empty()) << "off: nothing subscribed";

    // Turning the overlay on shows its curve, subscribes the stream and steers the analyser to the
    // overlay's channel, after the EQ.
    rta().oneq->setStep (1);
    flush (page, &overlay);
    EXPECT_TRUE (curve.isVisible());
    EXPECT_TRUE (subscribedLast (true));
    EXPECT_EQ (stat().source->getStep(), 2);
    EXPECT_EQ (stat().pos->getStep(), 1) << "\"Pre\" off: after the EQ";
    EXPECT_FLOAT_EQ (curve.getOpacity(), 0.5f);
    EXPECT_EQ (curve.getRange(), 35);
    EXPECT_EQ (curve.getGain(), 30 * 256) << "gain + 12 dB";
    EXPECT_TRUE (curve.getScale() > 0);

    rta().preeq->setStep (1);
    flush (page, &overlay);
    EXPECT_EQ (stat().pos->getStep(), 0);

    // Solo priority: the monitor bus while a solo is on, steered only by
    // the overlay on screen (a page behind another tab leaves the analyser
    // to the page in front).
    rta().soloprio->setStep (1);
    // A solo only moves the analyser to the monitor source while the overlay's page is on the
    // desktop and visible; the solo's end moves it back to the channel.
    solo().setStep (1);
    flush (page, &overlay);
    EXPECT_EQ (stat().source->getStep(), 2) << "not on screen";
    solo().setStep (0);
    flush (page, &overlay);
    eqPage.addToDesktop (0);
    eqPage.setVisible (true);
    solo().setStep (1);
    flush (page, &overlay);
    EXPECT_EQ (stat().source->getStep(), RtaAnalyser::monitorSource);
    solo().setStep (0);
    flush (page, &overlay);
    EXPECT_EQ (stat().source->getStep(), 2);
    eqPage.removeFromDesktop();

    // Off while the RTA window is open keeps the stream; closed, it goes.
    page.start();
    flush (page, &overlay);
    subscriptions.clear();
    rta().oneq->setStep (0);
    flush (page, &overlay);
    EXPECT_FALSE (curve.isVisible());
    EXPECT_TRUE (subscriptions.empty()) << "window open: stream 4 stays";

    // With the window closed, the overlay going off is what unsubscribes.
    page.stop();
    rta().oneq->setStep (1);
    flush (page, &overlay);
    rta().oneq->setStep (0);
    flush (page, &overlay);
    EXPECT_TRUE (subscribedLast (false));
}

TEST_F (RtaPageTest, GraphicOverlayTapAndRange)
{
    juce::Component eqPage;
    juce::Component eqCurve;
    eqCurve.setBounds (106, 32, 651, 200);
    eqPage.addAndMakeVisible (eqCurve);
    RtaPage page;
    rta().rtaongeq->setStep (1);
    rta().geqpost->setStep (1);
    rta().gain->setStep (0);
    rta().autogain->setStep (0);
    RtaOverlay overlay (RtaOverlay::Kind::graphic, eqCurve, nullptr, nullptr, nullptr);
    // setChannel() steers at once, with no flush, to channel 22 after the graphic EQ. The graphic
    // overlay uses a 44 dB range and 12 dB of gain at gain step 0.
    overlay.setChannel (22);
    EXPECT_EQ (stat().source->getStep(), 22);
    EXPECT_EQ (stat().pos->getStep(), 1) << "\"Post Geq\" on: after the graphic EQ";
    EXPECT_EQ (overlay.getCurve().getRange(), 44);
    EXPECT_EQ (overlay.getCurve().getGain(), 12 * 256);
    // These two switches are not restored by the fixture, so they are set back here.
    rta().rtaongeq->setStep (0);
    rta().geqpost->setStep (0);
    flush (page, &overlay);
}

TEST_F (RtaPageTest, SpectrumRecordsWhileNotConnectedAreSilence)
{
    RtaPage page;
    page.start();
    // The record carries all zeroes, as the store holds after a disconnect.
    int16_t zeroes[100] {};   // the store zeroed at a disconnect
    const auto record = ChangeRecord::make (RecordCode::meter, 1, MeterStream::rta, zeroes);

    Link link;
    setLinkStatus (&link);
    struct Row { bool connected; int16_t expected; };
    // While not connected the page turns the record into silence, -32768, and while connected it
    // keeps the zeroes. Every record is marked as new data.
    for (const Row r : { Row { false, -32768 }, Row { true, 0 }, Row { false, -32768 } })
    {
        link.connected = r.connected;
        page.handleChange (record);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ (page.getBuffer()[i], r.expected) << "connected " << r.connected << " column " << i;
        EXPECT_TRUE (page.getCurve().hasNewData());
    }
    setLinkStatus (nullptr);
    page.stop();
}

TEST_F (RtaPageTest, FullAndCompactLayouts)
{
    RtaPage page;
    // Compact is off before the page is sized, so its layout is the full one.
    getMixerRoot()->localprefs->rtacompact->setStep (0);
    page.setSize (780, 400);
    page.start();
    flush (page);

    struct Row { juce::Component* c; juce::Rectangle<int> bounds; };
    const Row full[] = {
        { &page.getCurve(), { 6, 6, 650, 322 } },
        { &page.getCompactSwitch(), { 6, 6, 36, 36 } },
        { &page.getSourceList(), { 670, 20, 100, 22 } },
        { &page.getSoloPriority(), { 669, 44, 100, 22 } },
        { &page.getBox (RtaPage::decayFader), { 670, 64, 52, 17 } },
        { &page.getFader (RtaPage::holdFader), { 725, 80, 32, 114 } },
        { &page.getScale (RtaPage::gainFader), { 670, 224, 52, 106 } },
        { &page.getAutoGain(), { 669, 340, 100, 22 } },
        { &page.getSpectrographButton(), { 670, 364, 100, 22 } },
        { &page.getEqSwitch (RtaPage::peqPre), { 190, 350, 100, 20 } },
        { &page.getEqSwitch (RtaPage::useRtaSource), { 275, 372, 120, 20 } },
        { &page.getRangeButtons(), { 506, 353, 50, 47 } },
        { &page.getDetectorButtons(), { 610, 353, 50, 47 } },
    };
    for (const auto& r : full)
    {
        EXPECT_EQ (r.c->getBounds(), r.bounds) << r.c->getName();
        EXPECT_TRUE (r.c->isVisible()) << r.c->getName();
    }
    EXPECT_EQ (page.getScale (RtaPage::holdFader).getLabel (0), "8s");
    EXPECT_EQ (page.getScale (RtaPage::overlayFader).getLabel (5), "30%");

    // Range 60 dB: the gain fader and its scale change to "gain30".
    rta().range->setStep (1);
    flush (page);
    EXPECT_EQ (page.getFader (RtaPage::gainFader).getParam(), rta().gain30);
    EXPECT_EQ (page.getScale (RtaPage::gainFader).getLabel (0), "30");
    EXPECT_EQ (page.getCurve().getRange(), 60);
    page.getFader (RtaPage::gainFader).setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (rta().gain->getStep(), 4);
    EXPECT_EQ (rta().gain30->getStep(), 4);

    // Compact: the curve and the switch only, the switch small on a narrow page.
    getMixerRoot()->localprefs->rtacompact->setStep (1);
    flush (page);
    // Sized after the compact record is flushed, so the compact layout applies. On a page this
    // small the switch shrinks from 36 to 18 px and the controls are hidden.
    page.setSize (400, 200);
    EXPECT_EQ (page.getCurve().getBounds(), juce::Rectangle<int> (6, 6, 388, 174));
    EXPECT_EQ (page.getCompactSwitch().getBounds(), juce::Rectangle<int> (6, 6, 18, 18));
    EXPECT_TRUE (page.getCompactSwitch().isVisible());
    EXPECT_FALSE (page.getSourceList().isVisible());
    EXPECT_FALSE (page.getFader (RtaPage::gainFader).isVisible());
    EXPECT_FALSE (page.getTapButtons().isVisible());
    page.stop();
}
