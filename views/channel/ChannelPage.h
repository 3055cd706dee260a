#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/ChangeRecord.h"

/** A page of the channel tabs ("Channel" ... "FX"): it shows one channel,
    the selected one, and follows the records of the mixer page.

    - setChannel(index) binds the page to channel 0-31; the fader section
      calls it when the page's tab comes to the front and, while it is in
      front, when "local/chan/selidx" changes. A page behind another tab keeps
      its old channel until its tab is shown again.
    - handleChange(record) is offered every change ('N'), meter ('M') and tick
      ('T') record the section receives, whether the page is in front or not;
      the page compares parameter pointers and ignores what it does not show.
      It never rebinds itself on a "selidx" record.

    GUI thread only. */
class ChannelPage : public juce::Component
{
public:
    ~ChannelPage() override = default;

    virtual void setChannel (int index) = 0;
    virtual void handleChange (const ChangeRecord& record) = 0;
};

/** The stand-in for a channel page whose own view is still to come: it keeps
    the channel it was given and shows its caption with that channel. */
class ChannelPagePlaceholder : public ChannelPage
{
public:
    explicit ChannelPagePlaceholder (const juce::String& caption) { setName (caption); }

    void setChannel (int index) override
    {
        channel = index;
        repaint();
    }

    void handleChange (const ChangeRecord&) override {}

    int getChannel() const noexcept { return channel; }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff212121));
        g.setColour (juce::Colour (0xff8a8a8a));
        g.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
        g.drawText (getName(), getLocalBounds(), juce::Justification::centred);
    }

private:
    int channel = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelPagePlaceholder)
};
