/*
 * Maps window indices to their always-on-top switches and defines the base utility window.
 * Construction registers the window with PointerWatch, and destruction stores its window state
 * through the registry. The maximise button is repurposed to flip the window's `winontop` switch
 * in the local preferences. Each concrete class fixes only the index, title, background, button
 * set and whether keys are swallowed.
 */
#include "app/shell/UtilityWindows.h"
#include "app/shell/WindowRegistry.h"
#include "app/shell/PointerWatch.h"

#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

namespace
{
    const juce::Colour titleText (0xff42f2e8);
    const juce::Colour windowGrey (0xff3e3e3e);

    constexpr int allButtons = juce::DocumentWindow::allButtons;
    constexpr int minimiseAndClose = juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton;
}

int WindowIndex::onTopSwitchOf (int windowIndex) noexcept
{
    // Example: buses gives switch 4 and setup gives -1; all four effect windows share switch 0.
    switch (windowIndex)
    {
        case fx1: case fx2: case fx3: case fx4: return 0;
        case scenes:   return 1;
        case recorder: return 2;
        case rta:      return 3;
        case buses:    return 4;
        case dcas:     return 5;
        case user1:    return 6;
        case user2:    return 7;
        case meter:    return 8;
        default:       return -1;
    }
}

//==============================================================================
UtilityWindow::UtilityWindow (WindowRegistry& r, int windowIndex, const juce::String& title,
                              juce::Colour background, int buttonSet, bool swallowsKeys)
    : juce::DocumentWindow (title, background, buttonSet, true),
      registry (r), index (windowIndex), swallowing (swallowsKeys)
{
    setColour (textColourId, titleText);
    setUsingNativeTitleBar (false);
    // Registering with PointerWatch lets the tool tip and undo gesture listeners receive this
    // window's mouse events.
    PointerWatch::addWindow (*this);
}

UtilityWindow::~UtilityWindow()
{
    // Whatever deletes the window, its place and size are kept for the next opening.
    WindowRegistry::storeState (index, getWindowStateAsString());
}

Cparam* UtilityWindow::getOnTopSwitch() const noexcept
{
    const int k = WindowIndex::onTopSwitchOf (index);
    auto* root = getMixerRoot();
    // A window without a switch, or a missing mixer root, yields nullptr.
    return k >= 0 && root != nullptr ? root->localprefs->winontop[k] : nullptr;
}

void UtilityWindow::applyOnTop()
{
    auto* onTop = getOnTopSwitch();
    // Without a switch the window is never always on top.
    const bool on = onTop != nullptr && onTop->getStep() != 0;
    setAlwaysOnTop (on);
    if (auto* b = getMaximiseButton())
        b->setToggleState (on, juce::dontSendNotification);
}

bool UtilityWindow::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Escape with Shift, Ctrl or Alt held falls through like any other key.
    if (key.isKeyCode (juce::KeyPress::escapeKey) && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown())
    {
        closeButtonPressed();
        return true;
    }

    // A swallowing window reports every key as handled, so the key goes no further.
    return swallowing || juce::DocumentWindow::keyPressed (key);
}

void UtilityWindow::closeButtonPressed()
{
    // The registry deletes this window, so nothing may touch its members after this call.
    registry.closeWindow (index);   // deletes this window
}

void UtilityWindow::maximiseButtonPressed()
{
    // On windows without a switch the maximise button does nothing.
    if (auto* onTop = getOnTopSwitch())
    {
        // Any non-zero step counts as on and becomes 0; 0 becomes 1.
        onTop->setStep (onTop->getStep() != 0 ? 0 : 1);
        applyOnTop();
        // The window is brought to the front even when the switch turns off, so it stays in view.
        toFront (true);
    }
}

//==============================================================================
SetupWindow::SetupWindow (WindowRegistry& r)
    : UtilityWindow (r, WindowIndex::setup, "Setup", windowGrey, minimiseAndClose, true) {}

RoutingWindow::RoutingWindow (WindowRegistry& r)
    : UtilityWindow (r, WindowIndex::routing, "In/Out", windowGrey, minimiseAndClose, true) {}

SceneWindow::SceneWindow (WindowRegistry& r)
    : UtilityWindow (r, WindowIndex::scenes, "Snapshots", windowGrey, allButtons, true) {}

RecorderWindow::RecorderWindow (WindowRegistry& r)
    : UtilityWindow (r, WindowIndex::recorder, "USB Recorder", windowGrey, allButtons, false) {}

RtaWindow::RtaWindow (WindowRegistry& r)
    : UtilityWindow (r, WindowIndex::rta, "RTA", windowGrey, allButtons, false) {}

BusesWindow::BusesWindow (WindowRegistry& r)
    : UtilityWindow (r, WindowIndex::buses, "Buses", windowGrey, allButtons, false) {}

DcasWindow::DcasWindow (WindowRegistry& r)
    : UtilityWindow (r, WindowIndex::dcas, "DCAs", windowGrey, allButtons, false) {}

UserWindow::UserWindow (WindowRegistry& r, int list)
    : UtilityWindow (r, list == 0 ? WindowIndex::user1 : WindowIndex::user2,
                     list == 0 ? "User 1 " : "User 2", windowGrey, allButtons, false) {}

EffectWindow::EffectWindow (WindowRegistry& r, int unit)
    : UtilityWindow (r, WindowIndex::fx1 + unit, "FX " + juce::String (unit + 1) + " - ",
                     juce::Colour (0xff111111), allButtons, false) {}

MainMeterWindow::MainMeterWindow (WindowRegistry& r)
    : UtilityWindow (r, WindowIndex::meter, "Mon", juce::Colour (0xff2f2f2f), allButtons, false) {}
