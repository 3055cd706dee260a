/*
 * Keeps the editor's one command manager in a function-local static pointer, created lazily by get
 * and released by destroy.
 */
#include "app/shell/MainCommandManager.h"

#include <memory>

namespace
{
    std::unique_ptr<juce::ApplicationCommandManager>& instance()
    {
        static std::unique_ptr<juce::ApplicationCommandManager> manager;
        return manager;
    }
}

juce::ApplicationCommandManager& MainCommandManager::get()
{
    auto& manager = instance();
    if (manager == nullptr)
        manager = std::make_unique<juce::ApplicationCommandManager>();
    return *manager;
}

bool MainCommandManager::exists() noexcept
{
    return instance() != nullptr;
}

void MainCommandManager::destroy()
{
    instance().reset();
}

bool MainCommandManager::saveKeys (const juce::File& keysFile)
{
    // Checked first so that saving never creates an empty manager just to write its mappings.
    if (! exists())
        return false;

    // Only mappings that differ from the defaults are written.
    const auto xml = get().getKeyMappings()->createXml (true);
    return xml != nullptr && keysFile.getParentDirectory().createDirectory() && xml->writeTo (keysFile);
}

bool MainCommandManager::loadKeys (const juce::File& keysFile)
{
    if (! keysFile.existsAsFile())
        return false;

    const auto xml = juce::parseXML (keysFile);
    // Unlike saveKeys, this creates the manager when none exists.
    return xml != nullptr && get().getKeyMappings()->restoreFromXml (*xml);
}
