// A full pull (the 79-address status list and the 693 nodes) by the editor's
// controller against the simulated mixer, beside a bare UDP loop that makes
// the same round trips to the same mixer: the loop is the limit of loopback
// and of the mixer itself. Goal: the pull within 3x the bare loop. Also the
// push, whose 5 ms pause per node puts its floor at about 3.5 s.
//
// Opens sockets and starts vorna-mixer-sim: run only inside
// ../shared/tools/netns-run (e.g. netns-run build/vorna_link_bench).

#include "bench/LinkBenchSupport.h"

#include "link/CmessageQueue.h"
#include "link/OscCom.h"
#include "link/osc/OscMessages.h"
#include "link/Prompter.h"

#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{
    using benchsupport::ScriptedAnswers;
    using benchsupport::SimProcess;
    using benchsupport::SyncFinished;

    constexpr int resendAfterMs = 500;

    /** The addresses of one full pull, in order. */
    std::vector<std::string> pullAddresses (const Croot& root)
    {
        std::vector<std::string> list;
        for (int i = 0; i < osc::OscCom::statusListSize (1); ++i)
            list.emplace_back (osc::OscCom::statusAddress (i));
        for (const auto* node : root.getSyncNodes())
            list.emplace_back (node->getPath());
        return list;
    }

    //==============================================================================
    /** The editor's controller, queue and trees, on the benchmark's (message) thread. */
    struct Editor
    {
        Editor()
        {
            loadFactoryDefaults (*root, 1);
            com = std::make_unique<osc::OscCom> (*root, *local);
            queue = std::make_unique<CmessageQueue> (*root);
            queue->setSender (com.get());
            com->setQueue (queue.get());
            com->setProgressListener (&finished);
            setPrompter (&answers);
            queue->startThread();
        }

        ~Editor()
        {
            setPrompter (nullptr);
            queue->stopThread (2000);
        }

        /** One connection with the given answers, until its synchronisation ends. */
        void synchronise (std::deque<int> direction)
        {
            auto& network = *local->setup->network;
            network.ipaddr->setString ("127.0.0.1", 9);
            network.xmodel->setString ("DK18", 4);
            answers.next = std::move (direction);

            com->startConnection();
            while (! finished.done)
                juce::dispatchNextMessageOnSystemQueue (false);
            com->disconnect();
        }

        std::unique_ptr<Croot> root = std::make_unique<Croot>();
        std::unique_ptr<Clocal> local = std::make_unique<Clocal>();
        ScriptedAnswers answers;
        SyncFinished finished;
        std::unique_ptr<osc::OscCom> com;
        std::unique_ptr<CmessageQueue> queue;
    };

    Editor* editor = nullptr;
    double bareSeconds = 0.0;
    double pullSeconds = 0.0;
    double pushSeconds = 0.0;

    //==============================================================================
    /** One blocking socket: send a get, wait for the answer of that address. */
    void bareLoop (benchmark::State& state)
    {
        const auto addresses = pullAddresses (*editor->root);

        const int fd = ::socket (AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons (mixerPort);
        to.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        ::connect (fd, reinterpret_cast<const sockaddr*> (&to), sizeof (to));

        char request[requestBufferSize];
        char reply[2048];

        for (auto _ : state)
        {
            for (const auto& address : addresses)
            {
                const int size = buildRequest (address.c_str(), request, sizeof (request));
                for (bool answered = false; ! answered;)
                {
                    ::send (fd, request, static_cast<size_t> (size), 0);
                    pollfd p { fd, POLLIN, 0 };
                    while (! answered && ::poll (&p, 1, resendAfterMs) == 1)
                    {
                        const auto n = ::recv (fd, reply, sizeof (reply) - 1, 0);
                        reply[n > 0 ? n : 0] = 0;
                        answered = n > 0 && address == reply;
                    }
                }
            }
        }

        ::close (fd);
        state.counters["round trips"] = static_cast<double> (addresses.size());
    }

    void controllerPull (benchmark::State& state)
    {
        for (auto _ : state)
            editor->synchronise ({ 0 });
        state.counters["round trips"] = static_cast<double> (pullAddresses (*editor->root).size());
    }

    void controllerPush (benchmark::State& state)
    {
        for (auto _ : state)
            editor->synchronise ({ 1, 0 });
        state.counters["nodes"] = static_cast<double> (editor->root->getSyncNodes().size());
    }

    /** Keeps the mean real time of each run for the summary line. */
    class SummaryReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);
            for (const auto& run : runs)
            {
                if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                    continue;
                const double seconds = run.real_accumulated_time / static_cast<double> (run.iterations);
                const auto name = run.benchmark_name();
                if (name.rfind ("bare", 0) == 0)
                    bareSeconds = seconds;
                else if (name.rfind ("controller pull", 0) == 0)
                    pullSeconds = seconds;
                else if (name.rfind ("controller push", 0) == 0)
                    pushSeconds = seconds;
            }
        }
    };
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    SimProcess sim ({ "--model", "DK18" });
    if (! sim.isReady())
    {
        std::fprintf (stderr, "vorna_link_bench: the simulated mixer did not start (run inside netns-run)\n");
        return 1;
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    Editor e;
    editor = &e;
    e.synchronise ({ 2 });   // the first connection re-targets the socket (a 200 ms pause)

    benchmark::RegisterBenchmark ("bare request/response loop", bareLoop)->UseRealTime()->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("controller pull", controllerPull)->UseRealTime()->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("controller push", controllerPush)->UseRealTime()->Unit (benchmark::kMillisecond)->Iterations (2);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    if (bareSeconds > 0.0 && pullSeconds > 0.0)
        std::printf ("\npull %.1f ms, bare loop %.1f ms: %.2fx the bare loop (goal: at most 3x)\n",
                     pullSeconds * 1000.0, bareSeconds * 1000.0, pullSeconds / bareSeconds);
    if (pushSeconds > 0.0)
        std::printf ("push %.0f ms (floor about 3500 ms: 5 ms per node)\n", pushSeconds * 1000.0);

    editor = nullptr;
    benchmark::Shutdown();
    return 0;
}
