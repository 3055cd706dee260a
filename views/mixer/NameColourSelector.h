#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/jButton.h"
#include "app/controls/xTextbox.h"
#include "model/ChangeRecord.h"

class Cchconfig;

/** The name and colour editor of one channel or DCA, 120 x 328, shown in a
    call-out box: a name box bound to the group's "name", a list of preset
    names and sixteen colour rows. A click on a row sets the group's "color"
    and closes the box; the row the group had when the editor opened is framed
    in the accent colour.

    Typed names keep to 12 characters of a plain set (letters, digits, blank
    and ".:_-,!#$%&'()*+[]?"); no line break, which would split the name's node
    text line in scenes and the state file. A preset name goes whole through
    the parameter's text parser, so the longer ones ("Electric Piano") keep
    all their characters up to the parameter's 16.

    The dispatch does not know the editor: while it is open, the mixer page
    hands it every change record (handleChangeForOpen), so the name box shows
    names written by the preset list or by another client. Whatever was typed
    and not yet committed is committed when the editor goes.

    GUI thread only. The group is a tree node and outlives the editor. */
class NameColourSelector : public juce::Component,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener
{
public:
    static constexpr int selectorWidth = 120;
    static constexpr int selectorHeight = 328;
    static constexpr int maxTypedLength = 12;
    static constexpr int numColours = 16;
    static constexpr int firstRowY = 60;
    static constexpr int rowHeight = 16;
    static constexpr juce::uint32 markColour = 0xff42f2e8;

    explicit NameColourSelector (Cchconfig& group);
    ~NameColourSelector() override;

    /** The characters a name may be typed with. */
    static juce::String allowedCharacters();
    /** The preset list: item i has id i + 1; item 0 is "- select -". */
    static const juce::StringArray& presetNames();
    /** The colour row under a y position of the selector, clamped to 0-15. */
    static int colourAt (int y) noexcept;

    /** A record of the group's name refreshes the name box. */
    void handleChange (const ChangeRecord& record);
    /** Hands a record to every open selector. */
    static void handleChangeForOpen (const ChangeRecord& record);
    static int numOpen() noexcept;

    Cchconfig& getGroup() noexcept { return group; }
    int getColourIndex() const noexcept { return colourIndex; }
    xTextbox& getNameBox() noexcept { return nameBox; }
    juce::ComboBox& getPresetBox() noexcept { return presetBox; }
    jButton& getColourArea() noexcept { return colourArea; }

    /** The colour click at a y position of the selector. */
    void chooseColourAt (int y);

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

private:
    /** The invisible colour area; notes where the press landed. */
    class ColourArea : public jButton
    {
    public:
        void mouseDown (const juce::MouseEvent& e) override
        {
            lastY = e.getEventRelativeTo (getParentComponent() != nullptr ? getParentComponent() : this).y;
            jButton::mouseDown (e);
        }
        int lastY = 0;
    };

    Cchconfig& group;
    int colourIndex = 0;
    xTextbox nameBox;
    juce::ComboBox presetBox;
    ColourArea colourArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameColourSelector)
};
