// What the editor costs when nobody touches it, as the whole process and per
// thread, each figure printed with its goal:
//   - offline at rest, the main window showing the mixer page: under 1 % of a core;
//   - connected to vorna-mixer-sim after a Mixer -> PC pull, the mixer page
//     showing and meter streams 1 and 6 running: under 5 %;
//   - the same with the Channel tab showing: under 5 %;
//   - the mixer page with the main section showing Main LR as bus master, and
//     streams 1, 6 and 8 at the fastest rate: under 5 %.
// First, as the floor the editor cannot go below, an empty window of the same
// size: the toolkit's window on Linux runs a repaint timer at the display's
// rate (100 Hz where the display gives none, as on a virtual one).
//
// The editor runs here as it does for a user: its main window on the
// application's own message loop (no polling loop of the benchmark's on the
// message thread, which would cost more than what is measured). A driver
// thread sets each state up through the message thread, waits, then reads
// every thread's CPU time from /proc/self/task over the measuring time.
//
// Opens sockets and needs a display: run inside the loopback-only namespace,
//   ../shared/tools/netns-run xvfb-run -a build/vorna_rest_bench [seconds]

#include "tests/shell/ShellConnectSupport.h"
#include "tests/support/GuiTestApplication.h"
#include "views/mixer/MainSection.h"
#include "link/OscSub.h"
#include "model/MeterStreams.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

using namespace shelltest;

namespace
{
    int measuredSeconds = 20;
    constexpr int settleMs = 3000;

    /** CPU ticks (user + system) of every thread of this process, by id. */
    struct ThreadTimes
    {
        std::map<int, std::pair<std::string, long>> byId;

        static ThreadTimes read()
        {
            ThreadTimes t;
            for (const auto& entry : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
            {
                const int id = entry.getFileName().getIntValue();
                std::ifstream stat ((entry.getFullPathName() + "/stat").toStdString());
                std::string line;
                std::getline (stat, line);
                const auto close = line.rfind (')');
                const auto open = line.find ('(');
                if (close == std::string::npos || open == std::string::npos)
                    continue;
                const auto name = line.substr (open + 1, close - open - 1);
                std::istringstream fields (line.substr (close + 2));
                std::string field;
                long utime = 0, stime = 0;
                for (int k = 3; k <= 15 && fields >> field; ++k)
                {
                    if (k == 14) utime = std::stol (field);
                    if (k == 15) stime = std::stol (field);
                }
                t.byId[id] = { name, utime + stime };
            }
            return t;
        }
    };

    /** Prints the share of a core the process and each of its threads used
        between two readings; returns the process's share. */
    double floorPercent = -1.0;   // the empty window's, once measured

    double report (const char* state, double goal, const ThreadTimes& before, const ThreadTimes& after, double seconds)
    {
        const double ticksPerSecond = (double) sysconf (_SC_CLK_TCK);
        std::map<std::string, long> byName;
        long total = 0;
        for (const auto& [id, t] : after.byId)
        {
            const auto b = before.byId.find (id);
            const long used = t.second - (b != before.byId.end() ? b->second.second : 0);
            byName[t.first] += used;
            total += used;
        }

        const double percent = 100.0 * total / ticksPerSecond / seconds;
        if (goal <= 0.0)
            std::printf ("%-44s %6.2f %% of a core\n", state, percent);
        else
            std::printf ("%-44s %6.2f %% of a core (goal < %.0f %%) %s; %.2f %% above the floor\n", state, percent, goal,
                         percent < goal ? "ok" : "OVER", percent - floorPercent);
        for (const auto& [name, used] : byName)
            std::printf ("    %-20s %6.2f %%\n", name.c_str(), 100.0 * used / ticksPerSecond / seconds);
        std::fflush (stdout);
        return percent;
    }

    /** Runs f on the message thread and waits for it (at most 10 s). */
    template <typename F>
    auto onMessageThread (F&& f)
    {
        using Result = decltype (f());
        Result result {};
        juce::WaitableEvent done;
        juce::MessageManager::callAsync ([&] { result = f(); done.signal(); });
        done.wait (10000);
        return result;
    }

    bool waitUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        for (int waited = 0; waited < timeoutMs; waited += 50)
        {
            if (onMessageThread (condition))
                return true;
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
        return false;
    }

    void sleepMs (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }

    double measure (const char* state, double goal)
    {
        sleepMs (settleMs);
        const auto before = ThreadTimes::read();
        sleepMs (measuredSeconds * 1000);
        return report (state, goal, before, ThreadTimes::read(), measuredSeconds);
    }

    class RestBenchApplication : public guitest::GuiTestApplication
    {
    public:
        RestBenchApplication() : GuiTestApplication ("vorna_rest_bench") {}

        void initialise (const juce::String& commandLine) override
        {
            if (commandLine.trim().getIntValue() > 0)
                measuredSeconds = commandLine.trim().getIntValue();

            // First the floor: an empty window of the main window's size, which
            // costs what the toolkit's window alone costs on this display.
            emptyWindow.setSize (1154, 712);
            emptyWindow.addToDesktop (0);
            emptyWindow.setVisible (true);
            driver = std::thread ([this] { drive(); });
        }

        void shutdown() override
        {
            if (driver.joinable())
                driver.join();
            if (editor != nullptr)
                editor->content().getController().setConnectionEvents (&editor->content().getMixerFinder());
            editor.reset();
            sim.reset();
            data.reset();
        }

    protected:
        int run (int&, char**) override { return 0; }

    private:
        void drive()
        {
            const bool ok = runStates();
            juce::MessageManager::callAsync ([this, ok] { setApplicationReturnValue (ok ? 0 : 1); quit(); });
        }

        bool runStates()
        {
            std::printf ("%d s per state, after %d ms to settle\n", measuredSeconds, settleMs);
            floorPercent = measure ("floor: an empty window of the same size", 0.0);

            onMessageThread ([this]
            {
                emptyWindow.removeFromDesktop();
                data = std::make_unique<PrivateDataFolder>();
                sim = std::make_unique<SimulatedMixer> (std::vector<std::string> { "--model", "DK18" });
                editor = std::make_unique<Editor>();
                return true;
            });

            if (! sim->ready || ! waitUntil ([this] { return editor->getWindow().isStartupComplete(); }, 10000))
            {
                std::printf ("the editor or the simulated mixer did not start\n");
                return false;
            }

            measure ("offline at rest, mixer page", 1.0);

            if (! connect())
            {
                std::printf ("could not connect to the simulated mixer\n");
                return false;
            }
            measure ("connected, mixer page, streams 1 and 6", 5.0);

            onMessageThread ([this]
            {
                auto& content = editor->content();
                getMixerRoot()->localprefs->updrate[0]->setStep (0);   // the fastest rate
                content.getMainSection().setBusMaster (MainSection::mainBusMaster);
                content.getSubscriptions().subscribeMeters (MeterStream::dca);
                content.getSubscriptions().resubscribeActive();
                return true;
            });
            measure ("connected, main section (Main LR), streams 1, 6, 8 fastest", 5.0);

            onMessageThread ([this] { editor->content().getMixerPage().selectTab (FaderSection::channelTab); return true; });
            measure ("connected, Channel tab", 5.0);
            return true;
        }

        bool connect()
        {
            auto& com = editor->content().getController();
            onMessageThread ([&] { com.setConnectionEvents (&answers); com.retarget ("127.0.0.1"); return true; });
            if (! waitUntil ([&] { if (answers.count == 0) com.getConnection()->probe ("127.0.0.1"); return answers.count > 0; }, 5000))
                return false;

            onMessageThread ([&]
            {
                setText (network().xname, answers.name);
                setText (network().ipaddr, answers.ip);
                setText (network().xmodel, answers.model);
                com.startConnection();
                return true;
            });

            return waitUntil ([] { return GuiPrompter::findQuestion (directionTitle) != nullptr; }, 10000)
                   && onMessageThread ([] { return GuiPrompter::pressButton (directionTitle, "Mixer -> PC"); })
                   && waitUntil ([] { return network().sync->getStep() == 1; }, 60000);
        }

        juce::Component emptyWindow;
        std::unique_ptr<PrivateDataFolder> data;
        std::unique_ptr<SimulatedMixer> sim;
        std::unique_ptr<Editor> editor;
        Answers answers;
        std::thread driver;
    };
}

START_JUCE_APPLICATION (RestBenchApplication)
