/*
 * Looks up a built-in text and applies it with applyGuardedText: strip texts on root.strips[strip]
 * with reach insideBase, routing texts on the root itself with reach wholeTree. The overloads
 * without a root fetch getMixerRoot and give false when it is null.
 */
#include "files/BuiltinPresets.h"

#include "model/Croot.h"
#include "model/Model.h"
#include "files/TextGuard.h"

namespace
{
    // A null text stands for an out-of-range preset, so both it and a bad strip give false before
    // anything is applied.
    bool applyOnStrip (Croot& root, int strip, BuiltinText text)
    {
        if (strip < 0 || strip >= Cchannel::numStrips || text.text == nullptr)
            return false;
        return applyGuardedText (root.strips[strip], text.text, text.length, TextReach::insideBase);
    }
}

bool applyDynamicsPreset (Croot& root, int preset, int strip, bool gate)
{
    return applyOnStrip (root, strip, gate ? BuiltinPresets::gateText (preset)
                                           : BuiltinPresets::compressorText (preset));
}

bool applyEqInit (Croot& root, int strip, int bands)
{
    return applyOnStrip (root, strip, BuiltinPresets::eqInitText (bands));
}

bool applyRoutingPreset (Croot& root, int preset, int page)
{
    const BuiltinText text = BuiltinPresets::routingText (preset, page);
    if (text.text == nullptr)
        return false;
    return applyGuardedText (&root, text.text, text.length, TextReach::wholeTree);
}

bool applyDynamicsPreset (int preset, int strip, bool gate)
{
    Croot* root = getMixerRoot();
    return root != nullptr && applyDynamicsPreset (*root, preset, strip, gate);
}

bool applyEqInit (int strip, int bands)
{
    Croot* root = getMixerRoot();
    return root != nullptr && applyEqInit (*root, strip, bands);
}

bool applyRoutingPreset (int preset, int page)
{
    Croot* root = getMixerRoot();
    return root != nullptr && applyRoutingPreset (*root, preset, page);
}
