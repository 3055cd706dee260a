/*
 * A drop-down list tied to one parameter through item indices. addParamItems fills the items from
 * an Enum's words. setParam, or setParamWithoutListener, binds the list and selects the step's
 * item without notification. Picking an item writes its index to the parameter. Items must exist
 * before binding, because update maps the step through them.
 */
#include "app/controls/xCombobox.h"
#include "app/controls/TreeText.h"

#include "model/Cparam.h"

xCombobox::xCombobox()
    : juce::ComboBox ("xCombobox")
{
    setColour (outlineColourId, juce::Colour (0xff464646));
    setColour (backgroundColourId, juce::Colour (0xff111111));
    setColour (textColourId, juce::Colour (0xffaaaaaa));
    setColour (arrowColourId, juce::Colour (0xfffc8000));
}

xCombobox::~xCombobox()
{
    removeListener (this);
}

void xCombobox::setParam (Cparam* newParam)
{
    // The combobox listens to itself only when a parameter is bound.
    setParamWithoutListener (newParam);
    if (param != nullptr)
        addListener (this);
}

void xCombobox::setParamWithoutListener (Cparam* newParam)
{
    param = newParam;
    if (param == nullptr)
        return;

    jassert (param->isParam());
    update();
    setVisible (true);
}

void xCombobox::update()
{
    if (param == nullptr)
        return;

    const int step = param->getStep();
    // With five items, step 2 selects the item at index 2 (id 3 when addParamItems filled them).
    // Step 7 gives id 0, which deselects.
    setSelectedId (juce::isPositiveAndBelow (step, getNumItems()) ? getItemId (step) : 0, juce::dontSendNotification);
}

void xCombobox::addParamItems (const Cparam& enumParam)
{
    // The list is cleared before the type check, so a non-Enum parameter or one without words
    // leaves it empty.
    clear (juce::dontSendNotification);

    const auto& d = enumParam.getDefinition();
    if (d.type != ParamType::Enum || d.words == nullptr)
        return;

    // maxStep is inclusive, so maxStep 4 gives five items with ids 1 to 5.
    for (int i = 0; i <= d.maxStep; ++i)
    {
        const auto word = TreeText::toDisplay (d.words[i]);
        addItem (word.isEmpty() ? juce::String (" ") : word, i + 1);   // JUCE refuses empty items
    }
}

void xCombobox::comboBoxChanged (juce::ComboBox*)
{
    const int index = getSelectedItemIndex();
    // Index -1 means nothing is selected, and then the parameter is not written.
    if (param != nullptr && index >= 0)
        param->setStep (index);
}
