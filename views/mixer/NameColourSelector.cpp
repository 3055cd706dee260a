/*
 * Provides a pop-up editor for a channel group's name and colour. The constructor binds the text
 * box to the group's name parameter, fills the preset list and adds the selector to a process-wide
 * list of open selectors; the destructor removes it and commits the typed text.
 * handleChangeForOpen() passes each change record to every selector in that list. A click on the
 * colour rows writes that row's colour step and dismisses any enclosing call-out box. Choosing a
 * preset writes the preset text through the name parameter's parser.
 */
#include "views/mixer/NameColourSelector.h"

#include "views/mixer/NameField.h"
#include "model/Cparam.h"
#include "model/StripSections.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
    /** The selectors that are open now; the mixer page feeds them records. */
    std::vector<NameColourSelector*>& openSelectors()
    {
        // A function-local static, so the list exists before the first selector registers.
        static std::vector<NameColourSelector*> open;
        return open;
    }
}

juce::String NameColourSelector::allowedCharacters()
{
    // Passed to the text box, together with maxTypedLength, as the only characters it accepts.
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz1234567890.:_-,!#$%&'()*+[]?";
}

const juce::StringArray& NameColourSelector::presetNames()
{
    // Entry 0 is the placeholder; comboBoxChanged() ignores it and copies any other entry into the
    // name.
    static const juce::StringArray names {
        "- select -",
        "BD", "Kick Drum", "Bass Drum", "Synth BD", "SD", "Snare Drum", "Fat Snare", "Piccolo SD", "Tom", "High Tom",
        "Mid Tom", "Low Tom", "Floor Tom", "HiHat", "Hats", "Overhd L", "Overhd R", "Cowbell", "Bongo", "Conga",
        "Tambourine", "Vibes", "Bass", "Rock Bass", "Electric Bass", "Jazz Bass", "Slap Bass", "Upright", "Double Bass",
        "Gtr", "ST-Guitar", "Funk Guitar", "LP-Guitar", "Jazz Guitar", "V-Guitar", "Rock Guitar", "Metal Guitar", "Ac",
        "Acoustic Gtr", "Strumming", "Fingerstyle", "Amp Stack", "Half Stack", "Amp Head", "Full Stack", "Combo",
        "Guitar Amp", "Pno", "Grand Piano", "Jazz Piano", "Upright Piano", "Electric Piano", "E-Piano", "Keys", "Synth",
        "FM Synth", "OB Synth", "JP Synth", "M Synth", "Keyboard", "Trumpet", "Brass Solo", "Trombone", "Sax",
        "Tenor Sax", "Sax Solo", "Alto Sax", "Violin", "Viola", "Cello", "Violoncello", "Vocals", "Male Vox",
        "Female Vox", "Speech", "Choir", "Backing", "Crowd", "Audience", "Ambience", "TB", "Talkback A", "Talkback B",
        "CondMic", "Cardioid", "SmallCond", "Omni", "LargeCond", "Fig-8", "Mic", "Dynamic Mic", "RF", "Wireless Mic",
        "Podium Mic", "Beltpack", "Input", "XLR Input", "Mic Input", "Jack", "Jack L", "Jack R", "AuxIn L", "AuxIn R",
        "Recorder", "Tape", "2-Track", "Playback", "PB", "Effects", "FX", "PC", "Soundcard", "Wedge C", "Center",
        "Monitor", "Wedge L", "Floor L", "Wedge R", "Floor R", "Main Array", "Main PA", "Side Fill", "Center Array",
        "Cluster", "Outboard", "External", "SubGroup", "DCA Group", "Bus", "Mix Bus", "Aux Bus", "Monitor Bus",
        "Effects Bus", "Matrix Bus", "Record Matrix", "Zone Matrix", "Broadcast", "Delay Tower",
        // Our own short names at the end of the list.
        "Lead Vox", "Harmony", "Click", "Loop", "Sampler", "Pad", "Organ", "Lead Gtr", "Spare" };
    return names;
}

int NameColourSelector::colourAt (int y) noexcept
{
    // Rows are 16 pixels high. A y 40 below firstRowY gives 40 >> 4 = 2; a y above the first row
    // gives a negative result that clamps to 0; a y past the last row clamps to the last colour.
    return juce::jlimit (0, numColours - 1, (y - firstRowY) >> 4);
}

NameColourSelector::NameColourSelector (Cchconfig& g)
    : group (g)
{
    // Without a colour parameter the selector starts at colour 0; otherwise the step is clamped to
    // the palette.
    colourIndex = group.color != nullptr ? juce::jlimit (0, numColours - 1, (int) group.color->getStep()) : 0;

    nameBox.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    nameBox.setColour (juce::TextEditor::textColourId, juce::Colour (0x99ffffff));
    nameBox.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1a2629));
    nameBox.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x66ffffff));
    nameBox.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    nameBox.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x88ff8000));
    nameBox.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffff8000));
    nameBox.setInputRestrictions (maxTypedLength, allowedCharacters());
    nameBox.setShowUnit (false);
    nameBox.setParam (group.name);
    nameBox.setBounds (10, 10, 100, 20);
    addAndMakeVisible (nameBox);

    presetBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xff1a2629));
    presetBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xfffffaf8));
    presetBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff1a2629));
    const auto& names = presetNames();
    for (int i = 0; i < names.size(); ++i)
        presetBox.addItem (names[i], i + 1);
    // Starts on the placeholder without notifying, so opening the selector does not write the
    // name.
    presetBox.setSelectedId (1, juce::dontSendNotification);
    presetBox.addListener (this);
    presetBox.setBounds (10, 33, 100, 20);
    addAndMakeVisible (presetBox);

    colourArea.addListener (this);
    colourArea.setBounds (10, firstRowY, 104, 260);
    addAndMakeVisible (colourArea);

    setSize (selectorWidth, selectorHeight);
    // Registered last, once the controls are set up, so any record passed to it finds the name box
    // already bound.
    openSelectors().push_back (this);
}

NameColourSelector::~NameColourSelector()
{
    auto& open = openSelectors();
    // The erase-remove pair drops every entry equal to this selector.
    open.erase (std::remove (open.begin(), open.end(), this), open.end());

    // The box goes on a click outside it, before the text box hears of its
    // focus loss: what was typed is committed here (once; an unchanged text
    // writes nothing).
    nameBox.commit();
    presetBox.removeListener (this);
    colourArea.removeListener (this);
}

void NameColourSelector::handleChangeForOpen (const ChangeRecord& record)
{
    const auto open = openSelectors();   // a copy: a handler may close a selector
    for (auto* s : open)
        s->handleChange (record);
}

int NameColourSelector::numOpen() noexcept
{
    return (int) openSelectors().size();
}

void NameColourSelector::handleChange (const ChangeRecord& record)
{
    // Only a record for this group's name parameter refreshes the box; all other records are
    // ignored.
    if (record.code == 'N' && record.pointer != nullptr && record.pointer == group.name)
        nameBox.update();
}

void NameColourSelector::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));

    for (int c = 0; c < numColours; ++c)
    {
        // Draws one row per colour, rowHeight apart starting at firstRowY, each showing a sample
        // word in that colour's text colour.
        const int y = firstRowY + rowHeight * c;
        g.setColour (NameField::baseColour (c));
        g.fillRect (10, y, 100, rowHeight);
        if (c >= 8)
        {
            // Inverted colours: a frame in the colour around a dark inside.
            g.setColour (NameField::fillColour (c));
            g.fillRect (11, y + 1, 98, 14);
        }
        g.setColour (NameField::textColourFor (c));
        g.drawText ("NAME", 40, y, 40, 17, juce::Justification::centredLeft, false);
    }

    g.setColour (juce::Colour (markColour));
    // The mark frame's position comes from colourIndex, which only the constructor sets.
    g.drawRect (7, rowHeight * (colourIndex & 15) + 57, 106, 22, 4);
}

void NameColourSelector::chooseColourAt (int y)
{
    // The colour step is written only when the group has a colour parameter; the box is dismissed
    // either way.
    if (group.color != nullptr)
        group.color->setStep (colourAt (y));

    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void NameColourSelector::buttonClicked (juce::Button* button)
{
    if (button == &colourArea)
        chooseColourAt (colourArea.lastY);
}

void NameColourSelector::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &presetBox || group.name == nullptr)
        return;

    // getSelectedItemIndex is 0-based and returns -1 when nothing is chosen, so this check covers
    // both the placeholder and no selection.
    const int i = presetBox.getSelectedItemIndex();
    if (i < 1)
        return;   // "- select -" leaves the name

    // The preset text is handed to the name parameter's parser with its explicit length.
    const auto text = presetNames()[i].toStdString();
    group.name->parseValue (text.data(), (int) text.size());
}
