/*
 * Builds the two side strips of a channel page, each a background-filled component holding a level
 * meter whose bar count depends on the channel kind. The input strip also carries a name field.
 * The owner calls setChannel to set the bars and drop them to the floor, then forwards change
 * records. Meter records go through feed, which reads int16 entries from 0 for input and from 4
 * for output, while other records reach the input strip's name field.
 */
#include "views/channel/ChannelSideFields.h"

#include "model/Cchannel.h"
#include "model/MeterStreams.h"

namespace
{
    constexpr juce::uint32 background = 0xff212121;
}

int ChannelFields::barsOf (int channelIndex) noexcept
{
    // The return range is half-open: firstReturn is included, firstBus is not.
    const bool isReturn = channelIndex >= Cchannel::firstReturn && channelIndex < Cchannel::firstBus;
    return isReturn || channelIndex == Cchannel::mainStrip ? 2 : 1;
}

void ChannelFields::feed (gMeter& meter, const ChangeRecord& record, int firstEntry)
{
    // Anything but a non-null meter record of the channel stream is ignored, so callers may pass
    // every record.
    if (record.code != 'M' || record.index != MeterStream::channel || record.pointer == nullptr)
        return;
    const auto* v = static_cast<const int16_t*> (record.pointer);
    // One entry per bar: with two bars and firstEntry 4, entries 4 and 5 are read.
    for (int bar = 0; bar < meter.getMeterCount(); ++bar)
        meter.setValue (v[firstEntry + bar], bar);
}

//==============================================================================
ChannelInputField::ChannelInputField()
{
    setName ("ChannelInputField");
    addAndMakeVisible (nameField);
    addAndMakeVisible (meter);
    setSize (fieldWidth, 331);
}

void ChannelInputField::setChannel (int index)
{
    nameField.setChannel (index);
    meter.setMeterCount (ChannelFields::barsOf (index));
    meter.resetToFloor();
}

void ChannelInputField::handleChange (const ChangeRecord& record)
{
    if (record.code == 'M')
        ChannelFields::feed (meter, record, 0);
    else
        nameField.handleChange (record);
}

void ChannelInputField::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
}

void ChannelInputField::resized()
{
    nameField.setBounds (1, 1, 75, 55);
    // The meter starts at y 75, so getHeight() - 77 keeps 2 pixels below it, and its height never
    // exceeds 205.
    meter.setBounds (15, 75, 47, juce::jmin (205, getHeight() - 77));
}

//==============================================================================
ChannelOutputField::ChannelOutputField()
{
    setName ("ChannelOutputField");
    addAndMakeVisible (meter);
    setSize (fieldWidth, 331);
}

void ChannelOutputField::setChannel (int index)
{
    meter.setMeterCount (ChannelFields::barsOf (index));
    meter.resetToFloor();
}

void ChannelOutputField::handleChange (const ChangeRecord& record)
{
    ChannelFields::feed (meter, record, 4);
}

void ChannelOutputField::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
}

void ChannelOutputField::resized()
{
    meter.setBounds (15, 15, 47, juce::jmin (265, getHeight() - 17));
}
