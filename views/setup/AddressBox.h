#pragma once

#include "app/controls/xTextbox.h"

#include <functional>

/** A text box for one dotted IPv4 address of the network setup: at most 16
    characters from "0123456789.", showing its bound address text.

    A commit (Return, focus loss, or the owner's commitTyped) does not write
    the text parameter: the text goes to onCommit, which reads it into the
    octets the text is formatted from, and the box then shows the bound text
    again. (Writing the text itself would be undone at once, since the
    address texts are re-formatted from the octets on every change.) A text
    that was not edited commits nothing.

    GUI thread only. The parameter is not owned. */
class AddressBox : public xTextbox
{
public:
    static constexpr int maxLength = 16;

    AddressBox();
    ~AddressBox() override;

    /** The typed text, called by a commit of an edited text. */
    std::function<void (const juce::String& typed)> onCommit;

    /** Commits an edited text now (the focus loss is heard only later). */
    void commitTyped();

    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddressBox)
};
