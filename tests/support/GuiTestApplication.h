#pragma once

// The JUCE application that GUI test and benchmark programs run in: windows
// need a running application (its name names them for the window system), and
// the program's body runs on the message thread from initialise(), with the
// command line handed over as main() would have received it. The body's
// result is the exit code; the application quits as soon as it returns.

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace guitest
{
    /** A program name and parameters as argc/argv; argv[argc] is a null
        pointer, as flag parsers expect. Owns the texts argv points into. */
    class CommandLine
    {
    public:
        CommandLine (const juce::String& programName, const juce::StringArray& parameters)
        {
            texts.push_back (programName.toStdString());
            for (const auto& p : parameters)
                texts.push_back (p.toStdString());

            for (auto& t : texts)
                pointers.push_back (t.data());
            argc = static_cast<int> (pointers.size());
            pointers.push_back (nullptr);
        }

        CommandLine (const CommandLine&) = delete;
        CommandLine& operator= (const CommandLine&) = delete;

        int argc = 0;
        char** argv() { return pointers.data(); }

    private:
        std::vector<std::string> texts;
        std::vector<char*> pointers;
    };

    /** Runs run() once on the message thread, then quits with its result. A
        quit request from the system ends the program the same way unless the
        program says otherwise (programs whose windows ask the application to
        quit when they close must ignore it to keep running). */
    class GuiTestApplication : public juce::JUCEApplicationBase
    {
    public:
        explicit GuiTestApplication (juce::String programName, bool quitWhenSystemAsks = true)
            : name (std::move (programName)), quitOnRequest (quitWhenSystemAsks)
        {
        }

        const juce::String getApplicationName() override { return name; }
        const juce::String getApplicationVersion() override { return "0"; }
        bool moreThanOneInstanceAllowed() override { return true; }
        void anotherInstanceStarted (const juce::String&) override {}
        void suspended() override {}
        void resumed() override {}
        void unhandledException (const std::exception*, const juce::String&, int) override {}
        void shutdown() override {}

        void systemRequestedQuit() override
        {
            if (quitOnRequest)
                quit();
        }

        void initialise (const juce::String&) override
        {
            CommandLine commandLine (name, getCommandLineParameterArray());
            setApplicationReturnValue (run (commandLine.argc, commandLine.argv()));
            quit();
        }

    protected:
        /** The program's body, on the message thread; argc and argv may be
            changed by the flag parsers. Returns the exit code. */
        virtual int run (int& argc, char** argv) = 0;

    private:
        const juce::String name;
        const bool quitOnRequest;
    };
}
