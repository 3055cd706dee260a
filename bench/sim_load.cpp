// Throughput of the simulated mixer: its datagram path in-process, and a burst
// of 10,000 datagrams from two clients over loopback to the program. The
// loopback benchmark opens sockets, so it runs only inside the loopback-only
// namespace (tools/isolated-run); elsewhere it reports an error and skips.

#include "tests/sim/SimTestSupport.h"
#include "model/Croot.h"
#include "sim/MixerSim.h"
#include "model/SyncNodeList.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace simtest;

namespace
{
    std::vector<std::string> requestsOfEveryNode (MixerSim& sim)
    {
        std::vector<std::string> requests;
        for (const Cnode* node : sim.getRoot().getSyncNodes())
            requests.push_back (Osc (node->getPath()).bytes());
        return requests;
    }

    bool isIsolated()
    {
        for (const char* name : { "VORNA_ISOLATED", "NETNS_RUN_INSIDE" })
            if (const char* v = std::getenv (name); v != nullptr && std::strcmp (v, "1") == 0)
                return true;
        return false;
    }
}

/** Gets of every parameter node, answered in the message form. */
static void SimGets (benchmark::State& state)
{
    SimOptions options;
    int64_t clock = 0;
    MixerSim sim (options, clock);
    DiscardingOut out;
    const auto requests = requestsOfEveryNode (sim);
    const Endpoint client { loopback, 5000 };

    size_t k = 0;
    for (auto _ : state)
    {
        const auto& r = requests[k++ % requests.size()];
        sim.handleOscDatagram (r.data(), r.size(), client, loopback, clock, out);
    }
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (SimGets);

/** Fader sets reported to four registered clients. */
static void SimSetsWithRemoteUpdates (benchmark::State& state)
{
    SimOptions options;
    int64_t clock = 0;
    MixerSim sim (options, clock);
    DiscardingOut out;
    for (uint16_t port = 5001; port <= 5004; ++port)
    {
        const auto r = Osc ("/xremotenfb").bytes();
        sim.handleOscDatagram (r.data(), r.size(), { loopback, port }, loopback, clock, out);
    }

    std::vector<std::string> sets;
    for (int step = 0; step < 1024; step += 7)
        sets.push_back (Osc ("/ch/07/mix/fader").i (step).bytes());

    size_t k = 0;
    for (auto _ : state)
    {
        const auto& r = sets[k++ % sets.size()];
        sim.handleOscDatagram (r.data(), r.size(), { loopback, 5000 }, loopback, clock, out);
    }
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (SimSetsWithRemoteUpdates);

/** 10,000 datagrams over loopback, half gets from one client, half sets from
    another; the time until every answer and remote update has come back. */
static void SimLoopbackBurst (benchmark::State& state)
{
    if (! isIsolated())
    {
        state.SkipWithError ("opens sockets: run inside tools/isolated-run");
        return;
    }

    SimProcess sim;
    if (! sim.isReady())
    {
        state.SkipWithError ("the simulated mixer did not start");
        return;
    }

    Client reader, writer;
    reader.send (Osc ("/xremotenfb").bytes());
    constexpr int perClient = 5000;
    int round = 0;

    for (auto _ : state)
    {
        std::atomic<int> received { 0 };
        std::thread counting ([&] {
            const int64_t end = nowMs() + 20000;
            while (received < 2 * perClient && nowMs() < end)
                if (reader.receive (200))
                    ++received;
        });

        char address[32];
        for (int k = 0; k < perClient; ++k)
        {
            std::snprintf (address, sizeof (address), "/ch/%02d/mix", k % 16 + 1);
            reader.send (Osc (address).bytes());
            std::snprintf (address, sizeof (address), "/ch/%02d/mix/fader", k % 16 + 1);
            writer.send (Osc (address).i ((round * 313 + k / 16 + 1) % 1024).bytes());   // every set a change
        }
        counting.join();
        ++round;

        if (received != 2 * perClient)
            state.SkipWithError ("datagrams were lost");
    }
    state.SetItemsProcessed (state.iterations() * 2 * perClient);
}
BENCHMARK (SimLoopbackBurst)->Unit (benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
