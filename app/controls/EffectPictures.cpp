/*
 * Draws one picture per effect number into a single tall image, keeps that image in JUCE's image
 * cache under a fixed key, and serves each picture as a row of it. Effect e lives at y = e *
 * height. picture and draw clamp the number into the strip before reading a row. Each picture
 * takes its panel colour and glyph from the family that familyOf assigns to the number. Its name
 * comes from fxTypeName, and numbers for which isDualType holds also get an "A|B" tag.
 */
#include "app/controls/EffectPictures.h"
#include "app/controls/ControlArtwork.h"

#include "model/FxCatalogue.h"

namespace
{
    // The fixed hash code under which the strip is stored and looked up in the image cache;
    // strip() draws anew only when nothing is found under it.
    constexpr juce::int64 stripKey = (juce::int64 (0x5a) << 56) | (juce::int64 (0x21) << 48);

    /** The family an effect number belongs to decides its panel colour and glyph. */
    enum class Family { reverb, modulation, delay, eq, dynamics, tone, pitch };

    // Tests run in order and the first match wins: every number up to 9, negatives included, is
    // reverb, and 12 and 13 are taken as pitch. Any number no test matches, such as 31 or 55,
    // falls through to tone.
    Family familyOf (int e)
    {
        if (e <= 9) return Family::reverb;
        if (e == 12 || e == 13) return Family::pitch;
        if (e == 10 || e == 11 || e == 27 || e == 28 || e == 40 || e == 41 || e == 58) return Family::modulation;
        if (e >= 14 && e <= 22) return Family::delay;
        if ((e >= 23 && e <= 26) || (e >= 44 && e <= 47)) return Family::eq;
        if (e == 29 || e == 30 || (e >= 42 && e <= 43) || (e >= 48 && e <= 54) || e == 59 || e == 60) return Family::dynamics;
        return Family::tone;
    }

    juce::Colour panelColour (Family f)
    {
        switch (f)
        {
            case Family::reverb:     return juce::Colour (0xff2b3a55);
            case Family::modulation: return juce::Colour (0xff3d2f55);
            case Family::delay:      return juce::Colour (0xff24493f);
            case Family::eq:         return juce::Colour (0xff4a4126);
            case Family::dynamics:   return juce::Colour (0xff4d2a2a);
            case Family::pitch:      return juce::Colour (0xff2a4550);
            case Family::tone:       return juce::Colour (0xff45354a);
        }
        // Reached only for a value outside the listed families; each named family returns above.
        return juce::Colour (0xff333333);
    }

    void drawGlyph (juce::Graphics& g, Family f, juce::Rectangle<float> area, int e)
    {
        juce::Path p;
        const float x0 = area.getX(), w = area.getWidth(), mid = area.getCentreY(), h = area.getHeight();
        switch (f)
        {
            case Family::reverb:
                // Reverb: twelve bars on a common baseline at mid + 0.45h whose heights decay by
                // exp(-0.25k), from 0.9h for the first bar to about 0.06h for the twelfth.
                for (int k = 0; k < 12; ++k)
                {
                    const float x = x0 + w * (float) k / 12.0f;
                    const float level = h * 0.45f * std::exp (-0.25f * (float) k);
                    p.addRectangle (x, mid + h * 0.45f - level * 2.0f, w / 18.0f, level * 2.0f);
                }
                break;
            case Family::delay:
                // Delay: five echoes a fifth of the width apart, each 0.7 of the one before (0.8h,
                // 0.56h, 0.39h ...), all with their bottoms at mid + 0.4h.
                for (int k = 0; k < 5; ++k)
                {
                    const float x = x0 + w * (0.05f + 0.2f * (float) k);
                    const float level = h * 0.8f * std::pow (0.7f, (float) k);
                    p.addRectangle (x, mid + h * 0.4f - level, w / 30.0f, level);
                }
                break;
            case Family::modulation:
            case Family::pitch:
                p.startNewSubPath (x0, mid);
                for (int k = 1; k <= 60; ++k)
                {
                    const float t = (float) k / 60.0f;
                    // Pitch always draws five cycles, while modulation draws 2.0 to 2.4 cycles
                    // depending on e % 5, so effect 27 gives 2.2 and its neighbours differ.
                    const float cycles = f == Family::pitch ? 5.0f : 2.0f + 0.1f * (float) (e % 5);
                    p.lineTo (x0 + w * t, mid - h * 0.35f * std::sin (t * cycles * juce::MathConstants<float>::twoPi));
                }
                break;
            case Family::eq:
                p.startNewSubPath (x0, mid);
                for (int k = 1; k <= 60; ++k)
                {
                    const float t = (float) k / 60.0f;
                    // The product of two sines, the first shifted by the effect number so each EQ
                    // effect gets its own curve, stays within 0.3h of the centre line.
                    p.lineTo (x0 + w * t, mid - h * 0.3f * std::sin (t * 3.0f + (float) e) * std::sin (t * 7.0f));
                }
                break;
            case Family::dynamics:
                p.startNewSubPath (x0, area.getBottom());
                p.lineTo (x0 + w * 0.55f, area.getY() + h * 0.35f);
                p.lineTo (area.getRight(), area.getY() + h * 0.2f);
                break;
            case Family::tone:
                p.startNewSubPath (x0, mid);
                for (int k = 1; k <= 60; ++k)
                {
                    const float t = (float) k / 60.0f;
                    // tanh of 3 sin soft-clips the wave into a nearly square shape of four cycles
                    // within 0.4h of the centre.
                    p.lineTo (x0 + w * t, mid - h * 0.4f * std::tanh (3.0f * std::sin (t * 4.0f * juce::MathConstants<float>::twoPi)));
                }
                break;
        }

        g.setColour (juce::Colour (ControlArtwork::accent).withAlpha (0.8f));
        // Reverb and delay glyphs are closed rectangles and are filled; the other families are
        // open lines and are stroked 2 px wide.
        if (f == Family::reverb || f == Family::delay)
            g.fillPath (p);
        else
            g.strokePath (p, juce::PathStrokeType (2.0f));
    }

    void drawPicture (juce::Graphics& g, int e, int y)
    {
        const auto family = familyOf (e);
        // The frame is row y of the strip; the 2 px inset of the panel leaves a gap between
        // neighbouring pictures.
        const auto frame = juce::Rectangle<float> (0.0f, (float) y, (float) EffectPictures::width, (float) EffectPictures::height);
        const auto panel = frame.reduced (2.0f);

        const auto base = panelColour (family);
        // The vertical gradient runs from a brighter top to a darker bottom of the family colour.
        g.setGradientFill (juce::ColourGradient (base.brighter (0.25f), 0.0f, panel.getY(),
                                                 base.darker (0.5f), 0.0f, panel.getBottom(), false));
        g.fillRoundedRectangle (panel, 4.0f);
        g.setColour (juce::Colour (0xff0c0c0c));
        g.drawRoundedRectangle (panel, 4.0f, 1.5f);

        // Screws in the rack ears.
        g.setColour (juce::Colour (0xff8a8a8a));
        // Two 5 px screws on each side, 8 px below the panel top and 12 px above its bottom.
        for (float sy : { panel.getY() + 8.0f, panel.getBottom() - 12.0f })
        {
            g.fillEllipse (panel.getX() + 4.0f, sy, 5.0f, 5.0f);
            g.fillEllipse (panel.getRight() - 9.0f, sy, 5.0f, 5.0f);
        }

        // A small screen with the family's glyph, the name beside it.
        const auto screen = juce::Rectangle<float> (panel.getX() + 14.0f, panel.getY() + 8.0f, 78.0f, panel.getHeight() - 16.0f);
        g.setColour (juce::Colour (0xff0a0f10));
        g.fillRoundedRectangle (screen, 3.0f);
        // The glyph keeps a 6 px margin left and right and an 8 px margin top and bottom inside
        // the screen.
        drawGlyph (g, family, screen.reduced (6.0f, 8.0f), e);

        g.setColour (juce::Colour (0xfff0f0f0));
        g.setFont (juce::Font ("Arial", 13.0f, juce::Font::bold));
        // The text starts 8 px right of the screen and ends 12 px short of the panel's right edge.
        const auto text = juce::Rectangle<float> (screen.getRight() + 8.0f, panel.getY() + 6.0f,
                                                  panel.getRight() - screen.getRight() - 20.0f, panel.getHeight() - 12.0f);
        // Up to three lines are allowed, so long names wrap before they are squeezed.
        g.drawFittedText (fxTypeName (e), text.toNearestInt(), juce::Justification::centredLeft, 3);

        if (isDualType (e))
        {
            g.setColour (juce::Colour (ControlArtwork::accent));
            g.setFont (juce::Font ("Arial", 10.0f, juce::Font::bold));
            // The tag sits in a 22 x 12 box near the panel's bottom-right corner.
            g.drawText ("A|B", (int) panel.getRight() - 34, (int) panel.getBottom() - 16, 22, 12, juce::Justification::centredRight);
        }
    }
}

juce::Image EffectPictures::strip()
{
    // A hit returns the cached strip as it is. A miss, on first use or after the cache has let the
    // image go, draws it again.
    auto image = juce::ImageCache::getFromHashCode (stripKey);
    if (image.isValid())
        return image;

    // A transparent ARGB image of width x (count * height), here 240 x 4087.
    image = juce::Image (juce::Image::ARGB, width, height * count, true);
    {
        // The Graphics context is scoped so it is destroyed before the image is cached and
        // returned.
        juce::Graphics g (image);
        for (int e = 0; e < count; ++e)
            drawPicture (g, e, e * height);
    }
    juce::ImageCache::addImageToCache (image, stripKey);
    return image;
}

juce::Image EffectPictures::picture (int effectNumber)
{
    // Out-of-range numbers clamp to the ends: -3 gives picture 0, 99 gives picture 60.
    const int e = juce::jlimit (0, count - 1, effectNumber);
    return strip().getClippedImage ({ 0, e * height, width, height });
}

void EffectPictures::draw (juce::Graphics& g, int effectNumber, int x, int y)
{
    const int e = juce::jlimit (0, count - 1, effectNumber);
    // Draws the row straight from the strip without making a sub-image first.
    g.drawImage (strip(), x, y, width, height, 0, e * height, width, height);
}
