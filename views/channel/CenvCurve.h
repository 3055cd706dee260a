#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/FilterDesign.h"

/** The side-chain filter of a gate or compressor: its response over
    20 Hz ... 20 kHz as a filled curve, and a vertical marker at the filter
    frequency. The pages colour it by the filter's on switch.

    GUI thread only; holds plain values. */
class CenvCurve : public juce::Component
{
public:
    CenvCurve();

    /** type: the "filter/type" step 0-8 ("LC6" ... "10.0"); frequency in Hz.
        Recomputes the section and repaints. */
    void setFilter (int type, double frequency);

    /** Also sets the fill colour: the line colour at alpha 0.5. */
    void setLineColour (juce::Colour c);
    juce::Colour getLineColour() const noexcept { return lineColour; }
    void setFillColour (juce::Colour c);
    void setBackgroundColour (juce::Colour c);

    const FilterDesign::Biquad& getSection() const noexcept { return section; }
    /** The plotted level v (twice the response in dB) at f. */
    double levelAt (double f) const noexcept;
    /** The y of column i at the current size (within a few pixels of the component). */
    float yAt (int column) const noexcept;
    /** The x of the frequency marker at the current width. */
    int markerX() const noexcept;

    void paint (juce::Graphics& g) override;

private:
    FilterDesign::Biquad section;
    double frequency = 1000.0;
    juce::Colour background { 0xff000000 };
    juce::Colour lineColour { 0xff808080 };
    juce::Colour fillColour { lineColour.withAlpha (0.5f) };
    float strokeWidth = 1.8f;
    float verticalScale = 0.7f;
    double divisor = 40.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CenvCurve)
};
