/*
 * Holds the written tables from which the Catalogue in FxCatalogue.cpp builds its records; no code
 * here does any work at run time. numberDefinitions lists the shared numeric laws in label order
 * (low, high, positions, lin or log, display format, unit), and the Catalogue aborts unless the
 * label Dn sits at index n-1. Each type's Entry array gives its parameters in order: a numeric
 * entry names a label and a default engineering value, and an Enum entry gives a blank-separated
 * word text and a default word that must appear in it. typeTable lists one record per value 0-60
 * with its row, dual flag, expected count, layout and entry array. The count must equal the
 * expanded length, e.g. GEQ2's 32 graphicEq entries doubled by bandSidesAB give 64.
 */
#include "model/FxCatalogueData.h"
#include "model/NodeKinds.h"

// The effect parameter catalogue. Each list below is one effect type's
// parameters in order; a number names its shared definition (D1-D103) and its
// default engineering value, an Enum gives its words and its default word.

namespace FxCatalogueData
{
using enum Scale;
using namespace Unit;

//==============================================================================
// label     low     high    pos   scale  format    unit
const NumberDefinition numberDefinitions[numNumberDefinitions] = {
    { D1,        0,    200,  101, lin, "%.0f",  ms      },
    { D2,     0.2f,      5,   51, log, "%.2f",  s       },
    { D3,        2,    100,   50, lin, "%.0f",  none    },
    { D4,     1000,  20000,   25, log, "%.1kf", Hz      },
    { D5,        1,     30,   30, lin, "%.0f",  none    },
    { D6,      -12,     12,   49, lin, "%.1f",  dB      },
    { D7,       10,    500,   51, log, "%.0f",  Hz      },
    { D8,      200,  20000,   51, log, "%.0kf", Hz      },
    { D9,     0.5f,      2,   51, log, "%.2f",  none    },
    { D10,       0,     50,   51, lin, "%.0f",  none    },
    { D11,       0,    250,   51, lin, "%.0f",  none    },
    { D12,       0,    100,   21, lin, "%.0f",  none    },
    { D13,    0.3f,     29,   51, log, "%.2f",  s       },
    { D14,       4,     76,   37, lin, "%.0f",  m       },
    { D15,       0,    100,   26, lin, "%.0f",  percent },
    { D16,   0.25f,      4,   53, log, "%.2f",  none    },
    { D17,       0,    100,   21, lin, "%.0f",  percent },
    { D18,       0,    500,  101, lin, "%.0f",  ms      },
    { D19,       0,    100,   51, lin, "%.0f",  percent },
    { D20,       0,   1200,  241, lin, "%.0f",  ms      },
    { D21,    -100,    100,  101, lin, "%.0f",  percent },
    { D22,       4,     39,   36, lin, "%.0f",  m       },
    { D23,       0,    100,   51, lin, "%.0f",  none    },
    { D24,    0.5f,     10,   51, log, "%.2f",  s       },
    { D25,      10,    500,   51, log, "%.2f",  Hz      },
    { D26,       1,     50,   50, lin, "%.0f",  none    },
    { D27,    0.2f,   7.3f,   51, log, "%.2f",  s       },
    { D28,     140,   1000,   51, lin, "%.0f",  ms      },
    { D29,       0,     30,   31, lin, "%.0f",  none    },
    { D30,     -30,      0,   61, lin, "%.1f",  dB      },
    { D31,     140,   1000,   51, log, "%.0f",  ms      },
    { D32,    0.1f,     20,   51, log, "%.2f",  s       },
    { D33,    0.1f,     10,   51, log, "%.2f",  none    },
    { D34,       0,    120,   61, lin, "%.0f",  ms      },
    { D35,    0.4f,   4.5f,   42, lin, "%.1f",  s       },
    { D36,   10000,  20000,   51, log, "%.0kf", Hz      },
    { D37,   0.25f,      1,   51, log, "%.2f",  none    },
    { D38,   0.05f,      5,  101, log, "%.2f",  Hz      },
    { D39,    0.5f,     50,   51, log, "%.1f",  ms      },
    { D40,       0,    180,   37, lin, "%.0f",  none    },
    { D41,    0.5f,     20,   51, log, "%.1f",  ms      },
    { D42,     -90,     90,   37, lin, "%.0f",  percent },
    { D43,     -12,     12,   25, lin, "%.0f",  none    },
    { D44,     -50,     50,  101, lin, "%.0f",  none    },
    { D45,       1,    500,  101, log, "%.1f",  ms      },
    { D46,    2000,  20000,   51, log, "%.0kf", Hz      },
    { D47,    -100,    100,   41, lin, "%.0f",  percent },
    { D48,   0.05f,      4,  101, log, "%.2f",  Hz      },
    { D49,    -100,    100,   41, lin, "%+.0f", none    },
    { D50,    0.1f,      5,   51, log, "%.2f",  s       },
    { D51,    1000,  20000,   51, log, "%.0kf", Hz      },
    { D52,       2,    100,   50, lin, "%.1f",  none    },
    { D53,       1,   3000, 3000, lin, "%.0f",  ms      },
    { D54,       0,    100,   51, lin, "%.1f",  percent },
    { D55,   0.05f,     10,  101, log, "%.2f",  Hz      },
    { D56,       1,     10,   19, lin, "%.1f",  none    },
    { D57,    -100,    100,  201, lin, "%.0f",  ms      },
    { D58,       0,      6,    7, lin, "%.0f",  none    },
    { D59,     -15,     15,   61, lin, "%.1f",  dB      },
    { D60,       0,     80,   41, lin, "%.0f",  percent },
    { D61,       0,     50,   26, lin, "%.0f",  none    },
    { D62,       2,     12,   11, lin, "%.0f",  none    },
    { D63,     -50,     50,   21, lin, "%.0f",  none    },
    { D64,      10,   1000,   51, log, "%.0f",  ms      },
    { D65,       1,   2000,   51, log, "%.0f",  ms      },
    { D66,    0.1f,      4,  101, log, "%.2f",  Hz      },
    { D67,       2,     10,  101, log, "%.2f",  Hz      },
    { D68,     -24,     24,   97, lin, "%.1f",  dB      },
    { D69,       0,     18,   37, lin, "%.1f",  dB      },
    { D70,     -18,      0,   37, lin, "%.1f",  dB      },
    { D71,       0,     10,   11, lin, "%.0f",  dB      },
    { D72,   0.05f,      1,   51, log, "%.2f",  ms      },
    { D73,      20,   2000,   51, log, "%.0f",  ms      },
    { D74,    1000,  10000,   51, log, "%.1kf", Hz      },
    { D75,     -50,     50,   51, lin, "%.0f",  none    },
    { D76,       0,     10,   41, lin, "%.1f",  none    },
    { D77,       0,     50,   26, lin, "%.0f",  percent },
    { D78,      20,    200,   51, log, "%.0f",  Hz      },
    { D79,    4000,  20000,   51, log, "%.0kf", Hz      },
    { D80,      50,    400,   51, log, "%.0f",  Hz      },
    { D81,    1000,  10000,   51, log, "%.0kf", Hz      },
    { D82,       0,     12,   25, lin, "%.1f",  dB      },
    { D83,     100,   1000,   25, log, "%.0f",  Hz      },
    { D84,       1,     10,   25, log, "%.2f",  none    },
    { D85,   0.05f,     20,  151, log, "%.2f",  Hz      },
    { D86,      20,  15000,  101, log, "%.1kf", Hz      },
    { D87,      10,    250,   51, log, "%.0f",  ms      },
    { D88,      10,    500,   51, log, "%.0f",  ms      },
    { D89,       0,     50,   51, lin, "%.1f",  none    },
    { D90,       0,     10,  101, lin, "%.1f",  none    },
    { D91,     -20,      0,   41, lin, "%.1f",  none    },
    { D92,       1,      6,    6, lin, "%.0f",  none    },
    { D93,     -18,      6,   49, lin, "%.1f",  dB      },
    { D94,     -20,      0,   41, lin, "%.1f",  dB      },
    { D95,     -48,      0,   49, lin, "%.0f",  dB      },
    { D96,       1,      7,   61, lin, "%.1f",  none    },
    { D97,       0,     10,   51, lin, "%.1f",  none    },
    { D98,       0,     19,   20, lin, "%.0f",  none    },
    { D99,      20,   3000,   51, log, "%.0f",  ms      },
    { D100,      1,     10,   10, lin, "%.0f",  none    },
    { D101,    -40,      0,   81, lin, "%.1f",  dB      },
    { D102,    -10,     10,   41, lin, "%.1f",  dB      },
    { D103,      0,      1,    2, lin, "%.0f",  none    },
};

namespace
{
//==============================================================================
// Word lists used by several parameters (the short ones are written in place).
constexpr const char* onoff = "OFF ON";
// Split into 14 words, indexed 0 for "1/4" through 13 for "1X". Used by Pattern in D/RV, whose
// default "3/4" is index 5, and in D/CR and D/FL, whose default "1" is index 6, because matching
// is exact and "1X" is a different word. The text is one key in the Catalogue's lookup, so the
// three Pattern parameters share one word list and one definition.
constexpr const char* W1 = "1/4 1/3 3/8 1/2 2/3 3/4 1 1/4X 1/3X 3/8X 1/2X 2/3X 3/4X 1X";
// Nine words: "1/4" 0, "3/8" 1, "1/2" 2, "2/3" 3, "1" 4, "4/3" 5, "3/2" 6, "2" 7, "3" 8. DLY
// FactorL and FactorR default to index 4. 3TAP FactorA and FactorB give 5 and 6, and 4TAP FactorA,
// FactorB and FactorC give 5, 4 and 6. The words overlap W1, but the texts differ, so the two form
// separate lists with separate definitions, as does MODD's in-place "1 1/2 2/3 3/2".
constexpr const char* W2 = "1/4 3/8 1/2 2/3 1 4/3 3/2 2 3";
// Seven words, with "SAW" and "SAW-" kept apart because splitting happens only at blanks. Used
// only by FILT Wave, whose default "TRI" is index 0.
constexpr const char* W3 = "TRI SIN SAW SAW- RMP SQU RND";
// Seven words, for P1A HiFreq with default "12k" at index 5. P1A2 expands the same peltoEq1
// entries with sidesAB, so HiFreqA and HiFreqB reach the same cached list. As Enum words these
// stay text: the record gets low and high 0, an empty format, and a count of 7.
constexpr const char* W4 = "3k 4k 5k 8k 10k 12k 16k";
// Five words, with "200" at index 0. It is the default of PQ5 LoFreq and of PQ5S LoFreqA and
// LoFreqB, so all three have default index 0.
constexpr const char* W5 = "200 300 500 700 1000";
// Eleven words. Its first four match W5, but the whole text differs, so it is split into its own
// list. PQ5 MidFreq defaults to "1k5", index 5, and PQ5S MidFreqA and MidFreqB default to "200",
// index 0.
constexpr const char* W6 = "200 300 500 700 1k 1k5 2k 3k 4k 5k 7k";
// Five words. PQ5 HiFreq defaults to "4k", index 3, and PQ5S HiFreqA and HiFreqB default to "1k5",
// index 0.
constexpr const char* W7 = "1k5 2k 3k 4k 5k";
// Five words, used by ULC Ratio with default "4", index 0; ULC2 expands ultimoCompressor with
// sidesAB, so RatioA and RatioB share this list and default.
constexpr const char* W8 = "4 8 12 20 ALL";
// Six words, used by CMB SoloBd and, through sidesAB, by CMB2 SoloBdA and SoloBdB; the default
// "OFF" is index 0. It has the same first word as onoff, but the text differs, so it is a separate
// list.
constexpr const char* W9 = "OFF Bd1 Bd2 Bd3 Bd4 Bd5";
// Fourteen words: "1.1" 0, "1.2" 1, "1.3" 2, "1.5" 3, "1.7" 4, "2" 5, "2.5" 6, "3" 7, "3.5" 8, "4"
// 9, "5" 10, "7" 11, "10" 12, "LIM" 13. CMB Ratio defaults to "3", and exact matching picks index
// 7, not "3.5". CMB2 RatioA and RatioB reuse the list through sidesAB.
constexpr const char* W10 = "1.1 1.2 1.3 1.5 1.7 2 2.5 3 3.5 4 5 7 10 LIM";

//==============================================================================
// The 31 bands and the level of the graphic equalisers (GEQ, ZEQ and their
// dual forms, which repeat the bands under the same names).
const Entry graphicEq[] = {
    { "20", D59, 0 }, { "25", D59, 0 }, { "31.5", D59, 0 }, { "40", D59, 0 },
    { "50", D59, 0 }, { "63", D59, 0 }, { "80", D59, 0 }, { "100", D59, 0 },
    { "125", D59, 0 }, { "160", D59, 0 }, { "200", D59, 0 }, { "250", D59, 0 },
    { "315", D59, 0 }, { "400", D59, 0 }, { "500", D59, 0 }, { "630", D59, 0 },
    { "800", D59, 0 }, { "1k", D59, 0 }, { "1k25", D59, 0 }, { "1k6", D59, 0 },
    { "2k", D59, 0 }, { "2k5", D59, 0 }, { "3k15", D59, 0 }, { "4k", D59, 0 },
    { "5k", D59, 0 }, { "6k3", D59, 0 }, { "8k", D59, 0 }, { "10k", D59, 0 },
    { "12k5", D59, 0 }, { "16k", D59, 0 }, { "20k", D59, 0 },
    { "Lvl", D59, 0 },
};

// "HALL", Hall Reverb
const Entry hall[] = {
    /* 01 */ { "PreDelay", D1, 20 },
    /* 02 */ { "Decay", D2, 1.57f },
    /* 03 */ { "Size", D3, 60 },
    /* 04 */ { "Damping", D4, 5740 },
    /* 05 */ { "Diffusion", D5, 25 },
    /* 06 */ { "Level", D6, 0 },
    /* 07 */ { "LoCut", D7, 83 },
    /* 08 */ { "HiCut", D8, 7200 },
    /* 09 */ { "BassMult", D9, 0.95f },
    /* 10 */ { "Spread", D10, 25 },
    /* 11 */ { "Shape", D11, 50 },
    /* 12 */ { "ModSpeed", D12, 30 },
};

// "CHAM", Chamber Reverb
const Entry chamber[] = {
    /* 01 */ { "PreDelay", D1, 14 },
    /* 02 */ { "Decay", D13, 1.7f },
    /* 03 */ { "Size", D14, 56 },
    /* 04 */ { "Damping", D4, 4470 },
    /* 05 */ { "Diffusion", D15, 100 },
    /* 06 */ { "Level", D6, 0 },
    /* 07 */ { "LoCut", D7, 60 },
    /* 08 */ { "HiCut", D8, 5000 },
    /* 09 */ { "BassMult", D16, 1 },
    /* 10 */ { "Spread", D10, 33 },
    /* 11 */ { "Shape", D11, 70 },
    /* 12 */ { "Spin", D17, 50 },
    /* 13 */ { "ERLeft", D18, 115 },
    /* 14 */ { "ERRight", D18, 135 },
    /* 15 */ { "ERLvlL", D19, 54 },
    /* 16 */ { "ERLvlR", D19, 66 },
};

// "ROOM", Room Reverb
const Entry room[] = {
    /* 01 */ { "PreDelay", D1, 6 },
    /* 02 */ { "Decay", D13, 0.43f },
    /* 03 */ { "Size", D14, 18 },
    /* 04 */ { "Damping", D4, 3940 },
    /* 05 */ { "Diffusion", D15, 68 },
    /* 06 */ { "Level", D6, 1.5f },
    /* 07 */ { "LoCut", D7, 83 },
    /* 08 */ { "HiCut", D8, 5000 },
    /* 09 */ { "BassMult", D16, 1 },
    /* 10 */ { "Spread", D10, 18 },
    /* 11 */ { "Shape", D11, 40 },
    /* 12 */ { "Spin", D17, 25 },
    /* 13 */ { "EcLeft", D20, 10 },
    /* 14 */ { "EcRight", D20, 20 },
    /* 15 */ { "EcFbL", D21, 0 },
    /* 16 */ { "EcFbR", D21, 0 },
};

// "RPLT", Rich Plate Reverb
const Entry richPlate[] = {
    /* 01 */ { "PreDelay", D1, 10 },
    /* 02 */ { "Decay", D13, 1.7f },
    /* 03 */ { "Size", D22, 27 },
    /* 04 */ { "Damping", D4, 4470 },
    /* 05 */ { "Diffusion", D15, 100 },
    /* 06 */ { "Level", D6, 0 },
    /* 07 */ { "LoCut", D7, 89 },
    /* 08 */ { "HiCut", D8, 5000 },
    /* 09 */ { "BassMult", D16, 0.8f },
    /* 10 */ { "Spread", D10, 18 },
    /* 11 */ { "Attack", D23, 26 },
    /* 12 */ { "Spin", D17, 50 },
    /* 13 */ { "EcLeft", D20, 90 },
    /* 14 */ { "EcRight", D20, 80 },
    /* 15 */ { "EcFbL", D21, 34 },
    /* 16 */ { "EcFbR", D21, -28 },
};

// "PLAT", Plate Reverb
const Entry plate[] = {
    /* 01 */ { "PreDelay", D1, 32 },
    /* 02 */ { "Decay", D24, 2.11f },
    /* 03 */ { "Size", D3, 60 },
    /* 04 */ { "Damping", D4, 6500 },
    /* 05 */ { "Diffusion", D5, 30 },
    /* 06 */ { "Level", D6, 0 },
    /* 07 */ { "LoCut", D7, 60 },
    /* 08 */ { "HiCut", D8, 7200 },
    /* 09 */ { "BassMult", D9, 1.1f },
    /* 10 */ { "Xover", D25, 211 },
    /* 11 */ { "ModDepth", D26, 20 },
    /* 12 */ { "ModSpeed", D12, 20 },
};

// "AMBI", Ambience
const Entry ambience[] = {
    /* 01 */ { "PreDelay", D1, 4 },
    /* 02 */ { "Decay", D27, 0.84f },
    /* 03 */ { "Size", D3, 60 },
    /* 04 */ { "Damping", D4, 5060 },
    /* 05 */ { "Diffusion", D5, 30 },
    /* 06 */ { "Level", D6, 0 },
    /* 07 */ { "LoCut", D7, 71 },
    /* 08 */ { "HiCut", D8, 7900 },
    /* 09 */ { "Mod", D19, 20 },
    /* 10 */ { "TailGain", D19, 50 },
};

// "GATE", Gated Reverb
const Entry gatedReverb[] = {
    /* 01 */ { "PreDelay", D1, 8 },
    /* 02 */ { "Decay", D28, 312 },
    /* 03 */ { "Attack", D29, 6 },
    /* 04 */ { "Density", D26, 22 },
    /* 05 */ { "Spread", D23, 60 },
    /* 06 */ { "Level", D6, 0 },
    /* 07 */ { "LoCut", D7, 65 },
    /* 08 */ { "HiSvFreq", D8, 5000 },
    /* 09 */ { "HiSvGain", D30, -12 },
    /* 10 */ { "Diffusion", D5, 30 },
};

// "RVRS", Reverse Reverb
const Entry reverseReverb[] = {
    /* 01 */ { "PreDelay", D1, 30 },
    /* 02 */ { "Decay", D31, 624 },
    /* 03 */ { "Rise", D10, 28 },
    /* 04 */ { "Diffusion", D5, 24 },
    /* 05 */ { "Spread", D23, 78 },
    /* 06 */ { "Level", D6, 0 },
    /* 07 */ { "LoCut", D7, 105 },
    /* 08 */ { "HiSvFreq", D8, 7900 },
    /* 09 */ { "HiSvGain", D30, -12 },
};

// "VRM", Vintage Room
const Entry vintageRoom[] = {
    /* 01 */ { "RevDelay", D1, 20 },
    /* 02 */ { "Decay", D32, 2.16f },
    /* 03 */ { "Size", D3, 24 },
    /* 04 */ { "Density", D5, 30 },
    /* 05 */ { "ERLevel", D19, 22 },
    /* 06 */ { "Level", D6, 0 },
    /* 07 */ { "LoMult", D33, 1.1f },
    /* 08 */ { "HiMult", D33, 0.7f },
    /* 09 */ { "LoCut", D7, 89 },
    /* 10 */ { "HiCut", D8, 10400 },
    /* 11 */ { "ERLeft", D1, 28 },
    /* 12 */ { "ERRight", D1, 34 },
    /* 13 */ { "Freeze", onoff, "OFF" },
};

// "VREV", Vintage Reverb
const Entry vintageReverb[] = {
    /* 01 */ { "PreDelay", D34, 40 },
    /* 02 */ { "Decay", D35, 3 },
    /* 03 */ { "Mod", D19, 100 },
    /* 04 */ { "Vintage", onoff, "OFF" },
    /* 05 */ { "Output", "FRONT REAR", "FRONT" },
    /* 06 */ { "Level", D6, 0 },
    /* 07 */ { "LoCut", D7, 76 },
    /* 08 */ { "HiCut", D36, 12000 },
    /* 09 */ { "LoMult", D9, 1 },
    /* 10 */ { "HiMult", D37, 0.7f },
};

// "CRS", Stereo Chorus
const Entry chorus[] = {
    /* 01 */ { "Speed", D38, 0.48f },
    /* 02 */ { "WidthL", D17, 20 },
    /* 03 */ { "WidthR", D17, 20 },
    /* 04 */ { "DelayL", D39, 15.1f },
    /* 05 */ { "DelayR", D39, 16.6f },
    /* 06 */ { "Mix", D19, 100 },
    /* 07 */ { "LoCut", D7, 83 },
    /* 08 */ { "HiCut", D8, 10400 },
    /* 09 */ { "Phase", D40, 120 },
    /* 10 */ { "Wave", D17, 100 },
    /* 11 */ { "Spread", D17, 100 },
};

// "FLNG", Stereo Flanger
const Entry flanger[] = {
    /* 01 */ { "Speed", D38, 0.32f },
    /* 02 */ { "WidthL", D17, 80 },
    /* 03 */ { "WidthR", D17, 80 },
    /* 04 */ { "DelayL", D41, 4.2f },
    /* 05 */ { "DelayR", D41, 4.2f },
    /* 06 */ { "Mix", D19, 100 },
    /* 07 */ { "LoCut", D7, 83 },
    /* 08 */ { "HiCut", D8, 15100 },
    /* 09 */ { "Phase", D40, 180 },
    /* 10 */ { "FeedLC", D7, 122 },
    /* 11 */ { "FeedHC", D8, 11500 },
    /* 12 */ { "Feed", D42, 70 },
};

// "PIT", Stereo Pitch Shifter
const Entry pitchShifter[] = {
    /* 01 */ { "Semi", D43, 0 },
    /* 02 */ { "Cent", D44, 0 },
    /* 03 */ { "Delay", D45, 5 },
    /* 04 */ { "LoCut", D7, 50 },
    /* 05 */ { "HiCut", D46, 16000 },
    /* 06 */ { "Mix", D19, 100 },
};

// "PIT2", Dual Pitch Shifter
const Entry dualPitchShifter[] = {
    /* 01 */ { "Semi1", D43, 0 },
    /* 02 */ { "Cent1", D44, -10 },
    /* 03 */ { "Delay1", D45, 5 },
    /* 04 */ { "Gain1", D19, 100 },
    /* 05 */ { "Pan1", D47, -50 },
    /* 06 */ { "Mix", D19, 100 },
    /* 07 */ { "Semi2", D43, 0 },
    /* 08 */ { "Cent2", D44, 10 },
    /* 09 */ { "Delay2", D45, 7 },
    /* 10 */ { "Gain2", D19, 100 },
    /* 11 */ { "Pan2", D47, 50 },
    /* 12 */ { "HiCut", D46, 16000 },
};

// "CR/R", Chorus + Chamber
const Entry chorusChamber[] = {
    /* 01 */ { "Speed", D48, 0.47f },
    /* 02 */ { "Depth", D17, 20 },
    /* 03 */ { "Delay", D39, 15.1f },
    /* 04 */ { "Phase", D40, 180 },
    /* 05 */ { "Wave", D17, 100 },
    /* 06 */ { "Balance", D49, 10 },
    /* 07 */ { "PreDelay", D1, 20 },
    /* 08 */ { "Decay", D50, 1.32f },
    /* 09 */ { "Size", D3, 40 },
    /* 10 */ { "Damp", D51, 6400 },
    /* 11 */ { "LoCut", D7, 83 },
    /* 12 */ { "Mix", D19, 100 },
};

// "FL/R", Flanger + Chamber
const Entry flangerChamber[] = {
    /* 01 */ { "Speed", D48, 0.41f },
    /* 02 */ { "Depth", D17, 80 },
    /* 03 */ { "Delay", D41, 2.2f },
    /* 04 */ { "Phase", D40, 25 },
    /* 05 */ { "Feed", D42, 70 },
    /* 06 */ { "Balance", D49, -15 },
    /* 07 */ { "PreDelay", D1, 14 },
    /* 08 */ { "Decay", D50, 0.97f },
    /* 09 */ { "Size", D52, 24 },
    /* 10 */ { "Damp", D51, 7200 },
    /* 11 */ { "LoCut", D7, 113 },
    /* 12 */ { "Mix", D19, 100 },
};

// "D/RV", Delay + Chamber
const Entry delayChamber[] = {
    /* 01 */ { "Time", D53, 240 },
    /* 02 */ { "Pattern", W1, "3/4" },
    /* 03 */ { "FeedHC", D51, 7600 },
    /* 04 */ { "Feedback", D54, 40 },
    /* 05 */ { "X-Feed", D19, 40 },
    /* 06 */ { "Balance", D49, 0 },
    /* 07 */ { "PreDelay", D1, 24 },
    /* 08 */ { "Decay", D50, 1.43f },
    /* 09 */ { "Size", D3, 52 },
    /* 10 */ { "Damp", D51, 5600 },
    /* 11 */ { "LoCut", D7, 89 },
    /* 12 */ { "Mix", D19, 100 },
};

// "D/CR", Delay + Chorus
const Entry delayChorus[] = {
    /* 01 */ { "Time", D53, 201 },
    /* 02 */ { "Pattern", W1, "1" },
    /* 03 */ { "FeedHC", D51, 9700 },
    /* 04 */ { "Feedback", D54, 30 },
    /* 05 */ { "X-Feed", D19, 40 },
    /* 06 */ { "Balance", D49, 60 },
    /* 07 */ { "Speed", D48, 1.07f },
    /* 08 */ { "Depth", D17, 20 },
    /* 09 */ { "Delay", D39, 15.1f },
    /* 10 */ { "Phase", D40, 100 },
    /* 11 */ { "Wave", D17, 100 },
    /* 12 */ { "Mix", D19, 100 },
};

// "D/FL", Delay + Flanger
const Entry delayFlanger[] = {
    /* 01 */ { "Time", D53, 185 },
    /* 02 */ { "Pattern", W1, "1" },
    /* 03 */ { "FeedHC", D51, 9700 },
    /* 04 */ { "Feedback", D54, 38 },
    /* 05 */ { "X-Feed", D19, 30 },
    /* 06 */ { "Balance", D49, 50 },
    /* 07 */ { "Speed", D48, 0.56f },
    /* 08 */ { "Depth", D17, 80 },
    /* 09 */ { "Delay", D41, 4.2f },
    /* 10 */ { "Phase", D40, 180 },
    /* 11 */ { "Feed", D42, 80 },
    /* 12 */ { "Mix", D19, 100 },
};

// "MODD", Modulation Delay
const Entry modulationDelay[] = {
    /* 01 */ { "Time", D53, 300 },
    /* 02 */ { "Factor", "1 1/2 2/3 3/2", "1" },
    /* 03 */ { "Feedback", D54, 30 },
    /* 04 */ { "FeedLC", D7, 97 },
    /* 05 */ { "FeedHC", D8, 9700 },
    /* 06 */ { "Depth", D17, 20 },
    /* 07 */ { "Speed", D55, 1.07f },
    /* 08 */ { "Serial", "PAR SER", "SER" },
    /* 09 */ { "Rtype", "AMB CLUB HALL", "CLUB" },
    /* 10 */ { "Decay", D56, 5 },
    /* 11 */ { "Damp", D51, 5600 },
    /* 12 */ { "Balance", D49, 0 },
    /* 13 */ { "Mix", D19, 100 },
};

// "DLY", Stereo Delay
const Entry stereoDelay[] = {
    /* 01 */ { "Mix", D19, 100 },
    /* 02 */ { "Time", D53, 223 },
    /* 03 */ { "Mode", "ST X M", "X" },
    /* 04 */ { "FactorL", W2, "1" },
    /* 05 */ { "FactorR", W2, "1" },
    /* 06 */ { "Offset", D57, 13 },
    /* 07 */ { "LC", D7, 10 },
    /* 08 */ { "HC", D8, 20000 },
    /* 09 */ { "FeedLC", D7, 97 },
    /* 10 */ { "FeedL", D19, 30 },
    /* 11 */ { "FeedR", D19, 30 },
    /* 12 */ { "FeedHC", D8, 20000 },
};

// "3TAP", 3-Tap Delay
const Entry threeTapDelay[] = {
    /* 01 */ { "Time", D53, 200 },
    /* 02 */ { "GainT", D19, 100 },
    /* 03 */ { "PanT", D47, 0 },
    /* 04 */ { "Feedback", D54, 30 },
    /* 05 */ { "LC", D7, 10 },
    /* 06 */ { "HC", D8, 20000 },
    /* 07 */ { "FactorA", W2, "4/3" },
    /* 08 */ { "GainA", D19, 50 },
    /* 09 */ { "PanA", D47, -100 },
    /* 10 */ { "FactorB", W2, "3/2" },
    /* 11 */ { "GainB", D19, 60 },
    /* 12 */ { "PanB", D47, 100 },
    /* 13 */ { "X-Feed", onoff, "OFF" },
    /* 14 */ { "Mono", onoff, "OFF" },
    /* 15 */ { "Dry", onoff, "OFF" },
};

// "4TAP", Rhythm Delay
const Entry rhythmDelay[] = {
    /* 01 */ { "Time", D53, 200 },
    /* 02 */ { "Gain", D19, 100 },
    /* 03 */ { "Feedback", D54, 30 },
    /* 04 */ { "LC", D7, 10 },
    /* 05 */ { "HC", D8, 20000 },
    /* 06 */ { "Spread", D58, 5 },
    /* 07 */ { "FactorA", W2, "4/3" },
    /* 08 */ { "GainA", D19, 50 },
    /* 09 */ { "FactorB", W2, "1" },
    /* 10 */ { "GainB", D19, 50 },
    /* 11 */ { "FactorC", W2, "3/2" },
    /* 12 */ { "GainC", D19, 50 },
    /* 13 */ { "X-Feed", onoff, "OFF" },
    /* 14 */ { "Mono", onoff, "OFF" },
    /* 15 */ { "Dry", onoff, "OFF" },
};

// "PHAS", Stereo Phaser
const Entry phaser[] = {
    /* 01 */ { "Speed", D38, 1.44f },
    /* 02 */ { "Depth", D19, 54 },
    /* 03 */ { "Reso", D60, 42 },
    /* 04 */ { "Base", D61, 28 },
    /* 05 */ { "Stages", D62, 4 },
    /* 06 */ { "Mix", D19, 70 },
    /* 07 */ { "Wave", D63, -25 },
    /* 08 */ { "Phase", D40, 0 },
    /* 09 */ { "EnvMod", D47, 0 },
    /* 10 */ { "Attack", D64, 21 },
    /* 11 */ { "Hold", D65, 52 },
    /* 12 */ { "Release", D64, 209 },
};

// "ROTA", Rotary Speaker
const Entry rotarySpeaker[] = {
    /* 01 */ { "LoSpeed", D66, 0.66f },
    /* 02 */ { "HiSpeed", D67, 5.01f },
    /* 03 */ { "Accel", D19, 38 },
    /* 04 */ { "Distance", D19, 0 },
    /* 05 */ { "Balance", D47, -15 },
    /* 06 */ { "Mix", D19, 100 },
    /* 07 */ { "Stop", "RUN STOP", "RUN" },
    /* 08 */ { "Fast", "SLOW FAST", "SLOW" },
};

// "WAVD", Wave Designer
const Entry waveDesigner[] = {
    /* 01 */ { "AttackA", D21, 0 },
    /* 02 */ { "SustainA", D21, 0 },
    /* 03 */ { "OutGainA", D68, 0 },
    /* 04 */ { "AttackB", D21, 0 },
    /* 05 */ { "SustainB", D21, 0 },
    /* 06 */ { "OutGainB", D68, 0 },
};

// "LIM", Precision Limiter
const Entry limiter[] = {
    /* 01 */ { "InGain", D69, 0 },
    /* 02 */ { "OutGain", D70, -0.5f },
    /* 03 */ { "Squeeze", D19, 0 },
    /* 04 */ { "Knee", D71, 3 },
    /* 05 */ { "Attack", D72, 0.05f },
    /* 06 */ { "Release", D73, 662 },
    /* 07 */ { "STLink", onoff, "ON" },
    /* 08 */ { "AutoGain", onoff, "OFF" },
};

// "ENH", Stereo Enhancer
const Entry enhancer[] = {
    /* 01 */ { "OutGain", D6, 0 },
    /* 02 */ { "Spread", D19, 22 },
    /* 03 */ { "BassGain", D19, 16 },
    /* 04 */ { "BassFreq", D26, 11 },
    /* 05 */ { "MidGain", D19, 16 },
    /* 06 */ { "MidQ", D26, 25 },
    /* 07 */ { "HiGain", D19, 12 },
    /* 08 */ { "HiFreq", D26, 40 },
    /* 09 */ { "Solo", onoff, "OFF" },
};

// "ENH2", Dual Enhancer
const Entry dualEnhancer[] = {
    /* 01 */ { "OutGainA", D6, 0 },
    /* 02 */ { "BassGainA", D19, 14 },
    /* 03 */ { "BassFreqA", D26, 20 },
    /* 04 */ { "MidGainA", D19, 12 },
    /* 05 */ { "MidQA", D26, 38 },
    /* 06 */ { "HiGainA", D19, 16 },
    /* 07 */ { "HiFreqA", D26, 50 },
    /* 08 */ { "SoloA", onoff, "OFF" },
    /* 09 */ { "OutGainB", D6, 0 },
    /* 10 */ { "BassGainB", D19, 14 },
    /* 11 */ { "BassFreqB", D26, 20 },
    /* 12 */ { "MidGainB", D19, 12 },
    /* 13 */ { "MidQB", D26, 38 },
    /* 14 */ { "HiGainB", D19, 16 },
    /* 15 */ { "HiFreqB", D26, 50 },
    /* 16 */ { "SoloB", onoff, "OFF" },
};

// "EXC", Stereo Exciter
const Entry exciter[] = {
    /* 01 */ { "Tune", D74, 3310 },
    /* 02 */ { "Peak", D19, 28 },
    /* 03 */ { "ZeroFill", D19, 24 },
    /* 04 */ { "Timbre", D75, 14 },
    /* 05 */ { "Harmonics", D19, 30 },
    /* 06 */ { "Mix", D19, 30 },
    /* 07 */ { "Solo", onoff, "OFF" },
};

// "EXC2", Dual Exciter
const Entry dualExciter[] = {
    /* 01 */ { "TuneA", D74, 7000 },
    /* 02 */ { "PeakA", D19, 0 },
    /* 03 */ { "ZeroFillA", D19, 0 },
    /* 04 */ { "TimbreA", D75, 0 },
    /* 05 */ { "HarmoncsA", D19, 0 },
    /* 06 */ { "MixA", D19, 30 },
    /* 07 */ { "SoloA", onoff, "OFF" },
    /* 08 */ { "TuneB", D74, 7000 },
    /* 09 */ { "PeakB", D19, 0 },
    /* 10 */ { "ZeroFillB", D19, 0 },
    /* 11 */ { "TimbreB", D75, 0 },
    /* 12 */ { "HarmoncsB", D19, 0 },
    /* 13 */ { "MixB", D19, 30 },
    /* 14 */ { "SoloB", onoff, "OFF" },
};

// "AMP", Stereo Guitar Amp
const Entry guitarAmp[] = {
    /* 01 */ { "PreAmp", D76, 5 },
    /* 02 */ { "Buzz", D76, 5 },
    /* 03 */ { "Punch", D76, 5 },
    /* 04 */ { "Crunch", D76, 5 },
    /* 05 */ { "Drive", D76, 5 },
    /* 06 */ { "Level", D76, 5 },
    /* 07 */ { "Low", D76, 5 },
    /* 08 */ { "High", D76, 5 },
    /* 09 */ { "Cabinet", onoff, "ON" },
};

// "DRV", Stereo Tube Stage
const Entry tubeStage[] = {
    /* 01 */ { "Drive", D17, 25 },
    /* 02 */ { "Even", D77, 20 },
    /* 03 */ { "Odd", D77, 28 },
    /* 04 */ { "Gain", D6, -6.5f },
    /* 05 */ { "LoCut", D78, 55 },
    /* 06 */ { "HiCut", D79, 18700 },
    /* 07 */ { "LoGain", D6, 0 },
    /* 08 */ { "LoFreq", D80, 154 },
    /* 09 */ { "HiGain", D6, 0 },
    /* 10 */ { "HiFreq", D81, 4100 },
};

// "DRV2", Dual Tube Stage
const Entry dualTubeStage[] = {
    /* 01 */ { "DriveA", D17, 50 },
    /* 02 */ { "EvenA", D77, 20 },
    /* 03 */ { "OddA", D77, 20 },
    /* 04 */ { "GainA", D6, 0 },
    /* 05 */ { "LoCutA", D78, 100 },
    /* 06 */ { "HiCutA", D79, 7000 },
    /* 07 */ { "LoGainA", D6, 0 },
    /* 08 */ { "LoFreqA", D80, 200 },
    /* 09 */ { "HiGainA", D6, 0 },
    /* 10 */ { "HiFreqA", D81, 3000 },
    /* 11 */ { "DriveB", D17, 50 },
    /* 12 */ { "EvenB", D77, 20 },
    /* 13 */ { "OddB", D77, 20 },
    /* 14 */ { "GainB", D6, 0 },
    /* 15 */ { "LoCutB", D78, 100 },
    /* 16 */ { "HiCutB", D79, 7000 },
    /* 17 */ { "LoGainB", D6, 0 },
    /* 18 */ { "LoFreqB", D80, 200 },
    /* 19 */ { "HiGainB", D6, 0 },
    /* 20 */ { "HiFreqB", D81, 3000 },
};

// "IMG", Stereo Imager
const Entry imager[] = {
    /* 01 */ { "Balance", D21, 0 },
    /* 02 */ { "MonoPan", D21, 0 },
    /* 03 */ { "StereoPan", D21, 0 },
    /* 04 */ { "ShvGain", D82, 0 },
    /* 05 */ { "ShvFreq", D83, 250 },
    /* 06 */ { "ShvQ", D84, 2 },
    /* 07 */ { "OutGain", D6, 0 },
};

// "PAN", Tremolo / Panner
const Entry tremoloPanner[] = {
    /* 01 */ { "Speed", D38, 1.44f },
    /* 02 */ { "Phase", D40, 180 },
    /* 03 */ { "Wave", D63, 0 },
    /* 04 */ { "Depth", D17, 100 },
    /* 05 */ { "EnvSpd", D17, 0 },
    /* 06 */ { "EnvDepth", D17, 0 },
    /* 07 */ { "Attack", D64, 21 },
    /* 08 */ { "Hold", D65, 52 },
    /* 09 */ { "Release", D64, 209 },
};

// "FILT", Mood Filter
const Entry moodFilter[] = {
    /* 01 */ { "Speed", D85, 0.2f },
    /* 02 */ { "Depth", D19, 0 },
    /* 03 */ { "Reso", D17, 70 },
    /* 04 */ { "Base", D86, 104.7f },
    /* 05 */ { "Mode", "LP HP BP NO", "LP" },
    /* 06 */ { "Mix", D19, 100 },
    /* 07 */ { "Wave", W3, "TRI" },
    /* 08 */ { "Phase", D40, 90 },
    /* 09 */ { "EnvMod", D21, 64 },
    /* 10 */ { "Attack", D87, 12 },
    /* 11 */ { "Release", D88, 143 },
    /* 12 */ { "Drive", D19, 60 },
    /* 13 */ { "4-Pole", "2POL 4POL", "4POL" },
    /* 14 */ { "SideChain", onoff, "OFF" },
};

// "DES", Stereo DeEsser
const Entry deEsser[] = {
    /* 01 */ { "Low", D89, 0 },
    /* 02 */ { "High", D89, 0 },
    /* 03 */ { "LowS", D89, 0 },
    /* 04 */ { "HighS", D89, 0 },
    /* 05 */ { "Male", "FEM MALE", "FEM" },
    /* 06 */ { "MS", "FEM MALE", "FEM" },
};

// "DES2", Dual DeEsser
const Entry dualDeEsser[] = {
    /* 01 */ { "LowA", D89, 0 },
    /* 02 */ { "HighA", D89, 0 },
    /* 03 */ { "LowB", D89, 0 },
    /* 04 */ { "HighB", D89, 0 },
    /* 05 */ { "MaleA", "FEM MALE", "FEM" },
    /* 06 */ { "MaleB", "FEM MALE", "FEM" },
};

// "P1A", Stereo Pelto EQ1
const Entry peltoEq1[] = {
    /* 01 */ { "On", onoff, "ON" },
    /* 02 */ { "Gain", D6, 0 },
    /* 03 */ { "LoBoost", D90, 0 },
    /* 04 */ { "LoFreq", "20 30 60 100", "20" },
    /* 05 */ { "LoAtten", D90, 0 },
    /* 06 */ { "HiWidth", D90, 0.6f },
    /* 07 */ { "HiBoost", D90, 0 },
    /* 08 */ { "HiFreq", W4, "12k" },
    /* 09 */ { "HiAtten", D90, 0 },
    /* 10 */ { "HiAttenF", "5k 10k 20k", "20k" },
    /* 11 */ { "Transf", onoff, "ON" },
};

// "PQ5", Stereo Pelto EQ5
const Entry peltoEq5[] = {
    /* 01 */ { "On", onoff, "ON" },
    /* 02 */ { "Gain", D6, 0 },
    /* 03 */ { "LoFreq", W5, "200" },
    /* 04 */ { "LoBoost", D90, 0 },
    /* 05 */ { "MidFreq", W6, "1k5" },
    /* 06 */ { "MidCut", D90, 0 },
    /* 07 */ { "HiFreq", W7, "4k" },
    /* 08 */ { "HiBoost", D90, 0 },
    /* 09 */ { "Transf", onoff, "ON" },
};

// "PQ5S", Dual Pelto EQ5
const Entry dualPeltoEq5[] = {
    /* 01 */ { "OnA", onoff, "OFF" },
    /* 02 */ { "GainA", D6, 0 },
    /* 03 */ { "LoFreqA", W5, "200" },
    /* 04 */ { "LoBoostA", D90, 0 },
    /* 05 */ { "MidFreqA", W6, "200" },
    /* 06 */ { "MidCutA", D90, 0 },
    /* 07 */ { "HiFreqA", W7, "1k5" },
    /* 08 */ { "HiBoostA", D90, 0 },
    /* 09 */ { "TransfA", onoff, "OFF" },
    /* 10 */ { "OnB", onoff, "OFF" },
    /* 11 */ { "GainB", D6, 0 },
    /* 12 */ { "LoFreqB", W5, "200" },
    /* 13 */ { "LoBoostB", D90, 0 },
    /* 14 */ { "MidFreqB", W6, "200" },
    /* 15 */ { "MidCutB", D90, 0 },
    /* 16 */ { "HiFreqB", W7, "1k5" },
    /* 17 */ { "HiBoostB", D90, 0 },
    /* 18 */ { "TransfB", onoff, "OFF" },
};

// "FAC", Stereo Fair Compressor
const Entry fairCompressor[] = {
    /* 01 */ { "On", onoff, "ON" },
    /* 02 */ { "InGain", D91, -8 },
    /* 03 */ { "Thresh", D90, 5 },
    /* 04 */ { "Time", D92, 2 },
    /* 05 */ { "DCBias", D19, 50 },
    /* 06 */ { "OutGain", D93, -8.5f },
    /* 07 */ { "Balance", D47, 55 },
};

// "FAC1M", M/S Fair Compressor
const Entry msFairCompressor[] = {
    /* 01 */ { "On", onoff, "ON" },
    /* 02 */ { "InGainM", D91, -8 },
    /* 03 */ { "ThreshM", D90, 5 },
    /* 04 */ { "TimeM", D92, 2 },
    /* 05 */ { "DCBiasM", D19, 50 },
    /* 06 */ { "OutGainM", D93, -8.5f },
    /* 07 */ { "BalanceM", D47, 55 },
    /* 08 */ { "InGainS", D91, -8 },
    /* 09 */ { "ThreshS", D90, 5 },
    /* 10 */ { "TimeS", D92, 2 },
    /* 11 */ { "DCBiasS", D19, 50 },
    /* 12 */ { "OutGainS", D93, -8.5f },
    /* 13 */ { "BalanceS", D47, 55 },
};

// "FAC2", Dual Fair Compressor
const Entry dualFairCompressor[] = {
    /* 01 */ { "OnA", onoff, "ON" },
    /* 02 */ { "InGainA", D94, -8 },
    /* 03 */ { "ThreshA", D90, 5 },
    /* 04 */ { "TimeA", D92, 2 },
    /* 05 */ { "DCBiasA", D19, 50 },
    /* 06 */ { "OutGainA", D93, -8.5f },
    /* 07 */ { "BalanceA", D47, 55 },
    /* 08 */ { "OnB", onoff, "ON" },
    /* 09 */ { "InGainB", D94, -8 },
    /* 10 */ { "ThreshB", D90, 5 },
    /* 11 */ { "TimeB", D92, 2 },
    /* 12 */ { "DCBiasB", D19, 50 },
    /* 13 */ { "OutGainB", D93, -8.5f },
    /* 14 */ { "BalanceB", D47, 55 },
};

// "LEC", Stereo Leisure Compressor
const Entry leisureCompressor[] = {
    /* 01 */ { "On", onoff, "ON" },
    /* 02 */ { "Gain", D23, 44 },
    /* 03 */ { "PeakRed", D23, 48 },
    /* 04 */ { "Mode", "COMP LIM", "COMP" },
    /* 05 */ { "OutGain", D93, 1 },
};

// "ULC", Stereo Ultimo Compressor
const Entry ultimoCompressor[] = {
    /* 01 */ { "On", onoff, "ON" },
    /* 02 */ { "InGain", D95, -24 },
    /* 03 */ { "OutGain", D95, -23 },
    /* 04 */ { "Attack", D96, 3.7f },
    /* 05 */ { "Release", D96, 1.9f },
    /* 06 */ { "Ratio", W8, "4" },
};

// "SON", Sound Maxer
const Entry soundMaxer[] = {
    /* 01 */ { "OnA", onoff, "ON" },
    /* 02 */ { "LoContA", D97, 0.6f },
    /* 03 */ { "ProcessA", D97, 0.8f },
    /* 04 */ { "GainA", D6, 0 },
    /* 05 */ { "OnB", onoff, "ON" },
    /* 06 */ { "LoContB", D97, 0.6f },
    /* 07 */ { "ProcessB", D97, 0.8f },
    /* 08 */ { "GainB", D6, 0 },
};

// "MRL", Marlo SV1
const Entry marlo[] = {
    /* 01 */ { "On", onoff, "ON" },
    /* 02 */ { "InMode", "ST M/S", "ST" },
    /* 03 */ { "OutMode", "ST M/S", "ST" },
    /* 04 */ { "StSpread", D75, 0 },
    /* 05 */ { "LMFSpread", D75, 0 },
    /* 06 */ { "Balance", D75, 0 },
    /* 07 */ { "CntrDist", D75, 0 },
    /* 08 */ { "Gain", D6, 0 },
};

// "SUB", Suboctaver
const Entry suboctaver[] = {
    /* 01 */ { "OnA", onoff, "ON" },
    /* 02 */ { "RangeA", "LO MID HI", "LO" },
    /* 03 */ { "DryA", D19, 100 },
    /* 04 */ { "Oct1A", D19, 30 },
    /* 05 */ { "Oct2A", D19, 0 },
    /* 06 */ { "OnB", onoff, "ON" },
    /* 07 */ { "RangeB", "LO MID HI", "LO" },
    /* 08 */ { "DryB", D19, 100 },
    /* 09 */ { "Oct1B", D19, 30 },
    /* 10 */ { "Oct2B", D19, 0 },
};

// "DIMC", Dimensional Chorus
const Entry dimensionalChorus[] = {
    /* 01 */ { "On", onoff, "ON" },
    /* 02 */ { "Mode", "M ST", "ST" },
    /* 03 */ { "Dry", onoff, "ON" },
    /* 04 */ { "Sw1", onoff, "ON" },
    /* 05 */ { "Sw2", onoff, "OFF" },
    /* 06 */ { "Sw3", onoff, "ON" },
    /* 07 */ { "Sw4", onoff, "OFF" },
};

// "CMB", Stereo Combinator
const Entry combinator[] = {
    /* 01 */ { "On", onoff, "ON" },
    /* 02 */ { "SoloBd", W9, "OFF" },
    /* 03 */ { "Mix", D19, 100 },
    /* 04 */ { "Attack", D98, 5 },
    /* 05 */ { "Release", D99, 500 },
    /* 06 */ { "AutoRel", onoff, "ON" },
    /* 07 */ { "SBC", D100, 5 },
    /* 08 */ { "SBCOn", onoff, "ON" },
    /* 09 */ { "XOSpc", D75, 0 },
    /* 10 */ { "Slope", "12 48", "48" },
    /* 11 */ { "Ratio", W10, "3" },
    /* 12 */ { "Thresh", D101, 0 },
    /* 13 */ { "Gain", D102, 0 },
    /* 14 */ { "Thr1", D102, 0 },
    /* 15 */ { "Gain1", D102, 0 },
    /* 16 */ { "Lock1", D103, 0 },
    /* 17 */ { "Thr2", D102, 0 },
    /* 18 */ { "Gain2", D102, 0 },
    /* 19 */ { "Lock2", D103, 0 },
    /* 20 */ { "Thr3", D102, 0 },
    /* 21 */ { "Gain3", D102, 0 },
    /* 22 */ { "Lock3", D103, 0 },
    /* 23 */ { "Thr4", D102, 0 },
    /* 24 */ { "Gain4", D102, 0 },
    /* 25 */ { "Lock4", D103, 0 },
    /* 26 */ { "Thr5", D102, 0 },
    /* 27 */ { "Gain5", D102, 0 },
    /* 28 */ { "Lock5", D103, 0 },
    /* 29 */ { "MeterSel", "GR PEAK SBC", "GR" },
};
} // namespace

//==============================================================================
// In type-value order (the integer exchanged with the mixer). A dual type that
// repeats a stereo type's list names that list: Layout::sidesAB appends "A" and
// "B" to every name, Layout::bandSidesAB only to the level after the bands.
//
//  value  code     long name                   row  dual  count  layout               parameters
const TypeRecord typeTable[numTypes] = {
    {  0, "HALL",  "Hall Reverb",                0, false, 12, Layout::plain,       hall },
    {  1, "AMBI",  "Ambience",                   5, false, 10, Layout::plain,       ambience },
    {  2, "RPLT",  "Rich Plate Reverb",          3, false, 16, Layout::plain,       richPlate },
    {  3, "ROOM",  "Room Reverb",                2, false, 16, Layout::plain,       room },
    {  4, "CHAM",  "Chamber Reverb",             1, false, 16, Layout::plain,       chamber },
    {  5, "PLAT",  "Plate Reverb",               4, false, 12, Layout::plain,       plate },
    {  6, "VREV",  "Vintage Reverb",             9, false, 10, Layout::plain,       vintageReverb },
    {  7, "VRM",   "Vintage Room",               8, false, 13, Layout::plain,       vintageRoom },
    {  8, "GATE",  "Gated Reverb",               6, false, 10, Layout::plain,       gatedReverb },
    {  9, "RVRS",  "Reverse Reverb",             7, false,  9, Layout::plain,       reverseReverb },
    { 10, "DLY",   "Stereo Delay",              20, false, 12, Layout::plain,       stereoDelay },
    { 11, "3TAP",  "3-Tap Delay",               21, false, 15, Layout::plain,       threeTapDelay },
    { 12, "4TAP",  "Rhythm Delay",              22, false, 15, Layout::plain,       rhythmDelay },
    { 13, "CRS",   "Stereo Chorus",             10, false, 11, Layout::plain,       chorus },
    { 14, "FLNG",  "Stereo Flanger",            11, false, 12, Layout::plain,       flanger },
    { 15, "PHAS",  "Stereo Phaser",             27, false, 12, Layout::plain,       phaser },
    { 16, "DIMC",  "Dimensional Chorus",        58, false,  7, Layout::plain,       dimensionalChorus },
    { 17, "FILT",  "Mood Filter",               41, false, 14, Layout::plain,       moodFilter },
    { 18, "ROTA",  "Rotary Speaker",            28, false,  8, Layout::plain,       rotarySpeaker },
    { 19, "PAN",   "Tremolo / Panner",          40, false,  9, Layout::plain,       tremoloPanner },
    { 20, "SUB",   "Suboctaver",                57, true,  10, Layout::plain,       suboctaver },
    { 21, "D/RV",  "Delay + Chamber",           16, false, 12, Layout::plain,       delayChamber },
    { 22, "CR/R",  "Chorus + Chamber",          14, false, 12, Layout::plain,       chorusChamber },
    { 23, "FL/R",  "Flanger + Chamber",         15, false, 12, Layout::plain,       flangerChamber },
    { 24, "D/CR",  "Delay + Chorus",            17, false, 12, Layout::plain,       delayChorus },
    { 25, "D/FL",  "Delay + Flanger",           18, false, 12, Layout::plain,       delayFlanger },
    { 26, "MODD",  "Modulation Delay",          19, false, 13, Layout::plain,       modulationDelay },
    { 27, "GEQ2",  "Dual Graphic EQ",           24, true,  64, Layout::bandSidesAB, graphicEq },
    { 28, "GEQ",   "Stereo Graphic EQ",         23, false, 32, Layout::plain,       graphicEq },
    { 29, "ZEQ2",  "Dual ZelEQ",                26, true,  64, Layout::bandSidesAB, graphicEq },
    { 30, "ZEQ",   "Stereo ZelEQ",              25, false, 32, Layout::plain,       graphicEq },
    { 31, "DES2",  "Dual DeEsser",              43, false,  6, Layout::plain,       dualDeEsser },
    { 32, "DES",   "Stereo DeEsser",            42, false,  6, Layout::plain,       deEsser },
    { 33, "P1A",   "Stereo Pelto EQ1",          44, false, 11, Layout::plain,       peltoEq1 },
    { 34, "P1A2",  "Dual Pelto EQ1",            45, true,  22, Layout::sidesAB,     peltoEq1 },
    { 35, "PQ5",   "Stereo Pelto EQ5",          46, false,  9, Layout::plain,       peltoEq5 },
    { 36, "PQ5S",  "Dual Pelto EQ5",            47, true,  18, Layout::plain,       dualPeltoEq5 },
    { 37, "WAVD",  "Wave Designer",             29, true,   6, Layout::plain,       waveDesigner },
    { 38, "LIM",   "Precision Limiter",         30, false,  8, Layout::plain,       limiter },
    { 39, "CMB",   "Stereo Combinator",         59, false, 29, Layout::plain,       combinator },
    { 40, "CMB2",  "Dual Combinator",           60, true,  58, Layout::sidesAB,     combinator },
    { 41, "FAC",   "Stereo Fair Compressor",    48, false,  7, Layout::plain,       fairCompressor },
    { 42, "FAC1M", "M/S Fair Compressor",       49, false, 13, Layout::plain,       msFairCompressor },
    { 43, "FAC2",  "Dual Fair Compressor",      50, true,  14, Layout::plain,       dualFairCompressor },
    { 44, "LEC",   "Stereo Leisure Compressor", 51, false,  5, Layout::plain,       leisureCompressor },
    { 45, "LEC2",  "Dual Leisure Compressor",   52, true,  10, Layout::sidesAB,     leisureCompressor },
    { 46, "ULC",   "Stereo Ultimo Compressor",  53, false,  6, Layout::plain,       ultimoCompressor },
    { 47, "ULC2",  "Dual Ultimo Compressor",    54, true,  12, Layout::sidesAB,     ultimoCompressor },
    { 48, "ENH2",  "Dual Enhancer",             32, true,  16, Layout::plain,       dualEnhancer },
    { 49, "ENH",   "Stereo Enhancer",           31, false,  9, Layout::plain,       enhancer },
    { 50, "EXC2",  "Dual Exciter",              34, true,  14, Layout::plain,       dualExciter },
    { 51, "EXC",   "Stereo Exciter",            33, false,  7, Layout::plain,       exciter },
    { 52, "IMG",   "Stereo Imager",             39, false,  7, Layout::plain,       imager },
    { 53, "MRL",   "Marlo SV1",                 56, false,  8, Layout::plain,       marlo },
    { 54, "SON",   "Sound Maxer",               55, true,   8, Layout::plain,       soundMaxer },
    { 55, "AMP2",  "Dual Guitar Amp",           36, true,  18, Layout::sidesAB,     guitarAmp },
    { 56, "AMP",   "Stereo Guitar Amp",         35, false,  9, Layout::plain,       guitarAmp },
    { 57, "DRV2",  "Dual Tube Stage",           38, true,  20, Layout::plain,       dualTubeStage },
    { 58, "DRV",   "Stereo Tube Stage",         37, false, 10, Layout::plain,       tubeStage },
    { 59, "PIT2",  "Dual Pitch Shifter",        13, false, 12, Layout::plain,       dualPitchShifter },
    { 60, "PIT",   "Stereo Pitch Shifter",      12, false,  6, Layout::plain,       pitchShifter },
};

} // namespace FxCatalogueData
