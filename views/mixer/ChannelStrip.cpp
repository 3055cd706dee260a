/*
 * Binds one mixer strip's controls to the parameters of the channel at its index and keeps them in
 * step with the model. setChannel picks the level parameter (the main fader or one send, from
 * sendsBus), wires the fader, level box and mute, and shows only the buttons that kind of channel
 * has; DCA indices take a reduced path through setDcaChannel and handleDcaChange. handleChange
 * compares a node record's pointer with each parameter the strip shows and reruns the matching
 * refresh. Clicks only write parameters; the buttons are redrawn by the refresh that handleChange
 * runs for the matching record.
 */
#include "views/mixer/ChannelStrip.h"

#include "views/mixer/FaderSection.h"
#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

namespace
{
    constexpr juce::uint32 selectedColour = 0xff42f2e8;
    constexpr juce::uint32 stripColour = 0xff212121;
    constexpr juce::uint32 selectedStripColour = 0xff3e3e3e;
    constexpr juce::uint32 labelColour = 0xffaaaaaa;

    // Local busmaster steps from 11 upward pick a DCA: 11 is the first DCA's bit, 12 the second's,
    // and so on.
    constexpr int firstDcaMode = 11;

    Croot& root() { return *getMixerRoot(); }
    Clocal& local() { return *getLocalRoot(); }

    // A missing parameter counts as off (isOn) or as step 0 (stepOf), so callers need no null
    // check.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() == 1; }
    int stepOf (const Cparam* p) { return p != nullptr ? p->getStep() : 0; }

    /** The lowest DCA bit set (0-3), or -1. */
    int firstDcaOf (int bits)
    {
        // Example: bits 0b1010 return 1, so the DCA button reads "2".
        for (int d = 0; d < Cdca::numDcas; ++d)
            if ((bits & (1 << d)) != 0)
                return d;
        return -1;
    }
}

// Listeners are added here and removed in the destructor; the closing setChannel binds every
// control, so the strip is usable straight after construction.
ChannelStrip::ChannelStrip (int channelIndex, FaderSection* owner)
    : index (channelIndex), section (owner), nameField (channelIndex, true)
{
    setName ("ChannelStrip");

    addAndMakeVisible (nameField);

    solo.setButtonText ("Solo");
    solo.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffaaaaaa));
    solo.addListener (this);
    addAndMakeVisible (solo);

    levelBox.setShowUnit (false);
    addAndMakeVisible (levelBox);

    dcaButton.setColour (juce::TextButton::buttonColourId, juce::Colour (stripColour));
    dcaButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (stripColour));
    dcaButton.setColour (juce::TextButton::textColourOnId, juce::Colour (selectedColour));
    dcaButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff8a8a8a));
    dcaButton.addListener (this);
    // The DCA and automix buttons start hidden; setChannel shows them only for the channel kinds
    // that have them.
    addChildComponent (dcaButton);

    automixButton.setColour (juce::TextButton::buttonColourId, juce::Colour (stripColour));
    automixButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (selectedColour));
    automixButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff111111));
    automixButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffededed));
    automixButton.addListener (this);
    addChildComponent (automixButton);

    addAndMakeVisible (fader);

    // Mute-group switches use red for their on state and start hidden until setChannel shows them.
    for (auto& m : muteGroups)
    {
        m.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff4243));
        m.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff4243));
        m.addListener (this);
        addChildComponent (m);
    }

    mute.addListener (this);
    addAndMakeVisible (mute);

    setSize (stripWidth, stripHeight);
    setChannel (channelIndex);
}

ChannelStrip::~ChannelStrip()
{
    solo.removeListener (this);
    dcaButton.removeListener (this);
    automixButton.removeListener (this);
    for (auto& m : muteGroups)
        m.removeListener (this);
    mute.removeListener (this);
}

// Returns null for DCA indices (32 and above) and before the tree exists, which is why callers
// check before use.
Cchannel* ChannelStrip::channel() const noexcept
{
    auto* r = getMixerRoot();
    return r != nullptr && index >= 0 && index < Cchannel::numStrips ? r->strips[index] : nullptr;
}

Cparam* ChannelStrip::soloParam (int channelIndex) noexcept
{
    auto* r = getMixerRoot();
    if (r == nullptr || channelIndex < 0 || channelIndex >= Cdca::firstIndex + Cdca::numDcas)
        return nullptr;
    // Channels up to 20 use switch index + 1, later ones index + 19: index 5 uses switch 6 (slot
    // 5), bus 1 at index 21 uses switch 40 (slot 39), DCA 1 at 32 uses switch 51.
    const int number = channelIndex <= 20 ? channelIndex + 1 : channelIndex + 19;
    return r->state->soloSwitches[number - 1];
}

juce::Colour ChannelStrip::sendsBusColour (int bus)
{
    // Sends 1-6 go to the buses (strips 21-26), 7-10 to the effect sends (27-30).
    const int strip = bus < 6 ? Cchannel::firstBus + bus : Cchannel::firstFxSend + bus - 6;
    auto* colour = NameField::colourParam (strip);
    // A missing colour parameter falls back to base colour 0.
    return NameField::baseColour (colour != nullptr ? colour->getStep() : 0);
}

//==============================================================================
Cdca* ChannelStrip::dca() const noexcept
{
    auto* r = getMixerRoot();
    // Strips 32-35 map onto DCA slots 0-3.
    return r != nullptr && isDca() ? r->dcas[index - Cdca::firstIndex] : nullptr;
}

void ChannelStrip::setDcaChannel()
{
    // A DCA strip: name, solo, level and mute; no DCA, automix or mute-group buttons.
    auto* d = dca();
    // A DCA strip never shows as selected.
    selected = false;
    nameField.setChannel (index);
    refreshSolo();
    levelBox.setParam (d->fader);
    fader.setParam (d->fader);
    // A DCA fader has no automix weight thumb and a single meter.
    fader.setSecondShown (false);
    fader.setMeterCount (1);
    fader.setThumbColour (NameField::baseColour (d->config->color->getStep()));
    mute.setParam (d->on);
    dcaButton.setVisible (false);
    automixButton.setVisible (false);
    for (auto& m : muteGroups)
        m.setVisible (false);
    refreshSelection();
    refreshMute();
    repaint();
}

void ChannelStrip::setChannel (int channelIndex)
{
    index = channelIndex;
    if (isDca())
    {
        setDcaChannel();
        return;
    }
    auto* ch = channel();
    if (ch == nullptr)
        return;

    // Selected when the local channel selection equals this index.
    selected = (index == local().chan->selidx->getStep());
    nameField.setChannel (index);
    refreshSolo();

    for (auto& m : muteGroups)
        m.setToggleState (false, juce::dontSendNotification);

    Cparam* level = ch->mix->fader;
    // In send mode (sendsBus 0-9) the fader and level box drive that send's level when the channel
    // has it; otherwise they fall back to the main fader. Example: sendsBus 3 binds
    // sends[3]->level.
    if (sendsBus < mainSendsBus && sendsBus >= 0 && sendsBus < ch->mix->numSends && ch->mix->sends[sendsBus] != nullptr)
        level = ch->mix->sends[sendsBus]->level;
    levelBox.setParam (level);
    fader.setParam (level);

    const bool mainFader = sendsBus >= mainSendsBus;
    // The second thumb shows the automix weight only for inputs on the main fader whose automix
    // group is enabled.
    if (isInput() && mainFader && automixGroupEnabled())
    {
        fader.setSecondParam (ch->automix->weight);
        fader.setSecondShown (true);
    }
    else
    {
        fader.setSecondShown (false);
    }

    mute.setParam (ch->mix->on);
    // refreshMuteGroups must run before refreshMute, because isMutedByGroup reads the mute-group
    // button states, not the parameter.
    refreshMuteGroups();
    refreshColour();

    // Two meters for the returns (firstReturn up to the first bus) and for the main strip; one for
    // every other channel.
    fader.setMeterCount ((index >= Cchannel::firstReturn && index < Cchannel::firstBus) || index == Cchannel::mainStrip ? 2 : 1);
    refreshSelection();

    // Only strips below the main one get the DCA and mute-group buttons; the main strip has none.
    dcaButton.setVisible (index < Cchannel::mainStrip);
    automixButton.setVisible (isInput());
    for (auto& m : muteGroups)
        m.setVisible (index < Cchannel::mainStrip);

    // The buttons refresh when these records come back; they are not sent,
    // since the values did not change.
    if (index < Cchannel::mainStrip)
        postReceived (ch->grp->dca);
    if (isInput())
        postReceived (ch->automix->group);

    // The DCA and automix buttons are also refreshed now, so they show the current values before
    // any record comes back.
    refreshDca();
    refreshAutomix();
    refreshMute();
    repaint();
}

// Group 1 counts only while amixEnableX is on, group 2 only while amixEnableY is on; group 0 or
// any other step never does.
bool ChannelStrip::automixGroupEnabled() const
{
    auto* ch = channel();
    if (ch == nullptr || ch->automix == nullptr)
        return false;
    const int group = ch->automix->group->getStep();
    auto& config = *root().config;
    return (group == 1 && isOn (config.amixEnableX)) || (group == 2 && isOn (config.amixEnableY));
}

//==============================================================================
void ChannelStrip::handleChange (const ChangeRecord& record)
{
    // Only node records with a pointer are handled. Each block below compares that pointer with
    // one parameter, so a single record can trigger several refreshes.
    if (record.code != 'N' || record.pointer == nullptr)
        return;
    if (isDca())
    {
        handleDcaChange (record);
        return;
    }
    auto* ch = channel();
    if (ch == nullptr)
        return;

    const void* p = record.pointer;
    auto& config = *root().config;
    auto& prefs = *root().localprefs;

    nameField.handleChange (record);
    if (p == ch->config->color)
        refreshColour();

    // fader.getParam() is whichever level setChannel bound, so this catches the send level in send
    // mode as well as the main fader.
    if (p == fader.getParam())
    {
        fader.update();
        levelBox.update();
    }
    if (p == ch->mix->on)
        mute.update();
    if (p == soloParam (index))
        refreshSolo();
    if (p == local().chan->selidx)
    {
        selected = (index == local().chan->selidx->getStep());
        refreshSelection();
        repaint();
    }

    // A DCA assignment changes the DCA button and can change the group mute, since DCA mute reads
    // the same mask.
    if (ch->grp != nullptr && p == ch->grp->dca)
    {
        refreshDca();
        refreshMute();
    }
    if (ch->grp != nullptr && p == ch->grp->mute)
    {
        refreshMuteGroups();
        refreshMute();
    }
    // A change to the group, the weight or either enable switch rechecks whether the weight thumb
    // is shown and relabels the automix button.
    if (ch->automix != nullptr && (p == ch->automix->group || p == ch->automix->weight
                                   || p == config.amixEnableX || p == config.amixEnableY))
    {
        if (sendsBus >= mainSendsBus && automixGroupEnabled())
        {
            fader.setSecondParam (ch->automix->weight);
            fader.setSecondShown (true);
        }
        else
        {
            fader.setSecondShown (false);
        }
        refreshAutomix();
    }

    // The mute look depends on the hard-mute, DCA-mute and inverted-mute preferences, every
    // mute-group master switch and every DCA's on switch, so a change to any of them redraws the
    // mute button.
    bool muteLook = p == root().prefs->hardmute || p == root().prefs->dcamute || p == prefs.invertmutes;
    for (auto* m : config.mute)
        muteLook = muteLook || p == m;
    for (auto* d : root().dcas)
    {
        muteLook = muteLook || p == d->on;
        // A DCA's colour tints the DCA button text when it is this channel's lowest assigned DCA,
        // so any DCA colour change triggers refreshDca.
        if (p == d->config->color)
            refreshDca();
    }
    if (muteLook)
        refreshMute();
}

// A DCA strip follows only its name, colour, level, on switch, solo and the inverted-mute
// preference.
void ChannelStrip::handleDcaChange (const ChangeRecord& record)
{
    auto* d = dca();
    const void* p = record.pointer;
    nameField.handleChange (record);
    if (p == d->config->color)
        fader.setThumbColour (NameField::baseColour (d->config->color->getStep()));
    if (p == d->fader)
    {
        fader.update();
        levelBox.update();
    }
    if (p == d->on)
        mute.update();
    if (p == soloParam (index))
        refreshSolo();
    if (p == root().localprefs->invertmutes)
        refreshMute();
}

//==============================================================================
void ChannelStrip::buttonClicked (juce::Button* button)
{
    // Solo is handled before the channel lookup because DCA strips have no Cchannel but do have a
    // solo switch.
    if (button == &solo)
    {
        clickSolo();
        return;
    }
    auto* ch = channel();
    if (ch == nullptr)
        return;

    if (button == &dcaButton)
        clickDca();
    else if (button == &automixButton)
        clickAutomix();

    // Each mute-group switch flips its own bit of the channel's group-mute mask: step 0b0101 with
    // switch 1 clicked becomes 0b0111.
    for (int k = 0; k < numMuteGroups; ++k)
        if (button == &muteGroups[k] && ch->grp != nullptr)
            if (ch->grp->mute != nullptr)
                ch->grp->mute->setStep (ch->grp->mute->getStep() ^ (1 << k));
}

void ChannelStrip::clickSolo()
{
    auto* own = soloParam (index);
    if (own == nullptr)
        return;
    auto& prefs = *root().localprefs;

    // With autosel[2] on, solo is exclusive: every solo switch is cleared, then this channel's is
    // set unless it was already on, in which case it stays off.
    if (isOn (prefs.autosel[2]))
    {
        const int previous = own->getStep();
        for (auto* s : root().state->soloSwitches)
            s->setStep (0);
        own->setStep (previous == 0 ? 1 : 0);
    }
    else
    {
        own->toggle();
    }

    // With autosel[0] on, soloing any strip up to the main one also selects it; DCAs are not
    // selected.
    if (isOn (prefs.autosel[0]) && index <= Cchannel::mainStrip)
        local().chan->selidx->setStep (index);
}

void ChannelStrip::clickDca()
{
    auto* ch = channel();
    if (ch->grp == nullptr || ch->grp->dca == nullptr)
        return;
    auto* dca = ch->grp->dca;
    const int busmaster = local().busmaster->getStep();
    // An assigned channel loses every DCA in one click. An unassigned one gets the single DCA
    // chosen by busmaster: busmaster 12 sets bit 1 (DCA 2). With busmaster below 11, a click on an
    // unassigned channel does nothing.
    if (dca->getStep() != 0)
        dca->setStep (0);
    else if (busmaster >= firstDcaMode)
        dca->setStep (1 << (busmaster - firstDcaMode));
}

void ChannelStrip::clickAutomix()
{
    auto* ch = channel();
    if (ch->automix == nullptr)
        return;
    auto* group = ch->automix->group;
    auto& config = *root().config;
    const int was = group->getStep();
    // With X enabled the click toggles between none and X (a Y assignment also goes to none); with
    // only Y enabled it toggles between none and Y; with neither enabled it clears the group.
    if (isOn (config.amixEnableX))
        group->setStep (was == 0 ? 1 : 0);
    else if (isOn (config.amixEnableY))
        group->setStep (was != 0 ? 0 : 2);
    else
        group->setStep (0);
}

//==============================================================================
void ChannelStrip::refreshSolo()
{
    solo.setToggleState (isOn (soloParam (index)), juce::dontSendNotification);
}

void ChannelStrip::refreshDca()
{
    auto* ch = channel();
    if (ch == nullptr || ch->grp == nullptr || ch->grp->dca == nullptr)
        return;
    const int bits = ch->grp->dca->getStep();
    const int first = firstDcaOf (bits);
    // The button names the lowest assigned DCA (bits 0b0110 show "2") and is on while any DCA is
    // assigned.
    dcaButton.setButtonText (first >= 0 ? juce::String (first + 1) : juce::String (" "));
    dcaButton.setToggleState (bits != 0, juce::dontSendNotification);
    if (first >= 0)
    {
        const int colour = root().dcas[first]->config->color->getStep();
        // A black DCA would vanish on the dark button: it keeps the accent.
        const auto shown = (colour & 7) == 0 ? juce::Colour (selectedColour) : NameField::baseColour (colour);
        dcaButton.setColour (juce::TextButton::textColourOnId, shown);
    }
    dcaButton.repaint();
}

void ChannelStrip::refreshAutomix()
{
    auto* ch = channel();
    if (ch == nullptr || ch->automix == nullptr)
        return;
    const int group = ch->automix->group->getStep();
    automixButton.setButtonText (group == 1 ? "X" : group == 2 ? "Y" : " ");
    // X for group 1, Y for group 2, blank otherwise; the button is on for any group from 1 up.
    automixButton.setToggleState (group >= 1, juce::dontSendNotification);
    automixButton.repaint();
}

void ChannelStrip::refreshMuteGroups()
{
    auto* ch = channel();
    // Missing groups read as an empty mask, which turns every switch off.
    const int bits = ch != nullptr && ch->grp != nullptr && ch->grp->mute != nullptr ? ch->grp->mute->getStep() : 0;
    for (int k = 0; k < numMuteGroups; ++k)
        muteGroups[k].setToggleState ((bits & (1 << k)) != 0, juce::dontSendNotification);
}

void ChannelStrip::refreshSelection()
{
    fader.setHighlight (selected);
    levelBox.setColour (juce::TextEditor::textColourId, selected ? juce::Colour (selectedColour) : juce::Colour (0xffededed));
    // setColour alone only affects text entered afterwards; applyColourToAllText recolours the
    // value already shown.
    levelBox.applyColourToAllText (levelBox.findColour (juce::TextEditor::textColourId));
}

void ChannelStrip::refreshColour()
{
    auto* ch = channel();
    if (ch != nullptr)
        fader.setThumbColour (NameField::baseColour (ch->config->color->getStep()));
}

bool ChannelStrip::isMutedByGroup() const
{
    auto* ch = channel();
    if (ch == nullptr || ch->grp == nullptr || ch->grp->dca == nullptr)   // the main strip has no groups
        return false;
    auto& r = *getMixerRoot();

    // With hard mute on, the channel is group-muted when one of its mute-group switches is on and
    // that group's master mute is on.
    if (isOn (r.prefs->hardmute))
        for (int k = 0; k < numMuteGroups; ++k)
            if (muteGroups[k].getToggleState() && isOn (r.config->mute[k]))
                return true;

    // With DCA mute on, any assigned DCA whose on switch is at step 0 mutes the channel.
    if (isOn (r.prefs->dcamute))
    {
        const int bits = ch->grp->dca->getStep();
        for (int d = 0; d < Cdca::numDcas; ++d)
            if ((bits & (1 << d)) != 0 && stepOf (r.dcas[d]->on) == 0)
                return true;
    }
    return false;
}

void ChannelStrip::refreshMute()
{
    const bool byGroup = isMutedByGroup();
    // Invert-mutes step 0 gives a red "Mute" button, any other step a green "On" button. In both
    // looks a group or DCA mute swaps one colour of the toggled-on state: red text in the Mute
    // look, a grey fill instead of green in the On look.
    if (root().localprefs->invertmutes->getStep() == 0)
    {
        mute.setButtonText ("Mute");
        mute.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffff4242));
        mute.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff515050));
        mute.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffff4242));
        mute.setColour (juce::TextButton::textColourOnId, juce::Colour (byGroup ? 0xffff4242 : 0xffbdbbba));
    }
    else
    {
        mute.setButtonText ("On");
        mute.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff515050));
        mute.setColour (juce::TextButton::buttonOnColourId, juce::Colour (byGroup ? 0xff515050 : 0xff22ff22));
        mute.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff22ff22));
        mute.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbdbbba));
    }
    mute.repaint();
}

//==============================================================================
void ChannelStrip::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (selected ? selectedStripColour : stripColour));

    // In send mode, a frame in the destination's colour surrounds the level box and fader.
    if (sendsBus < mainSendsBus)
    {
        g.setColour (sendsBusColour (sendsBus));
        g.drawRect (1, 66, 45, 248, 1);
    }

    g.setColour (juce::Colour (selected ? selectedColour : labelColour));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    // The bottom label always shows the channel's default name, in the accent colour while
    // selected.
    g.drawText (channelLabel (index), 0, getHeight() - 20, getWidth(), 18, juce::Justification::centred);

    if (selected)
    {
        g.setColour (juce::Colour (selectedColour));
        g.drawRect (getLocalBounds(), 1);
    }
}

void ChannelStrip::resized()
{
    nameField.setBounds (1, 4, 45, 30);
    solo.setBounds (2, 39, 43, 24);
    levelBox.setBounds (2, 67, 43, 19);
    dcaButton.setBounds (6, 88, 16, 16);
    automixButton.setBounds (25, 88, 16, 16);
    fader.setBounds (4, 107, 40, 200);
    // Mute-group switches sit 11 pixels apart, at x 3, 14, 25 and 36.
    for (int k = 0; k < numMuteGroups; ++k)
        muteGroups[k].setBounds (3 + 11 * k, 315, 9, 9);
    mute.setBounds (3, getHeight() - 44, 42, 24);
}
