#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The 31 band gains of a bus's or the main bus's graphic equaliser as
    one-pixel bars about a centre line, one pixel per dB. Reads the gains
    whenever it paints. Narrow graphs (43 pixels or less) get an outline.

    GUI thread only. Reads the process-wide tree. */
class GeqGraph : public juce::Component
{
public:
    GeqGraph();

    /** Buses 21-26 and the main bus 31 only; other indices are ignored. */
    void setChannel (int channelIndex);
    int getChannel() const noexcept { return channel; }

    void setBarColour (juce::Colour c);
    juce::Colour getBarColour() const noexcept { return barColour; }
    void setBackgroundColour (juce::Colour c);

    /** The bar of band k in whole dB (the gain truncated toward zero). */
    int barOf (int band) const noexcept;

    void paint (juce::Graphics& g) override;

private:
    int channel = 21;
    juce::Colour background { 0xff000000 };
    juce::Colour barColour { 0xff2e79ff };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GeqGraph)
};
