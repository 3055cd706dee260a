#pragma once

#include "files/FileDialogs.h"

#include <juce_core/juce_core.h>

class Cchannel;
class Cnode;

/** The seven kinds of channel preset: which sections of a strip each writes,
    the strips it applies to, and the texts of its save dialog and button.

    Kind 1 (complete) writes "config/name", "config/color", then preamp, gate,
    eq, dyn and the whole mix, each where the strip has it; 2 (input/source)
    preamp, "config/insrc", "config/rtnsrc"; 3 gate; 4 eq (and geq on buses and
    main); 5 dyn; 6 the sends "mix/01" ... "mix/10"; 7 the output parameters
    "mix/on", "mix/fader", "mix/lr", "mix/pan" the strip has. Addresses are
    written relative to the strip ("/gate ..."), so a preset loads on any strip.

    Pure functions of the tree's shape and values; any thread that may read
    the tree. */
namespace ChannelPresets
{
    constexpr int complete = 1;
    constexpr int inputSource = 2;
    constexpr int gate = 3;
    constexpr int eq = 4;
    constexpr int compressor = 5;
    constexpr int sends = 6;
    constexpr int output = 7;
    constexpr int numKinds = 7;

    struct Kind
    {
        int number;
        const char* saveTitle;     // file dialog title
        const char* saveCaption;   // the preset selector's right button in save mode
        const char* suffix;        // proposed file name: "<strip name>_<suffix>.chn"
    };

    /** The row of a kind; any number outside 1-7 gives the complete preset. */
    const Kind& kind (int number) noexcept;

    /** The save dialog of a kind: its title, "*.chn", extension "chn". */
    FileDialogInfo saveDialog (int number) noexcept;

    /** Whether the strip has what the kind saves (false: "no data"). */
    bool applies (int number, const Cchannel& strip) noexcept;

    /** The one section that kinds 3 and 5 save (gate, dyn), written straight
        from the tree; nullptr for the other kinds or a strip without it. */
    const Cnode* singleSection (int number, const Cchannel& strip) noexcept;

    /** Writes the kind's sections of strip into buffer from position 0 (skip =
        the strip's address length, never past limit) and returns the length;
        -1 when the kind does not apply to the strip. */
    int write (int number, const Cchannel& strip, char* buffer, int limit);

    /** "01" ... "16", "Aux", "FX 1" ... "FX 4", "Bus 1" ... "Bus 6",
        "FX 1" ... "FX 4", "LR"; empty outside 0-31. */
    juce::String defaultStripLabel (int stripIndex);

    /** The file name a save dialog proposes: the strip's name (its bytes read
        as 8-bit characters), or its default label when the name is empty,
        then "_", the suffix and ".chn"; made a legal file name (no folder
        separators or other characters file systems refuse). */
    juce::String proposedFileName (int number, const Cchannel& strip);
}
