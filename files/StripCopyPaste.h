#pragma once

#include <string>

class Cchannel;
class Clocal;
class Cpreset;

/** Copy and paste of a strip's settings through the shared preset buffer.

    The copy is the strip's node text relative to the strip ("/config ...",
    "/gate ...", ...) with the sources left out of the configuration line, so
    a paste carries name and colour but never an input or return source. A
    paste keeps the lines of the sections switched on in the six
    "local/chan/pastescope" switches, fits equaliser bands between 4-band
    strips (inputs, returns) and 6-band strips (buses, main), and posts the
    result as a text job on the target strip through the text guard, so no
    line can leave that strip whatever the buffer holds.

    Pure functions of their arguments except where noted; any thread that may
    read the tree. */
namespace StripCopyPaste
{
    constexpr int numScopes = 6;

    /** The section switches, in the order of "local/chan/pastescope":
        config, preamp, gate, eq (eq, eq/N, geq), dyn, mix (mix, mix/NN).
        Every other section ("insert", "grp", "automix") never passes. */
    struct Scopes
    {
        bool on[numScopes] {};

        static Scopes all() noexcept;
        static Scopes fromLocal (const Clocal& local) noexcept;
    };

    enum Scope
    {
        config = 0,
        input = 1,
        gate = 2,
        eq = 3,
        comp = 4,
        sendsOut = 5
    };

    /** "Config", "Input", "Gate", "EQ", "Comp", "Sends/Out"; empty outside 0-5. */
    const char* scopeName (int scope) noexcept;

    /** "Chn 01" ... "Chn 16", "Aux", "FX 1" ... "FX 4", "Bus 1" ... "Bus 6",
        "FX 1" ... "FX 4", "LR"; empty outside 0-31. */
    const char* displayName (int strip) noexcept;

    /** The copy text of strip written into buffer from position 0, never
        past limit; returns its length. */
    int writeCopy (const Cchannel& strip, char* buffer, int limit);

    /** The lines of text whose section a switched-on scope admits, leading
        blanks left out, each ended by one line feed. Lines are cut as the
        appliers cut them; comments and empty lines go. */
    std::string filterLines (const char* text, int length, const Scopes& scopes);

    /** What adaptBands did to the band lines. */
    enum class BandFit
    {
        unchanged,
        sixOntoFour,   // bands 1, 3, 4, 6 became 1-4; bands 2 and 5 left out
        fourOntoSix    // bands 1-4 became 1, 3, 4, 6: the target needs its 6-band initial text first
    };

    /** Fits the "eq/N" band lines of a filtered text to the band count of the
        target strip: six band lines onto an input or return, four onto a bus
        or the main strip. Any other count, or any other target, leaves them. */
    BandFit adaptBands (std::string& text, int targetStrip);

    /** The text a paste applies: filtered, and its bands fitted when the EQ
        scope is on. */
    struct PasteText
    {
        std::string text;
        BandFit bands = BandFit::unchanged;
    };

    PasteText makePasteText (const char* text, int length, const Scopes& scopes, int targetStrip);
}

/** Copies the strip selected in "local/chan/selidx" into the preset buffer
    (which then holds nothing else) and returns the length. GUI thread. */
int copyStripSettings (Cpreset& presets);

/** Pastes the preset buffer onto the strip selected in "local/chan/selidx",
    filtered by the paste scopes; a 4-band copy onto a 6-band strip first
    gets that strip's 6-band initial text. The lines apply one per turn of the
    change-queue thread, each changed value going to the mixer when
    connected. Returns whether a text job was posted. GUI thread. */
bool pasteStripSettings (Cpreset& presets);
