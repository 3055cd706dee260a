// The shell tests run inside a JUCE application on a real (virtual) display,
// as the editor does: the tests run on the message thread from initialise()
// and their result is the exit code. Every test that builds a main window
// points the editor's data folder at a temporary folder of its own.

#include <gtest/gtest.h>

#include "tests/support/GuiTestApplication.h"

#include "model/Model.h"

namespace
{
    class ShellTestApplication : public guitest::GuiTestApplication
    {
    public:
        // A quit request from the system must not cut the test run short:
        // the run ends when the tests do.
        ShellTestApplication() : GuiTestApplication ("vorna_shell_tests", false) {}

        int run (int& argc, char** argv) override
        {
            ::testing::InitGoogleTest (&argc, argv);
            buildModel();
            return RUN_ALL_TESTS();
        }
    };
}

START_JUCE_APPLICATION (ShellTestApplication)
