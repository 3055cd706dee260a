#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The gain envelope of a gate or compressor: attack, hold and release drawn
    as a trapezoid over the middle of the graph, with the hold marked by two
    vertical lines. Reads the channel's "attack", "hold" and "release" steps
    whenever it paints.

    GUI thread only. Reads the process-wide tree. */
class CtimeCurve : public juce::Component
{
public:
    enum Kind { gate = 0, compressor = 1 };

    explicit CtimeCurve (int kind = gate);

    void setKind (int kind);
    void setChannel (int channelIndex);
    int getChannel() const noexcept { return channel; }

    /** Also sets the fill colour: the line colour at alpha 0.5. */
    void setLineColour (juce::Colour c);
    juce::Colour getLineColour() const noexcept { return lineColour; }
    void setFillColour (juce::Colour c);
    void setBackgroundColour (juce::Colour c);
    void setStrokeWidth (float width);

    /** Corners of the envelope: it rises from (x0, h) to (x1, top), holds to
        (x2, top) and falls to (x3, h). */
    struct Shape
    {
        int x0 = 0, x1 = 0, x2 = 0, x3 = 0, top = 0;
    };

    /** The envelope on w x h for attack step a (0-120), hold step h and release step r (0-100). */
    static Shape shapeFor (int w, int h, int attackStep, int holdStep, int releaseStep) noexcept;

    /** The envelope of the channel at the current size; false when there is
        none (no such processor, or not laid out). */
    bool currentShape (Shape& out) const;

    void paint (juce::Graphics& g) override;

private:
    int kind = gate;
    int channel = 0;
    juce::Colour background { 0xff000000 };
    juce::Colour lineColour { 0xff42f2e8 };
    juce::Colour fillColour { lineColour.withAlpha (0.5f) };
    float strokeWidth = 1.8f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtimeCurve)
};
