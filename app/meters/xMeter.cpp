/*
 * A vertical meter bar. setLevel turns a dB value into a count of unlit pixels from the top, and
 * place stores that count and repaints only when it changes. paint fills the rectangle from
 * getLitArea with a gradient chosen by kind. resized runs place again, so a bar that has had a
 * level keeps its dB reading at any height.
 */
#include "app/meters/xMeter.h"

namespace
{
    const juce::Colour yellow { 0xffffff00 };
    const juce::Colour red { 0xffff0000 };
    const juce::Colour accent { 0xff42f2e8 };

    constexpr float colourLine = 0.9f;   // fractions of the height, from the top
    constexpr float yellowLine = 0.1f;
}

xMeter::xMeter()
{
    setInterceptsMouseClicks (false, false);
    setOpaque (false);
}

void xMeter::setKind (int newKind)
{
    if (kind != newKind)
    {
        kind = newKind;
        repaint();
    }
}

void xMeter::setColour (juce::Colour newColour)
{
    if (colour != newColour)
    {
        colour = newColour;
        repaint();
    }
}

void xMeter::setLevel (float dB)
{
    levelDb = dB;
    hasLevel = true;
    place();
}

void xMeter::resized()
{
    if (hasLevel)
        place();
}

void xMeter::place()
{
    const float h = static_cast<float> (getHeight());
    // Example: with a floor of -80 and a height of 200, -20 dB gives -20 / -80 x 200 = 50 unlit
    // pixels, and 0 dB gives 0, a full bar. A floor of 0 or above always gives an empty bar, which
    // also keeps the division away from zero.
    const float newPosition = (levelDb <= floor || floor >= 0.0f) ? h : levelDb / floor * h;

    if (newPosition != position)
    {
        position = newPosition;
        repaint();
    }
}

juce::Rectangle<float> xMeter::getLitArea() const noexcept
{
    const float w = static_cast<float> (getWidth());
    const float h = static_cast<float> (getHeight());
    // Clamping turns the negative positions of levels above 0 dB into a full bar and keeps the lit
    // height from going negative.
    const float unlit = juce::jlimit (0.0f, h, position);

    if (kind == reduction || kind == fadingReduction)
        return { 0.0f, 0.0f, w, h - unlit };

    return { 0.0f, unlit, w, h - unlit };
}

void xMeter::paint (juce::Graphics& g)
{
    const auto lit = getLitArea();
    if (lit.isEmpty())
        return;

    if (kind == reduction || kind == fadingReduction)
        paintReduction (g, lit);
    else
        paintLevel (g, lit);
}

void xMeter::paintLevel (juce::Graphics& g, juce::Rectangle<float> lit)
{
    const float h = static_cast<float> (getHeight());
    const float yellowY = h * yellowLine;

    g.setGradientFill (juce::ColourGradient (colour, 0.0f, h * colourLine, yellow, 0.0f, yellowY, false));
    // The lower fill stops at the 10 % line; the span above it gets its own yellow-to-red
    // gradient.
    g.fillRect (lit.withTop (juce::jmax (lit.getY(), yellowY)));

    if (lit.getY() < yellowY)
    {
        g.setGradientFill (juce::ColourGradient (yellow, 0.0f, yellowY, red, 0.0f, 0.0f, false));
        g.fillRect (lit.withBottom (yellowY));
    }
}

void xMeter::paintReduction (juce::Graphics& g, juce::Rectangle<float> lit)
{
    const float h = static_cast<float> (getHeight());

    if (kind == reduction)
        g.setGradientFill (juce::ColourGradient (colour, 0.0f, 0.0f, accent, 0.0f, h, false));
    else
        g.setGradientFill (juce::ColourGradient (red.withAlpha (0.0f), 0.0f, -h, red, 0.0f, h, false));

    g.fillRect (lit);
}
