#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Croutnode;

/** The section chooser of a routing-scene load: one toggle per routing page,
    each showing its recall-scope switch, "Select All", and "Load", which
    starts the load when at least one section is on.

    Created at each opening and owned by its call-out box. GUI thread only;
    the switches are tree nodes that live for the whole run. */
class RoutingPresetSelect : public juce::Component,
                            public juce::Button::Listener
{
public:
    static constexpr int selectorWidth = 100;
    static constexpr int selectorHeight = 204;
    static constexpr int numSections = 6;

    explicit RoutingPresetSelect (Croutnode& routing);
    ~RoutingPresetSelect() override;

    /** Called by "Load" (after the box closes) when a section is on. */
    std::function<void()> onLoad;

    juce::ToggleButton& getSectionButton (int section) noexcept { return *sections[section]; }
    juce::ToggleButton& getSelectAllButton() noexcept { return selectAll; }
    juce::TextButton& getLoadButton() noexcept { return load; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    bool anySectionOn() const noexcept;

    Croutnode& routing;
    std::unique_ptr<juce::ToggleButton> sections[numSections];
    juce::ToggleButton selectAll { "Select All" };
    juce::TextButton load { "Load" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutingPresetSelect)
};
