/*
 * Edits one of the two user channel lists kept in the local preferences, each a slot array plus a
 * count parameter. Each toggle button stands for a channel index 0-35 or the blank entry 36. The
 * constructor turns a button on when its channel is among the listed slots. A click appends or
 * removes an entry through the static addEntry and removeEntry, which work on the list parameters
 * directly and can be called without the chooser.
 */
#include "views/mixer/Cuserchnselect.h"

#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

namespace
{
    Cuserchannels& userList (int list)
    {
        // A list index outside 0-1 is clamped, so every call reaches one of the two lists.
        return *getMixerRoot()->localprefs->user[juce::jlimit (0, 1, list)];
    }

    int countOf (Cuserchannels& user)
    {
        // The count is clamped to 0..maxChannels before it indexes the slot array.
        return juce::jlimit (0, Cuserchannels::maxChannels, (int) user.count->getStep());
    }

    /** Drops slot s: the later entries move down, the freed last one is cleared. */
    void dropSlot (Cuserchannels& user, int s)
    {
        // Callers pass s below the count, so the list is not empty. Example: slots [3, 36, 5],
        // count 3 and s 0 give [36, 5, 0] and count 2.
        const int count = countOf (user);
        for (int k = s; k < count - 1; ++k)
            user.channel[k]->setStep (user.channel[k + 1]->getStep());
        user.channel[count - 1]->setStep (0);
        user.count->setStep (count - 1);
    }

    juce::String buttonText (int i)
    {
        if (i < 16)  return "Chan " + juce::String (i + 1).paddedLeft ('0', 2);
        if (i == 16) return "Aux";
        if (i < 21)  return "FX " + juce::String (i - 16) + " Return";
        if (i < 27)  return "Bus " + juce::String (i - 20).paddedLeft ('0', 2);
        if (i < 31)  return "FX " + juce::String (i - 26) + " Send";
        if (i == 31) return "Main LR";
        if (i < 36)  return "DCA " + juce::String (i - 31);
        return "Blank";
    }

    /** Row y and first index of each row of buttons. */
    constexpr int rowStart[] = { 0, 8, 16, 21, 27, 32, Cuserchnselect::numButtons };
    // Rows hold channels 0-7, 8-15, 16-20, 21-26, 27-31 and 32-36.
    constexpr int rowY[] = { 3, 38, 73, 108, 143, 178 };
}

Cuserchnselect::Cuserchnselect (int listIndex) : list (juce::jlimit (0, 1, listIndex))
{
    setName ("Cuserchnselect");
    auto& user = userList (list);
    const int count = countOf (user);
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = buttons[i];
        b.setButtonText (buttonText (i));
        b.setClickingTogglesState (true);
        // Blank always starts on; each channel starts on if any listed slot holds it.
        bool listed = i == blank;
        for (int k = 0; k < count && ! listed; ++k)
            listed = user.channel[k]->getStep() == i;
        b.setToggleState (listed, juce::dontSendNotification);
        b.addListener (this);
        addAndMakeVisible (b);
    }
    setSize (defaultWidth, defaultHeight);
}

Cuserchnselect::~Cuserchnselect()
{
    for (auto& b : buttons)
        b.removeListener (this);
}

bool Cuserchnselect::addEntry (int listIndex, int i)
{
    auto& user = userList (listIndex);
    const int count = countOf (user);
    if (count >= Cuserchannels::maxChannels || i < 0 || i > blank)
        return false;
    if (i == blank && (count == 0 || user.channel[count - 1]->getStep() == blank))
        return false;
    // Example: with count 5 the new entry goes into slot 5 and the count becomes 6.
    user.channel[count]->setStep (i);
    user.count->nudge (+1);
    return true;
}

bool Cuserchnselect::removeEntry (int listIndex, int i)
{
    auto& user = userList (listIndex);
    int s = 0;
    while (s < countOf (user) && user.channel[s]->getStep() != i)
        ++s;
    if (s >= countOf (user))
        return false;

    // After the removal, leading blanks are dropped and trailing ones cleared: [2, 36, 7] without
    // 2 becomes [36, 7], then [7].
    dropSlot (user, s);
    while (countOf (user) > 0 && user.channel[0]->getStep() == blank)
        dropSlot (user, 0);
    while (countOf (user) > 0 && user.channel[countOf (user) - 1]->getStep() == blank)
    {
        user.channel[countOf (user) - 1]->setStep (0);
        user.count->setStep (countOf (user) - 1);
    }
    return true;
}

void Cuserchnselect::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < numButtons; ++i)
    {
        if (button != &buttons[i])
            continue;
        if (buttons[i].getToggleState())
        {
            // A channel refused because the list is full is switched back off; a refused blank
            // stays on.
            if (! addEntry (list, i) && countOf (userList (list)) >= Cuserchannels::maxChannels && i != blank)
                buttons[i].setToggleState (false, juce::dontSendNotification);
        }
        else
        {
            removeEntry (list, i);
        }
        return;
    }
}

void Cuserchnselect::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}

void Cuserchnselect::resized()
{
    for (int row = 0; row < 6; ++row)
        for (int i = rowStart[row]; i < rowStart[row + 1]; ++i)
        {
            // Button 10 in the second row sits at x 2 + 45 * 2 = 92; Blank takes a double-width
            // place at x 272.
            if (i == blank)
                buttons[i].setBounds (272, rowY[row], 88, 32);
            else
                buttons[i].setBounds (2 + 45 * (i - rowStart[row]), rowY[row], 43, 32);
        }
}
