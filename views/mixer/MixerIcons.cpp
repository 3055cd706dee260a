/*
 * Draws the mixer page's tab icons and strip switch icons into fresh transparent square images on
 * each call. tabIcon() frames a 36 x 36 tile and adds a symbol chosen by tab number. switchIcon()
 * lays a dark 28 x 28 tile under its symbol. In both, the symbol's colour comes from the
 * highlighted or on flag.
 */
#include "views/mixer/MixerIcons.h"

namespace
{
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr juce::uint32 idle = 0xff9a9a9a;

    juce::Image blank (int size)
    {
        return juce::Image (juce::Image::ARGB, size, size, true);
    }

    // Fits the text on one centred line and lets it shrink horizontally to 60 percent before it
    // would be cut.
    void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height)
    {
        g.setFont (juce::Font ("Arial", height, juce::Font::bold));
        g.drawFittedText (text, area.toNearestInt(), juce::Justification::centred, 1, 0.6f);
    }
}

juce::Image MixerIcons::tabIcon (int tab, bool highlighted)
{
    constexpr int size = 36;
    auto image = blank (size);
    juce::Graphics g (image);
    const auto colour = juce::Colour (highlighted ? accent : idle);
    const juce::Rectangle<float> r (3.0f, 3.0f, 30.0f, 30.0f);
    g.setColour (colour);
    g.drawRoundedRectangle (r, 5.0f, 1.5f);

    // Tab numbers outside 0 to 9 fall to the default case and give only the frame.
    switch (tab)
    {
        case 0:   // mixer: three faders
            for (int k = 0; k < 3; ++k)
            {
                // The faders sit at x 10, 18 and 26. Each cap is 5 pixels lower than the one
                // before, at y 12, 17 and 22.
                const float x = 10.0f + 8.0f * (float) k;
                g.drawLine (x, 9.0f, x, 27.0f, 1.2f);
                g.fillRect (x - 3.0f, 12.0f + 5.0f * (float) k, 6.0f, 3.0f);
            }
            break;
        case 1: drawCaption (g, "CH", r, 13.0f); break;
        case 2:   // input: a plug
            g.fillEllipse (12.0f, 10.0f, 12.0f, 12.0f);
            g.fillRect (16.5f, 22.0f, 3.0f, 6.0f);
            break;
        case 3:   // gate: a step
        {
            juce::Path p;
            // Runs flat along the bottom from x 8 to 17, rises straight up, then climbs diagonally
            // to the top right.
            p.startNewSubPath (8.0f, 27.0f);
            p.lineTo (17.0f, 27.0f);
            p.lineTo (17.0f, 18.0f);
            p.lineTo (28.0f, 8.0f);
            g.strokePath (p, juce::PathStrokeType (2.0f));
            break;
        }
        case 4:   // EQ: a bell
        {
            juce::Path p;
            p.startNewSubPath (7.0f, 22.0f);
            // The two cubic halves meet at the peak (18, 9) and return to the baseline at y 22 on
            // both sides.
            p.cubicTo (14.0f, 22.0f, 15.0f, 9.0f, 18.0f, 9.0f);
            p.cubicTo (21.0f, 9.0f, 22.0f, 22.0f, 29.0f, 22.0f);
            g.strokePath (p, juce::PathStrokeType (2.0f));
            break;
        }
        case 5:   // compressor: a knee
        {
            juce::Path p;
            p.startNewSubPath (8.0f, 28.0f);
            p.lineTo (18.0f, 16.0f);
            p.lineTo (28.0f, 12.0f);
            g.strokePath (p, juce::PathStrokeType (2.0f));
            break;
        }
        case 6:   // sends: arrows
            for (int k = 0; k < 3; ++k)
                g.drawArrow ({ 8.0f, 11.0f + 7.0f * (float) k, 28.0f, 11.0f + 7.0f * (float) k }, 1.5f, 5.0f, 5.0f);
            break;
        case 7: drawCaption (g, "LR", r, 13.0f); break;
        case 8: drawCaption (g, "FX", r, 13.0f); break;
        case 9:   // meters: bars
            for (int k = 0; k < 4; ++k)
                g.fillRect (9.0f + 5.0f * (float) k, 27.0f - (float) (6 + 4 * k), 3.0f, (float) (6 + 4 * k));
            break;
        default: break;
    }
    return image;
}

juce::Image MixerIcons::switchIcon (Switch which, bool on)
{
    constexpr int size = 28;
    auto image = blank (size);
    juce::Graphics g (image);
    const auto colour = juce::Colour (on ? accent : idle);
    // The tile is always drawn in a fixed dark colour; only the symbol drawn below takes the on or
    // idle colour.
    g.setColour (juce::Colour (0xff2a2a2a));
    g.fillRoundedRectangle (1.0f, 1.0f, 26.0f, 26.0f, 4.0f);
    g.setColour (colour);

    switch (which)
    {
        case Switch::polarity:
            g.drawEllipse (7.0f, 7.0f, 14.0f, 14.0f, 2.0f);
            g.drawLine (6.0f, 22.0f, 22.0f, 6.0f, 2.0f);
            break;
        case Switch::phantom:
            drawCaption (g, "48V", { 0.0f, 0.0f, 28.0f, 28.0f }, 12.0f);
            break;
        case Switch::linkLeft:
        case Switch::linkRight:
        {
            // Two chain links; the member of the pair points the open end outwards.
            const bool left = which == Switch::linkLeft;
            // For linkLeft, the ring spans x 4 to 16 and the line continues from 16 to 24.
            // linkRight mirrors this: the line runs from 4 to 12, then the ring from 12 to 24.
            g.drawRoundedRectangle (left ? 4.0f : 12.0f, 10.0f, 12.0f, 8.0f, 4.0f, 2.0f);
            g.drawLine (left ? 16.0f : 4.0f, 14.0f, left ? 24.0f : 12.0f, 14.0f, 2.0f);
            break;
        }
    }
    return image;
}
