#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/** Reads dotted IPv4 text such as "192.168.1.1" strictly: exactly four decimal
    parts of one to three digits, each 0-255, nothing before, between or after
    them. Returns the address with the first part in the highest byte, or
    nothing when the text is not such an address (host names included).
    Pure; any thread. */
std::optional<uint32_t> parseIpv4Address (std::string_view text) noexcept;
