// Time to compute and paint the equaliser response: a 700 x 180 curve of the
// equaliser page with six bands (a bus) and with four bands plus the low cut
// (an input), and the 100 x 73 thumbnail of the overview. Every iteration
// moves one band, so the response is computed again, then paints the whole
// curve into an image with the software renderer. Goals on these machines:
// under 2 ms for the large curve, under 0.3 ms for the thumbnail. Run under
// xvfb-run.

#include "bench/GuiBenchSupport.h"

#include "views/channel/CeqCurve.h"

#include <cstdio>

namespace
{
    constexpr double largeGoalMs = 2.0;
    constexpr double thumbnailGoalMs = 0.3;

    void feedBus (CeqCurve& c)
    {
        const double f[6] = { 80, 250, 700, 2000, 5000, 12000 };
        const int type[6] = { 1, 2, 3, 2, 2, 4 };
        const double g[6] = { 5, -4, 7, -9, 3, -6 };
        c.setBandCount (6);
        for (int k = 0; k < 6; ++k)
            c.setBand (21, k, type[k], f[k], g[k], 2.0);
        c.setState (CeqCurve::eqOnBit);
    }

    void feedInput (CeqCurve& c)
    {
        c.setBandCount (4);
        c.setBand (0, 0, 1, 120.0, 4.0, 2.0);
        c.setBand (0, 1, 2, 450.0, -6.0, 3.0);
        c.setBand (0, 2, 3, 2500.0, 8.0, 2.0);
        c.setBand (0, 3, 4, 9000.0, -3.0, 2.0);
        c.setLowCut (90.0);
        c.setState (CeqCurve::eqOnBit | CeqCurve::lowCutOnBit);
    }

    /** One band moves a little each time (as under a drag), then the whole curve paints. */
    void computeAndPaint (benchmark::State& state, int w, int h, bool bus, bool handles, double goalMs)
    {
        CeqCurve curve;
        curve.setSize (w, h);
        curve.setHandlesVisible (handles);
        bus ? feedBus (curve) : feedInput (curve);
        juce::Image image (juce::Image::ARGB, w, h, true);
        double f = 700.0;
        const double start = juce::Time::getMillisecondCounterHiRes();

        for (auto _ : state)
        {
            f = f > 3000.0 ? 700.0 : f * 1.01;
            curve.setBand (bus ? 21 : 0, 2, 3, f, 7.0, 2.0);
            juce::Graphics g (image);
            curve.paint (g);
            benchmark::DoNotOptimize (image.getPixelAt (w / 2, h / 2));
        }

        const double ms = (juce::Time::getMillisecondCounterHiRes() - start) / (double) juce::jmax<benchmark::IterationCount> (1, state.iterations());
        char label[64];
        std::snprintf (label, sizeof (label), "%.3f ms, goal < %.1f ms: %s", ms, goalMs, ms < goalMs ? "met" : "NOT met");
        state.SetLabel (label);
    }

    void BM_EqCurve700x180SixBands (benchmark::State& state)  { computeAndPaint (state, 700, 180, true, true, largeGoalMs); }
    void BM_EqCurve700x180InputLowCut (benchmark::State& state) { computeAndPaint (state, 700, 180, false, true, largeGoalMs); }
    void BM_EqThumbnail100x73 (benchmark::State& state)      { computeAndPaint (state, 100, 73, false, false, thumbnailGoalMs); }

    struct GraphsBenchApplication : benchsupport::BenchApplication
    {
        GraphsBenchApplication() : BenchApplication ("vorna_graphs_bench") {}
    };
}

BENCHMARK (BM_EqCurve700x180SixBands)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EqCurve700x180InputLowCut)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EqThumbnail100x73)->Unit (benchmark::kMillisecond);

START_JUCE_APPLICATION (GraphsBenchApplication)
