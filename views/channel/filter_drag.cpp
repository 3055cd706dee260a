/*
 * Implements the drag handles on an equaliser curve. Each handle paints a cached disc or low-cut
 * image, and turns drags and wheel events into changes of its band's or the preamp low cut's
 * parameters on the curve's channel. Mouse positions are taken in the curve's coordinates, so the
 * handle's own movement, as the curve places it again, does not skew the deltas. Every parameter
 * lookup goes through the mixer root at call time and gives null when the channel, band or section
 * is missing; the write is then skipped.
 */
#include "views/channel/filter_drag.h"

#include "views/channel/CeqCurve.h"
#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/StripEq.h"
#include "model/StripSections.h"

#include <cmath>

namespace
{
    enum BandParam { typeParam, frequency, gain, quality };

    constexpr double gainPerTwoPixels = 0.5;

    juce::Image makeImage (juce::Colour colour, int band)
    {
        // The final true clears the image to transparent, so only the disc shows over the curve.
        juce::Image image (juce::Image::ARGB, filter_drag::size, filter_drag::size, true);
        juce::Graphics g (image);
        // reduced (1.0f) leaves a one-pixel margin, so the antialiased edge is not clipped at the
        // image border.
        const auto disc = juce::Rectangle<float> (0.0f, 0.0f, (float) filter_drag::size, (float) filter_drag::size).reduced (1.0f);
        g.setColour (colour);
        g.fillEllipse (disc);
        g.setColour (juce::Colours::black);
        // A negative band draws the low-cut symbol instead of a number.
        if (band < 0)
        {
            juce::Path slope;   // a rising edge into a plateau
            slope.startNewSubPath (disc.getX() + 3.0f, disc.getBottom() - 4.0f);
            slope.lineTo (disc.getCentreX(), disc.getY() + 5.0f);
            slope.lineTo (disc.getRight() - 3.0f, disc.getY() + 5.0f);
            g.strokePath (slope, juce::PathStrokeType (1.5f));
        }
        else
        {
            g.setFont (juce::Font ("Arial", 11.0f, juce::Font::bold));
            g.drawText (juce::String (band + 1), image.getBounds(), juce::Justification::centred, false);
        }
        return image;
    }
}

filter_drag::filter_drag (CeqCurve& owner, int handleIndex)
    : curve (owner), index (handleIndex)
{
    setName ("handle " + juce::String (handleIndex + 1));
    // The four-way cursor says what a drag does (frequency across, gain up and
    // down); the toolkit's dragging hand is decoded on Linux from a built-in
    // picture by a decoder that reads outside its buffer.
    setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
}

juce::Image filter_drag::discImage (int band)
{
    // The function-local statics hold one image per slot, made on first request and then shared by
    // every handle. An out-of-range band is clamped to the nearest slot.
    static juce::Image images[CeqCurve::numSlots];
    band = juce::jlimit (0, CeqCurve::numSlots - 1, band);
    if (! images[band].isValid())
        images[band] = makeImage (CeqCurve::bandColour (band), band);
    return images[band];
}

juce::Image filter_drag::lowCutImage()
{
    static juce::Image image;
    if (! image.isValid())
        image = makeImage (CeqCurve::lowCutHandleColour(), -1);
    return image;
}

void filter_drag::setImage (const juce::Image& newImage)
{
    // Setting the same shared image again skips the repaint.
    if (newImage == image)
        return;
    image = newImage;
    repaint();
}

void filter_drag::paint (juce::Graphics& g)
{
    g.drawImageAt (image, 0, 0);
}

//==============================================================================
Cparam* filter_drag::bandParam (int which) const
{
    auto* r = getMixerRoot();
    const int ch = curve.getChannel();
    if (r == nullptr || ch < 0 || ch >= Cchannel::numStrips)
        return nullptr;
    auto* eq = r->strips[ch]->eq;
    // An index beyond the channel's band count gives null, so that handle moves nothing on this
    // strip.
    if (eq == nullptr || index >= eq->numBands || eq->bands[index] == nullptr)
        return nullptr;
    auto* band = eq->bands[index];
    switch (which)
    {
        case typeParam: return band->type;
        case frequency: return band->f;
        case gain:      return band->g;
        // quality and any other value return the band's q.
        default:        return band->q;
    }
}

Cparam* filter_drag::frequencyParam() const
{
    // The low-cut handle has no band; its frequency is the preamp's hpf.
    if (! curve.isLowCutHandle (index))
        return bandParam (frequency);
    auto* r = getMixerRoot();
    const int ch = curve.getChannel();
    if (r == nullptr || ch < 0 || ch >= Cchannel::numStrips || r->strips[ch]->preamp == nullptr)
        return nullptr;
    return r->strips[ch]->preamp->hpf;
}

void filter_drag::selectBand()
{
    if (auto* l = getLocalRoot())
        l->chan->eqband->setStep (index);
}

void filter_drag::mouseDown (const juce::MouseEvent& e)
{
    // last is kept in the curve's coordinates because the handle itself moves as its parameter
    // changes, and local coordinates would count that movement as drag.
    last = e.getEventRelativeTo (&curve).getPosition();
    dragging = true;
}

void filter_drag::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    const auto at = e.getEventRelativeTo (&curve).getPosition();
    const int dx = at.x - last.x;
    const int dy = at.y - last.y;
    // last.x always advances, and the part of a step not yet written is held in carry instead.
    last.x = at.x;
    const bool lowCut = curve.isLowCutHandle (index);

    if (dx != 0)
        if (auto* f = frequencyParam())
        {
            // Example: dx 3 at 0.5 steps per pixel with carry 0.2 gives 1.7, so one step is
            // written and 0.7 is carried. For the low cut it gives 3 * 0.5 * 1.15 + 0.2 = 1.925.
            const double steps = dx * curve.getFrequencyStepPerPixel() * (lowCut ? lowCutFactor : 1.0) + carry;
            const double whole = std::trunc (steps);
            carry = steps - whole;
            if (whole != 0.0)
                f->setStep (f->getStep() + (int) whole);
        }

    // last.y advances only when the move exceeds one pixel, so one-pixel moves add up until they
    // pass that threshold.
    if (std::abs (dy) > 1)
    {
        last.y = at.y;
        if (! lowCut)
            if (auto* g = bandParam (gain))
                g->setValue ((float) (g->getValue() - (dy / 2) * gainPerTwoPixels));
    }
    // The band is selected even when no parameter changed.
    selectBand();
}

void filter_drag::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void filter_drag::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Only the sign of deltaY counts, so each wheel event moves Q by a single step however large
    // it is.
    if (wheel.deltaY == 0.0f)
        return;
    if (! curve.isLowCutHandle (index))
        if (auto* q = bandParam (quality))
            q->setStep (q->getStep() + (wheel.deltaY > 0.0f ? 1 : -1));
    selectBand();
}
