#pragma once

// vorna-mixer-sim as a child process, for the tests and benchmarks that talk
// to it (all of which run inside the loopback-only namespace).
// VORNA_SIM_PROGRAM is its path.

#include "tests/support/ChildProcess.h"

namespace testsupport
{
    /** The simulated mixer; ready once it has printed its "listening" line. */
    class SimProcess
    {
    public:
        explicit SimProcess (std::vector<std::string> arguments = {},
                             const std::function<void()>& whileWaiting = {})
            : program (VORNA_SIM_PROGRAM, std::move (arguments))
        {
            ready = program.waitForOutput ("listening", 5000, whileWaiting);
        }

        bool isReady() const { return ready; }
        /** The first line the program printed. */
        std::string getReadyLine() const
        {
            const auto out = program.out();
            return out.substr (0, out.find ('\n'));
        }

        /** Asks the simulated mixer to end (it saves its state file) and
            returns its exit status (-1 when it did not end in time). */
        int stop()
        {
            program.signal (SIGTERM);
            return program.wait (10000);
        }

        ChildProcess& process() noexcept { return program; }

        bool ready = false;

    private:
        ChildProcess program;
    };
}

namespace simtest
{
    using testsupport::nowMs;
    using testsupport::SimProcess;
}
