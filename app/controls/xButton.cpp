/*
 * A text toggle tied to one parameter. setParam and update show the step through ToggleBinding. A
 * press toggles a parameter with at most two positions. An owner can call click to toggle any
 * bound parameter and redraw it. paintButton picks the on or off colour from the toggle state.
 */
#include "app/controls/xButton.h"
#include "app/controls/ControlArtwork.h"
#include "app/controls/ToggleBinding.h"

#include "model/Cparam.h"

namespace
{
    // Parameters with more positions than this are not toggled by a press here.
    constexpr int maxTogglePositions = 2;
}

xButton::xButton()
    : xButton (juce::Colour (ControlArtwork::accent))
{
}

xButton::xButton (juce::Colour onColour)
{
    setName ("xButton");
    // The click fires on mouse press, not on release.
    setTriggeredOnMouseDown (true);
    setColour (buttonColourId, juce::Colour (0xff8a8a8a));
    setColour (buttonOnColourId, onColour);
    setColour (textColourOnId, onColour);
    setColour (textColourOffId, juce::Colour (0xffededed));
}

xButton::~xButton()
{
    removeListener (this);
}

void xButton::setParam (Cparam* newParam)
{
    param = newParam;
    ToggleBinding::bind (*this, *this, param, ToggleBinding::Rule::stepIsOne);
}

void xButton::update()
{
    ToggleBinding::show (*this, param, ToggleBinding::Rule::stepIsOne);
}

void xButton::click()
{
    if (param == nullptr)
        return;

    param->toggle();
    // Toggling alone does not change the shown state, so the step is shown again here.
    update();
}

void xButton::buttonClicked (juce::Button*)
{
    if (param != nullptr && param->numPositions() <= maxTogglePositions)
        param->toggle();
}

void xButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    auto& lf = getLookAndFeel();
    // The background follows the toggle state set by update, not the raw click.
    const auto colour = findColour (getToggleState() ? buttonOnColourId : buttonColourId);
    lf.drawButtonBackground (g, *this, colour, isMouseOver, isButtonDown);
    lf.drawButtonText (g, *this, isMouseOver, isButtonDown);
}

void xButton::colourChanged()
{
    // paintButton reads the colour ids on every paint, so a colour change only needs a repaint.
    repaint();
}
