/*
 * Draws a gate or compressor gain envelope as a trapezoid centred in the component, filled and
 * then stroked, with the hold edges marked by vertical lines. Each paint calls currentShape. It
 * looks up the channel in the mixer tree, takes the attack, hold and release steps of the
 * processor selected by kind, and passes them to shapeFor for the pixel corners. The setters only
 * store a value and repaint, and nothing is cached between paints.
 */
#include "views/channel/CtimeCurve.h"

#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/Model.h"

#include <cmath>

namespace
{
    constexpr int attackSteps = 121;
    constexpr int timeSteps = 101;
}

// Any kind value other than compressor becomes gate, here and in setKind.
CtimeCurve::CtimeCurve (int kindOfCurve) : kind (kindOfCurve == compressor ? compressor : gate)
{
    setInterceptsMouseClicks (false, false);
}

void CtimeCurve::setKind (int k)
{
    kind = k == compressor ? compressor : gate;
    repaint();
}

void CtimeCurve::setChannel (int channelIndex)
{
    channel = channelIndex;
    repaint();
}

void CtimeCurve::setLineColour (juce::Colour c)
{
    lineColour = c;
    fillColour = c.withAlpha (0.5f);
    repaint();
}

void CtimeCurve::setFillColour (juce::Colour c)
{
    fillColour = c;
    repaint();
}

void CtimeCurve::setBackgroundColour (juce::Colour c)
{
    background = c;
    repaint();
}

void CtimeCurve::setStrokeWidth (float width)
{
    strokeWidth = width;
    repaint();
}

CtimeCurve::Shape CtimeCurve::shapeFor (int w, int h, int a, int hold, int r) noexcept
{
    // Out-of-range steps are clamped first, so no segment is wider than a third of the graph.
    a = juce::jlimit (0, attackSteps - 1, a);
    hold = juce::jlimit (0, timeSteps - 1, hold);
    r = juce::jlimit (0, timeSteps - 1, r);

    // Each of attack, hold and release spans at most a third of the width, and hold is split
    // evenly around the centre. Example: w 156, h 76 and steps 60, 50, 100 give third 52, wa 26,
    // wh 13 and wr 51. That puts x0 at 39, x1 at 65, x2 at 91, x3 at 142 and top at 24.
    const double third = (double) w / 3.0;
    const int wa = (int) std::lround ((double) a / attackSteps * third);
    const int wr = (int) std::lround (third * r / timeSteps);
    const int wh = (int) std::lround (third * hold / timeSteps) / 2;

    Shape s;
    s.x1 = w / 2 - wh;
    s.x2 = w / 2 + wh;
    s.x0 = s.x1 - wa;
    s.x3 = s.x2 + wr;
    // A graph much wider than it is tall would put the top above the component.
    s.top = juce::jlimit (0, juce::jmax (0, h), h - (int) std::floor (third));
    return s;
}

bool CtimeCurve::currentShape (Shape& out) const
{
    auto* root = getMixerRoot();
    if (root == nullptr || channel < 0 || channel >= Cchannel::numStrips || getWidth() <= 0 || getHeight() <= 0)
        return false;
    auto* ch = root->strips[channel];

    Cparam* times[3] = {};
    // A channel without the processor of the current kind yields no shape, and paint then leaves
    // only the background.
    if (kind == gate && ch->gate != nullptr)
    {
        times[0] = ch->gate->attack;
        times[1] = ch->gate->hold;
        times[2] = ch->gate->release;
    }
    else if (kind == compressor && ch->dyn != nullptr)
    {
        times[0] = ch->dyn->attack;
        times[1] = ch->dyn->hold;
        times[2] = ch->dyn->release;
    }
    else
    {
        return false;
    }

    out = shapeFor (getWidth(), getHeight(), times[0]->getStep(), times[1]->getStep(), times[2]->getStep());
    return true;
}

void CtimeCurve::paint (juce::Graphics& g)
{
    g.fillAll (background);
    Shape s;
    if (! currentShape (s))
        return;

    const float h = (float) getHeight();
    juce::Path p;
    p.startNewSubPath ((float) s.x0, h);
    p.lineTo ((float) s.x1, (float) s.top);
    p.lineTo ((float) s.x2, (float) s.top);
    p.lineTo ((float) s.x3, h);

    g.setColour (fillColour);
    g.fillPath (p);
    g.setColour (lineColour);
    g.strokePath (p, juce::PathStrokeType (strokeWidth));
    // The hold markers are one pixel wide, at x1 and just inside x2.
    g.fillRect (s.x1, 0, 1, getHeight());
    g.fillRect (s.x2 - 1, 0, 1, getHeight());
}
