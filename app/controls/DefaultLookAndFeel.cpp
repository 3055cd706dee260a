/*
 * Gives the app's controls their look. The constructor sets the default colour scheme, and
 * overrides of JUCE look-and-feel hooks draw buttons, tick boxes, sliders and meters, scrollbars,
 * tabs, title bars, table headers and alert boxes. Many paths are chosen by colours or names that
 * controls set on themselves: a fully transparent colour, a marker colour, or a slider named
 * "main", "knob" or "lcr". A control's colour IDs therefore act as switches as well as paint. Text
 * goes through arial, and getTypefaceForFont maps Arial and the default sans-serif name onto the
 * first installed Arial-like family.
 */
#include "app/controls/DefaultLookAndFeel.h"
#include "app/controls/ControlArtwork.h"

using juce::Colour;

namespace
{
    const Colour frameGrey (0xff8a8a8a);
    const Colour darkFrame (0xff464646);
    const Colour textGrey (0xffaaaaaa);
    const Colour baseGrey (0xff515050);

    // Zero alpha works as a switch throughout this file: controls set a transparent colour to pick
    // a plainer drawing path, or none at all.
    bool isTransparent (Colour c) { return c.getAlpha() == 0; }

    /** Keyboard focus on the button or on any of its parents. */
    bool focusNearby (const juce::Component& c)
    {
        // Starts at the component itself and walks up to the top-level parent.
        // hasKeyboardFocus(false) checks each component alone, so focus on an enclosing panel
        // counts but focus on a child does not.
        for (auto* p = &c; p != nullptr; p = p->getParentComponent())
            if (p->hasKeyboardFocus (false))
                return true;
        return false;
    }

    // Fills a right-angled triangle whose two legs, each of length leg, lie along the top and
    // right edges of r or along its bottom and left edges.
    void fillCorner (juce::Graphics& g, juce::Rectangle<float> r, float leg, bool topRight, Colour colour)
    {
        juce::Path p;
        if (topRight)
            p.addTriangle (r.getRight() - leg, r.getY(), r.getRight(), r.getY(), r.getRight(), r.getY() + leg);
        else
            p.addTriangle (r.getX(), r.getBottom() - leg, r.getX(), r.getBottom(), r.getX() + leg, r.getBottom());
        g.setColour (colour);
        g.fillPath (p);
    }

    /** The title-bar buttons: a plain button that draws its shape. */
    class myLookAndFeel_DocumentWindowButton : public juce::Button
    {
    public:
        myLookAndFeel_DocumentWindowButton (const juce::String& name, Colour c, juce::Path normal, juce::Path toggled)
            : juce::Button (name), colour (c), normalShape (std::move (normal)), toggledShape (std::move (toggled))
        {
        }

        void paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown) override
        {
            auto shapeColour = colour;
            // Disabled shapes drop to 40% alpha and toggled ones switch to the accent. Pressing
            // then brightens whichever colour was chosen.
            if (! isEnabled())
                shapeColour = shapeColour.withMultipliedAlpha (0.4f);
            else if (getToggleState())
                shapeColour = Colour (DefaultLookAndFeel::accent);
            if (isButtonDown)
                shapeColour = shapeColour.brighter (0.3f);

            const auto& shape = getToggleState() ? toggledShape : normalShape;
            // The shape shrinks slightly under the mouse. On a 24-pixel button it spans 14.4
            // pixels while hovered and 15.6 otherwise.
            const float share = isMouseOver ? 0.6f : 0.65f;
            const auto area = getLocalBounds().toFloat().withSizeKeepingCentre (getWidth() * share, getHeight() * share);

            g.setColour (shapeColour);
            // Scaling keeps proportions, so the unit-square paths from createDocumentWindowButton
            // fill the centred square area.
            g.fillPath (shape, shape.getTransformToScaleToFit (area, true));
        }

    private:
        Colour colour;
        juce::Path normalShape, toggledShape;
    };
}

//==============================================================================
DefaultLookAndFeel::DefaultLookAndFeel()
{
    using juce::Slider;
    using juce::TextButton;
    using juce::TextEditor;

    const Colour accentColour (accent);

    // These are look-and-feel defaults; a component's own setColour overrides them, and several
    // draw methods test those per-component values as markers.
    setColour (Slider::thumbColourId, Colour (0xfffffaf8));
    setColour (Slider::trackColourId, Colour (0xff000000));
    setColour (Slider::rotarySliderFillColourId, accentColour);
    setColour (Slider::rotarySliderOutlineColourId, frameGrey);
    setColour (Slider::backgroundColourId, Colour (0xff303234));
    setColour (Slider::textBoxOutlineColourId, Colour (0x00ffffff));

    setColour (TextButton::buttonColourId, frameGrey);
    setColour (TextButton::buttonOnColourId, accentColour);
    setColour (TextButton::textColourOffId, accentColour);
    setColour (TextButton::textColourOnId, Colour (0xffededed));

    setColour (TextEditor::textColourId, textGrey);
    setColour (TextEditor::backgroundColourId, Colour (0xff303234));
    setColour (TextEditor::outlineColourId, darkFrame);
    setColour (TextEditor::focusedOutlineColourId, accentColour);
    setColour (TextEditor::highlightColourId, accentColour);
    setColour (TextEditor::highlightedTextColourId, textGrey);
    setColour (juce::CaretComponent::caretColourId, accentColour);

    // A transparent tab background lets the parent's painting show behind the tabs.
    setColour (juce::TabbedComponent::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::TabbedComponent::outlineColourId, Colour (0xff2d2d2d));

    setColour (juce::ListBox::backgroundColourId, Colour (0xff2a2a2a));
    setColour (juce::ListBox::outlineColourId, darkFrame);
    setColour (juce::ListBox::textColourId, textGrey);

    setColour (juce::AlertWindow::backgroundColourId, Colour (0xff111111));
    setColour (juce::AlertWindow::textColourId, textGrey);
    setColour (juce::AlertWindow::outlineColourId, accentColour);

}

juce::Font DefaultLookAndFeel::arial (float height, bool bold)
{
    // Asks for the name "Arial"; getTypefaceForFont then substitutes an installed look-alike.
    return juce::Font ("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
}

juce::String DefaultLookAndFeel::arialFamily()
{
    // Searched once, on first use, and kept for the rest of the process. The candidate order sets
    // the preference; if none is installed, the platform's default sans-serif name is used.
    static const juce::String family = []
    {
        const auto installed = juce::Font::findAllTypefaceNames();
        for (const char* candidate : { "Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", "FreeSans" })
            if (installed.contains (candidate))
                return juce::String (candidate);
        return juce::Font::getDefaultSansSerifFontName();
    }();
    return family;
}

juce::Typeface::Ptr DefaultLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto name = font.getTypefaceName();
    // The default sans-serif name is redirected too, so fonts made without a name also get the
    // chosen family. Every other name goes to the V3 base.
    if (name == "Arial" || name == juce::Font::getDefaultSansSerifFontName())
    {
        auto f = font;
        f.setTypefaceName (arialFamily());
        return juce::Font::getDefaultTypefaceForFont (f);
    }
    return LookAndFeel_V3::getTypefaceForFont (font);
}

//==============================================================================
void DefaultLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const Colour& backgroundColour,
                                               bool isMouseOver, bool isButtonDown)
{
    // Picks one of five looks from the button's size and colours. Under 13 pixels high it is a
    // plain box; a transparent on-text colour gives the flat style; the mute marker as off-text
    // gives a top-right corner; the solo or on marker as on-text gives a bottom-left corner;
    // anything else is the framed standard button.
    const bool on = button.getToggleState();
    const float w = (float) button.getWidth();
    const float h = (float) button.getHeight();
    const auto bounds = button.getLocalBounds().toFloat();
    // inner leaves a 1-pixel border where the frame is drawn last.
    const auto inner = juce::Rectangle<float> (1.0f, 1.0f, w - 2.0f, h - 2.0f);

    // Focus on the button or a parent multiplies the grey's saturation by 20, otherwise by 0.9.
    // Toggled-on or disabled buttons then lose half their alpha.
    auto base = baseGrey.withMultipliedSaturation (focusNearby (button) ? 20.0f : 0.9f);
    if (on || ! button.isEnabled())
        base = base.withMultipliedAlpha (0.5f);
    // contrasting moves the colour toward black or white. Pressed applies a 0.2 step twice, hover
    // 0.05 twice and idle 0.05 once, so the pressed state differs most from the base.
    if (isButtonDown)
        base = base.contrasting (0.2f).contrasting (0.2f);
    else if (isMouseOver)
        base = base.contrasting (0.05f).contrasting (0.05f);
    else
        base = base.contrasting (0.05f);

    const auto textOff = button.findColour (juce::TextButton::textColourOffId);
    const auto textOn = button.findColour (juce::TextButton::textColourOnId);
    const auto buttonOn = button.findColour (juce::TextButton::buttonOnColourId);

    auto frame = [&g, &bounds] (Colour c)
    {
        g.setColour (c);
        g.drawRect (bounds, 1.0f);
    };

    // Mute-group switches are too small for corners and highlights.
    if (h < 13.0f)
    {
        g.setColour (base);
        g.fillRect (bounds);
        frame (frameGrey);
        return;
    }

    // In the flat style the fill is left out while on, so the parent shows through; there is no
    // highlight band and no corner.
    if (isTransparent (textOn))   // flat
    {
        if (! on)
        {
            g.setColour (base);
            g.fillRect (inner);
        }
        frame (frameGrey);
        return;
    }

    // A transparent background colour skips the grey fill but still gets the highlight band and
    // frame.
    if (! isTransparent (backgroundColour))
    {
        g.setColour (base);
        g.fillRect (inner);
    }
    // A faint white band covers the top half, from y = 1 to h / 2; for h = 30 it is 14 pixels
    // high.
    g.setColour (juce::Colours::white.withAlpha (0.03f));
    g.fillRect (juce::Rectangle<float> (1.0f, 1.0f, w - 2.0f, h / 2.0f - 1.0f));

    // The frame uses the on-text colour while on, dark grey when the off-text colour is
    // transparent, and light grey otherwise.
    const auto standardFrame = on ? textOn : (isTransparent (textOff) ? darkFrame : frameGrey);

    // Mute style: an off button shows a marker-coloured corner at the top right, with legs half
    // the button's height (15 for h = 30); an on button shows only its frame.
    if (textOff == Colour (muteMarker))
    {
        if (! on)
            fillCorner (g, bounds, h / 2.0f, true, textOff);
        frame (standardFrame);
        return;
    }

    // Solo and on style: while on, a corner in the button's on colour sits at the bottom left.
    // While off, the light grey frame is used rather than standardFrame.
    if (textOn == Colour (soloMarker) || textOn == Colour (onMarker))
    {
        if (on)
        {
            fillCorner (g, bounds, h / 2.0f, false, buttonOn);
            frame (standardFrame);
        }
        else
        {
            frame (frameGrey);
        }
        return;
    }

    frame (standardFrame);
}

juce::Font DefaultLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Only buttons exactly 55 pixels high may reach 20-point text; all others cap at 14. Smaller
    // buttons use 90% of their height, so 12 pixels gives 10.8.
    const float largest = buttonHeight == 55 ? 20.0f : 14.0f;
    return arial (juce::jmin (0.9f * (float) buttonHeight, largest), true);
}

void DefaultLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isMouseOver, bool isButtonDown)
{
    // JUCE's text-button layout (centred, at most two lines) with this font and
    // the on/off text colours, half alpha when disabled.
    LookAndFeel_V2::drawButtonText (g, button, isMouseOver, isButtonDown);
}

void DefaultLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isMouseOver, bool isButtonDown)
{
    // Text is 75% of the height, capped at 15. The tick box is 10% wider than that, 4 pixels from
    // the left and centred vertically. Height 16 gives a 12-point font and a 13.2-pixel box at y =
    // 1.4.
    const float fontSize = juce::jmin (15.0f, (float) button.getHeight() * 0.75f);
    const float tickWidth = fontSize * 1.1f;

    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - tickWidth) * 0.5f, tickWidth, tickWidth,
                 button.getToggleState(), button.isEnabled(), isMouseOver, isButtonDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.setFont (arial (fontSize));

    // Text starts at the truncated tick width plus 5, keeps 2 pixels free at the right, and may
    // wrap to as many as 10 lines.
    const int textX = (int) tickWidth + 5;
    g.drawFittedText (button.getButtonText(), textX, 0, button.getWidth() - textX - 2, button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

void DefaultLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                      bool ticked, bool isEnabled, bool, bool)
{
    // The accent itself while enabled (hover included), dimmed when disabled.
    const auto colour = Colour (accent).withMultipliedAlpha (isEnabled ? 1.0f : 0.4f);
    // Inset by one pixel so the 1-pixel rounded outline stays inside the given box.
    const juce::Rectangle<float> box (x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f);

    g.setColour (colour);
    g.drawRoundedRectangle (box, 2.0f, 1.0f);

    if (ticked)
    {
        const auto tick = getTickShape (0.75f);
        // The tick fills the box less 20% of its width on each side, keeping its proportions.
        g.fillPath (tick, tick.getTransformToScaleToFit (box.reduced (box.getWidth() * 0.2f), true));
    }
}

//==============================================================================
void DefaultLookAndFeel::drawLevelBar (juce::Graphics& g, juce::Rectangle<float> area, float sliderPos, juce::Slider& slider)
{
    // The thumb colour picks the meter: pure red or the other tested colour draws gain reduction,
    // and any other colour draws a level meter.
    const auto thumb = slider.findColour (juce::Slider::thumbColourId);
    const auto red = Colour (0xffff0000);

    if (thumb == red || thumb == Colour (0xff2070ff))
    {
        // Gain reduction: a bar hanging from the top down to the value.
        const auto bar = area.withBottom (juce::jlimit (area.getY(), area.getBottom(), area.getBottom() - (sliderPos - area.getY())));
        // Red fades in from transparent at the top. The other colour runs from the accent at the
        // top to itself at the bottom.
        const auto top = thumb == red ? red.withAlpha (0.0f) : Colour (accent);
        const auto bottom = thumb == red ? red : Colour (0xff2070ff);
        g.setGradientFill (juce::ColourGradient (top, area.getX(), area.getY(), bottom, area.getX(), area.getBottom(), false));
        g.fillRect (bar);
        return;
    }

    // Level: thumb colour below 90 %, yellow up to the top tenth, red at the top.
    juce::ColourGradient level (thumb, area.getX(), area.getBottom(), red, area.getX(), area.getY(), false);
    level.addColour (0.9, juce::Colours::yellow);
    // A stop at 0.89 just under the yellow at 0.9 makes a hard edge. The bar is the thumb colour
    // up to 89% of the height, then jumps to yellow, which blends into red over the top tenth;
    // proportions count from the bottom.
    level.addColour (0.89, thumb);
    g.setGradientFill (level);
    // Fills from sliderPos down to the bottom, clamped into the area.
    g.fillRect (area.withTop (juce::jlimit (area.getY(), area.getBottom(), sliderPos)));
}

void DefaultLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPos, float minSliderPos, float maxSliderPos,
                                           juce::Slider::SliderStyle style, juce::Slider& slider)
{
    using juce::Slider;
    const juce::Rectangle<float> area ((float) x, (float) y, (float) width, (float) height);

    // Vertical bars are meters, horizontal bars are value fills, and the remaining styles draw a
    // track and thumb unless the thumb is transparent.
    if (style == Slider::LinearBarVertical)
    {
        drawLevelBar (g, area, sliderPos, slider);
        return;
    }

    if (style == Slider::LinearBar)
    {
        const auto background = slider.findColour (Slider::backgroundColourId);
        const auto fill = slider.findColour (Slider::rotarySliderFillColourId);
        g.setColour (background);
        g.fillRect (area);

        // An opaque background gives a fill from the left edge to the value. A transparent one
        // switches to a bipolar look: a dark base, a fill between the centre and the value, and a
        // light line at the value. For x 0 to 100 and sliderPos 30, the fill covers 30 to 50.
        if (! isTransparent (background))
        {
            g.setColour (fill);
            g.fillRect (area.withRight (sliderPos));
        }
        else
        {
            const float middle = area.getCentreX();
            g.setColour (Colour (0xff212121));
            g.fillRect (area);
            g.setColour (fill);
            g.fillRect (juce::Rectangle<float>::leftTopRightBottom (juce::jmin (middle, sliderPos), area.getY(),
                                                                     juce::jmax (middle, sliderPos), area.getBottom()));
            g.setColour (Colour (0xffcccbc6));
            g.drawVerticalLine ((int) sliderPos, area.getY(), area.getBottom());
        }

        g.setColour (slider.findColour (Slider::rotarySliderOutlineColourId));
        g.drawRect (area, 1.0f);
        return;
    }

    // The invisible sliders laid over pictures draw nothing at all.
    if (isTransparent (slider.findColour (Slider::thumbColourId)))
        return;

    const auto name = slider.getName();
    // Sliders named "main", "knob" or "lcr" draw only their thumb, with no track.
    if (name != "main" && name != "knob" && name != "lcr")
        drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);

    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void DefaultLookAndFeel::drawTrackBackground (juce::Graphics& g, juce::Rectangle<float> area, float sliderPos, juce::Slider& slider)
{
    using juce::Slider;
    // The track is 70% of the height, centred, with fully rounded ends. A 20-pixel area gives a
    // 14-pixel track with 7-pixel corners.
    const float trackHeight = area.getHeight() * 0.7f;
    const auto track = area.withSizeKeepingCentre (area.getWidth(), trackHeight);
    const float corner = trackHeight * 0.5f;
    const auto fill = slider.findColour (Slider::rotarySliderFillColourId);

    g.setColour (slider.findColour (Slider::trackColourId));
    g.fillRoundedRectangle (track, corner);

    // Clipping to the part left of the value and refilling the same rounded shape keeps the left
    // end rounded while the fill ends square at the value. Restoring the state removes the clip
    // before the knob and text are drawn.
    g.saveState();
    g.reduceClipRegion (track.withRight (sliderPos).toNearestInt());
    g.setColour (fill);
    g.fillRoundedRectangle (track, corner);
    g.restoreState();

    // The knob is a circle as tall as the track, centred on the value.
    const auto knob = juce::Rectangle<float> (trackHeight, trackHeight).withCentre ({ sliderPos, track.getCentreY() });
    g.setColour (Colour (0xff111111));
    g.fillEllipse (knob);
    g.setColour (slider.findColour (Slider::backgroundColourId));
    g.drawEllipse (knob.reduced (0.5f), 1.0f);

    g.setColour (fill);
    // The value text uses the fill colour, 2 pixels smaller than the track height and never under
    // 1.
    g.setFont (arial (juce::jmax (1.0f, trackHeight - 2.0f)));
    g.drawText (slider.getTextFromValue (slider.getValue()), track.toNearestInt(), juce::Justification::centred, false);
}

void DefaultLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                                     juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (slider.isHorizontal())
        drawTrackBackground (g, { (float) x, (float) y, (float) width, (float) height }, sliderPos, slider);
    else
        LookAndFeel_V3::drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void DefaultLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                                float sliderPos, float minSliderPos, float maxSliderPos,
                                                juce::Slider::SliderStyle style, juce::Slider& slider)
{
    using juce::Slider;
    const auto thumb = slider.findColour (Slider::thumbColourId);
    const auto name = slider.getName();
    const float centreX = (float) x + (float) width * 0.5f;
    const float centreY = (float) y + (float) height * 0.5f;

    if (style == Slider::ThreeValueVertical)
    {
        // The automix weight: a small triangle on each side of the middle thumb.
        juce::Path marks;
        // Only sliderPos is marked: two 6-pixel triangles, 8 pixels high, pointing inward with 4
        // pixels between their tips.
        marks.addTriangle (centreX - 8.0f, sliderPos - 4.0f, centreX - 8.0f, sliderPos + 4.0f, centreX - 2.0f, sliderPos);
        marks.addTriangle (centreX + 8.0f, sliderPos - 4.0f, centreX + 8.0f, sliderPos + 4.0f, centreX + 2.0f, sliderPos);
        g.setColour (thumb);
        g.fillPath (marks);
        return;
    }

    if (slider.isVertical() && name == "main")
    {
        // The cap artwork is requested at twice the size it is drawn, 46 by 80 into 23 by 40. A
        // 2-pixel line in the thumb colour marks the value across it.
        g.drawImage (ControlArtwork::faderCap (46, 80, thumb), { centreX - 11.5f, sliderPos - 19.0f, 23.0f, 40.0f });
        g.setColour (thumb);
        g.fillRect (centreX - 8.5f, sliderPos - 1.0f, 17.0f, 2.0f);
        return;
    }

    if (slider.isVertical() && name == "knob")
    {
        // The knob cap is requested at 56 by 30, drawn at 28 by 15 and centred on the value.
        g.drawImage (ControlArtwork::faderCap (56, 30, thumb), { centreX - 14.0f, sliderPos - 7.5f, 28.0f, 15.0f });
        return;
    }

    if (slider.isVertical() && name == "lcr")
    {
        g.setColour (thumb);
        // The lcr thumb is a 3-pixel bar across the full width, centred on the value.
        g.fillRect ((float) x, sliderPos - 1.5f, (float) width, 3.0f);
        return;
    }

    if (slider.isHorizontal() && (style == Slider::LinearHorizontal || style == Slider::TwoValueHorizontal))
    {
        // Horizontal faders get a 15 by 20 cap centred on the value; any other combination falls
        // back to the V3 thumb.
        g.drawImage (ControlArtwork::faderCap (30, 48, thumb), { sliderPos - 7.5f, centreY - 10.0f, 15.0f, 20.0f });
        return;
    }

    LookAndFeel_V3::drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void DefaultLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                           juce::Slider& slider)
{
    using juce::Slider;
    // The radius keeps 2 pixels from the smaller side, so 40 by 30 gives 13; a non-positive radius
    // draws nothing.
    const float radius = (float) juce::jmin (width, height) * 0.5f - 2.0f;
    if (radius <= 0.0f || isTransparent (slider.findColour (Slider::thumbColourId)))
        return;   // film-strip knobs draw their own picture

    const float centreX = (float) x + (float) width * 0.5f;
    const float centreY = (float) y + (float) height * 0.5f;
    // The angle is interpolated linearly: a start of -2.5, an end of 2.5 and a proportion of 0.5
    // give 0.
    const float angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    const auto fill = slider.isEnabled() ? slider.findColour (Slider::rotarySliderFillColourId) : Colour (0x80808080);

    juce::Path pie;
    // A solid wedge (inner radius 0) from the start angle to the value. Disabled knobs use a fixed
    // half-transparent grey.
    pie.addPieSegment (centreX - radius, centreY - radius, radius * 2.0f, radius * 2.0f, rotaryStartAngle, angle, 0.0f);
    g.setColour (fill);
    g.fillPath (pie);

    // The outline is a tenth of 0.9 times the radius, capped: radius 10 gives 0.9 pixels, and any
    // radius from about 16.7 up gives 1.5.
    const float thickness = juce::jmin (0.45f * radius * 2.0f, 15.0f) * 0.1f;
    juce::Path outline;
    outline.addCentredArc (centreX, centreY, radius, radius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (slider.findColour (Slider::rotarySliderOutlineColourId));
    g.strokePath (outline, juce::PathStrokeType (thickness));
}

//==============================================================================
void DefaultLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                        bool isMouseOver, bool isMouseDown)
{
    // Only the thumb is drawn, inset 1 pixel with 2-pixel corners; the track itself is left
    // unpainted.
    juce::Rectangle<int> thumb;
    if (isScrollbarVertical)
        thumb = { x, thumbStartPosition, width, thumbSize };
    else
        thumb = { thumbStartPosition, y, thumbSize, height };

    // The thumb lightens by 0.2 while hovered or dragged, by 0.1 otherwise.
    const auto colour = bar.findColour (juce::ScrollBar::thumbColourId).brighter (isMouseOver || isMouseDown ? 0.2f : 0.1f);
    g.setColour (colour);
    g.fillRoundedRectangle (thumb.reduced (1).toFloat(), 2.0f);
}

//==============================================================================
void DefaultLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto area = button.getActiveArea().toFloat();
    // The front tab uses its own tab colour and the others a fixed dark grey. Each is framed in
    // the outline colour set in the constructor.
    g.setColour (button.isFrontTab() ? button.getTabBackgroundColour() : Colour (0xff2d2d2d));
    g.fillRect (area);
    g.setColour (button.findColour (juce::TabbedComponent::outlineColourId));
    g.drawRect (area, 1.0f);

    drawTabButtonText (button, g, isMouseOver, isMouseDown);
}

void DefaultLookAndFeel::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    auto area = button.getTextArea().toFloat();
    const auto orientation = button.getTabbedButtonBar().getOrientation();
    const bool vertical = orientation == juce::TabbedButtonBar::TabsAtLeft || orientation == juce::TabbedButtonBar::TabsAtRight;
    // For side tabs the text runs along the tab's height, so depth and length swap. The font is
    // 90% of the depth.
    const float depth = vertical ? area.getWidth() : area.getHeight();
    const float length = vertical ? area.getHeight() : area.getWidth();

    // Alpha is 1 under the mouse or while pressed and 0.8 otherwise; a disabled tab gets 0.3
    // whatever the mouse does.
    float alpha = isMouseOver || isMouseDown ? 1.0f : 0.8f;
    if (! button.isEnabled())
        alpha = 0.3f;

    const auto colour = (button.isFrontTab() ? Colour (accent) : textGrey).withMultipliedAlpha (alpha);

    juce::AffineTransform t;
    // Text is drawn into a box from (0, 0) to (length, depth), and the transform moves that box
    // onto the text area. Left tabs rotate a quarter turn back from the bottom-left corner,
    // reading upward; right tabs rotate forward from the top-right corner, reading downward.
    if (orientation == juce::TabbedButtonBar::TabsAtLeft)
        t = t.rotated (-juce::MathConstants<float>::halfPi).translated (area.getX(), area.getBottom());
    else if (orientation == juce::TabbedButtonBar::TabsAtRight)
        t = t.rotated (juce::MathConstants<float>::halfPi).translated (area.getRight(), area.getY());
    else
        t = t.translated (area.getX(), area.getY());

    g.setColour (colour);
    g.setFont (arial (depth * 0.9f, true));
    g.addTransform (t);
    // One line only, squeezed to as little as half width before it is cut.
    g.drawFittedText (button.getButtonText().trim(), 0, 0, (int) length, (int) depth, juce::Justification::centred,
                      1, 0.5f);
}

//==============================================================================
void DefaultLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                     int titleSpaceX, int titleSpaceW,
                                                     const juce::Image* icon, bool drawTitleTextOnLeft)
{
    // A zero width or height draws nothing.
    if (w * h == 0)
        return;

    const bool active = window.isActiveWindow();
    g.setGradientFill (juce::ColourGradient (Colour (0xff111111), 0.0f, 0.0f, Colour (0xff2c2c2c), 0.0f, (float) h, false));
    g.fillAll();

    const auto font = arial ((float) h * 0.65f, true);
    g.setFont (font);

    // The text width includes the icon and is capped at the title space. Unless drawn on the left,
    // it is centred in the whole window, then pushed left if it would overrun. For w 400, space 10
    // to 310 and text 100: x = max(10, 150) = 150, which fits.
    int textW = font.getStringWidth (window.getName());
    int iconW = 0, iconH = 0;
    if (icon != nullptr)
    {
        iconH = (int) font.getHeight();
        // The icon is scaled to the font height, keeping its aspect ratio, plus a 4-pixel gap
        // before the text.
        iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    }

    textW = juce::jmin (titleSpaceW, textW + iconW);
    int textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textW) / 2);
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (icon != nullptr)
    {
        // Inactive windows draw the icon at 60% opacity and the title text at 40% alpha.
        g.setOpacity (active ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
        textX += iconW;
        textW -= iconW;
    }

    const auto text = window.findColour (juce::DocumentWindow::textColourId);
    g.setColour (active ? text : text.withAlpha (0.4f));
    g.drawText (window.getName(), textX, 0, textW, h, juce::Justification::centredLeft, true);
}

juce::Button* DefaultLookAndFeel::createDocumentWindowButton (int buttonType)
{
    juce::Path shape;
    // Shapes are built in a unit square; the button scales them to fit its area.
    const float crossThickness = 0.15f;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, crossThickness);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, crossThickness);
        // The close cross looks the same in both states.
        return new myLookAndFeel_DocumentWindowButton ("close", Colour (0xffdd1100), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, crossThickness);
        return new myLookAndFeel_DocumentWindowButton ("minimise", textGrey, shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        // The utility windows show their always-on-top switch here: a pin when on.
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, crossThickness);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, crossThickness);

        juce::Path pin;
        pin.addEllipse (0.2f, 0.0f, 0.6f, 0.6f);
        pin.addLineSegment ({ 0.5f, 0.5f, 0.5f, 1.0f }, crossThickness);

        // The plus sign is shown while off, and the pin (a circle on a stem) while toggled on.
        return new myLookAndFeel_DocumentWindowButton ("maximise", textGrey, shape, pin);
    }

    // Any other button type asserts in debug builds and returns no button.
    jassertfalse;
    return nullptr;
}

//==============================================================================
void DefaultLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent&)
{
    g.fillAll (juce::Colours::black);
}

void DefaultLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&, const juce::String& columnName,
                                                int, int width, int height, bool, bool, int columnFlags)
{
    // Either sort direction marks the column: an accent fill and an arrow in a square half the
    // height wide at its right.
    const bool sorted = (columnFlags & (juce::TableHeaderComponent::sortedForwards
                                        | juce::TableHeaderComponent::sortedBackwards)) != 0;
    // Trimming one pixel from each side leaves black gaps between columns from the header
    // background.
    auto area = juce::Rectangle<int> (width, height).reduced (1, 0);

    g.setColour (sorted ? Colour (accent) : Colour (0xff3e3e3e));
    g.fillRect (area);

    if (sorted)
    {
        const auto arrowArea = area.removeFromRight (height / 2).reduced (2).toFloat();
        juce::Path arrow;
        const bool forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
        // The triangle points up (negative y) for forwards and down otherwise. It is scaled into
        // half the arrow area's height.
        arrow.addTriangle (0.0f, 0.0f, 0.5f, forwards ? -0.8f : 0.8f, 1.0f, 0.0f);
        g.setColour (Colour (0x99000000));
        g.fillPath (arrow, arrow.getTransformToScaleToFit (arrowArea.withSizeKeepingCentre (arrowArea.getWidth(), arrowArea.getHeight() * 0.5f), true));
    }

    g.setColour (textGrey);
    g.setFont (arial (14.0f));
    g.drawFittedText (columnName, area.reduced (4, 0), juce::Justification::centredLeft, 1);
}

//==============================================================================
juce::AlertWindow* DefaultLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                          const juce::String& button1, const juce::String& button2,
                                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                                          int numButtons, juce::Component* associatedComponent)
{
    return LookAndFeel_V2::createAlertWindow (title, message, button1, button2, button3, iconType,
                                              numButtons, associatedComponent);
}

void DefaultLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                       juce::TextLayout& textLayout)
{
    using juce::AlertWindow;

    // A window that set its own colours (the synchronisation progress) keeps them.
    const auto background = alert.isColourSpecified (AlertWindow::backgroundColourId)
                                ? alert.findColour (AlertWindow::backgroundColourId) : Colour (0xff212121);
    const auto text = alert.isColourSpecified (AlertWindow::textColourId)
                          ? alert.findColour (AlertWindow::textColourId) : textGrey;
    const auto accents = alert.isColourSpecified (AlertWindow::outlineColourId)
                             ? alert.findColour (AlertWindow::outlineColourId) : Colour (accent);

    g.fillAll (background);

    int iconSpace = 0;
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        // The icon side follows the text area's height, kept within 24 to 56: 100 high gives 56
        // and 10 high gives 24.
        const int iconSize = juce::jmin (56, juce::jmax (24, textArea.getHeight()));
        const juce::Rectangle<float> iconArea ((float) textArea.getX(), (float) textArea.getY(), (float) iconSize, (float) iconSize);

        juce::Path icon;
        juce::String symbol;
        // A warning draws a triangle with "!", an info alert a circle with "i", and any other icon
        // type a circle with "?".
        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            icon.addTriangle (iconArea.getCentreX(), iconArea.getY(), iconArea.getRight(), iconArea.getBottom(),
                              iconArea.getX(), iconArea.getBottom());
            symbol = "!";
        }
        else
        {
            icon.addEllipse (iconArea);
            symbol = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
        }

        g.setColour (accents.withAlpha (0.8f));
        g.strokePath (icon, juce::PathStrokeType (2.0f));
        g.setFont (arial ((float) iconSize * 0.6f, true));
        // The symbol is moved down by 12% of the icon size.
        g.drawText (symbol, iconArea.withTrimmedTop ((float) iconSize * 0.12f).toNearestInt(), juce::Justification::centred, false);
        iconSpace = 80;   // the room AlertWindow's layout keeps for an icon
    }

    g.setColour (text);
    textLayout.draw (g, textArea.withTrimmedLeft (iconSpace).toFloat());

    g.setColour (Colour (0xff606060).withAlpha (0.8f));
    // A 1-pixel frame is drawn last, over everything else.
    g.drawRect (alert.getLocalBounds(), 1);
}

int DefaultLookAndFeel::getAlertBoxWindowFlags()
{
    // Alerts show on the taskbar with a drop shadow; no other peer flags are set.
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

int DefaultLookAndFeel::getAlertWindowButtonHeight()
{
    return 28;
}

juce::Font DefaultLookAndFeel::getAlertWindowMessageFont()
{
    return arial (15.0f);
}

juce::Font DefaultLookAndFeel::getAlertWindowFont()
{
    return arial (12.0f);
}
