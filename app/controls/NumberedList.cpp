/*
 * Turns a TableListBox into a headerless two-column list with fixed column widths, a dark
 * background and a one-pixel outline.
 */
#include "app/controls/NumberedList.h"

void NumberedList::style (juce::TableListBox& list, const juce::String& titleColumn, int rowHeight, juce::Colour outline)
{
    list.setRowHeight (rowHeight);
    list.setHeaderHeight (0);
    auto& header = list.getHeader();
    // Width, minimum and maximum are equal, so neither column can be resized.
    header.addColumn ("No", 1, 30, 30, 30, juce::TableHeaderComponent::visible);
    header.addColumn (titleColumn, 2, 300, 300, 300, juce::TableHeaderComponent::visible);
    list.setColour (juce::ListBox::outlineColourId, outline);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff212121));
    list.setOutlineThickness (1);
    list.setMultipleSelectionEnabled (false);
}
