#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/mixer/NameField.h"
#include "app/controls/gButton.h"
#include "app/controls/mFader.h"
#include "app/controls/xButton.h"
#include "app/controls/xTextbox.h"
#include "model/ChangeRecord.h"

class Cchannel;
class Cdca;
class Cparam;
class FaderSection;

/** One channel strip below the tabs of the mixer page, 47 x 370: name field,
    solo, fader value, DCA and automix buttons, fader with meters, the four
    mute-group switches and mute.

    Channels follow the 32-entry strip list of the tree (0-15 inputs, 16 aux
    return, 17-20 effect returns, 21-26 buses, 27-30 effect sends, 31 main);
    32-35 are DCA 1-4: name, solo, level and mute on "/dca/N", one meter.
    sendsBus 10 shows the channel's main fader; 0-9 the channel's send to bus
    or effect send sendsBus + 1 (the strip is then framed in that
    destination's colour); 11 and above choose a DCA for the DCA button.

    The strip is rebound (setChannel), never recreated. GUI thread only; owns
    its controls; parameters and the section are not owned. */
class ChannelStrip : public juce::Component,
                     public juce::Button::Listener
{
public:
    static constexpr int stripWidth = 47;
    static constexpr int stripHeight = 370;
    static constexpr int mainSendsBus = 10;
    static constexpr int numMuteGroups = 4;
    static constexpr int numSoloSwitches = 54;

    ChannelStrip (int channelIndex, FaderSection* owner);
    ~ChannelStrip() override;

    /** Binds every control to the channel (see the class comment) and asks
        for a refresh of the DCA and automix buttons. */
    void setChannel (int channelIndex);
    void setSendsBus (int bus) noexcept { sendsBus = bus; }
    int getSendsBus() const noexcept { return sendsBus; }
    int getIndex() const noexcept { return index; }
    bool isSelected() const noexcept { return selected; }

    /** Refreshes what a change record concerns; other records are ignored. */
    void handleChange (const ChangeRecord& record);
    /** The mute button's look from the channel's state, groups, DCAs and preferences. */
    void refreshMute();
    bool isMutedByGroup() const;

    /** The solo switch "/-stat/solosw/NN" of a channel (NN = index + 1 up to
        20, index + 19 above). */
    static Cparam* soloParam (int channelIndex) noexcept;
    /** The label under the strip: "01"-"16", "Aux", "FX 1"-"FX 4", "Bus 1"-"Bus 6", "FX 1"-"FX 4", "LR". */
    static juce::String channelLabel (int channelIndex) { return NameField::defaultLabel (channelIndex); }
    /** The colour framing a strip in send mode: the destination's own colour. */
    static juce::Colour sendsBusColour (int bus);

    NameField& getNameField() noexcept { return nameField; }
    xButton& getSolo() noexcept { return solo; }
    xTextbox& getLevelBox() noexcept { return levelBox; }
    gButton& getDcaButton() noexcept { return dcaButton; }
    gButton& getAutomixButton() noexcept { return automixButton; }
    mFader& getFader() noexcept { return fader; }
    xButton& getMuteGroup (int k) noexcept { return muteGroups[k]; }
    xButton& getMute() noexcept { return mute; }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    Cchannel* channel() const noexcept;
    Cdca* dca() const noexcept;
    bool isDca() const noexcept { return index >= 32 && index < 36; }
    void setDcaChannel();
    void handleDcaChange (const ChangeRecord& record);
    bool isInput() const noexcept { return index < 16; }
    void clickSolo();
    void clickDca();
    void clickAutomix();
    void refreshSolo();
    void refreshDca();
    void refreshAutomix();
    void refreshMuteGroups();
    void refreshSelection();
    void refreshColour();
    bool automixGroupEnabled() const;

    int index;
    int sendsBus = mainSendsBus;
    bool selected = false;
    FaderSection* section;

    NameField nameField;
    xButton solo { juce::Colour (0xfffed641) };
    xTextbox levelBox;
    gButton dcaButton { " " };
    gButton automixButton { " " };
    mFader fader { mFader::channelFader };
    xButton muteGroups[numMuteGroups];
    xButton mute;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelStrip)
};
