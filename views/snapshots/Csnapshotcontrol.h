#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for the mixer's snapshot list. */
class Csnapshotcontrol : public PlaceholderView
{
public:
    Csnapshotcontrol() : PlaceholderView ("Snapshots", 716, 526) {}
};
