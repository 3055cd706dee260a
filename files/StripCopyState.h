#pragma once

#include <juce_core/juce_core.h>

class Cpreset;

/** What the Copy and Paste buttons share: which strip was copied (-1 for
    none) and whether Paste is armed.

    The copy lives in the preset buffer, which channel-preset and
    routing-scene saves write too. Paste must apply the copy and nothing else,
    so any write of the buffer after the copy disarms Paste and forgets the
    copied strip, exactly as the Save button does; a new Copy arms it again.

    Created once by the main component next to the Cpreset it works on (not
    owned; it outlives this object). GUI thread only. */
class StripCopyState
{
public:
    explicit StripCopyState (Cpreset& presets) noexcept;

    /** Copies the selected strip into the preset buffer and arms Paste;
        returns the copy's length. */
    int copy();

    /** Pastes the copy onto the selected strip through the paste scopes.
        Does nothing and returns false when Paste is not armed. */
    bool paste();

    /** Paste off, no strip copied (what the Save button does). */
    void disarm() noexcept;

    bool isPasteArmed() const noexcept;
    /** The copied strip 0-31 while Paste is armed, else -1. */
    int getCopiedStrip() const noexcept;

    Cpreset& getPresets() const noexcept { return presets; }

private:
    Cpreset& presets;
    int copiedStrip = -1;
    juce::uint32 writesAtCopy = 0;   // the buffer's write count right after the copy

    JUCE_DECLARE_NON_COPYABLE (StripCopyState)
};
