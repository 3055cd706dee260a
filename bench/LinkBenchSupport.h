#pragma once

// What the link benchmarks share: the simulated mixer as a child process, an
// answer to the controller's questions from a list, a flag for the end of a
// synchronisation, and the framework's dispatch step that waits for it.
// Message thread only.

#include "tests/support/SimProcess.h"

#include "link/OscCom.h"
#include "link/Prompter.h"

#include <deque>
#include <functional>

namespace juce
{
    // The framework's own dispatch step: with false it sleeps until a message
    // arrives and runs it, as the editor's dispatch loop does.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace benchsupport
{
    using simtest::SimProcess;

    /** Answers each question with the next button index of the list; with the
        list used up, with the last button. */
    class ScriptedAnswers : public Prompter
    {
    public:
        void ask (const PromptQuestion& q, std::function<void (int)> answered) override
        {
            int a = q.buttons.size() - 1;
            if (! next.empty())
            {
                a = next.front();
                next.pop_front();
            }
            answered (a);
        }

        std::deque<int> next;
    };

    /** Whether the last synchronisation that started has finished. */
    class SyncFinished : public osc::SyncProgressListener
    {
    public:
        void synchronisationStarted() override { done = false; }
        void synchronisationFinished (bool) override { done = true; }
        bool done = false;
    };
}
