/*
 * Hosts a JUCE key-mapping editor over a mapping set it does not own, sized at construction and
 * inset within a painted grey frame; getTree finds the editor's command list among its children.
 */
#include "app/controls/KeymapEditor.h"

KeymapEditor::KeymapEditor (juce::KeyPressMappingSet& mappings)
    : editor (mappings, true)
{
    editor.setColours (juce::Colour (0xff111111), juce::Colour (0xffaaaaaa));
    // The list is the editor's own child: it finds its colour on the editor.
    editor.setColour (juce::TreeView::backgroundColourId, juce::Colour (0xff111111));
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

juce::TreeView* KeymapEditor::getTree() const
{
    // Looks only at the editor's direct children and returns the first TreeView; nullptr when
    // there is none.
    for (auto* child : editor.getChildren())
        if (auto* tree = dynamic_cast<juce::TreeView*> (child))
            return tree;
    return nullptr;
}
