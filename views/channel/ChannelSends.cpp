/*
 * Shows and edits the sends of the bound strip in one of two views chosen by setChannel: channel
 * view lays out one column per send of channel 0-20, and bus view lays out one column per source
 * channel for the destination 21-30. Each view binds its children to send parameters found through
 * sendOf. Tap clicks go from buttonClicked to writeTap, which sets the tap step on one channel or
 * on every channel and then redraws the column from the stored value. handleChange sends meter
 * records ('M') to the side fields and send faders, and parameter records ('N') to rebinding or
 * updates. The namespace-level lastShownChannel is shared by every instance, so a channel view on
 * one page sets the highlighted column of another page's bus view.
 */
#include "views/channel/ChannelSends.h"

#include "views/channel/ChannelIcons.h"
#include "app/controls/LinearBar.h"
#include "model/Cchannel.h"
#include "model/Cconfig.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/NodeKinds.h"
#include "model/StripMix.h"

namespace
{
    constexpr juce::uint32 background = 0xff3e3e3e;
    constexpr juce::uint32 panel = 0xff111111;
    constexpr juce::uint32 labelColour = 0xffaaaaaa;
    // The mix meter stream is read as an int16 array, and send k's level sits at firstSendLevel +
    // k; for example, send 3 (Bus 4) reads v[29] and effect send 1 (k = 6) reads v[32].
    constexpr int firstSendLevel = 26;   // stream 1: buses 1-6, then effect sends 1-4

    // Each label's index is the tap step value it stands for, so the order must match the
    // parameter's steps and numTaps.
    constexpr const char* tapLabels[ChannelSends::numTaps] = { "Input", "Pre EQ", "Post EQ", "Pre Fader", "Post Fader", "Sub Group" };

    // Dereferences the root without a null check, unlike the other helpers here, which test
    // getMixerRoot for null.
    Croot& root() { return *getMixerRoot(); }

    // A switch counts as on only at step 1; a null parameter counts as off.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() == 1; }

    /** Left edge of channel-view column k (0-5 bus sends, 6-9 effect sends). */
    int columnX (int k) noexcept { return k < ChannelSends::numBusSends ? 60 * k - 26 : 60 * k; }

    // Bus sends get six tap rows and effect sends get five, because they have no "Sub Group" row.
    int tapsOfSend (int k) noexcept { return k < ChannelSends::numBusSends ? ChannelSends::numTaps : ChannelSends::numEffectTaps; }

    // Returns null for a missing root, a channel outside 0-20, a send outside 0-9 or a mix that
    // does not hold exactly ten sends; callers treat null as nothing to bind.
    Cchsend* sendOf (int channelIndex, int k)
    {
        auto* r = getMixerRoot();
        if (r == nullptr || channelIndex < 0 || channelIndex >= ChannelSends::numSources || k < 0 || k >= ChannelSends::numSends)
            return nullptr;
        // Relies on every strip 0-20 having a mix object.
        auto* mix = r->strips[channelIndex]->mix;
        return mix->numSends == ChannelSends::numSends ? mix->sends[k] : nullptr;
    }

    // One value for every Sends page: the last channel shown in channel view.
    int lastShownChannel = ChannelSends::noChannel;
}

const char* ChannelSends::tapLabel (int tap) noexcept
{
    // An out-of-range tap gives an empty string instead of reading past the table.
    return tap >= 0 && tap < numTaps ? tapLabels[tap] : "";
}

int ChannelSends::getLastShownChannel() noexcept
{
    return lastShownChannel;
}

// The ten name fields start on indices 21-30, the same values that showChannelView later sets on
// them through setChannel.
ChannelSends::ChannelSends()
    : faders { mFader (mFader::thresholdLevel), mFader (mFader::thresholdLevel), mFader (mFader::thresholdLevel),
               mFader (mFader::thresholdLevel), mFader (mFader::thresholdLevel), mFader (mFader::thresholdLevel),
               mFader (mFader::thresholdLevel), mFader (mFader::thresholdLevel), mFader (mFader::thresholdLevel),
               mFader (mFader::thresholdLevel) },
      destinationNames { { 21, true }, { 22, true }, { 23, true }, { 24, true }, { 25, true },
                         { 26, true }, { 27, true }, { 28, true }, { 29, true }, { 30, true } },
      panBars { xFader (xFader::horizontal), xFader (xFader::horizontal), xFader (xFader::horizontal) }
{
    setName ("Sends");
    addAndMakeVisible (inputField);
    addAndMakeVisible (outputField);

    // Every column has a radio group of its own, numbered from 1 because JUCE treats group id 0 as
    // no group. All buttons start hidden, and each view decides which ones show.
    for (int c = 0; c < numTapColumns; ++c)
        for (int j = 0; j < numTaps; ++j)
        {
            auto& b = tapButtons[c][j];
            b.setRadioGroupId (c + 1);
            b.setColour (juce::ToggleButton::textColourId, juce::Colour (labelColour));
            b.setWantsKeyboardFocus (false);
            b.addListener (this);
            addChildComponent (b);
        }

    for (auto& s : subGroups)
    {
        s.setImages (ChannelIcons::image (ChannelIcons::Toggle::subGroup, false),
                     ChannelIcons::image (ChannelIcons::Toggle::subGroup, true));
        addChildComponent (s);
    }

    for (int k = 0; k < numSends; ++k)
    {
        addChildComponent (faders[k]);
        auto& box = levelBoxes[k];
        box.setColour (juce::TextEditor::outlineColourId, juce::Colour (panel));
        box.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        box.setJustification (juce::Justification::centred);
        addChildComponent (box);
        addChildComponent (destinationNames[k]);
    }

    for (auto& bar : panBars)
    {
        LinearBar::stylePan (bar, *this);
        addChildComponent (bar);
    }

    linkSwitch.setImages (ChannelIcons::image (ChannelIcons::Toggle::sendsLink, false),
                          ChannelIcons::image (ChannelIcons::Toggle::sendsLink, true));
    // The link switch is bound only when a root exists at construction.
    if (auto* r = getMixerRoot())
        linkSwitch.setParam (r->localprefs->sendslink);
    addAndMakeVisible (linkSwitch);

    pairLinkImage = ChannelIcons::pairLink();
    setOpaque (true);
}

ChannelSends::~ChannelSends()
{
    for (auto& column : tapButtons)
        for (auto& b : column)
            b.removeListener (this);
}

Cchannel* ChannelSends::channel() const noexcept
{
    auto* r = getMixerRoot();
    // Any index outside 0 to numStrips - 1 gives null, so setChannel hides the page for
    // out-of-range indices.
    return r != nullptr && index >= 0 && index < Cchannel::numStrips ? r->strips[index] : nullptr;
}

int ChannelSends::tapRows() const noexcept
{
    // In bus view the row count depends on whether the shown send is a bus or an effect send;
    // channel view always has six rows.
    return isBusView() ? tapsOfSend (shownSend()) : numTaps;
}

bool ChannelSends::isLinkOn() const
{
    auto* r = getMixerRoot();
    return r != nullptr && isOn (r->localprefs->sendslink);
}

bool ChannelSends::isPairLinked (int pair) const
{
    auto* r = getMixerRoot();
    // pair is used directly as the buslink index, so callers pass only 0-2.
    return r != nullptr && isOn (r->config->buslink[pair]);
}

bool ChannelSends::showsPairLink (int pair) const
{
    return isChannelView() && isPairLinked (pair);
}

juce::String ChannelSends::affectedText() const
{
    return isLinkOn() ? "all channels" : "selected chn.";
}

//==============================================================================
void ChannelSends::setChannel (int newIndex)
{
    // The index is stored first so that channel() tests the new value.
    index = newIndex;
    if (channel() == nullptr || index == noChannel)
    {
        index = noChannel;
        // Clearing the shared value also removes the column highlight from every bus-view page.
        lastShownChannel = noChannel;
        setVisible (false);
        return;
    }

    setVisible (true);
    linkSwitch.update();
    if (isChannelView())
        showChannelView();
    else
        showBusView();

    // The two views place their children differently, so a rebind always lays the page out again.
    resized();
    repaint();
}

void ChannelSends::showChannelView()
{
    inputField.setChannel (index);
    outputField.setChannel (index);
    inputField.setVisible (true);
    outputField.setVisible (true);

    for (int k = 0; k < numSends; ++k)
    {
        destinationNames[k].setChannel (firstDestination + k);
        destinationNames[k].setVisible (true);
        bindSend (k);
    }
    // Columns 10-20 belong only to bus view and stay hidden in channel view.
    for (int c = numSends; c < numTapColumns; ++c)
        for (auto& b : tapButtons[c])
            b.setVisible (false);
    for (int j = 0; j < numPairs; ++j)
        bindPanBar (j);

    // This is recorded only after a channel view has been bound successfully.
    lastShownChannel = index;
}

void ChannelSends::bindSend (int k)
{
    auto* send = sendOf (index, k);
    // If the send is missing, the column keeps whatever it showed before.
    if (send == nullptr)
        return;

    for (int j = 0; j < numTaps; ++j)
        tapButtons[k][j].setVisible (j < tapsOfSend (k));
    showTap (k + 1, send->tap);

    // Only a bus send tapped at "Sub Group" (step 5) swaps its fader and level box for the
    // sub-group switch.
    const bool followsGroup = k < numBusSends && send->tap->getStep() == groupTap;
    if (followsGroup)
    {
        faders[k].setVisible (false);
        levelBoxes[k].setVisible (false);
    }
    else
    {
        faders[k].setParam (send->level);
        levelBoxes[k].setParam (send->level);
        levelBoxes[k].update();
        levelBoxes[k].setVisible (true);
    }
    if (k < numBusSends)
    {
        if (followsGroup)
            subGroups[k].setParam (send->grpon);
        subGroups[k].setVisible (followsGroup);
    }
}

void ChannelSends::bindPanBar (int pair)
{
    // A pair's shared pan is read from its even send; for example, pair 1 binds the pan of send 2
    // (Bus 3).
    auto* send = sendOf (index, 2 * pair);
    const bool shown = isChannelView() && send != nullptr && isPairLinked (pair);
    if (shown)
        LinearBar::bindPan (panBars[pair], send->pan);
    panBars[pair].setVisible (shown);
}

void ChannelSends::showBusView()
{
    inputField.setVisible (false);
    outputField.setVisible (false);

    // index 23 gives send 2 (Bus 3) with six rows; index 27 gives send 6 (FX 1) with five rows.
    const int send = shownSend();
    const int rows = tapsOfSend (send);
    for (int c = 0; c < numTapColumns; ++c)
    {
        for (int j = 0; j < numTaps; ++j)
            tapButtons[c][j].setVisible (j < rows);
        showTap (c + 1, sendOf (c, send)->tap);
    }

    for (int k = 0; k < numSends; ++k)
    {
        destinationNames[k].setVisible (k == send);
        faders[k].setVisible (false);
        levelBoxes[k].setVisible (false);
    }
    // In bus view the single visible name field shows the shown destination itself.
    destinationNames[send].setChannel (index);
    for (auto& s : subGroups)
        s.setVisible (false);
    for (auto& bar : panBars)
        bar.setVisible (false);
}

void ChannelSends::showTap (int column, Cparam* tap)
{
    // A null tap becomes -1. Any value outside 0-5 clears the whole column instead of leaving a
    // stale selection. column is 1-based.
    const int value = tap != nullptr ? tap->getStep() : -1;
    auto* buttons = tapButtons[column - 1];
    if (value >= 0 && value < numTaps)
    {
        buttons[value].setToggleState (true, juce::dontSendNotification);   // the radio group turns the others off
        return;
    }
    for (int j = 0; j < numTaps; ++j)
        buttons[j].setToggleState (false, juce::dontSendNotification);
}

//==============================================================================
void ChannelSends::buttonClicked (juce::Button* button)
{
    // The radio group reports the button it turns off as clicked too.
    if (channel() == nullptr || index == noChannel || ! button->getToggleState())
        return;

    // In bus view column c is the source channel. In channel view column c is the send, and clicks
    // in columns 10-20 are ignored.
    for (int c = 0; c < numTapColumns; ++c)
        for (int j = 0; j < numTaps; ++j)
            if (button == &tapButtons[c][j])
            {
                if (isBusView())
                    writeTap (shownSend(), c, j);
                else if (c < numSends)
                    writeTap (c, index, j);
                return;
            }
}

void ChannelSends::writeTap (int send, int source, int tap)
{
    if (isLinkOn())
    {
        // The column clicked only chose the value: every channel's send gets it.
        for (int c = 0; c < numSources; ++c)
            if (auto* s = sendOf (c, send))
                s->tap->setStep (tap);
    }
    else if (auto* s = sendOf (source, send))
    {
        s->tap->setStep (tap);
    }

    // A clamped value (the effect sends end at "Post Fader") shows as written.
    const int column = isBusView() ? source + 1 : send + 1;
    if (auto* s = sendOf (source, send))
        showTap (column, s->tap);
}

//==============================================================================
void ChannelSends::feedSendMeters (const ChangeRecord& record)
{
    // Only the mix stream in channel view drives the send faders. Faders hidden for a sub-group
    // tap are skipped.
    if (record.index != MeterStream::mix || ! isChannelView())
        return;
    const auto* v = static_cast<const int16_t*> (record.pointer);
    for (int k = 0; k < numSends; ++k)
        if (faders[k].isVisible())
            faders[k].setLevel (0, v[firstSendLevel + k]);
}

void ChannelSends::handleChange (const ChangeRecord& record)
{
    // Records with no pointer, and all records while no channel is bound, are dropped before
    // either kind is examined.
    if (record.pointer == nullptr || index == noChannel)
        return;

    // Meter records ('M') are handled only while the page is visible; parameter records ('N') are
    // matched by pointer below.
    if (record.code == 'M')
    {
        if (! isVisible())
            return;
        if (record.index == MeterStream::channel && isChannelView())
        {
            inputField.handleChange (record);
            outputField.handleChange (record);
        }
        feedSendMeters (record);
        return;
    }
    if (record.code != 'N')
        return;

    const void* p = record.pointer;
    // A change of the link switch alters only the switch and the "Changes affect" caption.
    if (p == linkSwitch.getParam())
    {
        linkSwitch.update();
        repaint();
        return;
    }

    if (isBusView())
    {
        destinationNames[shownSend()].handleChange (record);
        // Only send nodes can hold a tap, so the scan over all 21 sources runs only for them.
        if (record.kind != NodeKind::send)
            return;
        for (int c = 0; c < numSources; ++c)
            if (auto* s = sendOf (c, shownSend()); s != nullptr && p == s->tap)
                showTap (c + 1, s->tap);
        return;
    }

    // Channel view updates the send columns first, then lets the input field and the name fields
    // check the record themselves.
    handleChannelViewChange (p);
    inputField.handleChange (record);
    for (auto& name : destinationNames)
        name.handleChange (record);
}

void ChannelSends::handleChannelViewChange (const void* p)
{
    auto& r = root();
    // Bus link changes are matched first, because they toggle a pan bar and the painted link icon.
    for (int j = 0; j < numPairs; ++j)
        if (p == r.config->buslink[j])
        {
            bindPanBar (j);
            repaint();   // the link icon
            return;
        }

    for (int k = 0; k < numSends; ++k)
    {
        auto* send = sendOf (index, k);
        // A missing send ends the scan over the rest of the sends.
        if (send == nullptr)
            return;
        if (p == send->level)
        {
            faders[k].update();
            levelBoxes[k].update();
        }
        else if (p == send->tap)
        {
            // A bus send may swap its fader for the sub-group switch or back.
            bindSend (k);
        }
        else if (p == send->grpon)
        {
            subGroups[k].update();
        }
        else if (k < numBusSends && p == send->pan)
        {
            // k / 2 maps a bus send to its pair; for example, Bus 4 (k = 3) updates pan bar 1.
            panBars[k / 2].update();
        }
    }
}

//==============================================================================
void ChannelSends::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
    const int w = getWidth();
    const int h = getHeight();

    if (isChannelView())
    {
        g.setColour (juce::Colour (panel));
        g.fillRect (82, 3, 712, h - 6);

        g.setColour (juce::Colour (labelColour));
        g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
        for (int j = 0; j < numTaps; ++j)
        {
            // The tap labels are drawn on both sides of the send columns, right-aligned on the
            // left and left-aligned on the right.
            g.drawText (tapLabels[j], 84, 10 + 17 * j, 64, 17, juce::Justification::centredRight, false);
            g.drawText (tapLabels[j], 732, 10 + 17 * j, 64, 17, juce::Justification::centredLeft, false);
        }

        // Dashes join the tap rows of neighbouring columns ("Bus 6" and "FX 1" stay apart).
        for (int i = 0; i < numBusSends - 1; ++i)
            for (int j = 0; j < numTaps; ++j)
                g.fillRect (176 + 60 * i, 18 + 17 * j, 24, 1);
        // Effect columns sit 26 px further right than bus columns (see columnX), so their dashes
        // start 26 px later too.
        for (int i = numBusSends; i < numSends - 1; ++i)
            for (int j = 0; j < numEffectTaps; ++j)
                g.fillRect (202 + 60 * i, 18 + 17 * j, 24, 1);

        // Fixed titles: the name fields above carry the destinations' names.
        for (int k = 0; k < numSends; ++k)
        {
            const bool bus = k < numBusSends;
            const juce::String title = bus ? "Bus " + juce::String (k + 1) : "FX " + juce::String (k - numBusSends + 1);
            g.drawText (title, (bus ? 140 : 166) + 60 * k, 280, 40, 18, juce::Justification::centred, false);
        }

        for (int j = 0; j < numPairs; ++j)
            if (showsPairLink (j))
                g.drawImageAt (pairLinkImage, 177 + 120 * j, 113);
    }
    else if (isBusView())
    {
        const int rows = tapRows();
        g.setColour (juce::Colour (panel));
        for (int j = 0; j < rows; ++j)
            g.fillRect (4, 44 + 43 * j, w - 8, 40);

        // Columns are 47 px wide, the same as the tap-button pitch in resized, so the background
        // strip covers exactly that channel's column.
        if (lastShownChannel >= 0 && lastShownChannel < numSources)
        {
            g.setColour (juce::Colour (background));
            g.fillRect (47 * lastShownChannel, 44, 47, h - 40);
        }

        g.setColour (juce::Colour (labelColour));
        g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
        for (int j = 0; j < rows; ++j)
            g.drawText (tapLabels[j], 15, 43 + 43 * j, 70, 17, juce::Justification::centredLeft, false);
    }

    g.setColour (juce::Colour (labelColour));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText ("Changes affect", 910, 4, 100, 18, juce::Justification::centredLeft, false);
    g.drawText (affectedText(), 910, 22, 80, 18, juce::Justification::centredLeft, false);
}

void ChannelSends::resized()
{
    const int h = getHeight();
    inputField.setBounds (1, 1, ChannelInputField::fieldWidth, h - 2);
    outputField.setBounds (801, 1, ChannelOutputField::fieldWidth, h - 2);
    linkSwitch.setBounds (870, 4, 36, 36);

    if (isBusView())
    {
        // Bus view places all 21 columns 47 px apart and returns early, so hidden channel-view
        // children keep their previous bounds.
        for (int c = 0; c < numTapColumns; ++c)
            for (int j = 0; j < numTaps; ++j)
                tapButtons[c][j].setBounds (17 + 47 * c, 58 + 43 * j, 15, 15);
        destinationNames[shownSend()].setBounds (4, 4, 55, 36);
        return;
    }

    for (int k = 0; k < numSends; ++k)
    {
        // Bus columns step by 60 px from -26 and effect columns from 0; for example, k = 5 gives
        // 274 and k = 6 gives 360, so a gap of 86 px separates "Bus 6" from "FX 1".
        const int x0 = columnX (k);
        for (int j = 0; j < numTaps; ++j)
            tapButtons[k][j].setBounds (177 + x0, 11 + 17 * j, 15, 15);
        destinationNames[k].setBounds (160 + x0, 114, 46, 18);
        levelBoxes[k].setBounds (158 + x0, 154, 60, 17);
        faders[k].setBounds (160 + x0, 170, 40, 110);
    }
    for (int k = 0; k < numBusSends; ++k)
        subGroups[k].setBounds (138 + 60 * k, 204, subGroups[k].getImageWidth(), subGroups[k].getImageHeight());
    for (int j = 0; j < numPairs; ++j)
        panBars[j].setBounds (147 + 120 * j, 134, 80, 19);
}
