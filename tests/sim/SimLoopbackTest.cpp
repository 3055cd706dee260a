// The simulated mixer as a program, driven over loopback by plain UDP clients.
// Opens sockets: runs only inside the loopback-only namespace (tools/isolated-run).

#include "tests/sim/SimTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace simtest;

namespace
{
    // A get is the OSC message with the address alone and no arguments.
    std::string request (const char* address) { return Osc (address).bytes(); }

    void pause (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }

    // Faders that are read back are compared with this step value within 1e-6, not with the 0.5
    // that was sent.
    constexpr float faderHalf = 511.0f / 1023.0f;   // f 0.5 lands on step trunc(0.5 x 1023.5) = 511

    // Each test starts its own mixer through start(); a and b are two clients, each bound to its
    // own ephemeral loopback port.
    struct SimTest : ::testing::Test
    {
        // A failing ASSERT_TRUE here returns only from start, not from the calling test.
        void start (std::vector<std::string> arguments = {})
        {
            // The new process is constructed before the one already held in sim is destroyed. A
            // test that starts a second mixer therefore resets sim first, so the ports are free.
            sim = std::make_unique<SimProcess> (std::move (arguments));
            ASSERT_TRUE (sim->isReady()) << sim->getReadyLine();
        }

        // Null until start() has run.
        std::unique_ptr<SimProcess> sim;
        Client a, b;
    };
}

// Four probes: the six raw bytes "/xinfo" without OSC padding, and the OSC-encoded "/xinfo", each
// sent both to loopback and to the limited broadcast address 255.255.255.255. Every probe must be
// answered from oscPort with four strings.
TEST_F (SimTest, DiscoveryAnswersBothProbeFormsAlsoToBroadcasts)
{
    start ({ "--model", "DK16", "--name", "Stage Left", "--firmware", "1.10" });

    struct Probe { const char* what; std::string bytes; uint32_t host; };
    const Probe probes[] = {
        { "raw probe to the mixer", std::string ("/xinfo", 6), loopback },
        { "OSC probe to the mixer", request ("/xinfo"), loopback },
        { "raw probe broadcast", std::string ("/xinfo", 6), 0xffffffffu },
        { "OSC probe broadcast", request ("/xinfo"), 0xffffffffu },
    };

    for (const auto& probe : probes)
    {
        SCOPED_TRACE (probe.what);
        // Sending to the broadcast address works because Client sets SO_BROADCAST on its socket.
        a.send (probe.bytes, oscPort, probe.host);
        auto d = a.receive();
        ASSERT_TRUE (d.has_value());
        // The answer must come from oscPort itself; a reply from any other source port fails.
        EXPECT_EQ (d->fromPort, oscPort);
        auto m = parse (d->bytes);
        ASSERT_TRUE (m.has_value());
        EXPECT_EQ (m->address, "/xinfo");
        ASSERT_EQ (m->tags, "ssss");
        // The four strings come in this order: the mixer's address, then the --name, --model and
        // --firmware values passed to start.
        EXPECT_EQ (m->textAt (0), "127.0.0.1");
        EXPECT_EQ (m->textAt (1), "Stage Left");
        EXPECT_EQ (m->textAt (2), "DK16");
        EXPECT_EQ (m->textAt (3), "1.10");
    }
}

TEST_F (SimTest, StatusAnswersStateAddressAndName)
{
    start ({ "--name", "FOH" });
    a.send (request ("/status"));
    auto m = a.receiveAddress ("/status");
    ASSERT_TRUE (m.has_value());
    ASSERT_EQ (m->tags, "sss");
    // The first string is only required to be non-empty; its text is not fixed by this test.
    EXPECT_FALSE (m->textAt (0).empty());
    EXPECT_EQ (m->textAt (1), "127.0.0.1");
    EXPECT_EQ (m->textAt (2), "FOH");
}

TEST_F (SimTest, GetAnswersWithOneArgumentPerParameter)
{
    start();

    // Factory state: channel 5 takes "In05" (word 4) and "U05"; faders of inputs at -oo, of buses at 0 dB.
    a.send (request ("/ch/05/config"));
    auto config = a.receiveAddress ("/ch/05/config");
    ASSERT_TRUE (config.has_value());
    // The config node answers a string and three ints: an empty name, 0, and word 4 twice.
    ASSERT_EQ (config->tags, "siii");
    EXPECT_EQ (config->textAt (0), "");
    EXPECT_EQ (config->intAt (1), 0);
    EXPECT_EQ (config->intAt (2), 4);
    EXPECT_EQ (config->intAt (3), 4);

    a.send (request ("/ch/05/mix/fader"));
    auto fader = a.receiveAddress ("/ch/05/mix/fader");
    ASSERT_TRUE (fader.has_value());
    ASSERT_EQ (fader->tags, "f");
    // An input fader at -oo reads back as exactly 0.0.
    EXPECT_EQ (fader->floatAt (0), 0.0f);

    a.send (request ("/bus/1/mix/fader"));
    auto busFader = a.receiveAddress ("/bus/1/mix/fader");
    ASSERT_TRUE (busFader.has_value());
    EXPECT_NEAR (busFader->floatAt (0), 767.0f / 1023.0f, 1.0e-6f);   // 0 dB = step 767

    a.send (request ("/dca/2"));
    auto dca = a.receiveAddress ("/dca/2");
    ASSERT_TRUE (dca.has_value());
    // A DCA answers an int then a float; the int is 1 in factory state.
    EXPECT_EQ (dca->tags, "if");
    EXPECT_EQ (dca->intAt (0), 1);
}

TEST_F (SimTest, UnknownAddressesAreNotAnswered)
{
    start();
    // Each of these addresses lies outside the tree. They are channel 17, a node without a
    // parameter, an extra path element, an unknown root, a path containing "..", and the bare
    // root.
    for (const char* address : { "/ch/17/config", "/ch/01", "/ch/01/mix/fader/x", "/nothing", "/ch/01/../02/mix", "/" })
        a.send (request (address));
    a.send (request ("/ch/01/mix/on"));   // answered: marks the end

    // Any answer to an unknown address would arrive ahead of the marker's answer, so the first
    // datagram back must be the marker's.
    auto first = a.receive();
    ASSERT_TRUE (first.has_value());
    EXPECT_EQ (parse (first->bytes)->address, "/ch/01/mix/on");
}

TEST_F (SimTest, GetAnswersWithANodeLineWhenSoConfigured)
{
    // With "--reply node", a get is answered under the address "node" with one string: the node's
    // text line, ending in a newline.
    start ({ "--reply", "node" });
    a.send (request ("/ch/05/config"));
    auto m = a.receiveAddress ("node");
    ASSERT_TRUE (m.has_value());
    ASSERT_EQ (m->tags, "s");
    // The line holds the same values as the "siii" answer, in the same order: the name quoted as
    // "", 0, then the two words as In05 and U05.
    EXPECT_EQ (m->textAt (0), "/ch/05/config \"\" 0 In05 U05\n");

    a.send (request ("/dca/2"));
    m = a.receiveAddress ("node");
    ASSERT_TRUE (m.has_value());
    EXPECT_EQ (m->textAt (0), "/dca/2 ON   0.0\n");

    a.send (request ("/ch/05/mix/on"));
    m = a.receiveAddress ("node");
    ASSERT_TRUE (m.has_value());
    // A get of one parameter, not a whole node, is still answered as a line naming that
    // parameter's full address.
    EXPECT_EQ (m->textAt (0), "/ch/05/mix/on ON\n") << "a single parameter as a line of its own";
}

TEST_F (SimTest, NodeRequestAnswersTheTextLineInAnyReplyForm)
{
    start();
    // The path string of a "/node" request is accepted with or without its leading slash, and the
    // answer always spells the address with one. This works even though this mixer uses the
    // default reply form.
    for (const char* path : { "ch/05/config", "/ch/05/config" })
    {
        a.send (Osc ("/node").s (path).bytes());
        auto m = a.receiveAddress ("node");
        ASSERT_TRUE (m.has_value()) << path;
        EXPECT_EQ (m->textAt (0), "/ch/05/config \"\" 0 In05 U05\n");
    }
    a.send (Osc ("/node").s ("ch/99").bytes());
    // An unknown path such as "ch/99" gets no answer within 200 ms.
    EXPECT_FALSE (a.receive (200).has_value());
}

TEST_F (SimTest, MixedRepliesAlternateTheTwoForms)
{
    start ({ "--reply", "mixed" });
    // The reply forms alternate, starting with the OSC form: OSC, node, OSC, node for four
    // identical gets.
    const char* expected[] = { "/ch/01/mix/on", "node", "/ch/01/mix/on", "node" };
    for (const char* address : expected)
    {
        a.send (request ("/ch/01/mix/on"));
        auto d = a.receive();
        ASSERT_TRUE (d.has_value());
        EXPECT_EQ (parse (d->bytes)->address, address);
    }
}

TEST_F (SimTest, WholeNodeSetIsEchoedSingleSetIsApplied)
{
    start();

    // A set of all four values of a mix node is echoed back to its own sender, carrying the values
    // as stored after quantising.
    a.send (Osc ("/ch/03/mix").i (1).f (0.75f).i (1).f (0.5f).bytes());
    auto echo = a.receiveAddress ("/ch/03/mix");
    ASSERT_TRUE (echo.has_value());
    ASSERT_EQ (echo->tags, "ifif");
    EXPECT_EQ (echo->intAt (0), 1);
    EXPECT_NEAR (echo->floatAt (1), 767.0f / 1023.0f, 1.0e-6f);   // trunc(0.75 x 1023.5)
    EXPECT_EQ (echo->intAt (2), 1);
    EXPECT_NEAR (echo->floatAt (3), 0.5f, 1.0e-6f);                // pan step 50 of 100

    a.send (Osc ("/ch/03/mix/fader").f (0.5f).bytes());
    a.send (request ("/ch/03/mix/fader"));
    // The set is sent before the get, so the answer shows the applied 0.5 as step 511.
    auto fader = a.receive();   // the set itself is not answered: the next datagram is the get's answer
    ASSERT_TRUE (fader.has_value());
    auto m = parse (fader->bytes);
    EXPECT_EQ (m->address, "/ch/03/mix/fader");
    EXPECT_NEAR (m->floatAt (0), faderHalf, 1.0e-6f);
}

TEST_F (SimTest, ChangesReachTheOtherRegisteredClients)
{
    start();
    Client unregistered;
    a.send (request ("/xremotenfb"));
    b.send (request ("/xremotenfb"));
    // The 50 ms pause lets both registrations be handled before the set arrives, so b is
    // registered when the set is applied.
    pause (50);

    a.send (Osc ("/ch/02/mix/fader").f (0.5f).bytes());

    auto atB = b.receiveAddress ("/ch/02/mix/fader");
    ASSERT_TRUE (atB.has_value());
    EXPECT_NEAR (atB->floatAt (0), faderHalf, 1.0e-6f);

    // The 300 ms wait on a also covers the time in which an echo to the sender would have arrived.
    EXPECT_FALSE (a.receive (300).has_value()) << "the sender hears nothing of its own set";
    // This client never sent anything, so it never registered and hears nothing.
    EXPECT_FALSE (unregistered.receive (50).has_value());
}

TEST_F (SimTest, RegistrationEndsAfterTheExpiry)
{
    // An expiry of 400 ms lets b's registration lapse during the 500 ms pause, so the second set
    // no longer reaches b.
    start ({ "--expiry-ms", "400" });
    b.send (request ("/xremotenfb"));
    pause (50);
    a.send (Osc ("/ch/04/mix/on").i (0).bytes());
    EXPECT_TRUE (b.receiveAddress ("/ch/04/mix/on").has_value());

    pause (500);
    a.send (Osc ("/ch/04/mix/on").i (1).bytes());
    EXPECT_FALSE (b.receive (300).has_value());
}

TEST_F (SimTest, LinkingChannelsReportsTheCopiedValuesToTheSenderToo)
{
    start();
    a.send (request ("/xremotenfb"));
    b.send (request ("/xremotenfb"));
    pause (50);

    a.send (Osc ("/ch/01/mix/fader").f (0.5f).bytes());
    a.send (Osc ("/ch/01/gate/on").i (1).bytes());
    // Linking channels 1 and 2 copies channel 1's fader and gate to channel 2 and pans the pair
    // apart. These derived changes are reported to a as well, although a sent the link.
    a.send (Osc ("/config/chlink/1-2").i (1).bytes());

    // Everything a receives in 400 ms is kept; find returns the first message with the address, or
    // null when there is none.
    const auto atA = a.collect (400);
    auto find = [] (const std::vector<Message>& all, const std::string& address) -> const Message* {
        for (const auto& m : all)
            if (m.address == address)
                return &m;
        return nullptr;
    };

    // Channel 2 took channel 1's values; the pair panned apart.
    const Message* fader2 = find (atA, "/ch/02/mix/fader");
    ASSERT_NE (fader2, nullptr);
    EXPECT_NEAR (fader2->floatAt (0), faderHalf, 1.0e-6f);
    const Message* gate2 = find (atA, "/ch/02/gate/on");
    ASSERT_NE (gate2, nullptr);
    EXPECT_EQ (gate2->intAt (0), 1);
    const Message* pan1 = find (atA, "/ch/01/mix/pan");
    ASSERT_NE (pan1, nullptr);
    // The pair's pans sit at the two ends of the range: exactly 0.0 for channel 1 and 1.0 for
    // channel 2.
    EXPECT_EQ (pan1->floatAt (0), 0.0f);
    const Message* pan2 = find (atA, "/ch/02/mix/pan");
    ASSERT_NE (pan2, nullptr);
    EXPECT_EQ (pan2->floatAt (0), 1.0f);

    // What the sender set itself is not sent back to it; the other client hears everything.
    EXPECT_EQ (find (atA, "/config/chlink/1-2"), nullptr);
    EXPECT_EQ (find (atA, "/ch/01/mix/fader"), nullptr);
    const auto atB = b.collect (200);
    EXPECT_NE (find (atB, "/config/chlink/1-2"), nullptr);
    EXPECT_NE (find (atB, "/ch/01/mix/fader"), nullptr);
    EXPECT_NE (find (atB, "/ch/02/mix/fader"), nullptr);

    // Linked: a change on channel 2 follows to channel 1.
    a.send (Osc ("/ch/02/mix/on").i (0).bytes());
    // After linking, a set on channel 2 is mirrored to channel 1. The mirrored value is reported
    // to the sender, unlike the set itself.
    auto mirrored = a.receiveAddress ("/ch/01/mix/on");
    ASSERT_TRUE (mirrored.has_value());
    EXPECT_EQ (mirrored->intAt (0), 0);
}

TEST_F (SimTest, MeterStreamsCarryTheirCountAtTheirRate)
{
    start();

    // Counts of the ten streams, from the stream table.
    const int expected[10] = { 8, 40, 36, 56, 100, 44, 39, 16, 4, 4 };
    // Stream n is subscribed under the alias "meters/n" and the address "/meters/n", with rate 1
    // as the last argument.
    for (int n = 0; n < 10; ++n)
    {
        const std::string alias = "meters/" + std::to_string (n);
        const std::string address = "/" + alias;
        a.send (Osc ("/batchsubscribe").s (alias.c_str()).s (address.c_str()).i (0).i (0).i (1).bytes());
    }

    int seen[10] = {};
    for (const auto& m : a.collect (1000))
    {
        ASSERT_EQ (m.address.rfind ("meters/", 0), 0u) << m.address;
        ASSERT_EQ (m.tags, "b");
        // The stream digit sits at index 7 of "meters/N", just after the slash; only single-digit
        // streams 0 to 9 are used here.
        const int n = m.address[7] - '0';
        const auto& blob = m.blobAt (0);
        EXPECT_EQ (blobCount (blob), static_cast<uint32_t> (expected[n])) << m.address;
        // A meter blob is a 4-byte count plus 2 bytes per value. For example, stream 4 with 100
        // values is 204 bytes.
        EXPECT_EQ (blob.size(), 4u + 2u * expected[n]) << m.address;
        ++seen[n];
    }

    // Rate 1: about every 50 ms.
    for (int n = 0; n < 10; ++n)
    {
        // Over the one-second collect that comes to about 20 messages per stream; the bounds of 10
        // to 24 leave room for start-up and scheduling.
        EXPECT_GE (seen[n], 10) << n;
        EXPECT_LE (seen[n], 24) << n;
    }

    // "/unsubscribe" with no alias ends every stream. The pause and the drain discard messages
    // already in flight before silence is checked.
    a.send (request ("/unsubscribe"));
    pause (100);
    a.drain();
    EXPECT_FALSE (a.receive (300).has_value()) << "no stream after unsubscribing all";
}

TEST_F (SimTest, RateTwoSendsHalfAsOften)
{
    start();
    // Rate 2 on stream 8 means about one message every 100 ms, so 6 to 12 are expected in one
    // second.
    a.send (Osc ("/batchsubscribe").s ("meters/8").s ("/meters/8").i (0).i (0).i (2).bytes());
    const auto all = a.collect (1000);
    EXPECT_GE (all.size(), 6u);
    EXPECT_LE (all.size(), 12u);
}

TEST_F (SimTest, StreamsLiveWhileRenewedAndStopAfterTheExpiry)
{
    start ({ "--expiry-ms", "600" });
    a.send (Osc ("/batchsubscribe").s ("meters/1").s ("/meters/1").i (0).i (0).i (1).bytes());

    // Renewed every 300 ms for 1.2 s: still flowing well past the first expiry.
    for (int k = 0; k < 4; ++k)
    {
        pause (300);
        // "/renew" names the alias. Renewals 300 ms apart always land inside the 600 ms expiry.
        a.send (Osc ("/renew").s ("meters/1").bytes());
    }
    a.drain();
    EXPECT_TRUE (a.receiveAddress ("meters/1", 200).has_value());

    // Not renewed: it stops.
    pause (700);
    a.drain();
    EXPECT_FALSE (a.receive (300).has_value());

    // A renewal of an expired stream does not revive it.
    a.send (Osc ("/renew").s ("meters/1").bytes());
    EXPECT_FALSE (a.receive (200).has_value());
}

TEST_F (SimTest, UnsubscribeWithAliasStopsOnlyThatStream)
{
    start();
    a.send (Osc ("/batchsubscribe").s ("meters/2").s ("/meters/2").i (0).i (0).i (1).bytes());
    a.send (Osc ("/batchsubscribe").s ("meters/6").s ("/meters/6").i (0).i (0).i (1).bytes());
    // The 150 ms pause lets both streams start before one is ended.
    pause (150);
    a.send (Osc ("/unsubscribe").s ("meters/2").bytes());
    pause (100);
    // The drain throws away meters/2 messages queued before the unsubscribe took effect, so
    // everything collected afterwards must be meters/6.
    a.drain();

    const auto all = a.collect (400);
    ASSERT_FALSE (all.empty());
    for (const auto& m : all)
        EXPECT_EQ (m.address, "meters/6");
}

TEST_F (SimTest, StreamsGoToTheirOwnClient)
{
    start();
    a.send (Osc ("/batchsubscribe").s ("meters/8").s ("/meters/8").i (0).i (0).i (1).bytes());
    EXPECT_TRUE (a.receiveAddress ("meters/8").has_value());
    // b never subscribed, so none of a's stream reaches it.
    EXPECT_FALSE (b.receive (200).has_value());
}

namespace
{
    // Builds a full firmware block of 1032 bytes: "sW**", the offset as four little-endian bytes,
    // then 1024 filler bytes.
    std::string block (uint32_t offset)
    {
        std::string packet (1032, '\x5a');
        std::memcpy (packet.data(), "sW**", 4);
        for (int i = 0; i < 4; ++i)
            packet[4 + i] = static_cast<char> ((offset >> (8 * i)) & 0xff);
        return packet;
    }

    // Sends the packet to firmwarePort and returns the first byte of the answer, such as 'Y' or
    // 'N'. It returns 0 when nothing arrives within timeoutMs, so tests compare with 0 to expect
    // no answer. Each answer is expected to be 4 bytes and to come from firmwarePort.
    char answerTo (Client& client, const std::string& packet, int timeoutMs = 600)
    {
        client.send (packet, firmwarePort);
        auto d = client.receive (timeoutMs);
        if (! d)
            return 0;
        EXPECT_EQ (d->bytes.size(), 4u);
        EXPECT_EQ (d->fromPort, firmwarePort);
        // Checking for an empty answer avoids indexing into it; the size check above still reports
        // the fault.
        return d->bytes.empty() ? 0 : d->bytes[0];
    }
}

TEST_F (SimTest, FirmwareTransferProgramsAndReboots)
{
    // "--reboot-ms 1200" keeps the mixer silent for that long after the "ur**" request.
    start ({ "--reboot-ms", "1200" });

    EXPECT_EQ (answerTo (a, "us**"), 'Y');
    // Eleven blocks are sent in order at offsets 0, 1024 and so on up to 10240; the next send
    // repeats the block at 10240.
    for (uint32_t k = 0; k < 11; ++k)
        EXPECT_EQ (answerTo (a, block (k * 1024)), 'Y') << k;
    EXPECT_EQ (answerTo (a, block (10 * 1024)), 'Y') << "a repeated block is answered again";
    // "sUpd" is the programming request, which gets a longer 1500 ms wait for its answer.
    EXPECT_EQ (answerTo (a, "sUpd", 1500), 'Y');

    a.send ("ur**", firmwarePort);
    pause (100);
    a.send (std::string ("/xinfo", 6));
    // About 100 ms after the reboot request, a probe gets no answer within 300 ms.
    EXPECT_FALSE (a.receive (300).has_value()) << "silent while rebooting";

    // Roughly 1400 ms after the reboot request, past the 1200 ms, the probe is answered again.
    pause (1000);
    a.send (std::string ("/xinfo", 6));
    EXPECT_TRUE (a.receiveAddress ("/xinfo").has_value()) << "back after the reboot";
}

TEST_F (SimTest, FirmwareImageHoldsEachAcceptedBlockOnceAtItsOffset)
{
    // The file is removed first, so the existence check further down reflects this run only.
    const std::string image = testsupport::ChildProcess::temporaryPath ("fw-image");
    std::remove (image.c_str());
    // "block:2" refuses the block at index 2, offset 2048; blocks count in steps of 1024 bytes.
    start ({ "--fw-image", image, "--fw-refuse", "block:2" });

    // Fills the 1024 data bytes after the 8-byte header with one character, so the image shows
    // which block landed where.
    auto marked = [] (uint32_t offset, char mark)
    {
        auto packet = block (offset);
        std::fill (packet.begin() + 8, packet.end(), mark);
        return packet;
    };

    EXPECT_EQ (answerTo (a, "us**"), 'Y');
    EXPECT_EQ (answerTo (a, marked (0, 'a')), 'Y');
    EXPECT_EQ (answerTo (a, marked (0, 'a')), 'Y') << "a repeat of the last block";
    EXPECT_EQ (answerTo (a, marked (1024, 'b')), 'Y');
    EXPECT_EQ (answerTo (a, marked (2048, 'c')), 'N') << "refused: not in the image";
    EXPECT_FALSE (std::ifstream (image).good()) << "written only on the programming request";
    EXPECT_EQ (answerTo (a, "sUpd", 1500), 'Y');

    // The image holds the repeated block 0 once, then block 1, and nothing of the refused block:
    // 1024 'a' followed by 1024 'b'.
    EXPECT_EQ (testsupport::ChildProcess::readFile (image), std::string (1024, 'a') + std::string (1024, 'b'));
    std::remove (image.c_str());
}

TEST_F (SimTest, FirmwareRefusesTheConfiguredBlockAndOutOfOrderBlocks)
{
    start ({ "--fw-refuse", "block:3" });

    // A block sent before the "us**" start request is refused.
    EXPECT_EQ (answerTo (a, block (0)), 'N') << "no block before the start request";
    EXPECT_EQ (answerTo (a, "us**"), 'Y');
    for (uint32_t k = 0; k < 3; ++k)
        EXPECT_EQ (answerTo (a, block (k * 1024)), 'Y') << k;
    EXPECT_EQ (answerTo (a, block (3 * 1024)), 'N');
    // Offset 5 x 1024 skips ahead of the sequence and is refused.
    EXPECT_EQ (answerTo (a, block (5 * 1024)), 'N') << "not the next block";
    // An 8-byte "sW**" with offset 0 and no data at all is refused as short.
    EXPECT_EQ (answerTo (a, std::string ("sW**\0\0\0\0", 8)), 'N') << "a short block";
}

TEST_F (SimTest, FirmwareCanLeaveTheFirstSendsOfABlockUnanswered)
{
    // "--fw-late 2" leaves the first two sends of a block without an answer; the short 200 ms
    // waits return 0 for them.
    start ({ "--fw-late", "2" });
    EXPECT_EQ (answerTo (a, "us**"), 'Y');
    EXPECT_EQ (answerTo (a, block (0), 200), 0);
    EXPECT_EQ (answerTo (a, block (0), 200), 0);
    EXPECT_EQ (answerTo (a, block (0)), 'Y') << "answered on the third send";
}

TEST_F (SimTest, BadDatagramsAreIgnoredAndServiceGoesOn)
{
    start();
    a.send (Osc ("/ch/06/mix/fader").f (0.5f).bytes());

    // A blob whose length field claims 1000 bytes in a 24-byte datagram.
    std::string lyingBlob = std::string ("/ch/06/mix/fader\0\0\0\0,b\0\0", 24) + std::string ("\0\0\x03\xe8", 4);
    // Each of these datagrams must be dropped, with no answer and no change to the mixer's state.
    const std::string bad[] = {
        std::string(),
        std::string ("/x", 2),
        std::string ("/ch/06/mix/fader", 16),                                   // no type tags, no terminator
        std::string ("/ch/06/mix/fader\0\0\0\0,q\0\0\0\0\0\0", 28),             // unknown type tag
        lyingBlob,
        std::string ("/ch/06/mix/fader\0\0\0\0,s\0\0abcd", 28),                 // unterminated string
        std::string ("#bundle\0\0\0\0\0\0\0\0\0", 16),
        Osc ("/ch/06/mix/fader").s ("loud").bytes(),                            // text for a number
        Osc ("/ch/06/mix/fader").b ("\1\2\3\4", 4).bytes(),                    // a blob for a number
        Osc ("/batchsubscribe").i (1).bytes(),
        Osc ("/batchsubscribe").s ("meters/1").s ("/meters/12").bytes(),        // no stream 12
        Osc ("/renew").i (3).bytes(),
        Osc ("/xinfo").s ("extra").bytes(),
        std::string (2000, '\xff'),
    };
    for (const auto& datagram : bad)
        a.send (datagram);

    a.send (request ("/ch/06/mix/fader"));
    // The first datagram back must be the get's answer. Its fader still at step 511 from the
    // earlier set shows that none of the mistyped sets applied.
    auto m = a.receive();
    ASSERT_TRUE (m.has_value()) << "still serving";
    auto fader = parse (m->bytes);
    ASSERT_TRUE (fader.has_value());
    EXPECT_EQ (fader->address, "/ch/06/mix/fader") << "nothing else was answered";
    EXPECT_NEAR (fader->floatAt (0), faderHalf, 1.0e-6f) << "wrong types changed nothing";
}

TEST_F (SimTest, DropLosesAShareOfTheTraffic)
{
    start ({ "--drop", "0.5", "--seed", "7" });
    for (int k = 0; k < 200; ++k)
        a.send (request ("/ch/01/mix/on"));
    // 200 requests should give about 50 answers; the bounds of 20 to 90 allow for randomness.
    const auto answered = a.collect (500).size();
    // Half the requests and half the answers are lost: about a quarter come back.
    EXPECT_GT (answered, 20u);
    EXPECT_LT (answered, 90u);
}

TEST_F (SimTest, LatencyHoldsEveryAnswerAndKeepsTheirOrderUnlessJittered)
{
    const char* addresses[] = { "/ch/01/mix/on", "/ch/02/mix/on", "/ch/03/mix/on", "/ch/04/mix/on", "/ch/05/mix/on",
                                "/ch/06/mix/on", "/ch/07/mix/on", "/ch/08/mix/on", "/ch/09/mix/on", "/ch/10/mix/on" };

    struct Case { const char* name; std::vector<std::string> options; bool mayReorder; };
    const Case cases[] = {
        { "latency 40", { "--latency", "40" }, false },
        { "latency 40, jitter 30", { "--latency", "40", "--jitter", "30", "--seed", "3" }, true },
    };

    for (const auto& c : cases)
    {
        sim.reset();   // the port is free for the next one
        start (c.options);
        // The drain clears anything still queued at a before timing starts.
        a.drain();

        const auto sent = std::chrono::steady_clock::now();
        a.send (request (addresses[0]));
        ASSERT_TRUE (a.receive (1000).has_value()) << c.name;
        const auto held = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - sent).count();
        // The first answer must be held back by at least the 40 ms latency.
        EXPECT_GE (held, 40) << c.name;

        // A burst sent at once (each datagram is made a little later than the last).
        std::vector<std::string> answered;
        for (const char* address : addresses)
            a.send (request (address));
        for (const auto& m : a.collect (500))
            answered.push_back (m.address);

        ASSERT_EQ (answered.size(), std::size (addresses)) << c.name;
        // The answers are compared with the order in which they were sent. Without jitter they
        // must match it; with a jitter of 30 ms they are expected to come back out of order.
        const bool inOrder = std::equal (answered.begin(), answered.end(), std::begin (addresses));
        if (c.mayReorder)
            EXPECT_FALSE (inOrder) << c.name << ": a jitter of 30 ms reorders a burst of ten";
        else
            EXPECT_TRUE (inOrder) << c.name;
    }
}
