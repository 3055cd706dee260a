// The subscription thread against the simulated mixer, with vorna-cli watch as
// a second editor beside it: meter streams and remote updates kept alive over
// half a minute of idleness, and a mixer that disappears and comes back.

#include "tests/link/OscSubTestSupport.h"

#include <oscpack/osc/OscOutboundPacketStream.h>

using namespace subtest;

namespace
{
    const std::string mixer = "127.0.0.1";

    bool waitForError (const ChildProgram& program, const std::string& text, int timeoutMs = 10000)
    {
        const auto deadline = nowMs() + static_cast<juce::uint32> (timeoutMs);
        while (program.err().find (text) == std::string::npos)
        {
            if (nowMs() > deadline)
                return false;
            juce::Thread::sleep (10);
        }
        return true;
    }

    bool endsWith (const std::string& text, const std::string& end)
    {
        return text.size() >= end.size() && text.compare (text.size() - end.size(), end.size(), end) == 0;
    }

    /** The longest pause between two arrivals, and the whole span they cover. */
    struct Flow
    {
        juce::uint32 first = 0, last = 0, longestGap = 0;
        std::size_t count = 0;
    };

    Flow flowOf (const std::vector<juce::uint32>& times)
    {
        Flow f;
        f.count = times.size();
        if (times.empty())
            return f;
        f.first = times.front();
        f.last = times.back();
        for (std::size_t i = 1; i < times.size(); ++i)
            f.longestGap = std::max (f.longestGap, times[i] - times[i - 1]);
        return f;
    }

    using OscSubSimTest = SubscriptionTest;
}

TEST_F (OscSubSimTest, MeterStreamsAndRemoteUpdatesStayAliveThroughHalfAMinuteOfIdleness)
{
    // Streams and registrations that lapse 3 s after their last renewal: any
    // missed renewal would show as a gap of seconds.
    SimProcess sim ({ "--model", "DK18", "--expiry-ms", "3000" });
    ASSERT_TRUE (sim.ready);

    ChildProgram watch (VORNA_CLI_PROGRAM, { "--mixer", mixer, "watch" });
    ASSERT_TRUE (waitForError (watch, "watching")) << watch.err();

    oscSub->startThread();
    ASSERT_TRUE (connectAndPull());
    const auto synchronised = nowMs();
    pumpFor (30000);

    for (int stream : { 1, 6 })
    {
        SCOPED_TRACE (stream);
        const auto f = flowOf (log.times ('M', nullptr, stream));
        EXPECT_LT (static_cast<juce::int32> (f.first - synchronised), 1000);   // streams start as the pull ends, maybe just before it is seen
        EXPECT_GT (f.last - synchronised, 29500u);
        EXPECT_LT (f.longestGap, 1000u);
        EXPECT_GT (f.count, 400u);   // rate 1: a datagram every 50 ms
    }
    EXPECT_TRUE (lossPrompter.lostQuestions.empty());
    EXPECT_TRUE (com->isConnected());

    // Another client moves a fader whose node the background refresh will not
    // reach for many seconds, so only a remote update can bring it in time.
    const auto& nodes = root->getSyncNodes();
    const int n = static_cast<int> (nodes.size());
    const int pollBefore = com->getPollIndex();
    int strip = 1, distance = -1;
    for (int s = 1; s <= 16; ++s)
    {
        const auto path = juce::String::formatted ("/ch/%02d/mix", s);
        for (int i = 0; i < n; ++i)
            if (path == nodes[static_cast<std::size_t> (i)]->getPath() && (i - pollBefore + n) % n > distance)
            {
                distance = (i - pollBefore + n) % n;
                strip = s;
            }
    }
    ASSERT_GT (distance, 100);

    const auto address = juce::String::formatted ("/ch/%02d/mix/fader", strip);
    auto* fader = root->findNode (address.substring (1).toRawUTF8())->asParam();
    ASSERT_NE (fader->getStep(), 307);
    const int faderRecords = log.count ('N', fader);

    juce::DatagramSocket client (false);
    ASSERT_TRUE (client.bindToPort (0, mixer));
    const auto set = oscMessage (address.toRawUTF8(), [] (osc::OutboundPacketStream& s) { s << 0.3f; });
    client.write (mixer, 10024, set.data(), static_cast<int> (set.size()));

    // trunc (0.3 x 1023.5) = 307, applied as received and shown to the views.
    EXPECT_TRUE (pumpUntil ([&] { return fader->getStep() == 307; }, 2000));
    EXPECT_LT ((com->getPollIndex() - pollBefore + n) % n, distance);
    EXPECT_TRUE (pumpUntil ([&] { return log.count ('N', fader) > faderRecords; }, 2000));

    // The idle command-line watcher was kept registered as well.
    EXPECT_TRUE (watch.waitForOutput ((address + " ").toStdString())) << watch.out();
    watch.signal (SIGINT);
    EXPECT_EQ (watch.wait (10000), 0) << watch.err();
}

TEST_F (OscSubSimTest, LostMixerIsNoticedTenSecondsAfterItsLastMeterDataAndFoundAgainAfterTryReconnect)
{
    auto sim = std::make_unique<ChildProgram> (VORNA_SIM_PROGRAM, std::vector<std::string> { "--model", "DK18" });
    ASSERT_TRUE (sim->waitForOutput ("listening"));

    ChildProgram watch (VORNA_CLI_PROGRAM, { "--mixer", mixer, "watch" });
    ASSERT_TRUE (waitForError (watch, "watching")) << watch.err();

    oscSub->startThread();
    ASSERT_TRUE (connectWithoutTransfer());
    lossPrompter.lostAnswer = 0;   // "Try reconnect"
    ASSERT_TRUE (pumpUntil ([&] { return log.count ('M', nullptr, 6) > 10; }, 3000));

    // The mixer vanishes without a word.
    sim->signal (SIGKILL);
    ASSERT_TRUE (pumpUntil ([&] { return ! lossPrompter.lostQuestions.empty(); }, 13000));

    const auto silence = lossPrompter.lostAskedAt.front() - oscSub->lastMark.load();
    EXPECT_GT (silence, 10000u);
    EXPECT_LT (silence, 11000u);

    // "Try reconnect": disconnected and searching.
    ASSERT_TRUE (pumpUntil ([&] { return network().status->getStep() == 0; }, 2000));
    EXPECT_FALSE (com->isConnected());
    EXPECT_EQ (network().connect->getStep(), 0);
    EXPECT_EQ (network().sync->getStep(), 0);

    // The command-line watcher reports the loss and fails.
    EXPECT_EQ (watch.wait (5000), 1);
    EXPECT_TRUE (endsWith (watch.err(), "vorna-cli: lost the mixer at 127.0.0.1: no meter data for 10 seconds\n"))
        << watch.err();

    // The mixer comes back: the next probe finds it.
    events.devices.clear();
    sim = std::make_unique<ChildProgram> (VORNA_SIM_PROGRAM, std::vector<std::string> { "--model", "DK18", "--name", "Back" });
    ASSERT_TRUE (sim->waitForOutput ("listening"));

    ASSERT_TRUE (pumpUntil ([&] { return ! events.devices.empty(); }, 5000));
    EXPECT_EQ (events.devices.front(), (std::vector<juce::String> { "DK18", "127.0.0.1", "Back", "1.12" }));
    EXPECT_EQ (network().status->getStep(), 1);
    EXPECT_EQ (lossPrompter.lostQuestions.size(), 1u);
}
