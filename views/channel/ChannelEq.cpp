/*
 * Switches the EQ tab between the parametric and graphic pages by rebuilding the tab bar for each
 * strip, and keeps the current tab and the strip's mode step matched both ways. setChannel
 * rebuilds the tabs, tabChosen writes a tab the user picks to the mode, and handleChange moves the
 * tab when a mode record arrives. The rebinding flag marks tab changes this code makes itself, so
 * they never reach the mode parameter.
 */
#include "views/channel/ChannelEq.h"

#include "views/channel/ChannelGeq.h"
#include "views/channel/ChannelPeq.h"

#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/Model.h"

namespace
{
    constexpr juce::uint32 background = 0xff212121;
    constexpr juce::uint32 channelTabColour = 0xff3e3e3e;

    // Returns nullptr for no root, an index outside the strips, or a strip without an equaliser or
    // mode; a non-null result is what gives a strip the graphic tabs.
    Cparam* modeOf (int index)
    {
        auto* r = getMixerRoot();
        if (r == nullptr || index < 0 || index >= Cchannel::numStrips)
            return nullptr;
        auto* eq = r->strips[index]->eq;
        return eq != nullptr ? eq->mode : nullptr;
    }
}

ChannelEq::ChannelEq()
    : parametric (std::make_unique<ChannelPeq>()),
      graphic (std::make_unique<ChannelGeq>())
{
    setName ("EQ");
    tabs.setTabBarDepth (tabDepth);
    tabs.setOutline (0);
    addAndMakeVisible (tabs);
}

ChannelEq::~ChannelEq()
{
    // clearTabs changes the current tab, which calls tabChosen; the flag keeps that from writing a
    // mode during destruction.
    rebinding = true;
    tabs.clearTabs();
}

bool ChannelEq::hasGraphic() const noexcept
{
    return modeOf (index) != nullptr;
}

void ChannelEq::setChannel (int newIndex)
{
    // The flag is held for the whole rebind because adding, removing and selecting tabs all fire
    // currentTabChanged.
    const juce::ScopedValueSetter<bool> quiet (rebinding, true);
    index = newIndex;
    parametric->setChannel (index);

    if (hasGraphic())
    {
        graphic->setChannel (index);
        if (tabs.getNumTabs() == 0)
            tabs.addTab ("PEQ", juce::Colours::black, parametric.get(), false);
        if (tabs.getNumTabs() == 1)
        {
            tabs.addTab ("GEQ", juce::Colours::black, graphic.get(), false);
            tabs.addTab ("ZEQ", juce::Colours::black, graphic.get(), false);
        }
        tabs.setTabBackgroundColour (0, juce::Colours::black);
        showTab (modeOf (index)->getStep());
        return;
    }

    while (tabs.getNumTabs() > 1)
        tabs.removeTab (tabs.getNumTabs() - 1);
    auto* r = getMixerRoot();
    const bool hasEq = r != nullptr && index >= 0 && index < Cchannel::numStrips && r->strips[index]->eq != nullptr;
    if (! hasEq)
    {
        tabs.clearTabs();
        return;
    }
    if (tabs.getNumTabs() == 0)
        tabs.addTab ("PEQ", juce::Colour (channelTabColour), parametric.get(), false);
    tabs.setTabBackgroundColour (0, juce::Colour (channelTabColour));
    showTab (0);
}

void ChannelEq::showTab (int tab)
{
    // With three tabs, a step of 5 selects tab 2; with no tabs the index asked for is 0.
    tabs.setCurrentTabIndex (juce::jlimit (0, juce::jmax (0, tabs.getNumTabs() - 1), tab));
}

void ChannelEq::tabChosen (int tab)
{
    // The tab is -1 when the bar has been emptied.
    if (rebinding || tab < 0)
        return;
    if (auto* mode = modeOf (index))
    {
        mode->setStep (tab);   // clamped; sent only when it changes
        if (tab >= 1)
            graphic->setChannel (index);
        else
            parametric->setChannel (index);
    }
}

void ChannelEq::handleChange (const ChangeRecord& record)
{
    parametric->handleChange (record);
    if (record.code == 'N' && record.pointer != nullptr)
        if (auto* mode = modeOf (index))
            if (record.pointer == mode && tabs.getNumTabs() == 3)
            {
                const juce::ScopedValueSetter<bool> quiet (rebinding, true);
                showTab (mode->getStep());
            }
    graphic->handleChange (record);
}

void ChannelEq::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
}

void ChannelEq::resized()
{
    tabs.setBounds (getLocalBounds());
}
