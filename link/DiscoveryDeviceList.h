#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The mixers that answered discovery, one record per IP address, in the
    order they first answered.

    The records are the child elements of an XML element named "DEVICELIST";
    each carries the attributes "No", "MODEL", "IP", "NAME" and "FW" in that
    order. "No" is the device number shown in the table: a record that is
    replaced keeps its number, a new one gets the number of listed records
    + 1, so numbering restarts at 1 after clear().

    The list is capped at maxDevices records: an answer from yet another
    address is dropped, so a flood of forged answers cannot grow it without
    bound. Texts longer than maxTextLength characters are cut.

    Owned by the connection page; GUI thread only. */
class DeviceList
{
public:
    static constexpr int maxDevices = 64;
    static constexpr int maxTextLength = 64;
    static constexpr int numAttributes = 5;

    /** Attribute names in column order (index = table column id - 1). */
    static const char* attributeName (int index) noexcept;

    DeviceList();

    struct AddResult
    {
        int row = -1;        // position of the record; -1 when it was dropped
        int number = 0;      // its "No"
        bool isNew = false;  // no record had this address before
    };

    /** Replaces the record with this IP in place (keeping its number) or
        appends a new one. */
    AddResult add (const juce::String& model, const juce::String& ip,
                   const juce::String& name, const juce::String& firmware);

    void clear();
    int size() const;

    /** The row of the record with this IP, or -1. */
    int findRow (const juce::String& ip) const;

    /** Attribute index 0-4 of the record at row; empty outside the list. */
    juce::String getText (int row, int attributeIndex) const;
    juce::String getIp (int row) const { return getText (row, 2); }

    /** Sets one attribute of the record at row (renaming); ignored outside the list. */
    void setText (int row, int attributeIndex, const juce::String& text);

    const juce::XmlElement& getXml() const noexcept { return *list; }

private:
    std::unique_ptr<juce::XmlElement> list;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceList)
};
