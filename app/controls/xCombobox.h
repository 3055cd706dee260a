#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** A drop-down list bound to one parameter: item index i stands for step i.
    The owner fills the items (addParamItems fills them from an Enum's words).

    GUI thread only. The parameter is not owned. */
class xCombobox : public juce::ComboBox,
                  public juce::ComboBox::Listener
{
public:
    xCombobox();
    ~xCombobox() override;

    /** Binds, selects the step's item without notification, listens to itself, visible. */
    void setParam (Cparam* newParam);
    /** The same without registering itself as listener (for owners that listen). */
    void setParamWithoutListener (Cparam* newParam);
    Cparam* getParam() const noexcept { return param; }

    /** Selects the item whose index is the step (none when there is no such
        item), without notification. */
    void update();

    /** Replaces the items with the words of an Enum parameter (ids index + 1). */
    void addParamItems (const Cparam& enumParam);

    void comboBoxChanged (juce::ComboBox* box) override;

private:
    Cparam* param = nullptr;   // not owned: tree nodes live for the whole run

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xCombobox)
};
