#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/rButton.h"
#include "app/controls/tButton.h"
#include "model/ChangeRecord.h"

#include <array>
#include <memory>

class Cparam;

/** The "Audio/Midi" page of the Setup window: clock rate, power-on mute,
    which sections a stereo link couples, the mute system, the USB audio
    interface and the MIDI configuration.

    The seven MIDI switches are bound to the editor-local "local/setup/midicfg"
    entries, which mirror the bits of "/-prefs/midiconfig" both ways: a new
    midiconfig sets the entries, and an entry changed by the user writes its
    bit back. An entry that still shows the bit the page last set from (or
    wrote to) midiconfig writes nothing, so a value from the mixer never goes
    back to it, not even when a newer value has arrived in the meantime.

    The layout applies the model family (USB interface and USB MIDI only on
    families 0-1) and the pass-through switch; it runs again at every tab
    change, every change of the pass-through entry and every change of the
    model (connection status, reported or chosen model).

    GUI thread only. Owns its controls; tree nodes live for the whole run. */
class MixerSetup : public juce::Component
{
public:
    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 336;
    static constexpr int numMidiSwitches = 7;
    static constexpr int passThruEntry = 6;

    enum Switch
    {
        powerOnMute = 0,
        linkPreamp, linkEq, linkDyn, linkFaderMute,
        hardMutes, dcaGroups, channelOnButtons,
        dinRx, dinTx, dinXosc,
        usbRx, usbTx, usbOsc,
        usbDinPassThru,
        numSwitches
    };
    static constexpr int firstMidiSwitch = dinRx;

    /** Builds the process-wide trees if they do not exist yet. */
    MixerSetup();
    ~MixerSetup() override;

    /** This page's share of the dispatch ('N' records). */
    void handleChange (const ChangeRecord& record);

    rButton& getClockRate() noexcept { return clockRate; }
    rButton& getUsbInterface() noexcept { return usbInterface; }
    tButton& getSwitch (int which) const noexcept { return *switches[(size_t) which]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void mirrorMidiConfig();
    void midiEntryChanged (int entry);
    void refreshUsbInterface();
    static bool usbAvailable() noexcept;

    rButton clockRate;
    rButton usbInterface;
    std::array<std::unique_ptr<tButton>, numSwitches> switches;

    Cparam* midiConfig = nullptr;                 // not owned: tree nodes live for the whole run
    Cparam* midiEntries[numMidiSwitches] {};
    Cparam* modelParams[3] {};                    // status, reported model, offline model
    int mirroredConfig = 0;                       // the bits the entries were last set from or wrote

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerSetup)
};
