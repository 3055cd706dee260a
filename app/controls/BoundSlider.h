#pragma once

#include "app/controls/PopupDisplayComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Cparam;

/** What xFader and xRotary share: a JUCE slider whose position is the step of
    one bound parameter, with a value bubble while the mouse is over it.

    - A user gesture (drag, wheel, key, double-click return) reaches
      sliderValueChanged, which writes the truncated position with setStep.
    - update() shows the parameter's step again without notification and
      never writes the parameter; the owning page calls it for the change
      records it receives.
    - Showing the bubble (mouse enter, drag, wheel) and text asked for by
      anything else (accessibility, JUCE internals) never write: hovering
      sends nothing to a mixer.

    GUI thread only. The parameter is not owned: tree nodes live for the whole
    run. The bubble is owned and created once. */
class BoundSlider : public juce::Slider,
                    public juce::Slider::Listener
{
public:
    ~BoundSlider() override;

    /** Binds (nullptr unbinds and stops there): range of whole steps over the
        parameter's positions, current step shown without notification, visible. */
    void setParam (Cparam* newParam);
    Cparam* getParam() const noexcept { return param; }

    /** If bound, shows the current step again without notification. */
    void update();

    /** Moves the slider without notification (values the page computes). */
    void setValueSilently (int position);

    /** Whether the value bubble is on screen, and the bubble itself. */
    bool isBubbleShown() const noexcept;
    PopupDisplayComponent& getBubble() noexcept { return *popup; }

    //==============================================================================
    void sliderValueChanged (juce::Slider* slider) override;
    juce::String getTextFromValue (double value) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    /** Fine adjustment: velocity mode while Ctrl, Alt or Command is held. */
    static constexpr double fineSensitivity = 0.2;
    /** Range of an unbound slider. */
    static constexpr double unboundMaximum = 4096.0;

protected:
    enum class BubbleKind { rotary, fader };

    /** Common settings: no text box, relative drag, velocity mode off with
        the fine-adjustment parameters, range 0-4096 until bound; listens to itself. */
    BoundSlider (const juce::String& sliderName, SliderStyle style, BubbleKind bubbleKind);

private:
    void commitPosition (double value);
    void showBubble();
    void refreshBubble();
    void hideBubble();

    Cparam* param = nullptr;   // not owned: tree nodes live for the whole run
    std::unique_ptr<PopupDisplayComponent> popup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoundSlider)
};
