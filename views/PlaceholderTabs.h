#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The stand-in for a window's tabbed page set: pages it does not own, one tab
    each (tab colour 0xff3e3e3e), over the whole area less 2 pixels on each
    side. The real page sets (icons on the tabs, their own listeners) replace it.

    GUI thread only. The pages must outlive the page set. */
class PlaceholderTabs : public juce::Component
{
public:
    PlaceholderTabs (const juce::String& name, int width, int height)
        : juce::Component (name)
    {
        tabs.setTabBarDepth (tabDepth);
        tabs.setOutline (0);
        addAndMakeVisible (tabs);
        setSize (width, height);
    }

    void addPage (const juce::String& tabName, juce::Component* page)
    {
        tabs.addTab (tabName, juce::Colour (0xff3e3e3e), page, false);
    }

    int getNumPages() const { return tabs.getNumTabs(); }
    juce::String getPageName (int index) const { return tabs.getTabNames()[index]; }
    juce::Component* getPage (int index) const { return tabs.getTabContentComponent (index); }
    void showPage (int index) { tabs.setCurrentTabIndex (index); }
    int getCurrentPage() const { return tabs.getCurrentTabIndex(); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff3e3e3e)); }
    void resized() override { tabs.setBounds (getLocalBounds().reduced (2)); }

    static constexpr int tabDepth = 26;

private:
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderTabs)
};
