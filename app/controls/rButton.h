#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class Cparam;

/** A radio group of up to 16 toggle buttons bound to one parameter: button i
    is on when step == i, and clicking it sets step i.

    Layout: vertical groups stack 18-px rows at `pitch` intervals, horizontal
    groups place `pitch`-wide columns side by side; up to two gap indices add
    space before a button, and up to two column-break indices start a new
    column (vertical groups) shifted right by the column offset.

    GUI thread only. Owns its buttons; the parameter is not owned. */
class rButton : public juce::Component,
                public juce::Button::Listener
{
public:
    static constexpr int maxButtons = 16;
    static constexpr int rowHeight = 18;

    /** count above maxButtons creates no buttons. labels has count entries. */
    rButton (int count, bool vertical, const char* const* labels, int pitch, juce::Colour textColour);
    ~rButton() override;

    void setParam (Cparam* newParam);
    Cparam* getParam() const noexcept { return param; }
    /** Turns on button number step, if it exists, without notification. */
    void update();

    /** Activating shows the step and the group; deactivating turns every
        button off without notification; then enables or disables the group. */
    void setActive (bool shouldBeActive);

    /** Gap of size pixels before buttons firstIndex and secondIndex (-1: none). */
    void setGaps (int firstIndex, int secondIndex, int size);
    /** New columns at buttons firstIndex and secondIndex (-1: none), each
        offset pixels to the right of the last. */
    void setColumnBreaks (int firstIndex, int secondIndex, int offset);

    int getNumButtons() const noexcept { return numButtons; }
    juce::ToggleButton* getButton (int index) const noexcept;

    /** Called after a click with the button's index (after the parameter is set). */
    std::function<void (int)> onSelect;

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int indexOf (const juce::Button* button) const noexcept;

    std::unique_ptr<juce::ToggleButton> buttons[maxButtons];
    int numButtons = 0;
    Cparam* param = nullptr;   // not owned: tree nodes live for the whole run
    const bool vertical;
    const int pitch;
    int gapIndex[2] { -1, -1 };
    int gapSize = 0;
    int columnBreak[2] { -1, -1 };
    int columnOffset = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (rButton)
};
