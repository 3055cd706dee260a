#pragma once

/* The filter designer shared by every response graph: the equaliser bands,
   the input low cut and the side-chain filters, each as one second-order
   section of a 96 kHz bilinear design, and the response of a set of them.

   Plain numbers, no drawing and no framework: callable from any thread. */

namespace FilterDesign
{
    constexpr double sampleRate = 96000.0;

    /** The two sections of the input low cut (a fourth-order Butterworth high-pass). */
    constexpr double lowCutQ1 = 0.5411961;
    constexpr double lowCutQ2 = 1.306563;

    /** One second-order section, a0 = 1. The default is the identity (no filter). */
    struct Biquad
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    enum class Design
    {
        off,                // identity
        butterworthHighPass,
        butterworthLowPass,
        lowShelf,
        highShelf,
        peaking,
        asymmetricPeaking,
        highPassWithQ,
        firstOrderHighPass,
        firstOrderLowPass,
        bandPass            // 0 dB at the centre frequency
    };

    /** The section of a design at frequency f (Hz), gain g (dB) and quality q.
        Inputs are brought into a range where every design stays finite:
        f within 1 Hz ... 0.49 of the sample rate, g within +-60 dB, q at least 0.05. */
    Biquad design (Design d, double f, double g, double q) noexcept;

    /** An equaliser band by its type ("LCut", "LShv", "PEQ", "VEQ", "HShv", "HCut" = 0-5);
        any other type is the identity. */
    Biquad eqBand (int type, double f, double g, double q) noexcept;

    /** A side-chain filter by its type ("LC6", "LC12", "HC6", "HC12", "1.0" ... "10.0" = 0-8);
        any other type is the identity. */
    Biquad sideChain (int type, double f) noexcept;

    /** The section k (0 or 1) of the input low cut at f. */
    Biquad lowCutSection (int k, double f) noexcept;

    /** |H|^2 of one section at f (Hz). */
    double power (const Biquad& s, double f) noexcept;

    /** P(f): the product of |H|^2 over count sections. */
    double power (const Biquad* sections, int count, double f) noexcept;

    /** The plotted level v = 20 log10 P (twice the response in dB), kept finite:
        a response of 0, an overflow or a NaN gives a level within +-levelLimit. */
    constexpr double levelLimit = 600.0;
    double level (double powerValue) noexcept;

    /** The frequency (Hz) of column i of w columns on the 20 Hz ... 20 kHz
        logarithmic axis (20 * 1000^min (i / w, 1)). */
    double columnFrequency (int i, int w) noexcept;
}
