/*
 * A window that lists the nodes that differ between the editor and a scene file. Each difference
 * is shown as a "-" line with the editor's text and a "+" line with the file's text, each in its
 * own colour. The inner content builds a summary label and a read-only, monospaced, multi-line
 * list once, and lays them out on resize. The window owns the content, registers with
 * PointerWatch, and hands closing, by button or Escape, to onClose.
 */
#include "app/shell/SceneCompareWindow.h"
#include "app/shell/PointerWatch.h"

#include "app/controls/TreeText.h"

namespace
{
    const juce::Colour background (0xff3e3e3e);
    const juce::Colour titleText (0xff42f2e8);
    const juce::Colour listText (0xffdddddd);
    const juce::Colour removedText (0xffff8a80);
    const juce::Colour addedText (0xff9ccc65);

    juce::String summaryOf (const juce::File& file, std::size_t count, bool allLinesApplied)
    {
        // For a file named scene.txt: count 0 gives "No node differs between the editor and
        // scene.txt"; 1 gives "1 node differs: - the editor, + scene.txt"; 3 gives "3 nodes
        // differ: ...".
        juce::String s = count == 0 ? juce::String ("No node differs between the editor and " + file.getFileName())
                                    : juce::String ((int) count) + (count == 1 ? " node differs" : " nodes differ")
                                          + ": - the editor, + " + file.getFileName();
        if (! allLinesApplied)
            s << " (lines of the file that cannot be applied were left out)";
        return s;
    }
}

//==============================================================================
class SceneCompareWindow::Content : public juce::Component
{
public:
    // The differences are not kept, so the window shows them as they were when it was made.
    Content (const juce::File& file, const std::vector<SceneCompare::Difference>& differences, bool allLinesApplied)
    {
        summary.setText (summaryOf (file, differences.size(), allLinesApplied), juce::dontSendNotification);
        summary.setColour (juce::Label::textColourId, titleText);
        summary.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
        addAndMakeVisible (summary);

        list.setMultiLine (true, false);
        list.setReadOnly (true);
        list.setCaretVisible (false);
        list.setScrollbarsShown (true);
        list.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain));
        list.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff111111));
        list.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff515050));

        // Node text is 8-bit: shown through the tree's display decoding.
        for (const auto& d : differences)
        {
            // Either side may be empty; then only the other side's line is written.
            if (! d.oldLine.empty())
            {
                // Inserted text takes the editor's current text colour, so the colour is set
                // before each insert and every line keeps its own colour.
                list.setColour (juce::TextEditor::textColourId, removedText);
                list.insertTextAtCaret ("-" + TreeText::toDisplay (d.oldLine.data(), (int) d.oldLine.size()) + "\n");
            }
            if (! d.newLine.empty())
            {
                list.setColour (juce::TextEditor::textColourId, addedText);
                list.insertTextAtCaret ("+" + TreeText::toDisplay (d.newLine.data(), (int) d.newLine.size()) + "\n");
            }
        }
        // The colour is reset to neutral so any later text is not drawn in the addition colour.
        list.setColour (juce::TextEditor::textColourId, listText);
        // The caret goes to the top so the list opens at the first difference.
        list.moveCaretToTop (false);
        addAndMakeVisible (list);

        // The window takes this default size when it owns the content.
        setSize (defaultWidth, defaultHeight);
    }

    void paint (juce::Graphics& g) override { g.fillAll (background); }

    void resized() override
    {
        // A 6 px margin, a 24 px summary row, a 4 px gap, and the rest for the list.
        auto area = getLocalBounds().reduced (6);
        summary.setBounds (area.removeFromTop (24));
        list.setBounds (area.withTrimmedTop (4));
    }

    juce::Label summary;
    juce::TextEditor list;
};

//==============================================================================
SceneCompareWindow::SceneCompareWindow (const juce::File& file, const std::vector<SceneCompare::Difference>& differences,
                                        bool allLinesApplied)
    : juce::DocumentWindow ("Compare: " + file.getFileName(), background,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    setColour (textColourId, titleText);
    setUsingNativeTitleBar (false);
    // Registering lets the pointer listeners see clicks in this window.
    PointerWatch::addWindow (*this);
    // setContentOwned with resize-to-fit makes the window take the content's default size, and
    // centreWithSize keeps that size.
    content = new Content (file, differences, allLinesApplied);
    setContentOwned (content, true);
    setResizable (true, false);
    setResizeLimits (300, 200, 4000, 3000);
    centreWithSize (getWidth(), getHeight());
}

SceneCompareWindow::~SceneCompareWindow() = default;

// These accessors read the content's label and text editor directly.
juce::String SceneCompareWindow::getSummary() const { return content->summary.getText(); }
juce::String SceneCompareWindow::getListText() const { return content->list.getText(); }
bool SceneCompareWindow::isListReadOnly() const { return content->list.isReadOnly(); }

bool SceneCompareWindow::keyPressed (const juce::KeyPress& key)
{
    // Escape takes the same path as the close button.
    if (key == juce::KeyPress::escapeKey)
    {
        closeButtonPressed();
        return true;
    }
    return juce::DocumentWindow::keyPressed (key);
}

void SceneCompareWindow::closeButtonPressed()
{
    // Without onClose, closing does nothing; whoever holds the window decides when it is deleted.
    if (onClose != nullptr)
        onClose();
}
