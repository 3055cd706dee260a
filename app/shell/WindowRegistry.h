#pragma once

#include "app/shell/UtilityWindows.h"

#include <memory>

class BusSection;
class Cwindowstate;
class DcaSection;
class MainContentComponent;
class UserSection;

/** The fourteen utility windows beside the main window: one slot each (empty
    while the window is closed), their opening, placement, sizes and closing,
    and their saved state in "/-localprefs/windows" (`actpage` 1 while open,
    `state` the framework's window-state text).

    The pages the windows show belong to the main component and outlive every
    window; a window shows its page without owning it. The Buses, DCAs and
    User windows get a new section at every opening; the registry keeps the
    current section of each (the dispatch of change records reaches it there)
    and deletes the earlier one when a new one takes its place.

    Owned by the main component; GUI thread only. */
class WindowRegistry
{
public:
    static constexpr int numUserLists = 2;

    explicit WindowRegistry (MainContentComponent& owner);
    /** Deletes the open windows (each stores its state), then the sections. */
    ~WindowRegistry();

    /** Opens or brings forward the window of index 1-14. For Setup and In/Out,
        show = false instead presses the open window's close button. Effect
        windows open through the effect units (EffectUnits::openEffectWindow),
        which give them their editor, title and content. */
    void openWindow (int index, bool show = true);

    /** The effect units' window host: opens (or finds) effect window 0-3 and
        returns it, or closes it (show false) and returns nullptr. */
    juce::DocumentWindow* showEffectWindow (int unit, bool show);

    /** The close button, Escape or a toggling command: `actpage` 0, then the
        window is deleted. */
    void closeWindow (int index);

    /** Deletes the window if open; it stores its state text, `actpage` stays. */
    void deleteWindow (int index);

    UtilityWindow* getWindow (int index) const noexcept;
    bool isOpen (int index) const noexcept { return getWindow (index) != nullptr; }

    /** Deletes every utility window (Setup, Snapshots, In/Out, USB Recorder,
        RTA, Mon, Buses, DCAs, User 1, User 2, effect windows 1-4); with reset
        every window entry is cleared (`actpage` 0, empty `state`). A global
        scale other than 1.0 is set back to 1.0 first. */
    void closeAllWindows (bool reset);

    /** Gives each open window its size again (after a GUI scale change). */
    void reapplyWindowSizes();

    /** Places a window from its saved state: centred when the text has 10
        characters or fewer, else restored and given its fixed size again;
        then `actpage` 1. */
    void restoreWindowBounds (UtilityWindow& window, int index);

    /** A `winontop` switch changed: the open windows it serves follow it at
        once, as after their own title-bar button. */
    void applyOnTopSwitch (const void* onTopSwitch);

    /** The RTA window's two size regimes, from `rtacompact`. */
    void applyRtaCompact();

    /** The start-up restore: with `winrestore` on, reopens Setup and In/Out
        (as their `actpage` says), then Buses, DCAs, User 1, User 2, effect
        windows 1-4, Mon and RTA where `actpage` > 0, and clears the `actpage`
        of Snapshots and USB Recorder; otherwise clears every `actpage`. */
    void restoreWindowsAtStart();

    /** The windows' current sections (null before the first opening). */
    BusSection* getBusSection() const noexcept { return busSection.get(); }
    DcaSection* getDcaSection() const noexcept { return dcaSection.get(); }
    UserSection* getUserSection (int list) const noexcept;

    /** The saved state of window index 0-14. */
    static Cwindowstate& entry (int index);
    /** Stores a window-state text in the window's `state` entry. */
    static void storeState (int index, const juce::String& text);
    static juce::String savedState (int index);
    static int openFlag (int index);
    static void setOpenFlag (int index, int value);

    /** The fixed size of a window now (compact switches included); empty for
        the windows that fit their section or are resizable. */
    static juce::Rectangle<int> fixedSize (int index);

    /** The text length up to which a saved window state counts as none. */
    static constexpr int shortestState = 10;

private:
    std::unique_ptr<UtilityWindow> createWindow (int index);
    UtilityWindow* showWindow (int index);
    void showSection (UtilityWindow& window, int index);
    void fitToSection (UtilityWindow& window, juce::Component& section, bool keepWidth);
    juce::Component* pageOf (int index) const;
    void subscribe (int stream);
    /** Unsubscribes meter stream 8 when nothing open shows DCA levels. */
    void dropUnusedDcaMeters();

    MainContentComponent& owner;
    std::unique_ptr<UtilityWindow> slots[WindowIndex::count];

    std::unique_ptr<BusSection> busSection;
    std::unique_ptr<DcaSection> dcaSection;
    std::unique_ptr<UserSection> userSections[numUserLists];

    juce::Rectangle<int> rtaCompactSize { 780, 424 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowRegistry)
};
