/*
 * Turns a parameter's value into four digit glyphs, a decimal point and a sign, and draws them as
 * seven-segment digits. SevenSegmentReading::of does all the rounding and fitting, and glyph()
 * turns the stored integer into one image per digit. SevenSegmentDisplay stores a reading,
 * repaints when it changes, and paints or spells out those glyphs. Cval7seg puts an invisible
 * xRotary over a display so that dragging sets the parameter, and update() then shows the new
 * value.
 */
#include "views/effects/SevenSegment.h"

#include "model/Cparam.h"

#include <cmath>

namespace
{
    constexpr int digitPitch = 12;
    constexpr int pointX[3] = { 11, 23, 35 };

    // Segments a-g of each digit, bit 0 = a (top) ... bit 6 = g (middle).
    constexpr unsigned char segmentsOf[12] = { 0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f, 0x00, 0x40 };

    long long power10 (int n) { long long p = 1; while (n-- > 0) p *= 10; return p; }
}

//==============================================================================
SevenSegmentReading SevenSegmentReading::of (double value, int decimals) noexcept
{
    SevenSegmentReading r;
    if (! std::isfinite (value))
        return r;
    // Decimals outside 0-3 are clamped; power10 of a negative count would return 1.
    int places = juce::jlimit (0, 3, decimals);
    double magnitude = std::abs (value);
    long long n = std::llround (magnitude * (double) power10 (places));
    // A value that rounds to zero shows no sign (-0.0001 with 2 decimals reads as 0). A sign takes
    // the first digit, which leaves three for the magnitude.
    r.negative = value < 0.0 && n != 0;
    const long long limit = r.negative ? 999 : 9999;

    // Decimals are dropped one at a time until the rounded magnitude fits. For example, 123.456
    // with 3 decimals gives 123456, then 12346, then 1235, which fits with point 2 and shows
    // "123.5".
    while (n > limit && places > 0)
        n = std::llround (magnitude * (double) power10 (--places));
    // Even with no decimals the value is too large, for example 20000 with 0 decimals. In
    // thousands that is 20, and the loop goes 20000, then 2000 with 2 places, so it shows "20.00".
    if (n > limit)
    {
        // In thousands, with as many decimals as fit.
        magnitude /= 1000.0;
        places = 3;
        n = std::llround (magnitude * 1000.0);
        while (n > limit && places > 0)
            n = std::llround (magnitude * (double) power10 (--places));
    }
    // Caps the magnitude in case even thousands with no decimals do not fit.
    r.value = (int) std::min (n, limit);
    // Two places gives point 2, which sits right of digit 1, so 1235 shows as "12.35".
    r.point = places > 0 ? 4 - places : 0;
    return r;
}

int SevenSegmentReading::decimalsOf (const char* format) noexcept
{
    if (format == nullptr)
        return 0;
    // Takes the first '.' that is followed by a digit, so "%+.2f" gives 2. A format with no
    // precision gives 0.
    for (const char* c = format; *c != 0; ++c)
        if (*c == '.' && c[1] >= '0' && c[1] <= '9')
            return c[1] - '0';
    return 0;
}

bool SevenSegmentReading::ofParameter (const Cparam& p, SevenSegmentReading& out) noexcept
{
    const auto& d = p.getDefinition();
    // Returns before touching out, so the caller keeps its previous reading.
    if (d.type == ParamType::Enum || d.type == ParamType::String)
        return false;
    out = of (p.getValue(), decimalsOf (d.format));
    return true;
}

int SevenSegmentReading::glyph (int i) const noexcept
{
    if (i < 0 || i > 3)
        return blank;
    if (i == 0 && negative)
        return sign;
    constexpr int weight[4] = { 1000, 100, 10, 1 };
    // Clamps the value so a bad reading cannot produce a digit above 9.
    const int v = juce::jlimit (0, 9999, value);
    // Leading zeros are dark up to the units digit, which is the one before
    // the point (the last one when no point is lit).
    const int unitsDigit = point > 0 ? point - 1 : 3;
    // For example, -5.0 with 1 decimal has value 50, point 3 and units digit 2. Digit 0 is the
    // sign, digit 1 is blank because 50 < 100, and the result reads "- 5.0".
    if (i < unitsDigit && v < weight[i])
        return blank;
    return (v / weight[i]) % 10;
}

//==============================================================================
SevenSegmentDisplay::SevenSegmentDisplay (juce::Colour litColour) : lit (litColour)
{
    setInterceptsMouseClicks (false, false);
    setSize (width, height);
}

void SevenSegmentDisplay::setReading (const SevenSegmentReading& r)
{
    // Skips the repaint when nothing visible would change.
    if (r == reading)
        return;
    reading = r;
    repaint();
}

void SevenSegmentDisplay::showParameter (const Cparam* p)
{
    SevenSegmentReading r;
    if (p != nullptr && SevenSegmentReading::ofParameter (*p, r))
        setReading (r);
}

juce::String SevenSegmentDisplay::getText() const
{
    juce::String s;
    for (int i = 0; i < 4; ++i)
    {
        const int g = reading.glyph (i);
        s << (g == SevenSegmentReading::sign ? juce::String ("-") : g == SevenSegmentReading::blank ? juce::String (" ") : juce::String (g));
        // Point p is written after digit p - 1, which matches where paint() puts it.
        if (i < 3 && reading.point == i + 1)
            s << ".";
    }
    return s;
}

void SevenSegmentDisplay::paint (juce::Graphics& g)
{
    // Unlit segments are a dim version of the lit colour, so every digit outline stays faintly
    // visible.
    const auto dark = lit.withMultipliedBrightness (0.18f).withAlpha (0.9f);
    const float w = 8.0f, h = (float) height - 2.0f, t = 1.6f;
    for (int i = 0; i < 4; ++i)
    {
        const unsigned char on = segmentsOf[reading.glyph (i)];
        const float x = (float) (digitPitch * i) + 1.5f, y = 1.0f, mid = y + h / 2.0f;
        const juce::Rectangle<float> segments[7] = {
            { x + t, y, w - 2 * t, t },              // a
            { x + w - t, y + t, t, h / 2 - 1.5f * t }, // b
            { x + w - t, mid + t / 2, t, h / 2 - 1.5f * t }, // c
            { x + t, y + h - t, w - 2 * t, t },      // d
            { x, mid + t / 2, t, h / 2 - 1.5f * t },  // e
            { x, y + t, t, h / 2 - 1.5f * t },        // f
            { x + t, mid - t / 2, w - 2 * t, t },     // g
        };
        for (int s = 0; s < 7; ++s)
        {
            g.setColour ((on >> s) & 1 ? lit : dark);
            g.fillRect (segments[s]);
        }
    }
    // Each of the three points is lit or dark, and at most one is lit.
    for (int p = 0; p < 3; ++p)
    {
        g.setColour (reading.point == p + 1 ? lit : dark);
        g.fillRect ((float) pointX[p], (float) height - 3.0f, 1.8f, 1.8f);
    }
}

//==============================================================================
Cval7seg::Cval7seg() : display (juce::Colour (0xffff3a2a))
{
    setName ("Cval7seg");
    // The thumb is made transparent so that only the digits show. The knob is added after the
    // display, so it lies on top and receives the drag.
    knob.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (display);
    addAndMakeVisible (knob);
    setSize (width, height);
}

void Cval7seg::setParam (Cparam* p)
{
    knob.setParam (p);
    update();
}

void Cval7seg::update()
{
    knob.update();
    display.showParameter (knob.getParam());
}

void Cval7seg::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff080808));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    g.setColour (juce::Colour (0xff505050));
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.5f), 3.0f, 1.0f);
}

void Cval7seg::resized()
{
    display.setTopLeftPosition (4, 4);
    // The knob covers the whole control, and the display sits inside the 4-pixel frame.
    knob.setBounds (getLocalBounds());
}
