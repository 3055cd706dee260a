/*
 * Wires up the Setup window. The tabbed component adds each page with a tab button carrying an
 * iButton icon, keeps each icon's toggle state matching the current tab, and passes every tab
 * change to its owning SetupModule. SetupModule adds the seven pages in fixed order. After
 * construction, each tab change resets the network preference copy from the mixer, reformats the
 * address texts and lays out the page now showing.
 */
#include "views/setup/SetupModule.h"
#include "views/setup/SetupIcons.h"

#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/Croot.h"
#include "model/Model.h"

//==============================================================================
SetupModuleTabbedComponent::SetupModuleTabbedComponent (SetupModule& owner)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop), module (owner)
{
    setTabBarDepth (tabBarDepth);
    setOutline (0);
}

SetupModuleTabbedComponent::~SetupModuleTabbedComponent()
{
    // The tab buttons own and delete the icons, so only the listener link is removed here.
    for (auto& icon : icons)
        if (icon != nullptr)
            icon->removeListener (this);
}

void SetupModuleTabbedComponent::addPage (const juce::String& name, juce::Component& page)
{
    // Read before addTab, so it is the index the new tab gets.
    const int tab = getNumTabs();
    addTab (name, juce::Colour (SetupModule::tabColour), &page, false);
    // Only the first numTabs pages get an icon; any later page gets a plain tab.
    if (tab >= numTabs)
        return;

    // The tab button takes the icon and deletes it with itself.
    auto* icon = new iButton();
    icon->setImages (SetupIcons::tabIcon (tab, false), SetupIcons::tabIcon (tab, true));
    icon->setSize (iconSize, iconSize);
    icon->addListener (this);
    getTabbedButtonBar().getTabButton (tab)->setExtraComponent (icon, juce::TabBarButton::beforeText);
    icons[(size_t) tab] = icon;
    // Adding the first tab can make it current, so every icon state is set again.
    setIconStates();
}

void SetupModuleTabbedComponent::setIconStates()
{
    const int current = getCurrentTabIndex();
    for (int t = 0; t < numTabs; ++t)
        if (icons[(size_t) t] != nullptr)
            icons[(size_t) t]->setToggleState (t == current, juce::dontSendNotification);
}

iButton* SetupModuleTabbedComponent::getIcon (int tab) const noexcept
{
    return tab >= 0 && tab < numTabs ? icons[(size_t) tab] : nullptr;
}

void SetupModuleTabbedComponent::buttonClicked (juce::Button* button)
{
    // A click on an icon selects its tab; the tab change itself then runs currentTabChanged.
    for (int t = 0; t < numTabs; ++t)
        if (button == icons[(size_t) t])
            setCurrentTabIndex (t);
    // A click on the current tab's icon changes no tab; the icons still show it.
    setIconStates();
}

void SetupModuleTabbedComponent::currentTabChanged (int, const juce::String&)
{
    // The broadcaster argument is ignored by the module; only the call matters.
    module.changeListenerCallback (&getTabbedButtonBar());
}

//==============================================================================
SetupModule::SetupModule (juce::Component& connection, juce::Component& ap, juce::Component& wlan, juce::Component& lan,
                          juce::Component& audioMidi, juce::Component& monitor, juce::Component& guiPrefs)
    : juce::Component ("SetupModule")
{
    tabs.addPage ("Connection", connection);
    tabs.addPage ("AP", ap);
    tabs.addPage ("WLAN", wlan);
    tabs.addPage ("LAN", lan);
    tabs.addPage ("Audio/Midi", audioMidi);
    tabs.addPage ("Monitor", monitor);
    tabs.addPage ("GUI Prefs", guiPrefs);
    addAndMakeVisible (tabs);
    // Set only after all seven pages are added, so changeListenerCallback does nothing while tabs
    // are still being added.
    built = true;
    setSize (moduleWidth, moduleHeight);
}

SetupModule::~SetupModule() = default;

void SetupModule::showPage (int index)
{
    // An index outside the tab range is ignored and the current tab stays.
    if (index >= 0 && index < tabs.getNumTabs())
        tabs.setCurrentTabIndex (index);
}

void SetupModule::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (! built)
        return;

    buildModel();
    auto& setup = *getLocalRoot()->setup;
    // The network pages edit the copy: each visit starts from the mixer's values.
    setup.prefs->copyValuesFrom (*getMixerRoot()->prefs);
    // Runs after the copy is reset, so the address texts come from the values just copied.
    setup.network->formatLanAddresses();
    setup.network->formatIsAddresses();

    // The size may be unchanged, so setBounds alone would not lay it out.
    if (auto* page = tabs.getCurrentContentComponent())
        page->resized();

    // Keeps the icon toggles in line with a tab changed through the tab bar rather than an icon.
    tabs.setIconStates();
}

void SetupModule::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (tabColour));
}

void SetupModule::resized()
{
    // The 2 px margin leaves a border of the painted tab colour around the tabs.
    tabs.setBounds (getLocalBounds().reduced (2));
}
