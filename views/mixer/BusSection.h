#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for the six buses and the main bus side by side (the Buses window), 351 x 467. */
class BusSection : public PlaceholderView
{
public:
    BusSection() : PlaceholderView ("Bus Section", 351, 467) {}
};
