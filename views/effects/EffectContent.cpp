/*
 * Base effect editor: show() stores the unit, page and effect number and repaints, and paint draws
 * only that effect's name, centred on a dark background; derived editors override the two
 * virtuals.
 */
#include "views/effects/EffectContent.h"

#include "model/FxCatalogue.h"

EffectContent::EffectContent (int unitIndex) : unit (unitIndex)
{
    setName ("EffectContent");
    setSize (panelWidth, panelHeight);
}

// Ignores every record here; editors that show live values override it.
void EffectContent::handleChange (const ChangeRecord&)
{
}

void EffectContent::show (int unitIndex, int page, int effectNumber)
{
    unit = unitIndex;
    layer = page;
    effect = effectNumber;
    repaint();
}

void EffectContent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1a1a1a));
    g.setColour (juce::Colour (0xff8a8a8a));
    g.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
    g.drawText (fxTypeName (effect), getLocalBounds(), juce::Justification::centred);
}
