/*
 * Shows a modal but non-blocking alert while the controller synchronises. Its progress bar reads
 * the progress member, which a timer refreshes from the controller every refreshMs. Start and
 * finish notifications open and close the window. Cancel is forwarded from the modal callback to
 * the controller, guarded by a shared flag so that a callback arriving after destruction does
 * nothing.
 */
#include "app/shell/SyncProgressWindow.h"

#include "link/OscCom.h"

namespace
{
    constexpr int cancelResult = 1;
}

SyncProgressWindow::SyncProgressWindow (osc::OscCom& controller)
    : com (controller), alive (std::make_shared<bool> (true))
{
}

SyncProgressWindow::~SyncProgressWindow()
{
    *alive = false;
    close();
}

void SyncProgressWindow::setCentreComponent (juce::Component* component) noexcept
{
    centreOn = component;
}

void SyncProgressWindow::synchronisationStarted()
{
    // A new start replaces any window already open and stops its timer.
    close();
    progress = com.getProgress();

    window = std::make_unique<juce::AlertWindow> ("Transferring parameters...", juce::String(),
                                                  juce::MessageBoxIconType::NoIcon);
    window->setColour (juce::AlertWindow::textColourId, juce::Colour (0xffededed));
    window->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xff515050));
    window->setColour (juce::AlertWindow::outlineColourId, juce::Colour (0xff42f2e8));
    // The bar keeps a reference to progress, so the timer's assignments are what move it.
    window->addProgressBarComponent (progress);
    window->addButton ("Cancel", cancelResult, juce::KeyPress (juce::KeyPress::escapeKey));

    auto* target = centreOn.getComponent();
    if (target != nullptr && target->isShowing())
        window->centreAroundComponent (target, window->getWidth(), window->getHeight());

    // The callback captures this. The weak token lets it detect that the object has been deleted
    // before it touches com.
    std::weak_ptr<bool> token = alive;
    // The final false leaves deletion to the unique_ptr rather than to the modal manager.
    window->enterModalState (true, juce::ModalCallbackFunction::create ([this, token] (int result)
    {
        const auto stillHere = token.lock();
        if (stillHere != nullptr && *stillHere && result == cancelResult)
            com.cancelSynchronisation();
    }), false);

    startTimer (refreshMs);
}

void SyncProgressWindow::synchronisationFinished (bool)
{
    close();
}

void SyncProgressWindow::timerCallback()
{
    progress = com.getProgress();
}

void SyncProgressWindow::close()
{
    stopTimer();
    if (window != nullptr)
    {
        // Ending the modal state here reports 0, which is not a Cancel.
        window->exitModalState (0);
        window.reset();
    }
}
