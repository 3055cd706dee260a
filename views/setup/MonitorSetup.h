#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for the monitor setup page ("Monitor" tab). */
class MonitorSetup : public PlaceholderView
{
public:
    MonitorSetup() : PlaceholderView ("Monitor", 596, 368) {}
};
