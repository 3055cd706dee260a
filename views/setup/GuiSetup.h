#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for the GUI preferences page ("GUI Prefs" tab). */
class GuiSetup : public PlaceholderView
{
public:
    GuiSetup() : PlaceholderView ("GUI Prefs", 596, 368) {}
};
