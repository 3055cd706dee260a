/*
 * Draws a graphic equaliser's band gains as one-pixel bars above or below a grey centre line. Each
 * paint reads every gain from the mixer tree through barOf. setChannel accepts only strips that
 * have a graphic equaliser, so barOf always indexes a bus or main.
 */
#include "views/channel/GeqGraph.h"

#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/Model.h"

#include <cmath>

namespace
{
    constexpr int outlineMaxWidth = 43;

    bool hasGraphicEq (int index)
    {
        // Buses run from firstBus up to, but not including, firstFxSend; main is the only other
        // strip with a graphic equaliser.
        return (index >= Cchannel::firstBus && index < Cchannel::firstFxSend) || index == Cchannel::mainStrip;
    }
}

GeqGraph::GeqGraph()
{
    setInterceptsMouseClicks (false, false);
}

void GeqGraph::setChannel (int channelIndex)
{
    if (! hasGraphicEq (channelIndex))
        return;
    channel = channelIndex;
    repaint();
}

void GeqGraph::setBarColour (juce::Colour c)
{
    barColour = c;
    repaint();
}

void GeqGraph::setBackgroundColour (juce::Colour c)
{
    background = c;
    repaint();
}

int GeqGraph::barOf (int band) const noexcept
{
    auto* root = getMixerRoot();
    if (root == nullptr || band < 0 || band >= Cgeq::numBands)
        return 0;
    auto* geq = root->strips[channel]->geq;
    if (geq == nullptr)
        return 0;
    // A hair toward the nearer whole dB first, so 15 stored as 14.99999 stays 15.
    const float db = geq->bands[band]->getValue();
    // Example: a stored 14.99999 gives trunc (15.00099) = 15, and -3.4 gives trunc (-3.401) = -3.
    return (int) std::trunc (db + (db >= 0.0f ? 1.0e-3f : -1.0e-3f));
}

void GeqGraph::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll (background);
    const int mid = h / 2;
    g.setColour (juce::Colour (0xffaaaaaa));
    g.fillRect (0, mid, w, 1);

    g.setColour (barColour);
    // The bars are centred across the width: with w 43 and 31 bands, left = 6 and the last bar is
    // at x 36.
    const int left = (w - Cgeq::numBands) / 2;
    for (int k = 0; k < Cgeq::numBands; ++k)
    {
        const int d = barOf (k);
        // A gain of 0 draws no bar; a positive bar grows up from the line and a negative one down
        // from it, d pixels long.
        if (d > 0)
            g.fillRect (left + k, mid - d, 1, d);
        else if (d < 0)
            g.fillRect (left + k, mid, 1, -d);
    }

    if (w <= outlineMaxWidth)
    {
        g.setColour (juce::Colour (0xff464646));
        g.drawRect (getLocalBounds(), 1);
    }
}
