#pragma once

#include "views/effects/EffectContent.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Cparam;
class FxButton;
class FxFader;
class FxRotary;
class Cval7seg;

/** What an effect panel is made of, as data: each control's kind, the
    parameter it shows on the first layer, where it sits and its style. */
namespace FxPanel
{
    enum class Kind : unsigned char
    {
        knob,       // FxRotary on the shared knob strip
        bigKnob,    // a larger painted knob under its invisible xRotary
        fader,      // FxFader of the control's style
        toggle,     // FxButton: on while the step is above 0
        abSwitch,   // FxButton bound to the unit's fxlayer (dual effects with two layers; style 1: any effect with two pages)
        lampOn,     // a lamp lit while the parameter's step is above 0 (not clickable)
        lampOff,    // a lamp lit while the parameter's step is 0
        needle,     // gain-reduction needle: a big knob on the unit's VU value (style 0: fxfaircomp_vu, 1: fxulticomp_vu), fed from stream 3
        limitMeter, // a column of 20 lamps fed from stream-3 entry 14u + par
        imageLamps, // a row of 11 lamps, one lit at the stereo-image position of stream-3 entry 14u + par
        arcMeter,   // seven lamps on a quarter arc fed from stream-3 entry 14u + 2 + par (mirrored for odd par)
        flag,       // FxButton bound to the unit's fxbtn flag par (0-7); the editor reacts to its clicks
        readout     // Cval7seg: the value in digits, dragged like a knob
    };

    struct Control
    {
        Kind kind;
        int par;      // 1-based parameter number on layer 0 (0 for the A/B switch; the flag or entry for flags and meters)
        int x, y;     // top-left corner on the panel
        int style = 0;
        const char* label = nullptr;   // the caption of a flag button
        bool everyLayer = false;       // shows par on every layer (not moved by the layer stride)
    };

    struct Layout
    {
        std::span<const Control> controls;
        int layerStride = 0;        // parameters added per layer (page)
        bool hideUnusable = false;  // hide a control whose parameter is missing or has one position
        int faderMaximum = 160;
        bool artworkByEffect = false;   // a plate per effect number (with its picture) rather than the common one
    };
}

/** The base of the effect panels made only of bound controls: it builds the
    controls of a layout, binds them in show() and refreshes them from change
    records. Subclasses only hand over their layout.

    - show(unit, page, e): the layer L is the page (0 when the effect has only
      one page); control c shows parameter c.par + L * layerStride. A control
      whose parameter does not exist or has fewer than two positions is left
      unbound (and hidden where the layout says so). Binding only reads: no
      parameter is written.
    - handleChange: a record of a bound parameter updates its control (and the
      lamps watching it); fxlayer refreshes the A/B switch.
    - Captions are the catalogue's parameter names of the layer shown.

    Artwork (knob strips, fader slots and caps, switch pairs, the panel plates)
    is drawn once per process and shared. GUI thread only; parameters are not
    owned. */
class FxPanelEditor : public EffectContent
{
public:
    FxPanelEditor (int unitIndex, const FxPanel::Layout& layout, const char* className);
    ~FxPanelEditor() override;

    void handleChange (const ChangeRecord& record) override;
    void show (int unitIndex, int page, int effectNumber) override;

    //==============================================================================
    int getNumControls() const noexcept { return (int) controls.size(); }
    const FxPanel::Control& getItem (int i) const noexcept { return controls[(size_t) i].item; }
    /** The parameter number control i shows (0: none, the A/B switch included). */
    int getParameterNumber (int i) const noexcept { return controls[(size_t) i].number; }
    /** What control i is bound to (the unit's parameter, fxlayer, or nullptr). */
    Cparam* getBoundParam (int i) const noexcept { return controls[(size_t) i].bound; }
    juce::Component& getControl (int i) const noexcept { return *controls[(size_t) i].component; }
    /** The lit state of a lamp (false for other controls). */
    bool isLampLit (int i) const noexcept;
    /** The number of lit lamps of a lamp meter, or the lit position of a lamp row (0 for other controls). */
    int getLitLamps (int i) const noexcept;
    /** Whether lamp n of lamp meter i is lit. */
    bool isMeterLampLit (int i, int n) const noexcept;
    int getLayer() const noexcept { return layer; }
    /** The index of the control bound to parameter number k; -1 when none is. */
    int controlFor (int k) const noexcept;

    void paint (juce::Graphics& g) override;

    /** The cached pictures this panel family draws. */
    static juce::Image bigKnobStrip();
    static juce::Image abSwitchPicture (bool layerB);
    static juce::Image lampPicture (bool lit);
    static constexpr int knobFrames = 65;
    static constexpr int knobSize = 41;
    static constexpr int bigKnobSize = 52;

protected:
    /** The unit's parameter shown as number par on layer 0 (nullptr when missing). */
    Cparam* layerParameter (int par) const noexcept;
    /** The unit's editor-local flag k (fxbtn 0-7). */
    Cparam* flag (int k) const noexcept;
    /** Sets a local flag without touching the unit's parameters. */
    void setFlag (int k, bool on) const;

    /** Hooks for the panels with reactions of their own: after show() bound
        everything, after a change record was shown, after a click on flag k
        (the flag already toggled), and for each stream-3 record. */
    virtual void afterShow() {}
    virtual void afterChange (const ChangeRecord&) {}
    virtual void flagClicked (int) {}
    virtual void metersArrived (const int16_t* /*entries*/, bool /*atRest*/) {}
    /** The parameter number control i shows; by default its layout's number on the layer shown. */
    virtual int parameterFor (int /*controlIndex*/, int number) const { return number; }

private:
    class Lamp;
    class LampColumn;

    struct Entry
    {
        FxPanel::Control item;
        std::unique_ptr<juce::Component> component;
        FxRotary* knob = nullptr;
        FxFader* fader = nullptr;
        FxButton* button = nullptr;
        Lamp* lamp = nullptr;
        Cval7seg* readout = nullptr;
        LampColumn* column = nullptr;
        Cparam* bound = nullptr;
        int number = 0;
    };

    Cparam* unitParam (int parameterNumber) const noexcept;
    Cparam* layerParam() const noexcept;
    void bind (Entry& entry);
    void refresh (Entry& entry);
    void showMeters (const int16_t* entries);
    juce::Image plate() const;

    const FxPanel::Layout& layout;
    std::vector<Entry> controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxPanelEditor)
};
