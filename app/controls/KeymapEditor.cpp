#include "app/controls/KeymapEditor.h"

KeymapEditor::KeymapEditor (juce::KeyPressMappingSet& mappings)
    : editor (mappings, true)
{
    editor.setColours (juce::Colour (0xff111111), juce::Colour (0xffaaaaaa));
    editor.getTree().setColour (juce::TreeView::backgroundColourId, juce::Colour (0xff111111));
    addAndMakeVisible (editor);
    setSize (editorWidth, editorHeight);
}

void KeymapEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff515050));
}

void KeymapEditor::resized()
{
    editor.setBounds (getLocalBounds().reduced (inset));
}
