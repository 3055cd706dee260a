#pragma once

// A program run as a child process by a GUI test (the simulated mixer, the
// editor itself), its standard output and error collected in a file. Waiting
// for its output runs JUCE's messages, so the test's windows stay alive.
// Message thread only.

#include "MessagePump.h"

#include <juce_core/juce_core.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace guitest
{
    /** A program run as a child process, its output collected in a file. */
    class ChildProgram
    {
    public:
        ChildProgram (const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {})
        {
            outFile = juce::File::createTempFile ("vorna-child.out");
            const std::string outPath = outFile.getFullPathName().toStdString();

            std::vector<std::string> argvStrings { program };
            argvStrings.insert (argvStrings.end(), arguments.begin(), arguments.end());

            pid = ::fork();
            if (pid == 0)
            {
                for (const auto& e : environment)
                    ::putenv (const_cast<char*> (e.c_str()));
                const int f = ::open (outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (f >= 0)
                {
                    ::dup2 (f, 1);
                    ::dup2 (f, 2);
                    ::close (f);
                }
                std::vector<char*> argv;
                for (auto& a : argvStrings)
                    argv.push_back (a.data());
                argv.push_back (nullptr);
                ::execv (program.c_str(), argv.data());
                ::_exit (127);
            }
        }

        ~ChildProgram()
        {
            if (pid > 0 && ! finished)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, nullptr, 0);
            }
            outFile.deleteFile();
        }

        pid_t getPid() const noexcept { return pid; }
        juce::String output() const { return outFile.loadFileAsString(); }

        bool waitForOutput (const juce::String& text, int timeoutMs = 10000)
        {
            return pumpUntil ([this, &text] { return output().contains (text); }, timeoutMs);
        }

        void signal (int s) { if (pid > 0 && ! finished) ::kill (pid, s); }

        /** The exit status, or -1 when the program did not end in time. */
        int wait (int timeoutMs)
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
            while (! finished)
            {
                int status = 0;
                if (::waitpid (pid, &status, WNOHANG) == pid)
                {
                    finished = true;
                    exitStatus = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
                    break;
                }
                if (juce::Time::getMillisecondCounter() > end)
                    return -1;
                juce::Thread::sleep (5);
            }
            return exitStatus;
        }

        bool isRunning()
        {
            return ! finished && wait (0) == -1;
        }

    private:
        pid_t pid = -1;
        bool finished = false;
        int exitStatus = -1;
        juce::File outFile;
    };
}
