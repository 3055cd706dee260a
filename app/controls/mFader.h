#pragma once

#include "app/meters/xMeter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class Cparam;

/** The channel fader of the mixer strips (type 0) and the threshold faders of
    the channel pages (types 1-3): a vertical slider bound to one parameter
    over a painted dB scale, with one or two level-meter slots, and (type 0)
    an optional second slider with a reduction-meter slot for the automix
    weight and gain reduction.

    Gestures: the main slider writes its truncated position with setStep; with
    the auto-select preference "Channel fader move" on, moving the fader of one
    of the 32 strips also selects that strip. The second slider writes its
    middle value while shown and bound, then puts its outer thumbs back to the
    range ends. Holding Ctrl, Alt or Command drags finely; a type-0 fader
    taller than 36 px needs 2 x height of mouse travel for the full range with
    "/-localprefs/fdrfine" on, else height - 36 (set on every layout).

    Meters: two level bars (one shown for mono sources) and, for the channel
    fader, a reduction bar beside the second slider. They are fed by the
    owner from meter records (setLevel, setReduction): a level rises at once
    and falls 3 dB per update while more than 3 dB above the new value; the
    channel fader and the level threshold fader spread -70 dB to 0 dB over the
    fader scale (0 to -10 dB twice as high per dB, below -30 dB half as high).
    While no mixer is connected the bars rest at their floor.

    GUI thread only. Owns its sliders and meter slots; parameters are not
    owned; reads the process-wide trees (Model.h) for the preferences. */
class mFader : public juce::Component,
               public juce::Slider::Listener
{
public:
    enum Type { channelFader = 0, thresholdWide = 1, thresholdNarrow = 2, thresholdLevel = 3 };

    static constexpr double unboundMaximum = 4096.0;
    static constexpr int faderTravel = 166;       // pixels of the type-0 scale
    static constexpr int minFineHeight = 36;

    explicit mFader (int type = channelFader);
    ~mFader() override;

    void setParam (Cparam* newParam);
    Cparam* getParam() const noexcept { return param; }
    void update();

    /** Stores the second parameter; when not null, the second slider gets its
        range and step (visibility unchanged). */
    void setSecondParam (Cparam* newParam);
    Cparam* getSecondParam() const noexcept { return secondParam; }
    void updateSecond();

    void setSecondShown (bool shouldBeShown);
    bool isSecondShown() const noexcept { return secondShown; }

    /** 1 (mono) or 2 (stereo) level meters. */
    void setMeterCount (int count);
    int getMeterCount() const noexcept { return meterCount; }

    void setThumbColour (juce::Colour colour);
    void setHighlight (bool shouldHighlight);
    bool isHighlighted() const noexcept { return highlight; }

    int getType() const noexcept { return type; }
    juce::Slider& getMainSlider() noexcept { return mainSlider; }
    juce::Slider& getSecondSlider() noexcept { return secondSlider; }
    juce::Component& getLevelMeterSlot (int index) noexcept;
    juce::Component& getReductionMeterSlot() noexcept;

    /** A level in 1/256 dB for bar 0 or 1: ballistics, then the display. */
    void setLevel (int bar, int16_t raw);
    /** A gain reduction in 1/256 dB (0 or negative) for the reduction bar. */
    void setReduction (int16_t raw);
    /** Every bar and stored value back to rest (not connected, page shown). */
    void resetMeters();

    float getStoredLevel (int bar) const noexcept { return storedLevels[bar == 1 ? 1 : 0]; }
    float getStoredReduction() const noexcept { return storedReduction; }
    const xMeter& getLevelMeter (int bar) const noexcept { return levelMeters[bar == 1 ? 1 : 0]; }
    const xMeter& getReductionMeter() const noexcept { return reductionMeter; }

    /** The floor of the stored level (where decay stops): -80 dB for the wide
        threshold fader, -70 dB otherwise. */
    float levelRestValue() const noexcept;
    /** What a level bar is given for a stored level (the fader's scale law). */
    float levelDisplay (float stored) const noexcept;

    static constexpr float reductionFloor = -20.0f;

    void sliderValueChanged (juce::Slider* slider) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** A meter bar over its black slot. */
    class MeterSlot : public xMeter
    {
    public:
        MeterSlot();
        void paint (juce::Graphics& g) override;
    };

    void mainMoved();
    void secondMoved();
    void selectChannelOfFader();
    void layoutChannelFader();
    void layoutThresholdFader();
    void paintChannelScale (juce::Graphics& g);
    void paintThresholdScale (juce::Graphics& g);

    const int type;
    Cparam* param = nullptr;         // not owned: tree nodes live for the whole run
    Cparam* secondParam = nullptr;   // not owned
    int meterCount = 1;
    bool highlight;
    bool secondShown = false;
    float storedLevels[2];
    float storedReduction = reductionFloor;

    MeterSlot levelMeters[2];
    MeterSlot reductionMeter;
    juce::Slider mainSlider;
    juce::Slider secondSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (mFader)
};
