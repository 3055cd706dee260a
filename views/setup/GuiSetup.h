#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/tButton.h"
#include "app/controls/xButton.h"
#include "model/ChangeRecord.h"

#include <array>
#include <functional>
#include <memory>

class Clocalprefs;
class Cparam;
class KeymapEditor;

/** The "GUI Prefs" page of the Setup window: the editor's own preferences
    ("/-localprefs"), which live in the state file and never go to the mixer.

    Eighteen tick boxes, each bound to one preference through the members of
    Clocalprefs (the three "autosel", the two "updrate" and the nine
    "winontop" share their names, so a lookup by name would find only the
    first); "Shortcut Keys" shows the key-mapping editor in a call-out box,
    "Initialize" asks and then lets the main section close and forget every
    utility window.

    GUI thread only. Owns its controls and the call-out box it opened (closed
    when the page goes, since the editor in it uses the key mappings); tree
    nodes live for the whole run. */
class GuiSetup : public juce::Component,
                 public juce::Button::Listener
{
public:
    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 336;
    static constexpr int numOnTopSwitches = 9;

    enum Switch
    {
        sendsLink = 0,
        followSolo, faderMoveSelects, exclusiveSolo,
        fineFaders,
        meterHalfRate, rtaHalfRate,
        restoreWindows,
        firstOnTop,                                  // "FX 1-4" ... "Main Meter"
        showBusNames = firstOnTop + numOnTopSwitches,
        numSwitches
    };

    /** Builds the process-wide trees if they do not exist yet. */
    GuiSetup();
    ~GuiSetup() override;

    /** This page's share of the dispatch: an 'N' record of "/-localprefs"
        refreshes the switch of its parameter; after a change of either rate
        switch onRatesChanged runs. */
    void handleChange (const ChangeRecord& record);

    /** Re-subscribes the running meter streams with the new rates; the
        shell wires it (views never reach the link). */
    std::function<void()> onRatesChanged;

    /** The mappings the key-mapping editor edits (not owned; they must
        outlive this page). Without them "Shortcut Keys" does nothing. */
    void setKeyMappings (juce::KeyPressMappingSet* mappings) noexcept { keyMappings = mappings; }

    tButton& getSwitch (int which) const noexcept { return *switches[(size_t) which]; }
    xButton& getShortcutKeysButton() noexcept { return shortcutKeys; }
    xButton& getInitializeButton() noexcept { return initialize; }
    /** The key-mapping editor while its call-out box is open, else nullptr. */
    KeymapEditor* getKeymapEditor() const noexcept;

    /** The question "Initialize" asks; "Ok" (button 0) sets
        "local/setup/closewindows". */
    static const juce::String initializeTitle;

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void showKeymapEditor();
    void askToInitialize();
    void closeKeymapEditor();

    Clocalprefs& prefs;   // not owned: tree nodes live for the whole run
    std::array<std::unique_ptr<tButton>, numSwitches> switches;
    xButton shortcutKeys;
    xButton initialize;

    juce::KeyPressMappingSet* keyMappings = nullptr;
    juce::Component::SafePointer<juce::CallOutBox> keymapBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiSetup)
};
