#pragma once

#include "model/Cparam.h"

/** "/-snap/NN": the name and recall scope of one of the mixer's snapshots. */
class Csnapitem : public Cnode
{
public:
    /** position 0-based; the node is named "%02d" of position + 1. */
    explicit Csnapitem (int position);

    Cparam* name = nullptr;    // index 1; getName() still gives "NN"
    Cparam* scope = nullptr;   // index 2
};

/** "/-snap": the mixer's snapshot directory. "load", "save" and "delete"
    set to n >= 1 ask the mixer to recall, store or delete snapshot n; "index"
    is the snapshot the mixer reports as current (1-64, starts at 1, its lowest
    value). Members are not owned (tree nodes live for the whole run). */
class Csnapshot : public Cnode
{
public:
    static constexpr int numSnapshots = 64;

    Csnapshot();

    Cparam* name = nullptr;           // index 999: the name to save under
    Cparam* currentIndex = nullptr;   // "index", index 1
    Cparam* load = nullptr;           // index 2
    Cparam* save = nullptr;           // index 3
    Cparam* remove = nullptr;         // "delete", index 4
    Csnapitem* items[numSnapshots] {};
};
