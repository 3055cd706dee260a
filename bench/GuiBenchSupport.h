#pragma once

// What the GUI-thread CPU benchmarks share: a link that says it is connected,
// a window on the (virtual) desktop for the page under test, the measuring
// loop that feeds the page and runs the message loop for a fixed time, and
// the application that windows need before the benchmarks can run.
//
// Everything here runs on the message thread; the benchmark body is called
// from the application's initialise().

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/support/GuiTestApplication.h"

#include "model/LinkStatus.h"

#include <cmath>
#include <cstdint>
#include <ctime>

namespace juce
{
    // JUCE's own message-loop step (defined by its Linux event loop).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace benchsupport
{
    constexpr int streamPeriodMs = 50;   // the fastest subscription rate
    constexpr int measuredSeconds = 10;

    /** Tells the pages they are connected for as long as it lives. */
    struct Connected : LinkStatus
    {
        Connected() { setLinkStatus (this); }
        ~Connected() override { setLinkStatus (nullptr); }
        bool isConnected() const override { return true; }
        int modelIndex() const override { return 0; }
    };

    /** CPU time of the calling thread only, so other threads do not count. */
    inline double threadCpuSeconds()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return double (t.tv_sec) + double (t.tv_nsec) * 1e-9;
    }

    /** A slow programme per entry, different for every entry, in 1/256 dB. */
    inline int16_t level (int entry, double seconds)
    {
        const double dB = -24.0 + 20.0 * std::sin (seconds * (1.3 + 0.07 * entry) + entry)
                          + 4.0 * std::sin (seconds * 11.0 + 3.0 * entry);
        return static_cast<int16_t> (std::lround (juce::jlimit (-90.0, 0.0, dB) * 256.0));
    }

    /** A desktop window the size of the page, showing it; the page is not
        owned and must outlive the window. */
    class DesktopHost
    {
    public:
        explicit DesktopHost (juce::Component& pageToShow) : page (pageToShow)
        {
            window.setSize (page.getWidth(), page.getHeight());
            window.addAndMakeVisible (page);
            window.addToDesktop (0);
            window.setVisible (true);
        }

        ~DesktopHost()
        {
            window.removeFromDesktop();
            window.removeChildComponent (&page);
        }

    private:
        juce::Component& page;
        juce::Component window;
    };

    /** For every iteration: calls feed (secondsSinceStart) every streamPeriodMs
        and runs the message loop in between, for measuredSeconds; then reports
        the GUI thread's CPU share and the updates fed per second. */
    template <typename Feed>
    void measureGuiCpu (benchmark::State& state, Feed&& feed)
    {
        for (auto _ : state)
        {
            const double wallStart = juce::Time::getMillisecondCounterHiRes();
            const double cpuStart = threadCpuSeconds();
            double nextFeed = wallStart;
            int updates = 0;

            while (juce::Time::getMillisecondCounterHiRes() - wallStart < measuredSeconds * 1000.0)
            {
                const double now = juce::Time::getMillisecondCounterHiRes();
                if (now >= nextFeed)
                {
                    feed ((now - wallStart) / 1000.0);
                    ++updates;
                    nextFeed += streamPeriodMs;
                }

                while (juce::dispatchNextMessageOnSystemQueue (true))
                {
                }
                juce::Thread::sleep (1);
            }

            const double wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wallStart) / 1000.0;
            const double cpu = threadCpuSeconds() - cpuStart;
            state.SetIterationTime (wallSeconds);
            state.counters["gui_cpu_percent"] = 100.0 * cpu / wallSeconds;
            state.counters["updates_per_s"] = updates / wallSeconds;
        }
    }

    /** Windows need a running application; this one runs the registered
        benchmarks and quits. */
    class BenchApplication : public guitest::GuiTestApplication
    {
    public:
        explicit BenchApplication (juce::String programName) : GuiTestApplication (std::move (programName)) {}

        int run (int& argc, char** argv) override
        {
            benchmark::Initialize (&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        }
    };
}
