#pragma once

#include "app/meters/xMeter.h"

#include <cstdint>

/** A framed meter with a tick scale holding one or two bars (owners set two
    for stereo sources). The type fixes floor, bar kind, colour and scale:

    | type | floor | bar kind | use                                          |
    |------|-------|----------|----------------------------------------------|
    | 0    | -70   | level    | stereo level meters (main, monitor, ...)      |
    | 1    | -70   | level    | meter-window level meters (light background)  |
    | 2    | -60   | fading   | gate reduction                               |
    | 3    | -18   | fading   | compressor reduction                         |
    | 4    | -12   | blue     | reduction on the channel output page         |
    | 5    | -9    | fading   | thin reduction bar (3 px)                     |
    | 6    | -30   | fading   | thin reduction bar (3 px)                     |

    Level meters rise at once and fall 3 dB per update while more than 3 dB
    above the new value, then 1 dB; their display gives 0 to -10 dB twice the
    height per dB of the rest. Reduction meters grow from the top by
    (floor - v) / floor of their height. Values show only while a mixer is
    connected; otherwise every update puts the bars to the floor.

    Fed by meter records on the GUI thread (its owner calls setValue); only
    bars whose display changed repaint. Owns its bars. */
class gMeter : public juce::Component
{
public:
    static constexpr int numTypes = 7;
    static constexpr int maxBars = 2;

    explicit gMeter (int type);

    int getType() const noexcept { return type; }
    bool isLevelMeter() const noexcept { return type <= 1; }
    float getFloor() const noexcept { return floor; }

    void setLightBackground (bool shouldBeLight);
    bool hasLightBackground() const noexcept { return lightBackground; }

    void setScaleLeft (bool shouldShowScale);
    bool hasScaleLeft() const noexcept { return scaleLeft; }

    /** 1 (mono) or 2 (stereo) bars. */
    void setMeterCount (int count);
    int getMeterCount() const noexcept { return meterCount; }

    /** A new value, in 1/256 dB, for bar 0 or 1: ballistics, then the display. */
    void setValue (int16_t raw, int bar);

    /** Every bar's stored value and display go to the floor. */
    void resetToFloor();

    /** The stored dB value of a bar (what the ballistics keep). */
    float getStoredValue (int bar) const noexcept;
    const xMeter& getBar (int bar) const noexcept { return bars[barIndex (bar)]; }

    /** The scale labels of this type, top to bottom; empty for the thin bars. */
    static juce::StringArray scaleLabels (int type);
    /** The dB value a level meter's bar shows for a stored value. */
    static float levelDisplay (float stored) noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr float dbPerRaw = 1.0f / 256.0f;

private:
    static int barIndex (int bar) noexcept { return bar == 1 ? 1 : 0; }
    bool isThin() const noexcept { return type >= 5; }
    void setLevelValue (float v, int bar);
    void setReductionValue (float v, int bar);
    juce::Rectangle<int> barArea() const noexcept;
    int tickY (int tick) const noexcept;

    const int type;
    const float floor;
    bool lightBackground = false;
    bool scaleLeft = false;
    int meterCount = 1;
    const int topMargin;
    const int divisions;
    float divisionHeight = 0.0f;
    float stored[maxBars];
    xMeter bars[maxBars];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (gMeter)
};
