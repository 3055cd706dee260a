#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for the four DCA strips (the DCAs window), 192 x 374. */
class DcaSection : public PlaceholderView
{
public:
    DcaSection() : PlaceholderView ("DCA Section", 192, 374) {}
};
