/*
 * Computes biquad coefficients for the equaliser bands, the side-chain filter and the low-cut
 * sections, and evaluates their response for drawing. Every set is built by design: it prewarps
 * the frequency with tan(pi f / sampleRate), limits gain and Q, then picks a bilinear-transform
 * formula. eqBand, sideChain and lowCutSection map a parameter step to a Design and its Q. power
 * gives the squared magnitude of one section or a cascade at a frequency, level turns that into a
 * clamped logarithmic value, and columnFrequency maps a pixel column to a frequency.
 */
#include "views/channel/FilterDesign.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace FilterDesign
{
    namespace
    {
        constexpr double pi = 3.14159265358979323846;
        constexpr double sqrt2 = 1.41421356237309504880;

        // tan (pi f / fs) grows without bound at half the sample rate; the
        // designs divide by it, so keep f where it stays well-behaved.
        double prewarped (double f) noexcept
        {
            // The negated test also sends NaN to 1.
            if (! (f >= 1.0))
                f = 1.0;
            f = std::min (f, 0.49 * sampleRate);
            return std::tan (pi * f / sampleRate);
        }

        double safeGain (double g) noexcept
        {
            // Infinite or NaN gain becomes 0; anything else is held within plus or minus 60.
            return std::isfinite (g) ? std::clamp (g, -60.0, 60.0) : 0.0;
        }

        double safeQ (double q) noexcept
        {
            // NaN, zero, negatives and anything below 0.05 become 0.05, so K / q stays finite; the
            // top is capped at 1000.
            if (std::isnan (q) || q < 0.05)
                return 0.05;
            return std::min (q, 1000.0);
        }

        Biquad normalised (double b0, double b1, double b2, double a1, double a2, double d) noexcept
        {
            // All five coefficients are divided by d, the a0 term, so the returned set has an
            // implied a0 of 1.
            return { b0 / d, b1 / d, b2 / d, a1 / d, a2 / d };
        }

        // q sets the damping: the Butterworth high-pass passes 1/sqrt2, and highPassWithQ passes
        // the band's own q.
        Biquad secondOrderHighPass (double K, double q) noexcept
        {
            const double d = 1.0 + K / q + K * K;
            return normalised (1.0, -2.0, 1.0, 2.0 * (K * K - 1.0), 1.0 - K / q + K * K, d);
        }

        Biquad secondOrderLowPass (double K) noexcept
        {
            // The Q is fixed at 1/sqrt2, so no q argument is taken.
            const double d = 1.0 + sqrt2 * K + K * K;
            const double k2 = K * K;
            return normalised (k2, 2.0 * k2, k2, 2.0 * (k2 - 1.0), 1.0 - sqrt2 * K + k2, d);
        }

        Biquad lowShelfOf (double K, double V) noexcept
        {
            const double k2 = K * K;
            // Boost and cut use separate forms. For V below 1, the boost formula runs with W = 1/V
            // and numerator and denominator swapped, making the cut the inverse of a boost of the
            // same size; g -6 gives V about 0.501 and W about 1.995.
            if (V >= 1.0)
            {
                const double d = 1.0 + sqrt2 * K + k2;
                const double r = std::sqrt (2.0 * V) * K;
                return normalised (1.0 + r + V * k2, 2.0 * (V * k2 - 1.0), 1.0 - r + V * k2,
                                   2.0 * (k2 - 1.0), 1.0 - sqrt2 * K + k2, d);
            }
            const double W = 1.0 / V;
            const double r = std::sqrt (2.0 * W) * K;
            const double d = 1.0 + r + W * k2;
            return normalised (1.0 + sqrt2 * K + k2, 2.0 * (k2 - 1.0), 1.0 - sqrt2 * K + k2,
                               2.0 * (W * k2 - 1.0), 1.0 - r + W * k2, d);
        }

        Biquad highShelfOf (double K, double V) noexcept
        {
            const double k2 = K * K;
            if (V >= 1.0)
            {
                const double d = 1.0 + sqrt2 * K + k2;
                const double r = std::sqrt (2.0 * V) * K;
                return normalised (V + r + k2, 2.0 * (k2 - V), V - r + k2,
                                   2.0 * (k2 - 1.0), 1.0 - sqrt2 * K + k2, d);
            }
            const double W = 1.0 / V;
            const double d = W + std::sqrt (2.0 * W) * K + k2;
            const double e = 1.0 + std::sqrt (2.0 / W) * K + k2 / W;
            return { (1.0 + sqrt2 * K + k2) / d, 2.0 * (k2 - 1.0) / d, (1.0 - sqrt2 * K + k2) / d,
                     2.0 * (k2 / W - 1.0) / e, (1.0 - std::sqrt (2.0 / W) * K + k2 / W) / e };
        }
    }

    Biquad design (Design kind, double f, double g, double q) noexcept
    {
        const double K = prewarped (f);
        const double k2 = K * K;
        g = safeGain (g);
        q = safeQ (q);
        // V is the linear amplitude of g: g 6 gives about 1.995 and g 0 gives 1, so the shelves
        // and asymmetricPeaking are flat at 0.
        const double V = std::pow (10.0, g / 20.0);

        switch (kind)
        {
            case Design::butterworthHighPass:
                return secondOrderHighPass (K, 1.0 / sqrt2);

            case Design::butterworthLowPass:
                return secondOrderLowPass (K);

            case Design::lowShelf:
                return lowShelfOf (K, V);

            case Design::highShelf:
                return highShelfOf (K, V);

            case Design::peaking:
            {
                // Peaking splits the gain between zeros and poles with A = 10^(g/40), the square
                // root of V.
                const double A = std::pow (10.0, g / 40.0);
                const double d = 1.0 + K / (A * q) + k2;
                return normalised (1.0 + K * A / q + k2, 2.0 * (k2 - 1.0), 1.0 - K * A / q + k2,
                                   2.0 * (k2 - 1.0), 1.0 - K / (A * q) + k2, d);
            }

            case Design::asymmetricPeaking:
            {
                // One form for boost and cut: the poles keep the band's Q, so a
                // cut (V < 1) puts the zeros at Q / V and the notch is narrower
                // than the boost of the same Q. Swapping zeros and poles for a
                // cut would only mirror the boost, as the peaking design does.
                const double d = 1.0 + K / q + k2;
                return normalised (1.0 + K * V / q + k2, 2.0 * (k2 - 1.0), 1.0 - K * V / q + k2,
                                   2.0 * (k2 - 1.0), 1.0 - K / q + k2, d);
            }

            case Design::highPassWithQ:
                return secondOrderHighPass (K, q);

            case Design::firstOrderHighPass:
                return { 1.0 / (1.0 + K), -1.0 / (1.0 + K), 0.0, (K - 1.0) / (1.0 + K), 0.0 };

            case Design::firstOrderLowPass:
                return { K / (1.0 + K), K / (1.0 + K), 0.0, (K - 1.0) / (1.0 + K), 0.0 };

            case Design::bandPass:
            {
                const double d = 1.0 + K / q + k2;
                return normalised (K / q, 0.0, -K / q, 2.0 * (k2 - 1.0), 1.0 - K / q + k2, d);
            }

            case Design::off:
            default:
                return {};
        }
    }

    Biquad eqBand (int type, double f, double g, double q) noexcept
    {
        // Band types 0-5 map in order to high-pass, low shelf, peaking, asymmetric peaking, high
        // shelf and low-pass. Any other type gives a default Biquad.
        static constexpr Design designs[] = { Design::butterworthHighPass, Design::lowShelf, Design::peaking,
                                              Design::asymmetricPeaking, Design::highShelf, Design::butterworthLowPass };
        if (type < 0 || type >= (int) std::size (designs))
            return {};
        return design (designs[type], f, g, q);
    }

    Biquad sideChain (int type, double f) noexcept
    {
        // Types 4-8 are band-passes; for example, type 6 uses Q 3. Types 0-3 pass q 1, which those
        // designs do not use, and any other type gives a default Biquad.
        static constexpr double bandPassQ[] = { 1.0, 2.0, 3.0, 5.0, 10.0 };
        switch (type)
        {
            case 0: return design (Design::firstOrderHighPass, f, 0.0, 1.0);
            case 1: return design (Design::butterworthHighPass, f, 0.0, 1.0);
            case 2: return design (Design::firstOrderLowPass, f, 0.0, 1.0);
            case 3: return design (Design::butterworthLowPass, f, 0.0, 1.0);
            default:
                if (type >= 4 && type <= 8)
                    return design (Design::bandPass, f, 0.0, bandPassQ[type - 4]);
                return {};
        }
    }

    Biquad lowCutSection (int k, double f) noexcept
    {
        // Section 0 uses lowCutQ1 and any other k uses lowCutQ2; highPassWithQ does not read the
        // gain.
        return design (Design::highPassWithQ, f, 0.0, k == 0 ? lowCutQ1 : lowCutQ2);
    }

    namespace
    {
        /** The unit circle at one frequency: cos and sin of w and 2w. */
        struct Point
        {
            explicit Point (double f) noexcept
            {
                // w is the frequency in radians per sample, so a Point at a quarter of sampleRate
                // sits at w = pi/2.
                const double w = 2.0 * pi * f / sampleRate;
                c1 = std::cos (w);
                s1 = std::sin (w);
                c2 = std::cos (2.0 * w);
                s2 = std::sin (2.0 * w);
            }
            double c1, s1, c2, s2;
        };

        // H (e^jw) with z^-1 = cos w - j sin w, evaluated directly: the
        // expanded cosine form loses digits for steep high-passes at low f.
        double powerAt (const Biquad& s, const Point& z) noexcept
        {
            const double nr = s.b0 + s.b1 * z.c1 + s.b2 * z.c2;
            const double ni = -(s.b1 * z.s1 + s.b2 * z.s2);
            const double dr = 1.0 + s.a1 * z.c1 + s.a2 * z.c2;
            const double di = -(s.a1 * z.s1 + s.a2 * z.s2);
            const double num = nr * nr + ni * ni;
            const double den = dr * dr + di * di;
            // The negated test catches NaN as well as zero.
            if (! (den > 0.0))
                return num > 0.0 ? HUGE_VAL : 1.0;   // a pole on the circle
            return num / den;
        }
    }

    double power (const Biquad& s, double f) noexcept
    {
        return powerAt (s, Point (f));
    }

    double power (const Biquad* sections, int count, double f) noexcept
    {
        const Point z (f);
        double p = 1.0;
        // Cascaded magnitudes multiply, so the section powers are multiplied; count 0 gives 1.
        for (int k = 0; k < count; ++k)
            p *= powerAt (sections[k], z);
        return p;
    }

    double level (double powerValue) noexcept
    {
        // NaN maps to 0 and zero or negative power to the floor; HUGE_VAL reaches levelLimit
        // through the clamp.
        if (std::isnan (powerValue))
            return 0.0;
        if (! (powerValue > 0.0))
            return -levelLimit;
        return std::clamp (20.0 * std::log10 (powerValue), -levelLimit, levelLimit);
    }

    double columnFrequency (int i, int w) noexcept
    {
        if (w <= 0)
            return 20.0;
        // The scale is logarithmic over three decades: i 0 gives 20, i = w/2 about 632 and i = w
        // gives 20000. Columns past w stay at 20000.
        return 20.0 * std::pow (1000.0, std::min ((double) i / (double) w, 1.0));
    }
}
