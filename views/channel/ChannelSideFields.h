#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/mixer/NameField.h"
#include "app/meters/gMeter.h"
#include "model/ChangeRecord.h"

/** The 80-pixel strips at the edges of the channel pages: the input strip
    (name field over the input level) at the left and the output strip (output
    level) at the right. Both are fed from meter stream 0, the selected
    channel's meter set: entries 0-1 are its input level, 4-5 its output
    level. Returns (16-20) and the main bus show two bars, the rest one.

    GUI thread only; owns its children. */
class ChannelInputField : public juce::Component
{
public:
    static constexpr int fieldWidth = 80;

    ChannelInputField();

    void setChannel (int index);
    /** Name and colour changes of the channel, and the meter records of stream 0. */
    void handleChange (const ChangeRecord& record);

    NameField& getNameField() noexcept { return nameField; }
    gMeter& getMeter() noexcept { return meter; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    NameField nameField { 0, true };
    gMeter meter { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelInputField)
};

class ChannelOutputField : public juce::Component
{
public:
    static constexpr int fieldWidth = 80;

    ChannelOutputField();

    void setChannel (int index);
    void handleChange (const ChangeRecord& record);

    gMeter& getMeter() noexcept { return meter; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    gMeter meter { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelOutputField)
};

namespace ChannelFields
{
    /** One bar, or two for the stereo kinds (returns 16-20 and the main bus). */
    int barsOf (int channelIndex) noexcept;
    /** Feeds a meter from stream 0 starting at an entry (0 input, 4 output). */
    void feed (gMeter& meter, const ChangeRecord& record, int firstEntry);
}
