#pragma once

// What the link tests share however they are set up: running the framework's
// queued messages on the test (message) thread, and OSC messages built with
// the library's own writer.

#include <juce_events/juce_events.h>

#include <oscpack/osc/OscOutboundPacketStream.h>

#include <functional>
#include <string>

namespace juce
{
    // The framework's own dispatch step (no modal loops in this build): runs one
    // pending message on the calling thread, or returns false when none is queued.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace linktest
{
    /** Runs queued messages on the calling (message) thread until done() holds
        or timeoutMs pass. done() is asked once the queue is empty. */
    inline bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 5000)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

        for (;;)
        {
            while (juce::dispatchNextMessageOnSystemQueue (true)) {}

            if (done())
                return true;
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;

            juce::Thread::sleep (1);
        }
    }

    inline void pumpFor (int ms) { pumpUntil ([] { return false; }, ms); }

    /** One OSC message: the address, then what fill writes as arguments. */
    template <typename Fill>
    std::string oscMessage (const char* address, Fill&& fill)
    {
        char buffer[1500];
        osc::OutboundPacketStream stream (buffer, sizeof (buffer));
        stream << osc::BeginMessage (address);
        fill (stream);
        stream << osc::EndMessage;
        return std::string (stream.Data(), stream.Size());
    }

    inline std::string oscMessage (const char* address)
    {
        return oscMessage (address, [] (osc::OutboundPacketStream&) {});
    }
}
