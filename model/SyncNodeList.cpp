/*
 * Collects, section by section in the fixed order below, every non-parameter group that has at
 * least one direct parameter child, walking each subtree depth first with a group before its
 * children; parameter nodes are never descended into.
 */
#include "model/SyncNodeList.h"
#include "model/Croot.h"

namespace
{
    bool holdsParameters (const Cnode& group)
    {
        for (const Cnode* child = group.firstChildOrNull(); child != nullptr; child = child->nextSibling())
            if (child->isParam())
                return true;
        return false;
    }

    void collect (Cnode* group, std::vector<Cnode*>& list)
    {
        if (group == nullptr || group->isParam())
            return;

        if (holdsParameters (*group))
            list.push_back (group);

        for (Cnode* child = group->firstChildOrNull(); child != nullptr; child = child->nextSibling())
            collect (child, list);
    }
}

std::vector<Cnode*> buildSyncNodeList (Croot& root)
{
    // Not the root's child order: the DCAs are asked for before the strips.
    static const char* const sections[] = {
        "config", "dca", "ch", "rtn", "bus", "fxsend", "lr", "routing", "headamp", "fx"
    };

    std::vector<Cnode*> list;
    list.reserve (syncNodeCount);

    // A section that findNode cannot find adds nothing, because collect returns at once on null.
    for (const char* s : sections)
        collect (root.findNode (s), list);

    return list;
}
