#include "views/channel/GroupAssign.h"

#include "views/mixer/NameField.h"
#include "model/Cchannel.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

void GroupAssign::clickAutomix (Cparam* group, int value)
{
    if (group != nullptr)
        group->setStep (group->getStep() == value ? 0 : value);
}

void GroupAssign::clickDca (Cparam* dca, int k)
{
    if (dca != nullptr)
        dca->setStep ((dca->getStep() & (1 << k)) != 0 ? 0 : (1 << k));
}

void GroupAssign::clickMute (Cparam* mute, int k)
{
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
