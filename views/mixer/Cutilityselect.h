#pragma once

#include "views/mixer/MainSection.h"

/** The utility chooser the Utility button shows in a call-out box, 72 x 192:
    "Meter", "RTA", "Buses", "DCAs", "User 1", "User 2", each opening its
    window (RTA only while connected; offline a warning). Every click closes
    the box. Created at each click and owned by its call-out box; GUI thread. */
class Cutilityselect : public juce::Component,
                       public juce::Button::Listener
{
public:
    static constexpr int defaultWidth = 72;
    static constexpr int defaultHeight = 192;
    static constexpr int numButtons = 6;

    explicit Cutilityselect (MainSection::Owner& owner);
    ~Cutilityselect() override;

    xButton& getButton (int k) noexcept { return buttons[k]; }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    MainSection::Owner& owner;
    xButton buttons[numButtons];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cutilityselect)
};
