#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

    The meter slots are empty bars until the meters are fed.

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

    void sliderValueChanged (juce::Slider* slider) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** An empty meter bar; takes no mouse input. */
    class MeterSlot : public juce::Component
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

    MeterSlot levelMeters[2];
    MeterSlot reductionMeter;
    juce::Slider mainSlider;
    juce::Slider secondSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (mFader)
};
