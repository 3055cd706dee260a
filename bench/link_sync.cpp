// A full pull (the 79-address status list and the 693 nodes) by the editor's
// controller against the simulated mixer, beside a bare UDP loop that makes
// the same round trips to the same mixer: the loop is the limit of loopback
// and of the mixer itself. Goals, side by side in one run:
// - on loopback, the controller's pull within 3x the bare loop;
// - the whole `vorna-cli pull`, connecting included, under 100 ms;
// - against a mixer that answers 2 ms late, the pull under 0.4 s (772 round
//   trips one at a time would take over 1.5 s; that run is shown too).
// Also the push, whose 5 ms pause per node puts its floor at about 3.5 s.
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
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
    using benchsupport::ScriptedAnswers;
    using benchsupport::SimProcess;
    using benchsupport::SyncFinished;

    constexpr int resendAfterMs = 500;
    constexpr int latencyMs = 2;
    constexpr double bareGoalRatio = 3.0;
    constexpr double cliGoalMs = 100.0;
    constexpr double latencyGoalMs = 400.0;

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
    std::unique_ptr<SimProcess> sim;
    double bareSeconds = 0.0;
    double pullSeconds = 0.0;
    double cliSeconds = 0.0;
    double pushSeconds = 0.0;
    double latencyPullSeconds = 0.0;
    double latencyOneByOneSeconds = 0.0;
    std::size_t roundTrips = 0;

    bool startSim (std::vector<std::string> extra)
    {
        sim.reset();   // frees the port first
        extra.insert (extra.end(), { "--model", "DK18" });
        sim = std::make_unique<SimProcess> (std::move (extra));
        return sim->isReady();
    }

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

    /** vorna-cli as a user runs it: a fresh process that connects, pulls and
        writes the scene. */
    void cliPull (benchmark::State& state)
    {
        const std::string program = VORNA_CLI_PROGRAM;
        std::vector<std::string> arguments { program, "--quiet", "--mixer", "127.0.0.1", "pull", "/dev/null" };
        std::vector<char*> argv;
        for (auto& a : arguments)
            argv.push_back (a.data());
        argv.push_back (nullptr);

        for (auto _ : state)
        {
            pid_t pid = 0;
            int status = 0;
            if (::posix_spawn (&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0
                || ::waitpid (pid, &status, 0) != pid || ! WIFEXITED (status) || WEXITSTATUS (status) != 0)
            {
                state.SkipWithError ("vorna-cli pull failed");
                return;
            }
        }
    }

    /** The same pull against a mixer whose every answer is latencyMs late. */
    void latencyPull (benchmark::State& state)
    {
        if (! startSim ({ "--latency", std::to_string (latencyMs) }))
        {
            state.SkipWithError ("the simulated mixer did not start");
            return;
        }

        editor->com->setPullWindow (static_cast<int> (state.range (0)));
        for (auto _ : state)
            editor->synchronise ({ 0 });
        editor->com->setPullWindow (osc::OscCom::defaultPullWindow);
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
                else if (name.rfind ("vorna-cli pull", 0) == 0)
                    cliSeconds = seconds;
                else if (name.rfind ("pull, answers 2 ms late", 0) == 0)
                    (name.find ("window:1/") != std::string::npos ? latencyOneByOneSeconds : latencyPullSeconds) = seconds;
            }
        }
    };
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (! startSim ({}))
    {
        std::fprintf (stderr, "vorna_link_bench: the simulated mixer did not start (run inside netns-run)\n");
        return 1;
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    Editor e;
    editor = &e;
    e.synchronise ({ 2 });   // the first connection re-targets the socket
    roundTrips = pullAddresses (*e.root).size();

    // The simulated mixer is restarted with a latency by the last ones: they run last.
    benchmark::RegisterBenchmark ("bare request/response loop", bareLoop)->UseRealTime()->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("controller pull", controllerPull)->UseRealTime()->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("vorna-cli pull", cliPull)->UseRealTime()->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("controller push", controllerPush)->UseRealTime()->Unit (benchmark::kMillisecond)->Iterations (2);
    benchmark::RegisterBenchmark ("pull, answers 2 ms late", latencyPull)
        ->Arg (osc::OscCom::defaultPullWindow)->Arg (1)->ArgName ("window")
        ->UseRealTime()->Unit (benchmark::kMillisecond)->Iterations (3);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    auto verdict = [] (bool met) { return met ? "met" : "NOT met"; };
    std::printf ("\n");
    if (bareSeconds > 0.0 && pullSeconds > 0.0)
        std::printf ("loopback: pull %.1f ms, bare loop %.1f ms: %.2fx the bare loop (goal: at most %.0fx): %s\n",
                     pullSeconds * 1000.0, bareSeconds * 1000.0, pullSeconds / bareSeconds, bareGoalRatio,
                     verdict (pullSeconds / bareSeconds <= bareGoalRatio));
    if (cliSeconds > 0.0)
        std::printf ("loopback: vorna-cli pull, connecting included, %.1f ms (goal: under %.0f ms): %s\n",
                     cliSeconds * 1000.0, cliGoalMs, verdict (cliSeconds * 1000.0 < cliGoalMs));
    if (latencyPullSeconds > 0.0)
    {
        const double oneByOneMs = static_cast<double> (roundTrips) * latencyMs;
        std::printf ("answers %d ms late: pull %.0f ms against %zu x %d ms = %.0f ms one at a time: %.1fx faster"
                     " (goal: under %.0f ms): %s\n",
                     latencyMs, latencyPullSeconds * 1000.0, roundTrips, latencyMs, oneByOneMs,
                     oneByOneMs / (latencyPullSeconds * 1000.0), latencyGoalMs,
                     verdict (latencyPullSeconds * 1000.0 < latencyGoalMs));
        if (latencyOneByOneSeconds > 0.0)
            std::printf ("answers %d ms late, window 1 (one at a time): pull %.0f ms\n", latencyMs, latencyOneByOneSeconds * 1000.0);
    }
    if (pushSeconds > 0.0)
        std::printf ("push %.0f ms (floor about 3500 ms: 5 ms per node)\n", pushSeconds * 1000.0);

    editor = nullptr;
    sim.reset();
    benchmark::Shutdown();
    return 0;
}
