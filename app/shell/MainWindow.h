#pragma once

#include "app/shell/MainApplication.h"

#include <functional>

class MainContentComponent;

/** The main window: native title bar with all three buttons, resizable from
    400 x 400 to 10000 x 10000, title in the accent colour ("Vorna Edit " until
    the connection state renames it). Its content is a new MainContentComponent
    (1154 x 712), owned by the window.

    Placement when created: a saved window-state text of more than 10
    characters restores position and size; otherwise the window is centred at
    its size, or made full screen on a display smaller than the content. Then
    it becomes visible and gets the application icon, the bus-name preference is posted, the command
    manager's key mappings listen to its keys, and an asynchronous update
    registers the commands, restores the key mappings from the keys file and
    reopens the utility windows of the last run.

    The close button deletes every utility window, writes the key mappings
    and asks the application to quit.

    Message thread only. */
class TaviApplication::MainWindow : public juce::DocumentWindow,
                                    private juce::AsyncUpdater
{
public:
    MainWindow();
    ~MainWindow() override;

    /** Pixels of the icon handed to the window manager (AppIcon). */
    static constexpr int iconSize = 128;
    const juce::Image& getAppIcon() const noexcept { return icon; }

    MainContentComponent& getContent() const noexcept { return *content; }

    void closeButtonPressed() override;

    /** What the close button does last; the application's quit unless set
        (tests run the window inside an application of their own). */
    std::function<void()> onQuitRequested;

    /** True once the asynchronous update (commands, keys, window restore) has run. */
    bool isStartupComplete() const noexcept { return startupComplete; }

private:
    void placeOnScreen();
    void handleAsyncUpdate() override;

    MainContentComponent* content = nullptr;   // owned by the window as its content
    bool startupComplete = false;
    juce::Image icon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
