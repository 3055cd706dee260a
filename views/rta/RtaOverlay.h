#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/ChangeRecord.h"
#include "views/rta/CrtaCurve.h"

#include <cstdint>
#include <functional>

class Cparam;
class xButton;

/** The spectrum laid over an EQ page's response curve: its own buffer and
    CrtaCurve, the page's three switches ("RTA", "Pre"/"Post", "Spec"), and the
    steering of the shared analyser to the page's channel.

    The parametric kind follows "local/rta/oneq", "modeeq" and "preeq" (tap
    POST while "Pre" is off) over a 35-dB range; the graphic kind
    "rtaongeq", "modegeq" and "geqpost" (tap POST while on) over 44 dB. Both
    take the gain "local/rta/gain" + 12 dB and draw no grid.

    Use from an EQ page:
      - construct with the kind, the page's response-curve component (the
        overlay goes into the same parent, just above it, and lets the mouse
        through) and the page's three switches (bound here; null skips one);
      - setChannel(index) whenever the page binds to a channel;
      - handleChange(record) for every record the page receives; it returns
        true for the records it used.
    The page keeps the overlay's bounds equal to its curve's (placeOver again
    after a layout), and brings controls that must stay above it to the front.

    Turning the overlay off unsubscribes the spectrum stream unless the RTA
    window is open or the other EQ page's overlay is on. A solo change steers
    the analyser only from the overlay on screen. GUI thread only. */
class RtaOverlay
{
public:
    enum class Kind { parametric, graphic };

    RtaOverlay (Kind kind, juce::Component& eqCurve, xButton* onSwitch, xButton* tapSwitch, xButton* modeSwitch);
    ~RtaOverlay();

    /** Binds to channel 0-31: when the overlay is on, the set-up, steering and subscription. */
    void setChannel (int channel);
    int getChannel() const noexcept { return channel; }

    /** The overlay's share of the page's records; true when the record was one of its own. */
    bool handleChange (const ChangeRecord& record);

    /** Lays the overlay over the EQ curve again (after the page's layout). */
    void placeOver (juce::Component& eqCurve);

    /** Writes the source and tap for the bound channel (solo priority included). */
    void steer();

    bool isOn() const;
    CrtaCurve& getCurve() noexcept { return curve; }
    const int16_t* getBuffer() const noexcept { return buffer; }
    Kind getKind() const noexcept { return kind; }

    Cparam* getOnParam() const noexcept { return onParam; }
    Cparam* getTapParam() const noexcept { return tapParam; }
    Cparam* getModeParam() const noexcept { return modeParam; }

    /** The analyser tap this overlay wants (0 PRE, 1 POST). */
    int wantedTap() const;
    /** The analyser source this overlay wants for its channel. */
    int wantedSource() const;

private:
    void setUp();
    void refreshSwitches();

    const Kind kind;
    CrtaCurve curve;
    int16_t buffer[CrtaCurve::numColumns];
    int channel = -1;

    Cparam* onParam;
    Cparam* tapParam;
    Cparam* modeParam;
    xButton* switches[3];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RtaOverlay)
};
