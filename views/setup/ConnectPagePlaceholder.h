#pragma once

// Stand-in for the connection page until the real one (the "Connection" tab
// with discovery, the device list and the connect buttons) is built. It is
// only included while link/ConnectPage.h does not exist.

#include "views/PlaceholderView.h"

#include "OscComHooks.h"

/** Takes the connection page's place: its size, its share of the dispatch,
    discovery and status answers (ignored) and the discovery start (nothing
    is probed). */
class ConnectPage : public PlaceholderView,
                    public osc::ConnectionEvents
{
public:
    ConnectPage() : PlaceholderView ("Connection", 596, 368) {}

    /** Starts the discovery of mixers; the stand-in probes nothing. */
    void scanNetwork() {}

    void deviceAnswered (const juce::String&, const juce::String&, const juce::String&, const juce::String&) override {}
    void statusAnswered (const juce::String&, const juce::String&) override {}
};
