/*
 * Tests xTextbox and xCombobox bound to a Cparam. Typed text commits only on Return or on focus
 * loss after an edit. Strings are cut to their maximum length, numbers are parsed, rounded and
 * clamped and shown with their unit, and Escape restores the text. Unbound and read-only boxes
 * commit nothing, and bytes are shown as Windows-1252. The combobox writes the step on a pick, and
 * update selects without writing.
 */
#include "tests/app/GuiTestSupport.h"

#include "app/controls/xCombobox.h"
#include "app/controls/xTextbox.h"

using namespace apptest;

namespace
{
    /** Replaces the text by typing it, as a user would. */
    void type (xTextbox& box, const juce::String& text)
    {
        // Selecting everything first makes the typed characters replace the text. Each character
        // is sent with its value as both key code and text character.
        box.selectAll();
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            box.keyPressed (juce::KeyPress (static_cast<int> (c), {}, c));
        }
    }

    void pressKey (xTextbox& box, int keyCode)
    {
        box.keyPressed (juce::KeyPress (keyCode));
        pumpMessages();   // the editor reports Return and Escape through a posted message
    }
}

TEST (xTextboxTest, ReturnCommitsAStringCutToItsMaximumLength)
{
    LooseGroup g;
    Cparam* name = g.add (Cparam::newString ("name", 3, 16));
    name->receiveString ("Kick", 4);

    xTextbox box;
    // Reports busy until a parameter is bound.
    EXPECT_TRUE (box.isBusy());
    box.setParam (name);
    EXPECT_FALSE (box.isBusy());
    EXPECT_EQ (box.getText(), "Kick");

    RecordingSink sink;
    // Twenty letters typed. The commit keeps the first 16, A to P, for a parameter whose maximum
    // length is 16.
    type (box, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ (sink.count ('N'), 0);   // typing alone writes nothing
    pressKey (box, juce::KeyPress::returnKey);

    EXPECT_EQ (name->getString(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ (box.getText(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ (sink.count ('N', name), 1);
}

TEST (xTextboxTest, ATypedNameStartingWithABackslashIsKept)
{
    LooseGroup g;
    Cparam* name = g.add (Cparam::newString ("name", 3, 16));
    name->receiveString ("Vox", 3);

    xTextbox box;
    box.setParam (name);
    type (box, "\\Kick");
    pressKey (box, juce::KeyPress::returnKey);
    EXPECT_EQ (name->getString(), "\\Kick");
}

TEST (xTextboxTest, ReturnNormalisesANumberAndShowsTheUnit)
{
    LooseGroup g;
    // 0 to 120 ms in 121 steps is one millisecond per step. So 12.4 rounds to step 12, 500 clamps
    // to 120, and text that does not parse leaves the step unchanged and restores the shown text.
    Cparam* attack = g.add (Cparam::newNumber ("attack", 3, 0.0f, 120.0f, 121, "%.0f", Unit::ms));
    attack->receiveStep (10);

    xTextbox box;
    box.setParam (attack);
    EXPECT_EQ (box.getText(), "10 ms");

    struct Case { const char* typed; int step; const char* shown; };
    const Case cases[] = {
        { "12.4", 12, "12 ms" },
        { "7", 7, "7 ms" },
        { "500", 120, "120 ms" },    // clamped
        { "fast", 120, "120 ms" },   // rejected: unchanged, shown again
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        type (box, c.typed);
        pressKey (box, juce::KeyPress::returnKey);
        EXPECT_EQ (attack->getStep(), c.step);
        EXPECT_EQ (box.getText(), c.shown);
    }

    // Turning the unit off rewrites the shown text at once.
    box.setShowUnit (false);
    EXPECT_EQ (box.getText(), "120");
}

TEST (xTextboxTest, EscapeRestoresTheTextAndSendsNothing)
{
    LooseGroup g;
    Cparam* level = g.addLevel();
    level->receiveStep (120);

    xTextbox box;
    box.setParam (level);
    const auto original = box.getText();
    EXPECT_TRUE (original.endsWith (" dB"));

    RecordingSink sink;
    type (box, "-3");
    // Escape after an edit restores the text from before typing, and nothing is written.
    pressKey (box, juce::KeyPress::escapeKey);
    EXPECT_EQ (box.getText(), original);
    EXPECT_EQ (level->getStep(), 120);
    EXPECT_TRUE (sink.records.empty());
}

TEST (xTextboxTest, FocusLossCommitsAnEditButNeverAnUntouchedText)
{
    LooseGroup g;
    Cparam* hold = g.add (Cparam::newNumber ("hold", 3, 0.02f, 2000.0f, -101, "%4.2f", Unit::ms));
    ASSERT_FALSE (hold->isValid());

    xTextbox box;
    box.setParam (hold);
    RecordingSink sink;

    box.textEditorFocusLost (box);   // no edit: the value is not re-parsed
    EXPECT_FALSE (hold->isValid());
    EXPECT_TRUE (sink.records.empty());

    type (box, "2000");
    box.textEditorFocusLost (box);
    // 2000 is the top of the range and lands on step 100, and it is written once.
    EXPECT_EQ (hold->getStep(), 100);
    EXPECT_EQ (sink.count ('N', hold), 1);
}

TEST (xTextboxTest, UnboundAndReadOnlyBoxesCommitNothing)
{
    LooseGroup g;
    Cparam* name = g.add (Cparam::newString ("name", 3, 16));
    name->receiveString ("Vox", 3);
    RecordingSink sink;

    xTextbox unbound;
    // With no parameter, Return and focus loss have nothing to write to. The empty sink covers
    // both.
    type (unbound, "Lead");
    pressKey (unbound, juce::KeyPress::returnKey);
    unbound.textEditorFocusLost (unbound);

    xTextbox readOnly;
    // A read-only binding shows the name but takes no edits, shows no caret and has a transparent
    // highlight. A direct Return call still leaves the name unchanged.
    readOnly.setParamReadOnly (name);
    EXPECT_TRUE (readOnly.isReadOnly());
    EXPECT_FALSE (readOnly.isCaretVisible());
    EXPECT_TRUE (readOnly.findColour (juce::TextEditor::highlightColourId).isTransparent());
    EXPECT_EQ (readOnly.findColour (juce::TextEditor::highlightedTextColourId), juce::Colour (0xff42f2e8));
    readOnly.textEditorReturnKeyPressed (readOnly);

    EXPECT_EQ (name->getString(), "Vox");
    EXPECT_EQ (readOnly.getText(), "Vox");
    EXPECT_TRUE (sink.records.empty());
}

TEST (xTextboxTest, EightBitTextIsShownAndTypedAsWindows1252)
{
    LooseGroup g;
    Cparam* name = g.add (Cparam::newString ("name", 3, 16));
    name->receiveString ("Caf\xe9 \x80", 6);

    xTextbox box;
    box.setParam (name);
    EXPECT_EQ (box.getText(), juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x82\xac")));

    type (box, juce::String (juce::CharPointer_UTF8 ("\xc3\x9c" "ber")));
    pressKey (box, juce::KeyPress::returnKey);
    EXPECT_EQ (name->getString(), "\xdc" "ber");
}

TEST (xComboboxTest, SelectionWritesTheStepAndUpdateSelectsSilently)
{
    LooseGroup g;
    Cparam* mode = g.addFiveWords();
    mode->receiveStep (1);

    xCombobox box;
    // Fills five items from the parameter's words, where the item index equals the step. Binding
    // then selects the current step 1.
    box.addParamItems (*mode);
    ASSERT_EQ (box.getNumItems(), 5);
    EXPECT_EQ (box.getItemText (3), "GATE");
    box.setParam (mode);
    EXPECT_EQ (box.getSelectedItemIndex(), 1);

    RecordingSink sink;
    box.setSelectedItemIndex (3, juce::sendNotificationSync);   // what a pick from the list does
    EXPECT_EQ (mode->getStep(), 3);
    EXPECT_EQ (sink.count ('N', mode), 1);

    mode->receiveStep (4);
    sink.clear();
    // The received step 4 is selected silently: no record follows.
    box.update();
    EXPECT_EQ (box.getSelectedItemIndex(), 4);
    EXPECT_EQ (sink.count ('N'), 0);

    // With only one item left, under id 1, update finds no item for step 4 and leaves the
    // selection at id 0 without writing.
    box.clear (juce::dontSendNotification);
    box.addItem ("only", 1);
    box.update();   // no item for step 4: nothing selected
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (sink.count ('N'), 0);
}

TEST (xComboboxTest, BindingWithoutListenerLeavesTheParameterToTheOwner)
{
    LooseGroup g;
    Cparam* mode = g.addFiveWords();
    mode->receiveStep (0);

    xCombobox box;
    box.addParamItems (*mode);
    box.setParamWithoutListener (mode);
    box.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (mode->getStep(), 0);
}
