#pragma once

#include "app/controls/xRotary.h"

/** A knob drawn from a film strip (frames side by side) with an invisible
    xRotary on top that takes the mouse.

    The frame follows the step: with offset 0 the strip spans the parameter's
    positions (frame = numFrames * factor * step / (positions - 1)); with an
    offset the frame is offset + factor * step. Either way it is clamped to the
    strip.

    GUI thread only. Owns the inner knob; the parameter is not owned; the
    strip image is shared (JUCE images are reference counted). */
class FxRotary : public juce::Component
{
public:
    FxRotary (const juce::Image& filmStrip, int numberOfFrames);
    FxRotary (const juce::Image& filmStrip, int numberOfFrames, int factor, int offset);

    /** Binds the inner knob, sizes it to one frame and shows the step. */
    void setParam (Cparam* newParam);
    Cparam* getParam() const noexcept { return knob.getParam(); }

    /** Moves the knob to the step and recomputes the frame (no notification). */
    void update();

    int getFrame() const noexcept { return frame; }
    int getFrameWidth() const noexcept { return frameWidth; }
    int getFrameHeight() const noexcept { return frameHeight; }
    xRotary& getKnob() noexcept { return knob; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void computeFrame();

    int frameWidth = 0;
    int frameHeight = 0;
    int numFrames = 1;
    int factor = 1;
    int offset = 0;
    int frame = 0;
    juce::Image strip;
    xRotary knob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxRotary)
};
