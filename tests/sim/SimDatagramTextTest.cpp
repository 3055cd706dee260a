// What the simulated mixer's verbose log prints of a datagram: the table runs
// the describer on bytes alone; the last test reads the log of a running mixer.

#include "sim/SimDatagramText.h"
#include "tests/sim/SimTestSupport.h"

#include <gtest/gtest.h>

using namespace simtest;

namespace
{
    // Builds a firmware block datagram: the four bytes "sW**", the offset as four little-endian
    // bytes, then 1024 data bytes that begin with firstBytes and are zero after them. For example,
    // offset 2048 puts 00 08 00 00 after the tag.
    std::string firmwareBlock (uint32_t offset, std::initializer_list<unsigned char> firstBytes)
    {
        std::string b = "sW**";
        for (int k = 0; k < 4; ++k)
            b += static_cast<char> ((offset >> (8 * k)) & 0xff);
        std::string data (1024, '\0');
        // firstBytes must fit in the 1024 bytes, since std::copy writes into the fixed-size string
        // without growing it.
        std::copy (firstBytes.begin(), firstBytes.end(), data.begin());
        return b + data;
    }
}

TEST (SimDatagramText, ShowsEveryArgumentInItsOwnForm)
{
    const unsigned char blob[] = { 0x02, 0x00, 0x00, 0x00, 0x10, 0xff, 0x20, 0x80, 0x01, 0x02 };
    // The name is far longer than a log line, so the "long line cut" case expects the first
    // maxLineLength - 3 characters of the line followed by "...".
    const std::string longName (300, 'x');

    // Each case gives the port the bytes are read as, and the exact text describeDatagram must
    // return for them; name only labels a failure.
    struct Case { const char* name; SimPort port; std::string bytes; std::string expected; };
    const Case cases[] = {
        { "no arguments", SimPort::osc, Osc ("/xinfo").bytes(), "/xinfo ," },
        { "subscription: alias, stream and integers", SimPort::osc,
          Osc ("/batchsubscribe").s ("meters/1").s ("/meters/1").i (0).i (0).i (1).bytes(),
          "/batchsubscribe ,ssiii \"meters/1\" \"/meters/1\" 0 0 1" },
        { "float set, four significant digits", SimPort::osc, Osc ("/ch/01/mix/fader").f (0.123456f).bytes(),
          "/ch/01/mix/fader ,f 0.1235" },
        { "blob: size and first bytes", SimPort::osc, Osc ("meters/2").b (blob, sizeof (blob)).bytes(),
          "meters/2 ,b [blob 10: 02 00 00 00 10 ff 20 80 ...]" },
        { "control bytes in a string", SimPort::osc, Osc ("/ch/01/config/name").s ("a\x1b[2Jb").bytes(),
          "/ch/01/config/name ,s \"a.[2Jb\"" },
        { "long line cut", SimPort::osc, Osc ("/ch/01/config/name").s (longName.c_str()).bytes(),
          ("/ch/01/config/name ,s \"" + longName).substr (0, maxLineLength - 3) + "..." },
        { "node answer: text on the following lines", SimPort::osc,
          Osc ("node").s ("/ch/01/mix ON -12.0 ON +0 OFF -oo\n").bytes(),
          "node ,s (34 characters)\n    /ch/01/mix ON -12.0 ON +0 OFF -oo" },
        { "not OSC", SimPort::osc, std::string ("/xinfo", 6), "not OSC (6 bytes: 2f 78 69 6e 66 6f)" },
        { "firmware start", SimPort::firmware, "us**", "\"us**\"" },
        { "firmware block", SimPort::firmware, firmwareBlock (2048, { 0xde, 0xad }),
          "\"sW**\" offset 2048, 1024 bytes: de ad 00 00 00 00 00 00 ..." },
        { "firmware answer", SimPort::firmware, std::string ("Y\0\0\0", 4), "\"Y...\"" },
        { "firmware runt", SimPort::firmware, "Y", "(1 bytes: 59)" },
    };

    // Streaming c.name after the comparison tells a failing case apart from the others in the same
    // loop.
    for (const auto& c : cases)
        EXPECT_EQ (describeDatagram (c.port, c.bytes.data(), c.bytes.size()), c.expected) << c.name;
}

TEST (SimDatagramText, MalformedDatagramsAreShownNotTrusted)
{
    // Truncations of a valid message at every length: described without
    // reading past the end (the sanitizer build checks the reads).
    const auto full = Osc ("/batchsubscribe").s ("meters/1").s ("/meters/1").i (0).i (0).i (1).bytes();
    // Every prefix length is tried, from the empty datagram up to the whole message. Each must
    // still produce some text, and none longer than maxLineLength.
    for (size_t n = 0; n <= full.size(); ++n)
    {
        // The prefix goes into its own vector, so the buffer handed over ends exactly at n bytes
        // and a read beyond it leaves the allocation.
        const std::vector<char> copy (full.begin(), full.begin() + static_cast<long> (n));
        const auto text = describeDatagram (SimPort::osc, copy.data(), copy.size());
        EXPECT_FALSE (text.empty()) << n;
        EXPECT_LE (text.size(), maxLineLength) << n;
    }
}

TEST (SimDatagramText, VerboseMixerLogsWhatItHears)
{
    // "--verbose" makes the child log each datagram it hears; the log is read afterwards through
    // sim.process().err().
    SimProcess sim ({ "--verbose" });
    ASSERT_TRUE (sim.isReady()) << sim.getReadyLine();

    Client client;
    client.send (Osc ("/batchsubscribe").s ("meters/1").s ("/meters/1").i (0).i (0).i (1).bytes(), oscPort, loopback);
    client.send (Osc ("/ch/01/mix/fader").f (0.75f).bytes(), oscPort, loopback);
    client.send (Osc ("/ch/01/mix/fader").bytes(), oscPort, loopback);
    // Waiting up to 3000 ms for the get's answer keeps the log from being read before the mixer
    // has handled the datagrams sent ahead of it.
    ASSERT_TRUE (client.receiveAddress ("/ch/01/mix/fader", 3000).has_value());   // logged all three by then

    const auto log = sim.process().err();
    // The log adds the datagram's size in parentheses. The subscription is 60 bytes: address 16,
    // tags 8, two strings of 12 each, and three int32 of 4 each.
    EXPECT_NE (log.find ("/batchsubscribe ,ssiii \"meters/1\" \"/meters/1\" 0 0 1 (60 bytes)"), std::string::npos) << log;
    // Matching only up to "(" keeps the check independent of the size; 0.75 prints as "0.75" under
    // the same four-significant-digit rule as the table.
    EXPECT_NE (log.find ("/ch/01/mix/fader ,f 0.75 ("), std::string::npos) << log;
}
