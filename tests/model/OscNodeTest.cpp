/*
 * Tests the OSC side of the tree. applyOscAddress writes a received message's arguments into the
 * parameters its address reaches, and buildParamMessage and buildNodeMessage turn parameters back
 * into message bytes. Packet writes a real message with oscpack and parses it again, so every test
 * goes through the same ReceivedMessage path as incoming data. The tests expect false for unknown
 * or empty addresses, missing values, surplus arguments and doubles. Outgoing messages are
 * compared byte for byte, and strings must pass through both directions unchanged.
 */
#include "model/OscNode.h"
#include "tests/support/SmallTree.h"

#include <oscpack/osc/OscOutboundPacketStream.h>
#include <oscpack/osc/OscReceivedElements.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace testtree;

namespace
{
    /** Builds a message from type tags and values, for feeding applyOscAddress. */
    struct Packet
    {
        // Fixed message storage; size holds the number of bytes the stream wrote.
        char buffer[1024];
        std::size_t size = 0;

        // The fold streams each argument in order, so its C++ type picks the type tag: float 'f',
        // int32 'i', const char* 's', double 'd'.
        template <typename... Args>
        explicit Packet (const char* address, Args... args)
        {
            osc::OutboundPacketStream s (buffer, sizeof (buffer));
            s << osc::BeginMessage (address);
            ((s << args), ...);
            s << osc::EndMessage;
            size = s.Size();
        }

        bool applyTo (Cnode& root) const
        {
            // The message is parsed again from the written bytes, as a received packet would be.
            osc::ReceivedMessage m (osc::ReceivedPacket (buffer, size));
            return applyOscAddress (root, m.AddressPattern(), m);
        }
    };
}

TEST (OscNode, ReceivedFloatsAndIntsSetSteps)
{
    Tree t;
    struct Case { Packet packet; int step; };
    // Floats are normalised, so 0.5 gives step 511 of 0..1023. Int32 values set the step directly
    // and are clamped: 99999 becomes 1023.
    const Case cases[] = {
        { Packet ("/ch/01/mix/fader", 0.5f), 511 },
        { Packet ("/ch/01/mix/fader", 1.0f), 1023 },
        { Packet ("/ch/01/mix/fader", (osc::int32) 700), 700 },
        { Packet ("/ch/01/mix/fader", (osc::int32) 99999), 1023 },
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (c.packet.applyTo (*t.root));
        EXPECT_EQ (t.ch01.fader->getStep(), c.step);
    }
}

TEST (OscNode, GroupMessageFillsParametersInChildOrder)
{
    Tree t;
    RecordingSink sink;

    // Nine arguments for a gate with eight parameters: the ninth meets the filter group.
    Packet nine ("/ch/01/gate", (osc::int32) 1, (osc::int32) 3, 0.5f, 0.25f, 0.1f, 0.2f, 0.3f, (osc::int32) 4, (osc::int32) 1);
    // The first eight arguments fill the gate's eight parameters in child order, and each posts an
    // 'I' record. The ninth reaches the filter group, so the call returns false, but the eight
    // values stay set.
    EXPECT_FALSE (nine.applyTo (*t.root));
    EXPECT_EQ (t.ch01.gate->findNode ("on")->asParam()->getStep(), 1);
    EXPECT_EQ (t.ch01.gate->findNode ("mode")->asParam()->getStep(), 3);
    EXPECT_EQ (t.ch01.thr->getStep(), 80);
    EXPECT_EQ (t.ch01.gate->findNode ("keysrc")->asParam()->getStep(), 4);
    EXPECT_EQ (sink.records.size(), 8u);
    for (const auto& r : sink.records)
        EXPECT_EQ (r.code, 'I');

    // More arguments than a parameter takes.
    EXPECT_FALSE (Packet ("/ch/01/mix/fader", 0.5f, 0.5f).applyTo (*t.root));
}

TEST (OscNode, StringsOnlyReachStringParameters)
{
    Tree t;
    // A string sent to a switch is skipped, and the switch stays invalid. The call still returns
    // true because no arguments remain.
    EXPECT_TRUE (Packet ("/ch/01/gate/on", "ON").applyTo (*t.root)) << "ignored, but it was the last argument";
    EXPECT_FALSE (t.ch01.gate->findNode ("on")->asParam()->isValid());

    EXPECT_TRUE (Packet ("/ch/01/config/name", "A very long channel name").applyTo (*t.root));
    // The name is cut to 16 characters.
    EXPECT_EQ (t.ch01.name->getString(), "A very long chan");
}

TEST (OscNode, ReceivedStringsStayExactAndGoOutExact)
{
    // A name set by another client, quotes and control bytes included, is kept
    // as it came and goes out unchanged (never "mended" and pushed back).
    Tree t;
    // The name holds a quote and a tab.
    const char name[] = "a\"b\tc";
    EXPECT_TRUE (Packet ("/ch/01/config/name", name).applyTo (*t.root));
    EXPECT_EQ (t.ch01.name->getString(), name);

    char buffer[oscMessageBufferSize];
    // Returns the number of bytes written; 0 means no message.
    const int size = buildParamMessage (t.ch01.name, buffer);
    ASSERT_GT (size, 0);
    osc::ReceivedMessage m (osc::ReceivedPacket (buffer, (std::size_t) size));
    EXPECT_STREQ (m.ArgumentsBegin()->AsString(), name);
}

TEST (OscNode, AddressesThatAreIgnored)
{
    Tree t;
    EXPECT_FALSE (Packet ("", 1.0f).applyTo (*t.root));
    EXPECT_FALSE (Packet ("#comment", 1.0f).applyTo (*t.root));
    EXPECT_FALSE (Packet ("/ch/17/mix/fader", 1.0f).applyTo (*t.root));
    EXPECT_FALSE (Packet ("/ch/01/mix/fader", 1.0, 2.0).applyTo (*t.root)) << "doubles are not a value type";
    EXPECT_FALSE (Packet ("/ch/01/mix/fader").applyTo (*t.root)) << "a request carries no value";
    // Spaces before the address are skipped.
    EXPECT_TRUE (Packet ("  /ch/01/mix/fader", 1.0f).applyTo (*t.root));
}

TEST (OscNode, BuiltMessagesAreByteExact)
{
    Tree t;
    char buffer[oscMessageBufferSize];

    t.ch01.fader->setStep (512);
    // The address is padded with NULs to a multiple of four, with at least one NUL (16 characters
    // become 20 bytes). The type tag ",f" is padded to four, followed by the four bytes of the
    // float.
    const unsigned char fader[] = {
        '/','c','h','/', '0','1','/','m', 'i','x','/','f', 'a','d','e','r', 0,0,0,0,
        ',','f',0,0,
        0x3f,0x00,0x20,0x08 };   // 512 / 1023 = 0.5004888
    ASSERT_EQ (buildParamMessage (t.ch01.fader, buffer), (int) sizeof (fader));
    EXPECT_EQ (std::memcmp (buffer, fader, sizeof (fader)), 0);

    auto* on = t.ch01.mix->findNode ("on")->asParam();
    on->setStep (1);
    // A switch goes out as int32 'i' carrying its step.
    const unsigned char enumMessage[] = {
        '/','c','h','/', '0','1','/','m', 'i','x','/','o', 'n',0,0,0,
        ',','i',0,0,
        0,0,0,1 };
    ASSERT_EQ (buildParamMessage (on, buffer), (int) sizeof (enumMessage));
    EXPECT_EQ (std::memcmp (buffer, enumMessage, sizeof (enumMessage)), 0);

    // A whole node: the mix group's three parameters, in child order.
    const unsigned char mix[] = {
        '/','c','h','/', '0','1','/','m', 'i','x',0,0,
        ',','i','f','f', 0,0,0,0,
        0,0,0,1,  0x3f,0x00,0x20,0x08,  0,0,0,0 };
    // Pan is set so the third argument of the mix message is fixed.
    t.ch01.pan->setStep (0);
    ASSERT_EQ (buildNodeMessage (t.ch01.mix, buffer), (int) sizeof (mix));
    EXPECT_EQ (std::memcmp (buffer, mix, sizeof (mix)), 0);

    // A null parameter gives 0, and so does a buffer of 8 bytes, which is shorter than the
    // message.
    EXPECT_EQ (buildParamMessage (nullptr, buffer), 0);
    EXPECT_EQ (buildParamMessage (t.ch01.fader, buffer, 8), 0) << "a buffer too small gives no message";
}

TEST (OscNode, NodeMessageStopsAtFirstGroup)
{
    Tree t;
    char buffer[oscMessageBufferSize];
    // The gate's eight parameters come before its filter group, so the message stops at eight
    // arguments.
    const int size = buildNodeMessage (t.ch01.gate, buffer);
    osc::ReceivedMessage m (osc::ReceivedPacket (buffer, (std::size_t) size));
    EXPECT_EQ (m.ArgumentCount(), 8u);
    EXPECT_STREQ (m.TypeTags(), "iifffffi");
}
