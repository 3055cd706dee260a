/*
 * Computes the transfer curve of a gate or compressor as one y value per pixel column and strokes
 * it. computeGate and computeCompressor read a channel's parameters from the mixer root, or fall
 * back to Kind::none; the plain-value functions store clamped values and call recompute, which
 * sizes ys to the width and fills it by kind. resized reruns recompute, so the last curve follows
 * layout; paint only draws ys.
 */
#include "views/channel/Cdyngraph.h"

#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/Model.h"

#include <algorithm>
#include <cmath>

// Indexed by ratioStep, which computeCompressorCurve clamps to 0-11.
const float Cdyngraph::ratios[numRatios] = { 1.1f, 1.3f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 7.0f, 10.0f, 20.0f, 100.0f };

namespace
{
    // Input spans in dB: column i stands for window * (i / h - 1) dB, so column 0 is minus the
    // window and column h is 0 dB.
    constexpr float gateWindowDb = 80.0f;
    constexpr float compWindowDb = 60.0f;
    constexpr float topOffset = 0.4f;
    constexpr float sixDb = 6.0206f;       // 20 log10 (2)
    constexpr float belowBottom = 3.0f;    // how far a drawn curve may leave the component

    // nullptr when there is no root, the index is outside 0 to numStrips - 1, or the strip slot is
    // empty.
    Cchannel* stripOf (int channelIndex)
    {
        auto* root = getMixerRoot();
        if (root == nullptr || channelIndex < 0 || channelIndex >= Cchannel::numStrips)
            return nullptr;
        return root->strips[channelIndex];
    }
}

Cdyngraph::Cdyngraph()
{
    setInterceptsMouseClicks (false, false);
}

void Cdyngraph::computeGate (int channelIndex)
{
    auto* ch = stripOf (channelIndex);
    if (ch == nullptr || ch->gate == nullptr)
    {
        kind = Kind::none;
        recompute();
        return;
    }
    computeGateCurve (ch->gate->thr->getValue(), ch->gate->range->getValue(), ch->gate->mode->getStep());
}

void Cdyngraph::computeCompressor (int channelIndex)
{
    auto* ch = stripOf (channelIndex);
    if (ch == nullptr || ch->dyn == nullptr)
    {
        kind = Kind::none;
        recompute();
        return;
    }
    auto* dyn = ch->dyn;
    computeCompressorCurve (dyn->thr->getValue(), dyn->ratio->getStep(), dyn->knee->getValue(), dyn->mode->getStep());
}

void Cdyngraph::computeGateCurve (float thresholdDb, float rangeDb, int modeIndex)
{
    kind = Kind::gate;
    threshold = thresholdDb;
    rangeOrKnee = rangeDb;
    // Out-of-range modes are clamped to 0-4 (exp2 ... ducker).
    mode = juce::jlimit (0, (int) ducker, modeIndex);
    recompute();
}

void Cdyngraph::computeCompressorCurve (float thresholdDb, int ratio, float knee, int dynMode)
{
    kind = Kind::compressor;
    threshold = thresholdDb;
    rangeOrKnee = knee;
    ratioStep = juce::jlimit (0, numRatios - 1, ratio);
    // Any mode other than expander is drawn as a compressor.
    mode = dynMode == expander ? expander : comp;
    recompute();
}

void Cdyngraph::recompute()
{
    const int w = getWidth();
    const int h = getHeight();
    ys.clear();
    // Nothing to measure against before layout (the curves divide by the height).
    if (w <= 0 || h <= 0)
    {
        repaint();
        return;
    }

    ys.resize ((size_t) w);
    if (kind == Kind::gate)
        fillGate (w, h);
    else if (kind == Kind::compressor)
        fillCompressor (w, h);
    else
        for (int i = 0; i < w; ++i)
            ys[(size_t) i] = (float) (w - i);
    repaint();
}

void Cdyngraph::fillGate (int w, int h)
{
    // Expanders get a downward slope of mode + 1 below the threshold: exp2 1, exp3 2, exp4 3, so
    // output = x + (x - threshold) * slope is a 1:2, 1:3 or 1:4 expansion; gate and ducker step
    // instead.
    const float slope = mode <= exp4 ? (float) (mode + 1) : 0.0f;
    // The ducker attenuates by the range above the threshold; gate and expanders attenuate below
    // it.
    const float below = mode == ducker ? 0.0f : -rangeOrKnee;
    const float above = mode == ducker ? -rangeOrKnee : 0.0f;
    const float fh = (float) h;

    for (int i = 0; i < w; ++i)
    {
        const float x = gateWindowDb * ((float) i / fh - 1.0f);
        float g = above;
        if (x < threshold)
            g = mode <= exp4 ? std::max ((x - threshold) * slope, below) : below;
        // Output 0 dB maps to the top (plus topOffset) and -80 dB to y = h.
        ys[(size_t) i] = fh * (-(x + g)) / gateWindowDb + topOffset;
    }
}

void Cdyngraph::fillCompressor (int w, int h)
{
    // sigma mirrors the distance from the threshold, so the expander acts below the threshold and
    // the compressor above it.
    const float sigma = mode == comp ? 1.0f : -1.0f;
    const float k = rangeOrKnee;
    const float r = ratios[ratioStep];
    const float c0 = -threshold * sigma / 6.0f;
    const float c1 = -0.3f * k;
    const float c2 = k > 0.1f ? -1.0f / (1.2f * k) : 1.0f;
    const float c3 = 0.6f * k;
    // Gain factor per unit over the threshold: ratio 4 compressing gives -0.75, ratio 2 expanding
    // gives -1.
    const float c4 = mode == comp ? 1.0f / r - 1.0f : 1.0f - r;
    const float fh = (float) h;

    for (int i = 0; i < w; ++i)
    {
        const float x = compWindowDb * ((float) i / fh - 1.0f);
        const float u = -sigma * x / sixDb - c0;          // distance from the threshold in 6-dB units
        // Beyond the knee half-width c3 on the active side the curve is linear (q = u); inside it
        // a quadratic blends in, and from c3 on the other side the gain is 0.
        const float q = u < -c3 ? u : 0.5f * (c2 * u * u + u + c1);
        const float g = u >= c3 ? 0.0f : q * c4;
        // Example, compressor, threshold -20, ratio 4, knee 0, x = -8: u is about -2, g about 1.5,
        // gain about -9 dB, so output about -17 (12 dB over becomes 3).
        const float gain = -sixDb * g;
        ys[(size_t) i] = fh * (-x - gain) / compWindowDb + topOffset;
    }
}

void Cdyngraph::setCurveColour (juce::Colour c)
{
    // Colour and stroke width repaint only when they change; the background always repaints.
    if (c != curveColour)
    {
        curveColour = c;
        repaint();
    }
}

void Cdyngraph::setStrokeWidth (float width)
{
    if (width != strokeWidth)
    {
        strokeWidth = width;
        repaint();
    }
}

void Cdyngraph::setBackgroundColour (juce::Colour c)
{
    background = c;
    repaint();
}

void Cdyngraph::resized()
{
    recompute();
}

void Cdyngraph::paint (juce::Graphics& g)
{
    g.fillAll (background);
    const int w = (int) ys.size();
    // A path needs at least two columns.
    if (w < 2 || getHeight() <= 0)
        return;

    // The curve runs from column 1 and stops once it has risen to the top edge.
    const float lowest = (float) getHeight() + belowBottom;
    juce::Path p;
    p.startNewSubPath (1.0f, juce::jlimit (1.0f, lowest, ys[0]));
    // A column is added only while the column before it is below the top edge (y > 1), so a rising
    // curve ends at the top; y is clamped to 1 ... height + 3, and the last column is never drawn.
    for (int i = 1; i <= w - 2; ++i)
        if (ys[(size_t) i - 1] > 1.0f)
            p.lineTo ((float) i, juce::jlimit (1.0f, lowest, ys[(size_t) i]));

    g.setColour (curveColour);
    g.strokePath (p, juce::PathStrokeType (strokeWidth));
}
