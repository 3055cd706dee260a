/*
 * Shows one frame of a horizontal film strip, chosen from the bound parameter's step, with an
 * xRotary sized to one frame on top to take input. update moves the knob and repaints only when
 * the frame changes.
 */
#include "app/controls/FxRotary.h"

#include "model/Cparam.h"

FxRotary::FxRotary (const juce::Image& filmStrip, int numberOfFrames)
    : FxRotary (filmStrip, numberOfFrames, 1, 0)
{
}

FxRotary::FxRotary (const juce::Image& filmStrip, int numberOfFrames, int frameFactor, int frameOffset)
    : numFrames (juce::jmax (1, numberOfFrames)), factor (frameFactor), offset (frameOffset), strip (filmStrip)
{
    frameWidth = strip.getWidth() / numFrames;
    frameHeight = strip.getHeight();
    knob.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (knob);
}

void FxRotary::setParam (Cparam* newParam)
{
    frameWidth = strip.getWidth() / numFrames;
    frameHeight = strip.getHeight();
    knob.setParam (newParam);
    knob.setBounds (0, 0, frameWidth, frameHeight);
    update();
    repaint();
}

void FxRotary::update()
{
    knob.update();
    const int shownFrame = frame;
    computeFrame();
    if (frame != shownFrame)
        repaint();
}

void FxRotary::computeFrame()
{
    const Cparam* p = knob.getParam();
    if (p == nullptr)
        return;

    // With an offset, the frame is offset + factor * step. Without one, with 31 frames and 101
    // positions, step 50 gives 31 * 50 / 100 = 15.
    const int divisor = offset != 0 ? numFrames : p->numPositions() - 1;
    if (divisor < 1)
    {
        // A parameter with one position or none shows frame 0.
        frame = 0;
        return;
    }

    // The 64-bit product keeps frames * factor * step from overflowing int.
    const juce::int64 scaled = juce::int64 (numFrames) * factor * p->getStep() / divisor;
    frame = static_cast<int> (juce::jlimit<juce::int64> (0, numFrames - 1, offset + scaled));
}

void FxRotary::paint (juce::Graphics& g)
{
    if (strip.isValid())
        g.drawImage (strip, 0, 0, frameWidth, frameHeight, frameWidth * frame, 0, frameWidth, frameHeight);
}

void FxRotary::resized()
{
    // This applies only while unbound; once bound, setParam has already sized the knob.
    if (knob.getParam() == nullptr)
        knob.setBounds (0, 0, frameWidth, frameHeight);
}
