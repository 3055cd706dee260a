/*
 * Sets up the shared dynamics page as the noise gate of an input channel. gateSetup fills the
 * page's Setup with the name, four presets, gate envelope, wide threshold fader and meter entries.
 * The constructor adds the five-way mode selector and a range column. The overrides map the
 * channel's gate parameters onto the shared controls: parts() hands the base the shared ones, and
 * bindOwn binds mode and range. reshapesCurve says which changes redraw the transfer curve, and
 * handleOwnChange refreshes the two own controls.
 */
#include "views/channel/ChannelGate.h"

#include "model/Cchannel.h"
#include "model/MeterStreams.h"
#include "model/StripSections.h"

namespace
{
    // Five labels, matching the count of 5 that the constructor passes to mode.
    const char* const modeLabels[] = { "Exp 2:1", "Exp 3:1", "Exp 4:1", "Gate", "Ducker" };

    DynamicsPage::Setup gateSetup()
    {
        DynamicsPage::Setup s {};
        s.name = "Gate";
        s.onText = "Noise Gate";
        s.presetNames[0] = "Kick";
        s.presetNames[1] = "Snare";
        s.presetNames[2] = "Acoustic";
        s.presetNames[3] = "Vocal";
        s.questionTitle = "Load gate preset? ";
        s.channelKeyPrefix = "Chan ";
        s.envelopeKind = CtimeCurve::gate;
        s.thresholdType = mFader::thresholdWide;
        s.reductionType = 2;
        s.reductionEntry = 2;
        s.levelEntry = 6;
        s.gate = true;
        return s;
    }
}

ChannelGate::ChannelGate()
    : DynamicsPage (gateSetup()),
      mode (5, true, modeLabels, rButton::rowHeight, juce::Colour (captionColour))
{
    addChildComponent (mode);
    addColumn (range);
}

bool ChannelGate::hasProcessor (int channelIndex) const
{
    // Only input channels, indices 0 to numInputs - 1, have a gate.
    return channelIndex >= 0 && channelIndex < Cchannel::numInputs;
}

DynamicsPage::Parts ChannelGate::parts() const
{
    Parts p;
    auto* ch = channel();
    // With no channel or no gate, the base gets a default Parts with nothing bound.
    if (ch == nullptr || ch->gate == nullptr)
        return p;
    auto& g = *ch->gate;
    p.on = g.on;
    p.thr = g.thr;
    p.attack = g.attack;
    p.hold = g.hold;
    p.release = g.release;
    p.keysrc = g.keysrc;
    p.filter = g.filter;
    return p;
}

void ChannelGate::bindOwn()
{
    // Dereferences channel() and its gate without a check, so it needs a channel whose gate
    // exists.
    auto& g = *channel()->gate;
    mode.setParam (g.mode);
    range.bind (g.range);
}

void ChannelGate::computeCurve()
{
    transfer.computeGate (index);
}

bool ChannelGate::reshapesCurve (const void* p) const
{
    auto* ch = channel();
    if (ch == nullptr || ch->gate == nullptr)
        return false;
    auto& g = *ch->gate;
    // Only on, mode, threshold and range change the transfer curve; attack, hold and release
    // affect timing only.
    return p == g.on || p == g.mode || p == g.thr || p == g.range;
}

bool ChannelGate::handleOwnChange (const void* p)
{
    if (p == mode.getParam())
        mode.update();
    if (p == range.fader.getParam())
        range.update();
    // Both checks run, so a pointer matching either control refreshes it; the result is false in
    // every case.
    return false;
}

void ChannelGate::paintCaptions (juce::Graphics& g)
{
    caption (g, "Mode", 336, 120, 50);
    // Centred: between the "Filter" switch and the key source box.
    g.drawText ("KeySrc", 640, 118, 95, 18, juce::Justification::centred, false);
    caption (g, "Threshold", 200, 274, 95);
    caption (g, "GR", 268, 274, 20);
    caption (g, "Range", 308, 274, 95);
    caption (g, "Attack", 440, 274, 50);
    caption (g, "Hold", 490, 274, 50);
    caption (g, "Release", 540, 274, 50);
}

void ChannelGate::layoutOwn()
{
    mode.setBounds (336, 28, 68, 90);
    threshold.setBounds (208, 160, 42, 114);
    thresholdBox.setBounds (208, 144, 62, 17);
    reduction.setBounds (260, 169, 42, 102);
    range.fader.setBounds (310, 160, 32, 114);
    range.scale.setBounds (310, 164, 47, 106);
    range.box.setBounds (305, 144, 62, 17);
}
