#pragma once

/** Reading a typed IPv4 address ("192.168.1.20") into four octets.

    The text is read as up to four fields separated by dots; a field that
    starts with a decimal number (blanks before it are skipped) sets its
    octet, saturated to 0-255 however many digits follow. A field without a
    number (an empty one, or text) leaves its octet as it was, and so do the
    fields a short text does not reach. Anything after the fourth field is
    ignored. Never reads past length. */
namespace DottedAddress
{
    constexpr int numOctets = 4;
    constexpr int maxOctet = 255;

    /** Returns how many octets the text supplied (0-4). */
    int read (const char* text, int length, int (&octets)[numOctets]) noexcept;
}
