// GUI-thread CPU time of the mixer page (the "Mixer" tab over the 21 channel
// strips) while meter stream 1 arrives at the fastest rate (every 50 ms), on a
// real (virtual) display: the page in a desktop window, moving levels on every
// strip meter, the message loop painting what changed. Goal: under 5 % of one
// core. Run under xvfb-run.

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/DefaultLookAndFeel.h"
#include "model/Model.h"
#include "views/mixer/FaderSection.h"
#include "model/LinkStatus.h"

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

namespace juce
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    constexpr int streamPeriodMs = 50;   // the fastest subscription rate
    constexpr int measuredSeconds = 10;

    struct Connected : LinkStatus
    {
        Connected() { setLinkStatus (this); }
        ~Connected() override { setLinkStatus (nullptr); }
        bool isConnected() const override { return true; }
        int modelIndex() const override { return 0; }
    };

    double threadCpuSeconds()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return double (t.tv_sec) + double (t.tv_nsec) * 1e-9;
    }

    /** A slow programme per entry, different for every entry, in 1/256 dB. */
    int16_t level (int entry, double seconds)
    {
        const double dB = -24.0 + 20.0 * std::sin (seconds * (1.3 + 0.07 * entry) + entry)
                          + 4.0 * std::sin (seconds * 11.0 + 3.0 * entry);
        return static_cast<int16_t> (std::lround (juce::jlimit (-90.0, 0.0, dB) * 256.0));
    }

    void BM_MixerPageGuiCpu (benchmark::State& state)
    {
        buildModel();
        Connected link;
        DefaultLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        FaderSection page;
        page.selectTab (FaderSection::mixerTab);
        juce::Component window;
        window.setSize (page.getWidth(), page.getHeight());
        window.addAndMakeVisible (page);
        window.addToDesktop (0);
        window.setVisible (true);

        std::vector<int16_t> block (100);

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
                    const double seconds = (now - wallStart) / 1000.0;
                    for (int i = 0; i < 100; ++i)
                        block[(size_t) i] = level (i, seconds);
                    page.handleChange (ChangeRecord::make ('M', 1, 1, block.data()));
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

        window.removeFromDesktop();
        window.removeChildComponent (&page);
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
}

BENCHMARK (BM_MixerPageGuiCpu)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

namespace
{
    // Windows need a running application (its name names them for the window system).
    class BenchApplication : public juce::JUCEApplicationBase
    {
    public:
        const juce::String getApplicationName() override { return "vorna_mixer_bench"; }
        const juce::String getApplicationVersion() override { return "0"; }
        bool moreThanOneInstanceAllowed() override { return true; }
        void anotherInstanceStarted (const juce::String&) override {}
        void suspended() override {}
        void resumed() override {}
        void systemRequestedQuit() override { quit(); }
        void unhandledException (const std::exception*, const juce::String&, int) override {}
        void shutdown() override {}

        void initialise (const juce::String&) override
        {
            std::vector<std::string> arguments { "vorna_mixer_bench" };
            for (const auto& a : getCommandLineParameterArray())
                arguments.push_back (a.toStdString());
            std::vector<char*> argv;
            for (auto& a : arguments)
                argv.push_back (a.data());
            int argc = static_cast<int> (argv.size());

            benchmark::Initialize (&argc, argv.data());
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            quit();
        }
    };
}

START_JUCE_APPLICATION (BenchApplication)
