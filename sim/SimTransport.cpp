/*
 * Formats an Endpoint as dotted-quad text, with or without its port, and parses dotted-quad text
 * back into a host-order address.
 */
#include "sim/SimTransport.h"

#include <cstdio>

std::string Endpoint::addressText() const
{
    char text[16];
    // The top byte prints first; 16 characters fit the longest form, 15 characters plus the
    // terminator.
    std::snprintf (text, sizeof (text), "%u.%u.%u.%u",
                   unsigned (address >> 24), unsigned ((address >> 16) & 0xff),
                   unsigned ((address >> 8) & 0xff), unsigned (address & 0xff));
    return text;
}

std::string Endpoint::text() const
{
    return addressText() + ":" + std::to_string (port);
}

bool parseIpv4 (const char* text, uint32_t& address) noexcept
{
    if (text == nullptr)
        return false;

    uint32_t result = 0;
    for (int part = 0; part < 4; ++part)
    {
        if (part > 0 && *text++ != '.')
            return false;

        int digits = 0;
        uint32_t value = 0;
        // The loop stops after four digits so an over-long part fails the three-digit check;
        // leading zeros are accepted, e.g. "010" reads as 10.
        while (*text >= '0' && *text <= '9' && digits < 4)
        {
            value = value * 10 + uint32_t (*text++ - '0');
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return false;
        result = (result << 8) | value;
    }

    // Trailing characters after the fourth part reject the text; address is written only on
    // success.
    if (*text != 0)
        return false;
    address = result;
    return true;
}
