#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/mixer/ClickArea.h"
#include "model/ChangeRecord.h"

class Cparam;

/** The name field at the top of a channel strip (and of the DCA strips): the
    channel's name on its colour. Channels 0-31 follow the strip order of the
    tree; 32-35 stand for DCA 1-4.

    Colour indexes 0-7 are the base colours (black, red, green, yellow, blue,
    magenta, cyan, white); 8-15 the same colours inverted: a dark field with
    the colour as text and outline.

    A click with Ctrl held or with the right mouse button opens the name and
    colour editor in a call-out box pointing at the field; a plain click
    selects the channel (channels 0-31 only). Only a clickable field reacts.

    GUI thread only. Reads the process-wide trees (Model.h); owns its click area. */
class NameField : public juce::Component
{
public:
    static constexpr int numColours = 16;

    NameField (int channelIndex, bool clickable);

    /** Rebinds to a channel or DCA: its name (or default label) and colour. */
    void setChannel (int channelIndex);
    /** 0-15; text and fill follow the colour rule above. */
    void setColour (int newColourIndex);
    void setText (const juce::String& newText);

    /** A change of this channel's name or colour refreshes the field. */
    void handleChange (const ChangeRecord& record);

    int getIndex() const noexcept { return index; }
    int getColourIndex() const noexcept { return colourIndex; }
    juce::String getText() const { return area.getButtonText(); }
    juce::Colour getTextColour() const noexcept { return textColour; }
    ClickArea& getClickArea() noexcept { return area; }

    /** The field's fill and text colours for a colour index. */
    static juce::Colour fillColour (int colourIndex) noexcept;
    static juce::Colour textColourFor (int colourIndex) noexcept;
    /** The base colour of a colour index (its low three bits). */
    static juce::Colour baseColour (int colourIndex) noexcept;
    /** The label a channel or DCA shows while its name is empty: "01"-"16",
        "Aux", "FX 1"-"FX 4", "Bus 1"-"Bus 6", "FX 1"-"FX 4", "LR", "DCA 1"-"DCA 4". */
    static juce::String defaultLabel (int channelIndex);
    /** The name and colour parameters of a channel (0-31) or DCA (32-35). */
    static Cparam* nameParam (int channelIndex) noexcept;
    static Cparam* colourParam (int channelIndex) noexcept;

    /** Opens the name and colour editor of a channel or DCA in a call-out box
        pointing at an area of the screen; nothing for any other index. */
    static void openEditor (int channelIndex, juce::Rectangle<int> screenArea);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void clickedArea();

    int index;
    int colourIndex = 0;
    juce::Colour textColour { 0xff808080 };
    ClickArea area;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameField)
};
