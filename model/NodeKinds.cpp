/*
 * Turns a unit number into its display suffix, a blank for unknown units.
 */
#include "model/NodeKinds.h"

const char* unitSuffix (int unit) noexcept
{
    static const char* const suffixes[] = { " ", " ms", " s", " Hz", " dB", " %", " ft", " m", " kHz" };
    return unit >= 0 && unit < 9 ? suffixes[unit] : " ";
}
