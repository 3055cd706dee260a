#pragma once

#include <vector>

class Cnode;
class Croot;

/** Number of entries of the synchronisation's node list. */
constexpr int syncNodeCount = 693;

/** Every group of the mixer tree that holds parameters, in the order the
    synchronisation pulls or pushes them and the background refresh polls
    them: "/config", the DCAs, the strips (channels, returns, buses, effect
    sends, main), "/routing", "/headamp", "/fx" - each subtree depth first, a
    group before its sub-groups. It runs from "/config/chlink" to "/fx/4/par".
    "/-prefs", "/-stat", "/-snap" and "/-action" are not part of it.

    Croot builds it once (Croot::getSyncNodes); the pointers live as long as
    the tree. */
std::vector<Cnode*> buildSyncNodeList (Croot& root);
