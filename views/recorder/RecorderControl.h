#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for the USB recorder page. */
class RecorderControl : public PlaceholderView
{
public:
    RecorderControl() : PlaceholderView ("USB Recorder", 880, 436) {}
};
