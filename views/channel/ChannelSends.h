#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/channel/ChannelPage.h"
#include "views/channel/ChannelSideFields.h"
#include "views/mixer/NameField.h"
#include "app/controls/iButton.h"
#include "app/controls/mFader.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"

class Cchannel;
class Cparam;

/** The "Sends" tab, in two views.

    Channel view (inputs and returns, 0-20): the ten sends of the channel in
    columns - buses 1-6, then effect sends 1-4 - each with its tap point (six
    radio buttons, five for effect sends), the destination's name, a level
    box and a send fader whose meter shows the destination's level. A bus
    send tapped at "Sub Group" shows its sub-group switch instead of the
    fader; a linked bus pair shares one pan, shown as a bar under the pair.

    Bus view (buses and effect sends, 21-30): the other way round, one column
    per source channel 0-20 with the tap point at which it feeds the shown
    destination (six rows, five for an effect send). The column of the
    channel last shown in channel view is highlighted.

    The link switch ("/-localprefs/sendslink"): while it is on, a tap change
    goes to the same send of all 21 channels, in both views.

    The main bus (31) has no sends: the page hides itself.

    GUI thread only. Owns its children; parameters are not owned. */
class ChannelSends : public ChannelPage,
                     public juce::Button::Listener
{
public:
    static constexpr int numSends = 10;
    static constexpr int numBusSends = 6;
    static constexpr int numSources = 21;            // inputs and returns
    static constexpr int numTapColumns = numSources;
    static constexpr int numTaps = 6;                // IN, PREEQ, POSTEQ, PRE, POST, GRP
    static constexpr int numEffectTaps = 5;          // effect sends cannot tap the sub group
    static constexpr int groupTap = 5;
    static constexpr int noChannel = 31;

    ChannelSends();
    ~ChannelSends() override;

    void setChannel (int index) override;
    void handleChange (const ChangeRecord& record) override;
    int getChannel() const noexcept { return index; }
    bool isBusView() const noexcept { return index >= firstDestination && index < noChannel; }

    /** The channel last shown in channel view, shared by every Sends page;
        31 while none is (or the page was hidden). */
    static int getLastShownChannel() noexcept;

    void buttonClicked (juce::Button* button) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The children, for the owner's tests and screenshots. Columns are
    // 1-based as the radio groups (column c, tap value j).
    juce::ToggleButton& getTapButton (int column, int tap) noexcept { return tapButtons[column - 1][tap]; }
    iButton& getSubGroup (int k) noexcept { return subGroups[k]; }
    mFader& getFader (int k) noexcept { return faders[k]; }
    xTextbox& getLevelBox (int k) noexcept { return levelBoxes[k]; }
    NameField& getDestinationName (int k) noexcept { return destinationNames[k]; }
    xFader& getPanBar (int pair) noexcept { return panBars[pair]; }
    iButton& getLinkSwitch() noexcept { return linkSwitch; }
    ChannelInputField& getInputField() noexcept { return inputField; }
    ChannelOutputField& getOutputField() noexcept { return outputField; }

    /** Whether the link icon of bus pair 0-2 is painted (channel view, the
        pair linked). */
    bool showsPairLink (int pair) const;
    /** The caption under "Changes affect". */
    juce::String affectedText() const;

    /** The labels of the tap values, top row first. */
    static const char* tapLabel (int tap) noexcept;

private:
    static constexpr int firstDestination = 21;
    static constexpr int numPairs = numBusSends / 2;

    Cchannel* channel() const noexcept;
    bool isChannelView() const noexcept { return index >= 0 && index < numSources; }
    /** The send (0-9) that feeds the shown destination in bus view. */
    int shownSend() const noexcept { return index - firstDestination; }
    int tapRows() const noexcept;

    void showChannelView();
    void showBusView();
    void bindSend (int k);
    void bindPanBar (int pair);
    void showTap (int column, Cparam* tap);
    bool isPairLinked (int pair) const;
    bool isLinkOn() const;
    void writeTap (int send, int source, int tap);
    void feedSendMeters (const ChangeRecord& record);
    void handleChannelViewChange (const void* p);

    int index = noChannel;

    ChannelInputField inputField;
    ChannelOutputField outputField;

    juce::ToggleButton tapButtons[numTapColumns][numTaps];
    iButton subGroups[numBusSends];
    mFader faders[numSends];
    xTextbox levelBoxes[numSends];
    NameField destinationNames[numSends];
    xFader panBars[numPairs];
    iButton linkSwitch;
    juce::Image pairLinkImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelSends)
};
