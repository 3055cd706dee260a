#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The value bubble of a bound slider: JUCE's slider popup bubble without its
    hide timer. The owning slider creates it once, then only moves, shows and
    hides it (see BoundSlider).

    GUI thread only. The owner slider must outlive the bubble (it owns it). */
class PopupDisplayComponent : public juce::BubbleComponent
{
public:
    explicit PopupDisplayComponent (juce::Slider& ownerSlider);

    /** Sets the text and points the bubble at the owner slider. */
    void updatePosition (const juce::String& newText);

    const juce::String& getText() const noexcept { return text; }

    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics& g, int width, int height) override;

private:
    juce::Slider& owner;
    juce::Font font;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupDisplayComponent)
};

/** The same bubble for xFader (xRotary uses PopupDisplayComponent). */
class FaderPopupDisplayComponent : public PopupDisplayComponent
{
public:
    using PopupDisplayComponent::PopupDisplayComponent;
};
