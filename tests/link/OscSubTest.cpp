// The subscription thread against a scripted mixer on loopback: the renewal
// schedule and the keep-alive driven turn by turn on a held clock, the
// subscription arguments, what is refused while not connected, the loss watch
// on a clock moved forward, and stopping while a question is open.

#include "tests/link/OscSubTestSupport.h"

#include "model/Clocalprefs.h"
#include "model/Model.h"

using namespace subtest;

namespace
{
    constexpr juce::uint32 start = 5000000;   // an arbitrary held time far from 0

    class OscSubTest : public SubscriptionTest
    {
    protected:
        void SetUp() override
        {
            SubscriptionTest::SetUp();
            ASSERT_TRUE (mixer.bound);
        }

        /** Turns of the thread from the held time now to until, every stepMs. */
        void runTurnsUntil (juce::uint32 until, int stepMs = 10)
        {
            for (auto t = heldTime.load(); static_cast<juce::int32> (until - t) >= 0; t += static_cast<juce::uint32> (stepMs))
            {
                heldTime = t;
                if (com->isConnected())
                    oscSub->markActivity();   // these tests are not about loss: meter data keeps coming
                oscSub->runTurn();
            }
        }

        /** Waits until the mixer has received count datagrams in all. */
        bool mixerHasReceived (std::size_t count)
        {
            return pumpUntil ([&] { return mixer.datagrams().size() >= count; }, 3000);
        }

        /** Sends a datagram the test can recognise after everything sent so
            far, so the mixer's log can be cut at this point. */
        void markWire (const char* address)
        {
            const auto m = oscMessage (address);
            com->getConnection()->send (m.data(), static_cast<int> (m.size()));
            pumpUntil ([&] { return mixer.count (address) > 0; }, 3000);
        }

        /** Forgets what the mixer received so far, including what is still
            on its way. */
        void clearWire()
        {
            markWire ("/flush");
            mixer.clear();
        }

        FakeMixer mixer;
    };

    struct StreamEvent
    {
        juce::uint32 time;
        bool fullSubscription;
    };
}

//==============================================================================
TEST_F (OscSubTest, StreamIsRenewedFiveTimesThenSubscribedAgainEveryTwelveSeconds)
{
    holdClock (start);
    ASSERT_TRUE (connectWithoutTransfer());

    // The synchronisation subscribed streams 1 and 6 at the held time.
    ASSERT_EQ (oscSub->getRenewCount (1), 1);
    ASSERT_EQ (oscSub->getLastRenew (1), start);

    // Twenty-three seconds, one turn every 10 ms, noting every send for stream 1.
    std::vector<StreamEvent> sends;
    for (auto t = start; t <= start + 23000; t += 10)
    {
        heldTime = t;
        oscSub->markActivity();   // the mixer's meter data keeps coming
        const int countBefore = oscSub->getRenewCount (1);
        const auto renewBefore = oscSub->getLastRenew (1);
        oscSub->runTurn();
        if (oscSub->getLastRenew (1) != renewBefore)
            sends.push_back ({ t - start, countBefore > OscSub::renewalsPerSubscription });
    }

    // About 2, 4, 6, 8, 10 s renewals, 12 s subscription, 14-20 s renewals, 22 s subscription.
    const std::vector<bool> expectedKinds { false, false, false, false, false, true,
                                            false, false, false, false, true };
    ASSERT_EQ (sends.size(), expectedKinds.size());

    juce::uint32 previous = 0;
    for (std::size_t i = 0; i < sends.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (sends[i].fullSubscription, expectedKinds[i]);
        EXPECT_GT (sends[i].time - previous, 2000u);   // never early
        EXPECT_LE (sends[i].time - previous, 2070u);   // at most one working turn late
        previous = sends[i].time;
    }

    // The same on the wire, with the synchronisation's subscription first.
    markWire ("/mark1");
    const std::vector<std::string> expectedWire {
        "/batchsubscribe meters/1", "/renew meters/1", "/renew meters/1", "/renew meters/1", "/renew meters/1",
        "/renew meters/1", "/batchsubscribe meters/1", "/renew meters/1", "/renew meters/1", "/renew meters/1",
        "/renew meters/1", "/batchsubscribe meters/1"
    };
    EXPECT_EQ (streamMessages (mixer.datagrams(), 1), expectedWire);
    EXPECT_EQ (streamMessages (mixer.datagrams(), 6), [&]
    {
        auto v = expectedWire;
        for (auto& s : v)
            s.back() = '6';
        return v;
    }());

    // Unsubscribing stream 1 stops its renewals at once; stream 6 goes on.
    clearWire();
    oscSub->unsubscribeMeters (1);
    EXPECT_EQ (oscSub->getRenewCount (1), 0);
    EXPECT_EQ (oscSub->getLastRenew (1), 0u);

    runTurnsUntil (start + 33000);
    markWire ("/mark2");

    EXPECT_EQ (streamMessages (mixer.datagrams(), 1), std::vector<std::string> { "/unsubscribe meters/1" });
    EXPECT_EQ (streamMessages (mixer.datagrams(), 6).size(), 5u);
    EXPECT_EQ (oscSub->getRenewCount (1), 0);
}

TEST_F (OscSubTest, SubscriptionsCarryTheSelectedStripAndTheRatePreferences)
{
    holdClock (start);
    ASSERT_TRUE (connectWithoutTransfer());

    local->chan->selidx->setStep (7);
    root->localprefs->updrate[0]->setStep (1);
    root->localprefs->updrate[1]->setStep (0);

    clearWire();
    for (int stream : { 0, 4, 9 })
        oscSub->subscribeMeters (stream);
    ASSERT_TRUE (mixerHasReceived (3));

    auto sentSubscriptions = [&]
    {
        std::vector<BatchSubscribe> out;
        for (const auto& d : mixer.datagrams())
            if (BatchSubscribe b; parseBatchSubscribe (d, b))
                out.push_back (b);
        return out;
    };

    // The spectrum stream takes the second rate preference, every other stream the first.
    EXPECT_EQ (sentSubscriptions(), (std::vector<BatchSubscribe> {
        { "meters/0", "/meters/0", 7, 7, 2 },
        { "meters/4", "/meters/4", 7, 7, 1 },
        { "meters/9", "/meters/9", 7, 7, 2 } }));

    // New preferences: every stream in the table is subscribed again, in stream order.
    local->chan->selidx->setStep (31);
    root->localprefs->updrate[0]->setStep (0);
    root->localprefs->updrate[1]->setStep (1);
    heldTime = start + 700;

    clearWire();
    oscSub->resubscribeActive();
    ASSERT_TRUE (mixerHasReceived (5));

    EXPECT_EQ (sentSubscriptions(), (std::vector<BatchSubscribe> {
        { "meters/0", "/meters/0", 31, 31, 1 },
        { "meters/1", "/meters/1", 31, 31, 1 },
        { "meters/4", "/meters/4", 31, 31, 2 },
        { "meters/6", "/meters/6", 31, 31, 1 },
        { "meters/9", "/meters/9", 31, 31, 1 } }));

    for (int stream : { 0, 1, 4, 6, 9 })
    {
        EXPECT_EQ (oscSub->getRenewCount (stream), 1) << stream;
        EXPECT_EQ (oscSub->getLastRenew (stream), start + 700) << stream;
    }
    EXPECT_EQ (oscSub->getRenewCount (2), 0);
}

TEST_F (OscSubTest, StreamRequestsWhileNotConnectedWaitForTheConnection)
{
    holdClock (start);
    com->retarget ("127.0.0.1");

    // Not connected: no table change, nothing on the wire; stream numbers out
    // of range are refused as well.
    for (int stream : { -1, 2, 10 })
    {
        oscSub->subscribeMeters (stream);
        oscSub->renewMeters (stream);
        oscSub->unsubscribeMeters (stream);
    }
    oscSub->resubscribeActive();
    markWire ("/mark");
    EXPECT_EQ (mixer.addresses(), std::vector<std::string> { "/mark" });
    for (int stream = 0; stream < numMeterStreams; ++stream)
        EXPECT_EQ (oscSub->getRenewCount (stream), 0) << stream;

    // With nothing subscribed no mixer streams to us: the whole-table
    // unsubscription is not sent (not even to the discovery target).
    oscSub->unsubscribeAll();
    markWire ("/mark2");
    EXPECT_EQ (mixer.addresses(), (std::vector<std::string> { "/mark", "/mark2" }));

    // A view's stream asked for while offline is subscribed when the
    // connection's synchronisation ends, and again after a reconnection.
    oscSub->subscribeMeters (3);
    EXPECT_EQ (oscSub->getRenewCount (3), 0);
    ASSERT_TRUE (connectWithoutTransfer());
    ASSERT_EQ (oscSub->getRenewCount (6), 1);
    EXPECT_EQ (oscSub->getRenewCount (3), 1);

    // Connected, then disconnected: the table is emptied and nothing is renewed.
    com->disconnect();
    EXPECT_EQ (oscSub->getRenewCount (1), 0);
    EXPECT_EQ (oscSub->getRenewCount (3), 0);
    EXPECT_EQ (oscSub->getRenewCount (6), 0);

    clearWire();
    runTurnsUntil (start + 5000);
    markWire ("/mark");
    EXPECT_TRUE (streamMessages (mixer.datagrams(), 1).empty());
    EXPECT_TRUE (streamMessages (mixer.datagrams(), 6).empty());

    ASSERT_TRUE (connectWithoutTransfer());
    EXPECT_EQ (oscSub->getRenewCount (3), 1);
}

TEST_F (OscSubTest, KeepAliveProbesWhileSearchingRefreshesTheFoundMixerAndRegistersWhileConnected)
{
    holdClock (start);
    com->retarget ("127.0.0.1");
    auto* status = network().status;
    ASSERT_EQ (status->getStep(), 0);

    // Searching: "/xinfo" every 2 s, each followed by a status record.
    runTurnsUntil (start + 6500);
    markWire ("/mark");
    pumpFor (100);
    EXPECT_EQ (mixer.count ("/xinfo"), 4);   // the first turn, then 2, 4, 6 s
    EXPECT_EQ (mixer.count ("/xremotenfb"), 0);
    EXPECT_EQ (log.count ('N', status), 4);
    EXPECT_EQ (oscSub->getStatusTimer(), 0u);

    // A ticked turn posts one tick record: 'T', kind 3, index 0, no pointer.
    const int ticks = log.count ('T');
    EXPECT_GE (ticks, 6500 / 60);
    EXPECT_LE (ticks, 6500 / 50 + 1);
    for (const auto& e : log.entries)
        if (e.record.code == 'T')
        {
            EXPECT_EQ (e.record, ChangeRecord::make ('T', 3, 0, nullptr));
        }

    // A mixer was found: the next probe starts the status refresh, a status
    // record every second.
    status->setStep (1);
    pumpFor (100);
    clearWire();
    log.entries.clear();
    runTurnsUntil (start + 12600);
    markWire ("/mark");
    pumpFor (100);
    EXPECT_EQ (mixer.count ("/xinfo"), 3);   // 8, 10, 12 s
    EXPECT_NE (oscSub->getStatusTimer(), 0u);
    // Turns every 60 ms here: probes at 8.16, 10.2 and 12.24 s, each restarting
    // the period; refreshes a second after the first two.
    EXPECT_EQ (log.count ('N', status), 2);

    // A discovery answer restarts the refresh period.
    oscSub->resetStatusTimer();
    EXPECT_EQ (oscSub->getStatusTimer(), heldTime.load());

    // Connected: "/xremotenfb" every 2 s and no more probes; status records stop.
    ASSERT_TRUE (connectWithoutTransfer());
    pumpFor (100);
    clearWire();
    log.entries.clear();
    runTurnsUntil (start + 19000);
    markWire ("/mark");
    pumpFor (100);
    EXPECT_EQ (mixer.count ("/xremotenfb"), 3);   // 14, 16, 18 s
    EXPECT_EQ (mixer.count ("/xinfo"), 0);
    EXPECT_EQ (log.count ('N', status), 0);
}

TEST_F (OscSubTest, LossIsWatchedFromTheSynchronisationsSubscriptions)
{
    oscSub->startThread();
    ASSERT_TRUE (connectWithoutTransfer());
    lossPrompter.lostAnswer = 1;   // "Cancel"

    // The synchronisation's subscriptions start the watch: a mixer that never
    // sends meter data is noticed too.
    const auto subscribed = oscSub->getLastActivity();
    EXPECT_NE (subscribed, 0u);

    // One meter datagram, even one whose count is wrong, is a sign of life.
    offset += 5000;
    mixer.sendToClient (meterDatagram (1, 39));
    ASSERT_TRUE (pumpUntil ([&] { return oscSub->getLastActivity() != subscribed; }));

    offset += 9000;
    pumpFor (300);
    EXPECT_TRUE (lossPrompter.lostQuestions.empty());

    offset += 1500;
    ASSERT_TRUE (pumpUntil ([&] { return ! lossPrompter.lostQuestions.empty(); }, 2000));

    const auto& q = lossPrompter.lostQuestions.front();
    EXPECT_EQ (q.icon, PromptQuestion::Icon::question);
    EXPECT_EQ (q.title, "       Lost connection!");
    EXPECT_EQ (q.message, "         Try to reconnect?");
    EXPECT_EQ (q.buttons, juce::StringArray ({ "Try reconnect", "Cancel" }));

    // "Cancel": disconnected and searching again; the whole table was unsubscribed.
    ASSERT_TRUE (pumpUntil ([&] { return network().status->getStep() == 0; }, 2000));
    EXPECT_FALSE (com->isConnected());
    EXPECT_EQ (network().connect->getStep(), 0);
    EXPECT_EQ (network().sync->getStep(), 0);
    EXPECT_EQ (oscSub->getRenewCount (1), 0);
    EXPECT_TRUE (pumpUntil ([&] { return mixer.count ("/unsubscribe") > 0; }));

    // The meters fell to rest (one record per stream); the blob of the wrong
    // count was never stored. No second question follows.
    EXPECT_TRUE (pumpUntil ([&] { return log.count ('M') >= 10; }));
    pumpFor (300);
    EXPECT_EQ (log.count ('M'), 10);
    EXPECT_EQ (lossPrompter.lostQuestions.size(), 1u);
}

TEST_F (OscSubTest, StopsAtOnceDuringItsFirstPauseAndWhileTheQuestionIsOpen)
{
    oscSub->startThread();
    EXPECT_TRUE (oscSub->stopThread (500));

    oscSub->startThread();
    ASSERT_TRUE (connectWithoutTransfer());
    lossPrompter.lostAnswer = -1;   // nobody answers

    // No meter data at all: the watch runs from the synchronisation's subscriptions.
    ASSERT_NE (oscSub->getLastActivity(), 0u);
    offset += 11000;
    ASSERT_TRUE (pumpUntil ([&] { return lossPrompter.held != nullptr; }, 2000));

    EXPECT_TRUE (oscSub->stopThread (500));

    // The late answer finds nobody waiting and changes nothing.
    const int statusBefore = network().status->getStep();
    lossPrompter.answerHeld (0);
    pumpFor (100);
    EXPECT_EQ (network().status->getStep(), statusBefore);
}

TEST (OscSubEditorTest, TheEditorsThreadServesTheProcessWideControllerAndTrees)
{
    // The process-wide trees stay built for the rest of a process: a child of
    // its own keeps them away from the other tests.
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT ({
        const juce::ScopedJuceInitialiser_GUI framework;
        FakeMixer mixer;
        buildModel();
        bool ok = mixer.bound;

        {
            osc::OscCom com (*getMixerRoot(), *getLocalRoot());
            ok = ok && osc::OscCom::getInstance() == &com;
            com.retarget ("127.0.0.1");

            // As the main component creates it: only its own message listener
            // is given. Its keep-alive goes out through the process-wide controller.
            OscSub subscriptions (nullptr);
            subscriptions.startThread();
            ok = ok && pumpUntil ([&] { return mixer.count ("/xinfo") >= 1; }, OscSub::keepAliveIntervalMs + 3000);
            ok = ok && subscriptions.stopThread (500);
        }

        ok = ok && osc::OscCom::getInstance() == nullptr;
        std::exit (ok ? 0 : 1);
    }, ::testing::ExitedWithCode (0), "");
}

TEST_F (OscSubTest, TheEndOfASynchronisationRegistersForChangeReportsAtOnce)
{
    // The clock stands still: no keep-alive turn can send the registration.
    holdClock (start);
    for (const int answer : { 2, 0 })   // "Cancel" (no transfer), then "Mixer -> PC"
    {
        SCOPED_TRACE (answer);
        clearWire();
        ASSERT_TRUE (connectAndSynchronise ("DK18", { answer }));
        markWire ("/mark");
        EXPECT_EQ (mixer.count ("/xremotenfb"), 1);
        com->disconnect();
        pumpFor (50);
    }
}
