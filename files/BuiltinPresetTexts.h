#pragma once

/** The node texts compiled into the editor: four gate and four compressor
    presets for an input channel, the initial settings of the 4-band and 6-band
    equalisers, and the twelve routing presets of the In/Out window. Constant
    data; any thread. */
struct BuiltinText
{
    const char* text = nullptr;
    int length = 0;
};

namespace BuiltinPresets
{
    constexpr int numDynamicsPresets = 4;
    constexpr int numRoutingPages = 3;
    constexpr int numRoutingPresets = 4;

    /** Preset 0-3: "Kick", "Snare", "Acoustic", "Vocal"; empty outside. */
    BuiltinText gateText (int preset) noexcept;
    /** Preset 0-3: "Kick", "Snare", "Bass", "Vocal"; empty outside. */
    BuiltinText compressorText (int preset) noexcept;
    /** The 4-band text when bands is 4, else the 6-band text. */
    BuiltinText eqInitText (int bands) noexcept;
    /** Preset 0-3 of page 1-3 (preset 2 is the same text on pages 1 and 2);
        empty for any other numbers. */
    BuiltinText routingText (int preset, int page) noexcept;
}
