#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The transfer curve of a gate or compressor: output level over input level,
    one y position per pixel column of the component's real width.

    The owner computes the curve for a channel (computeGate, computeCompressor)
    and sets the curve colour and stroke width (the pages use 1.8; the mixer
    strips 2.2 while the processor is on, 1.0 while it is off). A resize
    recomputes the last curve; a graph with no width or height holds and draws
    nothing.

    GUI thread only. Reads the process-wide tree; owns nothing else. */
class Cdyngraph : public juce::Component
{
public:
    static constexpr int numRatios = 12;
    /** The compressor ratios by "dyn/ratio" step. */
    static const float ratios[numRatios];

    enum GateMode { exp2, exp3, exp4, gateMode, ducker };
    enum DynMode { comp, expander };

    Cdyngraph();

    /** The gate curve of a channel ("gate/thr", "gate/range", "gate/mode");
        a channel without a gate keeps the straight line. */
    void computeGate (int channelIndex);
    /** The compressor curve of a channel ("dyn/thr", "dyn/ratio", "dyn/knee", "dyn/mode"). */
    void computeCompressor (int channelIndex);

    /** The same from plain values: threshold and range in dB, mode 0-4. */
    void computeGateCurve (float thresholdDb, float rangeDb, int mode);
    /** Threshold in dB, ratio step 0-11, knee 0-5, mode 0 (Comp) or 1 (Exp). */
    void computeCompressorCurve (float thresholdDb, int ratioStep, float knee, int mode);

    void setCurveColour (juce::Colour c);
    juce::Colour getCurveColour() const noexcept { return curveColour; }
    void setStrokeWidth (float width);
    float getStrokeWidth() const noexcept { return strokeWidth; }
    void setBackgroundColour (juce::Colour c);

    /** y per pixel column (empty until laid out). */
    const std::vector<float>& getCurve() const noexcept { return ys; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    enum class Kind { none, gate, compressor };

    void recompute();
    void fillGate (int w, int h);
    void fillCompressor (int w, int h);

    Kind kind = Kind::none;
    float threshold = 0.0f;
    float rangeOrKnee = 0.0f;
    int mode = 0;
    int ratioStep = 0;

    juce::Colour background { 0xff000000 };
    juce::Colour curveColour { 0xff2e79ff };
    float strokeWidth = 1.8f;
    std::vector<float> ys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cdyngraph)
};
