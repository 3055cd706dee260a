/*
 * Turns a press, drag and release over the pad into a move of one entry in a user channel list.
 * mouseDown records the slot under the press, mouseDrag the slot under the pointer, and mouseUp
 * hands both to moveEntry and then clears them. The from/to pair is the only state the mouse
 * handlers share with paint, which shades the picked slot and draws the target bar.
 */
#include "views/mixer/mousePad.h"

#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

namespace
{
    constexpr int slotWidth = 47;
}

mousePad::mousePad (int listIndex) : list (juce::jlimit (0, 1, listIndex))
{
    setName ("mousePad");
}

int mousePad::slotAt (int x) noexcept
{
    // Floor division: a point left of the pad is no slot.
    const int d = x - 2;
    // Plain division truncates toward zero, so x = 1 would give slot 0; here d = -1 gives -1 - 0 /
    // 47 = -1, while x = 50 gives d = 48 and slot 1.
    return d >= 0 ? d / slotWidth : -1 - (-d - 1) / slotWidth;
}

bool mousePad::moveEntry (int listIndex, int fromSlot, int toSlot)
{
    auto& user = *getMixerRoot()->localprefs->user[juce::jlimit (0, 1, listIndex)];
    // Clamping the stored count keeps both slots inside channel[] whatever value the count holds.
    const int count = juce::jlimit (0, Cuserchannels::maxChannels, (int) user.count->getStep());
    if (fromSlot < 0 || toSlot < 0 || fromSlot >= count || toSlot >= count || fromSlot == toSlot)
        return false;

    const int v = user.channel[fromSlot]->getStep();
    // Entries between the two slots slide one place toward the vacated slot before v lands at
    // toSlot, so each value stays exactly once; moving slot 0 to 2 turns A B C into B C A.
    if (fromSlot < toSlot)
        for (int i = fromSlot; i < toSlot; ++i)
            user.channel[i]->setStep (user.channel[i + 1]->getStep());
    else
        for (int i = fromSlot; i > toSlot; --i)
            user.channel[i]->setStep (user.channel[i - 1]->getStep());
    user.channel[toSlot]->setStep (v);

    // The count is unchanged, so a plain assignment would post nothing.
    postReceived (user.count);
    return true;
}

void mousePad::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x6f747678));
    if (from >= 0)
    {
        g.setColour (juce::Colour (0xff42f2e8).withAlpha (0.5f));
        g.fillRect (slotWidth * from, 0, slotWidth, getHeight());
    }
    if (to >= 0)
    {
        g.setColour (juce::Colour (0xffff0000));
        // When moving right the 2-pixel bar sits at the target slot's right edge, otherwise at its
        // left edge, marking the side the entry lands on.
        g.fillRect (slotWidth * to + (from < to ? 45 : 0), 0, 2, getHeight());
    }
}

void mousePad::mouseDown (const juce::MouseEvent& e)
{
    from = slotAt (e.x);
    to = -1;
    repaint();
}

void mousePad::mouseDrag (const juce::MouseEvent& e)
{
    if (from < 0)
        return;
    to = slotAt (e.x);
    repaint();
}

void mousePad::mouseUp (const juce::MouseEvent&)
{
    // A plain click leaves to at -1 and a release on the start slot leaves to equal to from;
    // moveEntry returns false for both.
    moveEntry (list, from, to);
    from = to = -1;
    repaint();
}
