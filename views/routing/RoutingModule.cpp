/*
 * Hosts the routing pages in tabs, next to load and save buttons for routing scenes. Only pages
 * that the model family has and that were passed in become tabs; the pages are not owned and are
 * taken out of the tabs on destruction. A tab change made by the user sets the default-tap
 * selection to step 0 and sets the shown page's recalscope switch to 1 and all others to 0. The
 * module listens for keys on its top-level window so that plain Shift+Left/Right steps through the
 * tabs. Load opens a section chooser in a callout, whose onLoad asks the file chooser for a scene;
 * save asks for a file at once.
 */
#include "views/routing/RoutingModule.h"

#include "views/routing/RoutingPresetSelect.h"
#include "views/routing/RoutingTable.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "files/Cpreset.h"
#include "model/Clocal.h"
#include "model/Cparam.h"
#include "model/Model.h"

namespace
{
    constexpr juce::uint32 moduleBackground = 0xff3e3e3e;
    constexpr int headingX = 604;
    constexpr int presetsX = 712;

    // buildModel is called before the local root is dereferenced.
    Croutnode& routingNode() { buildModel(); return *getLocalRoot()->routing; }
}

RoutingModule::RoutingModule (Routing* const* pages, int modelFamily, Cpreset* p, Cpresetselect::Chooser c)
    : presets (p), chooser (std::move (c))
{
    setName ("RoutingModule");

    for (int i = 0; i < Routing::numPages; ++i)
        if (RoutingTable::hasPage (i, modelFamily) && pages[i] != nullptr)
            tabs.addPage (i, pages[i]);
    addAndMakeVisible (tabs);
    // The first tab shows without a user's choice: it changes no setting.
    handledTab = tabs.getCurrentTabIndex();
    // The listener is added only after handledTab is set, so the first tab is never treated as a
    // user's choice.
    tabs.getTabbedButtonBar().addChangeListener (this);

    for (auto* b : { &loadButton, &saveButton })
    {
        b->addListener (this);
        addAndMakeVisible (*b);
    }
    loadButton.setTooltip ("Load a routing scene: choose its sections");
    saveButton.setTooltip ("Save the routing as a scene file");

    setSize (moduleWidth, moduleHeight);
}

RoutingModule::~RoutingModule()
{
    // The listener is taken off the window so the window keeps no pointer to a module that is
    // gone.
    if (keyWindow != nullptr)
        keyWindow->removeKeyListener (this);
    tabs.getTabbedButtonBar().removeChangeListener (this);
    // The pages belong to the main component: they must not go with the tabs.
    tabs.clearTabs();
}

//==============================================================================
void RoutingModule::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (moduleBackground));
    g.setColour (juce::Colour (DefaultLookAndFeel::accent));
    g.setFont (DefaultLookAndFeel::arial (15.0f, true));
    // The heading fills x 604-708 in the tab strip, just left of the presets column.
    g.drawText ("I/O patching", headingX, 2, presetsX - headingX - 4, RoutingModuleTabbedComponent::tabDepth,
                juce::Justification::centredLeft, false);
    g.setFont (DefaultLookAndFeel::arial (12.0f, true));
    g.drawText ("Presets", presetsX, 2, 160, 14, juce::Justification::centredLeft, false);
}

void RoutingModule::resized()
{
    tabs.setBounds (getLocalBounds().reduced (2));
    // Load sits at x 712 and save at x 796, under the "Presets" caption drawn at y 2-16.
    loadButton.setBounds (presetsX, 18, 78, 22);
    saveButton.setBounds (presetsX + 84, 18, 78, 22);
}

//==============================================================================
bool RoutingModule::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Only plain Shift counts; any other modifier lets the key pass through.
    if (! mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;

    const int current = tabs.getCurrentTabIndex();
    if (key.isKeyCode (juce::KeyPress::leftKey))
    {
        // Shift+Left on the first tab is still used up, even though nothing changes.
        if (current > 0)
            tabs.setCurrentTabIndex (current - 1);
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::rightKey))
    {
        if (current + 1 < tabs.getNumTabs())
            tabs.setCurrentTabIndex (current + 1);
        return true;
    }
    return false;
}

bool RoutingModule::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Keys from the top-level window arrive here, so tab stepping works wherever the focus is.
    return keyPressed (key);
}

void RoutingModule::parentHierarchyChanged()
{
    listenToWindowKeys();
}

void RoutingModule::listenToWindowKeys()
{
    // A module without a parent is its own top-level component and counts as having no window.
    auto* top = getTopLevelComponent();
    if (top == this)
        top = nullptr;
    // When the window is the same, nothing is registered again, so repeated hierarchy changes do
    // not add the listener twice.
    if (top == keyWindow.getComponent())
        return;

    if (keyWindow != nullptr)
        keyWindow->removeKeyListener (this);
    keyWindow = top;
    if (keyWindow != nullptr)
        keyWindow->addKeyListener (this);
}

//==============================================================================
void RoutingModule::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const int tab = tabs.getCurrentTabIndex();
    // Repeated broadcasts for the same tab, and tab -1, are ignored.
    if (tab == handledTab || tab < 0)
        return;
    handledTab = tab;

    auto& routing = routingNode();
    routing.routtapsel->setStep (0);

    // The switch of the page the tab shows, also where tabs and pages differ in number.
    const int page = tabs.pageOfTab (tab);
    for (int i = 0; i < Routing::numPages; ++i)
        routing.recalscope[i]->setStep (i == page ? 1 : 0);
}

void RoutingModule::buttonClicked (juce::Button* button)
{
    if (button == &loadButton)
        showSectionChooser();
    else if (button == &saveButton)
        saveRoutingScene();
}

void RoutingModule::showSectionChooser()
{
    auto chooserBox = std::make_unique<RoutingPresetSelect> (routingNode());
    // The callout can outlive the module; if the module is gone by then, the load is skipped.
    chooserBox->onLoad = [self = juce::Component::SafePointer<RoutingModule> (this)]
    {
        if (self != nullptr)
            self->loadRoutingScene();
    };
    // The callout takes ownership of the chooser box; with no parent component it opens on the
    // desktop.
    juce::CallOutBox::launchAsynchronously (std::move (chooserBox), loadButton.getScreenBounds(), nullptr);
}

void RoutingModule::saveRoutingScene()
{
    // Nothing happens without a preset store or a file chooser.
    if (presets == nullptr || chooser == nullptr)
        return;
    chooser (FileDialogs::saveRoutingScene, Cpreset::getStartFolder(),
             [p = presets] (const juce::File& chosen) { p->saveRoutingScene (chosen); });
}

void RoutingModule::loadRoutingScene()
{
    if (presets == nullptr || chooser == nullptr)
        return;
    chooser (FileDialogs::loadRoutingScene, Cpreset::getStartFolder(),
             [p = presets] (const juce::File& chosen) { p->loadRoutingScene (chosen); });
}
