#pragma once

// Running JUCE's posted messages from a test on the message thread, for the
// shell and connection page tests: until a condition holds, or for a while.

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
    // JUCE's own message-loop step (defined by its Linux event loop).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace guitest
{
    /** Runs JUCE's posted messages until the condition holds or the time is up.
        The condition is asked after every message, so a test sees the first
        state in which it holds. */
    inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        for (;;)
        {
            // The time is checked between messages too: a stream of messages
            // that never dries up must not hold a test for ever.
            while (juce::dispatchNextMessageOnSystemQueue (true))
            {
                if (condition())
                    return true;
                if (juce::Time::getMillisecondCounter() > end)
                    return false;
            }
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
}
