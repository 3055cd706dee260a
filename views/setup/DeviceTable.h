#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class DeviceList;

/** The table of mixers that answered discovery, on the connection page:
    number, model, address, name and firmware, one row per record of a
    DeviceList, the selected row framed in the accent colour.

    GUI thread only. The list is not owned (the mixer finder keeps it). */
class DeviceTable : public juce::TableListBox,
                    private juce::TableListBoxModel
{
public:
    /** Column ids, in the order of the list's attributes (id - 1 = attribute). */
    enum Column { number = 1, model, address, name, firmware };

    explicit DeviceTable (const DeviceList& devices);
    ~DeviceTable() override;

    /** The row drawn as selected (-1 for none): the finder's selection, which
        a click does not change until the page agrees. */
    void setMarkedRow (int row);
    int getMarkedRow() const noexcept { return markedRow; }

    /** Re-reads the list. */
    void refresh();

    std::function<void (int row)> onRowClicked, onRowDoubleClicked;

private:
    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool rowIsSelected) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent& event) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent& event) override;
    int getColumnAutoSizeWidth (int columnId) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;

    const DeviceList& devices;
    int markedRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceTable)
};
