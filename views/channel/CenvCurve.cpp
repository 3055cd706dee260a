/*
 * Draws a side-chain filter's response as a filled shape from the bottom edge, with a one-pixel
 * vertical marker at the filter frequency. setFilter rebuilds the biquad through
 * FilterDesign::sideChain; paint samples levelAt through yAt once per column.
 */
#include "views/channel/CenvCurve.h"

#include <cmath>

namespace
{
    constexpr double lowestMarkerFrequency = 0.00001;
    constexpr float outside = 3.0f;   // how far a drawn curve may leave the component
}

CenvCurve::CenvCurve()
{
    setInterceptsMouseClicks (false, false);
}

void CenvCurve::setFilter (int type, double f)
{
    // A non-finite or near-zero frequency becomes 1e-5 Hz, keeping the logarithm in markerX
    // finite; that marker lies left of the component and is not drawn.
    frequency = f > lowestMarkerFrequency && std::isfinite (f) ? f : lowestMarkerFrequency;
    section = FilterDesign::sideChain (type, frequency);
    repaint();
}

void CenvCurve::setLineColour (juce::Colour c)
{
    lineColour = c;
    // Resets the fill; call setFillColour afterwards for a different fill.
    fillColour = c.withAlpha (0.5f);
    repaint();
}

void CenvCurve::setFillColour (juce::Colour c)
{
    fillColour = c;
    repaint();
}

void CenvCurve::setBackgroundColour (juce::Colour c)
{
    background = c;
    repaint();
}

double CenvCurve::levelAt (double f) const noexcept
{
    return FilterDesign::level (FilterDesign::power (section, f));
}

float CenvCurve::yAt (int column) const noexcept
{
    const int w = getWidth();
    const double h = getHeight();
    const double v = levelAt (FilterDesign::columnFrequency (column, w));
    // v 0 lands at 0.3 h, v -40 at the bottom, v +40 at -0.4 h, which the clamp holds at -3.
    const double y = h - (v / divisor + 1.0) * h * verticalScale;
    return (float) juce::jlimit (-(double) outside, h + outside, y);
}

int CenvCurve::markerX() const noexcept
{
    // 20 Hz maps to 0 and 20 kHz to the width; for example 632 Hz on width 300 gives log(31.6) /
    // log(1000) = 0.5, so x = 150.
    return (int) std::lround (getWidth() * std::log (frequency / 20.0) / std::log (1000.0));
}

void CenvCurve::paint (juce::Graphics& g)
{
    g.fillAll (background);
    const int w = getWidth();
    const int h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    juce::Path p;
    // The shape is closed along the bottom edge, so the stroke outlines the base as well.
    p.startNewSubPath (0.0f, (float) h);
    for (int i = 0; i < w; ++i)
        p.lineTo ((float) i, yAt (i));
    p.lineTo ((float) (w - 1), (float) h);
    p.closeSubPath();

    g.setColour (fillColour);
    g.fillPath (p);
    g.setColour (lineColour);
    g.strokePath (p, juce::PathStrokeType (strokeWidth));

    const int x = markerX();
    if (x >= 0 && x < w)
        g.fillRect (x, 0, 1, h);
}
