#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;
class WindowRegistry;

/** The place of every window in the registry and in "/-localprefs/windows". */
namespace WindowIndex
{
    enum : int
    {
        main = 0,
        setup, routing, scenes, recorder, rta, buses, dcas, user1, user2,
        fx1, fx2, fx3, fx4,
        meter,
        count
    };

    /** Which of the nine `winontop` switches a window uses (effect windows,
        Snapshots, USB Recorder, RTA, Buses, DCAs, User 1, User 2, Mon), or -1
        for the main window, Setup and In/Out. */
    int onTopSwitchOf (int windowIndex) noexcept;
}

/** A utility window beside the main window: framework-drawn title bar with
    the title in the accent colour, fixed size unless stated otherwise.

    - Escape (without Shift, Ctrl or Alt) presses the close button; windows
      that swallow keys (Setup, In/Out, Snapshots) take every other key too,
      the others pass them on to the command shortcuts.
    - The close button closes the window through the registry, which clears
      its open flag; any deletion first stores the window's position and size
      in its `state` entry.
    - The maximise button does not maximise: it toggles the window's
      always-on-top switch, applies it, brings the window to the front and
      shows the switch as the button's toggle state.

    Created and deleted only by the WindowRegistry; GUI thread only. */
class UtilityWindow : public juce::DocumentWindow
{
public:
    UtilityWindow (WindowRegistry& registry, int windowIndex, const juce::String& title,
                   juce::Colour background, int requiredButtons, bool swallowsKeys);
    ~UtilityWindow() override;

    int getWindowIndex() const noexcept { return index; }
    bool swallowsKeys() const noexcept { return swallowing; }

    /** The window's `winontop` switch, or nullptr when it has none. */
    Cparam* getOnTopSwitch() const noexcept;
    /** Makes the window always on top as its switch says, and shows the switch. */
    void applyOnTop();

    bool keyPressed (const juce::KeyPress& key) override;
    void closeButtonPressed() override;
    void maximiseButtonPressed() override;

private:
    WindowRegistry& registry;
    const int index;
    const bool swallowing;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UtilityWindow)
};

//==============================================================================
// The window classes of the registry.

class SetupWindow : public UtilityWindow
{
public:
    explicit SetupWindow (WindowRegistry& r);
};

class RoutingWindow : public UtilityWindow
{
public:
    explicit RoutingWindow (WindowRegistry& r);
};

class SceneWindow : public UtilityWindow
{
public:
    explicit SceneWindow (WindowRegistry& r);
};

class RecorderWindow : public UtilityWindow
{
public:
    explicit RecorderWindow (WindowRegistry& r);
};

class RtaWindow : public UtilityWindow
{
public:
    explicit RtaWindow (WindowRegistry& r);
};

class BusesWindow : public UtilityWindow
{
public:
    explicit BusesWindow (WindowRegistry& r);
};

class DcasWindow : public UtilityWindow
{
public:
    explicit DcasWindow (WindowRegistry& r);
};

/** list 0: "User 1 " (with the trailing blank), list 1: "User 2". */
class UserWindow : public UtilityWindow
{
public:
    UserWindow (WindowRegistry& r, int list);
};

/** unit 0-3: "FX 1 - " ... "FX 4 - " followed by the effect's name. */
class EffectWindow : public UtilityWindow
{
public:
    EffectWindow (WindowRegistry& r, int unit);
    int getUnit() const noexcept { return getWindowIndex() - WindowIndex::fx1; }
};

class MainMeterWindow : public UtilityWindow
{
public:
    explicit MainMeterWindow (WindowRegistry& r);
};
