#pragma once

#include "views/channel/DynamicsPage.h"

/** The "Gate" tab: the noise gate of an input channel (other channels have
    none: the page hides itself). Besides the shared controls it has the range
    fader and the five gate modes; its reduction meter and threshold meter are
    fed from stream-0 entries 2 and 6.

    GUI thread only. Owns its children; parameters are not owned. */
class ChannelGate : public DynamicsPage
{
public:
    ChannelGate();

    rButton& getMode() noexcept { return mode; }
    FaderColumn& getRange() noexcept { return range; }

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
    rButton mode;
    FaderColumn range { 4 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelGate)
};
