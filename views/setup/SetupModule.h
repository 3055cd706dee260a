#pragma once

#include "views/PlaceholderTabs.h"

/** Stand-in for the Setup window's page set: "Connection", "AP", "WLAN", "LAN",
    "Audio/Midi", "Monitor", "GUI Prefs", in that order. The pages belong to the
    main component; the Connection tab shows the connection page itself. */
class SetupModule : public PlaceholderTabs
{
public:
    SetupModule (juce::Component& connection, juce::Component& ap, juce::Component& wlan, juce::Component& lan,
                 juce::Component& audioMidi, juce::Component& monitor, juce::Component& guiPrefs)
        : PlaceholderTabs ("SetupModule", 600, 380)
    {
        addPage ("Connection", &connection);
        addPage ("AP", &ap);
        addPage ("WLAN", &wlan);
        addPage ("LAN", &lan);
        addPage ("Audio/Midi", &audioMidi);
        addPage ("Monitor", &monitor);
        addPage ("GUI Prefs", &guiPrefs);
    }
};
