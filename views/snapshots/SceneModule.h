#pragma once

#include "views/PlaceholderTabs.h"

/** Stand-in for the Snapshots window's page set around the snapshot list. */
class SceneModule : public PlaceholderTabs
{
public:
    explicit SceneModule (juce::Component& snapshotList)
        : PlaceholderTabs ("SceneModule", 720, 538)
    {
        addPage ("Snapshots", &snapshotList);
    }
};
