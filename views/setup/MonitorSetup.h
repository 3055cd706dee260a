#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/Cfaderscale.h"
#include "app/controls/rButton.h"
#include "app/controls/tButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xCombobox.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"
#include "model/ChangeRecord.h"

class Csolo;

/** The "Monitor" page of the Setup window, bound to the monitor and solo
    group "/config/solo": the monitor source, the solo modes of channels and
    buses, PFL dimming, the Dim, Mono and Mute buttons, and the monitor level,
    source trim and dim gain faders with their scales and value boxes.

    Every control is bound: a gesture writes its parameter, and a change record
    of one of them refreshes the control (and the value box of a fader).

    GUI thread only. Owns its controls; tree nodes live for the whole run. */
class MonitorSetup : public juce::Component
{
public:
    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 336;
    static constexpr int numFaders = 3;
    enum Fader { levelFader = 0, trimFader, dimFader };

    /** Builds the process-wide trees if they do not exist yet. */
    MonitorSetup();
    ~MonitorSetup() override;

    /** This page's share of the dispatch ('N' records of "/config/solo"). */
    void handleChange (const ChangeRecord& record);

    xCombobox& getSource() noexcept { return source; }
    rButton& getChannelSolo() noexcept { return channelSolo; }
    rButton& getBusSolo() noexcept { return busSolo; }
    tButton& getPflDim() noexcept { return pflDim; }
    xButton& getDim() noexcept { return dim; }
    xButton& getMono() noexcept { return mono; }
    xButton& getMute() noexcept { return mute; }
    xFader& getFader (int which) noexcept { return faders[which]; }
    xTextbox& getValueBox (int which) noexcept { return valueBoxes[which]; }
    Cfaderscale& getScale (int which) noexcept { return *scales[which]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    Csolo& solo;   // not owned: tree nodes live for the whole run

    xCombobox source;
    rButton channelSolo;
    rButton busSolo;
    tButton pflDim { "PFL-Dim" };
    xButton dim;
    xButton mono;
    xButton mute;
    xFader faders[numFaders];
    std::unique_ptr<Cfaderscale> scales[numFaders];
    xTextbox valueBoxes[numFaders];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonitorSetup)
};
