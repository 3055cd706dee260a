#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** A one-line text field bound to one parameter. It shows the formatted value
    (with the unit when showUnit is set and the parameter has one).

    Return and focus loss commit: the whole text goes to the parameter's
    parseValue, then the parameter's own text is shown again, so what the user
    typed is normalised (and a rejected text is replaced by the unchanged
    value). Text that was not edited is not committed, so focus changes never
    write a parameter. Escape restores the parameter's text.

    `busy` is set until the first binding so early focus changes commit
    nothing. GUI thread only. The parameter is not owned. */
class xTextbox : public juce::TextEditor,
                 public juce::TextEditor::Listener
{
public:
    /** Longest text of a non-String parameter, NUL included. */
    static constexpr int numberTextCapacity = 32;

    xTextbox();
    ~xTextbox() override;

    /** Editable binding. */
    void setParam (Cparam* newParam);
    /** Read-only binding: no caret, transparent highlight. */
    void setParamReadOnly (Cparam* newParam);
    Cparam* getParam() const noexcept { return param; }

    /** Shows the parameter's text again without notification. */
    void update();

    void setShowUnit (bool shouldShowUnit);
    bool isBusy() const noexcept { return busy; }

    /** The text the parameter would show here. */
    juce::String parameterText() const;

    /** Commits an edited text now (owners that go before the focus loss is
        heard); nothing when the text was not edited. */
    void commit();

    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;

private:
    void bind (Cparam* newParam);
    void showParameterText (bool notify);

    Cparam* param = nullptr;   // not owned: tree nodes live for the whole run
    bool busy = true;
    bool showUnit = true;
    juce::String shownText;    // what was last shown, to tell an edit from none

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xTextbox)
};
