/*
 * Builds the small console-wide groups: DCAs, output routes, headamps and the action commands.
 * Each of their parameters carries the group's index, so a change record names the item. It also
 * provides two lookups. headampForSource maps an input source to a 0-based headamp for each model
 * family. isEditorOwned and isUnderEditorOwned pick out the nodes that belong to the editor alone.
 */
#include "model/ConsoleNodes.h"
#include "model/LinkStatus.h"
#include "model/StripSections.h"
#include "model/WordLists.h"

#include <cstring>

// For example, dcaNumber 2 gives the name "3" and the index 34, and both parameters and the config
// share that index.
Cdca::Cdca (int dcaNumber)
    : Cnode (NodeNames::plain (dcaNumber + 1), NodeKind::dca, firstIndex + dcaNumber)
{
    const int i = firstIndex + dcaNumber;
    on = addChild (Cparam::newEnum ("on", i, Words::onoff));
    // The "#f" format makes this a Fader of 1024 steps. The low and high values of 0.0 are not
    // used for that type.
    fader = addChild (Cparam::newNumber ("fader", i, 0.0f, 0.0f, 1024, "#f", Unit::dB));
    config = addChild (new Cchconfig (i, NodeKind::dca));
}

Coutputs::Coutputs (const char* nodeName, int tableIndex, const char* const* sourceWords, int sourceCount,
                    bool withTapPoint)
    : Cnode (nodeName, NodeKind::outputRouting, tableIndex)
{
    // Only the first sourceCount words can be chosen, so the step runs from 0 to sourceCount - 1.
    src = addChild (Cparam::newEnum ("src", tableIndex, sourceWords, sourceCount));

    if (withTapPoint)
        pos = addChild (Cparam::newEnum ("pos", tableIndex, Words::tapPoints));
}

Cheadamp::Cheadamp (int number)
    : Cnode (NodeNames::twoDigit (number), NodeKind::headamp, number)
{
    // Both gain ranges move in 0.5 dB steps: (60 + 12) / 144 for headamps 1-16 and (20 + 12) / 64
    // for headamps 17-24.
    if (number <= numLocalHeadamps)
    {
        gain = addChild (Cparam::newNumber ("gain", number, -12.0f, 60.0f, 145, "%+.1f", Unit::dB));
        phantom = addChild (Cparam::newEnum ("phantom", number, Words::onoff));
    }
    else
    {
        gain = addChild (Cparam::newNumber ("gain", number, -12.0f, 20.0f, 65, "%+.1f", Unit::dB));
    }
}

Caction::Caction()
    : Cnode ("-action", NodeKind::action, 0)
{
    initall = addChild (Cparam::newEnum ("initall", 0, Words::goAction));
    savestate = addChild (Cparam::newEnum ("savestate", 0, Words::goAction));
    clearsolo = addChild (Cparam::newInt ("clearsolo", 0, 0, 1, "%d"));
    updnet = addChild (Cparam::newEnum ("updnet", 0, Words::networkUpdates));
    wlanscan = addChild (Cparam::newEnum ("wlanscan", 0, Words::goAction));
    setclock = addChild (Cparam::newString ("setclock", 0, 14));
    editname = addChild (Cparam::newInt ("editname", 0, 0, 1, "%d"));
    pastepreset = addChild (Cparam::newInt ("pastepreset", 0, 0, 1, "%d"));
}

int headampForSource (int inputSource, int modelIndex) noexcept
{
    // The 0-based index of the first remote headamp. It belongs to the node "/headamp/17".
    constexpr int firstRemoteHeadamp = 16;

    if (inputSource < 0)
        return -1;

    switch (modelIndex)
    {
        case 0:
        case 1:
            return inputSource < 16 ? inputSource : -1;
        case 2:
            if (inputSource < 8)   return inputSource;
            // For example, in family 2, source 10 gives 16 + 10 - 8 = 18, which is the node
            // "/headamp/19".
            if (inputSource < 16)  return firstRemoteHeadamp + inputSource - 8;
            return -1;
        case 3:
            if (inputSource < 4)   return inputSource;
            // For example, in family 3, source 5 gives 16 + 5 - 4 = 17.
            if (inputSource < 12)  return firstRemoteHeadamp + inputSource - 4;
            return -1;
        default:
            return -1;
    }
}

int headampForSource (int inputSource) noexcept
{
    return headampForSource (inputSource, currentModelIndex());
}

bool isEditorOwned (const Cnode& node) noexcept
{
    // A parameter's kind is its parameter type, so only the group nodes under "/-localprefs" pass
    // this test. Their parameters are found through isUnderEditorOwned.
    if (node.getKind() == NodeKind::localPrefs)
        return true;
    const auto* parent = node.getParent();
    // "editname" counts as editor-owned only directly under an action group. A node with that name
    // anywhere else does not.
    return parent != nullptr && parent->getKind() == NodeKind::action && std::strcmp (node.getName(), "editname") == 0;
}

bool isUnderEditorOwned (const Cnode* node) noexcept
{
    // The walk runs from the node up to the root, so any parameter below "/-localprefs" matches
    // through its group.
    for (; node != nullptr; node = node->getParent())
        if (isEditorOwned (*node))
            return true;
    return false;
}
