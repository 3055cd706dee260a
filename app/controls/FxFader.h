#pragma once

#include "app/controls/xFader.h"

/** An image fader: a slot picture with a cap that moves with the step, and an
    invisible xFader (type 2) on top that takes the mouse.

    style 0-11 selects the pictures, the cap travel and where the inner fader
    sits; style 0 hides the whole control once bound, style 10 shows a value
    but takes no mouse.

    GUI thread only. Owns the inner fader; the parameter is not owned. */
class FxFader : public juce::Component
{
public:
    static constexpr int numStyles = 12;

    FxFader (int style, int maximum);

    /** nullptr: nothing. Style 0 hides the control. Otherwise the travel spans
        the parameter's positions and the inner fader is bound and placed. */
    void setParam (Cparam* newParam);
    Cparam* getParam() const noexcept { return fader.getParam(); }

    /** Shows the step again (no notification) and repaints. */
    void update();

    /** Double-click on the inner fader returns it to this position. */
    void setDoubleClickValue (double position);

    /** Pixels from the top of the cap travel for the value shown. */
    int getCapOffset() const;
    int getMaxValue() const noexcept { return maxValue; }
    float getPixelsPerStep() const noexcept { return pixelsPerStep; }
    xFader& getFader() noexcept { return fader; }

    /** The size of the slot picture of a style (for owners that lay out). */
    static juce::Rectangle<int> getStyleBounds (int style);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void recomputeScale();
    void refreshValue();

    const int style;
    int maxValue;
    int minValue = 0;
    float pixelsPerStep = 0.0f;
    int value = 0;   // the last value shown, kept for painting while unbound
    juce::Image background, cap;
    xFader fader { xFader::invisibleVertical };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxFader)
};
