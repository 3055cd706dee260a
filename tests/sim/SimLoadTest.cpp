// A burst of 10,000 datagrams from two clients: every get is answered and every
// set applied (seen as the remote update it causes). Opens sockets: runs only
// inside the loopback-only namespace (tools/isolated-run).

#include "tests/sim/SimTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

using namespace simtest;

TEST (SimLoadTest, BurstFromTwoClientsIsAllAnsweredOrApplied)
{
    SimProcess sim;
    ASSERT_TRUE (sim.isReady()) << sim.getReadyLine();

    Client reader, writer;
    reader.send (Osc ("/xremotenfb").bytes());
    ASSERT_FALSE (reader.receive (100).has_value());

    constexpr int perClient = 5000;
    std::atomic<int> answers { 0 }, updates { 0 };

    // The reader's socket is emptied while the burst runs.
    std::thread counting ([&] {
        const int64_t end = nowMs() + 20000;
        while (answers + updates < 2 * perClient && nowMs() < end)
        {
            auto d = reader.receive (200);
            if (! d)
                continue;
            auto m = parse (d->bytes);
            if (! m)
                continue;
            if (m->address.size() == 10)          // "/ch/NN/mix": a get's answer
                ++answers;
            else if (m->address.size() == 16)     // "/ch/NN/mix/fader": the writer's set
                ++updates;
        }
    });

    // Interleaved: a get from the reader, a set from the writer. Every set
    // changes its fader (each channel's steps only grow), so each is reported.
    char address[32];
    for (int k = 0; k < perClient; ++k)
    {
        std::snprintf (address, sizeof (address), "/ch/%02d/mix", k % 16 + 1);
        reader.send (Osc (address).bytes());

        std::snprintf (address, sizeof (address), "/ch/%02d/mix/fader", k % 16 + 1);
        writer.send (Osc (address).i (k / 16 + 1).bytes());
    }

    counting.join();
    EXPECT_EQ (answers.load(), perClient);
    EXPECT_EQ (updates.load(), perClient);
}
