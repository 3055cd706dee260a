/*
 * Checks isValidOscMessage against a table of raw buffers, each given with an explicit size
 * because the data holds NUL bytes. Accepted cases show that type tags may be absent or empty and
 * that the address need not start with a slash. Rejected cases cover sizes that are not a multiple
 * of four, unterminated strings, non-zero padding, missing or oversized arguments, negative blob
 * sizes, unknown tags and bundles.
 */
#include "model/OscValidate.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    // Builds a string byte by byte so that NULs and bytes above 0x7f can appear.
    std::string bytes (std::initializer_list<int> values)
    {
        std::string s;
        for (int v : values)
            s.push_back (static_cast<char> (v));
        return s;
    }

    // 20 bytes of padded address plus ",f\0\0" make 24, followed by four bytes of float data.
    const std::string fader = std::string ("/ch/01/mix/fader\0\0\0\0,f\0\0", 24) + bytes ({ 0x3f, 0, 0, 0 });
}

TEST (OscValidate, AcceptsAndRejects)
{
    struct Case { std::string data; bool valid; const char* why; };
    // The size check explains several rejections: a blob claiming 1000 bytes has only 4 behind it,
    // and a 5-byte blob counts as valid only with 8 bytes of padding present.
    const Case cases[] = {
        { fader, true, "one float" },
        { std::string ("/xinfo\0\0", 8), true, "no type tags" },
        { std::string ("/xinfo\0\0,\0\0\0", 12), true, "empty type tags" },
        { std::string ("/xinfo", 6), false, "the six-byte probe is not a message" },
        { fader.substr (0, 24), false, "argument missing" },
        { std::string ("/a\0\0,b\0\0", 8) + bytes ({ 0, 0, 0x03, 0xE8 }) + std::string (4, 'x'), false, "blob claims 1000 bytes" },
        { std::string ("/a\0\0,b\0\0", 8) + bytes ({ 0xff, 0xff, 0xff, 0xfc }), false, "negative blob size" },
        { std::string ("/a\0\0,b\0\0", 8) + bytes ({ 0, 0, 0, 5 }) + std::string (8, 'x'), true, "padded blob" },
        { std::string ("/a\0\0,s\0\0abcd", 12), false, "unterminated string" },
        { std::string ("/a\0\0,s\0\0abc\0", 12), true, "terminated string" },
        { std::string ("/a\0\0,q\0\0", 8), false, "unknown type tag" },
        { std::string ("#bundle\0", 8) + std::string (8, '\0'), false, "bundles are not accepted" },
        { std::string ("/abc", 4), false, "address not terminated" },
        { std::string ("/a\0\0,", 5), false, "not a multiple of four" },
        { std::string (), false, "empty" },
        { std::string ("/ab\0,iib\0cd", 12) + std::string (12, '\0'), false, "non-zero padding after the type tags" },
        { std::string ("node\0\0\0\0,s\0\0ab\n\0", 16), true, "replies need not start with a slash" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isValidOscMessage (c.data.data(), c.data.size()), c.valid) << c.why;
}
