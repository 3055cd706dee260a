/*
 * Shows the mixers that answered discovery as a five-column table that is its own row model. Every
 * cell's text is read from the DeviceList by row and attribute (column id minus one). Painting
 * follows the marked row set from outside rather than the list box's own selection, and clicks
 * only call the row callbacks, leaving the marked row to the owner.
 */
#include "views/setup/DeviceTable.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "link/DiscoveryDeviceList.h"

namespace
{
    const juce::Colour frame (0xff464646);
    const juce::Colour text (0xffaaaaaa);
    const juce::Colour accent (DefaultLookAndFeel::accent);
    const juce::Colour selectedRowBackground (0xff3e3e3e);
    const juce::Colour cellLine (0xff8a8a8a);

    struct ColumnLayout
    {
        DeviceTable::Column id;
        const char* title;
        int width, minimum, maximum;
    };

    // Column ids run 1 to 5 and reach the list as attributes 0 to 4; for example the "IP" column,
    // id 3, reads attribute 2.
    constexpr ColumnLayout columns[] = {
        { DeviceTable::number, "No", 25, 15, 30 },
        { DeviceTable::model, "Model", 50, 30, 70 },
        { DeviceTable::address, "IP", 100, 50, 120 },
        { DeviceTable::name, "Name", 110, 70, 160 },
        { DeviceTable::firmware, "FW", 50, 80, 180 },
    };
}

DeviceTable::DeviceTable (const DeviceList& list)
    : devices (list)
{
    setName ("device list table");
    // The table serves as its own model; the destructor clears it again so the list box keeps no
    // model pointer into an object being destroyed.
    setModel (this);
    setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff212121));
    setColour (juce::ListBox::outlineColourId, frame);
    setColour (juce::ListBox::textColourId, text);
    setOutlineThickness (1);

    constexpr int columnFlags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                        | juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
    for (const auto& c : columns)
        getHeader().addColumn (c.title, c.id, c.width, c.minimum, c.maximum, columnFlags);
}

DeviceTable::~DeviceTable()
{
    setModel (nullptr);
}

void DeviceTable::setMarkedRow (int row)
{
    markedRow = row;
    // A negative row clears the selection instead of selecting it; either way the repaint moves
    // the accent frame.
    if (row >= 0)
        selectRow (row);
    else
        deselectAllRows();
    repaint();
}

void DeviceTable::refresh()
{
    updateContent();
    repaint();
}

int DeviceTable::getNumRows()
{
    return devices.size();
}

void DeviceTable::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool)
{
    // The rowIsSelected flag is ignored: only markedRow gets the dark background and the accent
    // lines at top and bottom.
    if (row != markedRow)
        return;

    g.fillAll (selectedRowBackground);
    g.setColour (accent);
    g.drawHorizontalLine (0, 0.0f, (float) width);
    g.drawHorizontalLine (height - 1, 0.0f, (float) width);
}

void DeviceTable::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    g.setColour (row == markedRow ? accent : text);
    g.setFont (DefaultLookAndFeel::arial (14.0f));
    // The text is inset by 2 pixels on each side and cut off if too long; the 1-pixel rectangle
    // after it draws the column divider.
    g.drawText (devices.getText (row, columnId - 1), 2, 0, width - 4, height, juce::Justification::centredLeft, true);

    g.setColour (cellLine);
    g.fillRect (width - 1, 0, 1, height);
}

void DeviceTable::cellClicked (int row, int, const juce::MouseEvent&)
{
    if (onRowClicked)
        onRowClicked (row);
}

void DeviceTable::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    if (onRowDoubleClicked)
        onRowDoubleClicked (row);
}

int DeviceTable::getColumnAutoSizeWidth (int columnId)
{
    // An empty list gives every column 40 pixels.
    if (devices.size() == 0)
        return 40;

    const auto font = DefaultLookAndFeel::arial (14.0f);
    int widest = 0;
    for (int row = 0; row < devices.size(); ++row)
        widest = juce::jmax (widest, font.getStringWidth (devices.getText (row, columnId - 1)));
    // The widest text plus 32 pixels; for example a widest address of 68 pixels gives 100.
    return widest + 32;
}

void DeviceTable::sortOrderChanged (int, bool)
{
    // Nothing is sorted here, so rows stay in the list's order and are only re-read.
    updateContent();
}
