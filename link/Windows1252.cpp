/*
 * Converts between Windows-1252 bytes and juce::String. decode maps each byte to one code point:
 * bytes 0x80-0x9F go through the table, and every other byte keeps its own value. encode reverses
 * this, and scans the same table for characters outside the identity ranges. Because the table
 * covers all 32 high bytes, each byte decodes to a distinct code point that encodes back to it.
 */
#include "link/Windows1252.h"

#include <vector>

namespace
{
    // Bytes 0x80-0x9F of Windows-1252; the five unassigned ones map to the
    // same C1 code point so that every byte round-trips.
    constexpr juce::juce_wchar windows1252High[32] = {
        0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
        0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
        0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
        0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178
    };

    juce::juce_wchar decode (unsigned char byte) noexcept
    {
        // Identity outside 0x80-0x9F, so byte 0xE9 becomes code point 0xE9.
        return (byte >= 0x80 && byte < 0xa0) ? windows1252High[byte - 0x80] : static_cast<juce::juce_wchar> (byte);
    }

    char encode (juce::juce_wchar c) noexcept
    {
        // Code points 0x80-0x9F are deliberately not identity here. They fall through to the table
        // scan, so the C1 entries the table holds still round-trip.
        if (c < 0x80 || (c >= 0xa0 && c <= 0xff))
            return static_cast<char> (static_cast<unsigned char> (c));

        for (int i = 0; i < 32; ++i)
            if (windows1252High[i] == c)
                return static_cast<char> (0x80 + i);

        // Several characters can produce the same byte 0x3F ('?'), so toBytes is not reversible
        // for text outside the table and identity ranges.
        return '?';
    }
}

juce::String Windows1252::toString (const char* bytes, int length)
{
    if (bytes == nullptr)
        return {};

    std::vector<juce::juce_wchar> wide;
    // With a negative length the loop stops at the first NUL. Otherwise it reads exactly length
    // bytes, and a NUL among them ends the text, because the String is built from a NUL-terminated
    // buffer.
    for (int i = 0; length < 0 ? bytes[i] != 0 : i < length; ++i)
        wide.push_back (decode (static_cast<unsigned char> (bytes[i])));
    // The terminator lets CharPointer_UTF32 find the end.
    wide.push_back (0);

    return juce::String (juce::CharPointer_UTF32 (wide.data()));
}

std::string Windows1252::toBytes (const juce::String& text)
{
    std::string out;
    out.reserve (static_cast<size_t> (text.length()));

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        out.push_back (encode (p.getAndAdvance()));

    return out;
}
