#include "link/osc/OscRecognition.h"

#include "link/osc/OscMessages.h"

#include <oscpack/osc/OscReceivedElements.h>

#include <cstring>

namespace
{
    constexpr std::string_view discoveryPrefix = "/xinf";
    constexpr std::string_view statusPrefix = "/status";
    constexpr std::string_view metersPrefix = "meters/";
    constexpr std::string_view nodePrefix = "node";

    constexpr std::size_t discoveryStrings = 4;
    constexpr std::size_t statusStrings = 3;

    std::size_t roundUp4 (std::size_t n) noexcept
    {
        return (n + 3) & ~std::size_t (3);
    }

    bool startsWith (std::string_view text, std::string_view prefix) noexcept
    {
        return text.size() >= prefix.size() && text.compare (0, prefix.size(), prefix) == 0;
    }

    uint32_t readBigEndian32 (const unsigned char* p) noexcept
    {
        return (uint32_t (p[0]) << 24) | (uint32_t (p[1]) << 16) | (uint32_t (p[2]) << 8) | uint32_t (p[3]);
    }

    int32_t readLittleEndian32 (const unsigned char* p) noexcept
    {
        return static_cast<int32_t> (uint32_t (p[0]) | (uint32_t (p[1]) << 8) | (uint32_t (p[2]) << 16) | (uint32_t (p[3]) << 24));
    }

    /** A NUL-terminated text starting at p that must end before end. */
    bool boundedText (const unsigned char* p, const unsigned char* end, std::string_view& out) noexcept
    {
        if (p >= end)
            return false;

        const auto* nul = static_cast<const unsigned char*> (std::memchr (p, 0, static_cast<std::size_t> (end - p)));
        if (nul == nullptr)
            return false;

        out = std::string_view (reinterpret_cast<const char*> (p), static_cast<std::size_t> (nul - p));
        return true;
    }

    /** One argument as laid out in the datagram. */
    struct ArgumentSpan
    {
        char tag = 0;
        const unsigned char* data = nullptr;
        std::size_t size = 0;   // blob: its length field; string: its length
    };

    /** The three parts of a message: address, type tags (without the ',') and
        the argument bytes, found with explicit bounds. */
    struct Layout
    {
        std::string_view address;
        std::string_view tags;
        const unsigned char* arguments = nullptr;
        const unsigned char* end = nullptr;
    };

    /** A NUL-terminated text at p, padded with NULs to four bytes, that must end
        before end; next is set past the padding. */
    bool paddedText (const unsigned char* p, const unsigned char* end, std::string_view& text,
                     const unsigned char*& next) noexcept
    {
        if (! boundedText (p, end, text))
            return false;

        const auto extent = roundUp4 (text.size() + 1);
        if (extent > static_cast<std::size_t> (end - p))
            return false;

        // Zero padding only: the parser finds a string's end at the last byte of
        // a 4-byte word, so a non-zero pad byte would change what it reads.
        for (auto i = text.size() + 1; i < extent; ++i)
            if (p[i] != 0)
                return false;

        next = p + extent;
        return true;
    }

    /** The parser trusts a blob's length field and reads it even when the
        datagram ends before it, so the layout is checked here first and
        nothing reaches the parser that it could read beyond. */
    bool readLayout (const unsigned char* begin, const unsigned char* end, Layout& layout) noexcept
    {
        const unsigned char* next = nullptr;
        layout.end = end;

        if (! paddedText (begin, end, layout.address, next))
            return false;

        layout.arguments = next;

        if (next == end)
            return true;   // address only: no arguments

        std::string_view tagString;
        if (*next != ',' || ! paddedText (next, end, tagString, layout.arguments))
            return false;

        layout.tags = tagString.substr (1);
        return true;
    }

    /** Walks the arguments of a checked layout with explicit bounds. */
    class ArgumentWalk
    {
    public:
        explicit ArgumentWalk (const Layout& layout) noexcept
            : tags (layout.tags), position (layout.arguments), end (layout.end)
        {
        }

        /** The next argument, or false at the end or when it would leave the datagram. */
        bool next (ArgumentSpan& out) noexcept
        {
            if (tags.empty() || position > end)
                return false;

            out = ArgumentSpan { tags[0], position, 0 };
            const auto available = static_cast<std::size_t> (end - position);
            std::size_t extent = 0;

            switch (tags[0])
            {
                case 'i': case 'f': case 'c': case 'r': case 'm':
                    extent = 4;
                    break;

                case 'h': case 't': case 'd':
                    extent = 8;
                    break;

                case 'T': case 'F': case 'N': case 'I':
                    extent = 0;
                    break;

                case 's': case 'S':
                {
                    std::string_view text;
                    const unsigned char* after = nullptr;
                    if (! paddedText (position, end, text, after))
                        return false;
                    out.size = text.size();
                    extent = static_cast<std::size_t> (after - position);
                    break;
                }

                case 'b':
                {
                    if (available < 4)
                        return false;
                    out.size = readBigEndian32 (position);
                    out.data = position + 4;
                    if (out.size > available - 4)
                        return false;
                    extent = 4 + roundUp4 (out.size);
                    break;
                }

                default:
                    return false;
            }

            if (extent > available)
                return false;

            position += extent;
            tags.remove_prefix (1);
            return true;
        }

        /** Walks to the end; true when every argument lies inside the datagram. */
        bool allInside() noexcept
        {
            ArgumentSpan skipped;
            while (next (skipped)) {}
            return tags.empty();
        }

    private:
        std::string_view tags;
        const unsigned char* position;
        const unsigned char* end;
    };

    /** Exactly count string arguments, read into texts. */
    bool readStrings (const Layout& layout, std::size_t count, std::array<std::string_view, 4>& texts) noexcept
    {
        if (layout.tags.size() != count || count > texts.size())
            return false;

        ArgumentWalk walk (layout);
        ArgumentSpan arg;

        for (std::size_t i = 0; i < count; ++i)
        {
            if (! walk.next (arg) || arg.tag != 's')
                return false;
            texts[i] = std::string_view (reinterpret_cast<const char*> (arg.data), arg.size);
        }

        return true;
    }

    /** "meters/N" or "meters/0N": the stream 0-9, else -1. */
    int streamNumber (std::string_view address) noexcept
    {
        const auto digits = address.substr (metersPrefix.size());
        const auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };

        if (digits.size() == 1 && isDigit (digits[0]))
            return digits[0] - '0';

        if (digits.size() == 2 && isDigit (digits[0]) && isDigit (digits[1]))
        {
            const int n = 10 * (digits[0] - '0') + (digits[1] - '0');
            return n < numMeterStreams ? n : -1;
        }

        return -1;
    }

    void recogniseMeters (const Layout& layout, RecognisedDatagram& result) noexcept
    {
        if (layout.tags.size() != 1)
            return;

        result.kind = DatagramKind::meters;   // any single argument counts as a sign of life
        result.meterStream = streamNumber (result.address);

        ArgumentWalk walk (layout);
        ArgumentSpan blob;

        if (result.meterStream < 0 || ! walk.next (blob) || blob.tag != 'b' || blob.size < 4)
            return;

        const int32_t count = readLittleEndian32 (blob.data);
        const auto countFromLength = static_cast<int64_t> (blob.size / 2) - 2;

        if (count != countFromLength || count != meterStreamValueCount (result.meterStream))
            return;

        result.meterCount = count;
        result.meterValues = blob.data + 4;
    }

    RecognisedDatagram recogniseLayout (const Layout& layout, bool connected) noexcept
    {
        RecognisedDatagram result;
        result.address = layout.address;
        const auto address = layout.address;

        if (! connected)
        {
            if (startsWith (address, discoveryPrefix) && readStrings (layout, discoveryStrings, result.texts))
                result.kind = DatagramKind::discoveryReply;
            else if (startsWith (address, statusPrefix) && readStrings (layout, statusStrings, result.texts))
                result.kind = DatagramKind::statusReply;
        }
        else if (address[0] == '/')
        {
            result.kind = DatagramKind::parameter;
        }
        else if (startsWith (address, metersPrefix))
        {
            recogniseMeters (layout, result);
        }
        else if (startsWith (address, nodePrefix) && readStrings (layout, 1, result.texts))
        {
            result.kind = DatagramKind::nodeText;
        }

        return result.kind == DatagramKind::ignored ? RecognisedDatagram {} : result;
    }

    /** The parser's own checks, kept as a second line: its exceptions end here. */
    bool parsesAsMessage (const void* data, int size, std::size_t argumentCount) noexcept
    {
        try
        {
            const osc::ReceivedPacket packet (static_cast<const char*> (data), size);
            const osc::ReceivedMessage message (packet);
            return message.ArgumentCount() == argumentCount;
        }
        catch (const osc::Exception&)
        {
            return false;   // malformed: dropped
        }
    }
}

bool isAcceptableDatagramSize (int size) noexcept
{
    return size > 0 && size <= maxDatagramSize && size % 4 == 0;
}

RecognisedDatagram recogniseDatagram (const void* data, int size, bool connected) noexcept
{
    if (data == nullptr || ! isAcceptableDatagramSize (size))
        return {};

    const auto* begin = static_cast<const unsigned char*> (data);
    const auto* end = begin + size;

    // Bundles ("#bundle") and other first bytes are of no kind the editor takes.
    if (begin[0] != '/' && begin[0] != 'm' && begin[0] != 'n')
        return {};

    Layout layout;
    if (! readLayout (begin, end, layout) || ! ArgumentWalk (layout).allInside()
         || ! parsesAsMessage (data, size, layout.tags.size()))
        return {};

    return recogniseLayout (layout, connected);
}

int copyMeterValues (const RecognisedDatagram& datagram, int16_t* out, int capacity) noexcept
{
    if (datagram.kind != DatagramKind::meters || datagram.meterValues == nullptr || out == nullptr)
        return 0;

    const int n = datagram.meterCount < capacity ? datagram.meterCount : capacity;

    for (int i = 0; i < n; ++i)
    {
        const auto* p = datagram.meterValues + 2 * i;
        out[i] = static_cast<int16_t> (uint16_t (p[0]) | (uint16_t (p[1]) << 8));
    }

    return n > 0 ? n : 0;
}
