#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The translucent overlay over a user section's strips while Move is on: a
    press picks a slot, a drag shows where it would go (a red bar), and the
    release moves the slot's entry there in the list "/-localprefs/userN",
    the entries between shifting by one. A release outside the strips or on
    the starting slot changes nothing.

    Owned by its section; GUI thread only. */
class mousePad : public juce::Component
{
public:
    explicit mousePad (int listIndex);

    int getFrom() const noexcept { return from; }
    int getTo() const noexcept { return to; }

    /** Slot under a pad x coordinate (may be negative or past the strips). */
    static int slotAt (int x) noexcept;

    /** Moves entry `fromSlot` of the list to `toSlot` when both lie below
        the count and differ, then posts the count again so that the section
        rebuilds; returns whether anything moved. */
    static bool moveEntry (int listIndex, int fromSlot, int toSlot);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    const int list;
    int from = -1;
    int to = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (mousePad)
};
