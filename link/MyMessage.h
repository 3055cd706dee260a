#pragma once

#include <juce_events/juce_events.h>

/** One framework message carrying bytes to the GUI thread.

    The UDP receive thread posts each accepted datagram as type datagram; the
    change queue posts each change record as type changeRecord. The sender
    fields are filled for datagrams only, so the controller can tell where a
    discovery or status answer came from. Created on the posting thread, owned
    by the message system once posted, read on the GUI thread. */
class MyMessage : public juce::Message
{
public:
    static constexpr int changeRecord = 0;
    static constexpr int datagram = 3;

    MyMessage (int messageType, juce::MemoryBlock bytes)
        : type (messageType), data (std::move (bytes))
    {
    }

    MyMessage (int messageType, juce::MemoryBlock bytes, juce::String fromAddress, int fromPort)
        : type (messageType), data (std::move (bytes)),
          senderAddress (std::move (fromAddress)), senderPort (fromPort)
    {
    }

    const int type;
    const juce::MemoryBlock data;       // exactly the received or recorded bytes
    const juce::String senderAddress;   // dotted IPv4 text of a datagram's source; empty otherwise
    const int senderPort = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyMessage)
};
