/*
 * Draws the editor's control artwork in code: knob film strips, fader slots, fader caps and switch
 * pictures. Each picture is stored in JUCE's image cache under a key built from its kind and
 * sizes. On a cache hit the stored image is returned, so controls of the same kind and size share
 * one image. On a miss the picture is drawn once into a new transparent ARGB image. The public
 * functions differ only in their key fields and in the drawing lambda they pass to cached.
 */
#include "app/controls/ControlArtwork.h"

namespace
{
    constexpr float knobStartAngle = -0.75f * juce::MathConstants<float>::pi;
    constexpr float knobEndAngle = 0.75f * juce::MathConstants<float>::pi;
    constexpr int numFaderTicks = 11;

    // Kinds start at 1, so the kind field of an artwork key is never zero.
    enum ArtKind : juce::int64 { knobArt = 1, slotArt, capArt, switchArt, switchStripArt };

    // Key layout: top byte 0x5a, then 8 bits of kind, then four 12-bit fields. Only the low 12
    // bits of each value are kept, so 4100 and 4 fill a field the same way.
    juce::int64 cacheKey (ArtKind kind, juce::int64 a, juce::int64 b, juce::int64 c = 0, juce::int64 d = 0)
    {
        // Distinct from any file hash code: high tag bits name our artwork.
        return (juce::int64 (0x5a) << 56) | (juce::int64 (kind) << 48)
             | ((a & 0xfff) << 36) | ((b & 0xfff) << 24) | ((c & 0xfff) << 12) | (d & 0xfff);
    }

    template <typename Draw>
    juce::Image cached (juce::int64 key, int width, int height, Draw&& draw)
    {
        auto image = juce::ImageCache::getFromHashCode (key);
        if (image.isValid())
            return image;

        image = juce::Image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
        {
            // The Graphics lives in its own scope, so it is destroyed and the drawing is complete
            // before the image goes into the cache.
            juce::Graphics g (image);
            draw (g);
        }
        juce::ImageCache::addImageToCache (image, key);
        return image;
    }

    void drawKnobFrame (juce::Graphics& g, juce::Rectangle<float> area, float proportion)
    {
        const auto centre = area.getCentre();
        const float size = juce::jmin (area.getWidth(), area.getHeight());
        const float ringRadius = size * 0.5f - 2.5f;
        // JUCE measures angles clockwise from 12 o'clock. Proportion 0 gives -135°, 0.5 points
        // straight up, and 1 gives +135°.
        const float angle = knobStartAngle + proportion * (knobEndAngle - knobStartAngle);

        juce::Path track;
        track.addCentredArc (centre.x, centre.y, ringRadius, ringRadius, 0.0f, knobStartAngle, knobEndAngle, true);
        g.setColour (juce::Colour (0xff303234));
        g.strokePath (track, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        // At proportion 0 the lit arc would have zero length, so it is skipped.
        if (proportion > 0.0f)
        {
            juce::Path lit;
            lit.addCentredArc (centre.x, centre.y, ringRadius, ringRadius, 0.0f, knobStartAngle, angle, true);
            g.setColour (juce::Colour (ControlArtwork::accent));
            g.strokePath (lit, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        const float bodyRadius = size * 0.34f;
        const auto body = juce::Rectangle<float> (bodyRadius * 2.0f, bodyRadius * 2.0f).withCentre (centre);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5c5c5c), body.getX(), body.getY(),
                                                 juce::Colour (0xff1c1c1c), body.getX(), body.getBottom(), false));
        g.fillEllipse (body);
        g.setColour (juce::Colour (0xff0c0c0c));
        g.drawEllipse (body, 1.0f);

        // The pointer runs from 30% to 85% of the body radius, leaving a gap at the centre and
        // inside the rim.
        const auto tip = centre.getPointOnCircumference (bodyRadius * 0.85f, angle);
        const auto root = centre.getPointOnCircumference (bodyRadius * 0.3f, angle);
        g.setColour (juce::Colour (0xffededed));
        // The line is at least 1.5 px wide. For example, a 40 px frame gives 2.0.
        g.drawLine ({ root, tip }, juce::jmax (1.5f, size * 0.05f));
    }

    void drawSwitch (juce::Graphics& g, juce::Rectangle<float> area, bool on)
    {
        const auto box = area.reduced (1.0f);
        const float corner = juce::jmin (box.getWidth(), box.getHeight()) * 0.2f;
        g.setGradientFill (juce::ColourGradient (juce::Colour (on ? 0xff454545 : 0xff383838), box.getX(), box.getY(),
                                                 juce::Colour (0xff1a1a1a), box.getX(), box.getBottom(), false));
        g.fillRoundedRectangle (box, corner);
        g.setColour (juce::Colour (on ? ControlArtwork::accent : 0xff464646));
        g.drawRoundedRectangle (box, corner, 1.0f);

        // The lamp is 40% of the smaller side. When on, a translucent glow extends it by 30% of
        // the lamp size on every side.
        const float lampSize = juce::jmin (box.getWidth(), box.getHeight()) * 0.4f;
        const auto lamp = juce::Rectangle<float> (lampSize, lampSize).withCentre (box.getCentre());
        if (on)
        {
            g.setColour (juce::Colour (ControlArtwork::accent).withAlpha (0.35f));
            g.fillEllipse (lamp.expanded (lampSize * 0.3f));
        }
        g.setColour (juce::Colour (on ? ControlArtwork::accent : 0xff1d4a47));
        g.fillEllipse (lamp);
    }
}

juce::Image ControlArtwork::cachedImage (juce::int64 key, int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    return cached (key, width, height, draw);
}

juce::Image ControlArtwork::knobStrip (int numFrames, int frameSize)
{
    // The frame count is clamped before the key is built, so 0 and 1 frames share one cached
    // strip.
    numFrames = juce::jmax (1, numFrames);
    return cached (cacheKey (knobArt, numFrames, frameSize), numFrames * frameSize, frameSize, [&] (juce::Graphics& g)
    {
        for (int i = 0; i < numFrames; ++i)
        {
            // Frame i shows proportion i / (n − 1). For example, 5 frames give 0, 0.25, 0.5, 0.75
            // and 1. A single frame shows the rest position.
            const float proportion = numFrames > 1 ? float (i) / float (numFrames - 1) : 0.0f;
            drawKnobFrame (g, juce::Rectangle<float> (float (i * frameSize), 0.0f, float (frameSize), float (frameSize)), proportion);
        }
    });
}

juce::Image ControlArtwork::faderBackground (int width, int height, int travelTop, int travel)
{
    return cached (cacheKey (slotArt, width, height, travelTop, travel), width, height, [&] (juce::Graphics& g)
    {
        const float centreX = float (width) * 0.5f;
        const float top = float (travelTop);
        const float bottom = float (travelTop + travel);

        g.setColour (juce::Colour (0xff848688));
        for (int i = 0; i < numFaderTicks; ++i)
        {
            const float y = top + (bottom - top) * float (i) / float (numFaderTicks - 1);
            // Of the 11 evenly spaced ticks, the first, the last and the middle one (i = 5) span
            // almost the full width. The others span 60% of it.
            const float halfLength = (i == 0 || i == numFaderTicks - 1 || i == numFaderTicks / 2) ? centreX - 1.0f : centreX * 0.6f;
            g.drawHorizontalLine (juce::roundToInt (y), centreX - halfLength, centreX + halfLength);
        }

        // The slot extends 2 px past both ends of the travel, so the cap's centre line can reach
        // the ends.
        const auto slot = juce::Rectangle<float> (centreX - 2.0f, top - 2.0f, 4.0f, bottom - top + 4.0f);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (slot, 2.0f);
        g.setColour (juce::Colour (0xff3b3b3b));
        g.drawVerticalLine (juce::roundToInt (centreX + 1.0f), top, bottom);
    });
}

juce::Image ControlArtwork::faderCap (int width, int height, juce::Colour lineColour)
{
    // Because the key keeps 12 bits per field, it carries the colour's bits 0 to 23 (red, green,
    // blue). Alpha is not part of the key.
    const auto key = cacheKey (capArt, width, height, lineColour.getARGB() >> 12, lineColour.getARGB() & 0xfff);
    return cached (key, width, height, [&] (juce::Graphics& g)
    {
        const auto body = juce::Rectangle<float> (float (width), float (height)).reduced (0.5f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6a6a6a), 0.0f, body.getY(),
                                                 juce::Colour (0xff202020), 0.0f, body.getBottom(), false));
        g.fillRoundedRectangle (body, 2.0f);
        g.setColour (juce::Colour (0xff0c0c0c));
        g.drawRoundedRectangle (body, 2.0f, 1.0f);

        for (int i = 1; i < 4; ++i)
        {
            // Three pairs of faint grip lines, at 1/8, 2/8 and 3/8 of the height, are mirrored
            // about the centre.
            const float y = body.getY() + body.getHeight() * float (i) / 8.0f;
            g.setColour (juce::Colour (0x30ffffff));
            g.drawHorizontalLine (juce::roundToInt (y), body.getX() + 2.0f, body.getRight() - 2.0f);
            g.drawHorizontalLine (juce::roundToInt (body.getBottom() - (y - body.getY())), body.getX() + 2.0f, body.getRight() - 2.0f);
        }

        g.setColour (lineColour);
        g.fillRect (juce::Rectangle<float> (body.getX() + 1.0f, body.getCentreY() - 1.0f, body.getWidth() - 2.0f, 2.0f));
    });
}

juce::Image ControlArtwork::switchPicture (int width, int height, bool on)
{
    return cached (cacheKey (switchArt, width, height, on ? 1 : 0), width, height, [&] (juce::Graphics& g)
    {
        drawSwitch (g, juce::Rectangle<float> (float (width), float (height)), on);
    });
}

juce::Image ControlArtwork::switchStrip (int width, int height, bool sideBySide)
{
    const int stripWidth = sideBySide ? 2 * width : width;
    const int stripHeight = sideBySide ? height : 2 * height;
    // sideBySide is part of the key, so the horizontal and vertical layouts of the same frame size
    // are cached separately.
    return cached (cacheKey (switchStripArt, width, height, sideBySide ? 1 : 0), stripWidth, stripHeight, [&] (juce::Graphics& g)
    {
        const auto frame = juce::Rectangle<float> (float (width), float (height));
        drawSwitch (g, frame, false);
        // The on frame is drawn one frame width to the right, or one frame height lower, than the
        // off frame at the origin.
        drawSwitch (g, sideBySide ? frame.withX (float (width)) : frame.withY (float (height)), true);
    });
}
