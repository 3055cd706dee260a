/*
 * Lets the user choose which routing sections a scene load recalls, and then starts the load. Each
 * toggle shows and writes one recall-scope switch in routing.recalscope, in page order. "Select
 * All" writes all six switches at once. "Load" checks the switches, closes the enclosing call-out
 * box and calls onLoad. The toggles take their state from the switches only once, at construction.
 */
#include "views/routing/RoutingPresetSelect.h"

#include "views/routing/RoutingTable.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "model/Clocal.h"
#include "model/Cparam.h"

namespace
{
    constexpr int headingHeight = 20;
    constexpr int lineHeight = 22;
}

RoutingPresetSelect::RoutingPresetSelect (Croutnode& r)
    : routing (r)
{
    setName ("RoutingPresetSelect");
    const juce::Colour accent (DefaultLookAndFeel::accent);

    for (int i = 0; i < numSections; ++i)
    {
        sections[i] = std::make_unique<juce::ToggleButton> (RoutingTable::pageName (i));
        // Any nonzero step counts as on.
        sections[i]->setToggleState (routing.recalscope[i]->getStep() != 0, juce::dontSendNotification);
        sections[i]->addListener (this);
        addAndMakeVisible (*sections[i]);
    }

    selectAll.setColour (juce::ToggleButton::textColourId, accent);
    selectAll.setColour (juce::ToggleButton::tickColourId, accent);
    selectAll.addListener (this);
    addAndMakeVisible (selectAll);

    load.setColour (juce::TextButton::textColourOffId, accent);
    load.addListener (this);
    addAndMakeVisible (load);

    setSize (selectorWidth, selectorHeight);
}

RoutingPresetSelect::~RoutingPresetSelect() = default;

bool RoutingPresetSelect::anySectionOn() const noexcept
{
    // This reads the switches themselves rather than the toggles. All six at zero means no load.
    for (auto* s : routing.recalscope)
        if (s->getStep() != 0)
            return true;
    return false;
}

void RoutingPresetSelect::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (DefaultLookAndFeel::arial (14.0f, true));
    g.drawText ("I/O Preset", 4, 0, getWidth() - 8, headingHeight, juce::Justification::centredLeft, false);
}

void RoutingPresetSelect::resized()
{
    // The heading takes the top 20 px, followed by six 22 px lines. That puts Select All at y = 20
    // + 132 = 152, and Load 4 px above the bottom at 204 - 22 - 4 = 178.
    int y = headingHeight;
    for (auto& s : sections)
    {
        s->setBounds (2, y, getWidth() - 4, lineHeight);
        y += lineHeight;
    }
    selectAll.setBounds (2, y, getWidth() - 4, lineHeight);
    load.setBounds (4, getHeight() - lineHeight - 4, getWidth() - 8, lineHeight);
}

void RoutingPresetSelect::buttonClicked (juce::Button* button)
{
    if (button == &selectAll)
    {
        const bool on = selectAll.getToggleState();
        // Each switch is written as 1 or 0. The toggles are updated without notification, so this
        // loop does not call buttonClicked again for each section.
        for (int i = 0; i < numSections; ++i)
        {
            routing.recalscope[i]->setStep (on ? 1 : 0);
            sections[i]->setToggleState (on, juce::dontSendNotification);
        }
        return;
    }

    if (button == &load)
    {
        // With nothing selected, the box stays open and nothing loads.
        if (! anySectionOn())
            return;
        // The box deletes this selector once dismissed: keep the callback.
        auto start = onLoad;
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
        if (start != nullptr)
            start();
        return;
    }

    // Any other button must be one of the section toggles, and its new state goes to the matching
    // switch.
    for (int i = 0; i < numSections; ++i)
        if (button == sections[i].get())
            routing.recalscope[i]->setStep (sections[i]->getToggleState() ? 1 : 0);
}
