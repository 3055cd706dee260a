#pragma once

#include <cstddef>

/** Checks that a datagram is one complete OSC message whose every argument lies
    inside it: address and type-tag strings terminated and padded, each argument's
    size (including a blob's length field) within the datagram. The installed OSC
    parser trusts blob lengths and walks past the packet, so every received
    datagram passes this check before it is parsed. Bundles are not accepted. */
bool isValidOscMessage (const char* data, std::size_t size) noexcept;

/** Length of the NUL-terminated, 4-byte padded OSC string at data[offset], as
    the offset just past its padding; 0 when it does not end inside size. */
std::size_t oscStringEnd (const char* data, std::size_t size, std::size_t offset) noexcept;
