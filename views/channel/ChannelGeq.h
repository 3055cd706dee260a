#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/ChannelPage.h"
#include "views/channel/ChannelSideFields.h"
#include "views/rta/RtaOverlay.h"
#include "app/controls/FxFader.h"
#include "app/controls/rButton.h"
#include "app/controls/xButton.h"

#include <array>
#include <memory>

class Cgeq;

/** The "GEQ" and "ZEQ" tabs: the 31-band graphic equaliser of a bus or the
    main bus - a fader per third-octave band, "EQ", "RESET", the EQ mode and
    the analyser overlay switches - between the input and output strips.

    Only buses (21-26) and main (31) have a graphic equaliser; any other
    index leaves the page bound to its last one (bus 1 at first).

    "RESET" asks first; "Ok" takes every band of the bus that was shown when
    asked to 0 dB, whatever is selected by then.

    The analyser overlay lies in getRtaSlot() (106, 32, 651 wide, as high as
    the faders), under the faders, and lets the mouse through. A solo change
    steers the analyser only while the page is on screen, so that a page
    behind another tab never takes the analyser from the page in front.

    GUI thread only. Owns its children; parameters are not owned. */
class ChannelGeq : public ChannelPage,
                   public juce::Button::Listener
{
public:
    static constexpr int numBands = 31;
    static constexpr int faderStyle = 4;
    static constexpr int faderMaximum = 60;
    static constexpr int flatStep = 30;   // 0 dB
    static constexpr int firstFaderX = 106;
    static constexpr int faderPitch = 21;
    static constexpr int faderY = 40;

    ChannelGeq();
    ~ChannelGeq() override;

    void setChannel (int index) override;
    void handleChange (const ChangeRecord& record) override;
    int getChannel() const noexcept { return index; }

    void buttonClicked (juce::Button* button) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The children, for the owner's tests and screenshots.
    FxFader& getBandFader (int k) noexcept { return *bandFaders[(size_t) k]; }
    juce::Component& getRtaSlot() noexcept { return rtaSlot; }
    RtaOverlay& getRtaOverlay() noexcept { return *rtaOverlay; }
    ChannelInputField& getInputField() noexcept { return inputField; }
    ChannelOutputField& getOutputField() noexcept { return outputField; }
    rButton& getModeGroup() noexcept { return modeGroup; }
    xButton& getEqOn() noexcept { return eqOn; }
    xButton& getReset() noexcept { return reset; }
    xButton& getRtaOn() noexcept { return rtaOn; }
    xButton& getRtaPost() noexcept { return rtaPost; }
    xButton& getRtaSpec() noexcept { return rtaSpec; }

    /** Whether a strip index has a graphic equaliser (buses and main). */
    static bool hasGraphicEq (int index) noexcept;

private:
    Cgeq* geq() const noexcept;
    void bindControls();
    void bringFadersToFront();
    void askReset();
    void drawArtwork (juce::Graphics& g) const;

    int index = 21;

    ChannelInputField inputField;
    ChannelOutputField outputField;
    juce::Component rtaSlot;
    std::array<std::unique_ptr<FxFader>, numBands> bandFaders;
    rButton modeGroup;
    xButton eqOn, reset, rtaOn, rtaPost, rtaSpec;
    juce::Image artwork;   // panels, slots and scale: drawn once per size

    // Last, so that it goes before the slot and the switches it stands on.
    std::unique_ptr<RtaOverlay> rtaOverlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelGeq)
};
