#include "tests/support/NodeTextSupport.h"
#include "model/Clocal.h"
#include "model/FxCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <set>

using namespace nodetext;

namespace
{
    /** A value law whose text form cannot tell every step apart: reading a
        step's text back may give a neighbouring step. With textStable the
        neighbour shows the same text; without it, the text read back shows
        differently (once: a second pass changes nothing). */
    struct LossyLaw
    {
        const char* why;
        int type;
        int positions;
        float low;     // Linear, Log: value at step 0
        float top;     // Linear, Log: value at the last step
        const char* format;
        int maxStepError;
        bool textStable;
    };

    // Every other law of the tree and of the effect catalogue reads back exactly.
    const LossyLaw lossyLaws[] = {
        { "0.0001 per step, shown to 0.001 (gui scale)",       ParamType::Linear, 25001, 0.5f, 3.0f, "%5.3f", 5, true },
        { "0.04 dB per step at the top, shown to 0.1 dB; "
          "steps 766 and 768 show -0.0 and +0.0, read as 0 dB", ParamType::Fader,  1024, 0, 0, "#f", 1, false },
        { "gate and dynamics hold, four digits",               ParamType::Log, 101, 0.02f, 2000.0f, "%4.2f", 2, true },
        { "gate and dynamics release, whole ms",               ParamType::Log, 101, 5.0f, 4000.0f, "%.0f", 1, true },
        { "preamp low cut, whole Hz",                          ParamType::Log, 101, 20.0f, 400.0f, "%3f", 1, true },
        { "EQ quality, one decimal",                           ParamType::Log, 72, 10.0f, 0.3f, "%3.1f", 3, true },
        // Effect times and rates shown to 0.01, 0.1 or 1:
        { "effect law 0.05-4",     ParamType::Log, 101, 0.05f, 4.0f, "%.2f", 2, true },
        { "effect law 0.05-5",     ParamType::Log, 101, 0.05f, 5.0f, "%.2f", 2, true },
        { "effect law 0.05-10",    ParamType::Log, 101, 0.05f, 10.0f, "%.2f", 1, true },
        { "effect law 0.1-4",      ParamType::Log, 101, 0.1f, 4.0f, "%.2f", 1, true },
        { "effect law 1-500",      ParamType::Log, 101, 1.0f, 500.0f, "%.1f", 1, true },
        { "effect law 0.05-20",    ParamType::Log, 151, 0.05f, 20.0f, "%.2f", 2, true },
        { "effect law 0.05-1",     ParamType::Log, 51, 0.05f, 1.0f, "%.2f", 1, true },
        { "effect law 0.25-1",     ParamType::Log, 51, 0.25f, 1.0f, "%.2f", 1, true },
        { "effect law 0.5-20",     ParamType::Log, 51, 0.5f, 20.0f, "%.1f", 1, true },
        { "effect law 0.5-50",     ParamType::Log, 51, 0.5f, 50.0f, "%.1f", 1, true },
        { "effect law 1-2000",     ParamType::Log, 51, 1.0f, 2000.0f, "%.0f", 2, true },
        { "effect law 10-250",     ParamType::Log, 51, 10.0f, 250.0f, "%.0f", 1, true },
        // Effect frequencies in kilo notation with one digit, which is cut, not
        // rounded: 1148 Hz shows "1k1", which reads as 1100 Hz, whose step shows "1k0".
        { "effect frequency 200-20000",   ParamType::Log, 51, 200.0f, 20000.0f, "%.0kf", 1, false },
        { "effect frequency 1000-10000",  ParamType::Log, 51, 1000.0f, 10000.0f, "%.0kf", 2, false },
        { "effect frequency 1000-20000",  ParamType::Log, 51, 1000.0f, 20000.0f, "%.0kf", 1, false },
        { "effect frequency 2000-20000",  ParamType::Log, 51, 2000.0f, 20000.0f, "%.0kf", 1, false },
        { "effect frequency 4000-20000",  ParamType::Log, 51, 4000.0f, 20000.0f, "%.0kf", 1, false },
        { "effect frequency 10000-20000", ParamType::Log, 51, 10000.0f, 20000.0f, "%.0kf", 1, false },
    };

    bool near (float a, float b) noexcept
    {
        return std::fabs (a - b) <= 1.0e-3f * std::max (std::fabs (a), std::fabs (b)) + 1.0e-6f;
    }

    const LossyLaw* lossyLawOf (const ParamDefinition& d)
    {
        for (const auto& law : lossyLaws)
        {
            if (law.type != d.type || law.positions != d.numPositions() || std::strcmp (law.format, d.format) != 0)
                continue;
            if (d.type == ParamType::Fader || (near (law.low, d.valueOf (0)) && near (law.top, d.valueOf (d.maxStep))))
                return &law;
        }
        return nullptr;
    }

    /** Reads a token exactly as a text line would, into p. */
    bool readToken (Cparam& p, const std::string& token)
    {
        int position = 0;
        return parseValues (&p, token.c_str(), position);
    }

    //==========================================================================
    /** Steps spread over every parameter; strings of any byte a name may hold. */
    void assignRandomly (Cnode* root, std::mt19937& rng)
    {
        static const char alphabet[] = "abcXYZ019 -_.,/#\\%\"\x07\xe9\xff";
        std::vector<Cparam*> params;
        collectParams (root, params);

        // In child order, so an effect type is set before its parameters.
        for (Cparam* p : params)
        {
            if (p->getType() == ParamType::String)
            {
                std::string value (std::uniform_int_distribution<int> (0, p->getMaxStep()) (rng), 'a');
                for (auto& c : value)
                    c = alphabet[std::uniform_int_distribution<int> (0, (int) sizeof (alphabet) - 2) (rng)];
                p->setString (value.data(), (int) value.size());
                continue;
            }

            const int lo = std::min (p->getMinStep(), p->getMaxStep());
            const int hi = std::max (p->getMinStep(), p->getMaxStep());
            p->setStep (std::uniform_int_distribution<int> (lo, hi) (rng));
        }
    }

    /** Values of the laws whose text cannot hold every step are assigned
        through their own text, as a file would. */
    void settleUnstableLaws (Cnode* root)
    {
        std::vector<Cparam*> params;
        collectParams (root, params);
        for (Cparam* p : params)
            if (const auto* law = lossyLawOf (p->getDefinition()); law != nullptr && ! law->textStable)
                readToken (*p, shown (p));
    }

    const std::vector<const char*> dashGroups { "-prefs", "-stat", "-snap", "-action", "-localprefs" };

    std::string firstDifference (const std::string& a, const std::string& b)
    {
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        const size_t lineStart = a.rfind ('\n', i == 0 ? 0 : i - 1);
        const size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
        return "at " + std::to_string (i) + ":\n" + a.substr (from, 120) + "\n" + b.substr (from, 120);
    }
}

//==============================================================================
TEST (NodeTextLawsTest, EveryLawReadsBackItsOwnText)
{
    // Every law of both trees and of every effect definition.
    MixerTree tree;
    Clocal local;
    std::vector<Cparam*> params;
    collectParams (tree.root.get(), params);
    collectParams (&local, params);

    std::vector<const ParamDefinition*> definitions;
    for (Cparam* p : params)
        if (p->getType() != ParamType::String)
            definitions.push_back (&p->getDefinition());
    for (int row = 0; row < numFxTypes; ++row)
        for (int n = 1; n <= fxParameterCount (row); ++n)
            definitions.push_back (fxParameterDefinition (row, n)->definition);
    definitions.push_back (unusedFxParameterDefinition());

    std::set<const LossyLaw*> lawsSeen;
    std::set<std::string> checked;

    for (const ParamDefinition* d : definitions)
    {
        char key[160];
        std::snprintf (key, sizeof (key), "%d %d %d %.6g %.6g %s %p", d->type, d->minStep, d->maxStep,
                       (double) d->low, (double) d->high, d->format, (const void*) d->words);
        if (! checked.insert (key).second)
            continue;

        const LossyLaw* law = lossyLawOf (*d);
        if (law != nullptr)
            lawsSeen.insert (law);

        Cparam written ("w", 0, *d);
        Cparam read ("r", 0, *d);
        const int lo = std::min (d->minStep, d->maxStep);
        const int hi = std::max (d->minStep, d->maxStep);
        int largestError = 0;
        std::vector<int> unstableSteps;

        for (int s = lo; s <= hi; ++s)
        {
            written.setStep (s);
            read.setStep (s == lo ? hi : lo);
            ASSERT_TRUE (readToken (read, shown (&written))) << key << " step " << s;

            const int error = std::abs (read.getStep() - s);
            largestError = std::max (largestError, error);
            if (shown (&read) != shown (&written))
                unstableSteps.push_back (s);
        }

        if (law == nullptr)
        {
            EXPECT_EQ (largestError, 0) << key;
            EXPECT_TRUE (unstableSteps.empty()) << key;
            continue;
        }

        EXPECT_EQ (largestError, law->maxStepError) << law->why;
        EXPECT_EQ (unstableSteps.empty(), law->textStable) << law->why;
        if (law->type == ParamType::Fader)
            EXPECT_EQ (unstableSteps, (std::vector<int> { 766, 768 }));
    }

    EXPECT_EQ (lawsSeen.size(), std::size (lossyLaws));
}

TEST (NodeTextRoundTripTest, WholeTreeTextReadsBackByteForByte)
{
    for (unsigned seed : { 1u, 2u, 3u })
    {
        std::mt19937 rng (seed);
        MixerTree a;
        assignRandomly (a.root.get(), rng);
        settleUnstableLaws (a.root.get());

        const std::string first = writtenTree (a, dashGroups);
        MixerTree b;
        EXPECT_TRUE (applyText (b.root.get(), first.data(), (int) first.size()));
        const std::string second = writtenTree (b, dashGroups);

        ASSERT_EQ (first, second) << "seed " << seed << " " << firstDifference (first, second);

        // Step for step, except where the text shows two steps alike.
        std::vector<Cparam*> pa, pb;
        collectParams (a.root.get(), pa);
        collectParams (b.root.get(), pb);
        ASSERT_EQ (pa.size(), pb.size());

        for (size_t i = 0; i < pa.size(); ++i)
        {
            if (pa[i]->getType() == ParamType::String)
            {
                // The text holds quotes and control bytes as blanks.
                std::string expected = pa[i]->getString();
                for (auto& c : expected)
                    if ((unsigned char) c < 0x20 || c == '"')
                        c = ' ';
                EXPECT_EQ (expected, pb[i]->getString()) << pa[i]->getPath();
                continue;
            }

            if (pa[i]->getStep() == pb[i]->getStep())
                continue;

            const LossyLaw* law = lossyLawOf (pa[i]->getDefinition());
            ASSERT_NE (law, nullptr) << pa[i]->getPath() << " " << pa[i]->getStep() << " -> " << pb[i]->getStep();
            EXPECT_LE (std::abs (pa[i]->getStep() - pb[i]->getStep()), law->maxStepError) << pa[i]->getPath();
            EXPECT_EQ (shown (pa[i]), shown (pb[i])) << pa[i]->getPath();
        }
    }
}

TEST (NodeTextRoundTripTest, OnePassReachesAFixedText)
{
    // Without settling the unstable laws first, the second text may differ from
    // the first in those values, but reading it again changes nothing.
    std::mt19937 rng (7);
    MixerTree a;
    assignRandomly (a.root.get(), rng);

    const std::string first = writtenTree (a, dashGroups);
    MixerTree b;
    EXPECT_TRUE (applyText (b.root.get(), first.data(), (int) first.size()));
    const std::string second = writtenTree (b, dashGroups);
    MixerTree c;
    EXPECT_TRUE (applyText (c.root.get(), second.data(), (int) second.size()));
    const std::string third = writtenTree (c, dashGroups);

    EXPECT_EQ (second, third) << firstDifference (second, third);
}

TEST (NodeTextRoundTripTest, AStringStartingWithABackslashReadsBack)
{
    // Written in quotes, such a value is a value; only a bare '\' token keeps one.
    MixerTree a;
    a.param ("/ch/01/config/name")->parseValue ("old");
    a.param ("/ch/01/config/name")->setString ("\\new", 4);
    const std::string line = written (a.param ("/ch/01/config/name"));
    EXPECT_EQ (line, "/ch/01/config/name \"\\new\"\n");

    MixerTree b;
    b.param ("/ch/01/config/name")->parseValue ("old");
    EXPECT_TRUE (applyText (b.root.get(), line.data(), (int) line.size()));
    EXPECT_EQ (b.param ("/ch/01/config/name")->getString(), "\\new");
}
