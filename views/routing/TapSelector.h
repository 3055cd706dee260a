#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** The tap points of one output, one 21-pixel line each (marker and name), the
    current one framed. A click picks the line under the mouse and closes the
    call-out box that shows the selector.

    Owned by its call-out box. GUI thread only; the parameter is a tree node
    that lives for the whole run. */
class TapSelector : public juce::Component,
                    public juce::Button::Listener
{
public:
    static constexpr int selectorWidth = 136;
    static constexpr int selectorHeight = 236;
    static constexpr int lineHeight = 21;

    explicit TapSelector (Cparam& tapParam);
    ~TapSelector() override;

    /** The tap a click at y picks: floor ((y - 2) / line height), clamped to 0-10. */
    static int tapAt (int y) noexcept;

    int getCurrentTap() const noexcept { return current; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    Cparam& tap;
    int current;
    int lastY = 0;
    juce::TextButton tapBtn;   // transparent, over the whole area

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapSelector)
};
