#pragma once

#include "files/BuiltinPresetTexts.h"

class Croot;

/** Applying the built-in texts (BuiltinPresetTexts.h): directly with applyText
    on the calling thread, not as a text job, through the text guard, each value
    a local assignment that goes to the mixer when connected.

    The results are applyText's: false when any line failed (a routing preset's
    title line always does; its node lines still apply). Out-of-range numbers
    apply nothing and give false. GUI thread. The overloads without a root use
    the process-wide mixer tree (getMixerRoot). */

/** Gate preset (gate true) or compressor preset 0-3 on strip 0-31; the lines
    begin with '/', so they resolve below the strip. */
bool applyDynamicsPreset (Croot& root, int preset, int strip, bool gate);
bool applyDynamicsPreset (int preset, int strip, bool gate);

/** The 4-band equaliser text when bands is 4, else the 6-band text, on strip 0-31. */
bool applyEqInit (Croot& root, int strip, int bands);
bool applyEqInit (int strip, int bands);

/** Routing preset 0-3 of page 1-3, based on the mixer root. */
bool applyRoutingPreset (Croot& root, int preset, int page);
bool applyRoutingPreset (int preset, int page);
