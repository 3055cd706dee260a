// The editor's start-up and memory: time from process start to the first
// painted main window, resident memory after start-up and after a full
// Mixer -> PC synchronisation with the simulated mixer. Goals on these
// machines: under 0.5 s and under 80 MB. Then, as a Google Benchmark, the time
// from building a main window to the end of its start-up step (first paint,
// commands, window restore and the first discovery probes, which pause 20 ms
// each), without the teardown.
//
// Needs a display and starts vorna-mixer-sim: run inside the loopback-only
// namespace with a virtual display, e.g.
//   ../shared/tools/netns-run xvfb-run -a build/vorna_shell_bench

#include "tests/support/GuiTestApplication.h"

#include "app/shell/GuiPrompter.h"
#include "app/shell/MainApplication.h"
#include "app/shell/MainContentComponent.h"
#include "app/shell/MainWindow.h"
#include "app/controls/TreeText.h"

#include "link/OscCom.h"
#include "link/UdpConnection.h"

#include "model/Clocal.h"
#include "model/Model.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace juce
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! condition())
        {
            while (juce::dispatchNextMessageOnSystemQueue (true))
                if (condition())
                    return true;
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep (1);
        }
        return true;
    }

    /** Seconds since the process started, from the kernel's start time. */
    double secondsSinceProcessStart()
    {
        std::ifstream stat ("/proc/self/stat");
        std::string text ((std::istreambuf_iterator<char> (stat)), std::istreambuf_iterator<char>());
        std::istringstream fields (text.substr (text.rfind (')') + 2));
        std::string field;
        for (int i = 3; i <= 22; ++i)
            fields >> field;   // field 22: start time in clock ticks after boot
        const double started = std::stod (field) / (double) ::sysconf (_SC_CLK_TCK);

        std::ifstream uptime ("/proc/uptime");
        double now = 0.0;
        uptime >> now;
        return now - started;
    }

    double residentMegabytes()
    {
        std::ifstream status ("/proc/self/status");
        std::string line;
        while (std::getline (status, line))
            if (line.rfind ("VmRSS:", 0) == 0)
                return std::stod (line.substr (6)) / 1024.0;
        return 0.0;
    }

    pid_t startSimulatedMixer (const juce::File& output)
    {
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            const int f = ::open (output.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2 (f, 1);
            ::execl (VORNA_SIM_PROGRAM, VORNA_SIM_PROGRAM, "--name", "Bench", (char*) nullptr);
            ::_exit (127);
        }
        return pid;
    }

    /** The connection page's part and the user's answer: find the mixer on
        loopback, connect, pull. True once synchronised. */
    bool pullFromSimulatedMixer (MainContentComponent& content)
    {
        auto& com = content.getController();
        auto& network = *getLocalRoot()->setup->network;
        com.retarget ("127.0.0.1");

        for (auto* p : { network.xname, network.ipaddr, network.xmodel })
        {
            const std::string text = p == network.xname ? "Bench" : p == network.ipaddr ? "127.0.0.1" : "DK18";
            p->setString (text.data(), (int) text.size());
        }
        com.startConnection();

        if (! pumpUntil ([] { return GuiPrompter::findQuestion ("Synchronize (recommended)") != nullptr; }, 5000))
            return false;
        GuiPrompter::pressButton ("Synchronize (recommended)", "Mixer -> PC");
        return pumpUntil ([&network] { return network.sync->getStep() == 1; }, 60000);
    }

    void BM_MainWindowStartUp (benchmark::State& state)
    {
        for (auto _ : state)
        {
            const auto before = MainContentComponent::getFirstPaintTicks();
            const auto start = juce::Time::getHighResolutionTicks();
            auto window = std::make_unique<TaviApplication::MainWindow>();
            window->onQuitRequested = [] {};
            window->getContent().repaint();
            pumpUntil ([&window] { return window->isStartupComplete(); }, 5000);
            const auto painted = juce::Time::getHighResolutionTicks();
            state.SetIterationTime (juce::Time::highResolutionTicksToSeconds (painted - start));
            TaviApplication::closeMainWindow (window);
            benchmark::DoNotOptimize (before);
        }
    }
    BENCHMARK (BM_MainWindowStartUp)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);

    class BenchApplication : public guitest::GuiTestApplication
    {
    public:
        // A quit request from the system must not cut the measurements short.
        BenchApplication() : GuiTestApplication ("vorna_shell_bench", false) {}

        int run (int& argc, char** argv) override
        {
            const auto folder = juce::File::createTempFile ("vorna-bench");
            folder.createDirectory();
            ::setenv ("VORNA_CONFIG_DIR", folder.getFullPathName().toRawUTF8(), 1);

            auto window = std::make_unique<TaviApplication::MainWindow>();
            window->onQuitRequested = [] {};
            const bool painted = pumpUntil ([] { return MainContentComponent::getFirstPaintTicks() != 0; }, 10000);
            const double startup = secondsSinceProcessStart();
            pumpUntil ([&window] { return window->isStartupComplete(); }, 5000);
            const double afterStart = residentMegabytes();

            std::printf ("start-up to first painted main window: %.0f ms%s (goal < 500 ms)\n",
                         startup * 1000.0, painted ? "" : " (never painted)");
            std::printf ("resident memory after start-up: %.1f MB (goal < 80 MB)\n", afterStart);

            const auto simOutput = juce::File::createTempFile ("vorna-bench-sim.out");
            const pid_t sim = startSimulatedMixer (simOutput);
            pumpUntil ([&simOutput] { return simOutput.loadFileAsString().contains ("listening"); }, 10000);

            const auto pullStart = juce::Time::getMillisecondCounterHiRes();
            if (pullFromSimulatedMixer (window->getContent()))
            {
                std::printf ("full Mixer -> PC synchronisation: %.0f ms\n", juce::Time::getMillisecondCounterHiRes() - pullStart);
                std::printf ("resident memory after a full synchronisation: %.1f MB (goal < 80 MB)\n", residentMegabytes());
            }
            else
            {
                std::printf ("synchronisation with the simulated mixer did not complete\n");
            }
            std::fflush (stdout);

            window->getContent().getController().disconnect();
            TaviApplication::closeMainWindow (window);
            ::kill (sim, SIGTERM);
            ::waitpid (sim, nullptr, 0);
            simOutput.deleteFile();

            benchmark::Initialize (&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();

            ::unsetenv ("VORNA_CONFIG_DIR");
            folder.deleteRecursively();
            return 0;
        }
    };
}

START_JUCE_APPLICATION (BenchApplication)
