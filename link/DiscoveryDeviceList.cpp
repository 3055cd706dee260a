/*
 * Keeps the discovered mixers as DEVICE child elements of one XML element, and attributeNames
 * fixes both the attribute names and their column index. add finds a record by IP with findRow,
 * then either appends it or replaces it in place, so rows never shift on an update. getText and
 * setText address records by row and attribute index and ignore anything out of range. Every
 * stored text passes through bounded.
 */
#include "link/DiscoveryDeviceList.h"

namespace
{
    constexpr const char* attributeNames[DeviceList::numAttributes] = { "No", "MODEL", "IP", "NAME", "FW" };

    juce::String bounded (const juce::String& text)
    {
        // substring clamps to the text's length, so shorter texts are kept whole.
        return text.substring (0, DeviceList::maxTextLength);
    }
}

const char* DeviceList::attributeName (int index) noexcept
{
    // An out-of-range index gives an empty name instead of reading past the table.
    return juce::isPositiveAndBelow (index, numAttributes) ? attributeNames[index] : "";
}

DeviceList::DeviceList()
    : list (std::make_unique<juce::XmlElement> ("DEVICELIST"))
{
}

DeviceList::AddResult DeviceList::add (const juce::String& model, const juce::String& ip,
                                       const juce::String& name, const juce::String& firmware)
{
    AddResult result;
    result.row = findRow (ip);
    result.isNew = result.row < 0;

    // Updates to addresses already listed are still accepted when the list is full; only a 65th
    // distinct address is dropped.
    if (result.isNew && size() >= maxDevices)
        return { -1, 0, false };

    // A replaced record rereads its own "No". For example, with three records listed, a new one
    // gets 4.
    result.number = result.isNew ? size() + 1 : getText (result.row, 0).getIntValue();

    auto record = std::make_unique<juce::XmlElement> ("DEVICE");
    record->setAttribute (attributeNames[0], result.number);
    record->setAttribute (attributeNames[1], bounded (model));
    record->setAttribute (attributeNames[2], bounded (ip));
    record->setAttribute (attributeNames[3], bounded (name));
    record->setAttribute (attributeNames[4], bounded (firmware));

    if (result.isNew)
    {
        list->addChildElement (record.release());
        result.row = size() - 1;
    }
    else
    {
        // The record is swapped at the same position, so the rows and the table order stay as they
        // were.
        list->replaceChildElement (list->getChildElement (result.row), record.release());
    }

    return result;
}

void DeviceList::clear()
{
    list->deleteAllChildElements();
}

int DeviceList::size() const
{
    return list->getNumChildElements();
}

int DeviceList::findRow (const juce::String& ip) const
{
    int row = 0;
    for (auto* record : list->getChildIterator())
    {
        if (record->getStringAttribute (attributeNames[2]) == ip)
            return row;
        ++row;
    }
    return -1;
}

juce::String DeviceList::getText (int row, int attributeIndex) const
{
    const auto* record = list->getChildElement (row);
    if (record == nullptr || ! juce::isPositiveAndBelow (attributeIndex, numAttributes))
        return {};
    return record->getStringAttribute (attributeNames[attributeIndex]);
}

void DeviceList::setText (int row, int attributeIndex, const juce::String& text)
{
    if (auto* record = list->getChildElement (row); record != nullptr && juce::isPositiveAndBelow (attributeIndex, numAttributes))
        record->setAttribute (attributeNames[attributeIndex], bounded (text));
}
