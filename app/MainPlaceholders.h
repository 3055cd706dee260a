#pragma once

// The long-lived objects of the main component whose own parts are still to
// come. Each real class replaces its stand-in here as soon as its header
// exists; the stand-ins have the real class's name and the operations the
// shell uses, and nothing more.

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "OscComHooks.h"
#include "OscSub.h"

//==============================================================================
#if __has_include("views/setup/ConnectPage.h")
 #include "views/setup/ConnectPage.h"
#elif __has_include("link/ConnectPage.h")
 #include "link/ConnectPage.h"
#else
 #include "views/setup/ConnectPagePlaceholder.h"
#endif

//==============================================================================
#if __has_include("app/MainSoloMeter.h")
 #include "app/MainSoloMeter.h"
#else
 #include "views/PlaceholderView.h"

/** Stand-in for the main and monitor/solo meter of the "Mon" window, 128 x 244. */
class MainSoloMeter : public PlaceholderView
{
public:
    MainSoloMeter() : PlaceholderView ("Mon/Solo  Main", 128, 244) {}

    /** The window refreshes its meters when it opens. */
    void refreshMeters() { repaint(); }
};
#endif
