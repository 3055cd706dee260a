/*
 * A one-line text field tied to one parameter. bind stores the parameter and shows its formatted
 * text. Return and focus loss call commit, which writes edited text to the parameter and shows the
 * parameter's text again. shownText records the last shown text, so commit can tell an edit from
 * none.
 */
#include "app/controls/xTextbox.h"
#include "app/controls/ControlArtwork.h"
#include "app/controls/TreeText.h"

#include "model/Cparam.h"

xTextbox::xTextbox()
    : juce::TextEditor ("xBox")
{
    setMultiLine (false);
    setColour (textColourId, juce::Colour (0xffededed));
    setColour (backgroundColourId, juce::Colour (0xff303234));
    setColour (outlineColourId, juce::Colour (0xff464646));
    setColour (highlightedTextColourId, juce::Colour (0xffaaaaaa));
    setColour (highlightColourId, juce::Colour (ControlArtwork::accent));
    setColour (juce::CaretComponent::caretColourId, juce::Colour (ControlArtwork::accent));
    setJustification (juce::Justification::centred);
    addListener (this);
}

xTextbox::~xTextbox()
{
    removeListener (this);
}

void xTextbox::setParam (Cparam* newParam)
{
    bind (newParam);
}

void xTextbox::setParamReadOnly (Cparam* newParam)
{
    // Clearing a read-only binding does not restore the editable state or the colours.
    if (newParam == nullptr)
    {
        param = nullptr;
        return;
    }

    setReadOnly (true);
    setCaretVisible (false);
    setColour (highlightColourId, juce::Colours::transparentBlack);
    setColour (highlightedTextColourId, juce::Colour (ControlArtwork::accent));
    bind (newParam);
}

void xTextbox::bind (Cparam* newParam)
{
    param = newParam;
    if (param == nullptr)
        return;

    jassert (param->isParam());
    // Until the first non-null bind, busy stays true and commit does nothing.
    busy = false;
    showParameterText (false);
    setVisible (true);
}

void xTextbox::update()
{
    if (param != nullptr)
        showParameterText (false);
}

void xTextbox::setShowUnit (bool shouldShowUnit)
{
    showUnit = shouldShowUnit;
    update();
}

juce::String xTextbox::parameterText() const
{
    if (param == nullptr)
        return {};

    const bool isString = param->getType() == ParamType::String;
    // String parameters allow maxStep+1 characters (maxStep 11 gives 12). Other types use
    // numberTextCapacity.
    auto text = TreeText::formatParam (*param, isString ? param->getMaxStep() + 1 : numberTextCapacity);

    // A unit of 0 or less adds no unit text.
    if (showUnit && param->getUnit() >= 1)
        text += TreeText::unitText (param->getUnit());

    return text;
}

void xTextbox::showParameterText (bool notify)
{
    shownText = parameterText();
    // shownText is updated first, so an unchanged field compares equal in commit.
    setText (shownText, notify);
}

void xTextbox::commit()
{
    // Read-only boxes and boxes that are still busy never write the parameter.
    if (param == nullptr || busy || isReadOnly())
        return;

    const auto typed = getText();
    // An exact match with the last shown text counts as no edit, so focus changes alone write
    // nothing.
    if (typed == shownText)
        return;

    // A typed name is the name itself (a leading '\' included); other types
    // read the text as a value.
    const auto bytes = TreeText::toBytes (typed);
    if (param->getType() == ParamType::String)
        param->setString (bytes.data(), static_cast<int> (bytes.size()));
    else
        param->parseValue (bytes.data(), static_cast<int> (bytes.size()));
    // The parameter's own text replaces what was typed, with notification this time.
    showParameterText (true);
}

void xTextbox::textEditorReturnKeyPressed (juce::TextEditor&)
{
    commit();
}

void xTextbox::textEditorFocusLost (juce::TextEditor&)
{
    commit();
}

void xTextbox::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    // Escape throws the edit away by showing the parameter's text again.
    if (param != nullptr)
        showParameterText (false);
}
