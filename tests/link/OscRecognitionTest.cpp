/*
 * Drives recogniseDatagram with raw byte spans and checks how each one is classified and what it
 * exposes: discovery and status replies, parameter datagrams, node text, meter blobs, or ignored.
 * Most messages are built with oscpack, so their encoding follows standard OSC, while malformed
 * ones are written out by hand. The connected flag gates classification: replies are taken while
 * not connected, and parameter, node and meter traffic only while connected. Meter blobs are
 * checked against a per-stream value count and against their own length. copyMeterValues then
 * reads the accepted values out as little-endian 16-bit integers.
 */
#include "link/osc/OscRecognition.h"

#include <gtest/gtest.h>

#include <oscpack/osc/OscOutboundPacketStream.h>

#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace
{
    RecognisedDatagram recognise (std::string_view bytes, bool connected)
    {
        // Passes the span with its length, so embedded NULs and padding reach the parser intact.
        return recogniseDatagram (bytes.data(), static_cast<int> (bytes.size()), connected);
    }

    /** A message built with oscpack: the address and string arguments. */
    std::string stringsMessage (const char* address, std::initializer_list<const char*> texts)
    {
        // This buffer is ample for every message these tests build, and Data and Size then give
        // only the bytes oscpack actually wrote.
        std::vector<char> buffer (4096);
        osc::OutboundPacketStream out (buffer.data(), buffer.size());
        out << osc::BeginMessage (address);
        for (auto* t : texts)
            out << t;
        out << osc::EndMessage;
        // Copied into a string so the message outlives the local buffer.
        return std::string (out.Data(), out.Size());
    }

    /** "<alias>" with one blob: a little-endian count field, then blobBytes - 4
        bytes of values (value i is i * 256 - 128, little-endian). */
    std::string meterMessage (const char* alias, int32_t countField, int blobBytes)
    {
        // Zero-filled, so any byte the loops below do not reach stays 0.
        std::string blob (static_cast<std::size_t> (blobBytes), '\0');
        // Writes as many of the four little-endian count bytes as the blob holds. A 3-byte blob
        // keeps a truncated count, and a 0-byte blob keeps none.
        for (int i = 0; i < 4 && i < blobBytes; ++i)
            blob[static_cast<std::size_t> (i)] = static_cast<char> ((static_cast<uint32_t> (countField) >> (8 * i)) & 0xff);
        // Fills value i only when both of its bytes fit, so an odd trailing byte stays zero. A
        // 20-byte blob holds 8 values after the count.
        for (int i = 0; 4 + 2 * i + 1 < blobBytes; ++i)
        {
            // The conversion wraps modulo 65536, so value 0, which is -128, is stored as 0xff80
            // and written low byte first: 0x80, then 0xff.
            const auto v = static_cast<uint16_t> (i * 256 - 128);
            blob[static_cast<std::size_t> (4 + 2 * i)] = static_cast<char> (v & 0xff);
            blob[static_cast<std::size_t> (5 + 2 * i)] = static_cast<char> (v >> 8);
        }

        std::vector<char> buffer (2048);
        osc::OutboundPacketStream out (buffer.data(), buffer.size());
        // oscpack prefixes the blob with its big-endian length and pads it to four bytes. Only the
        // count inside the blob is little-endian.
        out << osc::BeginMessage (alias) << osc::Blob (blob.data(), static_cast<osc::osc_bundle_element_size_t> (blob.size())) << osc::EndMessage;
        return std::string (out.Data(), out.Size());
    }
}

TEST (OscRecognition, DatagramSizes)
{
    struct Case { int size; bool acceptable; };
    // A size passes only when it is positive, a multiple of four and at most 1500. 1504 is aligned
    // but too large, and 6 is small but unaligned.
    const Case cases[] = { { 0, false }, { -1, false }, { 4, true }, { 6, false }, { 12, true },
                           { 1500, true }, { 1501, false }, { 1504, false }, { 65536, false } };

    for (const auto& c : cases)
        EXPECT_EQ (isAcceptableDatagramSize (c.size), c.acceptable) << c.size;
}

TEST (OscRecognition, DiscoveryAndStatusAnswersWhileNotConnected)
{
    // /xinfo answers carry exactly four strings, exposed in order through texts.
    const auto xinfo = stringsMessage ("/xinfo", { "192.168.1.20", "Stage", "DK18", "1.17" });
    auto r = recognise (xinfo, false);
    ASSERT_EQ (r.kind, DatagramKind::discoveryReply);
    EXPECT_EQ (r.address, "/xinfo"sv);
    EXPECT_EQ (r.texts[0], "192.168.1.20"sv);
    EXPECT_EQ (r.texts[1], "Stage"sv);
    EXPECT_EQ (r.texts[2], "DK18"sv);
    EXPECT_EQ (r.texts[3], "1.17"sv);

    // /status answers carry exactly three strings.
    const auto status = stringsMessage ("/status", { "active", "192.168.1.20", "Stage" });
    r = recognise (status, false);
    ASSERT_EQ (r.kind, DatagramKind::statusReply);
    EXPECT_EQ (r.texts[0], "active"sv);
    EXPECT_EQ (r.texts[1], "192.168.1.20"sv);
    EXPECT_EQ (r.texts[2], "Stage"sv);
}

TEST (OscRecognition, ArgumentShapesDecideWhatIsTaken)
{
    struct Case { std::string bytes; bool connected; DatagramKind kind; const char* what; };
    // String counts must match exactly, so /xinfo with three or five strings and /status with two
    // or four are ignored. While not connected only replies count. While connected, /xinfo and
    // /status come back as parameter, and a bare "other" address is ignored. node takes exactly
    // one argument, and so does meters; a single string there is still reported as meters.
    const Case cases[] = {
        { stringsMessage ("/xinfo", { "a", "b", "c" }),             false, DatagramKind::ignored,   "xinfo with three strings" },
        { stringsMessage ("/xinfo", { "a", "b", "c", "d", "e" }),   false, DatagramKind::ignored,   "xinfo with five strings" },
        { stringsMessage ("/status", { "a", "b", "c", "d" }),       false, DatagramKind::ignored,   "status with four strings" },
        { stringsMessage ("/status", { "a", "b" }),                 false, DatagramKind::ignored,   "status with two strings" },
        { stringsMessage ("/xin", { "a", "b", "c", "d" }),          false, DatagramKind::ignored,   "address shorter than /xinf" },
        { stringsMessage ("/ch/01/mix/fader", {}),                  false, DatagramKind::ignored,   "parameter while not connected" },
        { stringsMessage ("node", { "/ch/01/mix/on ON" }),          false, DatagramKind::ignored,   "node while not connected" },
        { meterMessage ("meters/4", 100, 204),                      false, DatagramKind::ignored,   "meters while not connected" },
        { stringsMessage ("/xinfo", { "a", "b", "c", "d" }),        true,  DatagramKind::parameter, "xinfo while connected" },
        { stringsMessage ("/status", { "a", "b", "c" }),            true,  DatagramKind::parameter, "status while connected" },
        { stringsMessage ("node", { "/ch/01/mix/on ON" }),          true,  DatagramKind::nodeText,  "node with one string" },
        { stringsMessage ("node", { "/ch/01/mix/on ON", "x" }),     true,  DatagramKind::ignored,   "node with two strings" },
        { stringsMessage ("node", {}),                              true,  DatagramKind::ignored,   "node without arguments" },
        { stringsMessage ("meters/1", { "x" }),                     true,  DatagramKind::meters,    "meters with one string" },
        { stringsMessage ("meters/1", { "x", "y" }),                true,  DatagramKind::ignored,   "meters with two arguments" },
        { stringsMessage ("meters/1", {}),                          true,  DatagramKind::ignored,   "meters without arguments" },
        { stringsMessage ("other", { "x" }),                        true,  DatagramKind::ignored,   "unknown address" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (recognise (c.bytes, c.connected).kind, c.kind) << c.what;
}

TEST (OscRecognition, NodeTextIsTheStringArgument)
{
    // The string argument is passed through unchanged, embedded newlines included.
    const auto bytes = stringsMessage ("node", { "/ch/01/mix/on ON\n/ch/01/mix/fader -10\n" });
    const auto r = recognise (bytes, true);
    ASSERT_EQ (r.kind, DatagramKind::nodeText);
    EXPECT_EQ (r.texts[0], "/ch/01/mix/on ON\n/ch/01/mix/fader -10\n"sv);
}

TEST (OscRecognition, ParameterDatagramsWhileConnected)
{
    //                          |   |   |   |   |   |   |
    const auto fader = "/ch/01/mix/fader\0\0\0\0,f\0\0\x3f\x00\x20\x08"sv;
    // The address pads to 20 bytes and ",f" to 4, then come the four float bytes: 28 bytes, a
    // multiple of four.
    auto r = recognise (fader, true);
    EXPECT_EQ (r.kind, DatagramKind::parameter);
    EXPECT_EQ (r.address, "/ch/01/mix/fader"sv);

    // An empty type tag list, the shape of a request, is still classified as a parameter datagram.
    const auto get = "/ch/01/config\0\0\0,\0\0\0"sv;
    r = recognise (get, true);
    EXPECT_EQ (r.kind, DatagramKind::parameter);
    EXPECT_EQ (r.address, "/ch/01/config"sv);
}

TEST (OscRecognition, MeterStreamTable)
{
    // Values per stream, written out from the protocol's table.
    const int expected[10] = { 8, 40, 36, 56, 100, 44, 39, 16, 4, 4 };

    for (int stream = 0; stream < 10; ++stream)
    {
        const std::string alias = "meters/" + std::to_string (stream);
        const int count = expected[stream];
        // A blob of 4 + 2 x count bytes matches its count field. Stream 4, with 100 values, has a
        // 204-byte blob.
        const auto r = recognise (meterMessage (alias.c_str(), count, 4 + 2 * count), true);

        ASSERT_EQ (r.kind, DatagramKind::meters) << alias;
        EXPECT_EQ (r.meterStream, stream) << alias;
        EXPECT_EQ (r.meterCount, count) << alias;

        // The same blob under the next stream's name does not fit that stream.
        const std::string other = "meters/" + std::to_string ((stream + 1) % 10);
        // The next stream wraps from 9 back to 0.
        const auto wrong = recognise (meterMessage (other.c_str(), count, 4 + 2 * count), true);
        // Streams 8 and 9 both expect 4 values, so that pair is skipped. For every other pair the
        // datagram is still meters, but with no values.
        if (expected[(stream + 1) % 10] != count)
        {
            EXPECT_EQ (wrong.kind, DatagramKind::meters) << other;
            EXPECT_EQ (wrong.meterCount, 0) << other;
            EXPECT_EQ (wrong.meterValues, nullptr) << other;
        }
    }
}

TEST (OscRecognition, MeterBlobsThatAreDropped)
{
    struct Case { const char* alias; int32_t countField; int blobBytes; int stream; int acceptedCount; const char* what; };
    // A count field is accepted only when it equals both the stream's table count and (blob bytes
    // / 2) - 2. For example, 204 gives 100, 205 also gives 100 by integer division, and 208 gives
    // 102. The stream number may be one digit or a leading-zero form such as "05", and anything
    // else, including 12, gives stream -1. Blobs too short to hold the count, or holding a
    // negative one, keep the parsed stream but yield no values.
    const Case cases[] = {
        { "meters/4",  100, 204,  4, 100, "count 100 in 204 bytes" },
        { "meters/3",  100, 204,  3,   0, "stream 3 expects 56" },
        { "meters/4",  100, 208,  4,   0, "count does not match the length" },
        { "meters/4",  101, 204,  4,   0, "count field off by one" },
        { "meters/4",  100, 205,  4, 100, "odd length, count still (205 / 2) - 2" },
        { "meters/05",  44,  92,  5,  44, "two-digit form of stream 5" },
        { "meters/12",   4,  12, -1,   0, "stream 12 does not exist" },
        { "meters/x",    4,  12, -1,   0, "no digit" },
        { "meters/1x",  40,  84, -1,   0, "second character not a digit" },
        { "meters/",     8,  20, -1,   0, "no stream number" },
        { "meters/0",   -2,   0,  0,   0, "empty blob" },
        { "meters/0",    8,   3,  0,   0, "blob shorter than the count field" },
        { "meters/8",   -1,   4,  8,   0, "negative count" },
    };

    for (const auto& c : cases)
    {
        const auto r = recognise (meterMessage (c.alias, c.countField, c.blobBytes), true);
        ASSERT_EQ (r.kind, DatagramKind::meters) << c.what;
        EXPECT_EQ (r.meterStream, c.stream) << c.what;
        EXPECT_EQ (r.meterCount, c.acceptedCount) << c.what;
        // A values pointer is present exactly when a positive count was accepted.
        EXPECT_EQ (r.meterValues != nullptr, c.acceptedCount > 0) << c.what;
    }
}

TEST (OscRecognition, MeterValuesAreLittleEndian)
{
    // Count 8 in a 20-byte blob: 4 count bytes, then 8 values of two bytes each.
    const auto bytes = meterMessage ("meters/0", 8, 20);
    const auto r = recognise (bytes, true);
    ASSERT_EQ (r.meterCount, 8);

    int16_t values[100] {};
    // Copies up to the given capacity: all 8 here, 3 when the capacity is 3, and none from a
    // default-constructed result.
    ASSERT_EQ (copyMeterValues (r, values, 100), 8);
    EXPECT_EQ (values[0], -128);
    EXPECT_EQ (values[1], 128);
    // Value 7 is 1664, read from the bytes 0x80, 0x06, low byte first.
    EXPECT_EQ (values[7], 7 * 256 - 128);

    EXPECT_EQ (copyMeterValues (r, values, 3), 3);
    EXPECT_EQ (copyMeterValues (RecognisedDatagram {}, values, 100), 0);
}

TEST (OscRecognition, MalformedDatagramsAreIgnored)
{
    struct Case { std::string_view bytes; const char* what; };
    // Every case breaks the OSC layout or the size rule. A bundle is ignored rather than unpacked.
    const Case cases[] = {
        //  |   |   |   |   |   |
        { ""sv,                                        "empty" },
        { "/xinfo"sv,                                  "raw probe, not a multiple of four" },
        { "/abc"sv,                                    "unterminated address" },
        { "/a\0\0x\0\0\0"sv,                           "no type tags" },
        { "/a\0\0,s\0\0xyzw"sv,                        "unterminated string argument" },
        { "/a\0\0,i\0\0"sv,                            "argument missing" },
        { "/a\0\0,x\0\0\0\0\0\0"sv,                    "unknown type tag" },
        // A blob claiming 1000 bytes in a 16-byte datagram.
        { "/a\0\0,b\0\0\0\0\x03\xe8\x01\x02\x03\x04"sv, "blob longer than the datagram" },
        { "/a\0\0,b\0\0"sv,                            "blob without its length" },
        { "/a\0\0,b\0\0\xff\xff\xff\xf0\x01\x02\x03\x04"sv, "negative blob length" },
        { "meters/1\0\0\0\0,b\0\0\0\0\x03\xe8\x01\x02\x03\x04"sv, "meter blob longer than the datagram" },
        { "#bundle\0\0\0\0\0\0\0\0\x01"sv,             "bundle" },
        { "\0\0\0\0,\0\0\0"sv,                         "empty address" },
    };

    for (const auto& c : cases)
    {
        // Each case is tried in both connection states, and neither may produce anything but
        // ignored.
        EXPECT_EQ (recognise (c.bytes, true).kind, DatagramKind::ignored) << c.what;
        EXPECT_EQ (recognise (c.bytes, false).kind, DatagramKind::ignored) << c.what;
    }

    // The address pads to 20 bytes, ",s" to 4, and the 1490-character string with its NUL to 1492.
    // That is 1516 bytes in all, past the 1500-byte limit, even though the message itself is well
    // formed.
    std::string tooLong = stringsMessage ("/ch/01/config/name", { std::string (1490, 'x').c_str() });
    ASSERT_GT (tooLong.size(), 1500u);
    EXPECT_EQ (recognise (tooLong, true).kind, DatagramKind::ignored);
}
