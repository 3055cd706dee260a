#include "app/shell/MainApplication.h"
#include "app/shell/MainCommandManager.h"
#include "app/shell/MainContentComponent.h"
#include "app/shell/MainWindow.h"
#include "app/shell/WindowRegistry.h"

#include "files/StateFile.h"

TaviApplication::TaviApplication() = default;
TaviApplication::~TaviApplication() = default;

const juce::String TaviApplication::getApplicationName()
{
    return "Vorna-Edit";
}

const juce::String TaviApplication::getApplicationVersion()
{
    return "1.5.0";
}

bool TaviApplication::moreThanOneInstanceAllowed()
{
    return true;
}

void TaviApplication::initialise (const juce::String&)
{
    mainWindow = std::make_unique<MainWindow>();
}

void TaviApplication::shutdown()
{
    closeMainWindow (mainWindow);
}

void TaviApplication::anotherInstanceStarted (const juce::String&)
{
}

void TaviApplication::systemRequestedQuit()
{
    quit();
}

void TaviApplication::closeMainWindow (std::unique_ptr<MainWindow>& window)
{
    if (window != nullptr)
    {
        // Quitting by any other way than the close button leaves utility
        // windows open: they store their places now, and stay marked open.
        window->getContent().getWindows().closeAllWindows (false);
        WindowRegistry::storeState (WindowIndex::main, window->getWindowStateAsString());
        saveInitFile();
        window.reset();
    }

    // Only now: every window that listened to its key mappings is gone.
    MainCommandManager::destroy();
}
