// Arbitrary bytes as a scene, preset or routing-scene file: the text guard and
// the routing-scene line selection, then the kept lines applied to a full
// mixer tree. Beyond "no crash", the guard's promise is checked: whatever the
// file holds, the editor's own groups ("/-prefs", "/-stat", "/-snap",
// "/-action", "/-localprefs") never change. The first byte chooses the way in:
// bits 0-1 a whole scene, a channel preset on strip 5, an effect preset on
// unit 3 or a routing scene; bits 2-7 the routing scene's six recall switches.
#include "tests/support/NodeTextSupport.h"

#include "model/Cchannel.h"
#include "model/Cfxunit.h"
#include "files/RoutingScene.h"
#include "files/TextGuard.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
    const char* const editorGroups[] = { "-prefs", "-stat", "-snap", "-action", "-localprefs" };

    std::string editorGroupsText (Croot& root)
    {
        std::string text;
        for (const char* name : editorGroups)
            if (const Cnode* group = root.findNode (name))
                text += nodetext::written (group);
        return text;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static nodetext::MixerTree tree;
    static const std::string untouched = editorGroupsText (*tree.root);

    Croot& root = *tree.root;
    const int length = static_cast<int> (size < INT_MAX ? size : INT_MAX);
    const char* text = reinterpret_cast<const char*> (data);
    const uint8_t mode = size > 0 ? data[0] : 0;

    switch (mode & 3)
    {
        case 0:
            applyGuardedText (&root, text, length, TextReach::wholeTree);
            break;
        case 1:
            applyGuardedText (root.strips[4], text, length, TextReach::insideBase);
            break;
        case 2:
            applyGuardedText (root.fxunits[2], text, length, TextReach::insideBase);
            break;
        default:
        {
            RoutingRecallScope scope;
            scope.inputSources = (mode & 0x04) != 0;
            scope.returnSources = (mode & 0x08) != 0;
            scope.usbOutputs = (mode & 0x10) != 0;
            scope.kesaOutputs = (mode & 0x20) != 0;
            scope.auxOutputs = (mode & 0x40) != 0;
            scope.mainOutputs = (mode & 0x80) != 0;
            const std::string kept = selectRoutingSceneLines (root, text, length, scope);
            applyGuardedText (&root, kept.data(), static_cast<int> (kept.size()), TextReach::wholeTree);
            break;
        }
    }

    if (editorGroupsText (root) != untouched)
        std::abort();   // a file reached a group it must never touch
    return 0;
}
