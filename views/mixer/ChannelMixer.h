#pragma once

#include "views/mixer/MixerStrip.h"

#include <functional>

/** The "Mixer" tab: 21 compact strips for inputs 1-16, the aux return and
    the four effect returns, side by side on black.

    GUI thread only. Owns its strips. */
class ChannelMixer : public juce::Component
{
public:
    static constexpr int numStrips = 21;

    ChannelMixer();

    /** Records for channels 0-20 go to their strip; channel-wide ones (config,
        links, head amplifiers, selection) and meter records to all. */
    void handleChange (const ChangeRecord& record);
    /** Rebinds every strip (the tab is shown or the data changed). */
    void setChannel (int selectedIndex);

    MixerStrip& getStrip (int k) noexcept { return strips[k]; }

    /** Called with the tab a strip asks for (set by the section). */
    std::function<void (int tab)> onSelectTab;

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

private:
    MixerStrip strips[numStrips];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelMixer)
};
