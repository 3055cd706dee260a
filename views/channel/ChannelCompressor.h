#pragma once

#include "views/channel/DynamicsPage.h"

/** The "Comp" tab: the compressor of an input channel, a bus or the main bus
    (returns and effect sends have none: the page hides itself). Besides the
    shared controls it has ratio, mix and make-up gain faders, the knee, mode,
    envelope and detector groups and "Auto Time"; its reduction meter and
    threshold meter are fed from stream-0 entries 3 and 7.

    "Auto Time" on hides attack, hold and release (with their scales, boxes and
    captions), the envelope group and the envelope graph, whose area stays
    black. The main bus has no key source: no box and no "KeySrc" caption.

    GUI thread only. Owns its children; parameters are not owned. */
class ChannelCompressor : public DynamicsPage
{
public:
    ChannelCompressor();

    rButton& getKnee() noexcept { return knee; }
    rButton& getMode() noexcept { return mode; }
    rButton& getEnvelopeMode() noexcept { return envelopeMode; }
    rButton& getDetector() noexcept { return detector; }
    xButton& getAutoTime() noexcept { return autoTime; }
    FaderColumn& getRatio() noexcept { return ratio; }
    FaderColumn& getMix() noexcept { return mix; }
    FaderColumn& getGain() noexcept { return gain; }
    /** Whether "dyn/auto" was on at the last rebind. */
    bool isAutoTime() const noexcept { return autoTimeOn; }

protected:
    bool hasProcessor (int channelIndex) const override;
    Parts parts() const override;
    void bindOwn() override;
    void computeCurve() override;
    bool reshapesCurve (const void* p) const override;
    bool handleOwnChange (const void* p) override;
    void paintCaptions (juce::Graphics& g) override;
    void layoutOwn() override;

private:
    rButton knee;
    rButton mode;
    rButton envelopeMode;
    rButton detector;
    xButton autoTime;
    FaderColumn ratio { 9 };
    FaderColumn mix { 9 };
    FaderColumn gain { 9 };
    bool autoTimeOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelCompressor)
};
