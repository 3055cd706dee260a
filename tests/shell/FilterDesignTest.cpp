// The filter designer on numbers alone: the response of each design where it
// matters (peaks, mirror images, slopes, corner frequencies), and that no
// input can make a section or a plotted level infinite or NaN.

#include <gtest/gtest.h>

#include "views/channel/FilterDesign.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace FilterDesign;

namespace
{
    /** The response in dB of a set of sections (v / 2). */
    double dB (const std::vector<Biquad>& s, double f)
    {
        return level (power (s.data(), (int) s.size(), f)) / 2.0;
    }

    double dB (const Biquad& s, double f) { return dB (std::vector<Biquad> { s }, f); }

    /** Frequencies 20 Hz ... 20 kHz, twelve per octave. */
    std::vector<double> axis()
    {
        std::vector<double> f;
        for (double x = 20.0; x <= 20000.0; x *= std::pow (2.0, 1.0 / 12.0))
            f.push_back (x);
        return f;
    }

    /** Octaves over which the response lies at least half-way to its gain at f0. */
    double halfGainWidth (const Biquad& s, double gain)
    {
        double lo = 0.0, hi = 0.0;
        for (double f = 20.0; f <= 20000.0; f *= std::pow (2.0, 1.0 / 96.0))
            if (std::abs (dB (s, f)) >= std::abs (gain) / 2.0)
            {
                lo = lo == 0.0 ? f : lo;
                hi = f;
            }
        return lo > 0.0 ? std::log2 (hi / lo) : 0.0;
    }

    /** Over the axis, the largest |a + sign * b| in dB: 0 for mirror images (sign +1) or equal responses (sign -1). */
    double largestGap (const std::vector<Biquad>& a, const std::vector<Biquad>& b, double sign = 1.0)
    {
        double worst = 0.0;
        for (double f : axis())
            worst = std::max (worst, std::abs (dB (a, f) + sign * dB (b, f)));
        return worst;
    }

    Biquad band (int type, double f, double g, double q) { return eqBand (type, f, g, q); }
    enum { lcut, lshv, peq, veq, hshv, hcut };
}

TEST (FilterDesign, ResponsesTable)
{
    const auto lowCut = [] (double f) { return std::vector<Biquad> { lowCutSection (0, f), lowCutSection (1, f) }; };
    struct Case { const char* name; std::function<double()> measured; double expected; double tolerance; };
    const Case cases[] = {
        // A PEQ band peaks at its gain at its frequency, whatever its Q.
        { "PEQ +15 dB 1 kHz Q 0.3 at 1 kHz", [] { return dB (band (peq, 1000, 15, 0.3), 1000); }, 15.0, 0.01 },
        { "PEQ +15 dB 1 kHz Q 1 at 1 kHz",   [] { return dB (band (peq, 1000, 15, 1.0), 1000); }, 15.0, 0.01 },
        { "PEQ +15 dB 1 kHz Q 10 at 1 kHz",  [] { return dB (band (peq, 1000, 15, 10), 1000); }, 15.0, 0.01 },
        { "PEQ +15 dB Q 10 peaks at 1 kHz, not beside it",
          [] { const auto s = band (peq, 1000, 15, 10); return dB (s, 1000) > std::max (dB (s, 1014.5), dB (s, 985.7)) ? 1.0 : 0.0; }, 1.0, 0.0 },
        { "PEQ +15 dB Q 0.3 never above 15 dB",
          [] { double m = -100; for (double f : axis()) m = std::max (m, dB (band (peq, 1000, 15, 0.3), f)); return m; }, 15.0, 0.01 },
        // Shelves of opposite gain mirror each other about 0 dB.
        { "LShv -6 / +6 dB mirror", [] { return largestGap ({ band (lshv, 200, 6, 2) }, { band (lshv, 200, -6, 2) }); }, 0.0, 1e-6 },
        { "HShv -6 / +6 dB mirror", [] { return largestGap ({ band (hshv, 5000, 6, 2) }, { band (hshv, 5000, -6, 2) }); }, 0.0, 1e-6 },
        { "LShv +6 dB far below",   [] { return dB (band (lshv, 200, 6, 2), 20); }, 6.0, 0.1 },
        { "HShv -6 dB far above",   [] { return dB (band (hshv, 1000, -6, 2), 20000); }, -6.0, 0.1 },
        // The peaking band is symmetric; the asymmetric one is not: its cut is narrower.
        { "PEQ +-9 dB mirror",     [] { return largestGap ({ band (peq, 1000, 9, 2) }, { band (peq, 1000, -9, 2) }); }, 0.0, 1e-6 },
        { "VEQ +-9 dB no mirror",  [] { return largestGap ({ band (veq, 1000, 9, 2) }, { band (veq, 1000, -9, 2) }) > 1.0 ? 1.0 : 0.0; }, 1.0, 0.0 },
        { "VEQ -9 dB at 1 kHz",    [] { return dB (band (veq, 1000, -9, 2), 1000); }, -9.0, 0.01 },
        { "VEQ +9 dB at 1 kHz",    [] { return dB (band (veq, 1000, 9, 2), 1000); }, 9.0, 0.01 },
        { "VEQ cut / boost width", [] { return halfGainWidth (band (veq, 1000, -9, 2), 9) / halfGainWidth (band (veq, 1000, 9, 2), 9) < 0.8 ? 1.0 : 0.0; }, 1.0, 0.0 },
        // LCut and HCut ignore gain and Q.
        { "LCut ignores g and Q", [] { return largestGap ({ band (lcut, 300, 12, 0.5) }, { band (lcut, 300, -12, 8) }, -1.0); }, 0.0, 0.0 },
        { "HCut ignores g and Q", [] { return largestGap ({ band (hcut, 3000, 12, 0.5) }, { band (hcut, 3000, -12, 8) }, -1.0); }, 0.0, 0.0 },
        { "LCut 3 dB down at f",  [] { return dB (band (lcut, 300, 0, 2), 300); }, -3.01, 0.01 },
        { "HCut 3 dB down at f",  [] { return dB (band (hcut, 3000, 0, 2), 3000); }, -3.01, 0.01 },
        // The input low cut: fourth order, 3 dB down at its frequency, 24 dB per octave below.
        { "low cut 20 Hz at 20 Hz",   [&] { return dB (lowCut (20), 20); }, -3.01, 0.01 },
        { "low cut 100 Hz at 100 Hz", [&] { return dB (lowCut (100), 100); }, -3.01, 0.01 },
        { "low cut 400 Hz at 400 Hz", [&] { return dB (lowCut (400), 400); }, -3.01, 0.01 },
        { "low cut 400 Hz slope 3-4 octaves below", [&] { return dB (lowCut (400), 50) - dB (lowCut (400), 25); }, 24.0, 0.5 },
        { "low cut 20 Hz slope 3-4 octaves below",  [&] { return dB (lowCut (20), 2.5) - dB (lowCut (20), 1.25); }, 24.0, 0.5 },
        { "low cut 100 Hz flat at 2 kHz",           [&] { return dB (lowCut (100), 2000); }, 0.0, 0.01 },
        // Side-chain filters: band-passes peak at 0 dB at f0; the others 3 dB down (second order) or at 0.707 (first order).
        { "side chain 1.0 at f0",  [] { return dB (sideChain (4, 700), 700); }, 0.0, 1e-6 },
        { "side chain 2.0 at f0",  [] { return dB (sideChain (5, 700), 700); }, 0.0, 1e-6 },
        { "side chain 3.0 at f0",  [] { return dB (sideChain (6, 700), 700); }, 0.0, 1e-6 },
        { "side chain 5.0 at f0",  [] { return dB (sideChain (7, 700), 700); }, 0.0, 1e-6 },
        { "side chain 10.0 at f0", [] { return dB (sideChain (8, 700), 700); }, 0.0, 1e-6 },
        { "side chain 10.0 an octave off", [] { return dB (sideChain (8, 700), 1400); }, -23.6, 0.5 },
        { "side chain LC6 at f0",  [] { return dB (sideChain (0, 500), 500); }, -3.01, 0.01 },
        { "side chain LC12 at f0", [] { return dB (sideChain (1, 500), 500); }, -3.01, 0.01 },
        { "side chain HC6 at f0",  [] { return dB (sideChain (2, 500), 500); }, -3.01, 0.01 },
        { "side chain HC12 at f0", [] { return dB (sideChain (3, 500), 500); }, -3.01, 0.01 },
        { "side chain LC6 slope",  [] { return dB (sideChain (0, 2000), 250) - dB (sideChain (0, 2000), 125); }, 6.0, 0.1 },
        { "unknown types are the identity", [] { return dB (sideChain (9, 500), 500) + dB (band (6, 500, 10, 1), 500) + dB (band (-1, 500, 10, 1), 500); }, 0.0, 0.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.measured(), c.expected, c.tolerance) << c.name;
}

TEST (FilterDesign, NoInputGivesAnInfiniteOrNaNLevel)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double frequencies[] = { 0.0, -5.0, 1e-9, 20.0, 47999.0, 48000.0, 96000.0, 1e9, inf, nan };
    const double gains[] = { -1000.0, -90.0, -15.0, 0.0, 15.0, 1000.0, inf, -inf, nan };
    const double qs[] = { 0.0, -1.0, 1e-9, 0.3, 10.0, 1e9, inf, nan };

    for (int type = -1; type <= 9; ++type)
        for (double f : frequencies)
            for (double g : gains)
                for (double q : qs)
                {
                    const Biquad s[2] = { eqBand (type, f, g, q), sideChain (type, f) };
                    for (const auto& b : s)
                        for (double at : { 0.0, 20.0, 1000.0, 48000.0 })
                        {
                            const double v = level (power (b, at));
                            ASSERT_TRUE (std::isfinite (v) && std::abs (v) <= levelLimit)
                                << "type " << type << " f " << f << " g " << g << " q " << q << " at " << at << ": " << v;
                        }
                }

    struct Case { const char* name; double power; double expected; };
    const Case cases[] = {
        { "zero", 0.0, -levelLimit }, { "negative", -1.0, -levelLimit }, { "infinite", inf, levelLimit },
        { "NaN", nan, 0.0 }, { "tiny", 1e-300, -levelLimit }, { "one", 1.0, 0.0 }, { "ten", 10.0, 20.0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (level (c.power), c.expected) << c.name;
}
