#pragma once

// Helpers of the shell tests: a private data folder per test, a main window
// built and shut down the way the application does it, a pump for JUCE's
// messages, and child processes (the simulated mixer, the editor itself).

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/MainApplication.h"
#include "app/MainContentComponent.h"
#include "app/MainStateFile.h"
#include "app/MainWindow.h"
#include "app/WindowRegistry.h"

#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace juce
{
    // JUCE's own message-loop step (defined by its Linux event loop).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace shelltest
{
    /** Runs JUCE's posted messages until the condition holds or the time is up. */
    inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        for (;;)
        {
            while (juce::dispatchNextMessageOnSystemQueue (true))
                if (condition())
                    return true;
            if (condition())
                return true;
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep (2);
        }
    }

    /** Runs the posted messages for a while. */
    inline void pumpFor (int milliseconds)
    {
        pumpUntil ([] { return false; }, milliseconds);
    }

    /** A data folder of the test's own (VORNA_CONFIG_DIR), deleted afterwards. */
    class PrivateDataFolder
    {
    public:
        PrivateDataFolder()
        {
            folder.createDirectory();
            ::setenv ("VORNA_CONFIG_DIR", folder.getFullPathName().toRawUTF8(), 1);
        }

        ~PrivateDataFolder()
        {
            ::unsetenv ("VORNA_CONFIG_DIR");
            folder.deleteRecursively();
        }

        const juce::File& get() const noexcept { return folder; }

    private:
        juce::File folder = juce::File::createTempFile ("vorna-shell");
    };

    /** The editor's main window, built and shut down as the application does. */
    class Editor
    {
    public:
        Editor()
        {
            window = std::make_unique<TaviApplication::MainWindow>();
            window->onQuitRequested = [] {};
        }

        ~Editor() { quit(); }

        /** Waits for the asynchronous start-up step (commands, keys, window restore). */
        bool waitForStartup() { return pumpUntil ([this] { return window->isStartupComplete(); }); }

        /** The application's shut-down: state text, state file, window, command manager. */
        void quit()
        {
            if (window != nullptr)
                TaviApplication::closeMainWindow (window);
        }

        TaviApplication::MainWindow& getWindow() { return *window; }
        MainContentComponent& content() { return window->getContent(); }
        WindowRegistry& windows() { return content().getWindows(); }

    private:
        std::unique_ptr<TaviApplication::MainWindow> window;
    };

    inline Clocalprefs& prefs() { buildModel(); return *getMixerRoot()->localprefs; }

    inline void setOpenFlag (int index, int value) { WindowRegistry::setOpenFlag (index, value); }

    inline juce::File buildFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    }

    inline bool writePng (juce::Component& c, const juce::String& name)
    {
        const auto file = buildFolder().getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (c.createComponentSnapshot (c.getLocalBounds()), out);
    }

    /** The window as it looks on screen: a title bar with the window's name
        (the native one is drawn by the window manager and not part of any
        component snapshot) over a snapshot of the content. */
    inline bool writeWindowPng (juce::DocumentWindow& window, const juce::String& name)
    {
        auto* content = window.getContentComponent();
        if (content == nullptr)
            return false;

        constexpr int titleHeight = 28;
        juce::Image image (juce::Image::ARGB, content->getWidth(), content->getHeight() + titleHeight, true);
        {
            juce::Graphics g (image);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2c2c), 0.0f, 0.0f, juce::Colour (0xff111111), 0.0f, (float) titleHeight, false));
            g.fillRect (0, 0, image.getWidth(), titleHeight);
            g.setColour (window.findColour (juce::DocumentWindow::textColourId));
            g.setFont (juce::Font ((float) titleHeight * 0.6f, juce::Font::bold));
            g.drawText (window.getName(), 0, 0, image.getWidth(), titleHeight, juce::Justification::centred);
            g.drawImageAt (content->createComponentSnapshot (content->getLocalBounds()), 0, titleHeight);
        }

        const auto file = buildFolder().getChildFile (name);
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        return out.openedOk() && png.writeImageToStream (image, out);
    }

    //==============================================================================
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

#ifdef VORNA_SIM_PROGRAM
    /** vorna-mixer-sim on loopback, ready once it says it is listening. */
    class SimulatedMixer
    {
    public:
        explicit SimulatedMixer (std::vector<std::string> arguments = {})
            : program (VORNA_SIM_PROGRAM, arguments)
        {
            ready = program.waitForOutput ("listening");
        }

        ~SimulatedMixer()
        {
            program.signal (SIGTERM);
            program.wait (5000);
        }

        bool ready = false;

    private:
        ChildProgram program;
    };
#endif
}
