#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/mixer/ClickArea.h"
#include "app/controls/xFader.h"
#include "app/meters/gMeter.h"
#include "model/ChangeRecord.h"
#include "views/channel/Cdyngraph.h"
#include "views/channel/CeqCurve.h"
#include "views/channel/GeqGraph.h"

/** The small views over a bus strip, 43 pixels wide: the EQ curve (or the
    graphic EQ's bars while the channel's EQ is graphic), the compressor
    graph with the reduction meter, and the pan bar. Two invisible hot spots
    lie over the EQ and dynamics views: a Ctrl or right click toggles the
    channel's eq/on or dyn/on, a plain click calls onSelect (the owner opens
    the matching tab).

    The EQ row starts at 0, the dynamics and pan rows where the owner says;
    the pan bar is 19 high.
    Shown by the main section's bus master and by each column of the bus
    section. GUI thread only; parameters are not owned. */
class BusMasterViews : public juce::Component
{
public:
    static constexpr int viewWidth = 43;
    static constexpr int viewHeight = 32;
    static constexpr int panHeight = 19;

    BusMasterViews (int dynamicsRow, int panRow);

    /** Binds every view to strip channel 21-31; -1 binds none and hides them. */
    void setChannel (int channel);
    int getChannel() const noexcept { return channel; }
    int getPreferredHeight() const noexcept { return panRow + panHeight; }

    /** Refreshes what a change record of the bound channel concerns. */
    void handleChange (const ChangeRecord& record);
    /** One reading of the compressor's gain reduction (meter stream 6). */
    void setReduction (int16_t value) { reductionMeter.setValue (value, 0); }

    void refreshEqCurve();
    void refreshDynamics();

    /** A plain click on a hot spot: true for the EQ view, false for dynamics. */
    std::function<void (bool eq)> onSelect;

    ClickArea& getEqHotSpot() noexcept { return eqHotSpot; }
    ClickArea& getDynHotSpot() noexcept { return dynHotSpot; }
    CeqCurve& getEqCurve() noexcept { return eqCurve; }
    GeqGraph& getGeqGraph() noexcept { return geqGraph; }
    Cdyngraph& getDynGraph() noexcept { return dynGraph; }
    gMeter& getReductionMeter() noexcept { return reductionMeter; }
    xFader& getPanBar() noexcept { return panBar; }

    void resized() override;

private:
    void clickHotSpot (bool eq);
    void refreshEqView();

    const int dynRow, panRow;
    int channel = -1;

    gMeter reductionMeter { 5 };
    Cdyngraph dynGraph;
    CeqCurve eqCurve;
    GeqGraph geqGraph;
    ClickArea dynHotSpot, eqHotSpot;
    xFader panBar { xFader::vertical };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BusMasterViews)
};
