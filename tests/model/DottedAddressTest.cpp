/*
 * Checks DottedAddress::read, which parses dot-separated numbers from a text of a given length
 * into a numOctets array and returns how many fields it filled. The table covers saturation, short
 * and empty fields, and stray text. The second test checks that reading stays inside the given
 * length. octetsText writes the four slots as one line so a whole result compares at once.
 */
#include "model/DottedAddress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
    std::string octetsText (const int (&o)[DottedAddress::numOctets])
    {
        return std::to_string (o[0]) + " " + std::to_string (o[1]) + " " + std::to_string (o[2]) + " " + std::to_string (o[3]);
    }
}

TEST (DottedAddress, ReadsSaturatesAndLeavesMissingOctetsTable)
{
    // Each row starts from the octets 9 9 9 9.
    struct Case { const char* name; const char* text; const char* octets; int supplied; };
    const Case cases[] = {
        { "plain", "10.1.2.3", "10 1 2 3", 4 },
        { "zeros", "0.0.0.0", "0 0 0 0", 4 },
        { "saturated octet", "1.2.3.256", "1 2 3 255", 4 },
        { "very long octet", "1.2.3.9999999999", "1 2 3 255", 4 },
        { "forty digits", "1234567890123456789012345678901234567890.2.3.4", "255 2 3 4", 4 },
        { "leading zeros", "010.001.000.007", "10 1 0 7", 4 },
        { "three numbers", "1.2.3", "1 2 3 9", 3 },
        { "one number", "172", "172 9 9 9", 1 },
        { "empty field", "1..3.4", "1 9 3 4", 3 },
        { "trailing dot", "1.2.3.", "1 2 3 9", 3 },
        { "five fields", "1.2.3.4.5", "1 2 3 4", 4 },
        { "only dots", "....", "9 9 9 9", 0 },
        { "empty", "", "9 9 9 9", 0 },
        { "text field", "1.x.3.4", "1 9 3 4", 3 },
        { "blank before a number", " 1. 2.3.4", "1 2 3 4", 4 },
    };

    for (const auto& c : cases)
    {
        // Every slot starts at 9 so an untouched one shows: "1..3.4" leaves slot 1 at 9 and
        // reports 3 fields supplied, not 4.
        int octets[DottedAddress::numOctets] = { 9, 9, 9, 9 };
        const int supplied = DottedAddress::read (c.text, (int) std::strlen (c.text), octets);
        EXPECT_EQ (octetsText (octets), c.octets) << c.name;
        EXPECT_EQ (supplied, c.supplied) << c.name;
    }
}

TEST (DottedAddress, NeverReadsPastTheGivenLength)
{
    // The bytes after the length would change the result if they were read.
    const char text[] = "1.2.3.4";
    int octets[DottedAddress::numOctets] = { 9, 9, 9, 9 };
    // Length 5 covers only "1.2.3", so three fields are read and slot 3 keeps its 9 even though
    // ".4" follows in memory.
    EXPECT_EQ (DottedAddress::read (text, 5, octets), 3);
    EXPECT_EQ (octetsText (octets), "1 2 3 9");

    // A null text or a negative length reads nothing, and the octets from the call before stay as
    // they were.
    EXPECT_EQ (DottedAddress::read (nullptr, 4, octets), 0);
    EXPECT_EQ (DottedAddress::read (text, -1, octets), 0);
    EXPECT_EQ (octetsText (octets), "1 2 3 9");
}
