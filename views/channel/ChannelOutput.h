#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/ChannelPage.h"
#include "views/channel/ChannelSideFields.h"
#include "views/channel/GroupAssign.h"
#include "app/controls/Cfaderscale.h"
#include "app/controls/gButton.h"
#include "app/controls/iButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"
#include "app/meters/gMeter.h"

class Cchannel;

/** The "Main" tab: where the channel goes besides its sends.

    - "Main Output": the main-mix assignment and the pan ("Panorama"), or for
      the main bus itself only its balance. Effect sends have neither.
    - "Group Assignments": the DCA group (at most one, as on the overview
      page) and the mute groups, for every kind but the main bus; for inputs
      also the automix group "X" or "Y" with the channel's weight and the
      automix gain reduction, which moves only while the channel's group is
      enabled.

    The group buttons show the records of "automix/group", "grp/dca" and
    "grp/mute", which rebinding posts as received values: showing a channel
    sends nothing to the mixer.

    GUI thread only. Owns its children; parameters are not owned. */
class ChannelOutput : public ChannelPage,
                      public juce::Button::Listener
{
public:
    static constexpr int numGroups = GroupAssign::numGroups;

    ChannelOutput();
    ~ChannelOutput() override;

    void setChannel (int index) override;
    void handleChange (const ChangeRecord& record) override;
    int getChannel() const noexcept { return index; }

    void buttonClicked (juce::Button* button) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The captions painted for the shown channel kind, in painting order. */
    juce::StringArray captions() const;

    // The children, for the owner's tests and screenshots.
    ChannelInputField& getInputField() noexcept { return inputField; }
    ChannelOutputField& getOutputField() noexcept { return outputField; }
    iButton& getMainAssign() noexcept { return mainAssign; }
    xTextbox& getPanBox() noexcept { return panBox; }
    xFader& getPanBar() noexcept { return panBar; }
    gButton& getAutomix (int i) noexcept { return i == 0 ? automixX : automixY; }
    gButton& getDcaButton (int k) noexcept { return dcaButtons[k]; }
    xButton& getMuteButton (int k) noexcept { return muteButtons[k]; }
    xFader& getWeightFader() noexcept { return weightFader; }
    Cfaderscale& getWeightScale() noexcept { return weightScale; }
    xTextbox& getWeightBox() noexcept { return weightBox; }
    gMeter& getReductionMeter() noexcept { return reductionMeter; }

private:
    Cchannel* channel() const noexcept;
    bool isInput() const noexcept { return index >= 0 && index < 16; }
    bool isFxSend() const noexcept { return index >= 27 && index < 31; }
    bool isMain() const noexcept { return index == 31; }
    bool hasGroups() const noexcept { return ! isMain(); }

    void refreshGroups();
    void feedReduction (const ChangeRecord& record);
    bool isAutomixActive() const;

    int index = -1;

    ChannelInputField inputField;
    ChannelOutputField outputField;

    iButton mainAssign;
    xTextbox panBox;
    xFader panBar { xFader::horizontal };

    gButton automixX { "X" };
    gButton automixY { "Y" };
    gButton dcaButtons[numGroups] { gButton ("1"), gButton ("2"), gButton ("3"), gButton ("4") };
    xButton muteButtons[numGroups] { xButton (juce::Colour (0xffff4242)), xButton (juce::Colour (0xffff4242)),
                                     xButton (juce::Colour (0xffff4242)), xButton (juce::Colour (0xffff4242)) };

    xFader weightFader { xFader::vertical };
    Cfaderscale weightScale { 8 };
    xTextbox weightBox;
    gMeter reductionMeter { 4 };

    GroupAssign::Buttons groupButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelOutput)
};
