/*
 * Turns a datagram into readable text. Firmware datagrams show their first four bytes and a hex
 * preview of the rest. Anything else is parsed as OSC: messages list their address, type tags and
 * arguments, and bundles list indented elements, nested up to maxBundleDepth. Non-printable bytes
 * become dots and lines are cut to maxLineLength. A malformed packet becomes a "not OSC" line with
 * its size and first bytes.
 */
#include "sim/SimDatagramText.h"

#include <oscpack/osc/OscReceivedElements.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
    constexpr size_t shownBytes = 8;          // of a blob or an unknown datagram
    constexpr int maxBundleDepth = 4;

    std::string printable (const char* text, size_t size)
    {
        std::string s;
        s.reserve (size);
        for (size_t i = 0; i < size; ++i)
        {
            // Only printable ASCII from 0x20 to 0x7e is kept; tabs, newlines and high bytes all
            // show as '.'.
            const auto c = static_cast<unsigned char> (text[i]);
            s += (c >= 0x20 && c < 0x7f) ? static_cast<char> (c) : '.';
        }
        return s;
    }

    std::string hexBytes (const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*> (data);
        std::string s;
        char hex[4];
        // Each piece is at most a space, two hex digits and the terminator, which fits hex[4]. Ten
        // bytes show eight pairs and then " ...".
        for (size_t i = 0; i < size && i < shownBytes; ++i)
        {
            std::snprintf (hex, sizeof (hex), "%s%02x", i == 0 ? "" : " ", bytes[i]);
            s += hex;
        }
        if (size > shownBytes)
            s += " ...";
        return s;
    }

    std::string cut (std::string line)
    {
        // The kept part plus "..." comes to exactly maxLineLength characters.
        if (line.size() > maxLineLength)
            line = line.substr (0, maxLineLength - 3) + "...";
        return line;
    }

    std::string number (const char* format, double value)
    {
        char text[48];
        std::snprintf (text, sizeof (text), format, value);
        return text;
    }

    std::string unknown (size_t size, const char* data)
    {
        return "(" + std::to_string (size) + " bytes: " + hexBytes (data, size) + ")";
    }

    /** The node text of a "node" answer: its lines, indented, each one cut. */
    std::string nodeTextLines (const char* text)
    {
        std::string lines;
        const char* start = text;
        for (const char* p = text;; ++p)
        {
            // A newline or the terminating zero ends a line. Empty lines are skipped, and each
            // kept line is indented four spaces before cutting.
            if (*p == '\n' || *p == 0)
            {
                if (p > start)
                    lines += "\n" + cut ("    " + printable (start, static_cast<size_t> (p - start)));
                if (*p == 0)
                    break;
                start = p + 1;
            }
        }
        return lines;
    }

    std::string describeMessage (const osc::ReceivedMessage& m)
    {
        std::string line = printable (m.AddressPattern(), std::strlen (m.AddressPattern()));
        line += " ,";
        if (m.TypeTags() != nullptr)   // null when the message has no arguments
            line += printable (m.TypeTags(), m.ArgumentCount());

        std::string following;
        const bool nodeAnswer = std::strcmp (m.AddressPattern(), "node") == 0;

        for (auto a = m.ArgumentsBegin(); a != m.ArgumentsEnd(); ++a)
        {
            line += ' ';
            switch (a->TypeTag())
            {
                case osc::INT32_TYPE_TAG:  line += std::to_string (a->AsInt32Unchecked()); break;
                case osc::INT64_TYPE_TAG:  line += std::to_string (a->AsInt64Unchecked()); break;
                case osc::FLOAT_TYPE_TAG:  line += number ("%.4g", a->AsFloatUnchecked()); break;
                case osc::DOUBLE_TYPE_TAG: line += number ("%.4g", a->AsDoubleUnchecked()); break;
                case osc::STRING_TYPE_TAG:
                case osc::SYMBOL_TYPE_TAG:
                {
                    const char* s = a->TypeTag() == osc::STRING_TYPE_TAG ? a->AsStringUnchecked() : a->AsSymbolUnchecked();
                    // The text of a "node" answer appears as a character count on the message
                    // line, with its lines listed beneath.
                    if (nodeAnswer)
                    {
                        line += "(" + std::to_string (std::strlen (s)) + " characters)";
                        following += nodeTextLines (s);
                    }
                    else
                    {
                        line += '"' + printable (s, std::strlen (s)) + '"';
                    }
                    break;
                }
                case osc::BLOB_TYPE_TAG:
                {
                    const void* blob = nullptr;
                    osc::osc_bundle_element_size_t size = 0;
                    a->AsBlobUnchecked (blob, size);
                    // Shows the size and at most the first eight bytes; an empty blob shows only
                    // its size.
                    line += "[blob " + std::to_string (size) + (size > 0 ? ": " + hexBytes (blob, static_cast<size_t> (size)) : "") + "]";
                    break;
                }
                case osc::TRUE_TYPE_TAG:  line += "true"; break;
                case osc::FALSE_TYPE_TAG: line += "false"; break;
                case osc::NIL_TYPE_TAG:   line += "nil"; break;
                default:                  line += "?"; break;
            }
        }
        // Only the message line is cut here, because the appended node lines were each cut
        // already.
        return cut (line) + following;
    }

    std::string describeOsc (const char* data, size_t size, int depth)
    {
        const osc::ReceivedPacket packet (data, static_cast<osc::osc_bundle_element_size_t> (size));
        if (! packet.IsBundle())
            return describeMessage (osc::ReceivedMessage (packet));

        const osc::ReceivedBundle bundle (packet);
        std::string text = "#bundle (" + std::to_string (bundle.ElementCount()) + " elements)";
        for (auto e = bundle.ElementsBegin(); e != bundle.ElementsEnd(); ++e)
        {
            // Beyond maxBundleDepth, an element is shown only as its size and bytes, which bounds
            // the recursion.
            std::string element = depth < maxBundleDepth
                                      ? describeOsc (e->Contents(), static_cast<size_t> (e->Size()), depth + 1)
                                      : unknown (static_cast<size_t> (e->Size()), e->Contents());
            size_t at = 0;   // indent every line of the element
            element.insert (0, "    ");
            // After each insert, at steps past the newline just handled, so the next find starts
            // inside the new indent.
            while ((at = element.find ('\n', at)) != std::string::npos)
                element.insert (at + 1, "    "), at += 1;
            text += "\n" + element;
        }
        return text;
    }

    uint32_t littleEndian (const unsigned char* p) noexcept
    {
        // Reads the four bytes little-endian whatever the host's byte order; for example, bytes 01
        // 02 00 00 give 513.
        return uint32_t (p[0]) | uint32_t (p[1]) << 8 | uint32_t (p[2]) << 16 | uint32_t (p[3]) << 24;
    }

    std::string describeFirmware (const char* data, size_t size)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*> (data);
        if (size == 0)
            return "(empty)";
        if (size < 4)
            return unknown (size, data);

        std::string text = "\"" + printable (data, 4) + "\"";
        // With at least eight bytes and "sW" first, bytes 4 to 7 are shown as an offset, followed
        // by the count and preview of the rest.
        if (size >= 8 && std::memcmp (data, "sW", 2) == 0)
            text += " offset " + std::to_string (littleEndian (bytes + 4)) + ", " + std::to_string (size - 8)
                    + " bytes" + (size > 8 ? ": " + hexBytes (bytes + 8, size - 8) : "");
        else if (size > 4)
            text += " + " + std::to_string (size - 4) + " bytes: " + hexBytes (bytes + 4, size - 4);
        return cut (text);
    }
}

std::string describeDatagram (SimPort port, const char* data, size_t size)
{
    if (port == SimPort::firmware)
        return describeFirmware (data, size);

    // An empty or null buffer is answered without parsing.
    if (size == 0 || data == nullptr)
        return "(empty)";

    // oscpack throws on malformed input, and the catch turns the exception into a description.
    try
    {
        return describeOsc (data, size, 0);
    }
    catch (const osc::Exception&)
    {
        return cut ("not OSC " + unknown (size, data));
    }
}
