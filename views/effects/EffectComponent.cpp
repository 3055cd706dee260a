/*
 * Window content for one effect unit: it lays three borrowed parts side by side (left strip,
 * editor, right strip) inside a painted frame. Null parts are skipped in both the constructor and
 * resized, and the destructor detaches all children so the parts can be shown again in a later
 * window.
 */
#include "views/effects/EffectComponent.h"

#include "views/effects/Cfxinfobox.h"
#include "views/effects/EffectContent.h"

EffectComponent::EffectComponent (int unitIndex, Cfxinfobox* buttonStrip, EffectContent* ed, Cfxinfobox* meterStrip)
    : unit (unitIndex), left (buttonStrip), editor (ed), right (meterStrip)
{
    setName ("EffectComponent");
    for (auto* c : { static_cast<juce::Component*> (left), static_cast<juce::Component*> (editor), static_cast<juce::Component*> (right) })
        if (c != nullptr)
            addAndMakeVisible (c);
    setSize (contentWidth, contentHeight);
}

EffectComponent::~EffectComponent()
{
    // The parts outlive the window.
    removeAllChildren();
}

void EffectComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff3e3e3e));
    g.setColour (juce::Colour (0xff606060));
    g.drawRect (getLocalBounds(), 2);
}

void EffectComponent::resized()
{
    // Drawn inside the window's content area (about 852 x 218 under the title bar).
    const int h = getHeight();
    if (left != nullptr)
        left->setBounds (2, 0, 50, h - 2);
    if (editor != nullptr)
        editor->setBounds (50, 4, juce::jmax (0, getWidth() - 96), juce::jmax (0, h - 8));
    if (right != nullptr)
        right->setBounds (getWidth() - 46, 0, 44, h - 2);
}
