// vorna-cli keeps the link alive with the editor's own subscription thread: a
// pull against a slow scripted mixer registers for remote updates every 2 s
// while it runs.

#include "tests/link/OscSubTestSupport.h"

#include <oscpack/osc/OscOutboundPacketStream.h>

using namespace subtest;

namespace
{
    /** A mixer named "Slow" that takes delayMs over every answer but the discovery's. */
    auto slowMixer (int delayMs)
    {
        return [delayMs] (const std::string& d) -> std::vector<std::string>
        {
            const auto address = addressOf (d);
            if (address == "/xinfo")
                return { oscMessage ("/xinfo", [] (osc::OutboundPacketStream& s) { s << "127.0.0.1" << "Slow" << "DK18" << "1.12"; }) };
            if (address == "/status")
                return { oscMessage ("/status", [] (osc::OutboundPacketStream& s) { s << "active" << "127.0.0.1" << "Slow"; }) };

            juce::Thread::sleep (delayMs);
            return FakeMixer::echo (d);
        };
    }
}

TEST (OscSubCliTest, PullKeepsTheRemoteRegistrationAliveWhileItRuns)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    FakeMixer mixer;
    ASSERT_TRUE (mixer.bound);

    // A mixer that takes 8 ms over every answer: the pull lasts several seconds.
    mixer.setAnswer (slowMixer (8));

    const auto started = nowMs();
    const auto pull = runCli ({ "--mixer", "127.0.0.1", "--quiet", "pull", "-" });
    const auto duration = nowMs() - started;
    ASSERT_EQ (pull.status, 0) << pull.err;
    ASSERT_GT (duration, 5000u);

    // The mixer answers slowly, so the last datagrams may still be on their
    // way: the tool unsubscribes when it ends.
    ASSERT_TRUE (pumpUntil ([&] { return mixer.count ("/unsubscribe") > 0; }, 5000));
    const auto addresses = mixer.addresses();
    const auto lastSubscription = std::find (addresses.rbegin(), addresses.rend(), "/batchsubscribe");
    const auto firstUnsubscription = std::find (addresses.begin(), addresses.end(), "/unsubscribe");
    EXPECT_TRUE (lastSubscription.base() <= firstUnsubscription);

    // Between the first and the last node of the pull, "/xremotenfb" went out
    // every 2 s: the first 3 s after the subscription thread started (its
    // first pause, then one period), then every 2 s.
    const auto first = std::find (addresses.begin(), addresses.end(), "/config/chlink");
    const auto last = std::find (addresses.rbegin(), addresses.rend(), "/fx/4/par").base();
    ASSERT_TRUE (first < last);

    const auto registrations = std::count (first, last, std::string ("/xremotenfb"));
    EXPECT_GE (registrations, 1);
    EXPECT_LE (registrations, static_cast<long> (duration / 2000) + 1);
}

TEST (OscSubCliTest, AOneShotCommandAsksForNoChangeReports)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    FakeMixer mixer;
    ASSERT_TRUE (mixer.bound);

    // A mixer that answers slowly enough for the keep-alive to come round:
    // a "get" reads what it asked for and leaves no registration behind.
    mixer.setAnswer (slowMixer (40));

    const auto get = runCli ({ "--mixer", "127.0.0.1", "--quiet", "get", "/ch/01/mix/fader" });
    ASSERT_EQ (get.status, 0) << get.err;
    ASSERT_GT (mixer.count ("/ch/01/mix/fader"), 0);
    EXPECT_EQ (mixer.count ("/xremotenfb"), 0);
}
