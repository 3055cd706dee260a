// The control tests run inside a JUCE application on a real (virtual) display,
// as the editor does: the tests run on the message thread from initialise(),
// after the process-wide trees are built, and their result is the exit code.

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/Model.h"

#include <string>
#include <vector>

namespace
{
    class TestApplication : public juce::JUCEApplicationBase
    {
    public:
        const juce::String getApplicationName() override { return "vorna_app_tests"; }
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
            std::vector<std::string> arguments { "vorna_app_tests" };
            for (const auto& a : getCommandLineParameterArray())
                arguments.push_back (a.toStdString());

            std::vector<char*> argv;
            for (auto& a : arguments)
                argv.push_back (a.data());
            int argc = static_cast<int> (argv.size());
            argv.push_back (nullptr);   // argv[argc] is a null pointer, as in main()

            ::testing::InitGoogleTest (&argc, argv.data());
            buildModel();
            setApplicationReturnValue (RUN_ALL_TESTS());
            quit();
        }
    };
}

START_JUCE_APPLICATION (TestApplication)
