#include "model/OscValidate.h"

#include <cstdint>
#include <cstring>

std::size_t oscStringEnd (const char* data, std::size_t size, std::size_t offset) noexcept
{
    if (data == nullptr || offset >= size)
        return 0;

    const void* nul = std::memchr (data + offset, 0, size - offset);
    if (nul == nullptr)
        return 0;

    const auto terminator = static_cast<std::size_t> (static_cast<const char*> (nul) - data);
    const std::size_t end = (terminator + 4) & ~std::size_t (3);
    if (end > size)
        return 0;

    // The padding must be zero: the parser looks for the end of a string only
    // at the last byte of each 4-byte word, so a non-zero pad byte would make it
    // read the string (and everything after it) differently from this check.
    for (std::size_t i = terminator + 1; i < end; ++i)
        if (data[i] != 0)
            return 0;

    return end;
}

bool isValidOscMessage (const char* data, std::size_t size) noexcept
{
    if (data == nullptr || size == 0 || size % 4 != 0 || data[0] == '#')   // '#': a bundle
        return false;

    const std::size_t tagsStart = oscStringEnd (data, size, 0);
    if (tagsStart == 0)
        return false;

    if (tagsStart == size)
        return true;   // no type tags: a message without arguments

    if (data[tagsStart] != ',')
        return false;

    std::size_t argument = oscStringEnd (data, size, tagsStart);
    if (argument == 0)
        return false;

    for (const char* tag = data + tagsStart + 1; *tag != 0; ++tag)
    {
        std::size_t length = 0;

        switch (*tag)
        {
            case 'i': case 'f': case 'c': case 'r': case 'm':
                length = 4;
                break;

            case 'h': case 't': case 'd':
                length = 8;
                break;

            case 's': case 'S':
            {
                const std::size_t end = oscStringEnd (data, size, argument);
                if (end == 0)
                    return false;
                length = end - argument;
                break;
            }

            case 'b':
            {
                if (size - argument < 4)
                    return false;
                const auto* b = reinterpret_cast<const unsigned char*> (data + argument);
                const uint32_t blobSize = (uint32_t (b[0]) << 24) | (uint32_t (b[1]) << 16) | (uint32_t (b[2]) << 8) | b[3];
                if (blobSize > size)   // also rejects negative sizes
                    return false;
                length = 4 + ((std::size_t (blobSize) + 3) & ~std::size_t (3));
                break;
            }

            case 'T': case 'F': case 'N': case 'I': case '[': case ']':
                length = 0;
                break;

            default:
                return false;
        }

        if (length > size - argument)
            return false;
        argument += length;
    }

    return true;
}
