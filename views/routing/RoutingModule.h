#pragma once

#include "views/routing/Routing.h"
#include "views/routing/RoutingModuleTabbedComponent.h"

#include "app/controls/Cpresetselect.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Cpreset;

/** The In/Out window's content: the routing pages in their tabs ("Input";
    on model families 0-1 "USB Returns", "USB Sends", "Strabo"; then "Aux Out",
    "Main Out"), the headings "I/O patching" and "Presets", a button that
    opens the section chooser of a routing-scene load in a call-out box and one
    that saves a routing scene.

    A tab change picked by the user resets the default tap to "keep active
    tap" and leaves only the shown page's recall-scope switch on. Shift+Left
    and Shift+Right step through the tabs.

    Created by the main component after the pages and rebuilt with them when
    the model family changes. GUI thread only. The pages, the preset files and
    the chooser's owner outlive the module. */
class RoutingModule : public juce::Component,
                      public juce::Button::Listener,
                      public juce::ChangeListener,
                      private juce::KeyListener
{
public:
    static constexpr int moduleWidth = 880;
    static constexpr int moduleHeight = 532;

    /** pages: the six routing pages, index 0-5 (not owned). presets and
        chooser: the routing-scene files and the dialog that picks them;
        without them the two buttons do nothing. */
    RoutingModule (Routing* const* pages, int modelFamily, Cpreset* presets = nullptr,
                   Cpresetselect::Chooser chooser = nullptr);
    ~RoutingModule() override;

    int getNumPages() const { return tabs.getNumTabs(); }
    juce::String getPageName (int tab) const { return tabs.getTabNames()[tab]; }
    juce::Component* getPage (int tab) const { return tabs.getTabContentComponent (tab); }
    void showPage (int tab) { tabs.setCurrentTabIndex (tab); }
    int getCurrentPage() const { return tabs.getCurrentTabIndex(); }
    /** The routing page index (0-5) of the tab shown. */
    int getCurrentPageIndex() const noexcept { return tabs.pageOfTab (tabs.getCurrentTabIndex()); }

    RoutingModuleTabbedComponent& getTabs() noexcept { return tabs; }
    juce::TextButton& getLoadButton() noexcept { return loadButton; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }

    /** What the two buttons do. */
    void showSectionChooser();
    void saveRoutingScene();
    void loadRoutingScene();

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** Shift+Left and Shift+Right; any other key is left to the window. */
    bool keyPressed (const juce::KeyPress& key) override;
    void parentHierarchyChanged() override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    // The window itself gets the keys when nothing in it has the focus.
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    void listenToWindowKeys();

    RoutingModuleTabbedComponent tabs;
    juce::TextButton loadButton { "Load..." };
    juce::TextButton saveButton { "Save..." };
    Cpreset* presets;
    Cpresetselect::Chooser chooser;
    int handledTab = 0;
    juce::Component::SafePointer<juce::Component> keyWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutingModule)
};
