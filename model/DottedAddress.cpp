/*
 * Implements DottedAddress::read, whose rules the header gives; one index walks the text once,
 * field by field.
 */
#include "model/DottedAddress.h"

namespace DottedAddress
{
    int read (const char* text, int length, int (&octets)[numOctets]) noexcept
    {
        if (text == nullptr || length <= 0)
            return 0;

        int supplied = 0;
        int i = 0;
        // i can reach length + 1 after stepping past the last field's end, which ends the loop;
        // "10.0" supplies 2 octets and leaves octets 2 and 3 as they were.
        for (int field = 0; field < numOctets && i <= length; ++field)
        {
            while (i < length && text[i] == ' ')
                ++i;

            int value = 0;
            bool digits = false;
            for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
            {
                digits = true;
                // Past 255 the value stays where it is: no overflow however long.
                if (value <= maxOctet)
                    value = value * 10 + (text[i] - '0');
            }

            if (digits)
            {
                // "300" builds 300 and is saturated to 255.
                octets[field] = value > maxOctet ? maxOctet : value;
                ++supplied;
            }

            while (i < length && text[i] != '.')
                ++i;
            ++i;   // past the dot (or the end)
        }
        return supplied;
    }
}
