#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class iButton;

/** The image toggles of the "Channel" page, drawn once in code at 48 x 48
    (shown at 24 x 24): off = grey glyph on a dark tile, on = the glyph on a
    tile in the toggle's colour.

    GUI thread only; images are shared (JUCE images are reference counted). */
namespace ChannelIcons
{
    enum class Toggle { usb, phantom, polarity, linkLeft, linkRight, insert, lowCut, mainAssign, analogInput,
                        sendsLink,    // a chain: a tap change goes to every channel
                        subGroup };   // "GRP": the send follows the sub group (32 x 32)

    juce::Image image (Toggle which, bool on);

    /** The 20 x 20 chain drawn between the columns of a linked bus pair. */
    juce::Image pairLink();
    /** The tile colour of the on image. */
    juce::Colour onColour (Toggle which) noexcept;

    /** Gives a toggle the off and on images of a glyph. */
    void setImages (iButton& button, Toggle which);
    /** The link glyph of a channel: it names the partner, "R" on the left
        (even) member of a pair, "L" on the right one. */
    Toggle linkGlyph (int channelIndex) noexcept;
}
