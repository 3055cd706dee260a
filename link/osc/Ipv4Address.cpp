/*
 * Parses dotted IPv4 text in one forward pass, shifting each validated part into the low byte of
 * the result.
 */
#include "link/osc/Ipv4Address.h"

std::optional<uint32_t> parseIpv4Address (std::string_view text) noexcept
{
    uint32_t address = 0;
    std::size_t pos = 0;

    for (int part = 0; part < 4; ++part)
    {
        if (part > 0)
        {
            if (pos >= text.size() || text[pos] != '.')
                return std::nullopt;
            ++pos;
        }

        uint32_t value = 0;
        int digits = 0;

        // Reading stops at four digits, so a part like "0001" is rejected below without its value
        // growing further.
        while (pos < text.size() && digits < 4)
        {
            const auto c = static_cast<unsigned char> (text[pos]);
            if (c < '0' || c > '9')
                break;
            value = value * 10 + (c - '0');
            ++digits;
            ++pos;
        }

        if (digits == 0 || digits > 3 || value > 255)
            return std::nullopt;

        address = (address << 8) | value;
    }

    if (pos != text.size())
        return std::nullopt;

    return address;
}
