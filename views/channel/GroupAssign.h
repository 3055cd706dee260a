#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cchannel;
class Cparam;

/** The automix, DCA and mute-group buttons of the channel pages: what a click
    writes and how the buttons are coloured. Each write goes through setStep
    (clamped, sent only when the value changes or was never set).
    GUI thread only. */
namespace GroupAssign
{
    constexpr int numGroups = 4;

    /** "X" (value 1) or "Y" (value 2): joins that automix group, or leaves it
        when the channel is already in it. */
    void clickAutomix (Cparam* group, int value);

    /** DCA button k: the channel belongs to DCA k alone, or to none when it
        was in k (these buttons assign at most one DCA). */
    void clickDca (Cparam* dca, int k);

    /** Mute button k: toggles mute group k and keeps the others. */
    void clickMute (Cparam* mute, int k);

    /** Button, text-off, button-on and text-on colours (TextButton ids). */
    void colour (juce::Button& b, juce::Colour off, juce::Colour textOff, juce::Colour on, juce::Colour textOn);

    /** The on-state of a DCA button in the DCA's colour 0-15: colours 0-7 a
        button in the table colour with black text (grey text for 0), 8-15
        black buttons (grey for 8) with the text in the colour. */
    void colourDca (juce::Button& b, int colourIndex);

    /** The group buttons of one page (null where the page has none). */
    struct Buttons
    {
        juce::Button* automix[2] {};   // "X", "Y"
        juce::Button* dca[numGroups] {};
        juce::Button* mute[numGroups] {};
    };

    /** Shows the channel's automix group and masks on the buttons (all off
        for parameters the channel lacks) and the DCAs' colours. */
    void show (const Cchannel& ch, const Buttons& buttons);

    /** Applies the rule of the button clicked; false when it is none of them. */
    bool click (const Cchannel& ch, const Buttons& buttons, const juce::Button* clicked);

    /** Posts the channel's group parameters as received values: their
        records come back and set the buttons, and nothing goes to the mixer.
        automix: "automix/group" (inputs); masks: "grp/dca" and "grp/mute". */
    void postRecords (Cchannel& ch, bool automix, bool masks);
}
