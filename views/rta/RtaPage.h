#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for the spectrum analyser page; it fills its resizable window. */
class RtaPage : public PlaceholderView
{
public:
    RtaPage() : PlaceholderView ("RTA", 780, 400) {}

    /** Opening the window starts the analyser (subscriptions come with the real page). */
    void start() {}
};
