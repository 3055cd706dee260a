/*
 * The "Comp" page of a channel. Its setup hands DynamicsPage the captions, preset names, envelope
 * kind and meter entries, and the constructor adds the knee, mode, envelope and detector groups,
 * the "Auto Time" toggle and the ratio, mix and gain columns. DynamicsPage calls the overrides:
 * hasProcessor decides whether the page applies, parts supplies the shared dyn parameters, bindOwn
 * binds this page's own controls, and handleOwnChange keeps them current. A change of "Auto Time"
 * rebinds the whole page through setChannel, so bindOwn can reapply which timing controls are
 * visible.
 */
#include "views/channel/ChannelCompressor.h"

#include "model/Cchannel.h"
#include "model/StripSections.h"

namespace
{
    // One label per knee step; the knee group is built with six entries to match.
    const char* const kneeLabels[] = { "0", "1", "2", "3", "4", "5" };
    const char* const modeLabels[] = { "Comp", "Exp" };
    const char* const envelopeLabels[] = { "Lin", "Log" };
    const char* const detectorLabels[] = { "Peak", "RMS" };

    // reductionEntry 3 and levelEntry 7 are the stream-0 entries that feed the reduction meter and
    // the threshold meter; gate false keeps the page in compressor form.
    DynamicsPage::Setup compressorSetup()
    {
        DynamicsPage::Setup s {};
        s.name = "Comp";
        s.onText = "Compressor";
        s.presetNames[0] = "Kick";
        s.presetNames[1] = "Snare";
        s.presetNames[2] = "Bass";
        s.presetNames[3] = "Vocal";
        s.questionTitle = "Load compressor preset? ";
        s.channelKeyPrefix = "Chn ";
        s.envelopeKind = CtimeCurve::compressor;
        s.thresholdType = mFader::thresholdNarrow;
        s.reductionType = 3;
        s.reductionEntry = 3;
        s.levelEntry = 7;
        s.gate = false;
        return s;
    }

    const juce::Colour textColour { DynamicsPage::captionColour };
}

ChannelCompressor::ChannelCompressor()
    : DynamicsPage (compressorSetup()),
      knee (6, true, kneeLabels, 16, textColour),
      mode (2, false, modeLabels, 62, textColour),
      envelopeMode (2, true, envelopeLabels, 19, textColour),
      detector (2, true, detectorLabels, 19, textColour)
{
    // The groups and the toggle start hidden; the columns go through addColumn so the base page
    // handles them.
    for (auto* group : { &knee, &mode, &envelopeMode, &detector })
        addChildComponent (*group);
    autoTime.setButtonText ("Auto Time");
    addChildComponent (autoTime);
    for (auto* column : { &ratio, &mix, &gain })
        addColumn (*column);
}

// Only inputs (0 up to numInputs-1), buses (firstBus up to firstFxSend-1) and the main strip
// qualify; returns and effect sends get false.
bool ChannelCompressor::hasProcessor (int channelIndex) const
{
    const bool input = channelIndex >= 0 && channelIndex < Cchannel::numInputs;
    const bool bus = channelIndex >= Cchannel::firstBus && channelIndex < Cchannel::firstFxSend;
    return input || bus || channelIndex == Cchannel::mainStrip;
}

// With no channel or no dyn node this returns default Parts, so the shared controls stay unbound.
DynamicsPage::Parts ChannelCompressor::parts() const
{
    Parts p;
    auto* ch = channel();
    if (ch == nullptr || ch->dyn == nullptr)
        return p;
    auto& d = *ch->dyn;
    p.on = d.on;
    p.thr = d.thr;
    p.attack = d.attack;
    p.hold = d.hold;
    p.release = d.release;
    p.keysrc = d.keysrc;   // none on the main bus
    p.filter = d.filter;
    return p;
}

// Expects a channel with a dyn node.
void ChannelCompressor::bindOwn()
{
    auto& d = *channel()->dyn;
    knee.setParam (d.knee);
    mode.setParam (d.mode);
    envelopeMode.setParam (d.env);
    detector.setParam (d.det);
    autoTime.setParam (d.autoTime);
    ratio.bind (d.ratio);
    mix.bind (d.mix);
    gain.bind (d.mgain);

    // Step 1 means "Auto Time" is on, which hides the attack, hold and release columns, the
    // envelope group and the envelope graph.
    autoTimeOn = d.autoTime->getStep() == 1;
    for (auto* column : { &attack, &hold, &release })
        column->show (! autoTimeOn);
    envelopeMode.setVisible (! autoTimeOn);
    envelope.setVisible (! autoTimeOn);
}

void ChannelCompressor::computeCurve()
{
    transfer.computeCompressor (index);
}

// Only on, mode, threshold, ratio and knee change the static transfer curve; timing parameters
// return false.
bool ChannelCompressor::reshapesCurve (const void* p) const
{
    auto* ch = channel();
    if (ch == nullptr || ch->dyn == nullptr)
        return false;
    auto& d = *ch->dyn;
    return p == d.on || p == d.mode || p == d.thr || p == d.ratio || p == d.knee;
}

bool ChannelCompressor::handleOwnChange (const void* p)
{
    // A full rebind reruns bindOwn, which is the only place the timing controls' visibility is
    // set. This is the only branch that returns true.
    if (p == autoTime.getParam())
    {
        autoTime.update();
        setChannel (index);
        return true;
    }
    for (auto* group : { &knee, &mode, &envelopeMode, &detector })
        if (p == group->getParam())
            group->update();
    for (auto* column : { &ratio, &mix, &gain })
        if (p == column->fader.getParam())
            column->update();
    return false;
}

void ChannelCompressor::paintCaptions (juce::Graphics& g)
{
    caption (g, "Knee", 334, 116, 50);
    // The key source box is hidden on the main bus, so its caption is skipped there too.
    if (keySource.isVisible())
        g.drawText ("KeySrc", 640, 118, 95, 18, juce::Justification::centred, false);
    caption (g, "Threshold", 160, 274, 95);
    caption (g, "GR", 240, 274, 20);
    caption (g, "Ratio", 270, 274, 50);
    caption (g, "Mix", 320, 274, 50);
    caption (g, "Gain", 370, 274, 50);
    // Timing captions follow the columns hidden in bindOwn.
    if (! autoTimeOn)
    {
        caption (g, "Attack", 440, 274, 50);
        caption (g, "Hold", 490, 274, 50);
        caption (g, "Release", 540, 274, 50);
    }
}

void ChannelCompressor::layoutOwn()
{
    knee.setBounds (334, 20, 43, 96);
    mode.setBounds (213, 116, 124, 18);
    envelopeMode.setBounds (386, 30, 43, 38);
    detector.setBounds (386, 74, 43, 38);
    autoTime.setBounds (470, 114, 78, 24);
    threshold.setBounds (186, 160, 42, 114);
    thresholdBox.setBounds (190, 144, 62, 17);
    reduction.setBounds (232, 169, 40, 102);

    // The three columns sit 50 pixels apart; each value box is offset and sized separately to fit
    // its text.
    const int columnX[] = { 280, 330, 380 };
    const juce::Rectangle<int> boxes[] = { { 280, 144, 42, 17 }, { 326, 144, 46, 17 }, { 375, 144, 54, 17 } };
    int i = 0;
    for (auto* column : { &ratio, &mix, &gain })
    {
        column->fader.setBounds (columnX[i], 160, 32, 114);
        column->scale.setBounds (columnX[i], 164, 32, 106);
        column->box.setBounds (boxes[i]);
        ++i;
    }
}
