/*
 * Provides a bounded printf-like formatter and the two readers that match it. formatTextV walks
 * the format and parses each specifier's flags (+, 0, width, '.' or 'k' precision) into a Spec. It
 * then hands the argument to a writer that pads and emits through Output, which drops characters
 * past its limit, so a long result is cut short. Besides the usual conversions it has %b for
 * binary and %n for repeating a character, and %f can switch to a 'k' separator for thousands.
 * parseInteger and parseNumber read the forms it writes: a sign or a '%' binary prefix, and a '.'
 * or 'k' separator.
 */
#include "model/FormatText.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
    constexpr int maxOutput = 1000000;   // the formatter stops after this many characters
    constexpr int maxFieldNumber = 100000;
    const char hexDigits[] = "0123456789ABCDEF";

    // Every write goes through put or repeat, which stop at limit; limit excludes the terminator's
    // slot.
    struct Output
    {
        char* out;
        int limit;
        int length = 0;

        void put (char c) noexcept
        {
            if (length < limit)
                out[length++] = c;
        }

        void repeat (char c, int count) noexcept
        {
            for (int i = 0; i < count && length < limit; ++i)
                out[length++] = c;
        }

        bool full() const noexcept { return length >= limit; }
    };

    struct Spec
    {
        bool plus = false, zeroPad = false, separatorGiven = false, kilo = false;
        int width = -1, precision = -1;
    };

    // A do-while loop, so zero still gives one digit "0". Digits come out least significant first
    // and are reversed. x and X both give uppercase letters.
    int unsignedDigits (uint64_t v, unsigned base, char* buffer) noexcept
    {
        char reversed[64];
        int n = 0;
        do
        {
            reversed[n++] = hexDigits[v % base];
            v /= base;
        } while (v != 0);

        for (int i = 0; i < n; ++i)
            buffer[i] = reversed[n - 1 - i];
        return n;
    }

    // With zeroPad the sign precedes the zeros, otherwise the blanks precede the sign: width 4 and
    // value -7 give "-007" or "  -7".
    void writePadded (Output& o, const Spec& spec, char sign, const char* digits, int n) noexcept
    {
        const int used = n + (sign != 0 ? 1 : 0);
        const int pad = spec.width > used ? spec.width - used : 0;

        if (spec.zeroPad)
        {
            if (sign != 0) o.put (sign);
            o.repeat ('0', pad);
        }
        else
        {
            o.repeat (' ', pad);
            if (sign != 0) o.put (sign);
        }

        for (int i = 0; i < n; ++i)
            o.put (digits[i]);
    }

    void writeInteger (Output& o, const Spec& spec, int value) noexcept
    {
        char digits[64];
        const bool negative = value < 0;
        // The negation is done in 64 bits, so the lowest int still has its magnitude.
        const uint64_t magnitude = negative ? uint64_t (-(int64_t) value) : uint64_t (value);
        const int n = unsignedDigits (magnitude, 10, digits);
        writePadded (o, spec, negative ? '-' : (spec.plus ? '+' : 0), digits, n);
    }

    void writeUnsigned (Output& o, const Spec& spec, unsigned value, unsigned base) noexcept
    {
        char digits[64];
        const int n = unsignedDigits (value, base, digits);
        writePadded (o, spec, 0, digits, n);
    }

    void writeFixed (Output& o, const Spec& spec, double v) noexcept
    {
        // Adds half a unit of the last shown digit for precisions 0-3 before truncating: 2.66 at
        // precision 1 becomes 2.71 and shows "2.7".
        static const float rounding[] = { 0.5f, 0.05f, 0.005f, 0.0005f };
        constexpr double largest = 1.0e18;   // keeps the integer part in 64 bits

        if (std::isnan (v))
            v = 0.0;

        const bool negative = v < 0.0;
        if (negative)
            v = -v;
        if (v > largest)
            v = largest;

        int precision = spec.precision < 0 ? 0 : spec.precision;
        if (precision < 4)
            v += rounding[precision];

        char separator = '.';
        bool inKilo = false;
        // 10400 at precision 0 becomes 10400.5 after rounding, then 10.4005 with one more digit
        // and 'k' as separator, giving "10k4".
        if (spec.kilo && v >= 1000.0)
        {
            v /= 1000.0;
            ++precision;
            separator = 'k';
            inKilo = true;
        }

        const auto integerPart = static_cast<uint64_t> (v);
        double fraction = v - static_cast<double> (integerPart);
        char digits[64];
        const int n = unsignedDigits (integerPart, 10, digits);
        const bool showSign = negative || spec.plus;
        const char sign = negative ? '-' : '+';

        auto writeNumber = [&] (int fractionDigits, int padBefore)
        {
            if (spec.zeroPad)
            {
                if (showSign) o.put (sign);
                o.repeat ('0', padBefore);
            }
            else
            {
                o.repeat (' ', padBefore);
                if (showSign) o.put (sign);
            }

            for (int i = 0; i < n; ++i)
                o.put (digits[i]);

            if (fractionDigits >= 1)
            {
                o.put (separator);
                // Digits are taken one at a time from the fraction, and d is kept at 9 at most.
                for (int i = 0; i < fractionDigits && ! o.full(); ++i)
                {
                    fraction *= 10.0;
                    int d = static_cast<int> (fraction);
                    if (d > 9) d = 9;
                    fraction -= d;
                    o.put (static_cast<char> ('0' + d));
                }
            }
        };

        if (spec.width < 0)
        {
            writeNumber (precision, 0);
            return;
        }

        // room is what the width leaves for fraction digits after the sign, the separator and the
        // integer digits. "%5.1f" of 3.14 gives room 5 - 1 - 1 = 3 > 1, so two blanks, then "3.1".
        const int room = spec.width - (showSign ? 1 : 0) - (spec.separatorGiven ? 1 : 0) - n;

        // When the integer digits fill the width exactly, the separator's place becomes a leading
        // blank and no fraction is shown: "%4.1f" of 123.4 gives " 123". Otherwise the fraction
        // shrinks to fit the width, or is dropped when room is negative.
        if (room > precision)
            writeNumber (precision, room - precision);
        else if (room == 0 && spec.separatorGiven && ! inKilo)
            writeNumber (0, 1);
        else
            writeNumber (room >= 1 ? room : 0, 0);
    }

    void accumulate (int& field, int digit) noexcept
    {
        // An unset field (-1) starts at 0; once the field reaches maxFieldNumber, further digits
        // are ignored.
        field = (field < 0 ? 0 : field);
        if (field < maxFieldNumber)
            field = field * 10 + digit;
    }
}

int formatText (char* out, int capacity, const char* format, ...)
{
    va_list args;
    va_start (args, format);
    const int n = formatTextV (out, capacity, format, args);
    va_end (args);
    return n;
}

int formatTextV (char* out, int capacity, const char* format, va_list args)
{
    if (out == nullptr || capacity <= 0)
        return 0;

    // One byte is kept for the terminator, and at most maxOutput characters are written.
    Output o { out, capacity - 1 < maxOutput ? capacity - 1 : maxOutput };
    const char* p = format != nullptr ? format : "";

    while (*p != 0 && ! o.full())
    {
        if (*p != '%')
        {
            o.put (*p++);
            continue;
        }

        ++p;
        Spec spec;
        bool inPrecision = false;

        // Flags and digits may come in any order. '0' sets zero padding only before any width
        // digit, and after '.' or 'k' the digits go to the precision. 'k' also asks writeFixed for
        // the kilo form.
        for (;; ++p)
        {
            const char c = *p;
            if (c == '+')
                spec.plus = true;
            else if (c == '.')
            {
                spec.separatorGiven = true;
                inPrecision = true;
                if (spec.precision < 0) spec.precision = 0;
            }
            else if (c == 'k')
            {
                spec.kilo = true;
                spec.separatorGiven = true;
                inPrecision = true;
                if (spec.precision < 0) spec.precision = 0;
            }
            else if (c >= '0' && c <= '9')
            {
                if (inPrecision)
                    accumulate (spec.precision, c - '0');
                else if (c == '0' && spec.width < 0)
                    spec.zeroPad = true;
                else
                    accumulate (spec.width, c - '0');
            }
            else
                break;
        }

        const char conversion = *p;
        // A format that ends inside a specifier writes '?' and stops.
        if (conversion == 0)
        {
            o.put ('?');
            break;
        }
        ++p;

        switch (conversion)
        {
            case 'd': writeInteger (o, spec, va_arg (args, int)); break;
            case 'x':
            case 'X': writeUnsigned (o, spec, va_arg (args, unsigned), 16); break;
            case 'b': writeUnsigned (o, spec, va_arg (args, unsigned), 2); break;
            case 'c': o.put (static_cast<char> (va_arg (args, int))); break;
            case 'f': writeFixed (o, spec, va_arg (args, double)); break;
            case '%': o.put ('%'); break;

            case 's':
            {
                const char* s = va_arg (args, const char*);
                if (s == nullptr) s = "";
                if (spec.width < 0)
                {
                    while (*s != 0 && ! o.full())
                        o.put (*s++);
                }
                else
                {
                    // With a width the string is cut to that many characters and padded on the
                    // right: "%4s" of "ab" gives "ab  ".
                    int i = 0;
                    for (; i < spec.width && s[i] != 0; ++i)
                        o.put (s[i]);
                    o.repeat (' ', spec.width - i);
                }
                break;
            }

            case 'n':
                if (*p == 0)
                    break;
                // %n repeats the character after it width times, or once without a width: "%3n-"
                // gives "---".
                o.repeat (*p++, spec.width < 0 ? 1 : spec.width);
                break;

            default:
                // Unknown conversion: mark it and go on after the offending character.
                o.put ('?');
                break;
        }
    }

    // Whenever capacity is positive, out ends with a terminator here; the result counts the
    // characters without it.
    out[o.length] = 0;
    return o.length;
}

int parseInteger (const char* text, int length, int* out) noexcept
{
    int i = 0;
    bool negative = false;
    unsigned base = 10;

    // A sign and the '%' binary prefix exclude each other; "%101" reads as 5, the form "%03b"
    // writes.
    if (length > 0 && (text[0] == '-' || text[0] == '+'))
    {
        negative = text[0] == '-';
        i = 1;
    }
    else if (length > 0 && text[0] == '%')
    {
        base = 2;
        i = 1;
    }

    int64_t value = 0;
    // Saturates at INT32_MAX, or at -INT32_MAX - 1 when negative.
    const int64_t limit = negative ? int64_t (INT32_MAX) + 1 : INT32_MAX;

    for (; i < length; ++i)
    {
        const unsigned digit = static_cast<unsigned> (static_cast<unsigned char> (text[i]) - '0');
        if (digit >= base)
            break;
        value = value * base + digit;
        if (value > limit)
            value = limit;   // saturate instead of overflowing
    }

    if (out != nullptr)
        *out = static_cast<int> (negative ? -value : value);
    // Returns how many characters it used, prefix included; it stops at the first character that
    // is not a digit of the base.
    return i;
}

int parseNumber (const char* text, int length, float* out) noexcept
{
    int i = 0;
    bool negative = false;

    if (length > 0 && (text[0] == '-' || text[0] == '+'))
    {
        negative = text[0] == '-';
        i = 1;
    }

    double value = 0.0;
    double weight = 0.0;   // 0: integer digits; else the weight of the next digit
    bool separatorSeen = false;

    for (; i < length; ++i)
    {
        const unsigned char c = static_cast<unsigned char> (text[i]);

        if (c >= '0' && c <= '9')
        {
            if (weight == 0.0)
                value = value * 10.0 + (c - '0');
            else
            {
                value += weight * (c - '0');
                weight /= 10.0;
            }
        }
        else if (c == '.' && ! separatorSeen)
        {
            // Only the first '.' or 'k' counts; a second separator ends the number.
            separatorSeen = true;
            weight = 0.1;
        }
        else if (c == 'k' && ! separatorSeen)
        {
            // 'k' stands for the point and multiplies by 1000; the digits after it weigh 100, 10,
            // 1, so "5k74" reads as 5740.
            separatorSeen = true;
            value *= 1000.0;
            weight = 100.0;
        }
        else
            break;
    }

    // Clamped so the conversion to float stays finite.
    if (value > FLT_MAX)
        value = FLT_MAX;

    if (out != nullptr)
        *out = static_cast<float> (negative ? -value : value);
    return i;
}
