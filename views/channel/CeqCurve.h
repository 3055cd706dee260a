#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/FilterDesign.h"
#include "views/channel/filter_drag.h"

#include <array>
#include <memory>
#include <vector>

/** The response of a channel's parametric equaliser over 20 Hz ... 20 kHz,
    +-20 dB over the height with 0 dB in the middle.

    Six band records; on input channels the fifth and sixth records hold the
    two sections of the low cut (inputs have four bands). Curve 0 is the low
    cut alone, drawn only while the low cut is on and the EQ off (state word 2);
    curve 1 is the bands, with the low cut added while both are on, drawn grey
    while the EQ is off. Graphs wider than 200 pixels get a grid. The band
    handles (filter_drag children: a disc per band, and the low-cut handle of
    inputs) can be hidden, as the overview and the mixer strips do; the
    selected band's handle lies in front of the others.

    GUI thread only; holds plain values, the owner feeds it. */
class CeqCurve : public juce::Component
{
public:
    static constexpr int numSlots = 6;
    static constexpr int firstLowCutSlot = 4;   // the fifth and sixth records
    static constexpr int lowCutHandle = 4;
    static constexpr int handleSize = 16;
    enum StateBits { eqOnBit = 1, lowCutOnBit = 2 };
    enum Curve { lowCutCurve = 0, bandsCurve = 1 };

    CeqCurve();

    /** Slot 0-5 receives the design of band type 0-5 ("LCut" ... "HCut") at
        f Hz, g dB and quality q; other slots are ignored, other types give the identity. */
    void setBand (int channelIndex, int slot, int type, double f, double g, double q);
    /** The input low cut at f Hz: two high-pass sections in the fifth and sixth records. */
    void setLowCut (double f);
    /** No low cut (returns, buses, main): when the curve had one, the fifth and
        sixth records go back to the identity. */
    void clearLowCut();
    /** Bit 0 EQ on, bit 1 low cut on. */
    void setState (int stateWord);
    /** 4 or 6 bands. */
    void setBandCount (int count);
    void selectBand (int band);
    void setHandlesVisible (bool shouldShow);

    void setLineColour (Curve c, juce::Colour colour);
    void setFillColour (Curve c, juce::Colour colour);
    void setBackgroundColour (juce::Colour c);
    void setGridColour (juce::Colour c);

    int getChannel() const noexcept { return channel; }
    int getBandCount() const noexcept { return bandCount; }
    int getState() const noexcept { return state; }
    int getSelectedBand() const noexcept { return selected; }
    const FilterDesign::Biquad& getRecord (int slot) const noexcept { return records[(size_t) slot]; }
    /** 201 / width: frequency steps per pixel of a horizontal drag; 0 before layout. */
    double getFrequencyStepPerPixel() const noexcept { return stepPerPixel; }

    bool isCurveDrawn (Curve c) const noexcept;
    /** The plotted level v (twice the response in dB) of a curve at f. */
    double levelAt (Curve c, double f) const noexcept;
    /** y per column of a curve at the current size (empty when not drawn or not laid out). */
    const std::vector<float>& getCurveY (Curve c);
    /** The colours a curve is drawn with now (curve 1 grey while the EQ is off). */
    juce::Colour getDrawnLineColour (Curve c) const noexcept;
    bool hasGrid() const noexcept;

    bool isHandleVisible (int k) const noexcept;
    /** Handle k drags the input low cut (the fifth handle of an input with a low cut). */
    bool isLowCutHandle (int k) const noexcept;
    filter_drag& getHandle (int k) noexcept { return *handles[(size_t) juce::jlimit (0, numSlots - 1, k)]; }
    juce::Rectangle<int> getHandleBounds (int k) const noexcept;
    juce::Colour getHandleColour (int k) const noexcept;
    static juce::Colour bandColour (int band) noexcept;
    static juce::Colour lowCutHandleColour() noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int sectionsOf (Curve c, const FilterDesign::Biquad** out) const noexcept;
    void invalidate();
    void computeCurves();
    void paintGrid (juce::Graphics& g);
    void paintCurve (juce::Graphics& g, Curve c);
    void paintHandleLine (juce::Graphics& g, int k);
    void layoutHandles();
    float handleX (int k) const noexcept;

    std::array<FilterDesign::Biquad, numSlots> records {};
    std::array<double, numSlots> bandFrequency {};
    double lowCutFrequency = 20.0;
    bool hasLowCut = false;
    int channel = 0;
    int bandCount = 4;
    int selected = 0;
    int state = 0;
    bool handlesVisible = true;
    double stepPerPixel = 0.0;

    juce::Colour lineColours[2] { juce::Colour (0xfffc8000), juce::Colour (0xfffc8000) };
    juce::Colour fillColours[2] { juce::Colour (0xfffc8000).withAlpha (0.5f), juce::Colour (0xfffc8000).withAlpha (0.5f) };
    juce::Colour background { 0xff000000 };
    juce::Colour grid { 0xff2a2a2a };
    float strokeWidth = 1.8f;
    int range = 40;
    double verticalFactor = 0.5;

    std::array<std::unique_ptr<filter_drag>, numSlots> handles;

    bool curvesValid = false;
    std::vector<float> curveY[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CeqCurve)
};
