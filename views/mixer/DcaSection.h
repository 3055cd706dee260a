#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/ChangeRecord.h"
#include "views/mixer/ChannelStrip.h"

/** The four DCA strips side by side (the DCAs window), 192 x 374: name,
    solo, level, fader with the DCA's meter and mute of "/dca/1" ... "/dca/4".
    The strips follow the change records and meter stream 8.

    Made anew at each opening of its window; GUI thread only. */
class DcaSection : public juce::Component
{
public:
    static constexpr int numDcas = 4;
    static constexpr int firstDcaChannel = 32;
    static constexpr int sectionWidth = 2 * 2 + numDcas * ChannelStrip::stripWidth;
    static constexpr int sectionHeight = 2 * 2 + ChannelStrip::stripHeight;

    DcaSection();

    void handleChange (const ChangeRecord& record);

    ChannelStrip& getStrip (int k) noexcept { return *strips[(size_t) k]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::array<std::unique_ptr<ChannelStrip>, numDcas> strips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DcaSection)
};
