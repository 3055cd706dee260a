#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/mixer/ClickArea.h"
#include "app/meters/gMeter.h"
#include "app/controls/iButton.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"
#include "model/ChangeRecord.h"
#include "views/channel/Cdyngraph.h"
#include "views/channel/CeqCurve.h"
#include "views/channel/GeqGraph.h"

#include <functional>

class Cchannel;
class Cparam;

/** One compact strip of the "Mixer" tab, 47 x 370, summarising a channel:
    name and source lines, polarity, phantom power and stereo-link switches,
    the input gain, gate, equaliser and compressor pictures with their
    reduction meters, and the main fader level.

    A plain click on the switches or on a picture selects the channel and
    opens the matching channel tab ("Input", "Gate", "EQ", "Comp"); a click
    with Ctrl held or with the right mouse button toggles the switch or the
    section's on switch instead. The pictures are the gate and compressor
    transfer curves and the equaliser response (the graphic equaliser's bars
    on buses and main while it is active), without handles.

    GUI thread only. Owns its controls; reads the process-wide trees. */
class MixerStrip : public juce::Component
{
public:
    static constexpr int stripWidth = 47;
    static constexpr int stripHeight = 370;
    enum Tab { inputTab = 2, gateTab = 3, eqTab = 4, compTab = 5 };

    MixerStrip();
    ~MixerStrip() override;

    void setChannel (int channelIndex);
    int getIndex() const noexcept { return index; }
    /** Change records of this channel, its head amplifier, link and selection;
        meter records of stream 6 (gate and compressor reduction). */
    void handleChange (const ChangeRecord& record);
    /** Feeds the equaliser curve the channel's low cut (inputs), bands and on
        switches, or shows the graphic equaliser's bars while it is active. */
    void refreshEq();

    /** Called with the tab to show after a plain click (set by the owner). */
    std::function<void (int tab)> onSelectTab;

    /** The head amplifier of this strip's channel (headampForSource), or -1. */
    int mappedHeadamp() const noexcept;

    enum Area { polarityArea, phantomArea, linkArea, gateArea, eqArea, compArea, numAreas };
    ClickArea& getArea (Area a) noexcept { return areas[a]; }
    iButton& getSwitch (int k) noexcept { return switches[k]; }
    xFader& getGain() noexcept { return gain; }
    gMeter& getGateMeter() noexcept { return gateMeter; }
    gMeter& getCompMeter() noexcept { return compMeter; }
    Cdyngraph& getGateGraph() noexcept { return gateGraph; }
    Cdyngraph& getCompGraph() noexcept { return compGraph; }
    CeqCurve& getEqCurve() noexcept { return eqCurve; }
    GeqGraph& getGeqGraph() noexcept { return geqGraph; }
    juce::String getSourceText() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    Cchannel* channel() const noexcept;
    Cparam* areaParam (Area a) const noexcept;
    void clicked (Area a);
    void refreshSwitches();
    void refreshGain();
    bool isSelected() const noexcept;
    void refreshDynamics();

    int index = 0;
    iButton switches[3];
    xFader gain { xFader::vertical };
    xTextbox gainBox;
    gMeter gateMeter { 6 };
    gMeter compMeter { 5 };
    Cdyngraph gateGraph;
    Cdyngraph compGraph;
    CeqCurve eqCurve;
    GeqGraph geqGraph;
    ClickArea areas[numAreas];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerStrip)
};
