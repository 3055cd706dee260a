#include "app/controls/PopupDisplayComponent.h"

#include <cmath>

PopupDisplayComponent::PopupDisplayComponent (juce::Slider& ownerSlider)
    : owner (ownerSlider),
      font (ownerSlider.getLookAndFeel().getSliderPopupFont (ownerSlider))
{
    setAlwaysOnTop (true);
    setAllowedPlacement (owner.getLookAndFeel().getSliderPopupPlacement (owner));
    setLookAndFeel (&owner.getLookAndFeel());
}

void PopupDisplayComponent::updatePosition (const juce::String& newText)
{
    text = newText;
    BubbleComponent::setPosition (&owner);

    // Where the bubble has no room beside its slider (a slider at the edge of
    // the screen) it can land under the pointer. The pointer would then leave
    // the slider for the bubble, which hides it, and enter again, which shows
    // it: an endless flicker. Such a bubble moves clear of the pointer.
    if (isOnDesktop())
    {
        const auto mouse = juce::Desktop::getMousePosition();
        if (getScreenBounds().expanded (2).contains (mouse))
        {
            const int above = mouse.y - 6 - getHeight();
            setTopLeftPosition (getX(), above >= 0 ? above : mouse.y + 20);
        }
    }
    repaint();
}

void PopupDisplayComponent::getContentSize (int& width, int& height)
{
    width = static_cast<int> (std::ceil (font.getStringWidthFloat (text))) + 18;
    height = static_cast<int> (font.getHeight() * 1.6f);
}

void PopupDisplayComponent::paintContent (juce::Graphics& g, int width, int height)
{
    g.setFont (font);
    g.setColour (owner.findColour (juce::TooltipWindow::textColourId, true));
    g.drawFittedText (text, juce::Rectangle<int> (width, height), juce::Justification::centred, 1);
}
