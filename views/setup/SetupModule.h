#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/iButton.h"

#include <array>
#include <memory>

class SetupModule;

/** The tab set of the Setup window: tabs at the top, each tab button carrying
    a 36 x 36 icon before its text. A click on an icon selects its tab; every
    change of the current tab is passed to the module at once.

    GUI thread only. The icons belong to their tab buttons (which delete
    them); the pages are not owned. */
class SetupModuleTabbedComponent : public juce::TabbedComponent,
                                   public juce::Button::Listener
{
public:
    static constexpr int numTabs = 7;
    static constexpr int iconSize = 36;
    /** Icon plus 1 px above and below. The 600 x 406 window gives the
        module 378 px under its title bar and border; less the 2-px margin
        this leaves the pages 336 px, where the Monitor page's captions end. */
    static constexpr int tabBarDepth = iconSize + 2;

    explicit SetupModuleTabbedComponent (SetupModule& owner);
    ~SetupModuleTabbedComponent() override;

    /** Adds a tab (colour 0xff3e3e3e, page not owned) with icon number tabIndex. */
    void addPage (const juce::String& name, juce::Component& page);

    /** On for the current tab only. */
    void setIconStates();
    iButton* getIcon (int tab) const noexcept;

    void buttonClicked (juce::Button* button) override;
    void currentTabChanged (int newIndex, const juce::String& name) override;

private:
    SetupModule& module;
    std::array<iButton*, numTabs> icons {};   // owned by the tab buttons

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupModuleTabbedComponent)
};

/** The Setup window's page set: "Connection", "AP", "WLAN", "LAN",
    "Audio/Midi", "Monitor", "GUI Prefs", in that order.

    Each change of the current tab gives the preference copy the mixer's
    current preferences (so the network pages start from what the mixer has),
    formats the address texts, lays the new page out again (the audio page
    applies the model there) and sets the tab icons.

    GUI thread only. The pages belong to the main component and must outlive
    the module; closing the window leaves them alive. */
class SetupModule : public juce::Component,
                    public juce::ChangeListener
{
public:
    enum Tab { connectionTab = 0, apTab, wlanTab, lanTab, audioMidiTab, monitorTab, guiPrefsTab };

    static constexpr int moduleWidth = 600;
    static constexpr int moduleHeight = 378;
    static constexpr juce::uint32 tabColour = 0xff3e3e3e;

    SetupModule (juce::Component& connection, juce::Component& ap, juce::Component& wlan, juce::Component& lan,
                 juce::Component& audioMidi, juce::Component& monitor, juce::Component& guiPrefs);
    ~SetupModule() override;

    int getNumPages() const { return tabs.getNumTabs(); }
    juce::String getPageName (int index) const { return tabs.getTabNames()[index]; }
    juce::Component* getPage (int index) const { return tabs.getTabContentComponent (index); }
    void showPage (int index);
    int getCurrentPage() const { return tabs.getCurrentTabIndex(); }
    SetupModuleTabbedComponent& getTabs() noexcept { return tabs; }

    /** The tab change (called by the tab set as it happens). */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    SetupModuleTabbedComponent tabs { *this };
    bool built = false;   // tab changes while the tabs are added are not page changes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupModule)
};
