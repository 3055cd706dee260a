// What keeping the link costs when nothing happens: the CPU time per second
// of the editor's worker threads (UDP receive, change queue, subscriptions),
// read from each thread's own CPU clock over a window of real time, while
// connected and synchronised to the simulated mixer with meter streams 1 and 6
// flowing and the background refresh running, and while not connected (the
// mixer found by the keep-alive probes, the connection page's status refresh
// running). Goals: under 0.3 % of one core idle and not connected, under
// 1.5 % connected.
//
// Opens sockets and starts vorna-mixer-sim: run only inside
// ../shared/tools/netns-run (e.g. netns-run build/vorna_link_idle_bench).

#include "bench/LinkBenchSupport.h"

#include "link/CmessageQueue.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/Prompter.h"

#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace
{
    using benchsupport::ScriptedAnswers;
    using benchsupport::SimProcess;
    using benchsupport::SyncFinished;

    constexpr int windowMs = 10000;       // one measurement
    constexpr double idleGoalPercent = 0.3;
    constexpr double connectedGoalPercent = 1.5;

    /** Takes the records a main component would; the views' work is not measured. */
    class Views : public juce::MessageListener
    {
    public:
        void handleMessage (const juce::Message&) override { ++records; }
        long records = 0;
    };

    /** CPU time of one thread so far, in seconds. */
    double cpuSeconds (const juce::Thread& thread)
    {
        clockid_t clock {};
        timespec t {};
        const auto id = reinterpret_cast<pthread_t> (thread.getThreadId());
        if (id == pthread_t {} || ::pthread_getcpuclockid (id, &clock) != 0 || ::clock_gettime (clock, &t) != 0)
            return 0.0;
        return static_cast<double> (t.tv_sec) + static_cast<double> (t.tv_nsec) * 1e-9;
    }

    /** The editor's link objects on the benchmark's (message) thread, started
        in the main component's order. */
    struct Editor
    {
        Editor()
        {
            loadFactoryDefaults (*root, 1);
            com = std::make_unique<osc::OscCom> (*root, *local);
            subscriptions = std::make_unique<OscSub> (*com, *root, *local);
            com->setSubscriptions (subscriptions.get());
            queue = std::make_unique<CmessageQueue> (*root);
            queue->setListener (&views);
            queue->setSender (com.get());
            com->setQueue (queue.get());
            com->setProgressListener (&finished);
            setPrompter (&answers);
            subscriptions->startThread();
            queue->startThread();
        }

        ~Editor()
        {
            setPrompter (nullptr);
            com->cancelSynchronisation();
            com->stopThread (osc::OscCom::stopTimeoutMs);
            subscriptions->stopThread (500);
            queue->stopThread (2000);
            com->setSubscriptions (nullptr);
            subscriptions.reset();
            queue.reset();
            com.reset();
        }

        void runMessagesFor (int ms)
        {
            const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (ms);
            while (static_cast<juce::int32> (end - juce::Time::getMillisecondCounter()) > 0)
                juce::dispatchNextMessageOnSystemQueue (false);   // ticks wake it at least every 50 ms
        }

        /** Mixer -> PC, as the connection page would start it. */
        bool connect()
        {
            auto& network = *local->setup->network;
            network.ipaddr->setString ("127.0.0.1", 9);
            network.xmodel->setString ("DK18", 4);
            network.connect->setStep (1);
            answers.next = { 0 };

            com->startConnection();
            while (! finished.done)
                juce::dispatchNextMessageOnSystemQueue (false);
            return com->isConnected() && network.sync->getStep() == 1;
        }

        std::unique_ptr<Croot> root = std::make_unique<Croot>();
        std::unique_ptr<Clocal> local = std::make_unique<Clocal>();
        ScriptedAnswers answers;
        SyncFinished finished;
        Views views;
        std::unique_ptr<osc::OscCom> com;
        std::unique_ptr<OscSub> subscriptions;
        std::unique_ptr<CmessageQueue> queue;
    };

    Editor* editor = nullptr;
    double connectedPercent = 0.0;
    double idlePercent = 0.0;

    /** One window of real time; the workers' CPU time as a share of it. */
    double measure (benchmark::State& state)
    {
        const juce::Thread* workers[] = { editor->com->getConnection(), editor->queue.get(), editor->subscriptions.get() };
        const char* names[] = { "UDP receive %", "queue %", "subscriptions %" };
        double before[3], after[3];
        double total = 0.0;

        for (auto _ : state)
        {
            for (int i = 0; i < 3; ++i)
                before[i] = cpuSeconds (*workers[i]);
            const auto start = juce::Time::getMillisecondCounterHiRes();

            editor->runMessagesFor (windowMs);

            const double seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
            for (int i = 0; i < 3; ++i)
                after[i] = cpuSeconds (*workers[i]);

            total = 0.0;
            for (int i = 0; i < 3; ++i)
            {
                const double percent = 100.0 * (after[i] - before[i]) / seconds;
                state.counters[names[i]] = percent;
                total += percent;
            }
            state.counters["workers %"] = total;
        }

        return total;
    }

    void connectedWithStreams (benchmark::State& state)
    {
        if (! editor->com->isConnected())
        {
            if (! editor->connect())
            {
                state.SkipWithError ("the synchronisation with the simulated mixer failed");
                return;
            }
            editor->runMessagesFor (1000);   // the streams are flowing
        }

        const auto recordsBefore = editor->views.records;
        connectedPercent = measure (state);
        state.counters["records/s"] = static_cast<double> (editor->views.records - recordsBefore) * 1000.0 / windowMs;
    }

    void idleNotConnected (benchmark::State& state)
    {
        if (editor->com->isConnected())
        {
            editor->com->disconnect();
            editor->runMessagesFor (3000);   // the next probe finds the mixer again
        }

        idlePercent = measure (state);
    }
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    SimProcess sim ({ "--model", "DK18" });
    if (! sim.isReady())
    {
        std::fprintf (stderr, "link idle bench: the simulated mixer did not start (run inside netns-run)\n");
        return 1;
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    auto e = std::make_unique<Editor>();
    editor = e.get();

    benchmark::RegisterBenchmark ("connected, streams 1 and 6", connectedWithStreams)
        ->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("idle, not connected", idleNotConnected)
        ->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    auto verdict = [] (bool met) { return met ? "met" : "NOT met"; };
    std::printf ("\nworker threads (UDP receive + queue + subscriptions), share of one core:\n"
                 "  connected, streams 1 and 6, background refresh: %.2f %% (goal: under %.1f %%): %s\n"
                 "  idle, not connected:                            %.2f %% (goal: under %.1f %%): %s\n",
                 connectedPercent, connectedGoalPercent, verdict (connectedPercent < connectedGoalPercent),
                 idlePercent, idleGoalPercent, verdict (idlePercent < idleGoalPercent));

    editor = nullptr;
    e.reset();
    benchmark::Shutdown();
    return 0;
}
