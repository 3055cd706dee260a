#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The recorder page's pictures, our own, drawn in code once and kept in
    JUCE's image cache: the cassette (315 x 191) with its reel window (three
    184 x 42 frames of turning reels), the label strip over the six slots
    (312 x 13), the six slots (53 x 68, normal and lit), the red REC dot
    (12 x 12), the folder-up chevron (34 x 20), the folder switch (48 x 48,
    grey and cyan), the compact switch (72 x 72, outward and inward arrows)
    and the list's file and folder signs (32 x 32).

    GUI thread only; images are shared. */
namespace RecorderArtwork
{
    constexpr int numReelFrames = 3;

    juce::Image cassette();
    juce::Image reelWindow (int frame);
    juce::Image labelStrip();
    juce::Image slot (int slotIndex, bool lit);
    juce::Image recordDot();
    juce::Image folderUp();
    juce::Image folderSwitch (bool on);
    juce::Image compactSwitch (bool inward);
    juce::Image entrySign (bool folder);
}
