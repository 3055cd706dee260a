#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

/** The key-mapping editor over the command manager's mappings, 600 x 500,
    inset 4 on a 0xff515050 ground; shown in a call-out box by the GUI
    preferences page. The mappings are not owned. GUI thread only. */
class KeymapEditor : public juce::Component
{
public:
    static constexpr int editorWidth = 600;
    static constexpr int editorHeight = 500;
    static constexpr int inset = 4;

    explicit KeymapEditor (juce::KeyPressMappingSet& mappings);

    juce::KeyMappingEditorComponent& getEditor() noexcept { return editor; }
    /** The editor's list of categories and commands. */
    juce::TreeView* getTree() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::KeyMappingEditorComponent editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeymapEditor)
};
