#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/xButton.h"

/** The chooser of a user list's entries, 362 x 212: a toggle for each
    channel (inputs, returns, buses, effect sends, main, DCAs; on while the
    channel is in the list) and "Blank", an empty slot. Turning a channel on
    appends it (up to 40 entries); turning it off removes its first entry and
    then the blanks left at either end of the list.

    Created at each click and owned by its call-out box; GUI thread only. */
class Cuserchnselect : public juce::Component,
                       public juce::Button::Listener
{
public:
    static constexpr int defaultWidth = 362;
    static constexpr int defaultHeight = 212;
    static constexpr int numButtons = 37;
    static constexpr int blank = 36;

    explicit Cuserchnselect (int listIndex);
    ~Cuserchnselect() override;

    xButton& getButton (int i) noexcept { return buttons[i]; }

    /** Appends channel i (0-36) to list listIndex; false when refused (a full
        list, or a blank that would lead the list or follow another blank). */
    static bool addEntry (int listIndex, int i);
    /** Removes the first entry holding channel i and the blanks then left at
        either end; false when the list does not hold i. */
    static bool removeEntry (int listIndex, int i);

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    const int list;
    xButton buttons[numButtons];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cuserchnselect)
};
