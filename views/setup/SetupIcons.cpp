/*
 * Draws the seven Setup tab icons as vector shapes into new 72 by 72 ARGB images. tabIcon clears
 * an image, scales the context by two so every helper works on a 36-unit grid, strokes a rounded
 * frame in the on or off colour, then draws the glyph for the tab in the same colour. Each call
 * draws a new image; nothing is cached.
 */
#include "views/setup/SetupIcons.h"

#include <cmath>

namespace
{
    // accent marks the current tab, idle every other one.
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr juce::uint32 idle = 0xff9a9a9a;

    // Drawn on a 36-unit grid, scaled 2x into the 72-px image.
    void mixerPanel (juce::Graphics& g)
    {
        // Four fader slots 4.5 units apart, at x 11, 15.5, 20 and 24.5; their caps alternate
        // between y 15 and 17 through k % 2.
        g.drawRoundedRectangle (7.0f, 10.0f, 22.0f, 16.0f, 1.5f, 1.2f);
        for (int k = 0; k < 4; ++k)
        {
            const float x = 11.0f + 4.5f * (float) k;
            g.drawLine (x, 13.0f, x, 23.0f, 0.8f);
            g.fillRect (x - 1.5f, 15.0f + 2.0f * (float) (k % 2), 3.0f, 2.0f);
        }
        g.fillEllipse (26.0f, 12.0f, 1.6f, 1.6f);
    }

    void antenna (juce::Graphics& g)
    {
        // A mast from y 12 down to 28, two legs splayed 5 units to each side, and a ball on top.
        g.drawLine (18.0f, 12.0f, 18.0f, 28.0f, 1.5f);
        g.drawLine (18.0f, 15.0f, 13.0f, 28.0f, 1.0f);
        g.drawLine (18.0f, 15.0f, 23.0f, 28.0f, 1.0f);
        g.fillEllipse (16.0f, 9.0f, 4.0f, 4.0f);
    }

    // JUCE measures these angles in radians, clockwise from twelve o'clock, so -quarter to quarter
    // is a 90-degree arc over the top.
    void arc (juce::Graphics& g, float cx, float cy, float radius, float from, float to)
    {
        juce::Path p;
        p.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
        g.strokePath (p, juce::PathStrokeType (1.5f));
    }

    void radioWaves (juce::Graphics& g)
    {
        // quarter is pi / 4, so each arc spans 45 degrees either side of straight up from the dot
        // at (18, 25.5); radii 4.5, 9 and 13.5 put the top of the largest at y 12.
        const float quarter = juce::MathConstants<float>::halfPi / 2.0f;
        g.fillEllipse (16.5f, 24.0f, 3.0f, 3.0f);
        for (int k = 1; k <= 3; ++k)
            arc (g, 18.0f, 25.5f, 4.5f * (float) k, -quarter, quarter);
    }

    void networkSocket (juce::Graphics& g)
    {
        juce::Path p;
        // Outline of a socket with a narrower tab at the bottom, from x 14 to 22; six contacts 2.2
        // apart run from x 12 to 23.
        p.startNewSubPath (9.0f, 12.0f);
        p.lineTo (27.0f, 12.0f);
        p.lineTo (27.0f, 24.0f);
        p.lineTo (22.0f, 24.0f);
        p.lineTo (22.0f, 27.0f);
        p.lineTo (14.0f, 27.0f);
        p.lineTo (14.0f, 24.0f);
        p.lineTo (9.0f, 24.0f);
        p.closeSubPath();
        g.strokePath (p, juce::PathStrokeType (1.4f));
        for (int k = 0; k < 6; ++k)
            g.fillRect (12.0f + 2.2f * (float) k, 13.5f, 1.0f, 3.5f);
    }

    void dinSocket (juce::Graphics& g)
    {
        g.drawEllipse (8.0f, 8.0f, 20.0f, 20.0f, 1.4f);
        for (int k = 0; k < 5; ++k)
        {
            // five pins on a half circle, as the socket has them
            const float a = juce::MathConstants<float>::pi * (0.75f + 0.375f * (float) k);
            const float x = 18.0f + 6.0f * std::cos (a);
            const float y = 18.0f - 6.0f * std::sin (a);
            g.fillEllipse (x - 1.2f, y - 1.2f, 2.4f, 2.4f);
        }
        g.fillRect (17.0f, 26.0f, 2.0f, 2.0f);
    }

    // A filled speaker outline on the left and a stroked tick to its right.
    void speakerWithTick (juce::Graphics& g)
    {
        juce::Path p;
        p.startNewSubPath (7.0f, 15.0f);
        p.lineTo (11.0f, 15.0f);
        p.lineTo (17.0f, 10.0f);
        p.lineTo (17.0f, 26.0f);
        p.lineTo (11.0f, 21.0f);
        p.lineTo (7.0f, 21.0f);
        p.closeSubPath();
        g.fillPath (p);

        juce::Path tick;
        tick.startNewSubPath (20.0f, 18.0f);
        tick.lineTo (23.0f, 22.0f);
        tick.lineTo (29.0f, 12.0f);
        g.strokePath (tick, juce::PathStrokeType (2.0f));
    }

    // 2 * teeth points pi / teeth apart, alternating between the full radius and 0.75 of it; 8
    // teeth give 16 points 22.5 degrees apart. A hole 0.6 of the radius across sits in the middle.
    void gear (juce::Graphics& g, float cx, float cy, float radius, int teeth)
    {
        juce::Path p;
        for (int k = 0; k < teeth * 2; ++k)
        {
            const float a = juce::MathConstants<float>::pi * (float) k / (float) teeth;
            const float r = (k % 2 == 0) ? radius : radius * 0.75f;
            const float x = cx + r * std::cos (a);
            const float y = cy + r * std::sin (a);
            if (k == 0)
                p.startNewSubPath (x, y);
            else
                p.lineTo (x, y);
        }
        p.closeSubPath();
        g.strokePath (p, juce::PathStrokeType (1.3f));
        g.drawEllipse (cx - radius * 0.3f, cy - radius * 0.3f, radius * 0.6f, radius * 0.6f, 1.0f);
    }

    void gears (juce::Graphics& g)
    {
        gear (g, 14.0f, 15.0f, 7.0f, 8);
        gear (g, 23.5f, 23.0f, 5.0f, 6);
    }
}

juce::Image SetupIcons::tabIcon (int tab, bool on)
{
    // The last argument clears the image, so outside the strokes it stays transparent.
    juce::Image image (juce::Image::ARGB, imageSize, imageSize, true);
    juce::Graphics g (image);
    // 72 / 36 gives a factor of 2; the helpers and frame work only in 36-unit coordinates.
    g.addTransform (juce::AffineTransform::scale ((float) imageSize / 36.0f));
    g.setColour (juce::Colour (on ? accent : idle));
    g.drawRoundedRectangle (3.0f, 3.0f, 30.0f, 30.0f, 5.0f, 1.5f);

    // Any other tab number keeps just the frame.
    switch (tab)
    {
        case 0: mixerPanel (g); break;
        case 1: antenna (g); break;
        case 2: radioWaves (g); break;
        case 3: networkSocket (g); break;
        case 4: dinSocket (g); break;
        case 5: speakerWithTick (g); break;
        case 6: gears (g); break;
        default: break;
    }
    return image;
}
