/*
 * A radio group of toggle buttons that mirrors one parameter's step. The constructor creates the
 * buttons and listens to them. setParam and update turn on the button whose index equals the step.
 * A click writes the clicked index back with setStep and then calls onSelect. resized lays the
 * buttons out in rows or columns, adding the gaps and column breaks that setGaps and
 * setColumnBreaks store.
 */
#include "app/controls/rButton.h"
#include "app/controls/TreeText.h"

#include "model/Cparam.h"

namespace
{
    // Every button shares this id, so JUCE turns the others off when one is turned on.
    constexpr int radioGroup = 1;
}

rButton::rButton (int count, bool isVertical, const char* const* labels, int buttonPitch, juce::Colour textColour)
    : vertical (isVertical), pitch (buttonPitch)
{
    // A count outside 0..maxButtons leaves numButtons at 0, so the group has no buttons and every
    // loop below does nothing.
    if (count < 0 || count > maxButtons)
        return;

    numButtons = count;
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = buttons[i];
        // Without labels, each button gets an empty text.
        b = std::make_unique<juce::ToggleButton> (labels != nullptr ? TreeText::toDisplay (labels[i]) : juce::String());
        b->setRadioGroupId (radioGroup, juce::dontSendNotification);
        b->setClickingTogglesState (true);
        b->setColour (juce::ToggleButton::textColourId, textColour);
        b->addListener (this);
        addAndMakeVisible (*b);
    }
}

rButton::~rButton()
{
    for (int i = 0; i < numButtons; ++i)
        buttons[i]->removeListener (this);
}

juce::ToggleButton* rButton::getButton (int index) const noexcept
{
    // Any index outside 0..numButtons-1 gives nullptr, so update does nothing for a step with no
    // button.
    return juce::isPositiveAndBelow (index, numButtons) ? buttons[index].get() : nullptr;
}

void rButton::setParam (Cparam* newParam)
{
    param = newParam;
    if (param == nullptr)
        return;

    jassert (param->isParam());
    update();
    setVisible (true);
}

void rButton::update()
{
    if (param == nullptr)
        return;

    if (auto* b = getButton (param->getStep()))
        b->setToggleState (true, juce::dontSendNotification);
}

void rButton::setActive (bool shouldBeActive)
{
    if (shouldBeActive)
    {
        update();
        setVisible (true);
    }
    else
    {
        for (int i = 0; i < numButtons; ++i)
            buttons[i]->setToggleState (false, juce::dontSendNotification);
    }

    setEnabled (shouldBeActive);
}

void rButton::setGaps (int firstIndex, int secondIndex, int size)
{
    gapIndex[0] = firstIndex;
    gapIndex[1] = secondIndex;
    gapSize = size;
    resized();
}

void rButton::setColumnBreaks (int firstIndex, int secondIndex, int offset)
{
    columnBreak[0] = firstIndex;
    columnBreak[1] = secondIndex;
    columnOffset = offset;
    resized();
}

int rButton::indexOf (const juce::Button* button) const noexcept
{
    for (int i = 0; i < numButtons; ++i)
        if (buttons[i].get() == button)
            return i;

    // A button that is not in the group gives numButtons, one past the last index.
    return numButtons;
}

void rButton::buttonClicked (juce::Button* button)
{
    const int index = indexOf (button);

    if (param != nullptr)
        param->setStep (index);

    if (onSelect)
        onSelect (index);
}

void rButton::paint (juce::Graphics&)
{
}

void rButton::resized()
{
    int offset = 0;
    int x = 0;

    for (int i = 0; i < numButtons; ++i)
    {
        // Because of the else-if, an index that is both a break and a gap only starts a column. A
        // break also sets offset to -pitch*i, which drops earlier gaps. For example, with pitch
        // 20, a break at 3 and columnOffset 40, button 3 goes to x 40, y 60-60=0, and button 4 to
        // y 20.
        if (i == columnBreak[0] || i == columnBreak[1])
        {
            offset = -pitch * i;
            x += columnOffset;
        }
        else if (i == gapIndex[0] || i == gapIndex[1])
        {
            // A gap moves this button and every later one in its column down. With pitch 20, a gap
            // at 2 of size 6 puts button 2 at y 46 and button 3 at y 66.
            offset += gapSize;
        }

        // Gaps and breaks only affect vertical groups; horizontal buttons use pitch alone.
        if (vertical)
            buttons[i]->setBounds (x, pitch * i + offset, getWidth(), rowHeight);
        else
            buttons[i]->setBounds (pitch * i, 0, pitch, getHeight());
    }
}
