#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The tool tips of every registered window (see PointerWatch).

    A tip shows when the pointer has rested millisecondsBeforeTip over a
    component that has one (a TooltipClient not blocked by a modal box), at
    the pointer, drawn by the look and feel. It goes when the pointer leaves
    that component, at a press or a wheel move (and stays away until the
    pointer reaches another component). Moving from a shown tip straight onto
    another component with a tip (within followingTipMs) shows the new one at once.

    Event-driven, unlike the toolkit's tooltip window, which looks at the
    pointer eight times a second for as long as it lives: the only timer here
    is the one-shot wait before a tip.

    GUI thread only. */
class TooltipDisplay : private juce::MouseListener,
                       private juce::Timer
{
public:
    static constexpr int millisecondsBeforeTip = 700;
    /** A tip left for another component this recently counts as still shown. */
    static constexpr int followingTipMs = 500;

    TooltipDisplay();
    ~TooltipDisplay() override;

    /** The text on show, empty when no tip is shown. */
    juce::String getShownTip() const;
    /** True while a tip is waiting to be shown. */
    bool isWaiting() const noexcept { return isTimerRunning(); }

private:
    class Tip;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails&) override;
    void timerCallback() override;

    void pointerOver (juce::Component* component);
    void dismiss();
    void show (juce::Component& component);
    void hide();
    static juce::String tipFor (juce::Component& component);

    juce::Component::SafePointer<juce::Component> target;      // under the pointer
    juce::Component::SafePointer<juce::Component> dismissed;   // a press or wheel sent its tip away
    std::unique_ptr<Tip> tip;
    juce::uint32 lastTipGone = 0;   // when the pointer last left a shown tip's component

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipDisplay)
};
