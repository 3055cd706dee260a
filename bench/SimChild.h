#pragma once

// The simulated mixer as a child process for the link benchmarks (which run
// inside the loopback-only namespace). VORNA_SIM_PROGRAM is its path.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace benchsupport
{
    /** Starts the simulated mixer (a DK18) and waits for its ready line. */
    class SimChild
    {
    public:
        SimChild()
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
                const char* argv[] = { VORNA_SIM_PROGRAM, "--model", "DK18", nullptr };
                ::execv (argv[0], const_cast<char* const*> (argv));
                ::_exit (127);
            }

            ::close (out[1]);
            std::string line;
            char c = 0;
            pollfd p { out[0], POLLIN, 0 };
            while (::poll (&p, 1, 5000) == 1 && ::read (out[0], &c, 1) == 1 && c != '\n')
                line += c;
            ::close (out[0]);
            ready = line.find ("listening") != std::string::npos;
        }

        ~SimChild()
        {
            if (pid > 0)
            {
                ::kill (pid, SIGTERM);
                ::waitpid (pid, nullptr, 0);
            }
        }

        bool ready = false;

    private:
        pid_t pid = -1;
    };
}
