#pragma once

// A program run as a child process by a test or benchmark (the simulated
// mixer, vorna-cli, the editor itself): its standard input from a text, its
// standard output and error in temporary files (separate, or one file for
// both). Plain C++ and POSIX, so that tests, benchmarks and fuzz targets
// without JUCE can use it. Waits can run a callback between looks, which GUI
// tests use to keep their message loop turning.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testsupport
{
    /** Milliseconds on a steady clock. */
    inline int64_t nowMs()
    {
        using namespace std::chrono;
        return duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count();
    }

    struct ChildOptions
    {
        std::string input;                     // standard input
        std::vector<std::string> environment;  // "NAME=value" added to the child's environment
        bool errorsWithOutput = false;         // standard error into the output file too
    };

    class ChildProcess
    {
    public:
        using Options = ChildOptions;

        ChildProcess (const std::string& program, std::vector<std::string> arguments, Options options = {})
        {
            outPath = temporaryPath ("out");
            errPath = options.errorsWithOutput ? outPath : temporaryPath ("err");
            inPath = temporaryPath ("in");
            std::ofstream (inPath, std::ios::binary) << options.input;

            std::vector<std::string> argvStrings { program };
            argvStrings.insert (argvStrings.end(), arguments.begin(), arguments.end());

            pid = ::fork();
            if (pid == 0)
            {
                for (auto& e : options.environment)
                    ::putenv (e.data());
                redirect (inPath, O_RDONLY, 0);
                redirect (outPath, O_WRONLY | O_CREAT | O_TRUNC, 1);
                if (options.errorsWithOutput)
                    ::dup2 (1, 2);
                else
                    redirect (errPath, O_WRONLY | O_CREAT | O_TRUNC, 2);

                std::vector<char*> argv;
                for (auto& a : argvStrings)
                    argv.push_back (a.data());
                argv.push_back (nullptr);
                ::execv (argvStrings[0].c_str(), argv.data());
                ::_exit (127);
            }
        }

        ~ChildProcess()
        {
            if (pid > 0 && ! finished)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, nullptr, 0);
            }
            for (const auto* p : { &inPath, &outPath, &errPath })
                ::unlink (p->c_str());
        }

        ChildProcess (const ChildProcess&) = delete;
        ChildProcess& operator= (const ChildProcess&) = delete;

        pid_t getPid() const noexcept { return pid; }
        void signal (int number) { if (pid > 0 && ! finished) ::kill (pid, number); }

        /** The exit status (128 + the signal's number when a signal ended it),
            or -1 when the program has not ended within timeoutMs; it then
            keeps running until the object goes. */
        int wait (int timeoutMs = 60000, const std::function<void()>& whileWaiting = {})
        {
            const auto deadline = nowMs() + timeoutMs;
            while (! finished)
            {
                int status = 0;
                if (pid <= 0 || ::waitpid (pid, &status, WNOHANG) == pid)
                {
                    finished = true;
                    exitStatus = pid <= 0 ? -1 : WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
                    break;
                }
                if (nowMs() > deadline)
                    return -1;
                pause (whileWaiting);
            }
            return exitStatus;
        }

        bool isRunning() { return ! finished && wait (0) == -1; }

        std::string out() const { return readFile (outPath); }
        std::string err() const { return readFile (errPath); }

        /** Waits until the standard output holds text. */
        bool waitForOutput (const std::string& text, int timeoutMs = 5000,
                            const std::function<void()>& whileWaiting = {}) const
        {
            const auto deadline = nowMs() + timeoutMs;
            while (out().find (text) == std::string::npos)
            {
                if (nowMs() > deadline)
                    return false;
                pause (whileWaiting);
            }
            return true;
        }

        static std::string readFile (const std::string& path)
        {
            std::ifstream file (path, std::ios::binary);
            std::stringstream s;
            s << file.rdbuf();
            return s.str();
        }

        /** A fresh path in the temporary folder, unique in this process. */
        static std::string temporaryPath (const std::string& what)
        {
            static std::atomic<int> serial { 0 };
            const char* tmp = std::getenv ("TMPDIR");
            return std::string (tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/vorna-child-"
                   + std::to_string (::getpid()) + "-" + std::to_string (++serial) + "." + what;
        }

    private:
        static void pause (const std::function<void()>& whileWaiting)
        {
            if (whileWaiting)
                whileWaiting();
            else
                std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        static void redirect (const std::string& path, int flags, int fd)
        {
            const int f = ::open (path.c_str(), flags, 0600);
            if (f >= 0)
            {
                ::dup2 (f, fd);
                ::close (f);
            }
        }

        pid_t pid = -1;
        bool finished = false;
        int exitStatus = -1;
        std::string inPath, outPath, errPath;
    };
}
