/*
 * Builds the six-button utility chooser and turns each click into an owner request to open a
 * window, looking the window index up by button position. The RTA button is refused with a warning
 * prompt while no mixer is connected. Whatever was clicked, the enclosing call-out box is then
 * dismissed.
 */
#include "views/mixer/Cutilityselect.h"

#include "link/Prompter.h"
#include "model/LinkStatus.h"

namespace
{
    // Window indices of the window registry, in button order.
    constexpr int windowOf[Cutilityselect::numButtons] = { 14, 5, 6, 7, 8, 9 };
    constexpr int rtaButton = 1;
}

Cutilityselect::Cutilityselect (MainSection::Owner& o)
    : owner (o)
{
    setName ("Cutilityselect");
    const char* texts[numButtons] = { "Meter", "RTA", "Buses", "DCAs", "User 1", "User 2" };
    for (int k = 0; k < numButtons; ++k)
    {
        buttons[k].setButtonText (texts[k]);
        buttons[k].addListener (this);
        addAndMakeVisible (buttons[k]);
    }
    setSize (defaultWidth, defaultHeight);
}

Cutilityselect::~Cutilityselect()
{
    for (auto& b : buttons)
        b.removeListener (this);
}

void Cutilityselect::buttonClicked (juce::Button* button)
{
    for (int k = 0; k < numButtons; ++k)
    {
        if (button != &buttons[k])
            continue;
        if (k == rtaButton && ! isMixerConnected())
        {
            PromptQuestion q;
            q.icon = PromptQuestion::Icon::warning;
            q.title = "RTA not available!";
            q.message = "Go online...";
            q.buttons = { "OK" };
            askUser (q, [] (int) {});
        }
        else
        {
            // The second argument asks for the window to be shown. The index comes from windowOf,
            // so reordering the texts means reordering that table too.
            owner.openWindow (windowOf[k], true);
        }
    }
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void Cutilityselect::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}

void Cutilityselect::resized()
{
    for (int k = 0; k < numButtons; ++k)
        buttons[k].setBounds (2, 3 + 32 * k, getWidth() - 4, 26);
}
