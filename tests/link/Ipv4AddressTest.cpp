/*
 * Checks that parseIpv4Address accepts only four dot-separated decimal parts, each 0 to 255 and at
 * most three digits, so leading zeros pass but "0001" fails. The first part becomes the most
 * significant byte. Spaces, a port, an empty part, a name, a fifth part or a non-ASCII byte all
 * give no value.
 */
#include "link/osc/Ipv4Address.h"

#include <gtest/gtest.h>

TEST (Ipv4Address, ReadsDottedAddressesStrictly)
{
    struct Case { const char* text; bool valid; uint32_t address; };
    const Case cases[] = {
        { "127.0.0.1",         true,  0x7f000001u },
        { "192.168.1.1",       true,  0xc0a80101u },
        { "255.255.255.255",   true,  0xffffffffu },
        { "0.0.0.0",           true,  0x00000000u },
        { "010.001.000.009",   true,  0x0a010009u },
        { "256.0.0.1",         false, 0 },
        { "1.2.3",             false, 0 },
        { "1.2.3.4.5",         false, 0 },
        { "1.2.3.4 ",          false, 0 },
        { " 1.2.3.4",          false, 0 },
        { "1.2.3.4:10024",     false, 0 },
        { "1..3.4",            false, 0 },
        { "0001.2.3.4",        false, 0 },
        { "mixer.local",       false, 0 },
        { "",                  false, 0 },
        { "1.2.3.\xb4",        false, 0 },
    };

    for (const auto& c : cases)
    {
        const auto parsed = parseIpv4Address (c.text);
        EXPECT_EQ (parsed.has_value(), c.valid) << c.text;
        // The value is read only when the parse succeeded, so a wrong verdict fails once and never
        // dereferences an empty optional.
        if (c.valid && parsed.has_value())
        {
            EXPECT_EQ (*parsed, c.address) << c.text;
        }
    }
}
