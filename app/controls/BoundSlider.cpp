#include "app/controls/BoundSlider.h"
#include "app/controls/TreeText.h"

#include "model/Cparam.h"


namespace
{
    /** The position range of a parameter: one slider unit per step. Every
        type but Int starts at step 0; an Int range may start below zero. */
    juce::Range<double> positionRange (const Cparam& p)
    {
        const int lowest = juce::jmin (p.getMinStep(), p.getMaxStep());
        const int highest = lowest + juce::jmax (1, p.numPositions() - 1);   // JUCE needs a non-empty range
        return { static_cast<double> (lowest), static_cast<double> (highest) };
    }

    int truncatedPosition (double value) noexcept
    {
        return static_cast<int> (juce::jlimit (-1.0e9, 1.0e9, value));
    }

    /** The text of a position, read without touching the bound parameter. */
    juce::String textOfPosition (const Cparam& p, int position)
    {
        return TreeText::formatParamAt (p, position);
    }
}

BoundSlider::BoundSlider (const juce::String& sliderName, SliderStyle style, BubbleKind bubbleKind)
    : juce::Slider (style, NoTextBox)
{
    setName (sliderName);
    setRange (0.0, unboundMaximum, 1.0);
    setSliderSnapsToMousePosition (false);
    setVelocityBasedMode (false);
    setVelocityModeParameters (fineSensitivity, 1, 0.0, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    addListener (this);

    if (bubbleKind == BubbleKind::fader)
        popup = std::make_unique<FaderPopupDisplayComponent> (*this);
    else
        popup = std::make_unique<PopupDisplayComponent> (*this);
}

BoundSlider::~BoundSlider()
{
    hideBubble();
    removeListener (this);
}

void BoundSlider::setParam (Cparam* newParam)
{
    param = newParam;
    if (param == nullptr)
        return;

    jassert (param->isParam());
    const auto range = positionRange (*param);
    setRange (range.getStart(), range.getEnd(), 1.0);
    setValue (param->getStep(), juce::dontSendNotification);
    setVisible (true);
}

void BoundSlider::update()
{
    if (param != nullptr)
        setValue (param->getStep(), juce::dontSendNotification);
}

void BoundSlider::setValueSilently (int position)
{
    setValue (position, juce::dontSendNotification);
}

bool BoundSlider::isBubbleShown() const noexcept
{
    return popup->isOnDesktop() && popup->isVisible();
}

//==============================================================================
void BoundSlider::sliderValueChanged (juce::Slider*)
{
    commitPosition (getValue());
}

void BoundSlider::commitPosition (double value)
{
    if (param != nullptr)
        param->setStep (truncatedPosition (value));
}

juce::String BoundSlider::getTextFromValue (double value)
{
    if (param == nullptr)
        return juce::Slider::getTextFromValue (value);

    return textOfPosition (*param, truncatedPosition (value)) + TreeText::unitText (param->getUnit());
}

//==============================================================================
void BoundSlider::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);
    showBubble();
}

void BoundSlider::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);
    hideBubble();
}

void BoundSlider::mouseDrag (const juce::MouseEvent& e)
{
    juce::Slider::mouseDrag (e);
    refreshBubble();
}

void BoundSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Slider::mouseWheelMove (e, wheel);
    refreshBubble();
}

void BoundSlider::showBubble()
{
    if (! popup->isOnDesktop())
        popup->addToDesktop (juce::ComponentPeer::windowIsTemporary
                             | juce::ComponentPeer::windowIgnoresKeyPresses
                             | juce::ComponentPeer::windowIgnoresMouseClicks);
    // Placed before it is mapped: mapped first, at its last place, it could
    // land under the pointer and take it from the slider for a moment.
    popup->updatePosition (getTextFromValue (getValue()));
    popup->setVisible (true);
}

void BoundSlider::refreshBubble()
{
    if (! isBubbleShown())
        return;

    // Showing a value never writes it: only a user change commits (hovering
    // must not send anything to the mixer).
    popup->updatePosition (getTextFromValue (getValue()));
}

void BoundSlider::hideBubble()
{
    popup->setVisible (false);
    if (popup->isOnDesktop())
        popup->removeFromDesktop();
}

void BoundSlider::paint (juce::Graphics& g)
{
    // A transparent thumb marks an invisible slider laid over artwork.
    if (findColour (thumbColourId).isTransparent())
        return;

    juce::Slider::paint (g);
}
