#pragma once

#include "views/routing/Routing.h"

#include "views/PlaceholderTabs.h"

/** Stand-in for the In/Out window's page set: on model families 0 and 1 the six
    routing pages, otherwise "Input", "Aux Out" and "Main Out". Rebuilt with the
    pages when the model family changes. */
class RoutingModule : public PlaceholderTabs
{
public:
    /** pages: the six routing pages, index 0-5 (not owned). */
    RoutingModule (Routing* const* pages, int modelFamily)
        : PlaceholderTabs ("RoutingModule", 880, 532)
    {
        for (int i = 0; i < Routing::numPages; ++i)
            if (modelFamily <= 1 || i == 0 || i >= 4)
                addPage (Routing::pageName (i), pages[i]);
    }
};
