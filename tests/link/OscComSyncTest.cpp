// The synchronisation against a scripted mixer on loopback: the direction
// question, what is requested in which order, Cancel, the clock and the
// subscriptions at the end, and the background refresh.

#include "tests/link/OscComTestSupport.h"

#include "model/Clocalprefs.h"
#include "model/Cfxunit.h"
#include "model/ConsoleNodes.h"

#include <oscpack/osc/OscOutboundPacketStream.h>

#include <atomic>

#include <set>

using namespace comtest;

namespace
{
    class OscComSyncTest : public ControllerTest
    {
    protected:
        void SetUp() override
        {
            ControllerTest::SetUp();
            ASSERT_TRUE (mixer.bound);
        }

        /** The addresses the mixer received, each run of repeats counted once
            (every synchronisation request is sent twice at once). */
        std::vector<std::string> distinctAddresses()
        {
            std::vector<std::string> out;
            for (const auto& a : mixer.addresses())
                if (out.empty() || out.back() != a)
                    out.push_back (a);
            return out;
        }

        /** Each address the mixer received, in the order of its first arrival:
            a request sent again (its answer late on a busy machine, also
            after later requests of a window) counts once. */
        std::vector<std::string> firstArrivals()
        {
            std::vector<std::string> out;
            std::set<std::string> seen;
            for (const auto& a : mixer.addresses())
                if (seen.insert (a).second)
                    out.push_back (a);
            return out;
        }

        static std::vector<std::string> statusList (int size)
        {
            std::vector<std::string> out;
            for (int i = 0; i < size; ++i)
                out.emplace_back (osc::OscCom::statusAddress (i));
            return out;
        }

        std::vector<std::string> nodeList() const
        {
            std::vector<std::string> out;
            for (const auto* n : root->getSyncNodes())
                out.emplace_back (n->getPath());
            return out;
        }

        /** Ticks the background refresh as the subscription thread would,
            giving the reply time to arrive between ticks. */
        void tick (int times = 1)
        {
            for (int i = 0; i < times; ++i)
            {
                com->pollTick();
                pumpUntil ([&] { return ! com->isAwaitingReply(); }, 2000);
            }
        }

        FakeMixer mixer;
    };

    std::vector<std::string> concat (std::vector<std::string> a, const std::vector<std::string>& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }
}

TEST_F (OscComSyncTest, ModelTextSetsTheFamilyAndTheListsRequested)
{
    // The USB directory of the models with a recorder answers with three entries.
    mixer.setAnswer ([] (const std::string& d) -> std::vector<std::string>
    {
        if (addressOf (d) == "/-stat/usb")
            return { oscMessage ("/-stat/usb", [] (osc::OutboundPacketStream& s) { s << "/" << 3; }) };
        return FakeMixer::echo (d);
    });

    struct Case { const char* model; int family; int statusCount; bool usbList; };
    const Case cases[] = { { "PQ18", 1, 79, false }, { "DK16", 2, 82, true }, { "", 0, 79, false }, { "DK12", 3, 82, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.model);
        mixer.clear();
        ASSERT_TRUE (connectAndSynchronise (c.model, { 2 }));

        EXPECT_EQ (com->modelIndex(), c.family);
        EXPECT_EQ (currentModelIndex(), c.family);
        EXPECT_TRUE (isMixerConnected());

        auto expected = statusList (c.statusCount);
        if (c.usbList)
            expected = concat (expected, { "/-stat/usb/001", "/-stat/usb/002", "/-stat/usb/003" });
        expected.emplace_back ("/-action/setclock");
        EXPECT_EQ (firstArrivals(), expected);

        // No transfer: the direction is back to Mixer -> PC, nothing marked synchronised.
        EXPECT_EQ (network().syncDir->getStep(), 0);
        EXPECT_EQ (network().sync->getStep(), 0);
        EXPECT_FALSE (progress.cancelled);

        com->disconnect();
    }

    EXPECT_EQ (subscriptions.getSubscribed(), (std::vector<int> { 1, 6, 1, 6, 1, 6, 1, 6 }));
}

TEST_F (OscComSyncTest, PullRequestsEveryNodeInTreeOrderAndMarksTheTreeSynchronised)
{
    // One at a time each request is sent twice at once; a window sends each once.
    struct Case { int window; int sendsEach; };
    const Case cases[] = { { 1, 2 }, { osc::OscCom::defaultPullWindow, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("window " + std::to_string (c.window));
        mixer.clear();
        prompter.titles.clear();
        progress.started = 0;
        com->setPullWindow (c.window);
        ASSERT_TRUE (connectAndSynchronise ("DK18", { 0 }));

        EXPECT_EQ (prompter.titles, (std::vector<juce::String> { "Synchronize (recommended)" }));
        EXPECT_EQ (firstArrivals(), concat (concat (statusList (79), nodeList()), { "/-action/setclock" }));
        EXPECT_EQ (mixer.count ("/ch/01/config"), c.sendsEach);
        EXPECT_EQ (com->getProgressCount(), 693);
        EXPECT_EQ (com->getProgress(), 0.0);            // back to 0 at the end
        EXPECT_FALSE (com->isAwaitingReply());
        EXPECT_EQ (network().syncDir->getStep(), 0);
        EXPECT_EQ (network().sync->getStep(), 1);
        EXPECT_EQ (network().status->getStep(), 2);
        EXPECT_EQ (progress.started, 1);
        EXPECT_FALSE (progress.cancelled);

        // The remembered address follows the connection.
        EXPECT_EQ (root->localprefs->ipaddr->getString(), "127.0.0.1");
        com->disconnect();
    }
}

TEST_F (OscComSyncTest, WindowedPullAsksForAnEffectsParametersOnlyAfterItsTypeIsApplied)
{
    // The mixer holds unit 1 as a stereo delay, which the editor's tree does
    // not: the answer to "/fx/1/par" means the delay's parameters only once
    // that type is applied.
    const int factoryRow = root->fxunits[0]->getTypeRow();
    std::atomic<int> rowWhenParAsked { -2 };
    mixer.setAnswer ([&] (const std::string& d) -> std::vector<std::string>
    {
        const auto address = addressOf (d);
        if (address == "/fx/1")
            return { oscMessage ("node", [] (osc::OutboundPacketStream& s) { s << "/fx/1 DLY OFF\n"; }) };
        if (address == "/fx/1/par" && rowWhenParAsked.load() == -2)
            rowWhenParAsked = root->fxunits[0]->getTypeRow();
        return FakeMixer::echo (d);
    });

    com->setPullWindow (osc::OscCom::maxPullWindow);
    ASSERT_TRUE (connectAndSynchronise ("DK18", { 0 }));

    const int delayRow = root->fxunits[0]->getTypeRow();
    ASSERT_NE (delayRow, factoryRow) << "the answer's type was not applied";
    EXPECT_EQ (rowWhenParAsked.load(), delayRow);
}

TEST_F (OscComSyncTest, PushSendsEveryNodeWholeOnlyAfterConfirmation)
{
    // "PC -> Mixer", then "Cancel" at the confirmation: no transfer.
    ASSERT_TRUE (connectAndSynchronise ("DK18", { 1, 1 }));
    EXPECT_EQ (prompter.titles, (std::vector<juce::String> { "Synchronize (recommended)", "Synchronize from PC" }));
    EXPECT_EQ (firstArrivals(), concat (statusList (79), { "/-action/setclock" }));
    com->disconnect();

    // "PC -> Mixer", then "Continue".
    mixer.clear();
    root->strips[4]->mix->fader->setStep (700);
    ASSERT_TRUE (com->waitUntilRepliesApplied (2000));   // the local change is handled offline
    ASSERT_TRUE (connectAndSynchronise ("DK18", { 1, 0 }, 30000));

    EXPECT_EQ (firstArrivals(), concat (concat (statusList (79), nodeList()), { "/-action/setclock" }));
    EXPECT_EQ (network().syncDir->getStep(), 1);
    EXPECT_EQ (network().sync->getStep(), 1);

    // Each node travels whole: the set of "/ch/05/mix" carries the fader's
    // value (sent once more only when its answer is late).
    char expected[messageBufferSize];
    const int size = buildNodeSet (*root->findNode ("ch/05/mix"), expected, sizeof (expected));
    int found = 0;
    for (const auto& d : mixer.datagrams())
        found += d == std::string (expected, static_cast<std::size_t> (size)) ? 1 : 0;
    EXPECT_GE (found, 1);
}

TEST_F (OscComSyncTest, CancelDuringThePullStillSetsTheClockAndSubscribes)
{
    // The mixer never answers one node: it is sent again every 500 ms until
    // Cancel, one at a time or with the rest of the list done around it.
    mixer.setAnswer ([] (const std::string& d)
    {
        return addressOf (d) == "/ch/01/config" ? std::vector<std::string>() : FakeMixer::echo (d);
    });

    for (const int window : { 1, osc::OscCom::defaultPullWindow })
    {
        SCOPED_TRACE ("window " + std::to_string (window));
        mixer.clear();
        const int finishedBefore = progress.finished;
        const auto subscribedBefore = subscriptions.getSubscribed().size();
        com->setPullWindow (window);

        setText (network().ipaddr, "127.0.0.1");
        setText (network().xmodel, "DK18");
        prompter.answers = { 0 };
        com->startConnection();

        ASSERT_TRUE (pumpUntil ([&] { return mixer.count ("/ch/01/config") >= 3; }, 5000));
        EXPECT_TRUE (com->isAwaitingReply());
        EXPECT_GE (com->getRetryCount(), 2);

        com->cancelSynchronisation();
        ASSERT_TRUE (pumpUntil ([&] { return progress.finished == finishedBefore + 1; }, 5000));

        EXPECT_TRUE (progress.cancelled);
        EXPECT_FALSE (com->isAwaitingReply());
        EXPECT_EQ (network().sync->getStep(), 0);
        EXPECT_TRUE (com->isConnected());

        // After Cancel: no further node, but the clock and the two streams.
        const auto addresses = distinctAddresses();
        ASSERT_GE (addresses.size(), 2u);
        EXPECT_EQ (addresses[addresses.size() - 2], "/ch/01/config");
        EXPECT_EQ (addresses.back(), "/-action/setclock");
        const auto subscribed = subscriptions.getSubscribed();
        EXPECT_EQ (std::vector<int> (subscribed.begin() + static_cast<long> (subscribedBefore), subscribed.end()),
                   (std::vector<int> { 1, 6 }));

        const auto clock = root->action->setclock->getString();
        EXPECT_EQ (clock.size(), 14u);
        EXPECT_EQ (clock.find_first_not_of ("0123456789"), std::string::npos);
        com->disconnect();
    }
}

TEST_F (OscComSyncTest, BackgroundRefreshWalksTheNodeListAndGivesUpAfterAHundredTicks)
{
    ASSERT_TRUE (connectAndSynchronise ("DK18", { 2 }));
    const auto nodes = nodeList();

    // A silent mixer: the first request of the run is the first node, resent
    // every 20 ticks and abandoned after 100.
    mixer.setAnswer (nullptr);
    mixer.clear();
    EXPECT_EQ (com->getPollIndex(), 693);

    for (int i = 0; i < 102; ++i)
        com->pollTick();
    EXPECT_TRUE (com->isAwaitingReply());
    com->pollTick();
    EXPECT_FALSE (com->isAwaitingReply());

    pumpFor (100);
    EXPECT_EQ (mixer.count ("/config/chlink"), 7);
    EXPECT_EQ (mixer.addresses().size(), 7u);

    // Answered: one node per tick, in list order.
    mixer.setAnswer (&FakeMixer::echo);
    tick (3);
    EXPECT_EQ (distinctAddresses(), (std::vector<std::string> { "/config/chlink", nodes[1], nodes[2], nodes[3] }));
    EXPECT_EQ (com->getPollIndex(), 3);

    // A later synchronisation does not move the refresh back to the start.
    network().syncDir->setStep (2);
    const int finished = progress.finished;
    com->startSynchronisation();
    ASSERT_TRUE (pumpUntil ([&] { return progress.finished > finished; }));
    mixer.clear();
    tick();
    EXPECT_EQ (distinctAddresses(), (std::vector<std::string> { nodes[4] }));
}
