/*
 * Builds the main window's title from the mixer's connection state and renames the one registered
 * window. The window is held through a SafePointer, so after it is deleted getWindow returns null
 * and refresh does nothing.
 */
#include "app/shell/MainWindowTitle.h"
#include "app/controls/TreeText.h"

#include "model/Clocal.h"
#include "model/LinkStatus.h"
#include "model/Model.h"

namespace
{
    juce::Component::SafePointer<juce::Component> registeredWindow;

    juce::String textOf (const Cparam* p)
    {
        // A null parameter gives an empty text; node text goes through the tree's display
        // decoding.
        return p != nullptr ? TreeText::toDisplay (p->getString().c_str()) : juce::String();
    }
}

juce::String MainWindowTitle::initial()
{
    return "Vorna Edit ";
}

juce::String MainWindowTitle::forConnection (bool connected, const juce::String& mixerName, const juce::String& address)
{
    if (connected)
        return initial() + "[" + mixerName + ", IP: " + address + "]";
    return initial() + "[Device: (Not Connected)]";
}

juce::String MainWindowTitle::current()
{
    const auto* local = getLocalRoot();
    // A missing local root, setup or network node gives the not-connected title.
    if (local == nullptr || local->setup == nullptr || local->setup->network == nullptr)
        return forConnection (false, {}, {});

    const auto& network = *local->setup->network;
    // The name and address are passed even when not connected, but forConnection shows them only
    // when connected.
    return forConnection (isMixerConnected(), textOf (network.xname), textOf (network.ipaddr));
}

void MainWindowTitle::setWindow (juce::Component* mainWindow) noexcept
{
    registeredWindow = mainWindow;
}

juce::Component* MainWindowTitle::getWindow() noexcept
{
    return registeredWindow.getComponent();
}

void MainWindowTitle::refresh()
{
    if (auto* w = registeredWindow.getComponent())
        w->setName (current());
}
