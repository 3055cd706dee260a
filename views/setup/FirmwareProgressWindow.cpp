/*
 * Runs one FirmwareTransfer on the progress window's worker thread, with the window acting both as
 * the transfer's report target and as its own thread listener. Each start builds a new transfer.
 * Cancel, the exit signal and stop all reach the transfer's cancel so that its waits end. The
 * status text is kept under a lock so that it can be read while the worker writes it.
 */
#include "views/setup/FirmwareProgressWindow.h"

FirmwareProgressWindow::FirmwareProgressWindow (juce::Component* centreAround)
    : juce::ThreadWithProgressWindow ("Firmware Update", true, true, cancelTimeoutMs, "Cancel", centreAround)
{
    if (auto* window = getAlertWindow())
    {
        window->setColour (juce::AlertWindow::textColourId, juce::Colour (0xffededed));
        window->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xff515050));
        window->setColour (juce::AlertWindow::outlineColourId, juce::Colour (0xff42f2e8));
        window->setEscapeKeyCancels (true);
    }
    addListener (this);
}

FirmwareProgressWindow::~FirmwareProgressWindow()
{
    stop();
    removeListener (this);
}

bool FirmwareProgressWindow::start (const juce::File& file, const FirmwareTransfer::Settings& settings,
                                    std::function<void()> searchAgain)
{
    // A second start is refused while a transfer runs, and the running transfer is kept.
    if (isThreadRunning())
        return false;

    transfer = std::make_unique<FirmwareTransfer> (file, settings);
    onSearchAgain = std::move (searchAgain);
    // Progress and status are reset before the launch so the window does not show the previous
    // run's values.
    progressShown = 0.0;
    setProgress (0.0);
    transferStatus ({});
    launchThread();
    return true;
}

void FirmwareProgressWindow::stop()
{
    if (transfer != nullptr)
        transfer->cancel();
    // The transfer is cancelled before the thread is stopped, so its waits end within the timeout.
    stopThread (cancelTimeoutMs);

    // The window's own timer would close it on its next turn; at shut-down
    // there is none.
    if (auto* window = getAlertWindow(); window != nullptr && window->isCurrentlyModal (false))
    {
        window->exitModalState (0);
        window->setVisible (false);
    }
}

juce::String FirmwareProgressWindow::getStatus() const
{
    const juce::ScopedLock sl (statusLock);
    return status;
}

void FirmwareProgressWindow::run()
{
    if (transfer != nullptr)
        transfer->run (this);
}

void FirmwareProgressWindow::exitSignalSent()
{
    // Cancel, or the shut-down: the transfer's waits end at once.
    if (transfer != nullptr)
        transfer->cancel();
}

void FirmwareProgressWindow::transferProgress (double progress)
{
    progressShown = progress;
    setProgress (progress);
}

void FirmwareProgressWindow::transferStatus (const juce::String& text)
{
    {
        const juce::ScopedLock sl (statusLock);
        status = text;
    }
    setStatusMessage (text);
}

void FirmwareProgressWindow::transferEnded (FirmwareTransfer::Outcome)
{
    // The search is posted to the message thread instead of being called on the current thread.
    if (onSearchAgain != nullptr)
        juce::MessageManager::callAsync (onSearchAgain);
}
