/*
 * Draws each recorder-page picture by handing a drawing lambda, a pixel size and a 64-bit key to
 * ControlArtwork::cachedImage. artKey builds the key from the picture kind and a variant, so every
 * frame, slot, lit state or switch position asks for its own key. The public functions clamp their
 * variant arguments before building the key, so out-of-range inputs map onto an existing picture.
 * The lambdas capture only those clamped values, and a few helpers in the unnamed namespace draw
 * the reels, arrows and folder shape that several pictures share.
 */
#include "views/recorder/RecorderArtwork.h"

#include "app/controls/ControlArtwork.h"

namespace
{
    // Kinds start at 1 and must fit the 8-bit field that artKey shifts into bits 40 to 47.
    enum Art : juce::int64 { cassetteArt = 1, reelArt, stripArt, slotArt, dotArt, upArt, folderArt, compactArt, signArt };

    // The two tags fill bits 56 to 63 and 48 to 55, the kind bits 40 to 47, and only the low 16
    // bits of the variant are kept; the callers here pass variants from 0 to 11.
    juce::int64 artKey (Art kind, juce::int64 variant = 0)
    {
        // Tag 0x5a names our artwork in the image cache; 0x45 the recorder page.
        return (juce::int64 (0x5a) << 56) | (juce::int64 (0x45) << 48) | (juce::int64 (kind) << 40) | (variant & 0xffff);
    }

    const juce::Colour accent (ControlArtwork::accent);
    const juce::Colour grey (0xff8a8a8a);
    const juce::Colour red (0xffff2a2a);

    juce::Font arial (float height, int style = juce::Font::plain)
    {
        return juce::Font ("Arial", height, style);
    }

    // Draws a light disc, a dark hub at 0.45 of the radius, and spokes from 0.35 to 0.95 of the
    // hub radius, stroked in the disc colour so they read as holes in the hub.
    void drawReel (juce::Graphics& g, juce::Point<float> centre, float radius, float angle)
    {
        g.setColour (juce::Colour (0xffd8d8d0));
        g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
        g.setColour (juce::Colour (0xff2a2a2a));
        const float hub = radius * 0.45f;
        g.fillEllipse (juce::Rectangle<float> (hub * 2.0f, hub * 2.0f).withCentre (centre));

        // Three teeth: a turn of 120 degrees looks the same, so three frames of 40 degrees loop.
        juce::Path teeth;
        for (int k = 0; k < 3; ++k)
        {
            // Spoke k sits at angle + k times 120 degrees, so the three are evenly spaced whatever
            // angle the frame passes.
            const float a = angle + (float) k * juce::MathConstants<float>::twoPi / 3.0f;
            const auto tip = centre.getPointOnCircumference (hub * 0.95f, a);
            const auto base = centre.getPointOnCircumference (hub * 0.35f, a);
            teeth.startNewSubPath (base);
            teeth.lineTo (tip);
        }
        g.setColour (juce::Colour (0xffd8d8d0));
        g.strokePath (teeth, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    }

    juce::Path arrow (float x0, float y0, float x1, float y1)
    {
        juce::Path p;
        // Arrow with a 5-pixel shaft, a 14-pixel-wide head and a 12-pixel-long head, pointing from
        // the first point to the second.
        p.addArrow ({ x0, y0, x1, y1 }, 5.0f, 14.0f, 12.0f);
        return p;
    }
}

juce::Image RecorderArtwork::cassette()
{
    return ControlArtwork::cachedImage (artKey (cassetteArt), 315, 191, [] (juce::Graphics& g)
    {
        // The body is inset by one pixel so that the 2-pixel outline, centred on its edge, still
        // fits inside the 315 x 191 image.
        const juce::Rectangle<float> body (1.0f, 1.0f, 313.0f, 189.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4c50), 0.0f, 0.0f, juce::Colour (0xff232427), 0.0f, 191.0f, false));
        g.fillRoundedRectangle (body, 10.0f);
        g.setColour (juce::Colour (0xff0c0c0c));
        g.drawRoundedRectangle (body, 10.0f, 2.0f);

        // The paper label with a coloured band; the file's name is written on it by the page.
        const juce::Rectangle<float> label (22.0f, 14.0f, 271.0f, 122.0f);
        g.setColour (juce::Colour (0xffe9e4d4));
        g.fillRoundedRectangle (label, 5.0f);
        g.setColour (juce::Colour (0xff2f8f8a));
        g.fillRect (label.getX(), 56.0f, label.getWidth(), 10.0f);
        g.setColour (juce::Colour (0xffb8b2a0));
        // The two ruled lines land at y 46 and 70, above and below the coloured band at y 56 to
        // 66.
        for (float y : { 24.0f, 48.0f })
            g.drawHorizontalLine ((int) y + 22, label.getX() + 12.0f, label.getRight() - 12.0f);

        // The frame around the reel window (the window itself is its own picture).
        g.setColour (juce::Colour (0xff141414));
        g.fillRoundedRectangle (62.0f, 64.0f, 192.0f, 50.0f, 6.0f);

        // The lower edge with its tape openings and screws.
        juce::Path foot;
        // fillPath treats this open outline as closed, while strokePath draws only the three drawn
        // sides, so the bottom edge of the trapezoid stays unstroked.
        foot.startNewSubPath (52.0f, 189.0f);
        foot.lineTo (68.0f, 150.0f);
        foot.lineTo (247.0f, 150.0f);
        foot.lineTo (263.0f, 189.0f);
        g.setColour (juce::Colour (0xff2c2d30));
        g.fillPath (foot);
        g.setColour (juce::Colour (0xff101010));
        g.strokePath (foot, juce::PathStrokeType (1.5f));
        // Four 12 x 10 openings, each centred on one of the listed x positions at y 168 to 178.
        for (float x : { 90.0f, 150.0f, 165.0f, 225.0f })
            g.fillRoundedRectangle (x - 6.0f, 168.0f, 12.0f, 10.0f, 2.0f);
        g.setColour (juce::Colour (0xff8a8a8a));
        // Screws sit near the four corners and one under the window frame on the centre line at x
        // 157.5.
        for (auto p : { juce::Point<float> (12.0f, 12.0f), juce::Point<float> (303.0f, 12.0f),
                        juce::Point<float> (12.0f, 179.0f), juce::Point<float> (303.0f, 179.0f), juce::Point<float> (157.5f, 160.0f) })
            g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (p));
    });
}

juce::Image RecorderArtwork::reelWindow (int frame)
{
    // Clamping to 0..numReelFrames-1 keeps the key variant and the drawn angle to the three frames
    // the page uses.
    frame = juce::jlimit (0, numReelFrames - 1, frame);
    return ControlArtwork::cachedImage (artKey (reelArt, frame), 184, 42, [frame] (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0xff3a3226));
        g.fillRoundedRectangle (0.0f, 0.0f, 184.0f, 42.0f, 5.0f);
        // The tape between the reels.
        g.setColour (juce::Colour (0xff1a140e));
        g.fillRect (38.0f, 30.0f, 108.0f, 6.0f);

        // The angle is frame times 40 degrees, so frames 0, 1 and 2 give 0, 40 and 80 degrees; the
        // next step, 120, matches frame 0 because of the three spokes.
        const float angle = (float) frame * juce::MathConstants<float>::twoPi / 9.0f;
        drawReel (g, { 38.0f, 21.0f }, 17.0f, angle);
        // Both reels get the same angle, so they turn together.
        drawReel (g, { 146.0f, 21.0f }, 17.0f, angle);

        // A faint white strip along the top edge of the window.
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRoundedRectangle (2.0f, 2.0f, 180.0f, 12.0f, 4.0f);
    });
}

juce::Image RecorderArtwork::labelStrip()
{
    return ControlArtwork::cachedImage (artKey (stripArt), 312, 13, [] (juce::Graphics& g)
    {
        // Six words in 52-pixel cells fill the 312-pixel strip, one cell over each slot key; the
        // last word, REC, is drawn red.
        static const char* const words[] = { "STOP", "PLAY", "PAUSE", "REW", "FFW", "REC" };
        g.setFont (arial (11.0f, juce::Font::bold));
        for (int k = 0; k < 6; ++k)
        {
            g.setColour (k == 5 ? red : juce::Colour (0xffaaaaaa));
            g.drawText (words[k], k * 52, 0, 52, 13, juce::Justification::centred, false);
        }
    });
}

juce::Image RecorderArtwork::slot (int slotIndex, bool lit)
{
    // The variant slotIndex * 2 + lit runs from 0 to 11 and is distinct for every pair; slot 3
    // lit, for example, gives 7.
    slotIndex = juce::jlimit (0, 5, slotIndex);
    return ControlArtwork::cachedImage (artKey (slotArt, slotIndex * 2 + (lit ? 1 : 0)), 53, 68, [slotIndex, lit] (juce::Graphics& g)
    {
        const juce::Rectangle<float> key (3.0f, 2.0f, 47.0f, 64.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (lit ? 0xff5a5d62 : 0xff3c3e42), 0.0f, key.getY(),
                                                 juce::Colour (lit ? 0xff303236 : 0xff1c1d20), 0.0f, key.getBottom(), false));
        g.fillRoundedRectangle (key, 4.0f);
        g.setColour (juce::Colour (0xff0a0a0a));
        g.drawRoundedRectangle (key, 4.0f, 1.5f);

        // A lamp at the top of the key.
        const auto lampColour = slotIndex == 5 ? red : accent;
        g.setColour (lit ? lampColour : lampColour.withAlpha (0.18f));
        g.fillRoundedRectangle (11.0f, 7.0f, 31.0f, 5.0f, 2.0f);

        // The key's sign.
        g.setColour (lit ? juce::Colour (0xffededed) : juce::Colour (0xff9a9a9a));
        juce::Path p;
        const float cx = 26.5f, cy = 40.0f;
        // Signs by index: 0 a square, 1 a right-pointing triangle, 2 two bars, 3 two left-pointing
        // triangles, 4 two right-pointing triangles, and anything else a circle.
        switch (slotIndex)
        {
            case 0: p.addRectangle (cx - 8.0f, cy - 8.0f, 16.0f, 16.0f); break;
            case 1: p.addTriangle (cx - 7.0f, cy - 10.0f, cx - 7.0f, cy + 10.0f, cx + 10.0f, cy); break;
            case 2: p.addRectangle (cx - 9.0f, cy - 9.0f, 6.0f, 18.0f); p.addRectangle (cx + 3.0f, cy - 9.0f, 6.0f, 18.0f); break;
            case 3: p.addTriangle (cx, cy - 8.0f, cx, cy + 8.0f, cx - 12.0f, cy); p.addTriangle (cx + 12.0f, cy - 8.0f, cx + 12.0f, cy + 8.0f, cx, cy); break;
            case 4: p.addTriangle (cx - 12.0f, cy - 8.0f, cx - 12.0f, cy + 8.0f, cx, cy); p.addTriangle (cx, cy - 8.0f, cx, cy + 8.0f, cx + 12.0f, cy); break;
            default:
                // The circle overrides the grey or white colour set above with red, dimmed to 55
                // percent when unlit.
                g.setColour (lit ? red : red.withAlpha (0.55f));
                p.addEllipse (cx - 9.0f, cy - 9.0f, 18.0f, 18.0f);
                break;
        }
        g.fillPath (p);
    });
}

juce::Image RecorderArtwork::recordDot()
{
    return ControlArtwork::cachedImage (artKey (dotArt), 12, 12, [] (juce::Graphics& g)
    {
        // A radial gradient centred up and left of the dot's middle, fading from light red to dark
        // red at (10, 10).
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffff8080), 3.0f, 3.0f, juce::Colour (0xffc00000), 10.0f, 10.0f, true));
        g.fillEllipse (1.0f, 1.0f, 10.0f, 10.0f);
    });
}

juce::Image RecorderArtwork::folderUp()
{
    return ControlArtwork::cachedImage (artKey (upArt), 34, 20, [] (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0xff2a2a2a));
        g.fillRoundedRectangle (0.5f, 0.5f, 33.0f, 19.0f, 3.0f);
        g.setColour (juce::Colour (0xff464646));
        g.drawRoundedRectangle (0.5f, 0.5f, 33.0f, 19.0f, 3.0f, 1.0f);
        juce::Path chevron;
        chevron.startNewSubPath (10.0f, 13.0f);
        chevron.lineTo (17.0f, 6.0f);
        chevron.lineTo (24.0f, 13.0f);
        g.setColour (accent);
        g.strokePath (chevron, juce::PathStrokeType (2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    });
}

namespace
{
    // The outline is proportional to the area: a tab spans the top edge up to 38 percent of the
    // width, slopes down to 32 percent of the height, and the body stops 10 percent above the
    // bottom; a brighter band crosses it at 40 percent of the height.
    void drawFolder (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
    {
        const float w = area.getWidth(), h = area.getHeight();
        juce::Path p;
        p.startNewSubPath (area.getX(), area.getY() + h * 0.2f);
        p.lineTo (area.getX() + w * 0.38f, area.getY() + h * 0.2f);
        p.lineTo (area.getX() + w * 0.46f, area.getY() + h * 0.32f);
        p.lineTo (area.getRight(), area.getY() + h * 0.32f);
        p.lineTo (area.getRight(), area.getBottom() - h * 0.1f);
        p.lineTo (area.getX(), area.getBottom() - h * 0.1f);
        p.closeSubPath();
        g.setColour (colour);
        g.fillPath (p);
        g.setColour (colour.brighter (0.3f));
        g.fillRect (area.getX(), area.getY() + h * 0.4f, w, h * 0.06f);
    }
}

juce::Image RecorderArtwork::folderSwitch (bool on)
{
    return ControlArtwork::cachedImage (artKey (folderArt, on ? 1 : 0), 48, 48, [on] (juce::Graphics& g)
    {
        // The switch shows the same folder in the accent colour when on and grey when off; only
        // the fill colour differs between its two images.
        drawFolder (g, { 4.0f, 4.0f, 40.0f, 40.0f }, on ? accent : grey);
        // A play sign: the whole folder plays.
        juce::Path p;
        // The triangle is drawn after the folder so that it sits on top of the body.
        p.addTriangle (20.0f, 24.0f, 20.0f, 36.0f, 31.0f, 30.0f);
        g.setColour (juce::Colour (0xff111111));
        g.fillPath (p);
    });
}

juce::Image RecorderArtwork::compactSwitch (bool inward)
{
    return ControlArtwork::cachedImage (artKey (compactArt, inward ? 1 : 0), 72, 72, [inward] (juce::Graphics& g)
    {
        g.setColour (inward ? accent : grey);
        g.drawRoundedRectangle (4.0f, 4.0f, 64.0f, 64.0f, 8.0f, 3.0f);
        const float in = 26.0f, out = 12.0f;
        // With inward set, each arrow runs from 12 to 26 pixels from its corner, toward the
        // centre; otherwise it runs from 26 out to 12.
        const float a = inward ? out : in, b = inward ? in : out;       // from, to (distance from a corner)
        g.fillPath (arrow (a, a, b, b));
        // The other three arrows mirror the first by using 72 minus a coordinate, so each corner
        // gets its own arrow.
        g.fillPath (arrow (72.0f - a, a, 72.0f - b, b));
        g.fillPath (arrow (a, 72.0f - a, b, 72.0f - b));
        g.fillPath (arrow (72.0f - a, 72.0f - a, 72.0f - b, 72.0f - b));
    });
}

juce::Image RecorderArtwork::entrySign (bool folder)
{
    return ControlArtwork::cachedImage (artKey (signArt, folder ? 1 : 0), 32, 32, [folder] (juce::Graphics& g)
    {
        // The folder sign returns early, so the sheet and note below are drawn only for files.
        if (folder)
        {
            drawFolder (g, { 1.0f, 2.0f, 30.0f, 28.0f }, juce::Colour (0xffd9b44a));
            return;
        }
        // A sheet with a folded corner and a note.
        juce::Path sheet;
        sheet.startNewSubPath (6.0f, 1.0f);
        sheet.lineTo (20.0f, 1.0f);
        sheet.lineTo (27.0f, 8.0f);
        sheet.lineTo (27.0f, 31.0f);
        sheet.lineTo (6.0f, 31.0f);
        sheet.closeSubPath();
        g.setColour (juce::Colour (0xffcfcfcf));
        g.fillPath (sheet);
        g.setColour (juce::Colour (0xff8a8a8a));
        // Two thin rules mark the folded corner's edges at x 20 and y 7.
        g.fillRect (20.0f, 1.0f, 1.5f, 7.5f);
        g.fillRect (20.0f, 7.0f, 7.0f, 1.5f);
        g.setColour (juce::Colour (0xff2f8f8a));
        // A note: an oval head, a stem rising from its right side, and a short flag at the top.
        g.fillEllipse (10.0f, 20.0f, 6.0f, 5.0f);
        g.fillRect (14.6f, 11.0f, 1.6f, 11.5f);
        g.fillRect (14.6f, 11.0f, 6.0f, 1.6f);
    });
}
