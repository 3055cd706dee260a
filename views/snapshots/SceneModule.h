#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The Snapshots window's content: one tab, "Snapshots", showing the snapshot
    page, over the whole area filled with 0xff111111.

    The window leaves 538 pixels under its title bar, but the full page needs
    532 of them (its buttons sit at y 506, 26 high) and the compact one 314 of
    322. A tab bar on top would push the buttons out, so the tab runs down the
    left edge, 14 pixels wide: the page keeps its full height and width enough
    (706 of 700 in the full layout, 366 of 365 compact).

    GUI thread only. The page is not owned and must outlive the module. */
class SceneModule : public juce::Component,
                    public juce::ChangeListener
{
public:
    static constexpr int tabDepth = 14;

    explicit SceneModule (juce::Component& snapshotPage);
    ~SceneModule() override;

    int getNumPages() const { return tabs.getNumTabs(); }
    juce::String getPageName (int index) const { return tabs.getTabNames()[index]; }
    juce::Component* getPage (int index) const { return tabs.getTabContentComponent (index); }
    void showPage (int index) { tabs.setCurrentTabIndex (index); }
    int getCurrentPage() const { return tabs.getCurrentTabIndex(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    /** The tab set; a change of tab repaints the module. */
    class SceneModuleTabbedComponent : public juce::TabbedComponent
    {
    public:
        SceneModuleTabbedComponent();
    };

    SceneModuleTabbedComponent tabs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SceneModule)
};
