#pragma once

#include "views/mixer/MainSection.h"

/** The GUI-scale chooser the Resize button shows in a call-out box, 72 x 204:
    "Standard", "Medium", "High", "Ultra" (1.0 to 2.0) and, under
    "Fit current:", "Window Width" and "Window Height", which fit the scale
    to the window's physical size (0.5 when it is too small to fit).

    The choice goes to "/-localprefs/guiscale"; choosing the current scale
    again posts its change so it is applied again. Every click closes the box.
    Created at each click and owned by its call-out box; GUI thread. */
class GuiScaleSelect : public juce::Component,
                       public juce::Button::Listener
{
public:
    static constexpr int defaultWidth = 72;
    static constexpr int defaultHeight = 204;
    static constexpr int numButtons = 6;
    enum { standard = 0, medium, high, ultra, windowWidth, windowHeight };

    explicit GuiScaleSelect (MainSection::Owner& owner);
    ~GuiScaleSelect() override;

    /** The scale of preset k (0-3). */
    static float presetScale (int k) noexcept;
    /** The scale "Window Width" (fitWidth) or "Window Height" gives for a
        physical size. */
    static float fittedScale (juce::Point<float> physical, bool fitWidth) noexcept;

    xButton& getButton (int k) noexcept { return buttons[k]; }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    MainSection::Owner& owner;
    xButton buttons[numButtons];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiScaleSelect)
};
