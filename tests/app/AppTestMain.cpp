// The control tests run inside a JUCE application on a real (virtual) display,
// as the editor does: the tests run on the message thread from initialise(),
// after the process-wide trees are built, and their result is the exit code.

#include <gtest/gtest.h>

#include "tests/support/GuiTestApplication.h"

#include "model/Model.h"

namespace
{
    class TestApplication : public guitest::GuiTestApplication
    {
    public:
        TestApplication() : GuiTestApplication ("vorna_app_tests") {}

        int run (int& argc, char** argv) override
        {
            ::testing::InitGoogleTest (&argc, argv);
            buildModel();
            return RUN_ALL_TESTS();
        }
    };
}

START_JUCE_APPLICATION (TestApplication)
