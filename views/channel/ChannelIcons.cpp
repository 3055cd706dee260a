/*
 * Draws the channel page's toggle images in code. Each image is a 48 x 48 ARGB picture. It has a
 * rounded tile, filled with the toggle's colour when on or dark grey when off, then a glyph. Low
 * cut, sends link and polarity get drawn paths; the others get text from glyphText. image()
 * shrinks the sub-group toggle to 32 x 32, and setImages gives a button both states. pairLink
 * reuses the chain drawing on a bare 20 x 20 image.
 */
#include "views/channel/ChannelIcons.h"
#include "app/controls/iButton.h"

namespace
{
    constexpr int size = 48;
    constexpr juce::uint32 offTile = 0xff2a2a2a;
    constexpr juce::uint32 offGlyph = 0xff8a8a8a;
    constexpr juce::uint32 onGlyph = 0xff111111;

    // Returns an empty string for polarity, lowCut and any other toggle without text; those are
    // drawn as paths in draw() before the text is reached.
    juce::String glyphText (ChannelIcons::Toggle which)
    {
        using T = ChannelIcons::Toggle;
        switch (which)
        {
            case T::usb:        return "USB";
            case T::phantom:    return "48V";
            case T::linkLeft:   return "L";
            case T::linkRight:  return "R";
            case T::insert:     return "FX";
            case T::mainAssign: return "LR";
            case T::analogInput: return "A/D";
            case T::subGroup:   return "GRP";
            case T::polarity:
            case T::lowCut:
            default:            return {};
        }
    }

    constexpr int subGroupSize = 32;

    /** Two interlocked chain links across a square of side s at (x, y). */
    void drawChain (juce::Graphics& g, float x, float y, float s, float thickness)
    {
        // Each link is half the square wide and 0.28 of it high, with corner radius h/2 so the
        // ends are fully round.
        const float w = s * 0.5f;
        const float h = s * 0.28f;
        for (int i = 0; i < 2; ++i)
        {
            juce::Path link;
            link.addRoundedRectangle (0.0f, 0.0f, w, h, h * 0.5f);
            // The two centres sit on the rising diagonal; with x = 6 and s = 36 they fall at
            // (18.96, 29.04) and (29.04, 18.96), so the links overlap in the middle.
            const float cx = x + s * (i == 0 ? 0.36f : 0.64f);
            const float cy = y + s * (i == 0 ? 0.64f : 0.36f);
            // Order matters: centre the link on the origin, rotate it 45 degrees, then move it to
            // (cx, cy); rotating first would swing it around its corner.
            link.applyTransform (juce::AffineTransform::translation (-w * 0.5f, -h * 0.5f)
                                     .rotated (-juce::MathConstants<float>::pi * 0.25f)
                                     .translated (cx, cy));
            g.strokePath (link, juce::PathStrokeType (thickness));
        }
    }

    juce::Image draw (ChannelIcons::Toggle which, bool on)
    {
        juce::Image img (juce::Image::ARGB, size, size, true);
        juce::Graphics g (img);
        // Inset by 2 on each side, leaving a 44 x 44 tile so the 2-pixel outline stays inside the
        // image.
        const juce::Rectangle<float> tile (2.0f, 2.0f, size - 4.0f, size - 4.0f);
        g.setColour (on ? ChannelIcons::onColour (which) : juce::Colour (offTile));
        g.fillRoundedRectangle (tile, 6.0f);
        g.setColour (juce::Colour (0xff464646));
        g.drawRoundedRectangle (tile, 6.0f, 2.0f);

        const auto glyph = juce::Colour (on ? onGlyph : offGlyph);
        g.setColour (glyph);
        // The three path glyphs return early; every other toggle falls through to text.
        if (which == ChannelIcons::Toggle::lowCut)
        {
            // A high-pass response: rising slope, then flat.
            juce::Path p;
            p.startNewSubPath (10.0f, 36.0f);
            p.quadraticTo (18.0f, 16.0f, 26.0f, 15.0f);
            p.lineTo (40.0f, 15.0f);
            g.strokePath (p, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            return img;
        }
        if (which == ChannelIcons::Toggle::sendsLink)
        {
            drawChain (g, 6.0f, 6.0f, 36.0f, 4.0f);
            return img;
        }
        if (which == ChannelIcons::Toggle::polarity)
        {
            g.drawEllipse (13.0f, 13.0f, 22.0f, 22.0f, 4.0f);
            g.drawLine (11.0f, 37.0f, 37.0f, 11.0f, 4.0f);
            return img;
        }
        const auto text = glyphText (which);
        // Three-letter texts such as "USB", "48V", "A/D" and "GRP" get 18-point type; one or two
        // letters such as "L" or "FX" get 28.
        const float height = text.length() >= 3 ? 18.0f : 28.0f;
        g.setFont (juce::Font ("Arial", height, juce::Font::bold));
        g.drawText (text, tile, juce::Justification::centred, false);
        return img;
    }
}

juce::Colour ChannelIcons::onColour (Toggle which) noexcept
{
    switch (which)
    {
        case Toggle::usb:        return juce::Colour (0xff42f2e8);
        case Toggle::phantom:    return juce::Colour (0xffff4242);
        case Toggle::polarity:   return juce::Colour (0xff35e72d);
        case Toggle::linkLeft:
        case Toggle::linkRight:  return juce::Colour (0xfffff59a);
        case Toggle::insert:     return juce::Colour (0xffed27ac);
        case Toggle::lowCut:     return juce::Colour (0xff2de0e7);
        case Toggle::mainAssign: return juce::Colour (0xfffb8c33);
        case Toggle::analogInput: return juce::Colour (0xff35e72d);
        case Toggle::sendsLink:  return juce::Colour (0xff42f2e8);
        case Toggle::subGroup:   return juce::Colour (0xfffff59a);
        default:                 return juce::Colour (0xff42f2e8);
    }
}

juce::Image ChannelIcons::image (Toggle which, bool on)
{
    // The sub-group image is drawn at 48 like the rest, then resampled down to 32 x 32.
    if (which == Toggle::subGroup)
        return draw (which, on).rescaled (subGroupSize, subGroupSize, juce::Graphics::highResamplingQuality);
    return draw (which, on);
}

void ChannelIcons::setImages (iButton& button, Toggle which)
{
    button.setImages (image (which, false), image (which, true));
}

ChannelIcons::Toggle ChannelIcons::linkGlyph (int channelIndex) noexcept
{
    // An even index gives linkRight ("R"), and an odd index gives linkLeft ("L").
    return (channelIndex & 1) == 0 ? Toggle::linkRight : Toggle::linkLeft;
}

juce::Image ChannelIcons::pairLink()
{
    // Draws no tile, only the chain across the whole 20-pixel square with a 2-pixel stroke.
    constexpr int side = 20;
    juce::Image img (juce::Image::ARGB, side, side, true);
    juce::Graphics g (img);
    g.setColour (juce::Colour (0xfffff59a));
    drawChain (g, 0.0f, 0.0f, (float) side, 2.0f);
    return img;
}
