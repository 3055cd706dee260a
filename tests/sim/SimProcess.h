#pragma once

// vorna-mixer-sim as a child process, for the simulated mixer's tests and the
// benchmarks that talk to it (all of which run inside the loopback-only
// namespace). VORNA_SIM_PROGRAM is its path. Plain C++ and POSIX, so that
// programs without the mixer's own library can use it.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace simtest
{
    /** Milliseconds on a steady clock. */
    inline int64_t nowMs()
    {
        using namespace std::chrono;
        return duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count();
    }

    /** vorna-mixer-sim as a child process; ready once it has printed its line. */
    class SimProcess
    {
    public:
        explicit SimProcess (std::vector<std::string> arguments = {})
        {
            int out[2];
            if (::pipe (out) != 0)
                return;

            pid = ::fork();
            if (pid == 0)
            {
                ::dup2 (out[1], 1);
                ::close (out[0]);
                ::close (out[1]);
                std::vector<char*> argv;
                static std::string program = VORNA_SIM_PROGRAM;
                argv.push_back (program.data());
                for (auto& a : arguments)
                    argv.push_back (a.data());
                argv.push_back (nullptr);
                ::execv (program.c_str(), argv.data());
                ::_exit (127);
            }

            ::close (out[1]);
            readyLine = readLine (out[0], 5000);
            ::close (out[0]);
        }

        ~SimProcess() { stop(); }

        SimProcess (const SimProcess&) = delete;
        SimProcess& operator= (const SimProcess&) = delete;

        bool isReady() const { return readyLine.find ("listening") != std::string::npos; }
        const std::string& getReadyLine() const { return readyLine; }

        /** Asks the program to end and returns its exit status (-1 when it did not end normally). */
        int stop()
        {
            if (pid <= 0)
                return -1;
            ::kill (pid, SIGTERM);
            int status = 0;
            ::waitpid (pid, &status, 0);
            pid = -1;
            return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
        }

    private:
        static std::string readLine (int fd, int timeoutMs)
        {
            std::string line;
            const int64_t end = nowMs() + timeoutMs;
            while (nowMs() < end)
            {
                pollfd p { fd, POLLIN, 0 };
                if (::poll (&p, 1, static_cast<int> (end - nowMs())) != 1)
                    break;
                char c = 0;
                if (::read (fd, &c, 1) != 1 || c == '\n')
                    break;
                line += c;
            }
            return line;
        }

        pid_t pid = -1;
        std::string readyLine;
    };
}
