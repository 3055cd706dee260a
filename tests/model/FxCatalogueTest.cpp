/*
 * Checks the effect catalogue, which maps each type value, its place in fxTypeCodesByValue, to a
 * row of the per-row tables. Per row it lists 1-based parameter records with name, range, step
 * count, format, unit, default, word list and a shared definition. Pure lookups are checked
 * directly. The FxUnitTest fixture supplies unit, selectType, rowOfCode and shown, which are used
 * to check the parameters a unit builds after an offline type change. wordsOf turns the enum
 * tables' word lists into vectors.
 */
#include "tests/model/FxTestSupport.h"

#include <cmath>
#include <cstring>

using fxtest::FxUnitTest;

namespace
{
    /** Splits a blank-separated word text. */
    std::vector<std::string> wordsOf (const char* text)
    {
        // Runs of blanks produce no empty words, and the last word is flushed when the terminator
        // is reached, which also ends the loop.
        std::vector<std::string> words;
        std::string current;
        for (const char* p = text;; ++p)
        {
            if (*p == ' ' || *p == 0)
            {
                if (! current.empty())
                    words.push_back (std::exchange (current, {}));
                if (*p == 0)
                    return words;
            }
            else
            {
                current += *p;
            }
        }
    }
}

// Every type is checked both ways: value to row and row back to value, the code from the by-value
// list and from the row, the name, the dual flag and the parameter count. HALL, value 0, maps to
// row 0; AMBI, value 1, maps to row 5.
TEST (FxCatalogue, TypeTableByValue)
{
    // value indexes the by-value code list, row indexes the catalogue tables, and count is the
    // highest valid 1-based parameter number.
    struct Row { int value; const char* code; const char* name; int row; bool dual; int count; };
    const Row rows[] = {
        {  0, "HALL",  "Hall Reverb",                0, false, 12 },
        {  1, "AMBI",  "Ambience",                   5, false, 10 },
        {  2, "RPLT",  "Rich Plate Reverb",          3, false, 16 },
        {  3, "ROOM",  "Room Reverb",                2, false, 16 },
        {  4, "CHAM",  "Chamber Reverb",             1, false, 16 },
        {  5, "PLAT",  "Plate Reverb",               4, false, 12 },
        {  6, "VREV",  "Vintage Reverb",             9, false, 10 },
        {  7, "VRM",   "Vintage Room",               8, false, 13 },
        {  8, "GATE",  "Gated Reverb",               6, false, 10 },
        {  9, "RVRS",  "Reverse Reverb",             7, false,  9 },
        { 10, "DLY",   "Stereo Delay",              20, false, 12 },
        { 11, "3TAP",  "3-Tap Delay",               21, false, 15 },
        { 12, "4TAP",  "Rhythm Delay",              22, false, 15 },
        { 13, "CRS",   "Stereo Chorus",             10, false, 11 },
        { 14, "FLNG",  "Stereo Flanger",            11, false, 12 },
        { 15, "PHAS",  "Stereo Phaser",             27, false, 12 },
        { 16, "DIMC",  "Dimensional Chorus",        58, false,  7 },
        { 17, "FILT",  "Mood Filter",               41, false, 14 },
        { 18, "ROTA",  "Rotary Speaker",            28, false,  8 },
        { 19, "PAN",   "Tremolo / Panner",          40, false,  9 },
        { 20, "SUB",   "Suboctaver",                57, true,  10 },
        { 21, "D/RV",  "Delay + Chamber",           16, false, 12 },
        { 22, "CR/R",  "Chorus + Chamber",          14, false, 12 },
        { 23, "FL/R",  "Flanger + Chamber",         15, false, 12 },
        { 24, "D/CR",  "Delay + Chorus",            17, false, 12 },
        { 25, "D/FL",  "Delay + Flanger",           18, false, 12 },
        { 26, "MODD",  "Modulation Delay",          19, false, 13 },
        { 27, "GEQ2",  "Dual Graphic EQ",           24, true,  64 },
        { 28, "GEQ",   "Stereo Graphic EQ",         23, false, 32 },
        { 29, "ZEQ2",  "Dual ZelEQ",                26, true,  64 },
        { 30, "ZEQ",   "Stereo ZelEQ",              25, false, 32 },
        { 31, "DES2",  "Dual DeEsser",              43, false,  6 },
        { 32, "DES",   "Stereo DeEsser",            42, false,  6 },
        { 33, "P1A",   "Stereo Pelto EQ1",          44, false, 11 },
        { 34, "P1A2",  "Dual Pelto EQ1",            45, true,  22 },
        { 35, "PQ5",   "Stereo Pelto EQ5",          46, false,  9 },
        { 36, "PQ5S",  "Dual Pelto EQ5",            47, true,  18 },
        { 37, "WAVD",  "Wave Designer",             29, true,   6 },
        { 38, "LIM",   "Precision Limiter",         30, false,  8 },
        { 39, "CMB",   "Stereo Combinator",         59, false, 29 },
        { 40, "CMB2",  "Dual Combinator",           60, true,  58 },
        { 41, "FAC",   "Stereo Fair Compressor",    48, false,  7 },
        { 42, "FAC1M", "M/S Fair Compressor",       49, false, 13 },
        { 43, "FAC2",  "Dual Fair Compressor",      50, true,  14 },
        { 44, "LEC",   "Stereo Leisure Compressor", 51, false,  5 },
        { 45, "LEC2",  "Dual Leisure Compressor",   52, true,  10 },
        { 46, "ULC",   "Stereo Ultimo Compressor",  53, false,  6 },
        { 47, "ULC2",  "Dual Ultimo Compressor",    54, true,  12 },
        { 48, "ENH2",  "Dual Enhancer",             32, true,  16 },
        { 49, "ENH",   "Stereo Enhancer",           31, false,  9 },
        { 50, "EXC2",  "Dual Exciter",              34, true,  14 },
        { 51, "EXC",   "Stereo Exciter",            33, false,  7 },
        { 52, "IMG",   "Stereo Imager",             39, false,  7 },
        { 53, "MRL",   "Marlo SV1",                 56, false,  8 },
        { 54, "SON",   "Sound Maxer",               55, true,   8 },
        { 55, "AMP2",  "Dual Guitar Amp",           36, true,  18 },
        { 56, "AMP",   "Stereo Guitar Amp",         35, false,  9 },
        { 57, "DRV2",  "Dual Tube Stage",           38, true,  20 },
        { 58, "DRV",   "Stereo Tube Stage",         37, false, 10 },
        { 59, "PIT2",  "Dual Pitch Shifter",        13, false, 12 },
        { 60, "PIT",   "Stereo Pitch Shifter",      12, false,  6 },
    };

    // Compilation fails if the table gains or loses a row against numFxTypes, so a new type cannot
    // go unchecked.
    static_assert (std::size (rows) == numFxTypes);
    const char* const* typeWords = fxTypeCodesByValue();

    for (const auto& r : rows)
    {
        // Tags every failure in this loop with the type code.
        SCOPED_TRACE (r.code);
        EXPECT_EQ (fxTypeRow (r.value), r.row);
        EXPECT_EQ (fxTypeValue (r.row), r.value);
        // The by-value list and the by-row lookup must give the same code for one type.
        EXPECT_STREQ (typeWords[r.value], r.code);
        EXPECT_STREQ (fxTypeCode (r.row), r.code);
        EXPECT_STREQ (fxTypeName (r.row), r.name);
        EXPECT_EQ (isDualType (r.row), r.dual);
        EXPECT_EQ (fxParameterCount (r.row), r.count);
        // count is itself valid and count + 1 is the first number past the end, for instance 12
        // and 13 for HALL.
        EXPECT_NE (fxParameterDefinition (r.row, r.count), nullptr);
        EXPECT_EQ (fxParameterDefinition (r.row, r.count + 1), nullptr);
    }
}

TEST (FxCatalogue, LookupsOutsideTheTables)
{
    // Each bad number is used both as a value and as a row. Every lookup answers with its empty
    // result: -1, false, 0, an empty string rather than null, or a null record.
    for (int bad : { -1, numFxTypes, 1000 })
    {
        EXPECT_EQ (fxTypeRow (bad), -1);
        EXPECT_EQ (fxTypeValue (bad), -1);
        EXPECT_FALSE (isDualType (bad));
        EXPECT_EQ (fxParameterCount (bad), 0);
        EXPECT_STREQ (fxTypeCode (bad), "");
        EXPECT_STREQ (fxTypeName (bad), "");
        EXPECT_EQ (fxParameterDefinition (bad, 1), nullptr);
    }

    // Parameter numbers start at 1, so 0 has no record even for a valid row.
    EXPECT_EQ (fxParameterDefinition (0, 0), nullptr);
    EXPECT_EQ (fxParameterDefinition (0, 13), nullptr);   // "HALL" has 12
}

TEST (FxCatalogue, DefinitionRecordFields)
{
    // Row 0 is HALL. Its record holds count -51 while its definition is Log, and the numeric table
    // below lists the same parameter as Log with 51 positions.
    const auto* decay = fxParameterDefinition (0, 2);   // "HALL" "Decay": D2, log
    // ASSERT ends the test before the fields are read through a null record.
    ASSERT_NE (decay, nullptr);
    EXPECT_STREQ (decay->name, "Decay");
    EXPECT_FLOAT_EQ (decay->low, 0.2f);
    EXPECT_FLOAT_EQ (decay->high, 5.0f);
    EXPECT_EQ (decay->count, -51);
    EXPECT_STREQ (decay->format, "%.2f");
    EXPECT_EQ (decay->unit, Unit::s);
    // defaultValue is in the parameter's own terms, 1.57 s here, before any snapping to a step.
    EXPECT_FLOAT_EQ (decay->defaultValue, 1.57f);
    // A number parameter has no word list.
    EXPECT_EQ (decay->words, nullptr);
    EXPECT_EQ (decay->definition->type, ParamType::Log);

    // Row 59 is CMB. defaultValue is an index into words: 7 selects "3" in 1.1 1.2 1.3 1.5 1.7 2
    // 2.5 3 ..., and count 14 matches the word list, whose last entry, index 13, is "LIM".
    const auto* ratio = fxParameterDefinition (59, 11);   // "CMB" "Ratio": W10, default "3"
    ASSERT_NE (ratio, nullptr);
    EXPECT_STREQ (ratio->name, "Ratio");
    EXPECT_EQ (ratio->count, 14);
    EXPECT_STREQ (ratio->format, "");
    EXPECT_EQ (ratio->unit, Unit::none);
    EXPECT_FLOAT_EQ (ratio->defaultValue, 7.0f);
    EXPECT_STREQ (ratio->words[13], "LIM");
    EXPECT_EQ (ratio->definition->type, ParamType::Enum);
    // Record and definition point at one word array.
    EXPECT_EQ (ratio->definition->words, ratio->words);

    // The same definition label is one shared record.
    EXPECT_EQ (fxParameterDefinition (0, 1)->definition, fxParameterDefinition (1, 1)->definition);   // D1
    // Row 16 is D/RV. Its Damp covers the same 1000 to 20000 Hz as HALL Damping, but with 51
    // positions against 25 in the table below, and it has a different record; pointers, not
    // contents, are compared.
    EXPECT_NE (fxParameterDefinition (0, 4)->definition, fxParameterDefinition (16, 10)->definition);  // D4 vs D51
}

// Name, definition and the shown default after an offline type change, for one
// parameter of every numeric definition and for a spread of types.
TEST_F (FxUnitTest, NumberParametersAfterOfflineTypeChange)
{
    // kind and unit are held as int and compared with ParamType and Unit values; positions is the
    // step count the parameter exposes, and shown is its default as written.
    struct Case
    {
        const char* type; int number; const char* name; int kind;
        float low, high; int positions; const char* format; int unit; const char* shown;
    };

    // Each row picks one parameter of a type, and the trailing label names the definition record
    // it should share. Position counts fix the step: D35 spans 0.4 to 4.5 s in 42 positions, 0.1 s
    // apart, and D53 spans 1 to 3000 ms in 3000 positions, 1 ms apart. The text comes from the
    // format: "%.1kf" writes HALL Damping as "5k74" but FILT Base, below 1000 Hz, as "104.7".
    const Case cases[] = {
        { "HALL",   1, "PreDelay",  ParamType::Linear,      0,    200,  101, "%.0f",  Unit::ms,      "20"     },  // D1
        { "HALL",   2, "Decay",     ParamType::Log,      0.2f,      5,   51, "%.2f",  Unit::s,       "1.57"   },  // D2
        { "HALL",   3, "Size",      ParamType::Linear,      2,    100,   50, "%.0f",  Unit::none,    "60"     },  // D3
        { "HALL",   4, "Damping",   ParamType::Log,      1000,  20000,   25, "%.1kf", Unit::Hz,      "5k74"   },  // D4
        { "HALL",   5, "Diffusion", ParamType::Linear,      1,     30,   30, "%.0f",  Unit::none,    "25"     },  // D5
        { "HALL",   6, "Level",     ParamType::Linear,    -12,     12,   49, "%.1f",  Unit::dB,      "0.0"    },  // D6
        { "HALL",   7, "LoCut",     ParamType::Log,        10,    500,   51, "%.0f",  Unit::Hz,      "83"     },  // D7
        { "HALL",   8, "HiCut",     ParamType::Log,       200,  20000,   51, "%.0kf", Unit::Hz,      "7k2"    },  // D8
        { "HALL",   9, "BassMult",  ParamType::Log,      0.5f,      2,   51, "%.2f",  Unit::none,    "0.95"   },  // D9
        { "HALL",  10, "Spread",    ParamType::Linear,      0,     50,   51, "%.0f",  Unit::none,    "25"     },  // D10
        { "HALL",  11, "Shape",     ParamType::Linear,      0,    250,   51, "%.0f",  Unit::none,    "50"     },  // D11
        { "HALL",  12, "ModSpeed",  ParamType::Linear,      0,    100,   21, "%.0f",  Unit::none,    "30"     },  // D12
        { "CHAM",   2, "Decay",     ParamType::Log,      0.3f,     29,   51, "%.2f",  Unit::s,       "1.70"   },  // D13
        { "CHAM",   3, "Size",      ParamType::Linear,      4,     76,   37, "%.0f",  Unit::m,       "56"     },  // D14
        { "CHAM",   5, "Diffusion", ParamType::Linear,      0,    100,   26, "%.0f",  Unit::percent, "100"    },  // D15
        { "CHAM",   9, "BassMult",  ParamType::Log,     0.25f,      4,   53, "%.2f",  Unit::none,    "1.00"   },  // D16
        { "CHAM",  12, "Spin",      ParamType::Linear,      0,    100,   21, "%.0f",  Unit::percent, "50"     },  // D17
        { "CHAM",  13, "ERLeft",    ParamType::Linear,      0,    500,  101, "%.0f",  Unit::ms,      "115"    },  // D18
        { "CHAM",  15, "ERLvlL",    ParamType::Linear,      0,    100,   51, "%.0f",  Unit::percent, "54"     },  // D19
        { "ROOM",  13, "EcLeft",    ParamType::Linear,      0,   1200,  241, "%.0f",  Unit::ms,      "10"     },  // D20
        { "ROOM",  15, "EcFbL",     ParamType::Linear,   -100,    100,  101, "%.0f",  Unit::percent, "0"      },  // D21
        { "RPLT",   3, "Size",      ParamType::Linear,      4,     39,   36, "%.0f",  Unit::m,       "27"     },  // D22
        { "RPLT",  11, "Attack",    ParamType::Linear,      0,    100,   51, "%.0f",  Unit::none,    "26"     },  // D23
        { "PLAT",   2, "Decay",     ParamType::Log,      0.5f,     10,   51, "%.2f",  Unit::s,       "2.11"   },  // D24
        { "PLAT",  10, "Xover",     ParamType::Log,        10,    500,   51, "%.2f",  Unit::Hz,      "211.44" },  // D25
        { "PLAT",  11, "ModDepth",  ParamType::Linear,      1,     50,   50, "%.0f",  Unit::none,    "20"     },  // D26
        { "AMBI",   2, "Decay",     ParamType::Log,      0.2f,   7.3f,   51, "%.2f",  Unit::s,       "0.84"   },  // D27
        { "GATE",   2, "Decay",     ParamType::Linear,    140,   1000,   51, "%.0f",  Unit::ms,      "312"    },  // D28
        { "GATE",   3, "Attack",    ParamType::Linear,      0,     30,   31, "%.0f",  Unit::none,    "6"      },  // D29
        { "GATE",   9, "HiSvGain",  ParamType::Linear,    -30,      0,   61, "%.1f",  Unit::dB,      "-12.0"  },  // D30
        { "RVRS",   2, "Decay",     ParamType::Log,       140,   1000,   51, "%.0f",  Unit::ms,      "624"    },  // D31
        { "VRM",    2, "Decay",     ParamType::Log,      0.1f,     20,   51, "%.2f",  Unit::s,       "2.16"   },  // D32
        { "VRM",    7, "LoMult",    ParamType::Log,      0.1f,     10,   51, "%.2f",  Unit::none,    "1.10"   },  // D33
        { "VREV",   1, "PreDelay",  ParamType::Linear,      0,    120,   61, "%.0f",  Unit::ms,      "40"     },  // D34
        { "VREV",   2, "Decay",     ParamType::Linear,   0.4f,   4.5f,   42, "%.1f",  Unit::s,       "3.0"    },  // D35
        { "VREV",   8, "HiCut",     ParamType::Log,     10000,  20000,   51, "%.0kf", Unit::Hz,      "11k9"   },  // D36
        { "VREV",  10, "HiMult",    ParamType::Log,     0.25f,      1,   51, "%.2f",  Unit::none,    "0.70"   },  // D37
        { "CRS",    1, "Speed",     ParamType::Log,     0.05f,      5,  101, "%.2f",  Unit::Hz,      "0.48"   },  // D38
        { "CRS",    4, "DelayL",    ParamType::Log,      0.5f,     50,   51, "%.1f",  Unit::ms,      "15.1"   },  // D39
        { "CRS",    9, "Phase",     ParamType::Linear,      0,    180,   37, "%.0f",  Unit::none,    "120"    },  // D40
        { "FLNG",   4, "DelayL",    ParamType::Log,      0.5f,     20,   51, "%.1f",  Unit::ms,      "4.2"    },  // D41
        { "FLNG",  12, "Feed",      ParamType::Linear,    -90,     90,   37, "%.0f",  Unit::percent, "70"     },  // D42
        { "PIT",    1, "Semi",      ParamType::Linear,    -12,     12,   25, "%.0f",  Unit::none,    "0"      },  // D43
        { "PIT",    2, "Cent",      ParamType::Linear,    -50,     50,  101, "%.0f",  Unit::none,    "0"      },  // D44
        { "PIT",    3, "Delay",     ParamType::Log,         1,    500,  101, "%.1f",  Unit::ms,      "5.0"    },  // D45
        { "PIT",    5, "HiCut",     ParamType::Log,      2000,  20000,   51, "%.0kf", Unit::Hz,      "15k8"   },  // D46
        { "PIT2",   5, "Pan1",      ParamType::Linear,   -100,    100,   41, "%.0f",  Unit::percent, "-50"    },  // D47
        { "CR/R",   1, "Speed",     ParamType::Log,     0.05f,      4,  101, "%.2f",  Unit::Hz,      "0.47"   },  // D48
        { "CR/R",   6, "Balance",   ParamType::Linear,   -100,    100,   41, "%+.0f", Unit::none,    "+10"    },  // D49
        { "CR/R",   8, "Decay",     ParamType::Log,      0.1f,      5,   51, "%.2f",  Unit::s,       "1.32"   },  // D50
        { "CR/R",  10, "Damp",      ParamType::Log,      1000,  20000,   51, "%.0kf", Unit::Hz,      "6k4"    },  // D51
        { "FL/R",   9, "Size",      ParamType::Linear,      2,    100,   50, "%.1f",  Unit::none,    "24.0"   },  // D52
        { "D/RV",   1, "Time",      ParamType::Linear,      1,   3000, 3000, "%.0f",  Unit::ms,      "240"    },  // D53
        { "D/RV",   4, "Feedback",  ParamType::Linear,      0,    100,   51, "%.1f",  Unit::percent, "40.0"   },  // D54
        { "MODD",   7, "Speed",     ParamType::Log,     0.05f,     10,  101, "%.2f",  Unit::Hz,      "1.08"   },  // D55
        { "MODD",  10, "Decay",     ParamType::Linear,      1,     10,   19, "%.1f",  Unit::none,    "5.0"    },  // D56
        { "DLY",    6, "Offset",    ParamType::Linear,   -100,    100,  201, "%.0f",  Unit::ms,      "13"     },  // D57
        { "4TAP",   6, "Spread",    ParamType::Linear,      0,      6,    7, "%.0f",  Unit::none,    "5"      },  // D58
        { "PHAS",   3, "Reso",      ParamType::Linear,      0,     80,   41, "%.0f",  Unit::percent, "42"     },  // D60
        { "PHAS",   4, "Base",      ParamType::Linear,      0,     50,   26, "%.0f",  Unit::none,    "28"     },  // D61
        { "PHAS",   5, "Stages",    ParamType::Linear,      2,     12,   11, "%.0f",  Unit::none,    "4"      },  // D62
        { "PHAS",   7, "Wave",      ParamType::Linear,    -50,     50,   21, "%.0f",  Unit::none,    "-25"    },  // D63
        { "PHAS",  10, "Attack",    ParamType::Log,        10,   1000,   51, "%.0f",  Unit::ms,      "21"     },  // D64
        { "PHAS",  11, "Hold",      ParamType::Log,         1,   2000,   51, "%.0f",  Unit::ms,      "52"     },  // D65
        { "ROTA",   1, "LoSpeed",   ParamType::Log,      0.1f,      4,  101, "%.2f",  Unit::Hz,      "0.66"   },  // D66
        { "ROTA",   2, "HiSpeed",   ParamType::Log,         2,     10,  101, "%.2f",  Unit::Hz,      "5.01"   },  // D67
        { "WAVD",   3, "OutGainA",  ParamType::Linear,    -24,     24,   97, "%.1f",  Unit::dB,      "0.0"    },  // D68
        { "LIM",    1, "InGain",    ParamType::Linear,      0,     18,   37, "%.1f",  Unit::dB,      "0.0"    },  // D69
        { "LIM",    2, "OutGain",   ParamType::Linear,    -18,      0,   37, "%.1f",  Unit::dB,      "-0.5"   },  // D70
        { "LIM",    4, "Knee",      ParamType::Linear,      0,     10,   11, "%.0f",  Unit::dB,      "3"      },  // D71
        { "LIM",    5, "Attack",    ParamType::Log,     0.05f,      1,   51, "%.2f",  Unit::ms,      "0.05"   },  // D72
        { "LIM",    6, "Release",   ParamType::Log,        20,   2000,   51, "%.0f",  Unit::ms,      "662"    },  // D73
        { "EXC",    1, "Tune",      ParamType::Log,      1000,  10000,   51, "%.1kf", Unit::Hz,      "3k31"   },  // D74
        { "EXC",    4, "Timbre",    ParamType::Linear,    -50,     50,   51, "%.0f",  Unit::none,    "14"     },  // D75
        { "AMP",    1, "PreAmp",    ParamType::Linear,      0,     10,   41, "%.1f",  Unit::none,    "5.0"    },  // D76
        { "DRV",    2, "Even",      ParamType::Linear,      0,     50,   26, "%.0f",  Unit::percent, "20"     },  // D77
        { "DRV",    5, "LoCut",     ParamType::Log,        20,    200,   51, "%.0f",  Unit::Hz,      "55"     },  // D78
        { "DRV",    6, "HiCut",     ParamType::Log,      4000,  20000,   51, "%.0kf", Unit::Hz,      "18k7"   },  // D79
        { "DRV",    8, "LoFreq",    ParamType::Log,        50,    400,   51, "%.0f",  Unit::Hz,      "154"    },  // D80
        { "DRV",   10, "HiFreq",    ParamType::Log,      1000,  10000,   51, "%.0kf", Unit::Hz,      "4k1"    },  // D81
        { "IMG",    4, "ShvGain",   ParamType::Linear,      0,     12,   25, "%.1f",  Unit::dB,      "0.0"    },  // D82
        { "IMG",    5, "ShvFreq",   ParamType::Log,       100,   1000,   25, "%.0f",  Unit::Hz,      "261"    },  // D83
        { "IMG",    6, "ShvQ",      ParamType::Log,         1,     10,   25, "%.2f",  Unit::none,    "1.96"   },  // D84
        { "FILT",   1, "Speed",     ParamType::Log,     0.05f,     20,  151, "%.2f",  Unit::Hz,      "0.20"   },  // D85
        { "FILT",   4, "Base",      ParamType::Log,        20,  15000,  101, "%.1kf", Unit::Hz,      "104.7"  },  // D86
        { "FILT",  10, "Attack",    ParamType::Log,        10,    250,   51, "%.0f",  Unit::ms,      "12"     },  // D87
        { "FILT",  11, "Release",   ParamType::Log,        10,    500,   51, "%.0f",  Unit::ms,      "143"    },  // D88
        { "DES",    1, "Low",       ParamType::Linear,      0,     50,   51, "%.1f",  Unit::none,    "0.0"    },  // D89
        { "P1A",    3, "LoBoost",   ParamType::Linear,      0,     10,  101, "%.1f",  Unit::none,    "0.0"    },  // D90
        { "FAC",    2, "InGain",    ParamType::Linear,    -20,      0,   41, "%.1f",  Unit::none,    "-8.0"   },  // D91
        { "FAC",    4, "Time",      ParamType::Linear,      1,      6,    6, "%.0f",  Unit::none,    "2"      },  // D92
        { "FAC",    6, "OutGain",   ParamType::Linear,    -18,      6,   49, "%.1f",  Unit::dB,      "-8.5"   },  // D93
        { "FAC2",   2, "InGainA",   ParamType::Linear,    -20,      0,   41, "%.1f",  Unit::dB,      "-8.0"   },  // D94
        { "ULC",    2, "InGain",    ParamType::Linear,    -48,      0,   49, "%.0f",  Unit::dB,      "-24"    },  // D95
        { "ULC",    4, "Attack",    ParamType::Linear,      1,      7,   61, "%.1f",  Unit::none,    "3.7"    },  // D96
        { "SON",    2, "LoContA",   ParamType::Linear,      0,     10,   51, "%.1f",  Unit::none,    "0.6"    },  // D97
        { "CMB",    4, "Attack",    ParamType::Linear,      0,     19,   20, "%.0f",  Unit::none,    "5"      },  // D98
        { "CMB",    5, "Release",   ParamType::Log,        20,   3000,   51, "%.0f",  Unit::ms,      "494"    },  // D99
        { "CMB",    7, "SBC",       ParamType::Linear,      1,     10,   10, "%.0f",  Unit::none,    "5"      },  // D100
        { "CMB",   12, "Thresh",    ParamType::Linear,    -40,      0,   81, "%.1f",  Unit::dB,      "0.0"    },  // D101
        { "CMB",   13, "Gain",      ParamType::Linear,    -10,     10,   41, "%.1f",  Unit::dB,      "0.0"    },  // D102
        { "CMB",   16, "Lock1",     ParamType::Linear,      0,      1,    2, "%.0f",  Unit::none,    "0"      },  // D103
        // Dual and repeated lists, the graphic equaliser bands, the four "Balance" definitions.
        { "EXC2",   5, "HarmoncsA", ParamType::Linear,      0,    100,   51, "%.0f",  Unit::percent, "0"      },
        { "AMP2",  10, "PreAmpB",   ParamType::Linear,      0,     10,   41, "%.1f",  Unit::none,    "5.0"    },
        { "P1A2",  17, "HiWidthB",  ParamType::Linear,      0,     10,  101, "%.1f",  Unit::none,    "0.6"    },
        { "CMB2",  41, "ThreshB",   ParamType::Linear,    -40,      0,   81, "%.1f",  Unit::dB,      "0.0"    },
        { "ULC2",   9, "OutGainB",  ParamType::Linear,    -48,      0,   49, "%.0f",  Unit::dB,      "-23"    },
        { "DRV2",  16, "HiCutB",    ParamType::Log,      4000,  20000,   51, "%.0kf", Unit::Hz,      "6k9"    },
        { "FAC1M", 12, "OutGainS",  ParamType::Linear,    -18,      6,   49, "%.1f",  Unit::dB,      "-8.5"   },
        { "ENH2",   3, "BassFreqA", ParamType::Linear,      1,     50,   50, "%.0f",  Unit::none,    "20"     },
        { "D/CR",   6, "Balance",   ParamType::Linear,   -100,    100,   41, "%+.0f", Unit::none,    "+60"    },
        { "D/FL",  11, "Feed",      ParamType::Linear,    -90,     90,   37, "%.0f",  Unit::percent, "80"     },
        { "3TAP",   9, "PanA",      ParamType::Linear,   -100,    100,   41, "%.0f",  Unit::percent, "-100"   },
        { "PAN",    3, "Wave",      ParamType::Linear,    -50,     50,   21, "%.0f",  Unit::none,    "0"      },
        { "SUB",    4, "Oct1A",     ParamType::Linear,      0,    100,   51, "%.0f",  Unit::percent, "30"     },
        { "LEC",    2, "Gain",      ParamType::Linear,      0,    100,   51, "%.0f",  Unit::none,    "44"     },
        { "GEQ",   32, "Lvl",       ParamType::Linear,    -15,     15,   61, "%.1f",  Unit::dB,      "0.0"    },
        { "GEQ2",  32, "LvlA",      ParamType::Linear,    -15,     15,   61, "%.1f",  Unit::dB,      "0.0"    },
        { "GEQ2",  33, "20",        ParamType::Linear,    -15,     15,   61, "%.1f",  Unit::dB,      "0.0"    },
        { "GEQ2",  64, "LvlB",      ParamType::Linear,    -15,     15,   61, "%.1f",  Unit::dB,      "0.0"    },
        { "ZEQ",   18, "1k",        ParamType::Linear,    -15,     15,   61, "%.1f",  Unit::dB,      "0.0"    },
        { "ZEQ2",  63, "20k",       ParamType::Linear,    -15,     15,   61, "%.1f",  Unit::dB,      "0.0"    },
        { "ROTA",   5, "Balance",   ParamType::Linear,   -100,    100,   41, "%.0f",  Unit::percent, "-15"    },
        { "MRL",    6, "Balance",   ParamType::Linear,    -50,     50,   51, "%.0f",  Unit::none,    "0"      },
        { "IMG",    1, "Balance",   ParamType::Linear,   -100,    100,  101, "%.0f",  Unit::percent, "0"      },
    };

    // Each row selects its type first and then reads unit, so every row checks the parameters as
    // that type leaves them, whatever row came before.
    for (const auto& c : cases)
    {
        // One loop covers every row, so the trace names type, number and name.
        SCOPED_TRACE (std::string (c.type) + " " + std::to_string (c.number) + " " + c.name);
        selectType (c.type);

        // rowOfCode turns the code into the catalogue row the record lookup needs, while
        // unit->params is indexed from 0, hence number - 1.
        const int row = rowOfCode (c.type);
        const auto* record = fxParameterDefinition (row, c.number);
        // ASSERT returns from the whole test, so a missing record also stops the remaining rows.
        ASSERT_NE (record, nullptr);
        EXPECT_STREQ (record->name, c.name);

        const Cparam& p = *unit->params[c.number - 1];
        // The definition is the shared record for its label, so its checks hold for every
        // parameter that shares it.
        const ParamDefinition& d = p.getDefinition();
        EXPECT_EQ (d.type, c.kind);
        EXPECT_EQ (p.getKind(), c.kind);
        // Positions count the steps from 0 to maxStep inclusive: HALL PreDelay's 101 positions
        // over 0 to 200 ms lie 2 ms apart.
        EXPECT_EQ (p.numPositions(), c.positions);
        EXPECT_STREQ (d.format, c.format);
        EXPECT_EQ (d.unit, c.unit);
        // Step 0 must give the low end exactly. The top step is compared within 1e-4 of the high
        // end plus 1e-6, the absolute part covering ranges that end at 0, such as CMB Thresh.
        EXPECT_FLOAT_EQ (d.valueOf (0), c.low);
        EXPECT_NEAR (d.valueOf (d.maxStep), c.high, std::abs (c.high) * 1.0e-4 + 1.0e-6);
        // shown writes the step the default landed on, so the expected text belongs to that step,
        // which for HALL Decay lies near but not exactly on 1.57.
        EXPECT_EQ (shown (p), c.shown);
        // The parameter must also report itself valid in its new definition.
        EXPECT_TRUE (p.isValid());
    }
}

TEST_F (FxUnitTest, EnumParametersAfterOfflineTypeChange)
{
    // words lists the expected entries in step order, separated by blanks; shown is the default
    // word.
    struct Case { const char* type; int number; const char* name; const char* words; const char* shown; };

    // One word list can serve several types with different defaults: D/RV Pattern starts at "3/4",
    // D/CR Pattern at "1". The dual entries carry the same lists as their stereo forms.
    const Case cases[] = {
        { "VRM",   13, "Freeze",    "OFF ON",                                       "OFF"   },
        { "LIM",    7, "STLink",    "OFF ON",                                       "ON"    },
        { "AMP2",  18, "CabinetB",  "OFF ON",                                       "ON"    },
        { "FAC1M",  1, "On",        "OFF ON",                                       "ON"    },
        { "VREV",   5, "Output",    "FRONT REAR",                                   "FRONT" },
        { "D/RV",   2, "Pattern",   "1/4 1/3 3/8 1/2 2/3 3/4 1 1/4X 1/3X 3/8X 1/2X 2/3X 3/4X 1X", "3/4" },
        { "D/CR",   2, "Pattern",   "1/4 1/3 3/8 1/2 2/3 3/4 1 1/4X 1/3X 3/8X 1/2X 2/3X 3/4X 1X", "1" },
        { "MODD",   2, "Factor",    "1 1/2 2/3 3/2",                                "1"     },
        { "MODD",   8, "Serial",    "PAR SER",                                      "SER"   },
        { "MODD",   9, "Rtype",     "AMB CLUB HALL",                                "CLUB"  },
        { "DLY",    3, "Mode",      "ST X M",                                       "X"     },
        { "DLY",    4, "FactorL",   "1/4 3/8 1/2 2/3 1 4/3 3/2 2 3",                "1"     },
        { "3TAP",   7, "FactorA",   "1/4 3/8 1/2 2/3 1 4/3 3/2 2 3",                "4/3"   },
        { "4TAP",  11, "FactorC",   "1/4 3/8 1/2 2/3 1 4/3 3/2 2 3",                "3/2"   },
        { "ROTA",   7, "Stop",      "RUN STOP",                                     "RUN"   },
        { "ROTA",   8, "Fast",      "SLOW FAST",                                    "SLOW"  },
        { "FILT",   5, "Mode",      "LP HP BP NO",                                  "LP"    },
        { "FILT",   7, "Wave",      "TRI SIN SAW SAW- RMP SQU RND",                 "TRI"   },
        { "FILT",  13, "4-Pole",    "2POL 4POL",                                    "4POL"  },
        { "DES",    5, "Male",      "FEM MALE",                                     "FEM"   },
        { "DES2",   6, "MaleB",     "FEM MALE",                                     "FEM"   },
        { "P1A",    4, "LoFreq",    "20 30 60 100",                                 "20"    },
        { "P1A",    8, "HiFreq",    "3k 4k 5k 8k 10k 12k 16k",                      "12k"   },
        { "P1A",   10, "HiAttenF",  "5k 10k 20k",                                   "20k"   },
        { "P1A2",  19, "HiFreqB",   "3k 4k 5k 8k 10k 12k 16k",                      "12k"   },
        { "PQ5",    3, "LoFreq",    "200 300 500 700 1000",                         "200"   },
        { "PQ5",    5, "MidFreq",   "200 300 500 700 1k 1k5 2k 3k 4k 5k 7k",        "1k5"   },
        { "PQ5",    7, "HiFreq",    "1k5 2k 3k 4k 5k",                              "4k"    },
        { "PQ5S",  14, "MidFreqB",  "200 300 500 700 1k 1k5 2k 3k 4k 5k 7k",        "200"   },
        { "PQ5S",  16, "HiFreqB",   "1k5 2k 3k 4k 5k",                              "1k5"   },
        { "LEC",    4, "Mode",      "COMP LIM",                                     "COMP"  },
        { "LEC2",   9, "ModeB",     "COMP LIM",                                     "COMP"  },
        { "ULC",    6, "Ratio",     "4 8 12 20 ALL",                                "4"     },
        { "ULC2",  12, "RatioB",    "4 8 12 20 ALL",                                "4"     },
        { "MRL",    2, "InMode",    "ST M/S",                                       "ST"    },
        { "SUB",    7, "RangeB",    "LO MID HI",                                    "LO"    },
        { "DIMC",   2, "Mode",      "M ST",                                         "ST"    },
        { "CMB",    2, "SoloBd",    "OFF Bd1 Bd2 Bd3 Bd4 Bd5",                      "OFF"   },
        { "CMB",   10, "Slope",     "12 48",                                        "48"    },
        { "CMB",   11, "Ratio",     "1.1 1.2 1.3 1.5 1.7 2 2.5 3 3.5 4 5 7 10 LIM", "3"     },
        { "CMB",   29, "MeterSel",  "GR PEAK SBC",                                  "GR"    },
        { "CMB2",  40, "RatioB",    "1.1 1.2 1.3 1.5 1.7 2 2.5 3 3.5 4 5 7 10 LIM", "3"     },
        { "CMB2",  58, "MeterSelB", "GR PEAK SBC",                                  "GR"    },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.type) + " " + std::to_string (c.number) + " " + c.name);
        selectType (c.type);

        const auto* record = fxParameterDefinition (rowOfCode (c.type), c.number);
        ASSERT_NE (record, nullptr);
        EXPECT_STREQ (record->name, c.name);

        const Cparam& p = *unit->params[c.number - 1];
        const ParamDefinition& d = p.getDefinition();
        // The step count must equal the number of words, and each step's word must match in order;
        // MODD Rtype's three words give steps 0 to 2, its default "CLUB" being step 1.
        const auto expectedWords = wordsOf (c.words);
        ASSERT_EQ (d.type, ParamType::Enum);
        // ASSERT stops before d.words is indexed past its end when the counts differ.
        ASSERT_EQ (p.numPositions(), static_cast<int> (expectedWords.size()));
        for (size_t i = 0; i < expectedWords.size(); ++i)
            EXPECT_EQ (expectedWords[i], d.words[i]);
        EXPECT_EQ (d.unit, Unit::none);
        // The default need not be the first word: LIM STLink starts at "ON" and FILT 4-Pole at
        // "4POL".
        EXPECT_EQ (shown (p), c.shown);
    }
}

TEST_F (FxUnitTest, DefaultsLandOnTheNearestStep)
{
    // The Decay default of 1.57 s lands on step 32 of 0 to 50, about 1.5693, and still writes
    // "1.57". The HiCut default of 7200 Hz lands on step 39, about 7262 Hz, and writes "7k2".
    selectType ("HALL");
    EXPECT_EQ (unit->params[1]->getStep(), 32);          // Decay 1.57 s
    EXPECT_NEAR (unit->params[1]->getValue(), 1.5693f, 1.0e-4f);
    EXPECT_EQ (shown (*unit->params[1]), "1.57");
    EXPECT_EQ (unit->params[7]->getStep(), 39);          // HiCut 7200 Hz
    EXPECT_NEAR (unit->params[7]->getValue(), 7262.0f, 1.0f);
    EXPECT_EQ (shown (*unit->params[7]), "7k2");
    // Damping keeps a value near 5740.3 Hz and writes one more digit because its format is
    // "%.1kf".
    EXPECT_NEAR (unit->params[3]->getValue(), 5740.3f, 0.1f);   // Damping, D4
    EXPECT_EQ (shown (*unit->params[3]), "5k74");

    // The same 5740 Hz on D51 (same range, 51 positions) lands elsewhere and
    // shows one digit less: the rounding comes before the division by 1000.
    selectType ("D/RV");
    // params[9] is parameter 10, Damp, on the D51 definition.
    Cparam& damp = *unit->params[9];
    // setValue snaps 5740 to step 29, about 5683 Hz, which "%.0kf" writes as "5k6".
    damp.setValue (5740.0f);
    EXPECT_EQ (damp.getStep(), 29);
    EXPECT_NEAR (damp.getValue(), 5683.0f, 1.0f);
    EXPECT_EQ (shown (damp), "5k6");

    // Delay times move in 1 ms steps: 223 ms is step 222 of 2999.
    selectType ("DLY");
    Cparam& time = *unit->params[1];
    EXPECT_EQ (shown (time), "223");
    EXPECT_EQ (time.getStep(), 222);
    // Normalised is step over maxStep: 222 / 2999, about 0.074, where 3000 positions give maxStep
    // 2999.
    EXPECT_FLOAT_EQ (time.getNormalised(), 222.0f / 2999.0f);
}

// Rows 23 and 25 hold 31 bands named by frequency, then Lvl at 32. Rows 24 and 26 repeat the bands
// for a second channel at 33 to 63 after LvlA at 32 and end with LvlB at 64, the 64 parameters in
// the type table.
TEST (FxCatalogue, GraphicEqualiserBandsAndLevels)
{
    const char* const bands[] = { "20", "25", "31.5", "40", "50", "63", "80", "100", "125", "160", "200",
                                  "250", "315", "400", "500", "630", "800", "1k", "1k25", "1k6", "2k", "2k5",
                                  "3k15", "4k", "5k", "6k3", "8k", "10k", "12k5", "16k", "20k" };
    const int stereoRows[] = { 23, 25 };   // "GEQ", "ZEQ"
    const int dualRows[] = { 24, 26 };     // "GEQ2", "ZEQ2"

    // Stereo rows hold 32 parameters: 31 band levels and one overall level.
    for (int row : stereoRows)
    {
        for (int i = 0; i < 31; ++i)
            EXPECT_STREQ (fxParameterDefinition (row, i + 1)->name, bands[i]);
        EXPECT_STREQ (fxParameterDefinition (row, 32)->name, "Lvl");
    }

    for (int row : dualRows)
    {
        for (int i = 0; i < 31; ++i)
        {
            EXPECT_STREQ (fxParameterDefinition (row, i + 1)->name, bands[i]);
            // Band i of the second channel sits 32 numbers after band i of the first: band "20" is
            // at 1 and 33, and "20k" at 31 and 63.
            EXPECT_STREQ (fxParameterDefinition (row, i + 33)->name, bands[i]);
        }
        // LvlA sits between the two band runs, which is why the second run is offset by 32, not
        // 31.
        EXPECT_STREQ (fxParameterDefinition (row, 32)->name, "LvlA");
        EXPECT_STREQ (fxParameterDefinition (row, 64)->name, "LvlB");
    }
}

// For each dual row the parameter count doubles. Parameter i of the stereo row reappears as i with
// suffix "A" and as n + i with suffix "B", both sharing its definition and default. For AMP, with
// n 9, PreAmp 1 becomes PreAmpA 1 and PreAmpB 10.
TEST (FxCatalogue, DualTypesRepeatTheirStereoList)
{
    struct Pair { int dualRow; int stereoRow; };
    // GEQ2 does not fit this rule, since its band names repeat without a suffix, as the test
    // before shows.
    const Pair pairs[] = { { 36, 35 },    // "AMP2" / "AMP"
                           { 45, 44 },    // "P1A2" / "P1A"
                           { 52, 51 },    // "LEC2" / "LEC"
                           { 54, 53 },    // "ULC2" / "ULC"
                           { 60, 59 } };  // "CMB2" / "CMB"

    for (const auto& pair : pairs)
    {
        const int n = fxParameterCount (pair.stereoRow);
        // ASSERT stops before B records are looked up past the dual count.
        ASSERT_EQ (fxParameterCount (pair.dualRow), 2 * n);

        for (int i = 1; i <= n; ++i)
        {
            const auto* base = fxParameterDefinition (pair.stereoRow, i);
            const auto* a = fxParameterDefinition (pair.dualRow, i);
            const auto* b = fxParameterDefinition (pair.dualRow, n + i);
            EXPECT_EQ (std::string (a->name), std::string (base->name) + "A");
            EXPECT_EQ (std::string (b->name), std::string (base->name) + "B");
            // Definition pointers, not just equal contents, are compared, so A and B share the
            // stereo record itself.
            EXPECT_EQ (a->definition, base->definition);
            EXPECT_EQ (b->definition, base->definition);
            EXPECT_EQ (a->defaultValue, base->defaultValue);
            EXPECT_EQ (b->defaultValue, base->defaultValue);
        }
    }
}
