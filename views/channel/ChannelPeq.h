#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/ChannelPage.h"
#include "views/channel/ChannelSideFields.h"
#include "views/channel/CeqCurve.h"
#include "views/rta/RtaOverlay.h"
#include "app/controls/iButton.h"
#include "app/controls/rButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xCombobox.h"
#include "app/controls/xTextbox.h"

#include <array>
#include <memory>

class Cchannel;
class Cparam;

/** The "PEQ" tab: the parametric equaliser of the selected channel - the
    response curve with a drag handle per band, per band its select button,
    bypass disc, type, gain, frequency and Q, the input low cut, the EQ mode of
    buses and main, "EQ", "RESET" and the analyser overlay switches - between
    the input and output strips.

    Inputs and returns have four bands (inputs add the low cut and its
    handle), buses and main six. Effect sends have no equaliser: the frame
    shows no tab, and binding one leaves the page as it was.

    Bypass: a band's disc takes its gain to 0 dB and keeps the gain in the
    editor-local "local/chan/cheqgain" store (one set for all channels); a
    second click writes it back. Binding another channel empties the store,
    so a gain kept for one channel never lands on another.

    "RESET" asks first; "Ok" resets the channel that was shown when asked.

    The analyser overlay goes into getRtaSlot(): an empty child of the curve
    over its lower 164 rows (90, 26, 700 x 164 on the page), under the
    handles, that lets the mouse through.

    GUI thread only. Owns its children; parameters are not owned. */
class ChannelPeq : public ChannelPage,
                   public juce::Button::Listener
{
public:
    static constexpr int numBands = 6;
    static constexpr int curveX = 90;
    static constexpr int curveY = 10;
    static constexpr int curveWidth = 700;
    static constexpr int curveHeight = 180;

    ChannelPeq();
    ~ChannelPeq() override;

    void setChannel (int index) override;
    void handleChange (const ChangeRecord& record) override;
    int getChannel() const noexcept { return index; }

    void buttonClicked (juce::Button* button) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The select button names of 4-band and 6-band channels. */
    static juce::String bandName (int band, int bandCount);

    // The children, for the owner's tests, screenshots and the analyser overlay.
    CeqCurve& getCurve() noexcept { return curve; }
    juce::Component& getRtaSlot() noexcept { return rtaSlot; }
    RtaOverlay& getRtaOverlay() noexcept { return *rtaOverlay; }
    ChannelInputField& getInputField() noexcept { return inputField; }
    ChannelOutputField& getOutputField() noexcept { return outputField; }
    xButton& getBandSelect (int k) noexcept { return *bandSelect[(size_t) k]; }
    iButton& getBandBypass (int k) noexcept { return bandBypass[(size_t) k]; }
    xCombobox& getBandType (int k) noexcept { return bandType[(size_t) k]; }
    xTextbox& getBandGain (int k) noexcept { return bandGain[(size_t) k]; }
    xTextbox& getBandFrequency (int k) noexcept { return bandFrequency[(size_t) k]; }
    xTextbox& getBandQ (int k) noexcept { return bandQ[(size_t) k]; }
    iButton& getLowCut() noexcept { return lowCut; }
    xTextbox& getLowCutFrequency() noexcept { return lowCutFrequency; }
    rButton& getModeGroup() noexcept { return modeGroup; }
    xButton& getEqOn() noexcept { return eqOn; }
    xButton& getReset() noexcept { return reset; }
    xButton& getRtaOn() noexcept { return rtaOn; }
    xButton& getRtaPre() noexcept { return rtaPre; }
    xButton& getRtaSpec() noexcept { return rtaSpec; }

private:
    Cchannel* channel() const noexcept;
    bool isInput() const noexcept { return index >= 0 && index < 16; }
    int bandCount() const noexcept;

    void refreshBand (int band);
    void refreshLowCut();
    void refreshState();
    void refreshSelection();
    void refreshBypass();
    void clearGainStore();
    void toggleBypass (int band);
    void askReset();

    int index = -1;

    ChannelInputField inputField;
    ChannelOutputField outputField;
    CeqCurve curve;
    juce::Component rtaSlot;

    std::array<std::unique_ptr<xButton>, numBands> bandSelect;
    std::array<iButton, numBands> bandBypass;
    std::array<xCombobox, numBands> bandType;
    std::array<xTextbox, numBands> bandGain, bandFrequency, bandQ;

    iButton lowCut;
    xTextbox lowCutFrequency;
    rButton modeGroup;
    xButton eqOn, reset, rtaOn, rtaPre, rtaSpec;

    // Last, so that it goes before the slot and the switches it stands on.
    std::unique_ptr<RtaOverlay> rtaOverlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelPeq)
};
