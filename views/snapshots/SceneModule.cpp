/*
 * Builds the Snapshots window's content: a tabbed component with its tab bar on the left holds the
 * snapshot page, and the module listens to that bar so that a tab change repaints it.
 */
#include "views/snapshots/SceneModule.h"

SceneModule::SceneModuleTabbedComponent::SceneModuleTabbedComponent()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtLeft)
{
    // The tabs take 14 px on the left; with no outline or indent, the rest of the width goes to
    // the page.
    setTabBarDepth (SceneModule::tabDepth);
    setOutline (0);
    setIndent (0);
}

SceneModule::SceneModule (juce::Component& snapshotPage)
{
    setName ("SceneModule");
    tabs.addTab ("Snapshots", juce::Colour (0xff515050), &snapshotPage, false);
    tabs.getTabbedButtonBar().addChangeListener (this);
    addAndMakeVisible (tabs);
    setSize (720, 538);
}

SceneModule::~SceneModule()
{
    tabs.getTabbedButtonBar().removeChangeListener (this);
}

void SceneModule::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}

void SceneModule::resized()
{
    tabs.setBounds (getLocalBounds());
}

void SceneModule::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint();
}
