/*
 * Commits a typed address by passing the edited text to onCommit and then showing the bound text
 * again; an unbound, read-only or unchanged box commits nothing.
 */
#include "views/setup/AddressBox.h"

AddressBox::AddressBox()
{
    setName ("AddressBox");
    setInputRestrictions (maxLength, "0123456789.");
}

AddressBox::~AddressBox() = default;

void AddressBox::commitTyped()
{
    if (getParam() == nullptr || isReadOnly())
        return;

    const auto typed = getText();
    if (typed == parameterText())
        return;

    if (onCommit != nullptr)
        onCommit (typed);
    update();
}

void AddressBox::textEditorReturnKeyPressed (juce::TextEditor&)
{
    commitTyped();
}

void AddressBox::textEditorFocusLost (juce::TextEditor&)
{
    commitTyped();
}
