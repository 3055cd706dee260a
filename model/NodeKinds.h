#pragma once

#include <cstdint>

/** Group kind codes (below 192), carried in change records; views switch on them. */
namespace NodeKind
{
    enum : int32_t
    {
        root = 0, inputChannel = 1, returnChannel = 2, bus = 3, fxSend = 4, mainStereo = 5,
        stripConfig = 6, preamp = 7, gate = 8, dynamics = 9, insert = 10, scFilter = 11,
        eq = 12, eqBand = 13, geq = 14, send = 15, mix = 16, automix = 17, dca = 18,
        muteGroups = 19, fxUnit = 20, fxParList = 21, linkPairs = 22, linkConfig = 23,
        outputRouting = 24, headamp = 25, tape = 26, solo = 27, soloSwitches = 28,
        prefs = 29, automixGroups = 30, action = 31, snapshot = 33, status = 34,
        usbDirectory = 35, local = 36, localPrefs = 37, container = 38
    };
}

/** Parameter type codes (192 and above are parameters). */
namespace ParamType
{
    enum : int32_t
    {
        firstParam = 192,
        Int = 193, Enum = 194, Linear = 195, Log = 196, String = 197, Fader = 198, Level = 199
    };
}

/** Unit suffix indices; views append unitSuffix(unit) after a display text. */
namespace Unit
{
    enum : int32_t { none = 0, ms = 1, s = 2, Hz = 3, dB = 4, percent = 5, ft = 6, m = 7, kHz = 8 };
}

/** " ", " ms", " s", " Hz", " dB", " %", " ft", " m", " kHz"; " " for an unknown index. */
const char* unitSuffix (int unit) noexcept;
