#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One meter bar.

    - Kinds 0 and 2, level bars: lit from `position` down to the bottom, a
      gradient from the bar colour at 90 % of the height (from the top) to
      yellow at 10 %, and above the 10 % line from yellow to red at the top.
    - Kind 1, reduction bar: lit from the top down to height - position, from
      the bar colour at the top to the accent colour at the bottom.
    - Kind 3, reduction bar: lit from the top down to height - position,
      fading in from transparent (at -height) to red at the bottom edge.

    The position is the number of pixels from the top that stay unlit; setLevel
    turns a dB value into it against the floor. The bar repaints only when its
    position changes, so a steady meter costs nothing.

    GUI thread only. Takes no mouse input; owns nothing. */
class xMeter : public juce::Component
{
public:
    enum Kind { level = 0, reduction = 1, levelAlt = 2, fadingReduction = 3 };

    static constexpr juce::uint32 defaultColour = 0xff00ec27;
    static constexpr float defaultFloor = -80.0f;

    xMeter();

    void setKind (int newKind);
    int getKind() const noexcept { return kind; }

    void setColour (juce::Colour newColour);
    juce::Colour getColour() const noexcept { return colour; }

    /** The dB value that shows an empty bar. */
    void setFloor (float newFloor) noexcept { floor = newFloor; }
    float getFloor() const noexcept { return floor; }

    /** position = height at or below the floor, else (dB / floor) x height
        (negative above 0 dB: a full bar). Repaints when it changes. */
    void setLevel (float dB);

    /** Pixels from the top that stay unlit. */
    float getPosition() const noexcept { return position; }

    /** The lit part of the bar in its own coordinates (empty when nothing is lit). */
    juce::Rectangle<float> getLitArea() const noexcept;

    void paint (juce::Graphics& g) override;
    /** A bar laid out anew keeps its dB value: the position follows the height. */
    void resized() override;

private:
    void place();

    void paintLevel (juce::Graphics& g, juce::Rectangle<float> lit);
    void paintReduction (juce::Graphics& g, juce::Rectangle<float> lit);

    int kind = level;
    juce::Colour colour { defaultColour };
    float position = defaultFloor;   // as the bar is born; the first setLevel places it
    float floor = defaultFloor;
    float levelDb = 0.0f;
    bool hasLevel = false;           // no setLevel yet: the position is the initial one

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xMeter)
};
