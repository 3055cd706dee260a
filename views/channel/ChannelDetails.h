#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/ChannelPage.h"
#include "views/channel/ChannelSideFields.h"
#include "views/channel/GroupAssign.h"
#include "views/channel/Cdyngraph.h"
#include "views/channel/CeqCurve.h"
#include "app/controls/Cfaderscale.h"
#include "app/controls/gButton.h"
#include "app/controls/iButton.h"
#include "app/controls/mFader.h"
#include "app/controls/xButton.h"
#include "app/controls/xCombobox.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"
#include "app/meters/gMeter.h"

class Cchannel;
class Cparam;

/** The "Channel" tab: a one-screen overview of the selected channel - input
    gain and switches, gate, equaliser, compressor, the ten sends, main
    assignment and pan, automix group, DCA and mute groups - between the input
    and output strips.

    Effect sends (27-30) have no overview: the page hides itself. What is
    shown follows the channel kind and the mixer model (the preamp that feeds
    an input, the USB return of the 18-input models).

    Groups: the DCA buttons assign the channel to at most one DCA; the mute
    buttons toggle single mute groups; "X" and "Y" choose the automix group
    (a second click on the same one clears it). The button states come from
    the records of "grp/dca", "grp/mute" and "automix/group", which rebinding
    posts as received values, so rebinding sends nothing to the mixer.

    Insert position: choosing a slot that another channel holds asks whether
    to overwrite it; choosing a slot on an effect unit in send mode asks
    whether to switch the unit to insert mode. The questions are answered
    later (asynchronous windows); each answer acts on the channel and slot
    chosen when it was asked.

    GUI thread only. Owns its children; parameters are not owned. */
class ChannelDetails : public ChannelPage,
                       public juce::Button::Listener,
                       public juce::ComboBox::Listener
{
public:
    static constexpr int numSends = 10;
    static constexpr int numBusSends = 6;
    static constexpr int numGroups = 4;
    static constexpr int sendGroupTap = 5;   // "tap" GRP: the send follows the sub-group switch

    ChannelDetails();
    ~ChannelDetails() override;

    void setChannel (int index) override;
    void handleChange (const ChangeRecord& record) override;
    int getChannel() const noexcept { return index; }

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The children, for the owner's tests and screenshots.
    ChannelInputField& getInputField() noexcept { return inputField; }
    ChannelOutputField& getOutputField() noexcept { return outputField; }
    iButton& getUsb() noexcept { return usb; }
    iButton& getPhantom() noexcept { return phantom; }
    iButton& getPolarity() noexcept { return polarity; }
    iButton& getLink() noexcept { return link; }
    iButton& getInsertOn() noexcept { return insertOn; }
    iButton& getLowCut() noexcept { return lowCut; }
    iButton& getMainAssign() noexcept { return mainAssign; }
    xCombobox& getInsertBox() noexcept { return insertBox; }
    xCombobox& getMainInsertBox() noexcept { return mainInsertBox; }
    xFader& getGain() noexcept { return gain; }
    xFader& getTrim() noexcept { return trim; }
    xFader& getLowCutFrequency() noexcept { return lowCutFrequency; }
    Cfaderscale& getGainScale() noexcept { return gainScale; }
    Cfaderscale& getTrimScale() noexcept { return trimScale; }
    Cfaderscale& getLowCutScale() noexcept { return lowCutScale; }
    mFader& getGateThreshold() noexcept { return gateThreshold; }
    mFader& getCompThreshold() noexcept { return compThreshold; }
    gMeter& getGateReduction() noexcept { return gateReduction; }
    gMeter& getCompReduction() noexcept { return compReduction; }
    xButton& getGateOn() noexcept { return gateOn; }
    xButton& getEqOn() noexcept { return eqOn; }
    xButton& getCompOn() noexcept { return compOn; }
    Cdyngraph& getGateGraph() noexcept { return gateGraph; }
    Cdyngraph& getCompGraph() noexcept { return compGraph; }
    CeqCurve& getEqCurve() noexcept { return eqCurve; }
    xFader& getSend (int k) noexcept { return sends[k]; }
    xButton& getSubGroup (int k) noexcept { return subGroups[k]; }
    xFader& getLinkedPan (int j) noexcept { return linkedPans[j]; }
    xTextbox& getPanBox() noexcept { return panBox; }
    xFader& getPan() noexcept { return pan; }
    gButton& getAutomix (int i) noexcept { return i == 0 ? automixX : automixY; }
    gButton& getDcaButton (int k) noexcept { return dcaButtons[k]; }
    gButton& getMuteButton (int k) noexcept { return muteButtons[k]; }

    /** The fill colour of channel colour 0-15's low three bits. */
    static juce::Colour tableColour (int colourIndex) noexcept;

private:
    Cchannel* channel() const noexcept;
    bool isInput() const noexcept { return index >= 0 && index < 16; }
    bool isReturn() const noexcept { return index >= 16 && index < 21; }
    bool isBus() const noexcept { return index >= 21 && index < 27; }
    bool isMain() const noexcept { return index == 31; }

    void bindInputSide();
    void refreshSends();
    void refreshDynamics();
    void refreshEqCurve();
    void refreshGroups();
    void refreshLinkImages();
    void postGroupRecords();
    void feedMeters (const ChangeRecord& record);
    bool isSendLayoutChange (const void* p) const;

    void insertChosen (xCombobox& box);

    int index = 0;

    ChannelInputField inputField;
    ChannelOutputField outputField;

    iButton usb, phantom, polarity, link, insertOn, lowCut, mainAssign;
    xCombobox insertBox, mainInsertBox;
    xFader gain { xFader::vertical };
    xFader trim { xFader::vertical };
    xFader lowCutFrequency { xFader::vertical };
    Cfaderscale gainScale { 0 };
    Cfaderscale trimScale { 1 };
    Cfaderscale lowCutScale { 3 };

    mFader gateThreshold { mFader::thresholdWide };
    mFader compThreshold { mFader::thresholdNarrow };
    gMeter gateReduction { 2 };
    gMeter compReduction { 3 };
    xButton gateOn, eqOn, compOn;
    Cdyngraph gateGraph, compGraph;
    CeqCurve eqCurve;

    xFader sends[numSends];
    xButton subGroups[numBusSends];
    xFader linkedPans[numBusSends / 2];
    xTextbox panBox;
    xFader pan { xFader::horizontal };

    gButton automixX { "X" };
    gButton automixY { "Y" };
    gButton dcaButtons[numGroups];
    gButton muteButtons[numGroups];

    GroupAssign::Buttons groupButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelDetails)
};
