/*
 * Tests the value laws of Cparam. They cover conversion between integer steps, real values and
 * text for each factory, parsing of typed tokens, receiving normalised floats, and formatting a
 * step without assigning it. In these tests, a negative count passed to newNumber gives a Log
 * parameter with that many positions (-201 gives steps 0..200). A positive count gives Linear,
 * except that the formats "#f" and "#l" select the fader and level laws. Reference tables check
 * the value within a tolerance and the text exactly.
 */
#include "model/Cparam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace
{
    const char* const onoff[] = { "OFF", "ON" };

    // The buffer is sized by maxTextLength, which is what formatValue writes into.
    std::string text (const Cparam& p)
    {
        char out[Cparam::maxTextLength];
        p.formatValue (out, sizeof (out));
        return out;
    }

    struct Reference { int step; float value; const char* text; };

    // Each row is applied with setStep and then checked through getValue and formatValue, so the
    // numeric law and the text are tested together.
    void checkReferences (Cparam& p, std::initializer_list<Reference> table, float tolerance)
    {
        for (const auto& r : table)
        {
            p.setStep (r.step);
            EXPECT_NEAR (p.getValue(), r.value, tolerance) << p.getName() << " step " << r.step;
            EXPECT_EQ (text (p), r.text) << p.getName() << " step " << r.step;
        }
    }
}

TEST (ParamLaws, FaderReferenceConversions)
{
    std::unique_ptr<Cparam> fader (Cparam::newNumber ("fader", 0, 0, 0, 1024, "#f"));
    EXPECT_EQ (fader->getType(), ParamType::Fader);
    EXPECT_EQ (fader->getUnit(), Unit::dB);
    // Step 0 is -144 dB and reads "  -oo". Step 767 lies just below 0 dB and reads "  0.0", while
    // its neighbours 766 and 768 keep their sign (" -0.0", " +0.0"). Texts are right-aligned to
    // five characters.
    checkReferences (*fader, { { 0, -144, "  -oo" }, { 1, -89.53f, "-89.5" }, { 63, -60.44f, "-60.4" },
                               { 64, -59.99f, "-60.0" }, { 256, -29.98f, "-30.0" }, { 512, -9.98f, "-10.0" },
                               { 766, -0.049f, " -0.0" }, { 767, -0.0098f, "  0.0" }, { 768, 0.029f, " +0.0" },
                               { 1000, 9.10f, " +9.1" }, { 1023, 10, "+10.0" } }, 0.01f);
}

TEST (ParamLaws, LevelReferenceConversions)
{
    std::unique_ptr<Cparam> level (Cparam::newNumber ("level", 0, 0, 0, 161, "#l"));
    EXPECT_EQ (level->getType(), ParamType::Level);
    // On the level law, step 120 is 0 dB and 160 is +10. Near zero, steps are 0.25 dB apart, and
    // the text rounds them to one decimal.
    checkReferences (*level, { { 0, -144, "  -oo" }, { 1, -87, "-87.0" }, { 10, -60, "-60.0" }, { 40, -30, "-30.0" },
                               { 80, -10, "-10.0" }, { 119, -0.25f, " -0.3" }, { 120, 0, "  0.0" },
                               { 121, 0.25f, " +0.3" }, { 160, 10, "+10.0" } }, 0.01f);
}

TEST (ParamLaws, LogAndLinearReferenceConversions)
{
    std::unique_ptr<Cparam> freq (Cparam::newNumber ("f", 0, 20, 20000, -201, "%k1f", Unit::Hz));
    EXPECT_EQ (freq->getType(), ParamType::Log);
    EXPECT_EQ (freq->getMaxStep(), 200);
    // On a Log law the middle step is the geometric mean: step 100 of 200 gives sqrt(20 × 20000) ≈
    // 632.46. With "%k1f", values from 1000 up use k as the decimal mark, as in "1k97".
    checkReferences (*freq, { { 0, 20, "20.0" }, { 1, 20.70f, "20.7" }, { 100, 632.46f, "632.5" },
                              { 133, 1977.1f, "1k97" }, { 150, 3556.6f, "3k55" }, { 200, 19999.99f, "20k00" } }, 0.1f);

    // A descending range: step 0 is 10 and the last step, 71, is 0.3.
    std::unique_ptr<Cparam> q (Cparam::newNumber ("q", 0, 10, 0.3f, -72, "%3.1f"));
    checkReferences (*q, { { 0, 10, " 10" }, { 10, 6.10f, "6.1" }, { 36, 1.69f, "1.7" }, { 71, 0.3f, "0.3" } }, 0.01f);

    std::unique_ptr<Cparam> pan (Cparam::newNumber ("pan", 0, -100, 100, 101, "%+f"));
    EXPECT_EQ (pan->getType(), ParamType::Linear);
    // 200 units over 100 steps gives 2 per step: step 49 is -2 and step 50 is 0.
    checkReferences (*pan, { { 0, -100, "-100" }, { 49, -2, "-2" }, { 50, 0, "+0" }, { 100, 100, "+100" } }, 0.001f);

    std::unique_ptr<Cparam> hold (Cparam::newNumber ("hold", 0, 0.02f, 2000, -101, "%4.2f", Unit::ms));
    // Again the middle step is the geometric mean: sqrt(0.02 × 2000) ≈ 6.32.
    checkReferences (*hold, { { 0, 0.02f, "0.02" }, { 50, 6.32f, "6.32" }, { 75, 112.47f, " 112" }, { 100, 2000, "2000" } }, 0.01f);
}

TEST (ParamLaws, LogInputsBeyondTheRangeGoToTheNearestEnd)
{
    // Zero and below have no logarithm; they still go to the end they are
    // nearest, which on a descending range (EQ Q, 10 down to 0.3) is the last step.
    std::unique_ptr<Cparam> freq (Cparam::newNumber ("f", 0, 20, 20000, -201, "%k1f", Unit::Hz));
    std::unique_ptr<Cparam> q (Cparam::newNumber ("q", 0, 10, 0.3f, -72, "%3.1f"));
    const float inf = std::numeric_limits<float>::infinity();

    struct Case { Cparam* p; int before; float value; int step; };
    // Each case first sets a known step, so a case that left the value unchanged would fail
    // instead of passing by accident.
    const Case cases[] = {
        { q.get(),    30, 0.0f,    71 },  { q.get(), 30, -5.0f, 71 },   { q.get(), 30, -inf, 71 },
        { q.get(),    30, 0.1f,    71 },  { q.get(), 30, 20.0f, 0 },    { q.get(), 30, inf, 0 },
        { freq.get(), 90, 0.0f,    0 },   { freq.get(), 90, -1.0f, 0 }, { freq.get(), 90, -inf, 0 },
        { freq.get(), 90, 1.0e6f,  200 }, { freq.get(), 90, inf, 200 },
    };

    for (const auto& c : cases)
    {
        c.p->setStep (c.before);
        c.p->setValue (c.value);
        EXPECT_EQ (c.p->getStep(), c.step) << c.p->getName() << " " << c.value;
    }

    // The same through text: "Q 0".
    q->setStep (30);
    // "0" parses like setValue(0): the last step of the descending Q.
    EXPECT_TRUE (q->parseValue ("0"));
    EXPECT_EQ (q->getStep(), 71);
}

TEST (ParamLaws, SetValueOnAFader)
{
    std::unique_ptr<Cparam> fader (Cparam::newNumber ("fader", 0, 0, 0, 1024, "#f"));
    // 0 dB is step 767. Anything at or below -90 dB, including -inf, gives step 0 even though step
    // 1 is -89.5. Anything above +10, up to +inf, gives 1023.
    const std::pair<float, int> cases[] = { { 0.0f, 767 }, { -90.0f, 0 }, { -120.0f, 0 }, { 10.0f, 1023 }, { 12.0f, 1023 },
                                            { std::numeric_limits<float>::infinity(), 1023 },
                                            { -std::numeric_limits<float>::infinity(), 0 }, { 3.0e38f, 1023 } };
    for (auto [db, step] : cases)
    {
        fader->setValue (db);
        EXPECT_EQ (fader->getStep(), step) << db;
    }

    fader->setStep (300);
    fader->setValue (std::numeric_limits<float>::quiet_NaN());
    // The step was set to 300 first, so NaN is seen to change nothing.
    EXPECT_EQ (fader->getStep(), 300) << "NaN leaves the value";
}

TEST (ParamLaws, ParseValueTable)
{
    std::unique_ptr<Cparam> fader (Cparam::newNumber ("fader", 0, 0, 0, 1024, "#f"));
    std::unique_ptr<Cparam> freq (Cparam::newNumber ("f", 0, 20, 20000, -201, "%k1f", Unit::Hz));
    std::unique_ptr<Cparam> sw (Cparam::newEnum ("on", 0, onoff));
    std::unique_ptr<Cparam> color (Cparam::newInt ("color", 0, 0, 15));

    struct Case { Cparam* p; int before; const char* token; bool ok; int after; };
    // Fader tokens take a unit suffix ("-6dB" gives 614). A backslash is accepted and changes
    // nothing; an empty token is refused. Switch names must match whole. "#n" picks an index,
    // clamped ("#7" gives 1, "#-4" gives 0). Int values clamp (99 gives 15), and "%101" reads as
    // binary, giving 5.
    const Case cases[] = {
        { fader.get(), 100, "0", true, 767 },     { fader.get(), 100, "-10", true, 512 },
        { fader.get(), 100, "+10", true, 1023 },  { fader.get(), 100, "12", true, 1023 },
        { fader.get(), 100, "-89.5", true, 1 },   { fader.get(), 100, "-90", true, 0 },
        { fader.get(), 100, "-oo", true, 0 },     { fader.get(), 100, "\\", true, 100 },
        { fader.get(), 100, "", false, 100 },     { fader.get(), 100, "-6dB", true, 614 },
        { freq.get(), 7, "1k", true, 113 },       { freq.get(), 7, "632.5", true, 100 },
        { freq.get(), 7, "20k", true, 200 },      { freq.get(), 7, "5", true, 0 },
        { freq.get(), 7, "-5", true, 0 },         { freq.get(), 7, "0", true, 0 },
        { sw.get(), 0, "ON", true, 1 },           { sw.get(), 0, "O", false, 0 },
        { sw.get(), 0, "#1", true, 1 },           { sw.get(), 0, "#7", true, 1 },
        { sw.get(), 1, "ONE", false, 1 },         { sw.get(), 1, "OFF", true, 0 },
        { sw.get(), 1, "#", true, 0 },            { sw.get(), 1, "#-4", true, 0 },
        { color.get(), 3, "12", true, 12 },       { color.get(), 3, "99", true, 15 },
        { color.get(), 3, "x", false, 3 },        { color.get(), 3, "%101", true, 5 },
    };

    for (const auto& c : cases)
    {
        c.p->setStep (c.before);
        EXPECT_EQ (c.p->parseValue (c.token), c.ok) << c.p->getName() << " '" << c.token << "'";
        EXPECT_EQ (c.p->getStep(), c.after) << c.p->getName() << " '" << c.token << "'";
    }
}

TEST (ParamLaws, StringValues)
{
    // A string parameter has one position per character. Longer text is cut to 12 characters, and
    // empty text is accepted.
    std::unique_ptr<Cparam> name (Cparam::newString ("name", 0, 12));
    EXPECT_EQ (name->numPositions(), 12);
    EXPECT_TRUE (name->parseValue ("Lead Vocal plus more"));
    EXPECT_EQ (name->getString(), "Lead Vocal p");
    EXPECT_TRUE (name->parseValue (""));
    EXPECT_EQ (name->getString(), "");

    // A value is data (a Wi-Fi key may hold a quote): every byte is kept.
    const char raw[] = { 'A', '"', '\n', char (0xE9), 'B', 0 };
    // Quote, newline and a byte above 0x7f are all kept.
    name->parseValue (raw);
    EXPECT_EQ (name->getString(), raw);
    name->setString ("x\"", 2);
    EXPECT_EQ (name->getString(), "x\"");
}

TEST (ParamLaws, NormalisedAndPositions)
{
    // With one position, the normalised value is 0 rather than a division by zero.
    std::unique_ptr<Cparam> single (Cparam::newNumber ("zero", 0, 0, 0, 1, "0"));
    EXPECT_EQ (single->getNormalised(), 0.0f);
    EXPECT_EQ (single->numPositions(), 1);

    std::unique_ptr<Cparam> fader (Cparam::newNumber ("fader", 0, 0, 0, 1024, "#f"));
    fader->setStep (512);
    EXPECT_FLOAT_EQ (fader->getNormalised(), 512.0f / 1023.0f);

    // The range -1..9 counts 11 positions.
    std::unique_ptr<Cparam> offset (Cparam::newInt ("chntab", 0, -1, 9));
    EXPECT_EQ (offset->numPositions(), 11);
}

TEST (ParamLaws, ReceivedFloatsAndInts)
{
    std::unique_ptr<Cparam> fader (Cparam::newNumber ("fader", 0, 0, 0, 1024, "#f"));
    // Received floats are clamped to 0..1 before mapping, so -3 gives 0 and 7 gives 1023.
    const std::pair<float, int> cases[] = { { 0.5f, 511 }, { 1.0f, 1023 }, { 0.0f, 0 }, { -3.0f, 0 }, { 7.0f, 1023 },
                                            { 512.0f / 1023.0f, 512 }, { std::numeric_limits<float>::infinity(), 1023 } };
    for (auto [x, step] : cases)
    {
        fader->receiveNormalised (x);
        EXPECT_EQ (fader->getStep(), step) << x;
    }

    fader->receiveNormalised (std::numeric_limits<float>::quiet_NaN());
    // Unlike setValue, a NaN received here moves the fader to the last step.
    EXPECT_EQ (fader->getStep(), 1023);

    // Every step survives the trip through the normalised float.
    for (int s = 0; s <= 1023; ++s)
    {
        fader->setStep (s);
        const float sent = fader->getNormalised();
        fader->receiveNormalised (sent);
        ASSERT_EQ (fader->getStep(), s);
    }
}

TEST (ParamLaws, FormatStepReadsWithoutAssigning)
{
    std::unique_ptr<Cparam> fader (Cparam::newNumber ("fader", 0, 0, 0, 1024, "#f"));
    fader->setStep (100);
    char out[Cparam::maxTextLength];
    // Step 767 is formatted from the given step, while the stored step stays 100. Out-of-range
    // steps are clamped first.
    fader->formatStep (767, out, sizeof (out));
    EXPECT_STREQ (out, "  0.0");
    fader->formatStep (99999, out, sizeof (out));
    EXPECT_STREQ (out, "+10.0") << "clamped like an assignment";
    EXPECT_EQ (fader->getStep(), 100);
}
