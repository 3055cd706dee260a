#pragma once

#include "link/OscComHooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace osc { class OscCom; }

/** The progress window of a synchronisation: "Transferring parameters..." with
    a progress bar and one "Cancel" button, shown while the controller's
    synchronisation thread runs and closed when it ends. The bar follows the
    controller's progress; Cancel asks the thread to stop early.

    The window is modal for the editor's windows (as the framework's thread
    progress window is) but never blocks the message thread.

    GUI thread only. The controller is not owned and outlives this object. */
class SyncProgressWindow : public osc::SyncProgressListener,
                           private juce::Timer
{
public:
    static constexpr int refreshMs = 100;
    /** The window's size after a GUI scale change. */
    static constexpr int scaledWidth = 350;
    static constexpr int scaledHeight = 160;

    explicit SyncProgressWindow (osc::OscCom& controller);
    ~SyncProgressWindow() override;

    /** The component the window is centred on when shown (the connection page);
        nullptr or a hidden one centres it on the display. */
    void setCentreComponent (juce::Component* component) noexcept;

    void synchronisationStarted() override;
    void synchronisationFinished (bool cancelled) override;

    /** The window while shown, else nullptr. */
    juce::AlertWindow* getWindow() const noexcept { return window.get(); }

    /** The value the bar shows, 0..1. */
    double getShownProgress() const noexcept { return progress; }

private:
    void timerCallback() override;
    void close();

    osc::OscCom& com;
    juce::Component::SafePointer<juce::Component> centreOn;
    double progress = 0.0;
    std::unique_ptr<juce::AlertWindow> window;
    std::shared_ptr<bool> alive;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SyncProgressWindow)
};
