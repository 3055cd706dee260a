#pragma once

#include "views/effects/EffectContent.h"

#include "app/controls/FxRotary.h"
#include "app/controls/jButton.h"

#include <array>
#include <memory>

class Cparam;

/** The stereo delay's panel: eleven knobs on one 65-frame strip over a
    printed background, and the feedback-mode picture (parameter 3) whose
    click area steps Stereo, Cross and Mono Feed Mode in turn. GUI thread only. */
class Cfxstdelay : public EffectContent,
                   public juce::Button::Listener
{
public:
    static constexpr int numParams = 12;
    static constexpr int modeParam = 3;
    static constexpr int knobFrames = 65;

    explicit Cfxstdelay (int unitIndex);
    ~Cfxstdelay() override;

    void handleChange (const ChangeRecord& record) override;
    void show (int unitIndex, int page, int effectNumber) override;

    /** The mode picture shown: 0 Stereo, 1 Cross, 2 Mono Feed Mode. */
    int getShownMode() const noexcept { return shownMode; }
    static juce::String modeTitle (int mode);

    /** The knob of parameter 1-12 (nullptr for the mode, 3). */
    FxRotary* getKnob (int parameterNumber) noexcept;
    jButton& getModeButton() noexcept { return modeButton; }

    /** The cached artwork. */
    static juce::Image background();
    static juce::Image modeScreen (int mode);

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    Cparam* param (int parameterNumber) const noexcept;

    std::array<std::unique_ptr<FxRotary>, numParams> knobs;
    jButton modeButton;
    int shownMode = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxstdelay)
};
