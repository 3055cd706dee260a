/*
 * Builds the main window around a new main content component and places it from the saved window
 * state or from the primary display. Command registration, key loading and window restore are
 * deferred to an asynchronous update that runs once the window is showing. The window stays
 * registered with MainWindowTitle while it exists. Closing closes every utility window, saves the
 * key mappings, and then quits or calls onQuitRequested.
 */
#include "app/shell/MainWindow.h"
#include "app/controls/AppIcon.h"
#include "app/controls/DefaultLookAndFeel.h"
#include "app/shell/MainCommandManager.h"
#include "app/shell/MainContentComponent.h"
#include "app/shell/MainStateFile.h"
#include "app/shell/MainWindowTitle.h"
#include "app/shell/PointerWatch.h"
#include "app/shell/WindowRegistry.h"

#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

TaviApplication::MainWindow::MainWindow()
    : juce::DocumentWindow (MainWindowTitle::initial(), juce::Colour (0xff111111), allButtons)
{
    setUsingNativeTitleBar (true);
    setResizable (true, false);
    setResizeLimits (400, 400, 10000, 10000);
    PointerWatch::addWindow (*this);
    setColour (textColourId, juce::Colour (DefaultLookAndFeel::accent));

    content = new MainContentComponent();
    // The window owns the content; the raw pointer is kept only for access and is gone once
    // clearContentComponent runs.
    setContentOwned (content, true);
    MainWindowTitle::setWindow (this);

    placeOnScreen();
}

TaviApplication::MainWindow::~MainWindow()
{
    // A pending update would register commands against content that is about to be deleted, so it
    // is cancelled first.
    cancelPendingUpdate();
    MainWindowTitle::setWindow (nullptr);
    // The command manager may already be gone at shutdown, so the mappings are detached only while
    // it exists.
    if (MainCommandManager::exists())
        removeKeyListener (MainCommandManager::get().getKeyMappings());
    clearContentComponent();   // deletes the main component and everything it owns
}

void TaviApplication::MainWindow::placeOnScreen()
{
    const auto text = WindowRegistry::savedState (WindowIndex::main);

    // A saved state of shortestState characters or fewer counts as no saved state.
    if (text.length() <= WindowRegistry::shortestState)
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        const auto total = display != nullptr ? display->totalArea : juce::Rectangle<int>();

        // The window is centred when the primary display holds the full page. With no primary
        // display the area is empty, and the window goes full screen.
        if (total.getWidth() >= MainContentComponent::pageWidth && total.getHeight() >= MainContentComponent::pageHeight)
            centreWithSize (getWidth(), getHeight());
        else
            setFullScreen (true);
    }
    else
    {
        restoreWindowStateFromString (text);
    }

    setVisible (true);
    // The window manager's icon (task bar, switcher) comes from the peer.
    icon = AppIcon::render (iconSize);
    setIcon (icon);
    if (auto* peer = getPeer())
        peer->setIcon (icon);
    postChange (getMixerRoot()->localprefs->busnames);
    addKeyListener (MainCommandManager::get().getKeyMappings());
    // The update runs after the window is visible and the constructor has returned.
    triggerAsyncUpdate();
}

void TaviApplication::MainWindow::handleAsyncUpdate()
{
    auto& commands = MainCommandManager::get();
    // The content is registered before the application and is made the first target, so commands
    // find the content first.
    commands.registerAllCommandsForTarget (content);
    if (auto* app = juce::JUCEApplication::getInstance())
        commands.registerAllCommandsForTarget (app);
    // Default mappings are set before the keys file is read, so the file is applied on top of
    // them.
    commands.getKeyMappings()->resetToDefaultMappings();
    commands.setFirstCommandTarget (content);

    MainCommandManager::loadKeys (MainStateFile::getKeysFile());

    content->restoreWindowsAtStart();
    startupComplete = true;
}

void TaviApplication::MainWindow::closeButtonPressed()
{
    // Utility windows are closed before the keys are saved and the quit is requested.
    content->getWindows().closeAllWindows (false);
    MainCommandManager::saveKeys (MainStateFile::getKeysFile());

    if (onQuitRequested != nullptr)
        onQuitRequested();
    else
        juce::JUCEApplication::quit();
}
