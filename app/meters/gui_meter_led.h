#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An on/off indicator (clip, gate open, signal present ...).

    - Styles 0-4: the whole component red when on, dark red when off.
    - Styles 5-9: one of two pictures, for on and for off.
    - Styles 10-24: a single picture, shown while on (the effect editors'
      own indicator artwork).
    The pictures are given by the owner (setImages); without them the
    picture styles fall back to the plain red fill.

    setOn repaints only when the state changes. GUI thread only; takes no
    mouse input; the pictures are shared images held by value. */
class gui_meter_led : public juce::Component
{
public:
    static constexpr int numStyles = 25;
    static constexpr juce::uint32 onColour = 0xffff0000;
    static constexpr juce::uint32 offColour = 0xff4d0000;

    explicit gui_meter_led (int style = 0);

    int getStyle() const noexcept { return style; }
    bool isOn() const noexcept { return on; }

    void setOn (bool shouldBeOn);

    /** The on and off pictures (styles 5-9), or the single picture (10-24: offImage unused). */
    void setImages (const juce::Image& onImage, const juce::Image& offImage = {});

    void paint (juce::Graphics& g) override;

private:
    void paintFill (juce::Graphics& g);

    const int style;
    bool on = false;
    juce::Image onPicture, offPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (gui_meter_led)
};
