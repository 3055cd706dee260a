#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The tabs of the In/Out window: one per routing page the model family has,
    each with a 36 x 36 icon before its title. The tab buttons keep to the left
    part of the bar; the module's headings and buttons take the rest.

    GUI thread only. The pages are not owned. */
class RoutingModuleTabbedComponent : public juce::TabbedComponent
{
public:
    static constexpr int tabDepth = 42;
    static constexpr int iconSize = 36;
    static constexpr int tabBarLength = 596;

    RoutingModuleTabbedComponent();
    ~RoutingModuleTabbedComponent() override;

    /** Adds the tab of routing page pageIndex (0-5) showing page. */
    void addPage (int pageIndex, juce::Component* page);
    /** The routing page index of a tab (-1 when there is no such tab). */
    int pageOfTab (int tab) const noexcept;

    void resized() override;

    /** The tab icon of a routing page (our own artwork, drawn once). */
    static juce::Image icon (int pageIndex);

private:
    juce::Array<int> pages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutingModuleTabbedComponent)
};
