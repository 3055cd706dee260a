// The channel graphs on their computed values and on their pixels: transfer
// curves of the gate and compressor, the gain envelope, the side-chain filter,
// the equaliser response and the graphic equaliser's bars. Each graph also
// leaves a picture beside the test program (paths printed).

#include "tests/shell/ShellTestSupport.h"

#include "views/channel/Cdyngraph.h"
#include "views/channel/CenvCurve.h"
#include "views/channel/CeqCurve.h"
#include "views/channel/CtimeCurve.h"
#include "views/channel/GeqGraph.h"
#include "views/mixer/MixerStrip.h"

#include "model/Cchannel.h"
#include "model/NodeKinds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

using namespace shelltest;

namespace
{
    // Runs buildModel before every lookup, so any test can ask for a strip first. The reference
    // points into the shared mixer tree, so parameter changes made through it outlive the test
    // unless a Saved undoes them.
    Cchannel& strip (int k) { buildModel(); return *getMixerRoot()->strips[k]; }

    void savePicture (juce::Component& c, const juce::String& name)
    {
        // A failed write is a non-fatal failure named after the file; the path below is printed
        // whether or not the write succeeded.
        EXPECT_TRUE (writePng (c, name)) << name;
        std::cout << "picture: " << buildFolder().getChildFile (name).getFullPathName() << std::endl;
    }

    juce::Colour pixel (juce::Component& c, int x, int y)
    {
        // Renders the whole component for every call, so loops that read many pixels take one
        // snapshot and read from it instead.
        return c.createComponentSnapshot (c.getLocalBounds()).getPixelAt (x, y);
    }

    /** Output level (dB) of column i of a transfer curve, from its y. */
    float outputDb (const Cdyngraph& graph, int i, float windowDb)
    {
        // Curve values are y pixels: y 0.4 is 0 dB, and each pixel below is windowDb / height dB
        // lower. For height 76 and window 80, y 38.4 gives -(38.0 × 80 / 76) = -40 dB.
        return -(graph.getCurve()[(size_t) i] - 0.4f) * windowDb / (float) graph.getHeight();
    }

    float inputDb (const Cdyngraph& graph, int i, float windowDb)
    {
        // Columns are scaled by the height, not the width: column `height` is 0 dB and column 0 is
        // -windowDb. With height 76 and window 80, column 38 is -40 dB, and column 109 of a
        // 110-wide graph is about +34.7 dB.
        return windowDb * ((float) i / (float) graph.getHeight() - 1.0f);
    }

    /** A value set for a test and put back afterwards: the trees outlive the tests. */
    class Saved
    {
    public:
        explicit Saved (std::vector<Cparam*> params)
        {
            // Records each parameter's current step at construction. A parameter later changed
            // with setValue is still put back through its step.
            for (auto* p : params)
                steps.emplace_back (p, p->getStep());
        }
        ~Saved()
        {
            // Restores every recorded step when the Saved goes out of scope, so the test ends with
            // the shared tree as it found it.
            for (auto& [p, step] : steps)
                p->setStep (step);
        }

    private:
        // One entry per parameter passed in, with the step it had when the Saved was built.
        std::vector<std::pair<Cparam*, int>> steps;
    };
}

//==============================================================================
TEST (Cdyngraph, GateCurvesFollowModeThresholdAndRange)
{
    // The 80 dB window is spread over the graph's 76-pixel height by inputDb and outputDb.
    constexpr float window = 80.0f;
    Cdyngraph graph;
    graph.setSize (110, 76);

    // `out` gives the expected output level for an input level x, both in dB. In the Exp 4:1 case,
    // x = -25 gives -25 + max(-15, -30) = -40.
    struct Case { const char* name; float thr; float range; int mode; std::function<float (float x)> out; };
    const Case cases[] = {
        { "Ducker, range 40: the diagonal below the threshold, 40 dB lower above",
          -30.0f, 40.0f, Cdyngraph::ducker, [] (float x) { return x >= -30.0f ? x - 40.0f : x; } },
        { "Exp 2:1, threshold -40, range 60: 2 dB down per dB below the threshold",
          -40.0f, 60.0f, Cdyngraph::exp2, [] (float x) { return x >= -40.0f ? x : x + std::max (x + 40.0f, -60.0f); } },
        { "Exp 2:1, threshold -10, range 60: down to the 60 dB floor",
          -10.0f, 60.0f, Cdyngraph::exp2, [] (float x) { return x >= -10.0f ? x : x + std::max (x + 10.0f, -60.0f); } },
        { "Exp 4:1, threshold -20, range 30",
          -20.0f, 30.0f, Cdyngraph::exp4, [] (float x) { return x >= -20.0f ? x : x + std::max ((x + 20.0f) * 3.0f, -30.0f); } },
        { "Gate, threshold -50, range 20",
          -50.0f, 20.0f, Cdyngraph::gateMode, [] (float x) { return x >= -50.0f ? x : x - 20.0f; } },
    };

    for (const auto& c : cases)
    {
        // Each case recomputes the same 110-wide graph in place, so one curve has exactly 110
        // values.
        graph.computeGateCurve (c.thr, c.range, c.mode);
        // ASSERT stops this case before the loop below can index past a short curve.
        ASSERT_EQ (graph.getCurve().size(), 110u) << c.name;
        for (int i = 0; i < 110; ++i)
        {
            const float x = inputDb (graph, i, window);
            EXPECT_NEAR (outputDb (graph, i, window), c.out (x), 0.01f) << c.name << ", input " << x << " dB";
        }
    }

    // Exp 2:1 from -40: the slope below the threshold is 2.
    graph.computeGateCurve (-40.0f, 60.0f, Cdyngraph::exp2);
    // Column for input -50 dB: 76 × 0.375 = 28.5, rounded to 29, which is about -49.5 dB. The -70
    // dB column is 9.5, rounded to 10. Both lie in the straight 2:1 part, since the 60 dB floor
    // begins only at -100 dB, outside the window. So the rounding cancels out of the slope.
    const int at50 = (int) std::lround (76.0 * (1.0 - 50.0 / 80.0));
    const int at70 = (int) std::lround (76.0 * (1.0 - 70.0 / 80.0));
    const float slope = (outputDb (graph, at50, window) - outputDb (graph, at70, window))
                        / (inputDb (graph, at50, window) - inputDb (graph, at70, window));
    EXPECT_NEAR (slope, 2.0f, 0.001f);
}

TEST (Cdyngraph, CompressorKneeBendsOverAboutEighteenDbAndExpModeExpands)
{
    constexpr float window = 60.0f;
    // The ratio is passed as a step, not a value. Step 6 is expected below as 4:1.
    constexpr int ratio4 = 6;
    Cdyngraph hard, soft, expander;
    for (auto* g : { &hard, &soft, &expander })
        g->setSize (110, 76);

    // Both curves share threshold and ratio and differ only in knee, so any column where they
    // differ lies in the knee.
    hard.computeCompressorCurve (-30.0f, ratio4, 0.0f, Cdyngraph::comp);
    soft.computeCompressorCurve (-30.0f, ratio4, 5.0f, Cdyngraph::comp);

    // Knee 0: a sharp corner at the threshold; 4:1 above it.
    for (int i = 0; i < 110; ++i)
    {
        const float x = inputDb (hard, i, window);
        // Example: input -10 dB expects -30.1 + 20.1 / 4 = -25.075 dB.
        const float expected = x <= -30.1f ? x : -30.1f + (x + 30.1f) / 4.0f;
        EXPECT_NEAR (outputDb (hard, i, window), expected, 0.2f) << "knee 0, input " << x;
    }

    // Knee 5: the two curves part only within about 18 dB either side of the threshold.
    float lowest = 100.0f, highest = -100.0f;
    for (int i = 0; i < 110; ++i)
    {
        const float x = inputDb (soft, i, window);
        // Records the lowest and highest input where soft and hard differ by more than 0.01 dB.
        if (std::abs (outputDb (soft, i, window) - outputDb (hard, i, window)) > 0.01f)
        {
            lowest = std::min (lowest, x);
            highest = std::max (highest, x);
        }
    }
    EXPECT_NEAR (lowest, -30.0f - 18.0f, 1.5f);
    EXPECT_NEAR (highest, -30.0f + 18.0f, 1.5f);
    // 76 × (1 - 30 / 60) = 38 exactly, and inputDb(38) = 60 × (0.5 - 1) = -30 dB, the threshold
    // itself.
    const int atThreshold = (int) std::lround (76.0 * (1.0 - 30.0 / 60.0));
    EXPECT_LT (outputDb (soft, atThreshold, window), outputDb (hard, atThreshold, window) - 1.0f) << "rounded at the threshold";

    // Exp mode, ratio 4: unchanged above the threshold, 4 dB down per dB below it.
    expander.computeCompressorCurve (-30.0f, ratio4, 0.0f, Cdyngraph::expander);
    for (int i = 0; i < 110; ++i)
    {
        const float x = inputDb (expander, i, window);
        // Example: input -40 dB expects -30.1 + (-9.9 × 4) = -69.7 dB.
        const float expected = x >= -30.1f ? x : -30.1f + (x + 30.1f) * 4.0f;
        EXPECT_NEAR (outputDb (expander, i, window), expected, 0.3f) << "Exp 4:1, input " << x;
    }
}

TEST (Cdyngraph, AnyWidthKeepsOneValuePerColumnAndNoSizeComputesNothing)
{
    Cdyngraph graph;
    // Without a size nothing is computed, even after an explicit compute call.
    graph.computeGateCurve (-30.0f, 40.0f, Cdyngraph::gateMode);
    EXPECT_TRUE (graph.getCurve().empty()) << "not laid out";

    // The list includes zero width and zero height. The expected curve length is the width while
    // the height is positive, and empty otherwise.
    const std::vector<std::pair<int, int>> sizes { { 0, 76 }, { 110, 0 }, { 1, 1 }, { 39, 32 }, { 121, 76 }, { 700, 180 }, { 4000, 300 } };
    for (const auto& [w, h] : sizes)
    {
        // Only setSize is called here, so the curve length checked below shows that resizing alone
        // recomputes the curve.
        graph.setSize (w, h);
        EXPECT_EQ (graph.getCurve().size(), (size_t) (h > 0 ? w : 0)) << w << " x " << h;
        for (float y : graph.getCurve())
            ASSERT_TRUE (std::isfinite (y)) << w << " x " << h;
        // An 8 × 8 image is smaller than most of the sizes listed, up to 4000 × 300.
        juce::Image image (juce::Image::ARGB, 8, 8, true);
        juce::Graphics g (image);
        graph.paint (g);   // paints without a size, never past its columns
    }

    // Before any curve the line falls one pixel per column.
    Cdyngraph fresh;
    // A 50-wide graph that was never given a curve starts at y 50 in column 0 and ends at y 1 in
    // column 49.
    fresh.setSize (50, 40);
    EXPECT_EQ (fresh.getCurve()[0], 50.0f);
    EXPECT_EQ (fresh.getCurve()[49], 1.0f);
}

TEST (Cdyngraph, SwitchingTheGateOffGreysTheStripCurveAndKeepsItsShape)
{
    auto& gate = *strip (2).gate;
    // The four parameters set below are put back when the test ends, because the gate belongs to
    // the shared tree.
    Saved saved ({ gate.on, gate.mode, gate.thr, gate.range });
    gate.mode->setStep (Cdyngraph::exp3);
    gate.thr->setValue (-35.0f);
    gate.range->setValue (45.0f);
    gate.on->setStep (1);

    // The strip is built after the parameters are set, so setChannel reads the exp3 curve from the
    // tree.
    MixerStrip ms;
    ms.setChannel (2);
    auto& graph = ms.getGateGraph();
    const auto shapeOn = graph.getCurve();
    EXPECT_EQ (graph.getCurveColour(), juce::Colour (0xff2e79ff));
    EXPECT_EQ (graph.getStrokeWidth(), 2.2f);
    ASSERT_EQ (shapeOn.size(), 39u);

    gate.on->setStep (0);
    // The 'N' record for the gate's on parameter on channel 2 is what makes the strip restyle its
    // graph. The curve is not recomputed from the new on step.
    ms.handleChange (ChangeRecord::make ('N', NodeKind::gate, 2, gate.on));
    EXPECT_EQ (graph.getCurve(), shapeOn);
    EXPECT_EQ (graph.getCurveColour(), juce::Colour (0xff808080));
    EXPECT_EQ (graph.getStrokeWidth(), 1.0f);

    // The same shape as a page-sized graph computes for the channel.
    Cdyngraph page;
    page.setSize (39, 32);
    page.computeGate (2);
    // A standalone 39 × 32 graph computing channel 2 gives exactly the strip's curve.
    EXPECT_EQ (page.getCurve(), shapeOn);
}

TEST (Cdyngraph, GateAndCompressorPictures)
{
    Cdyngraph gate, comp;
    gate.setSize (110, 76);
    comp.setSize (110, 76);
    gate.computeGateCurve (-40.0f, 60.0f, Cdyngraph::exp2);
    // Ratio step 6 (4:1, as above) with knee 3.
    comp.computeCompressorCurve (-30.0f, 6, 3.0f, Cdyngraph::comp);
    savePicture (gate, "graph-gate-transfer.png");
    savePicture (comp, "graph-compressor-transfer.png");

    // The curve is drawn where it is computed, in the curve colour.
    const auto picture = gate.createComponentSnapshot (gate.getLocalBounds());
    const int column = 60;
    // Column 60 is input 80 × (60 / 76 - 1) ≈ -16.8 dB, above the -40 threshold, so the curve
    // passes through at y ≈ 16.4. Rows y-1 to y+1 are searched to allow for antialiasing.
    const int y = (int) std::lround (gate.getCurve()[column]);
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy)
        found = found || picture.getPixelAt (column, y + dy).getBlue() > 0x80;
    EXPECT_TRUE (found) << "curve at column " << column << ", y " << y;
    // Row 2 lies above the curve in that column, so it must show the opaque black background.
    EXPECT_EQ (picture.getPixelAt (column, 2), juce::Colour (0xff000000));
}

//==============================================================================
TEST (CtimeCurve, EnvelopeAtTheStepExtremes)
{
    // Shape holds the four envelope x positions and the top y. Read from the cases at width 156:
    // all points start at column 78. The longest hold moves x1 and x2 25 pixels either side of it.
    // The longest attack puts x0 52 pixels left of x1, and the longest release puts x3 51 pixels
    // right of x2. Top is 24 for height 76 in every case.
    struct Case { const char* name; int a, h, r; CtimeCurve::Shape shape; };
    const Case cases[] = {
        { "all shortest", 0, 0, 0, { 78, 78, 78, 78, 24 } },
        { "all longest", 120, 100, 100, { 1, 53, 103, 154, 24 } },
        { "longest attack only", 120, 0, 0, { 26, 78, 78, 78, 24 } },
        { "longest release only", 0, 0, 100, { 78, 78, 78, 129, 24 } },
        { "steps beyond the range are clamped", 500, -3, 1000, { 26, 78, 78, 129, 24 } },
    };
    for (const auto& c : cases)
    {
        // The last case shows that steps are clamped to the ranges seen in the other cases: attack
        // 0 to 120, hold and release 0 to 100.
        const auto s = CtimeCurve::shapeFor (156, 76, c.a, c.h, c.r);
        EXPECT_EQ (s.x0, c.shape.x0) << c.name;
        EXPECT_EQ (s.x1, c.shape.x1) << c.name;
        EXPECT_EQ (s.x2, c.shape.x2) << c.name;
        EXPECT_EQ (s.x3, c.shape.x3) << c.name;
        EXPECT_EQ (s.top, c.shape.top) << c.name;
    }

    // From the tree, gate and compressor; the hold lines run the full height.
    auto& gate = *strip (0).gate;
    auto& dyn = *strip (0).dyn;
    Saved saved ({ gate.attack, gate.hold, gate.release, dyn.attack, dyn.hold, dyn.release });
    // The gate gets its longest envelope and the compressor its shortest, so the kinds can be told
    // apart from the same channel.
    for (auto* p : { gate.attack, gate.hold, gate.release })
        p->setStep (p->getMaxStep());
    for (auto* p : { dyn.attack, dyn.hold, dyn.release })
        p->setStep (0);

    CtimeCurve curve (CtimeCurve::gate);
    curve.setSize (156, 76);
    curve.setChannel (0);
    CtimeCurve::Shape s;
    // currentShape fills `s` and returns whether there is a shape to draw.
    ASSERT_TRUE (curve.currentShape (s));
    EXPECT_EQ (s.x0, 1);
    EXPECT_EQ (s.x3, 154);
    // Row 2 is near the top, so the line colour at columns 53 and 102 shows that the hold lines
    // cross the full height. Column 78 between them is background.
    EXPECT_EQ (pixel (curve, 53, 2), juce::Colour (0xff42f2e8));
    EXPECT_EQ (pixel (curve, 102, 2), juce::Colour (0xff42f2e8));
    EXPECT_EQ (pixel (curve, 78, 2), juce::Colour (0xff000000));
    savePicture (curve, "graph-gate-envelope.png");

    curve.setKind (CtimeCurve::compressor);
    ASSERT_TRUE (curve.currentShape (s));
    // The compressor's steps are all 0, giving the all-shortest x0 of 78.
    EXPECT_EQ (s.x0, 78);

    curve.setChannel (Cchannel::firstReturn);   // a return has neither
    EXPECT_FALSE (curve.currentShape (s));
    curve.setSize (0, 76);
    curve.setChannel (0);
    // Zero width yields no shape even on a channel that has one.
    EXPECT_FALSE (curve.currentShape (s)) << "not laid out";
}

//==============================================================================
TEST (CenvCurve, MarkerAtTheFilterFrequencyAndBandPassPeakAtZeroDb)
{
    CenvCurve curve;
    curve.setSize (156, 76);
    curve.setLineColour (juce::Colour (0xff42f2e8));

    struct Case { double f; int x; };
    // Columns follow log10(f / 20) / 3 across the width. √(20 × 20000) ≈ 632 Hz lands in the
    // middle, column 78, and 200 Hz is one decade, 156 / 3 = 52. 0 Hz still gives a finite column,
    // left of the graph.
    const Case cases[] = { { std::sqrt (20.0 * 20000.0), 78 }, { 20.0, 0 }, { 200.0, 52 }, { 20000.0, 156 }, { 0.0, -328 } };
    for (const auto& c : cases)
    {
        curve.setFilter (8, c.f);
        EXPECT_EQ (curve.markerX(), c.x) << c.f << " Hz";
    }

    curve.setFilter (8, std::sqrt (20.0 * 20000.0));
    EXPECT_NEAR (curve.levelAt (std::sqrt (20.0 * 20000.0)), 0.0, 1e-6);
    // With filter 8, the level at its own frequency is 0 dB, drawn at 76 × 0.3 = 22.8.
    EXPECT_NEAR (curve.yAt (78), 76.0f * 0.3f, 0.2f) << "0 dB at 0.3 of the height";
    EXPECT_EQ (pixel (curve, 78, 2), juce::Colour (0xff42f2e8)) << "the marker";
    // Background four pixels either side shows the marker is narrow.
    EXPECT_EQ (pixel (curve, 74, 2), juce::Colour (0xff000000));
    EXPECT_EQ (pixel (curve, 82, 2), juce::Colour (0xff000000));
    savePicture (curve, "graph-sidechain-filter.png");

    // A steep low-pass at 20 Hz drops the curve far below the bottom: it stays near the component.
    curve.setFilter (3, 20.0);
    // yAt must be clamped to at most 3 pixels past the height, whatever the filter's attenuation.
    for (int i = 0; i < 156; ++i)
        ASSERT_LE (curve.yAt (i), 76.0f + 3.0f) << i;
}

//==============================================================================
namespace
{
    /** An input's four bands: a low shelf, two peaks and a high shelf. */
    void feedInputBands (CeqCurve& c)
    {
        // By the comment above, band types 1 to 4 are low shelf, PEQ, VEQ and high shelf.
        c.setBandCount (4);
        c.setBand (0, 0, 1, 120.0, 4.0, 2.0);
        c.setBand (0, 1, 2, 450.0, -6.0, 3.0);
        c.setBand (0, 2, 3, 2500.0, 8.0, 2.0);
        c.setBand (0, 3, 4, 9000.0, -3.0, 2.0);
    }

    // Three decades, 20 Hz to 20 kHz, across w, truncated toward zero. At w 700, 30 Hz is column
    // 41, 1 kHz column 396 and 2.5 kHz column 489.
    int columnOf (double f, int w) { return (int) (w * std::log10 (f / 20.0) / 3.0); }
}

TEST (CeqCurve, GridOnlyAboveTwoHundredPixelsAndFrequencyStep)
{
    const auto grid = juce::Colour (0xff404040);
    struct Case { int w, h; bool grid; };
    // The grid switch lies between 200 and 201 pixels wide. Height plays no part in these cases.
    const Case cases[] = { { 100, 73, false }, { 200, 100, false }, { 201, 100, true }, { 700, 180, true } };
    for (const auto& c : cases)
    {
        CeqCurve curve;
        curve.setHandlesVisible (false);
        curve.setGridColour (grid);
        curve.setSize (c.w, c.h);
        curve.setState (CeqCurve::eqOnBit);
        EXPECT_EQ (curve.hasGrid(), c.grid) << c.w << " x " << c.h;
        // For example, 201 / 700 ≈ 0.287 at width 700.
        EXPECT_DOUBLE_EQ (curve.getFrequencyStepPerPixel(), 201.0 / c.w);
        // The 1 kHz line near the top, where the flat curve is not.
        const auto at = pixel (curve, columnOf (1000.0, c.w), 3);
        EXPECT_EQ (at == grid, c.grid) << c.w << " x " << c.h;
        if (c.w == 700)
        {
            // 180 / 8 = 22: level lines sit at eighths of the height.
            EXPECT_EQ (pixel (curve, 10, 180 / 8), grid) << "the first of seven level lines";
        }
    }

    // A grid colour equal to the background draws no grid.
    CeqCurve same;
    same.setSize (700, 180);
    same.setGridColour (juce::Colour (0xff000000));
    EXPECT_FALSE (same.hasGrid());

    // Not laid out: nothing computed, no step.
    CeqCurve empty;
    EXPECT_EQ (empty.getFrequencyStepPerPixel(), 0.0);
    EXPECT_TRUE (empty.getCurveY (CeqCurve::bandsCurve).empty());
    juce::Image image (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (image);
    // Painting an unsized curve into a small image must simply do nothing harmful.
    empty.paint (g);
}

TEST (CeqCurve, CurveRulesOfTheStateWord)
{
    CeqCurve curve;
    curve.setHandlesVisible (false);
    curve.setSize (700, 180);
    feedInputBands (curve);
    curve.setLowCut (200.0);
    const int low = columnOf (30.0, 700);
    const int mid = columnOf (2500.0, 700);
    // Half of the 180 height: the 0 dB line.
    const float middle = 90.0f;

    struct Case { int state; bool lowCutCurve; bool bandsWithLowCut; juce::uint32 bandsColour; };
    // Bit 1 is EQ on and bit 2 is low cut on. The low cut is drawn on its own only when EQ is off.
    // With both bits set, the low cut is folded into the bands curve. The bands curve is orange
    // only while EQ is on.
    const Case cases[] = {
        { 0, false, false, 0xff808080 },   // all off: grey bands
        { 1, false, false, 0xfffc8000 },   // EQ on, low cut off
        { 2, true, false, 0xff808080 },    // low cut on, EQ off: the low cut alone, grey bands
        { 3, false, true, 0xfffc8000 },    // both: one curve with the low cut
    };
    for (const auto& c : cases)
    {
        curve.setState (c.state);
        EXPECT_EQ (curve.isCurveDrawn (CeqCurve::lowCutCurve), c.lowCutCurve) << "state " << c.state;
        EXPECT_EQ (curve.getDrawnLineColour (CeqCurve::bandsCurve), juce::Colour (c.bandsColour)) << "state " << c.state;
        const auto& bands = curve.getCurveY (CeqCurve::bandsCurve);
        ASSERT_EQ (bands.size(), 700u);
        // The +8 dB VEQ at 2.5 kHz: v = 16 of +-40 over half the height.
        EXPECT_NEAR (bands[(size_t) mid], 180.0f - (16.0f / 40.0f + 1.0f) * 90.0f, 2.0f) << "state " << c.state;
        // y grows downward, so more than 20 pixels below the middle at 30 Hz means the 200 Hz low
        // cut is included.
        EXPECT_EQ (bands[(size_t) low] > middle + 20.0f, c.bandsWithLowCut) << "state " << c.state;
        if (c.lowCutCurve)
        {
            const auto& lc = curve.getCurveY (CeqCurve::lowCutCurve);
            EXPECT_GT (lc[(size_t) low], middle + 20.0f) << "the low-cut slope";
            EXPECT_NEAR (lc[(size_t) mid], middle, 0.1f) << "flat above the low cut";
        }
    }

    // State 2 on the picture: the orange low-cut fill below the middle at 30 Hz.
    curve.setState (2);
    // Row 150 lies below the 0 dB line at y 90, inside the fill. The fill is checked as strong in
    // red and weak in blue.
    const auto at = pixel (curve, low, 150);
    EXPECT_GT (at.getRed(), 0x60);
    EXPECT_LT (at.getBlue(), 0x20);
    savePicture (curve, "graph-eq-input-lowcut-only.png");

    // A 6-band curve has no low-cut curve and counts bands 5 and 6.
    curve.setBandCount (6);
    curve.clearLowCut();
    // Band index 4 is the fifth band, set to a +12 dB PEQ at 5 kHz.
    curve.setBand (21, 4, 2, 5000.0, 12.0, 2.0);
    curve.setState (2);
    EXPECT_FALSE (curve.isCurveDrawn (CeqCurve::lowCutCurve));
    // With EQ off the bands are still computed: +12 dB doubles to 24, above 20.
    EXPECT_GT (curve.levelAt (CeqCurve::bandsCurve, 5000.0), 20.0) << "band 5 counts";
}

TEST (CeqCurve, LowCutTakesTheFifthAndSixthRecordsOnly)
{
    CeqCurve curve;
    feedInputBands (curve);
    FilterDesign::Biquad before[4];
    for (int k = 0; k < 4; ++k)
        before[k] = curve.getRecord (k);

    curve.setLowCut (150.0);
    // Indices 6 and -1 lie outside the six records and must change nothing.
    curve.setBand (0, 6, 2, 1000.0, 12.0, 1.0);    // no seventh slot
    curve.setBand (0, -1, 2, 1000.0, 12.0, 1.0);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (curve.getRecord (k).b0, before[k].b0) << "band " << k + 1;
        EXPECT_EQ (curve.getRecord (k).a2, before[k].a2) << "band " << k + 1;
    }
    // The low cut fills records 4 and 5 with the two lowCutSection stages.
    EXPECT_EQ (curve.getRecord (4).b0, FilterDesign::lowCutSection (0, 150.0).b0);
    EXPECT_EQ (curve.getRecord (5).a2, FilterDesign::lowCutSection (1, 150.0).a2);

    curve.clearLowCut();
    // After clearLowCut, records 4 and 5 are pass-through sections: b0 is 1 and a1 is 0.
    EXPECT_EQ (curve.getRecord (4).b0, 1.0);
    EXPECT_EQ (curve.getRecord (5).a1, 0.0);

    // On a bus the same records are bands 5 and 6: a later "no low cut" keeps them.
    curve.setBandCount (6);
    curve.setBand (21, 4, 2, 3000.0, 9.0, 2.0);
    curve.clearLowCut();
    // With six bands, clearLowCut leaves record 4 holding band 5's own design.
    EXPECT_EQ (curve.getRecord (4).b0, FilterDesign::eqBand (2, 3000.0, 9.0, 2.0).b0);
}

TEST (CeqCurve, HandlesSitAtTheirFrequenciesAndCanBeHidden)
{
    CeqCurve curve;
    curve.setSize (700, 180);
    feedInputBands (curve);
    curve.setLowCut (100.0);

    EXPECT_TRUE (curve.isHandleVisible (4)) << "an input's fifth handle is its low cut";
    EXPECT_EQ (curve.getHandleColour (4), juce::Colour (0xffa6f3f7));
    EXPECT_FALSE (curve.isHandleVisible (5));
    // Handle 2 is the 2.5 kHz band: 700 × log10(125) / 3 ≈ 489.3, rounded to 489. The low-cut
    // handle at 100 Hz is at 700 × log10(5) / 3 ≈ 163.
    EXPECT_EQ (curve.getHandleBounds (2).getCentreX(), (int) std::lround (700 * std::log10 (125.0) / 3.0));
    EXPECT_EQ (curve.getHandleBounds (4).getCentreX(), (int) std::lround (700 * std::log10 (5.0) / 3.0));
    EXPECT_EQ (curve.getHandleBounds (0).getWidth(), 16);

    curve.setBandCount (6);
    curve.clearLowCut();
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE (curve.isHandleVisible (k)) << k;
    // As a sixth-band handle, index 4 takes a different colour than it has as a low-cut handle.
    EXPECT_EQ (curve.getHandleColour (4), juce::Colour (0xff39b54a));

    curve.setHandlesVisible (false);
    for (int k = 0; k < 6; ++k)
        EXPECT_FALSE (curve.isHandleVisible (k)) << k;
}

TEST (CeqCurve, PicturesOfSixBandsAndOfAnInputWithLowCut)
{
    CeqCurve bus;
    bus.setSize (700, 180);
    bus.setBandCount (6);
    const double f[6] = { 80, 250, 700, 2000, 5000, 12000 };
    const int type[6] = { 1, 2, 3, 2, 2, 4 };
    const double g[6] = { 5, -4, 7, -9, 3, -6 };
    for (int k = 0; k < 6; ++k)
        bus.setBand (21, k, type[k], f[k], g[k], 2.0);
    bus.setState (CeqCurve::eqOnBit);
    bus.selectBand (2);
    savePicture (bus, "graph-eq-six-bands.png");

    CeqCurve input;
    input.setSize (700, 180);
    feedInputBands (input);
    input.setLowCut (90.0);
    input.setState (CeqCurve::eqOnBit | CeqCurve::lowCutOnBit);
    savePicture (input, "graph-eq-input-four-bands-lowcut.png");

    // +15 dB PEQ at 1 kHz: three quarters of the way from the middle to the top, for any Q.
    for (double q : { 0.3, 1.0, 10.0 })
    {
        CeqCurve peak;
        peak.setSize (700, 180);
        peak.setBand (0, 0, 2, 1000.0, 15.0, q);
        for (int k = 1; k < 4; ++k)
            peak.setBand (0, k, 2, 1000.0, 0.0, 1.0);
        peak.setState (CeqCurve::eqOnBit);
        // levelAt returns the doubled level, so half of it is the band gain. A peak's gain at its
        // centre does not depend on Q.
        EXPECT_NEAR (peak.levelAt (CeqCurve::bandsCurve, 1000.0) / 2.0, 15.0, 0.01) << "Q " << q;
        const auto& ys = peak.getCurveY (CeqCurve::bandsCurve);
        const auto top = std::min_element (ys.begin(), ys.end());
        // +15 dB doubles to 30 of 40, so y = 90 - 0.75 × 90 = 22.5 at column 700 × log10(50) / 3 ≈
        // 396.4.
        EXPECT_NEAR (*top, 90.0f - 0.75f * 90.0f, 1.0f) << "Q " << q;   // the nearest columns lie either side of 1 kHz
        EXPECT_NEAR ((double) (top - ys.begin()), 700.0 * std::log10 (50.0) / 3.0, 1.5) << "Q " << q;
    }
}

//==============================================================================
TEST (GeqGraph, OneDbIsOnePixelAndHalfADbIsNothing)
{
    auto& geq = *strip (Cchannel::firstBus).geq;
    // The graph reads every band from the tree, so all of them are saved and zeroed before three
    // are set.
    std::vector<Cparam*> bands (geq.bands, geq.bands + Cgeq::numBands);
    Saved saved (bands);
    for (auto* b : bands)
        b->setValue (0.0f);
    geq.bands[10]->setValue (15.0f);
    geq.bands[20]->setValue (-0.5f);
    geq.bands[25]->setValue (-15.0f);

    GeqGraph graph;
    // A fresh graph shows the first bus, and the input channel 3 is refused.
    graph.setChannel (3);   // an input: ignored
    EXPECT_EQ (graph.getChannel(), Cchannel::firstBus);
    graph.setSize (100, 40);
    // 31 one-pixel bars centred in 100 pixels start at column 34. Row 20 is the 0 dB line for
    // height 40.
    const int left = (100 - 31) / 2, mid = 20;
    EXPECT_EQ (graph.barOf (10), 15);
    EXPECT_EQ (graph.barOf (20), 0);
    // One pixel per dB, with -0.5 dB rounding to no bar.
    EXPECT_EQ (graph.barOf (25), -15);

    const auto picture = graph.createComponentSnapshot (graph.getLocalBounds());
    const auto bar = graph.getBarColour();
    for (int y = 0; y < 40; ++y)
    {
        // A +15 bar fills rows 5 to 19, above the middle row. A -15 bar fills rows 20 to 34, from
        // the middle row down.
        const bool up = y >= mid - 15 && y < mid;
        const bool down = y >= mid && y < mid + 15;
        EXPECT_EQ (picture.getPixelAt (left + 10, y) == bar, up) << "+15 dB, y " << y;
        EXPECT_EQ (picture.getPixelAt (left + 25, y) == bar, down) << "-15 dB, y " << y;
        EXPECT_EQ (picture.getPixelAt (left + 20, y),
                   y == mid ? juce::Colour (0xffaaaaaa) : juce::Colour (0xff000000)) << "-0.5 dB, y " << y;
    }
    EXPECT_NE (picture.getPixelAt (0, 0), juce::Colour (0xff464646)) << "no outline on a wide graph";

    graph.setSize (43, 32);
    // At 43 × 32 the graph draws an outline, seen at its corner pixel.
    EXPECT_EQ (pixel (graph, 0, 0), juce::Colour (0xff464646)) << "outline on a narrow graph";
}

TEST (GeqGraph, BusStripsShowTheBarsWhileTheGraphicEqIsActive)
{
    auto& bus = strip (Cchannel::firstBus + 1);
    // Each eq band's type and gain is saved along with mode, on and GEQ band 3.
    std::vector<Cparam*> params { bus.eq->mode, bus.eq->on, bus.geq->bands[3] };
    for (auto* b : bus.eq->bands)
        params.insert (params.end(), { b->type, b->g });
    Saved saved (params);
    bus.eq->mode->setStep (0);   // PEQ
    bus.eq->on->setStep (1);
    for (auto* b : bus.eq->bands)
    {
        b->type->setStep (2);    // PEQ, flat
        b->g->setValue (0.0f);
    }
    bus.eq->bands[4]->g->setValue (10.0f);
    bus.geq->bands[3]->setValue (6.0f);

    MixerStrip ms;
    ms.setChannel (Cchannel::firstBus + 1);
    EXPECT_TRUE (ms.getEqCurve().isVisible());
    EXPECT_FALSE (ms.getGeqGraph().isVisible());
    EXPECT_EQ (ms.getEqCurve().getBandCount(), 6);
    EXPECT_FALSE (ms.getEqCurve().isCurveDrawn (CeqCurve::lowCutCurve));
    // The fifth band's +10 dB doubles to 20: on a bus it is an EQ band, not a low cut.
    EXPECT_GT (ms.getEqCurve().levelAt (CeqCurve::bandsCurve, bus.eq->bands[4]->f->getValue()), 15.0) << "band 5 is a band";

    for (int mode : { 1, 2 })   // GEQ, ZEQ
    {
        bus.eq->mode->setStep (mode);
        // The mode change reaches the strip only through this 'N' record for the eq mode
        // parameter.
        ms.handleChange (ChangeRecord::make ('N', NodeKind::eq, Cchannel::firstBus + 1, bus.eq->mode));
        EXPECT_FALSE (ms.getEqCurve().isVisible()) << mode;
        ASSERT_TRUE (ms.getGeqGraph().isVisible()) << mode;
        EXPECT_EQ (ms.getGeqGraph().getChannel(), Cchannel::firstBus + 1);
        // The bar height matches the +6 dB set on GEQ band 3.
        EXPECT_EQ (ms.getGeqGraph().barOf (3), 6);
    }
}
