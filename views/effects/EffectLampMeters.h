#pragma once

#include "app/meters/gui_meter_led.h"
#include "app/meters/xMeter.h"

#include <array>
#include <memory>
#include <vector>

/** The vintage room's level meter: two bars (left, right) reading stream-3
    levels in 1/256 dB. A bar falls at most 3 dB per record, and goes to rest
    at once when the stream is at rest (the store's zeros after a disconnect
    would otherwise read as 0 dB). */
class Cvntroommtr : public juce::Component
{
public:
    static constexpr float floorDb = -60.0f, fallPerRecord = 3.0f;

    Cvntroommtr();

    void setLevels (int16_t left, int16_t right);
    void rest();
    /** The dB value bar i (0, 1) shows. */
    float getLevel (int i) const noexcept { return shown[(size_t) juce::jlimit (0, 1, i)]; }

    void resized() override;

private:
    std::array<xMeter, 2> bars;
    std::array<float, 2> shown { floorDb, floorDb };
};

/** A column of n round lamps of which one is lit (-1: none). Styles 0 and 1
    put the lamps 11.7 px apart, 2 and 3 29 px; 0 and 2 share one pair of
    pictures, 1 and 3 the other. */
class Cledrnd : public juce::Component
{
public:
    static constexpr int lampSize = 10;

    Cledrnd (int numLamps, int style);

    void setLit (int index);
    int getLit() const noexcept { return lit; }
    int getNumLamps() const noexcept { return count; }
    int lampY (int i) const noexcept;

    void paint (juce::Graphics& g) override;

private:
    const int count, style;
    int lit = -1;
};

/** A combinator band meter: 21 lamps, index 0 at the top. GR: the lamp of the
    band's gain and the reduction below it; PEAK: the level as a bar from the
    bottom; SBC: one lamp around the middle. Every call sets every lamp it
    owns (each lamp repaints only when it changes), so a fresh or reset meter
    shows the whole state at once. */
class Ccombimtr : public juce::Component
{
public:
    static constexpr int numLamps = 21, lampPitch = 6;

    explicit Ccombimtr (int band);

    void reset();
    void showReduction (double gainDb, double v);
    void showPeak (double v);
    void showSbc (double v);

    bool isOn (int i) const noexcept { return i >= 0 && i < numLamps && lamps[(size_t) i]->isOn(); }
    int getIndex() const noexcept { return index; }

    void resized() override;

private:
    std::vector<std::unique_ptr<gui_meter_led>> lamps;
    int index = numLamps - 1;
};
