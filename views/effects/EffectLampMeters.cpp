/*
 * Three lamp and bar meters for effect windows, all using cached round-lamp pictures from
 * roundLamp. Cvntroommtr turns raw stream levels into two bars that fall at a limited rate,
 * Cledrnd lights at most one lamp of a column, and Ccombimtr drives 21 lamps in one of three
 * display modes. Its GR and PEAK modes also record a lamp number in index.
 */
#include "views/effects/EffectLampMeters.h"

#include "app/controls/ControlArtwork.h"

#include <cmath>

namespace
{
    // The kind is shifted to bit 20 and above, and the variant is ORed in unshifted below it.
    constexpr juce::int64 artKey (int kind, int variant)
    {
        // Tag 0x5a names our artwork in the image cache; 0x33 these meters.
        return (juce::int64 (0x5a) << 56) | (juce::int64 (0x33) << 48) | (juce::int64 (kind) << 20) | variant;
    }

    juce::Image roundLamp (juce::Colour colour, bool on, int size)
    {
        // The variant packs the colour's RGB (alpha dropped) times 4, the on state as 2 and a size
        // over 8 as 1, so each combination gets its own cached picture.
        return ControlArtwork::cachedImage (artKey (1, (int) (colour.getARGB() & 0xffffff) * 4 + (on ? 1 : 0) * 2 + (size > 8 ? 1 : 0)),
                                            size, size, [=] (juce::Graphics& g)
        {
            const auto r = juce::Rectangle<float> ((float) size, (float) size).reduced (0.5f);
            // An off lamp uses the same colour at 22% brightness, so lit and dark lamps of one
            // colour still match.
            const auto body = on ? colour : colour.withMultipliedBrightness (0.22f);
            g.setGradientFill (juce::ColourGradient (body.brighter (on ? 0.6f : 0.2f), r.getCentreX() - 1.5f, r.getCentreY() - 1.5f,
                                                     body, r.getRight(), r.getBottom(), true));
            g.fillEllipse (r);
            g.setColour (juce::Colour (0xff101010));
            g.drawEllipse (r, 1.0f);
        });
    }

    constexpr juce::uint32 bandColours[5] = { 0xffff4a3a, 0xffffa030, 0xfff6e040, 0xff50e060, 0xff40b8ff };
}

//==============================================================================
Cvntroommtr::Cvntroommtr()
{
    setName ("Cvntroommtr");
    setInterceptsMouseClicks (false, false);
    for (auto& b : bars)
    {
        b.setKind (xMeter::level);
        b.setFloor (floorDb);
        b.setLevel (floorDb);
        addAndMakeVisible (b);
    }
}

void Cvntroommtr::setLevels (int16_t left, int16_t right)
{
    const int16_t raw[2] = { left, right };
    for (size_t i = 0; i < 2; ++i)
    {
        // Raw units are 1/256 dB: -1536 gives -6 dB, and anything under -60 dB reads as the floor.
        const float dB = juce::jmax (floorDb, (float) raw[i] / 256.0f);
        // A rise shows at once, but a fall is limited: from -6 dB, a new -30 dB shows -9 dB, then
        // -12, and so on.
        shown[i] = juce::jmax (dB, shown[i] - fallPerRecord);
        bars[i].setLevel (shown[i]);
    }
}

void Cvntroommtr::rest()
{
    for (size_t i = 0; i < 2; ++i)
    {
        shown[i] = floorDb;
        bars[i].setLevel (floorDb);
    }
}

void Cvntroommtr::resized()
{
    // Two equal bars with a 2 px gap: a width of 44 gives bars 21 wide at x 0 and x 23.
    const int w = (getWidth() - 2) / 2;
    bars[0].setBounds (0, 0, w, getHeight());
    bars[1].setBounds (w + 2, 0, w, getHeight());
}

//==============================================================================
Cledrnd::Cledrnd (int numLamps, int lampStyle) : count (juce::jmax (0, numLamps)), style (juce::jlimit (0, 3, lampStyle))
{
    setName ("Cledrnd");
    setInterceptsMouseClicks (false, false);
    // The height reaches the last lamp's top plus its size: five lamps in style 0 give 46 + 10 + 1
    // = 57.
    setSize (lampSize + 2, lampY (count - 1) + lampSize + 1);
}

int Cledrnd::lampY (int i) const noexcept
{
    return (int) std::trunc (i * (style < 2 ? 11.7 : 29.0));
}

void Cledrnd::setLit (int index)
{
    // Any index outside 0..count-1 means no lamp is lit; a repaint happens only on a real change.
    const int n = index >= 0 && index < count ? index : -1;
    if (n == lit)
        return;
    lit = n;
    repaint();
}

void Cledrnd::paint (juce::Graphics& g)
{
    const auto colour = juce::Colour ((style % 2) == 0 ? 0xffffb020u : 0xffff3a2au);
    for (int i = 0; i < count; ++i)
        g.drawImageAt (roundLamp (colour, i == lit, lampSize), 1, lampY (i));
}

//==============================================================================
Ccombimtr::Ccombimtr (int band)
{
    setName ("Ccombimtr");
    setInterceptsMouseClicks (false, false);
    const int k = juce::jlimit (0, 4, band);
    const auto colour = juce::Colour (bandColours[k]);
    for (int i = 0; i < numLamps; ++i)
    {
        lamps.push_back (std::make_unique<gui_meter_led> (5 + k));
        lamps.back()->setImages (roundLamp (colour, true, 8), roundLamp (colour, false, 8));
        addAndMakeVisible (*lamps.back());
    }
    setSize (12, numLamps * lampPitch + 2);
}

void Ccombimtr::reset()
{
    for (auto& l : lamps)
        l->setOn (false);
    index = numLamps - 1;
}

void Ccombimtr::showReduction (double gainDb, double v)
{
    // The gain's lamp, then the reduction below it; lamps above the gain stay as they are.
    const int top = juce::jlimit (0, numLamps - 1, 10 - (int) std::trunc (gainDb - 0.5));
    const int bottom = juce::jlimit (0, numLamps - 1, top - (int) std::trunc (6.0 * v + 0.5));
    for (int i = top; i < numLamps; ++i)
        lamps[(size_t) i]->setOn (i == top || i <= bottom);
    index = top;
}

void Ccombimtr::showPeak (double v)
{
    static constexpr double thresholds[numLamps] = { -0.2, -2, -4, -6, -8, -10, -12, -15, -18, -21, -24, -27,
                                                     -30, -33, -36, -39, -42, -45, -48, -51, -54 };
    // Converts the linear level to dB, with zero or negative input read as -100 dB. For example,
    // 0.5 gives about -6.02 dB, which first passes the -8 threshold, so c is 4 and lamps 5..20
    // turn on.
    const double level = v > 0.0 ? 20.0 * std::log10 (v) : -100.0;
    int c = 0;
    while (c < numLamps && ! (level > thresholds[c]))
        ++c;
    // The lamp at c keeps its state (left open); all others follow c.
    for (int i = 0; i < numLamps; ++i)
        if (i != c)
            lamps[(size_t) i]->setOn (i > c);
    // When no threshold is passed, c is 21, every lamp goes off and index becomes 20, the bottom
    // lamp.
    index = juce::jmin (c, numLamps - 1);
}

void Ccombimtr::showSbc (double v)
{
    // Zero lights lamp 10, the middle one, and 1 lights lamp 16; a result outside 0..20 lights
    // none.
    const int on = (int) std::trunc (6.0 * v + 0.5) + 10;
    for (int i = 0; i < numLamps; ++i)
        lamps[(size_t) i]->setOn (i == on);
}

void Ccombimtr::resized()
{
    for (int i = 0; i < numLamps; ++i)
        lamps[(size_t) i]->setBounds (2, 1 + i * lampPitch, getWidth() - 4, lampPitch - 1);
}
