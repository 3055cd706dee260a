/*
 * Turns clicks on a channel page's automix, DCA and mute-group buttons into parameter writes, and
 * mirrors those parameters back onto the buttons. show reads the automix group and the two bit
 * masks and sets the toggles without notifying listeners. click finds the pressed button and
 * applies its rule. postRecords posts the parameters as received, so their records come back to
 * the page. The DCA and mute masks are used only when the channel has both grp and grp/dca.
 */
#include "views/channel/GroupAssign.h"

#include "views/mixer/NameField.h"
#include "model/Cchannel.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

void GroupAssign::clickAutomix (Cparam* group, int value)
{
    // Clicking the group already held writes 0: "X" (1) with step 1 gives 0, and with step 2 gives
    // 1.
    if (group != nullptr)
        group->setStep (group->getStep() == value ? 0 : value);
}

void GroupAssign::clickDca (Cparam* dca, int k)
{
    // Example for k 2: step 0b0100 gives 0, while step 0b0001 gives 0b0100, which drops DCA 0.
    if (dca != nullptr)
        dca->setStep ((dca->getStep() & (1 << k)) != 0 ? 0 : (1 << k));
}

void GroupAssign::clickMute (Cparam* mute, int k)
{
    // XOR flips only bit k: step 0b0101 with k 0 gives 0b0100.
    if (mute != nullptr)
        mute->setStep (mute->getStep() ^ (1 << k));
}

void GroupAssign::colour (juce::Button& b, juce::Colour off, juce::Colour textOff, juce::Colour on, juce::Colour textOn)
{
    b.setColour (juce::TextButton::buttonColourId, off);
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::textColourOffId, textOff);
    b.setColour (juce::TextButton::textColourOnId, textOn);
}

void GroupAssign::colourDca (juce::Button& b, int colourIndex)
{
    b.setColour (juce::TextButton::buttonOnColourId, NameField::fillColour (colourIndex));
    b.setColour (juce::TextButton::textColourOnId, NameField::textColourFor (colourIndex));
    b.repaint();
}

void GroupAssign::show (const Cchannel& ch, const Buttons& buttons)
{
    const bool masks = ch.grp != nullptr && ch.grp->dca != nullptr;
    const int group = ch.automix != nullptr ? ch.automix->group->getStep() : 0;
    const int dcaBits = masks ? ch.grp->dca->getStep() : 0;
    const int muteBits = masks ? ch.grp->mute->getStep() : 0;
    auto* r = getMixerRoot();

    // dontSendNotification keeps the shown state from notifying the button's listeners, so
    // displaying a value does not act as a click.
    auto set = [] (juce::Button* b, bool on)
    {
        if (b == nullptr)
            return;
        b->setToggleState (on, juce::dontSendNotification);
        b->repaint();
    };
    // Automix step 1 lights "X" and step 2 lights "Y"; 0 or any other value leaves both off.
    for (int i = 0; i < 2; ++i)
        set (buttons.automix[i], group == i + 1);
    for (int k = 0; k < numGroups; ++k)
    {
        // The DCA colour is reapplied on every show, so a DCA's colour change appears on the next
        // show.
        if (buttons.dca[k] != nullptr && r != nullptr)
            colourDca (*buttons.dca[k], r->dcas[k]->config->color->getStep());
        set (buttons.dca[k], (dcaBits & (1 << k)) != 0);
        set (buttons.mute[k], (muteBits & (1 << k)) != 0);
    }
}

bool GroupAssign::click (const Cchannel& ch, const Buttons& buttons, const juce::Button* clicked)
{
    for (int i = 0; i < 2; ++i)
        if (clicked == buttons.automix[i])
        {
            if (ch.automix != nullptr)
                clickAutomix (ch.automix->group, i + 1);
            // A matched button returns true even when the channel lacks the parameter, so the
            // click counts as handled with nothing written.
            return true;
        }

    const bool masks = ch.grp != nullptr && ch.grp->dca != nullptr;
    for (int k = 0; k < numGroups; ++k)
    {
        if (clicked == buttons.dca[k])
        {
            if (masks)
                clickDca (ch.grp->dca, k);
            return true;
        }
        if (clicked == buttons.mute[k])
        {
            if (masks)
                clickMute (ch.grp->mute, k);
            return true;
        }
    }
    return false;
}

void GroupAssign::postRecords (Cchannel& ch, bool automix, bool masks)
{
    if (automix && ch.automix != nullptr)
        postReceived (ch.automix->group);
    if (masks && ch.grp != nullptr && ch.grp->dca != nullptr)
    {
        postReceived (ch.grp->dca);
        postReceived (ch.grp->mute);
    }
}
