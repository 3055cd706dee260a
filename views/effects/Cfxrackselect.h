#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** The effect browser of one unit: "Effects rack", the 61 effect types in
    type-value order, each with its picture and name. A click on a row sets
    the unit's type to the row (the type value); a double click does the same
    and closes the call-out box that holds the browser.

    Shown in a call-out box and owned by it; the type parameter is not owned.
    GUI thread only. */
class Cfxrackselect : public juce::Component,
                      public juce::TableListBoxModel
{
public:
    static constexpr int browserWidth = 450;
    static constexpr int browserHeight = 750;
    static constexpr int rowHeight = 70;

    explicit Cfxrackselect (int unitIndex);
    ~Cfxrackselect() override;

    juce::TableListBox& getTable() noexcept { return table; }
    int getUnit() const noexcept { return unit; }

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void cellClicked (int row, int column, const juce::MouseEvent& e) override;
    void cellDoubleClicked (int row, int column, const juce::MouseEvent& e) override;

    void resized() override;

private:
    Cparam* typeParam() const noexcept;
    void choose (int row);

    const int unit;
    juce::TableListBox table { "Effects rack", this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxrackselect)
};
