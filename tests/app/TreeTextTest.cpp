/*
 * Checks TreeText's conversion between stored bytes and displayed strings. The checks cover
 * Windows-1252 decoding with an exact round trip back to the same bytes, a length limit, a null
 * input, an unencodable character becoming a question mark, and the unit suffix text.
 */
#include <gtest/gtest.h>

#include "app/controls/TreeText.h"

TEST (TreeTextTest, BytesDecodeAsWindows1252AndRoundTrip)
{
    struct Case { const char* bytes; const char* utf8; };
    const Case cases[] = {
        { "Kick 1", "Kick 1" },
        { "\xe9t\xe9", "\xc3\xa9t\xc3\xa9" },                  // é
        { "\x80", "\xe2\x82\xac" },                              // euro sign
        { "\x93quoted\x94", "\xe2\x80\x9cquoted\xe2\x80\x9d" },  // curly quotes
        { "\x8a\x9f", "\xc5\xa0\xc5\xb8" },                      // Š, Ÿ
        { "\xff", "\xc3\xbf" },                                  // ÿ
        { "\x81", "\xc2\x81" },                                  // unassigned: kept as the C1 code
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.utf8);
        const auto shown = TreeText::toDisplay (c.bytes);
        EXPECT_EQ (shown, juce::String (juce::CharPointer_UTF8 (c.utf8)));
        // Converting back must give the original bytes, so each case, including the unassigned
        // byte, survives the round trip.
        EXPECT_EQ (TreeText::toBytes (shown), std::string (c.bytes));
    }
}

TEST (TreeTextTest, LengthLimitsAndUnencodableCharacters)
{
    // The second argument caps how many bytes are read: 3 of "abcdef".
    EXPECT_EQ (TreeText::toDisplay ("abcdef", 3), "abc");
    EXPECT_EQ (TreeText::toDisplay (nullptr), "");
    // A character with no Windows-1252 byte is written as '?'.
    EXPECT_EQ (TreeText::toBytes (juce::String (juce::CharPointer_UTF8 ("a\xe2\x86\x92" "b"))), "a?b");   // an arrow
    EXPECT_EQ (TreeText::unitText (4), " dB");
    EXPECT_EQ (TreeText::unitText (0), " ");
}
