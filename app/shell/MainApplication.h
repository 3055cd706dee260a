#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The editor's application object: it opens the one main window at start and,
    at quit, stores the main window's place in the editor's preferences, writes
    the state file, deletes the main window (which stops the link threads
    before deleting what they use) and last the command manager.

    Several editors may run at once; the command line is ignored. Message
    thread only. */
class TaviApplication : public juce::JUCEApplication
{
public:
    class MainWindow;

    TaviApplication();
    ~TaviApplication() override;

    const juce::String getApplicationName() override;     // "Vorna-Edit"
    const juce::String getApplicationVersion() override;  // "1.5.0"
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    /** Shut-down steps after the quit request: the main window's state text
        into "/-localprefs/windows/main/state", the state file, the window
        (with everything its content owns), then the command manager. Also
        used by tests, which run the editor's window inside their own
        application. */
    static void closeMainWindow (std::unique_ptr<MainWindow>& window);

private:
    std::unique_ptr<MainWindow> mainWindow;
};
