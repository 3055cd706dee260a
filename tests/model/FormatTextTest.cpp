/*
 * Checks formatText, a printf-style writer into a bounded char buffer taking an int, a double or a
 * string. Also checks parseInteger and parseNumber, which read one number from a length-bounded
 * text, store it and return the characters used. Tables pair each format or text with its exact
 * result. fmtD and fmtI pass a double or an int through a 128-byte buffer.
 */
#include "model/FormatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
    std::string fmtD (const char* format, double v)
    {
        char out[128];
        formatText (out, sizeof (out), format, v);
        return out;
    }

    std::string fmtI (const char* format, int v)
    {
        char out[128];
        formatText (out, sizeof (out), format, v);
        return out;
    }
}

TEST (FormatText, FixedPointTable)
{
    struct Case { const char* format; double value; const char* text; };
    // Width limits the character count, dropping decimals to fit: "%4.2f" writes 12.6 as "12.6",
    // 6.3245 as "6.32" and 112.47 as " 112". The k flag puts k in place of the thousands point:
    // 1234.5 with "%k1f" gives "1k23", while 632.46 stays "632.5". A bare "%f" rounds -0.5 to
    // "-1".
    const Case cases[] = {
        { "%.1f", -32.5, "-32.5" },   { "%.1f", -0.04, "-0.0" },
        { "%4.2f", 12.6, "12.6" },    { "%4.2f", 2000, "2000" },
        { "%3.1f", 10, " 10" },       { "%+5.1f", 0, " +0.0" },
        { "%+5.1f", 3.45, " +3.5" },  { "%+f", 0, "+0" },
        { "%k1f", 632.46, "632.5" },  { "%k1f", 1234.5, "1k23" },
        { "%k1f", 20000, "20k00" },   { "%.0kf", 2500, "2k5" },
        { "%.1kf", 1234.5, "1k23" },  { "%.4f", 1.23456, "1.2345" },
        { "%f", -0.5, "-1" },         { "%4.2f", 112.47, " 112" },
        { "%4.2f", 6.3245, "6.32" },  { "%+5.1f", -89.53, "-89.5" },
        { "%+5.1f", 10, "+10.0" },    { "gain %+.1f dB", 1.25, "gain +1.3 dB" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (fmtD (c.format, c.value), c.text) << c.format << " with " << c.value;
}

TEST (FormatText, IntegerConversionsTable)
{
    struct Case { const char* format; int value; const char* text; };
    // "%n" repeats the next character width times, so "%3n-" gives "---"; an unknown flag such as
    // '-' writes '?' and copies the rest literally. Hex is upper case and "%b" writes binary.
    const Case cases[] = {
        { "%d", 5, "5" },          { "%05d", -42, "-0042" },  { "%5d", -42, "  -42" },
        { "%02d", 7, "07" },       { "%+d", 3, "+3" },        { "%x", 255, "FF" },
        { "%X", 4096, "1000" },    { "%b", 5, "101" },        { "%%%04b", 5, "%0101" },
        { "%3n-", 0, "---" },      { "%-5d", 1, "?5d" },      { "%c", 'A', "A" },
        { "ch%02d", 16, "ch16" },  { "%d", -2147483647 - 1, "-2147483648" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (fmtI (c.format, c.value), c.text) << c.format << " with " << c.value;
}

TEST (FormatText, Strings)
{
    char out[32];
    // Width pads a string on the right and also cuts it: "abc" at width 2 is "ab".
    formatText (out, sizeof (out), "%5s|", "abc");
    EXPECT_STREQ (out, "abc  |");
    formatText (out, sizeof (out), "%2s|", "abc");
    EXPECT_STREQ (out, "ab|");
    formatText (out, sizeof (out), "[%s]", "text");
    EXPECT_STREQ (out, "[text]");
}

TEST (FormatText, NeverWritesPastTheBuffer)
{
    const char* formats[] = { "%30d", "%100n*", "%40s", "%.30f", "%k20f", "%+090.40f", "plain text longer than eight", "%b" };

    for (const char* format : formats)
    {
        for (int capacity = 0; capacity <= 9; ++capacity)
        {
            char buffer[16];
            std::memset (buffer, 'Z', sizeof (buffer));
            // The argument type follows the letter found, 's' before 'f'; formats with neither,
            // such as the plain text, get an int.
            const int n = std::strstr (format, "s") != nullptr ? formatText (buffer, capacity, format, "a long string value here")
                        : std::strstr (format, "f") != nullptr ? formatText (buffer, capacity, format, 123456.789)
                                                               : formatText (buffer, capacity, format, -123456);
            // The returned length leaves room for the terminator and is 0 for capacity 0; every
            // byte from capacity on must keep its 'Z' fill.
            EXPECT_LE (n, capacity > 0 ? capacity - 1 : 0) << format;
            for (int i = capacity; i < 16; ++i)
                EXPECT_EQ (buffer[i], 'Z') << format << " capacity " << capacity;
            if (capacity > 0)
            {
                EXPECT_EQ (buffer[n], 0);
            }
        }
    }
}

TEST (FormatText, ExtremeValuesStayBounded)
{
    char out[64];
    EXPECT_GT (formatText (out, sizeof (out), "%.1f", 1.0e300), 0);
    EXPECT_GT (formatText (out, sizeof (out), "%.1f", -1.0e300), 0);
    // NaN is written as zero with the requested decimals.
    EXPECT_STREQ ((formatText (out, sizeof (out), "%.1f", std::numeric_limits<double>::quiet_NaN()), out), "0.0");
    formatText (out, sizeof (out), "%99999999999d", 1);   // width saturates, output is cut to the buffer
    EXPECT_EQ (std::strlen (out), 63u);
}

TEST (ParseTokens, IntegerTable)
{
    struct Case { const char* text; int used; int value; };
    // A leading '%' reads binary and stops at the first other digit, so "%12" uses 2 and gives 1.
    // Overflow saturates at the int limits but still consumes every digit. With nothing read the
    // value is set to 0, not left at 1234.
    const Case cases[] = {
        { "", 0, 0 },       { "42", 2, 42 },      { "-17", 3, -17 },  { "+5", 2, 5 },
        { "%101", 4, 5 },   { "%12", 2, 1 },      { "12dB", 2, 12 },  { "-", 1, 0 },
        { "abc", 0, 0 },    { "99999999999", 11, 2147483647 },  { "-99999999999", 12, -2147483647 - 1 },
    };

    for (const auto& c : cases)
    {
        int v = 1234;
        EXPECT_EQ (parseInteger (c.text, (int) std::strlen (c.text), &v), c.used) << c.text;
        EXPECT_EQ (v, c.value) << c.text;
    }
}

TEST (ParseTokens, NumberTable)
{
    struct Case { const char* text; int used; float value; };
    // 'k' works as a decimal point scaled by 1000, so "12k5" is 12500; a second point or 'k' ends
    // the number, so "1.2.3" uses 3.
    const Case cases[] = {
        { "1k25", 4, 1250.0f },  { "12k5", 4, 12500.0f },  { "20k", 3, 20000.0f },
        { "632.5", 5, 632.5f },  { "-10", 3, -10.0f },     { "+3.25", 5, 3.25f },
        { "1.2.3", 3, 1.2f },    { "1k2k", 3, 1200.0f },   { "12dB", 2, 12.0f },
        { "", 0, 0.0f },         { "x", 0, 0.0f },
    };

    for (const auto& c : cases)
    {
        float v = -1.0f;
        EXPECT_EQ (parseNumber (c.text, (int) std::strlen (c.text), &v), c.used) << c.text;
        EXPECT_FLOAT_EQ (v, c.value) << c.text;
    }
}

TEST (ParseTokens, RespectLengthAndHighBytes)
{
    float f = 0;
    int i = 0;
    EXPECT_EQ (parseNumber ("123456", 2, &f), 2);
    EXPECT_FLOAT_EQ (f, 12.0f);
    EXPECT_EQ (parseInteger ("98765", 3, &i), 3);
    EXPECT_EQ (i, 987);
    const char high[] = { '7', char (0xB5), '1', 0 };
    // A byte above 0x7F after the '7' ends both parsers after one character.
    EXPECT_EQ (parseInteger (high, 3, &i), 1);
    EXPECT_EQ (parseNumber (high, 3, &f), 1);
    const std::string huge (5000, '9');
    // Five thousand digits are all consumed and the result stays finite.
    EXPECT_EQ (parseNumber (huge.c_str(), (int) huge.size(), &f), 5000);
    EXPECT_TRUE (std::isfinite (f));
}
