#include "views/PlaceholderView.h"

PlaceholderView::PlaceholderView (const juce::String& caption, int width, int height)
    : juce::Component (caption)
{
    setSize (width, height);
}

void PlaceholderView::handleChange (const ChangeRecord&)
{
}

void PlaceholderView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.setColour (juce::Colour (0xff3e3e3e));
    g.drawRect (getLocalBounds(), 2);
    g.setColour (juce::Colour (0xff5a5a5a));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    g.drawFittedText (getName(), getLocalBounds().reduced (8), juce::Justification::centred, 2);
}
