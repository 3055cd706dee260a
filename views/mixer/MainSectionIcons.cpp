/*
 * Draws every picture of the main section into a fresh transparent ARGB image on each call, so
 * nothing is cached between calls. icon() paints one of drawIcon's shapes on a 72 x 72 grid in a
 * colour chosen by the on flag. transport() chooses a size and a colour for each button, then
 * draws it, with shape-based buttons collected in a path that is filled at the end. logo() and
 * chainLink() draw fixed pictures. The helpers in the anonymous namespace only create blank images
 * and draw outlines.
 */
#include "views/mixer/MainSectionIcons.h"

namespace
{
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr juce::uint32 idle = 0xff9a9a9a;
    constexpr juce::uint32 orange = 0xfffc8000;
    constexpr juce::uint32 red = 0xffff4242;

    // The final true clears the image to transparent, so only what is drawn afterwards shows.
    juce::Image blank (int w, int h) { return juce::Image (juce::Image::ARGB, w, h, true); }

    // Draws a page outline with a 3-pixel corner radius and a 3.5-pixel line; the copy and paste
    // icons draw their sheets with it.
    void sheet (juce::Graphics& g, float x, float y, float w, float h)
    {
        g.drawRoundedRectangle (x, y, w, h, 3.0f, 3.5f);
    }

    // Draws one icon in the colour already set on g. Every case returns at once, so exactly one
    // shape set is drawn. Most cases draw directly; only the folder and the tick build the local
    // path.
    void drawIcon (juce::Graphics& g, MainSectionIcons::Icon which)
    {
        using I = MainSectionIcons::Icon;
        // Only the folder uses this 4-pixel stroke; the tick builds its own 7-pixel one.
        const juce::PathStrokeType stroke (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        juce::Path p;
        switch (which)
        {
            case I::setup:   // two gears
                // Each gear is a ring plus eight radial teeth, each 5 pixels long, starting on the
                // ring.
                for (auto [cx, cy, r] : { std::tuple { 28.0f, 30.0f, 14.0f }, std::tuple { 50.0f, 48.0f, 10.0f } })
                {
                    g.drawEllipse (cx - r, cy - r, 2 * r, 2 * r, 4.0f);
                    for (int k = 0; k < 8; ++k)
                    {
                        // The angles step by 45 degrees. For the first gear, k = 0 draws a tooth
                        // from (42, 30) to (47, 30), just outside the 14-pixel ring.
                        const float a = juce::MathConstants<float>::twoPi * (float) k / 8.0f;
                        g.drawLine (cx + r * std::cos (a), cy + r * std::sin (a),
                                    cx + (r + 5.0f) * std::cos (a), cy + (r + 5.0f) * std::sin (a), 4.0f);
                    }
                }
                return;
            case I::inOut:   // an arrow up and an arrow down
                // drawArrow puts the head at the line's end point, so this arrow points up and the
                // next one points down.
                g.drawArrow ({ 24.0f, 60.0f, 24.0f, 12.0f }, 5.0f, 16.0f, 14.0f);
                g.drawArrow ({ 48.0f, 12.0f, 48.0f, 60.0f }, 5.0f, 16.0f, 14.0f);
                return;
            case I::utility:   // a wrench
                g.drawLine (20.0f, 54.0f, 46.0f, 28.0f, 8.0f);
                g.drawEllipse (42.0f, 12.0f, 20.0f, 20.0f, 5.0f);
                return;
            case I::resize:   // a diagonal double arrow
                g.drawArrow ({ 36.0f, 36.0f, 12.0f, 60.0f }, 4.0f, 14.0f, 14.0f);
                g.drawArrow ({ 36.0f, 36.0f, 60.0f, 12.0f }, 4.0f, 14.0f, 14.0f);
                return;
            case I::save:   // a floppy disk
                // Draws the body outline, a solid shutter across the top edge and an open label
                // frame at the bottom.
                g.drawRoundedRectangle (12.0f, 12.0f, 48.0f, 48.0f, 4.0f, 4.0f);
                g.fillRect (22.0f, 12.0f, 28.0f, 16.0f);
                g.drawRect (20.0f, 38.0f, 32.0f, 22.0f, 3.0f);
                return;
            case I::load:   // a folder
                // Traced from the bottom left corner. The top edge steps down from y 16 to y 24
                // between x 28 and 34, which forms the tab, and closeSubPath joins the last corner
                // back to the start.
                p.startNewSubPath (10.0f, 58.0f);
                p.lineTo (10.0f, 16.0f);
                p.lineTo (28.0f, 16.0f);
                p.lineTo (34.0f, 24.0f);
                p.lineTo (62.0f, 24.0f);
                p.lineTo (62.0f, 58.0f);
                p.closeSubPath();
                g.strokePath (p, stroke);
                return;
            case I::copy:   // two sheets
                // The second sheet is offset 16 right and 12 down, so the two outlines overlap.
                sheet (g, 12.0f, 10.0f, 32.0f, 40.0f);
                sheet (g, 28.0f, 22.0f, 32.0f, 40.0f);
                return;
            case I::paste:   // a clipboard with an arrow
                sheet (g, 14.0f, 14.0f, 40.0f, 48.0f);
                // Draws a solid clip on the board's top edge, then an arrow pointing down into the
                // board.
                g.fillRoundedRectangle (24.0f, 8.0f, 20.0f, 10.0f, 3.0f);
                g.drawArrow ({ 34.0f, 26.0f, 34.0f, 54.0f }, 4.0f, 12.0f, 12.0f);
                return;
            case I::snapshot:   // a camera
                g.drawRoundedRectangle (8.0f, 22.0f, 56.0f, 38.0f, 5.0f, 4.0f);
                g.fillRect (24.0f, 14.0f, 22.0f, 8.0f);
                g.drawEllipse (24.0f, 28.0f, 24.0f, 24.0f, 4.0f);
                return;
            case I::recorder:   // a tape machine: two reels and the tape
                g.drawEllipse (10.0f, 18.0f, 22.0f, 22.0f, 4.0f);
                g.drawEllipse (40.0f, 18.0f, 22.0f, 22.0f, 4.0f);
                g.drawLine (12.0f, 54.0f, 60.0f, 54.0f, 4.0f);
                return;
            case I::tick:
                p.startNewSubPath (14.0f, 38.0f);
                p.lineTo (30.0f, 54.0f);
                p.lineTo (58.0f, 18.0f);
                // The stroke is 7 pixels wide, against the shared 4-pixel stroke; the check bends
                // at (30, 54).
                g.strokePath (p, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                return;
            case I::leftRight:   // arrows to both sides
                // Both arrows start at the centre (36, 36) and run 30 pixels outwards.
                g.drawArrow ({ 36.0f, 36.0f, 6.0f, 36.0f }, 5.0f, 18.0f, 14.0f);
                g.drawArrow ({ 36.0f, 36.0f, 66.0f, 36.0f }, 5.0f, 18.0f, 14.0f);
                return;
            case I::arrowsOut:   // up and down away from the middle: the strips grow
            case I::arrowsIn:    // towards the middle: they shrink
            {
                // near and far are the y of the upper arrow's tail and head, and the lower arrow
                // mirrors them about y 36 through 72 - y. For arrowsOut the arrows run 30 to 6 and
                // 42 to 66, away from the centre line. For arrowsIn they run 8 to 28 and 64 to 44,
                // ending towards it.
                const bool out = which == I::arrowsOut;
                const float near = out ? 30.0f : 8.0f, far = out ? 6.0f : 28.0f;
                g.drawArrow ({ 36.0f, near, 36.0f, far }, 5.0f, 16.0f, 12.0f);
                g.drawArrow ({ 36.0f, 72.0f - near, 36.0f, 72.0f - far }, 5.0f, 16.0f, 12.0f);
                // Draws the centre line that both arrows are placed around.
                g.drawLine (12.0f, 36.0f, 60.0f, 36.0f, 4.0f);
                return;
            }
        }
    }
}

// Each call renders a new image; the on flag changes only the colour, not the shape.
juce::Image MainSectionIcons::icon (Icon which, bool on)
{
    auto image = blank (72, 72);
    juce::Graphics g (image);
    g.setColour (juce::Colour (on ? accent : idle));
    drawIcon (g, which);
    return image;
}

juce::Image MainSectionIcons::transport (Transport which, bool on)
{
    using T = Transport;
    // Go is the only wide button, because it holds a word rather than a symbol.
    auto image = blank (which == T::go ? 70 : 40, 40);
    juce::Graphics g (image);
    // All buttons are grey when off. When on, play and pause turn orange, record and record-pause
    // turn red, and every other button takes the accent colour.
    auto colour = juce::Colour (idle);
    if (on)
        colour = juce::Colour (which == T::play || which == T::pause ? orange
                               : which == T::record || which == T::recordPause ? red : accent);
    g.setColour (colour);
    // Triangle buttons add their shapes to p and the fill at the end draws them. Buttons drawn
    // directly leave p empty, so that final fill draws nothing for them.
    juce::Path p;
    switch (which)
    {
        case T::previous:
            g.fillRect (8.0f, 10.0f, 4.0f, 20.0f);
            // Draws a bar on the left and a triangle whose tip touches it at x 12.
            p.addTriangle (32.0f, 10.0f, 32.0f, 30.0f, 12.0f, 20.0f);
            break;
        case T::next:
            g.fillRect (28.0f, 10.0f, 4.0f, 20.0f);
            p.addTriangle (8.0f, 10.0f, 8.0f, 30.0f, 28.0f, 20.0f);
            break;
        case T::go:
            // Draws a frame plus the word, centred in the image's full 70 x 40 area.
            g.drawRoundedRectangle (2.0f, 4.0f, 66.0f, 32.0f, 6.0f, 3.0f);
            g.setFont (juce::Font ("Arial", 22.0f, juce::Font::bold));
            g.drawText ("Go", 0, 0, 70, 40, juce::Justification::centred);
            break;
        case T::stop: g.fillRect (10.0f, 10.0f, 20.0f, 20.0f); break;
        case T::play: p.addTriangle (10.0f, 8.0f, 10.0f, 32.0f, 32.0f, 20.0f); break;
        case T::pause:
        // Record-pause shares the pause bars; only its on colour differs.
        case T::recordPause:
            g.fillRect (10.0f, 8.0f, 7.0f, 24.0f);
            g.fillRect (23.0f, 8.0f, 7.0f, 24.0f);
            break;
        case T::rewind:
            // Two left-pointing triangles meet at x 20; fastForward below mirrors them.
            p.addTriangle (20.0f, 10.0f, 20.0f, 30.0f, 4.0f, 20.0f);
            p.addTriangle (36.0f, 10.0f, 36.0f, 30.0f, 20.0f, 20.0f);
            break;
        case T::fastForward:
            p.addTriangle (4.0f, 10.0f, 4.0f, 30.0f, 20.0f, 20.0f);
            p.addTriangle (20.0f, 10.0f, 20.0f, 30.0f, 36.0f, 20.0f);
            break;
        case T::record:
            // When on, a ring is drawn around the dot.
            if (on)
                g.drawEllipse (5.0f, 5.0f, 30.0f, 30.0f, 3.0f);
            g.fillEllipse (12.0f, 12.0f, 16.0f, 16.0f);
            break;
    }
    g.fillPath (p);
    return image;
}

juce::Image MainSectionIcons::logo()
{
    // Draws two lines of centred text: the name in the top 50 rows and the spaced subtitle from
    // row 46, overlapping the name's area slightly.
    auto image = blank (212, 66);
    juce::Graphics g (image);
    g.setColour (juce::Colour (accent));
    g.setFont (juce::Font ("Arial", 44.0f, juce::Font::bold | juce::Font::italic));
    g.drawText ("VORNA", 0, 0, 212, 50, juce::Justification::centred);
    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
    g.drawText ("E D I T", 0, 46, 212, 20, juce::Justification::centred);
    return image;
}

juce::Image MainSectionIcons::chainLink()
{
    // The two rounded links span x 4 to 28 and x 20 to 44, so they overlap by 8 pixels.
    auto image = blank (48, 48);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0xffaaaaaa));
    g.drawRoundedRectangle (4.0f, 16.0f, 24.0f, 16.0f, 8.0f, 4.0f);
    g.drawRoundedRectangle (20.0f, 16.0f, 24.0f, 16.0f, 8.0f, 4.0f);
    return image;
}
