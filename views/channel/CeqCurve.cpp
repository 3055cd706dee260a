/*
 * Keeps six biquad records that serve as EQ bands and, from firstLowCutSlot on, as the two low-cut
 * sections, and draws the band response and the low-cut response as filled curves over a grid,
 * with filter_drag children as band handles. Each setter stores values and calls invalidate, which
 * marks the cached columns stale, lays out the handles and repaints; computeCurves rebuilds curveY
 * lazily from paint or getCurveY. The masked state, bandCount and hasLowCut together decide which
 * records each curve multiplies and which handles show.
 */
#include "views/channel/CeqCurve.h"

#include <cmath>

namespace
{
    // One colour per slot, by band index.
    const juce::uint32 bandColours[CeqCurve::numSlots] = { 0xff00ccc9, 0xff23727f, 0xffec008c, 0xffffa800, 0xff39b54a, 0xffed1c24 };
    constexpr juce::uint32 lowCutColour = 0xffa6f3f7;
    constexpr juce::uint32 offColour = 0xff808080;
    constexpr int gridMinWidth = 200;
    constexpr double frequencySteps = 201.0;
    constexpr double highestFrequency = 48000.0;
    constexpr float outside = 3.0f;   // how far a drawn curve may leave the component

    /** x of f on the 20 Hz ... 20 kHz logarithmic axis of width w. */
    float frequencyX (double f, int w)
    {
        // 20 Hz maps to 0, 200 Hz to w / 3, 2 kHz to 2w / 3 and 20 kHz to w.
        return (float) (w * std::log10 (f / 20.0) / 3.0);
    }
}

CeqCurve::CeqCurve()
{
    // An opaque background spares the parent's painting on every change of a band.
    setOpaque (background.isOpaque());
    // A handle has a position before its first setBand.
    bandFrequency.fill (1000.0);
    for (int k = 0; k < numSlots; ++k)
    {
        // One handle per slot, hidden until layoutHandles shows it.
        handles[(size_t) k] = std::make_unique<filter_drag> (*this, k);
        addChildComponent (*handles[(size_t) k]);
    }
}

void CeqCurve::setBand (int channelIndex, int slot, int type, double f, double g, double q)
{
    // An out-of-range slot is ignored and leaves channel unchanged.
    if (slot < 0 || slot >= numSlots)
        return;
    channel = channelIndex;
    records[(size_t) slot] = FilterDesign::eqBand (type, f, g, q);
    bandFrequency[(size_t) slot] = f;
    invalidate();
}

void CeqCurve::setLowCut (double f)
{
    // The two low-cut sections overwrite whatever those records held.
    records[firstLowCutSlot] = FilterDesign::lowCutSection (0, f);
    records[firstLowCutSlot + 1] = FilterDesign::lowCutSection (1, f);
    lowCutFrequency = f;
    hasLowCut = true;
    invalidate();
}

void CeqCurve::clearLowCut()
{
    // Without a low cut the records may hold bands 5 and 6: leave them.
    if (! hasLowCut)
        return;
    records[firstLowCutSlot] = {};
    records[firstLowCutSlot + 1] = {};
    hasLowCut = false;
    invalidate();
}

void CeqCurve::setState (int stateWord)
{
    // Only the EQ-on and low-cut-on bits are kept; a word whose kept bits are unchanged causes no
    // redraw.
    const int word = stateWord & (eqOnBit | lowCutOnBit);
    if (word != state)
    {
        state = word;
        invalidate();
    }
}

void CeqCurve::setBandCount (int count)
{
    // Any count below six means four bands: 5 gives 4, 7 gives 6.
    bandCount = count >= numSlots ? numSlots : 4;
    invalidate();
}

void CeqCurve::selectBand (int band)
{
    selected = juce::jlimit (0, numSlots - 1, band);
    layoutHandles();
    repaint();
}

void CeqCurve::setHandlesVisible (bool shouldShow)
{
    handlesVisible = shouldShow;
    layoutHandles();
    repaint();
}

void CeqCurve::setLineColour (Curve c, juce::Colour colour)
{
    // Index 0 holds the low-cut colours, index 1 the band colours.
    lineColours[c == lowCutCurve ? 0 : 1] = colour;
    repaint();
}

void CeqCurve::setFillColour (Curve c, juce::Colour colour)
{
    fillColours[c == lowCutCurve ? 0 : 1] = colour;
    repaint();
}

void CeqCurve::setBackgroundColour (juce::Colour c)
{
    background = c;
    setOpaque (background.isOpaque());
    repaint();
}

void CeqCurve::setGridColour (juce::Colour c)
{
    grid = c;
    repaint();
}

//==============================================================================
bool CeqCurve::isCurveDrawn (Curve c) const noexcept
{
    if (c == lowCutCurve)
        return state == lowCutOnBit && hasLowCut && bandCount < numSlots;
    return true;
}

int CeqCurve::sectionsOf (Curve c, const FilterDesign::Biquad** out) const noexcept
{
    int n = 0;
    if (c == lowCutCurve)
    {
        // out must have room for numSlots pointers.
        out[n++] = &records[firstLowCutSlot];
        out[n++] = &records[firstLowCutSlot + 1];
        return n;
    }
    // With four bands the low-cut records join the band curve only when a low cut is set and the
    // state exceeds lowCutOnBit; otherwise the first bandCount records are used. With six bands
    // all six are.
    const bool withLowCut = bandCount < numSlots && hasLowCut && state > lowCutOnBit;
    const int last = bandCount < numSlots ? (withLowCut ? numSlots : bandCount) : numSlots;
    for (int k = 0; k < last; ++k)
        out[n++] = &records[(size_t) k];
    return n;
}

double CeqCurve::levelAt (Curve c, double f) const noexcept
{
    const FilterDesign::Biquad* sections[numSlots] {};
    const int n = sectionsOf (c, sections);
    // Responses combine by multiplying power, converted to a level once at the end.
    double p = 1.0;
    for (int k = 0; k < n; ++k)
        p *= FilterDesign::power (*sections[k], f);
    return FilterDesign::level (p);
}

void CeqCurve::invalidate()
{
    curvesValid = false;
    layoutHandles();
    repaint();
}

void CeqCurve::layoutHandles()
{
    for (int k = 0; k < numSlots; ++k)
    {
        auto& h = *handles[(size_t) k];
        const bool shown = isHandleVisible (k);
        if (shown)
        {
            h.setImage (isLowCutHandle (k) ? filter_drag::lowCutImage() : filter_drag::discImage (k));
            h.setBounds (getHandleBounds (k));
        }
        h.setVisible (shown);
    }
    if (handlesVisible && handles[(size_t) selected]->isVisible())
        handles[(size_t) selected]->toFront (false);
}

void CeqCurve::computeCurves()
{
    if (curvesValid)
        return;
    // Rebuilt at most once per invalidate; a zero size or an undrawn curve leaves its column
    // vector empty.
    curvesValid = true;
    const int w = getWidth();
    const int h = getHeight();
    for (int c = 0; c < 2; ++c)
    {
        auto& ys = curveY[c];
        ys.clear();
        if (w <= 0 || h <= 0 || ! isCurveDrawn ((Curve) c))
            continue;

        // Copied into one array for the array form of FilterDesign::power.
        FilterDesign::Biquad sections[numSlots];
        const FilterDesign::Biquad* pointers[numSlots] {};
        const int n = sectionsOf ((Curve) c, pointers);
        for (int k = 0; k < n; ++k)
            sections[k] = *pointers[k];

        ys.resize ((size_t) w);
        for (int k = 0; k < w; ++k)
        {
            const double f = FilterDesign::columnFrequency (k, w);
            const double v = FilterDesign::level (FilterDesign::power (sections, n, f));
            // Level v / range + 1 scaled by verticalFactor of the height, measured up from the
            // bottom, then clamped to 3 pixels outside.
            const double y = h - (v / range + 1.0) * h * verticalFactor;
            ys[(size_t) k] = (float) juce::jlimit (-(double) outside, h + (double) outside, y);
        }
    }
}

const std::vector<float>& CeqCurve::getCurveY (Curve c)
{
    computeCurves();
    return curveY[c == lowCutCurve ? 0 : 1];
}

juce::Colour CeqCurve::getDrawnLineColour (Curve c) const noexcept
{
    // The band line turns grey while the EQ-on bit is clear.
    if (c == bandsCurve && (state & eqOnBit) == 0)
        return juce::Colour (offColour);
    return lineColours[c == lowCutCurve ? 0 : 1];
}

bool CeqCurve::hasGrid() const noexcept
{
    // A grid needs more than 200 pixels of width and a colour that differs from the background.
    return getWidth() > gridMinWidth && grid != background;
}

//==============================================================================
bool CeqCurve::isLowCutHandle (int k) const noexcept
{
    return k == lowCutHandle && hasLowCut && bandCount < numSlots;
}

juce::Colour CeqCurve::bandColour (int band) noexcept
{
    return juce::Colour (bandColours[juce::jlimit (0, numSlots - 1, band)]);
}

juce::Colour CeqCurve::lowCutHandleColour() noexcept
{
    return juce::Colour (lowCutColour);
}

bool CeqCurve::isHandleVisible (int k) const noexcept
{
    if (! handlesVisible || k < 0 || k >= numSlots)
        return false;
    if (k < bandCount)
        return true;
    // Handles past bandCount are hidden, except the low-cut handle with four bands and a low cut
    // set.
    return k == lowCutHandle && hasLowCut && bandCount < numSlots;
}

float CeqCurve::handleX (int k) const noexcept
{
    // With four bands the low-cut handle follows lowCutFrequency; frequencies below 1 Hz are
    // raised to 1 to keep log10 finite.
    const bool lowCut = k == lowCutHandle && bandCount < numSlots;
    const double f = lowCut ? lowCutFrequency : bandFrequency[(size_t) k];
    return frequencyX (f > 1.0 ? f : 1.0, getWidth());
}

juce::Rectangle<int> CeqCurve::getHandleBounds (int k) const noexcept
{
    if (k < 0 || k >= numSlots)
        return {};
    // Centred on the handle's x, with its top at 0.
    const int x = (int) std::lround (handleX (k)) - handleSize / 2;
    return { x, 0, handleSize, handleSize };
}

juce::Colour CeqCurve::getHandleColour (int k) const noexcept
{
    if (k == lowCutHandle && bandCount < numSlots)
        return juce::Colour (lowCutColour);
    return juce::Colour (bandColours[juce::jlimit (0, numSlots - 1, k)]);
}

//==============================================================================
void CeqCurve::resized()
{
    // Used by handle drags: steps of the 201-step frequency scale per pixel.
    stepPerPixel = getWidth() > 0 ? frequencySteps / getWidth() : 0.0;
    invalidate();
}

void CeqCurve::paint (juce::Graphics& g)
{
    g.fillAll (background);
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    if (hasGrid())
        paintGrid (g);

    computeCurves();
    if (isCurveDrawn (bandsCurve))
        paintCurve (g, bandsCurve);
    if (isCurveDrawn (lowCutCurve))
        paintCurve (g, lowCutCurve);

    // The discs are the handle children, drawn over this.
    for (int k = 0; k < numSlots; ++k)
        if (k != selected && isHandleVisible (k))
            paintHandleLine (g, k);
    if (isHandleVisible (selected))
        paintHandleLine (g, selected);
}

void CeqCurve::paintGrid (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour (grid);

    // Lines at 20-90 Hz, 100-900 Hz and 1-9 kHz; 10 and 20 kHz are held at the last column, which
    // keeps 20 kHz (x = w) visible.
    for (double decade : { 10.0, 100.0, 1000.0 })
        for (int i = 1; i <= 9; ++i)
            if (decade * i >= 20.0 && decade * i <= 20000.0)
                g.fillRect ((int) frequencyX (decade * i, w), 0, 1, h);
    for (double f : { 10000.0, 20000.0 })
        g.fillRect (juce::jmin (w - 1, (int) frequencyX (f, w)), 0, 1, h);

    g.fillRect (2, h / 2 - 1, w - 4, 2);
    // Rows are range * 0.2 below a range of 100, else range * 0.1: range 40 gives 8 rows, so 7
    // lines at h / 8, drawn only when h is at least 24.
    const int n = range < 100 ? (int) (range * 0.4 / 2) : (int) (range * 0.4 / 4);
    if (n > 0 && 3 * n <= h)
        for (int j = 1; j < n; ++j)
            g.fillRect (0, j * h / n, w, 1);
}

void CeqCurve::paintCurve (juce::Graphics& g, Curve c)
{
    const auto& ys = curveY[c == lowCutCurve ? 0 : 1];
    const int w = (int) ys.size();
    if (w < 1)
        return;

    const float mid = (float) getHeight() * 0.5f;
    juce::Path p;
    // The path starts at column 0, continues from column 2 and stops at the first column above 48
    // kHz.
    p.startNewSubPath (0.0f, ys[0]);
    for (int k = 2; k < w; ++k)
    {
        if (FilterDesign::columnFrequency (k, w) > highestFrequency)
            break;
        p.lineTo ((float) k, ys[(size_t) k]);
    }
    // Closed along the horizontal middle, so the fill lies between the curve and the middle line.
    p.lineTo ((float) w, mid);
    p.lineTo (0.0f, mid);
    p.closeSubPath();

    const bool off = c == bandsCurve && (state & eqOnBit) == 0;
    // A band curve with the EQ off is filled grey at half alpha.
    g.setColour (off ? juce::Colour (offColour).withAlpha (0.5f) : fillColours[c == lowCutCurve ? 0 : 1]);
    g.fillPath (p);
    g.setColour (getDrawnLineColour (c));
    g.strokePath (p, juce::PathStrokeType (strokeWidth));
}

void CeqCurve::paintHandleLine (juce::Graphics& g, int k)
{
    const auto box = getHandleBounds (k);
    g.setColour (getHandleColour (k));
    // The line runs from y 14 to the bottom, under the handle disc, and only when the component is
    // taller than 14 pixels.
    if (getHeight() > 14)
        g.fillRect (box.getCentreX(), 14, 1, getHeight() - 14);
}
