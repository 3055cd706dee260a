#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cfxinfobox;
class EffectContent;

/** The content of effect window 1-4 (unit index 0-3): the unit's button
    strip on the left, its editor panel, its meter strip on the right, in a
    frame. The three parts belong to the unit's record handler (they outlive
    the window); this component only shows them and lets them go when it is
    deleted. GUI thread only. */
class EffectComponent : public juce::Component
{
public:
    static constexpr int windowWidth = 854;
    static constexpr int windowHeight = 246;
    /** The window's size after a GUI scale change. */
    static constexpr int rescaledHeight = 240;
    static constexpr int contentWidth = windowWidth;
    static constexpr int contentHeight = 218;

    EffectComponent (int unitIndex, Cfxinfobox* buttonStrip, EffectContent* editor, Cfxinfobox* meterStrip);
    ~EffectComponent() override;

    int getUnit() const noexcept { return unit; }
    EffectContent* getEditor() const noexcept { return editor; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    const int unit;
    Cfxinfobox* left;
    EffectContent* editor;
    Cfxinfobox* right;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectComponent)
};
