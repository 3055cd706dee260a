#pragma once

// A program run as a child process by a GUI test (the simulated mixer, the
// editor itself), its standard output and error collected in one file.
// Waiting for it runs JUCE's messages, so the test's windows stay alive.
// Message thread only.

#include "tests/shell/MessagePump.h"
#include "tests/support/ChildProcess.h"

#include <juce_core/juce_core.h>

namespace guitest
{
    class ChildProgram : public testsupport::ChildProcess
    {
    public:
        ChildProgram (const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {})
            : ChildProcess (program, arguments, { {}, environment, true })
        {
        }

        juce::String output() const { return juce::String::fromUTF8 (out().c_str()); }

        bool waitForOutput (const juce::String& text, int timeoutMs = 10000)
        {
            return ChildProcess::waitForOutput (text.toStdString(), timeoutMs, [] { pumpFor (5); });
        }

        int wait (int timeoutMs) { return ChildProcess::wait (timeoutMs, [] { pumpFor (5); }); }
    };
}
