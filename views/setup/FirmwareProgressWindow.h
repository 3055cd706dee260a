#pragma once

#include "link/FirmwareTransfer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

/** The "Firmware Update" window of the connection page: a progress bar, the
    transfer's status line and "Cancel", shown while its thread sends an
    update file (FirmwareTransfer) and closed when the thread ends. Launched
    asynchronously; the editor has no modal loops.

    Cancel, and stop() at shut-down, end the transfer's waits at once: a
    cancel before the end of the data never leads to the programming request.

    start() and stop() on the message thread; the transfer reports from its
    own thread. Owned by the connection page. */
class FirmwareProgressWindow : public juce::ThreadWithProgressWindow,
                               private FirmwareTransfer::Listener,
                               private juce::Thread::Listener
{
public:
    static constexpr int cancelTimeoutMs = 2000;

    explicit FirmwareProgressWindow (juce::Component* centreAround);
    ~FirmwareProgressWindow() override;

    /** Shows the window and sends file to settings.mixerIp. searchAgain runs
        on the message thread when the mixer should be searched for again.
        False (and nothing happens) while a transfer is running. */
    bool start (const juce::File& file, const FirmwareTransfer::Settings& settings, std::function<void()> searchAgain);

    /** Cancels a running transfer and waits for its thread (shut-down). */
    void stop();

    bool isTransferring() const { return isThreadRunning(); }
    /** The status line and bar as last reported by the transfer. */
    juce::String getStatus() const;
    double getShownProgress() const noexcept { return progressShown.load(); }

private:
    void run() override;
    void exitSignalSent() override;

    void transferProgress (double progress) override;
    void transferStatus (const juce::String& text) override;
    void transferEnded (FirmwareTransfer::Outcome outcome) override;

    std::unique_ptr<FirmwareTransfer> transfer;   // replaced only while no thread runs
    std::function<void()> onSearchAgain;
    std::atomic<double> progressShown { 0.0 };
    juce::CriticalSection statusLock;
    juce::String status;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareProgressWindow)
};
