/*
 * Implements a meter of one or two bars whose type picks a row of a constant table fixing floor,
 * bar kind, colour and tick count. setValue converts raw 1/256 dB values to dB and hands them to
 * level ballistics (types 0-1) or to the reduction mapping. Each path keeps a stored value per bar
 * and pushes a display level into the xMeter bar, or resets everything to the floor while no mixer
 * is connected. resized splits the bar area beside an optional left scale into centred bars and
 * caches the division height that paint uses for ticks and labels.
 */
#include "app/meters/gMeter.h"

#include "model/LinkStatus.h"

namespace
{
    struct TypeInfo
    {
        float floor;
        int barKind;
        juce::uint32 colour;
        int divisions;
    };

    constexpr juce::uint32 green = 0xff00ec27;
    constexpr juce::uint32 red = 0xffff0000;
    constexpr juce::uint32 blue = 0xff2070ff;

    constexpr TypeInfo types[gMeter::numTypes] = {
        { -70.0f, xMeter::levelAlt,        green, 7 },
        { -70.0f, xMeter::levelAlt,        green, 7 },
        { -60.0f, xMeter::fadingReduction, red,   6 },
        { -18.0f, xMeter::fadingReduction, red,   6 },
        { -12.0f, xMeter::reduction,       blue,  6 },
        { -9.0f,  xMeter::fadingReduction, red,   6 },
        { -30.0f, xMeter::fadingReduction, red,   6 },
    };

    const TypeInfo& infoOf (int type) noexcept
    {
        // Out-of-range types clamp to the nearest row; type 9, for example, reads row 6.
        return types[juce::jlimit (0, gMeter::numTypes - 1, type)];
    }

    constexpr float fastFall = 3.0f;   // dB per update while far above the new value
    constexpr float slowFall = 1.0f;
    constexpr float steepRange = -10.0f;   // 0 to -10 dB get twice the height per dB

    constexpr int labelWidth = 16;
    constexpr int sidePad = 3;
    constexpr int barGap = 2;
    constexpr int widestBar = 10;
    constexpr int thinWidth = 6;       // up to this width a meter is a bare bar

    const juce::Colour darkBackground { 0xff111111 };
    const juce::Colour lightBackgroundColour { 0xff848688 };
    const juce::Colour track { 0xff000000 };
}

// Every initialiser clamps the type through jlimit or infoOf. topMargin is 5 only for the framed
// types 0-4, so thin bars fill their full height.
gMeter::gMeter (int meterType)
    : type (juce::jlimit (0, numTypes - 1, meterType)),
      floor (infoOf (meterType).floor),
      topMargin (meterType <= 4 ? 5 : 0),
      divisions (infoOf (meterType).divisions)
{
    const auto& info = infoOf (type);
    const auto colour = juce::Colour (info.colour);

    for (int b = 0; b < maxBars; ++b)
    {
        bars[b].setKind (info.barKind);
        // Level bars are drawn at half alpha, while reduction bars use the full colour.
        bars[b].setColour (isLevelMeter() ? colour.withAlpha (0.5f) : colour);
        bars[b].setFloor (floor);
        addChildComponent (bars[b]);
        stored[b] = floor;
    }

    // Only bar 0 starts visible; setMeterCount(2) shows bar 1.
    bars[0].setVisible (true);
    setInterceptsMouseClicks (false, false);
    setOpaque (true);   // paints its whole area: a bar's repaint stops here, not at the page
    resetToFloor();
}

void gMeter::setLightBackground (bool shouldBeLight)
{
    if (lightBackground != shouldBeLight)
    {
        lightBackground = shouldBeLight;
        repaint();
    }
}

void gMeter::setScaleLeft (bool shouldShowScale)
{
    if (scaleLeft != shouldShowScale)
    {
        scaleLeft = shouldShowScale;
        resized();
        repaint();
    }
}

void gMeter::setMeterCount (int count)
{
    // Any count other than 2 means one bar; a change re-lays out the bars and repaints.
    const int n = count == 2 ? 2 : 1;
    if (meterCount != n)
    {
        meterCount = n;
        bars[1].setVisible (meterCount == 2);
        resized();
        repaint();
    }
}

float gMeter::getStoredValue (int bar) const noexcept
{
    // barIndex maps every value except 1 to bar 0, so a bad index never reads past the arrays.
    return stored[barIndex (bar)];
}

//==============================================================================
void gMeter::setValue (int16_t raw, int bar)
{
    // A raw value of -2560 gives -10 dB.
    const float v = static_cast<float> (raw) * dbPerRaw;

    if (isLevelMeter())
        setLevelValue (v, barIndex (bar));
    else
        setReductionValue (v, barIndex (bar));
}

float gMeter::levelDisplay (float s) noexcept
{
    // The range 0 to -10 dB doubles (-5 shows as -10), and below that the value shifts down 10 dB
    // (-30 shows as -40). Both pieces meet at -20, so the display is continuous.
    return s > steepRange ? 2.0f * s : s + steepRange;
}

void gMeter::setLevelValue (float v, int b)
{
    float& s = stored[b];

    // A higher value replaces the stored one at once. Otherwise the stored value falls 3 dB while
    // the new value is more than 3 below it, then 1 dB: with stored -10 and new -20 it goes to
    // -13, and with stored -18 it goes to -19. The fall stops once it is at or below the floor.
    if (v > s)
        s = v;
    else if (s > floor && v < s - fastFall)
        s -= fastFall;
    else if (s > floor && v < s - slowFall)
        s -= slowFall;

    // While no mixer is connected, the reset overwrites the stored value just computed, so nothing
    // builds up.
    if (! isMixerConnected())
    {
        resetToFloor();
        return;
    }

    bars[b].setLevel (levelDisplay (s));
}

void gMeter::setReductionValue (float v, int b)
{
    // The value becomes floor - v, kept at or below 0. With floor -18, v -6 gives -12, v 0 gives
    // the floor, and v -20 gives 0.
    float x = juce::jmin (0.0f, floor - v);

    if (x < floor)
    {
        bars[b].setLevel (floor);
        x = floor;
    }

    if (x != stored[b])
        stored[b] = x;

    if (! isMixerConnected())
    {
        resetToFloor();
        return;
    }

    bars[b].setLevel (x);
}

void gMeter::resetToFloor()
{
    for (int b = 0; b < maxBars; ++b)
    {
        stored[b] = floor;
        bars[b].setLevel (floor);
    }
}

//==============================================================================
juce::StringArray gMeter::scaleLabels (int meterType)
{
    // Level types have seven labels for their seven divisions, and reduction types have six for
    // six. Thin types 5-6 return an empty list, so paint draws no labels for them.
    switch (meterType)
    {
        case 0:
        case 1: return { " 0", " -5", "-10", "-20", "-30", "-40", "-50" };
        case 2: return { " 10", " 20", " 30", " 40", " 50", " 60" };
        case 3: return { "  3", "  6", "  9", " 12", " 15", " 18" };
        case 4: return { "  2", "  4", "  6", "  8", " 10", " 12" };
        default: return {};
    }
}

juce::Rectangle<int> gMeter::barArea() const noexcept
{
    // Thin types, or any meter 6 px wide or less, use the whole component. Otherwise the area is
    // inset: at width 47 with a scale, left is 19 and the width is 25.
    if (isThin() || getWidth() <= thinWidth)
        return getLocalBounds();

    const int left = (scaleLeft ? labelWidth : 0) + sidePad;
    return { left, topMargin, juce::jmax (0, getWidth() - left - sidePad), juce::jmax (0, getHeight() - 2 * topMargin) };
}

int gMeter::tickY (int tick) const noexcept
{
    return topMargin + juce::roundToInt (divisionHeight * static_cast<float> (tick));
}

void gMeter::resized()
{
    const auto area = barArea();
    // With height 200, the margins leave 190 px, so seven divisions are about 27.14 px each; tickY
    // rounds multiples of this.
    divisionHeight = static_cast<float> (area.getHeight()) / static_cast<float> (divisions);

    if (isThin() || getWidth() <= thinWidth)
    {
        bars[0].setBounds (area);
        bars[1].setBounds (area);
        return;
    }

    const int n = meterCount;
    // With the 25 px area and two bars, (25 - 2) / 2 = 11 clamps to 10. The total is 22, so the
    // bars start at x 20 and are centred.
    const int barWidth = juce::jlimit (1, widestBar, (area.getWidth() - barGap * (n - 1)) / n);
    const int total = barWidth * n + barGap * (n - 1);
    int x = area.getX() + (area.getWidth() - total) / 2;

    for (int b = 0; b < n; ++b, x += barWidth + barGap)
        bars[b].setBounds (x, area.getY(), barWidth, area.getHeight());
}

void gMeter::paint (juce::Graphics& g)
{
    g.fillAll (lightBackground ? lightBackgroundColour : darkBackground);

    // The black track covers both bars and the gap between them, and the ticks below stop one
    // pixel short of it on each side.
    auto lit = bars[0].getBounds();
    if (meterCount == 2)
        lit = lit.getUnion (bars[1].getBounds());

    g.setColour (track);
    g.fillRect (lit);

    if (isThin() || getWidth() <= thinWidth)
        return;

    const auto area = barArea();
    const auto ink = lightBackground ? juce::Colour (0xff111111) : juce::Colour (0xff848688);
    g.setColour (ink);

    for (int k = 0; k <= divisions; ++k)
    {
        const int y = tickY (k);
        g.fillRect (area.getX(), y, juce::jmax (0, lit.getX() - 1 - area.getX()), 1);
        g.fillRect (lit.getRight() + 1, y, juce::jmax (0, area.getRight() - lit.getRight() - 1), 1);
    }

    if (! scaleLeft)
        return;

    const auto labels = scaleLabels (type);
    // Level labels start at the top tick (0 dB), while reduction labels start one tick lower. Each
    // label is centred on its tick, 5 px above and 5 px below.
    const int firstTick = isLevelMeter() ? 0 : 1;
    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));

    for (int i = 0; i < labels.size(); ++i)
        g.drawText (labels[i], 0, tickY (firstTick + i) - 5, labelWidth, 10, juce::Justification::centredRight, false);
}
