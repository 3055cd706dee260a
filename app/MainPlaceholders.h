#pragma once

// The long-lived objects of the main component whose own parts are still to
// come. Each real class replaces its stand-in here as soon as its header
// exists; the stand-ins have the real class's name and the operations the
// shell uses, and nothing more.

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "model/ChangeSink.h"

#include "OscComHooks.h"

//==============================================================================
#if __has_include("link/ConnectPage.h")
 #include "link/ConnectPage.h"
#else
 #include "views/setup/ConnectPagePlaceholder.h"
#endif

//==============================================================================
#if __has_include("link/OscSub.h")
 #include "link/OscSub.h"
#else
/** Stand-in for the subscription thread ("OSC subs"): posts the 50-ms tick
    record and keeps the subscription interface; it subscribes nothing, sends
    no keep-alive and watches no meter traffic. Stopped by the main component
    before anything it uses is deleted. */
class OscSub : public juce::Thread,
               public juce::ChangeBroadcaster,
               public osc::MeterSubscriptions
{
public:
    static constexpr int tickMs = 50;

    explicit OscSub (juce::MessageListener*) : juce::Thread ("OSC subs") {}
    ~OscSub() override { stopThread (2000); }

    void subscribeMeters (int) override {}
    void renewMeters (int) {}
    void unsubscribeMeters (int) {}
    void unsubscribeAll() override {}
    void resubscribeActive() {}
    void markActivity() override {}
    void clearActivity() override {}
    void resetStatusTimer() override {}

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            postRecord (ChangeRecord::make ('T', 3, 0, nullptr), false);
            wait (tickMs);
        }
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscSub)
};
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
