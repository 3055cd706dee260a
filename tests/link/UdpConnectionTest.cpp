// Real sockets on loopback: run only inside the loopback-only network namespace.

#include "tests/link/MessageLoopSupport.h"

#include "link/MyMessage.h"
#include "link/osc/OscMessages.h"
#include "link/UdpConnection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace std::string_view_literals;

namespace
{
    // One message as the collector saw it: its type, its data copied as raw bytes, and the
    // sender's address and port as the message carried them.
    struct Delivered
    {
        int type;
        std::string bytes;
        juce::String sender;
        int senderPort;
    };

    // Records every MyMessage posted to it, in arrival order, on the message thread that the pump
    // helpers drive; any other kind of message is ignored.
    class Collector : public juce::MessageListener
    {
    public:
        void handleMessage (const juce::Message& message) override
        {
            // The bytes are built from pointer and size, not as a C string, so the zero padding
            // inside OSC datagrams survives the copy.
            if (auto* m = dynamic_cast<const MyMessage*> (&message))
                delivered.push_back ({ m->type, std::string (static_cast<const char*> (m->data.getData()), m->data.getSize()), m->senderAddress, m->senderPort });
        }

        std::vector<Delivered> delivered;
    };

    /** Stands in for the mixer: a socket on the mixer's port, all local addresses. */
    struct Peer
    {
        // Port reuse is enabled before binding so this socket can take the mixer's port; an empty
        // localAddress binds every local address. Tests assert bound before using the peer.
        Peer (const juce::String& localAddress = {})
        {
            socket.setEnablePortReuse (true);
            bound = socket.bindToPort (mixerPort, localAddress);
        }

        /** One datagram within timeoutMs, or nothing. */
        bool receive (std::string& bytes, int& fromPort, int timeoutMs = 1000)
        {
            // JUCE returns 1 when the socket is readable, 0 on timeout and -1 on error; only 1
            // goes on to read.
            if (socket.waitUntilReady (true, timeoutMs) != 1)
                return false;

            char buffer[2048];
            juce::String from;
            // A non-blocking read, since readiness was just reported; a negative n leaves bytes
            // empty and reports failure, while a zero-length datagram gives empty bytes and true.
            const int n = socket.read (buffer, sizeof (buffer), false, from, fromPort);
            bytes.assign (buffer, static_cast<std::size_t> (n > 0 ? n : 0));
            return n >= 0;
        }

        // Constructed with broadcasting enabled.
        juce::DatagramSocket socket { true };
        bool bound = false;
    };

    // The JUCE initialiser gives the test a message manager, so the test thread is the message
    // thread and pumping it delivers what the connection posts to the collector.
    class UdpConnectionTest : public ::testing::Test
    {
    protected:
        /** Runs queued messages until done() holds or timeoutMs pass. */
        static bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 2000)
        {
            return linktest::pumpUntil (done, timeoutMs);
        }

        static void pumpFor (int ms) { linktest::pumpFor (ms); }

        // write returns the number of bytes sent; comparing it with the size checks that the whole
        // datagram went out as one.
        static void sendFrom (juce::DatagramSocket& from, int toPort, std::string_view bytes)
        {
            ASSERT_EQ (from.write ("127.0.0.1", toPort, bytes.data(), static_cast<int> (bytes.size())),
                       static_cast<int> (bytes.size()));
        }

        juce::ScopedJuceInitialiser_GUI framework;
        Collector collector;
    };

    /** The connection does not look inside: any bytes of the given length. */
    std::string datagramOfSize (int size)
    {
        // Filled with 'x' behind a leading '/', so it starts like an OSC address; size 0 gives an
        // empty string.
        std::string bytes (static_cast<std::size_t> (size), 'x');
        if (size > 0)
            bytes[0] = '/';
        return bytes;
    }
}

TEST_F (UdpConnectionTest, SendsToTheMixerPortAndDeliversOnlyAlignedDatagrams)
{
    Peer mixer;
    ASSERT_TRUE (mixer.bound);

    UdpConnection connection (&collector);
    connection.open ("127.0.0.1");
    ASSERT_TRUE (connection.isOpen());
    EXPECT_TRUE (connection.isThreadRunning());
    EXPECT_EQ (connection.getThreadName(), juce::String ("UDP connection"));
    // The remote port is fixed by the connection, not by the host given to open.
    EXPECT_EQ (connection.getRemotePort(), 10024);
    const int localPort = connection.getLocalPort();
    ASSERT_GT (localPort, 0);

    // buildRequest pads "/xinfo" (6 bytes) with two zeros to 8, then adds ",\0\0\0" as an empty
    // type tag: 12 bytes, as checked below.
    char request[requestBufferSize];
    const int size = buildRequest ("/xinfo", request, requestBufferSize);
    ASSERT_TRUE (connection.send (request, size));

    std::string received;
    int fromPort = 0;
    ASSERT_TRUE (mixer.receive (received, fromPort));
    EXPECT_EQ (received, "/xinfo\0\0,\0\0\0"sv);
    // The request leaves from the receiving socket itself, so the mixer's answers come back to the
    // port the connection listens on.
    EXPECT_EQ (fromPort, localPort);

    // Dropped ones first: loopback keeps the order, so once the last one has
    // arrived every earlier one has been seen and judged.
    struct Case { int size; bool delivered; };
    // By these outcomes a datagram is delivered only when its size is above 0, a multiple of 4 and
    // at most 1500: 6 and 1501 are unaligned, 1504 is aligned but too long, 0 is empty.
    const Case cases[] = { { 6, false }, { 0, false }, { 1504, false }, { 1501, false },
                           { 12, true }, { 1500, true }, { 4, true } };

    std::vector<std::string> expected;
    for (const auto& c : cases)
    {
        // The size-6 case uses the real probe text, showing that a genuine address of unaligned
        // length is dropped too.
        const auto bytes = c.size == 6 ? std::string ("/xinfo") : datagramOfSize (c.size);
        sendFrom (mixer.socket, localPort, bytes);
        if (c.delivered)
            expected.push_back (bytes);
    }

    ASSERT_TRUE (pumpUntil ([&] { return collector.delivered.size() >= expected.size(); }));
    // The extra pause gives any wrongly delivered datagram time to arrive before the exact count
    // is checked.
    pumpFor (50);

    ASSERT_EQ (collector.delivered.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (collector.delivered[i].type, MyMessage::datagram);
        EXPECT_EQ (collector.delivered[i].bytes, expected[i]) << "datagram " << i;
        EXPECT_EQ (collector.delivered[i].sender, juce::String ("127.0.0.1"));
        // Every delivery carries the peer's address and the port it bound.
        EXPECT_EQ (collector.delivered[i].senderPort, mixerPort);
    }
}

TEST_F (UdpConnectionTest, ProbeSendsTheSixBytesAndPauses)
{
    Peer mixer;
    ASSERT_TRUE (mixer.bound);

    UdpConnection connection (&collector);
    connection.open ("127.0.0.1");

    const double start = juce::Time::getMillisecondCounterHiRes();
    connection.probe ("127.0.0.1");
    // probe returns only after its pause; 19.5 ms allows for timer rounding.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 19.5);

    std::string received;
    int fromPort = 0;
    ASSERT_TRUE (mixer.receive (received, fromPort));
    // Unlike send with buildRequest, the probe puts the bare six bytes on the wire, without
    // padding or type tag.
    EXPECT_EQ (received, "/xinfo"sv);
}

TEST_F (UdpConnectionTest, ProbeOnAClosedConnectionSendsNothingButStillPauses)
{
    Peer mixer;
    ASSERT_TRUE (mixer.bound);

    UdpConnection connection (&collector);

    const double start = juce::Time::getMillisecondCounterHiRes();
    connection.probe ("127.0.0.1");
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 19.5);

    // On a closed connection both sends fail, yet an empty send still reports success.
    EXPECT_FALSE (connection.sendTo ("127.0.0.1", "/xinfo", 6));
    EXPECT_FALSE (connection.send ("/xinfo\0\0,\0\0\0", 12));
    EXPECT_TRUE (connection.send ("", 0));

    std::string received;
    int fromPort = 0;
    // A short wait, since nothing is expected to arrive.
    EXPECT_FALSE (mixer.receive (received, fromPort, 100));
}

TEST_F (UdpConnectionTest, NothingIsPostedAfterClose)
{
    Peer mixer;
    ASSERT_TRUE (mixer.bound);

    UdpConnection connection (&collector);
    connection.open ("127.0.0.1");
    const int localPort = connection.getLocalPort();
    ASSERT_GT (localPort, 0);

    sendFrom (mixer.socket, localPort, "/xinfo\0\0,\0\0\0"sv);
    ASSERT_TRUE (pumpUntil ([&] { return collector.delivered.size() == 1; }));

    // close stops the thread and forgets the local port (-1) but keeps the remote host.
    connection.close();
    EXPECT_FALSE (connection.isThreadRunning());
    EXPECT_FALSE (connection.isOpen());
    EXPECT_EQ (connection.getLocalPort(), -1);
    EXPECT_EQ (connection.getRemoteHost(), juce::String ("127.0.0.1"));

    // Written without an assertion: the port is now closed, and the result of the write does not
    // matter.
    mixer.socket.write ("127.0.0.1", localPort, "/xinfo\0\0,\0\0\0", 12);
    // Time for a wrongly posted message to show up before the count is checked.
    pumpFor (100);
    EXPECT_EQ (collector.delivered.size(), 1u);

    // Re-opened, the connection works again on a fresh socket.
    connection.open ("127.0.0.1");
    ASSERT_TRUE (connection.isOpen());
    // "/status" is 7 bytes, padded to 8, plus ",\0\0\0": 12 bytes sent to the port of the new
    // socket.
    sendFrom (mixer.socket, connection.getLocalPort(), "/status\0,\0\0\0"sv);
    ASSERT_TRUE (pumpUntil ([&] { return collector.delivered.size() == 2; }));
    EXPECT_EQ (collector.delivered[1].bytes, "/status\0,\0\0\0"sv);
}

TEST_F (UdpConnectionTest, OpenOnAnOpenConnectionChangesNothing)
{
    UdpConnection connection (&collector);
    connection.open ("127.0.0.1");
    const int localPort = connection.getLocalPort();

    // A second open is ignored: the local port and the first host stay.
    connection.open ("127.0.0.9");
    EXPECT_EQ (connection.getLocalPort(), localPort);
    EXPECT_EQ (connection.getRemoteHost(), juce::String ("127.0.0.1"));
}

TEST_F (UdpConnectionTest, StartUpBroadcastReachesAListenerOnLoopback)
{
    Peer mixer;
    ASSERT_TRUE (mixer.bound);

    UdpConnection connection (&collector);
    // The broadcast address is kept as the remote host, and on loopback it reaches the peer bound
    // to every local address.
    connection.open ("255.255.255.255");
    EXPECT_EQ (connection.getRemoteHost(), juce::String ("255.255.255.255"));

    char request[requestBufferSize];
    const int size = buildRequest ("/xinfo", request, requestBufferSize);
    ASSERT_TRUE (connection.send (request, size));

    std::string received;
    int fromPort = 0;
    ASSERT_TRUE (mixer.receive (received, fromPort));
    EXPECT_EQ (received, "/xinfo\0\0,\0\0\0"sv);
    EXPECT_EQ (fromPort, connection.getLocalPort());
}

TEST_F (UdpConnectionTest, ForeignSendersAreDroppedWhileAPeerIsSet)
{
    UdpConnection connection (&collector);
    connection.open ("127.0.0.1");
    const int localPort = connection.getLocalPort();

    juce::DatagramSocket mixer, foreign;
    ASSERT_TRUE (mixer.bindToPort (0, "127.0.0.1"));
    ASSERT_TRUE (foreign.bindToPort (0, "127.0.0.2"));

    // The two messages differ only in their last byte, so the delivered bytes show which sender
    // got through.
    const auto fromMixer = "/ch/01/mix/on\0\0\0,i\0\0\0\0\0\x01"sv;
    const auto fromForeign = "/ch/01/mix/on\0\0\0,i\0\0\0\0\0\x00"sv;

    ASSERT_TRUE (connection.setConnectedPeer ("127.0.0.1"));
    sendFrom (foreign, localPort, fromForeign);
    // The foreign datagram goes first: loopback keeps order, so it has been judged by the time the
    // mixer's arrives.
    sendFrom (mixer, localPort, fromMixer);
    ASSERT_TRUE (pumpUntil ([&] { return ! collector.delivered.empty(); }));
    pumpFor (50);
    ASSERT_EQ (collector.delivered.size(), 1u);
    EXPECT_EQ (collector.delivered[0].bytes, fromMixer);

    // Not connected any more: answers are taken from anywhere.
    connection.clearConnectedPeer();
    sendFrom (foreign, localPort, fromForeign);
    ASSERT_TRUE (pumpUntil ([&] { return collector.delivered.size() == 2; }));
    EXPECT_EQ (collector.delivered[1].bytes, fromForeign);
    EXPECT_EQ (collector.delivered[1].sender, juce::String ("127.0.0.2"));

    // A peer that is not a numeric address matches nobody.
    EXPECT_FALSE (connection.setConnectedPeer ("mixer.local"));
    sendFrom (mixer, localPort, fromMixer);
    pumpFor (100);
    EXPECT_EQ (collector.delivered.size(), 2u);
}

TEST_F (UdpConnectionTest, UnansweredSendsDoNotEndTheReceiveThread)
{
    // Nothing listens on the mixer port: loopback answers each send with a
    // port-unreachable error, which must not count as a socket failure.
    UdpConnection connection (&collector);
    connection.open ("127.0.0.1");

    for (int i = 0; i < 5; ++i)
    {
        connection.send ("/xinfo\0\0,\0\0\0", 12);
        // The pauses let each port-unreachable error reach the socket while the receive thread is
        // waiting.
        juce::Thread::sleep (5);
    }

    EXPECT_TRUE (connection.isOpen());
    EXPECT_TRUE (connection.isThreadRunning());

    juce::DatagramSocket mixer;
    ASSERT_TRUE (mixer.bindToPort (0, "127.0.0.1"));
    // A datagram still delivered afterwards shows the receive thread survived the errors.
    sendFrom (mixer, connection.getLocalPort(), "/xinfo\0\0,\0\0\0"sv);
    EXPECT_TRUE (pumpUntil ([&] { return collector.delivered.size() == 1; }));
}

TEST_F (UdpConnectionTest, ProbeEndsWhenAnAnswerArrives)
{
    Peer mixer;
    ASSERT_TRUE (mixer.bound);

    UdpConnection connection (&collector);
    connection.open ("127.0.0.1");
    // The receive thread must already be waiting, or an early answer could not end the probe's
    // pause.
    ASSERT_TRUE (connection.waitUntilReceiving (UdpConnection::probePauseMs * 10));

    // The mixer answers the probe as soon as it hears it.
    double answeredAt = 0.0;
    // Answers on another thread because probe blocks this one; the reply goes to the port the
    // probe came from.
    std::thread answering ([&]
    {
        std::string received;
        int fromPort = 0;
        if (mixer.receive (received, fromPort))
        {
            answeredAt = juce::Time::getMillisecondCounterHiRes();
            mixer.socket.write ("127.0.0.1", fromPort, "/xinfo\0\0,\0\0\0", 12);
        }
    });

    const double start = juce::Time::getMillisecondCounterHiRes();
    connection.probe ("127.0.0.1");
    const double end = juce::Time::getMillisecondCounterHiRes();
    answering.join();

    ASSERT_GT (answeredAt, 0.0) << "the probe was not heard";
    // An answer in time ends the pause; on a busy machine it may not come in time.
    if (answeredAt - start < UdpConnection::probePauseMs / 2)
    {
        // Checked only when the answer came within the first half of the pause; then probe must
        // return at least 0.5 ms before the full pause.
        EXPECT_LT (end - start, UdpConnection::probePauseMs - 0.5);
    }
    // The answer that ended the pause is still delivered like any other datagram.
    EXPECT_TRUE (pumpUntil ([&] { return collector.delivered.size() == 1; }));
}

TEST_F (UdpConnectionTest, CloseWakesTheWaitingReceiveThread)
{
    // The receive thread waits for datagrams without a time limit: only the
    // shutdown in close() can end its wait before the thread is killed.
    UdpConnection connection (&collector);
    // Before open there is no receive thread, so the wait fails after 10 ms.
    EXPECT_FALSE (connection.waitUntilReceiving (10)) << "closed: nothing to wait for";

    // Three rounds show that each open after a close starts a receive thread again and each close
    // stops it.
    for (int round = 0; round < 3; ++round)
    {
        connection.open ("127.0.0.1");
        ASSERT_TRUE (connection.waitUntilReceiving (1000)) << "round " << round;
        juce::Thread::sleep (20);   // well inside its wait

        const double start = juce::Time::getMillisecondCounterHiRes();
        connection.close();
        // Returning within half the stop timeout shows close woke the thread rather than waiting
        // out the timeout.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, UdpConnection::stopTimeoutMs / 2.0) << "round " << round;
        EXPECT_FALSE (connection.isThreadRunning());
        EXPECT_FALSE (connection.waitUntilReceiving (10));
    }
}
