/*
 * Builds the data-driven effect panels and keeps them in step with the mixer. The constructor
 * turns each FxPanel::Control of the layout into a knob, fader, button, lamp, seven-segment
 * readout or lamp column, and adds every one hidden. show() clamps the page; bind() then ties each
 * control to a unit parameter, to a local value (fxlayer, an fxbtn flag, a VU step) or to nothing,
 * and decides whether it is visible. handleChange refreshes the controls whose bound Cparam a
 * local record points to, and passes stream-3 meter records to showMeters, which turns the unit's
 * fourteen entries into lamp counts and needle steps. paint draws a cached plate, the effect name,
 * the knob scales and the captions, and the subclass hooks run after show, after each local
 * change, on flag clicks and on each meter record.
 */
#include "views/effects/FxPanelEditor.h"

#include "app/controls/ControlArtwork.h"
#include "app/controls/EffectPictures.h"
#include "app/controls/FxButton.h"
#include "app/controls/FxFader.h"
#include "app/controls/FxRotary.h"
#include "app/meters/gui_meter_led.h"
#include "views/effects/SevenSegment.h"
#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/MeterStreams.h"
#include "model/Model.h"

#include <algorithm>
#include <cmath>

using FxPanel::Kind;

namespace
{
    constexpr int switchWidth = 36, switchHeight = 22;
    constexpr int lampSize = 16;
    constexpr int meterLamps = 20, meterLampWidth = 14, meterLampPitch = 8;
    constexpr int imageLamps = 11, imageLampPitch = 18;
    constexpr int arcLamps = 7, arcLampSize = 8, arcSize = 49;
    // Arc lamp positions inside the 49-pixel box: arcY is shared, arcX is used for even par and
    // arcMirroredX for odd par. The thresholds fall from lamp 0 to lamp 6, so showMeters stops at
    // the first one the value exceeds.
    constexpr int arcY[arcLamps] = { 0, 10, 20, 28, 34, 38, 40 };
    constexpr int arcX[arcLamps] = { 0, 2, 6, 12, 21, 30, 41 };
    constexpr int arcMirroredX[arcLamps] = { 40, 38, 34, 28, 20, 11, 0 };
    constexpr double arcThresholds[arcLamps] = { 0.9, 0.7, 0.5, 0.35, 0.2, 0.1, 0.01 };

    // Stream-3 entries are read as v = entry x 0.000488 (not 1/2048).
    double streamValue (int16_t entry) { return entry * 0.000488; }
    constexpr int geqStyle = 3;   // the graphic equaliser's narrow faders carry their captions below

    // The enumerators start at 1 and fill the kind byte of artKey, so each picture family gets its
    // own range of cache keys.
    enum Art : juce::int64 { plateArt = 1, bigKnobArt, abArt, lampArt };

    // Packs the key as kind in bits 40 to 47, a in bits 20 to 39 and b in bits 0 to 19, with a and
    // b masked to 20 bits. For example, artKey (bigKnobArt, 65, 52) places 2, 65 and 52 in those
    // fields, so a different frame count or size gives a different cached strip.
    constexpr juce::int64 artKey (Art kind, juce::int64 a = 0, juce::int64 b = 0)
    {
        // Tag 0x5a names our artwork in the image cache; 0x32 this panel family.
        return (juce::int64 (0x5a) << 56) | (juce::int64 (0x32) << 48) | (juce::int64 (kind) << 40) | ((a & 0xfffff) << 20) | (b & 0xfffff);
    }

    // Bounds are fixed by kind, except faders, which take their size from FxFader's style bounds.
    // The x and y come from the layout.
    juce::Rectangle<int> sizeOf (const FxPanel::Control& c)
    {
        switch (c.kind)
        {
            case Kind::knob:     return { c.x, c.y, FxPanelEditor::knobSize, FxPanelEditor::knobSize };
            case Kind::bigKnob:  return { c.x, c.y, FxPanelEditor::bigKnobSize, FxPanelEditor::bigKnobSize };
            case Kind::fader:    return FxFader::getStyleBounds (c.style).withPosition (c.x, c.y);
            case Kind::needle:   return { c.x, c.y, FxPanelEditor::bigKnobSize, FxPanelEditor::bigKnobSize };
            case Kind::limitMeter: return { c.x, c.y, meterLampWidth, meterLamps * meterLampPitch };
            case Kind::imageLamps: return { c.x, c.y, imageLamps * imageLampPitch, 14 };
            case Kind::arcMeter:   return { c.x, c.y, arcSize, arcSize };
            case Kind::toggle:
            case Kind::flag:
            case Kind::abSwitch: return { c.x, c.y, switchWidth, switchHeight };
            case Kind::lampOn:
            case Kind::lampOff:  return { c.x, c.y, lampSize, lampSize };
            case Kind::readout:  return { c.x, c.y, Cval7seg::width, Cval7seg::height };
        }
        // Reached only for a Kind value outside the enumerators; an empty rectangle leaves such a
        // control with no size.
        return {};
    }

    bool isLamp (Kind k) { return k == Kind::lampOn || k == Kind::lampOff; }

    // Puts 11 dots on a circle 4 pixels outside the knob, spread over 270 degrees from -0.75π to
    // +0.75π in steps of 27 degrees. Dots 0, 5 and 10 (both ends and the middle) are drawn larger.
    void drawScale (juce::Graphics& g, juce::Rectangle<float> knob)
    {
        const auto centre = knob.getCentre();
        for (int t = 0; t <= 10; ++t)
        {
            const float angle = -0.75f * juce::MathConstants<float>::pi + 1.5f * juce::MathConstants<float>::pi * (float) t / 10.0f;
            const auto dot = centre.getPointOnCircumference (knob.getWidth() / 2.0f + 4.0f, angle);
            const float r = (t == 0 || t == 5 || t == 10) ? 1.4f : 0.9f;
            g.fillEllipse (dot.x - r, dot.y - r, 2.0f * r, 2.0f * r);
        }
    }
}

//==============================================================================
/** A lamp that shows a parameter's state and takes no mouse. */
class FxPanelEditor::Lamp : public juce::Component
{
public:
    // Lamps are readouts only, so clicks pass through them to the panel.
    Lamp() { setInterceptsMouseClicks (false, false); }

    void setLit (bool on)
    {
        // Repaints only on an actual change, so repeated refreshes with the same step cost
        // nothing.
        if (on != lit)
        {
            lit = on;
            repaint();
        }
    }

    bool isLit() const noexcept { return lit; }
    void paint (juce::Graphics& g) override { g.drawImageAt (lampPicture (lit), 0, 0); }

private:
    bool lit = false;
};

//==============================================================================
/** A column of lamps lit from the bottom up (the first n lit, the rest
    dark), or a row of lamps of which one is lit. */
class FxPanelEditor::LampColumn : public juce::Component
{
public:
    // Style is passed straight to each gui_meter_led. oneLit picks the row behaviour (one lamp
    // lit), and a non-null arcXs picks the arc layout. The arcXs table must hold at least count
    // entries, because resized indexes it and arcY by lamp number.
    LampColumn (int count, int style, bool oneLit = false, const int* arcXs = nullptr) : single (oneLit), xs (arcXs)
    {
        setInterceptsMouseClicks (false, false);
        for (int i = 0; i < count; ++i)
        {
            lamps.push_back (std::make_unique<gui_meter_led> (style));
            addAndMakeVisible (*lamps.back());
        }
    }

    void setLit (int n)
    {
        // A column accepts 0 to count lit lamps; a single-lit row accepts 0 to count - 1. For
        // example, 25 on the 20-lamp column clamps to 20 (all lit), and 11 on the 11-lamp row
        // clamps to 10 (the last lamp).
        lit = juce::jlimit (0, (int) lamps.size() - (single ? 1 : 0), n);
        for (size_t i = 0; i < lamps.size(); ++i)
            lamps[i]->setOn (single ? (int) i == lit : (int) i < lit);   // repaints only what changes
    }

    int getLit() const noexcept { return lit; }
    bool isOn (int n) const noexcept { return n >= 0 && n < (int) lamps.size() && lamps[(size_t) n]->isOn(); }

    /** The arc: lamps after c lit, lamp c and those before it dark. Every lamp
        is set on every call, so a fresh meter shows the whole state at once. */
    void setFrom (int c)
    {
        // Stores c unclamped, so getLit reports the arc's cut point rather than a lamp count. c =
        // 7 (as set in bind) darkens all seven lamps, and c = 3 lights lamps 4 to 6.
        lit = c;
        for (size_t i = 0; i < lamps.size(); ++i)
            lamps[i]->setOn ((int) i > c);
    }

    void resized() override
    {
        const int n = (int) lamps.size();
        // Column lamps are stacked from the bottom. With a height of 160 and a pitch of 8, lamp 0
        // sits at y = 153 and lamp 19 at y = 1, each 6 pixels high. Row lamps sit 18 pixels apart
        // with 2-pixel gaps on each side.
        for (int i = 0; i < n; ++i)
            if (xs != nullptr)
                lamps[(size_t) i]->setBounds (xs[i], arcY[i], arcLampSize, arcLampSize);
            else if (single)
                lamps[(size_t) i]->setBounds (i * imageLampPitch + 2, 1, imageLampPitch - 4, getHeight() - 2);
            else
                lamps[(size_t) i]->setBounds (1, getHeight() - (i + 1) * meterLampPitch + 1, getWidth() - 2, meterLampPitch - 2);
    }

private:
    std::vector<std::unique_ptr<gui_meter_led>> lamps;
    const bool single;
    const int* xs;   // the arc's lamp positions (nullptr: a column or a row)
    int lit = 0;
};

//==============================================================================
FxPanelEditor::FxPanelEditor (int unitIndex, const FxPanel::Layout& panelLayout, const char* className)
    : EffectContent (unitIndex), layout (panelLayout)
{
    // Both strips are made once here and shared by every knob and switch of this panel. The big
    // knobs use the static cached bigKnobStrip.
    setName (className);
    const auto knobStrip = ControlArtwork::knobStrip (knobFrames, knobSize);
    const auto switchStrip = ControlArtwork::switchStrip (switchWidth, switchHeight, true);

    // Reserving up front keeps entry addresses stable while filling. bind later derives a
    // control's index from &e - controls.data(), which relies on entries living in this vector.
    controls.reserve (layout.controls.size());
    for (const auto& item : layout.controls)
    {
        Entry e;
        e.item = item;
        switch (item.kind)
        {
            case Kind::knob:
            case Kind::bigKnob:
            case Kind::needle:
            {
                auto knob = item.kind == Kind::knob ? std::make_unique<FxRotary> (knobStrip, knobFrames)
                                                    : std::make_unique<FxRotary> (bigKnobStrip(), knobFrames);
                // A needle is driven only by showMeters through its VU parameter, so it must not
                // be draggable.
                if (item.kind == Kind::needle)
                    knob->setInterceptsMouseClicks (false, false);   // a readout: stream 3 moves it
                e.knob = knob.get();
                e.component = std::move (knob);
                break;
            }
            case Kind::fader:
            {
                auto fader = std::make_unique<FxFader> (item.style, layout.faderMaximum);
                e.fader = fader.get();
                e.component = std::move (fader);
                break;
            }
            case Kind::toggle:
            case Kind::flag:
            case Kind::abSwitch:
            {
                auto button = item.kind != Kind::abSwitch ? std::make_unique<FxButton> (switchStrip, FxButton::Split::leftRight)
                                                          : std::make_unique<FxButton> (abSwitchPicture (false), abSwitchPicture (true));
                // Only flags get a click handler. It captures the flag index, so flagClicked
                // receives par, not the control index.
                if (item.kind == Kind::flag)
                    button->onClick = [this, k = item.par] { flagClicked (k); };   // after the flag toggled
                e.button = button.get();
                e.component = std::move (button);
                break;
            }
            case Kind::lampOn:
            case Kind::lampOff:
            {
                auto lamp = std::make_unique<Lamp>();
                e.lamp = lamp.get();
                e.component = std::move (lamp);
                break;
            }
            case Kind::readout:
            {
                auto readout = std::make_unique<Cval7seg>();
                e.readout = readout.get();
                e.component = std::move (readout);
                break;
            }
            case Kind::limitMeter:
            case Kind::imageLamps:
            case Kind::arcMeter:
            {
                // The low bit of par picks the mirrored arc. The same par also selects the stream
                // entry, so for arc meters even and odd entries face opposite ways.
                const bool mirrored = (item.par & 1) != 0;
                auto column = item.kind == Kind::limitMeter ? std::make_unique<LampColumn> (meterLamps, 24)
                            : item.kind == Kind::imageLamps ? std::make_unique<LampColumn> (imageLamps, 23, true)
                                                            : std::make_unique<LampColumn> (arcLamps, 10, false, mirrored ? arcMirroredX : arcX);
                e.column = column.get();
                e.component = std::move (column);
                break;
            }
        }
        // The names "A/B" and "Par n" identify controls by their layout parameter, not by the
        // number bound later.
        e.component->setName (item.kind == Kind::abSwitch ? juce::String ("A/B") : "Par " + juce::String (item.par));
        e.component->setBounds (sizeOf (item));
        // Added hidden: bind alone decides visibility, so nothing shows before the first show().
        addChildComponent (*e.component);
        controls.push_back (std::move (e));
    }
}

FxPanelEditor::~FxPanelEditor() = default;

Cparam* FxPanelEditor::unitParam (int parameterNumber) const noexcept
{
    // Returns nullptr with no mixer root, for a unit outside the root's effect units, or for a
    // number outside 1 to fxParameterCount of the current effect. Every caller must handle that
    // case.
    auto* root = getMixerRoot();
    if (root == nullptr || unit < 0 || unit >= Croot::numFxUnits)
        return nullptr;
    if (parameterNumber < 1 || parameterNumber > fxParameterCount (effect))
        return nullptr;
    return root->fxunits[unit]->getParam (parameterNumber);
}

Cparam* FxPanelEditor::layerParam() const noexcept
{
    auto* local = getLocalRoot();
    return local != nullptr && unit >= 0 && unit < Clocal::numEffectNodes ? local->effects[unit]->fxlayer : nullptr;
}

Cparam* FxPanelEditor::layerParameter (int par) const noexcept
{
    // Example: par 3 on layer 1 with a stride of 16 asks for parameter 19, which is still subject
    // to unitParam's range check.
    return unitParam (par + layer * layout.layerStride);
}

Cparam* FxPanelEditor::flag (int k) const noexcept
{
    auto* local = getLocalRoot();
    // Flags exist only as indices 0 to 7 of the local effect node. Any other k yields nullptr, and
    // setFlag then does nothing.
    return local != nullptr && unit >= 0 && unit < Clocal::numEffectNodes && k >= 0 && k < 8 ? local->effects[unit]->fxbtn[k] : nullptr;
}

void FxPanelEditor::setFlag (int k, bool on) const
{
    // Writes only the local flag; no unit parameter changes. It does nothing when the flag cannot
    // be found.
    if (auto* p = flag (k))
        p->setStep (on ? 1 : 0);
}

int FxPanelEditor::controlFor (int k) const noexcept
{
    // k of 0 or less never matches, because unbound controls carry number 0. With duplicates, the
    // first matching control wins.
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].number == k && k > 0)
            return (int) i;
    return -1;
}

bool FxPanelEditor::isMeterLampLit (int i, int n) const noexcept
{
    const auto& e = controls[(size_t) i];
    return e.column != nullptr && e.column->isOn (n);
}

int FxPanelEditor::getLitLamps (int i) const noexcept
{
    const auto& e = controls[(size_t) i];
    return e.column != nullptr ? e.column->getLit() : 0;
}

bool FxPanelEditor::isLampLit (int i) const noexcept
{
    const auto& e = controls[(size_t) i];
    return e.lamp != nullptr && e.lamp->isLit();
}

void FxPanelEditor::show (int unitIndex, int page, int effectNumber)
{
    // A page outside 0 to pages - 1 falls back to 0, so an effect with one page is always shown on
    // page 0.
    const int pages = fxPageCount (effectNumber);
    EffectContent::show (unitIndex, page >= 0 && page < pages ? page : 0, effectNumber);
    // Binding comes after EffectContent::show has run, and afterShow is called only once every
    // control is bound and refreshed.
    for (auto& e : controls)
        bind (e);
    afterShow();
    repaint();
}

void FxPanelEditor::bind (Entry& e)
{
    if (e.item.kind == Kind::abSwitch)
    {
        // Only a dual effect whose two pages are its A and B processors has one.
        const bool shown = (e.item.style == 1 || isDualType (effect)) && fxPageCount (effect) == 2;
        e.bound = shown ? layerParam() : nullptr;
        e.button->setParam (e.bound);
        e.button->update();
        e.component->setVisible (shown && e.bound != nullptr);
        return;
    }

    // Local values: the needle's VU step and the flags; the lamp meters bind nothing.
    if (e.item.kind == Kind::needle || e.item.kind == Kind::flag || e.item.kind == Kind::limitMeter || e.item.kind == Kind::imageLamps
        || e.item.kind == Kind::arcMeter)
    {
        auto* local = getLocalRoot();
        const bool ok = local != nullptr && unit >= 0 && unit < Clocal::numEffectNodes;
        // Local controls report parameter number 0, so controlFor never finds them and paint takes
        // no catalogue caption for them.
        e.number = 0;
        if (e.item.kind == Kind::needle)
        {
            // Style 1 binds the needle to fxulticompVu and any other style to fxfaircompVu.
            // showMeters uses the same style test for its scale.
            e.bound = ok ? (e.item.style == 1 ? local->effects[unit]->fxulticompVu : local->effects[unit]->fxfaircompVu) : nullptr;
            e.knob->setParam (e.bound);
        }
        else if (e.item.kind == Kind::flag)
        {
            e.bound = flag (e.item.par);
            e.button->setParam (e.bound);
        }
        else
        {
            e.bound = nullptr;
            // Lamp meters start dark on every show: the arc through setFrom (7) and the column or
            // row through setLit (0). Nothing lights until the next meter record arrives.
            if (e.item.kind == Kind::arcMeter)
                e.column->setFrom (arcLamps);
            else
                e.column->setLit (0);
        }
        refresh (e);
        e.component->setVisible (true);
        return;
    }

    // Controls marked everyLayer keep par on every layer. The subclass may then remap the number
    // through parameterFor, which receives this control's index.
    e.number = parameterFor ((int) (&e - controls.data()), e.item.par + (e.item.everyLayer ? 0 : layer * layout.layerStride));
    auto* p = unitParam (e.number);
    // A parameter with fewer than two positions counts as missing. The number is reset to 0, so
    // captions and controlFor treat the control as unbound.
    const bool usable = p != nullptr && p->numPositions() >= 2;
    if (! usable)
        e.number = 0;
    e.bound = usable ? p : nullptr;

    if (e.knob != nullptr)
        e.knob->setParam (e.bound);
    else if (e.readout != nullptr)
        e.readout->setParam (e.bound);
    else if (e.fader != nullptr)
    {
        // An unbound fader is detached through its inner fader, because FxFader::setParam would
        // otherwise keep the old binding.
        if (e.bound != nullptr)
            e.fader->setParam (e.bound);
        else
            e.fader->getFader().setParam (nullptr);   // FxFader keeps a binding it is not given
    }
    else if (e.button != nullptr)
    {
        e.button->setParam (e.bound);
        // An unbound button is forced off so that it shows no state left over from the previous
        // effect.
        if (e.bound == nullptr)
            e.button->setToggleState (false, juce::dontSendNotification);
    }
    refresh (e);
    // With hideUnusable off, unbound controls stay visible, inert, and still get a caption if they
    // have a label.
    e.component->setVisible (usable || ! layout.hideUnusable);
}

void FxPanelEditor::refresh (Entry& e)
{
    // Knobs, faders and readouts update only when bound, and buttons always update. A lamp
    // compares the step with its kind: lampOn is lit when the step is above 0, lampOff when it is
    // 0, and both stay dark when unbound.
    if (e.knob != nullptr && e.bound != nullptr)
        e.knob->update();
    else if (e.fader != nullptr && e.bound != nullptr)
        e.fader->update();
    else if (e.readout != nullptr && e.bound != nullptr)
        e.readout->update();
    else if (e.button != nullptr)
        e.button->update();
    else if (e.lamp != nullptr)
        e.lamp->setLit (e.bound != nullptr && ((e.bound->getStep() > 0) == (e.item.kind == Kind::lampOn)));
}

void FxPanelEditor::handleChange (const ChangeRecord& record)
{
    if (record.code == RecordCode::meter)
    {
        // Stream-3 records carry every unit's values; this unit reads its block of 14, starting at
        // 14 × unit.
        if (record.index == MeterStream::fx && record.pointer != nullptr && unit >= 0 && unit < Croot::numFxUnits)
        {
            const auto* all = static_cast<const int16_t*> (record.pointer);
            const auto* entries = all + 14 * unit;
            showMeters (entries);
            // atRest is true only when every value of the whole stream is zero, not just this
            // unit's 14.
            metersArrived (entries, std::all_of (all, all + MeterStream::valueCounts[MeterStream::fx], [] (int16_t v) { return v == 0; }));
        }
        return;
    }
    if (record.code != RecordCode::local || record.pointer == nullptr)
        return;
    // Matching is by pointer identity, so several controls bound to one parameter all refresh, and
    // records for unbound parameters are ignored. afterChange runs for every local record, matched
    // or not.
    for (auto& e : controls)
        if (e.bound != nullptr && e.bound == record.pointer)
            refresh (e);
    afterChange (record);
}

void FxPanelEditor::showMeters (const int16_t* entries)
{
    // entries: the unit's own fourteen values of stream 3.
    for (auto& e : controls)
    {
        if (e.item.kind == Kind::needle && e.bound != nullptr)
        {
            // Example: entry 1024 gives v = 0.4997. The ultimo scale yields -16.24, truncated to
            // -16, so step 17; the other scale yields -17.06, truncated to -17, so step 18. A
            // negative v clamps to step 1.
            const bool ultimo = e.item.style == 1;
            const double factor = ultimo ? 32.5 : 34.1333;
            const double v = streamValue (entries[2 + juce::jlimit (0, 1, layer)]);
            const int s = juce::jlimit (1, ultimo ? 32 : 22, 1 - (int) std::trunc (-v * factor));
            // Writing the step raises a change record, and handleChange then refreshes the needle.
            // The clamp limits are 32 for style 1 and 22 otherwise.
            e.bound->setStep (s);   // kept within the VU value's own range; the needle follows its change record
        }
        else if (e.item.kind == Kind::limitMeter)
        {
            const double v = streamValue (entries[juce::jlimit (0, 13, e.item.par)]);
            // Example: entry 205 gives v = 0.1000, so 192 × v + 0.5 = 19.7 and 19 lamps light. Any
            // v above about 0.1 fills all 20 lamps, and a negative v lights none.
            e.column->setLit (juce::jlimit (0, meterLamps, (int) std::trunc (192.0 * v + 0.5)));
        }
        else if (e.item.kind == Kind::arcMeter)
        {
            const double v = streamValue (entries[2 + juce::jlimit (0, 3, e.item.par)]);
            int c = 0;
            // c is the first lamp whose threshold v exceeds. v = 0.4 passes 0.9, 0.7 and 0.5 and
            // stops at 0.35, so c = 3 and lamps 4 to 6 light. v at or below 0.01 gives c = 7 and
            // leaves every lamp dark.
            while (c < arcLamps && ! (v > arcThresholds[c]))
                ++c;
            e.column->setFrom (c);
        }
        else if (e.item.kind == Kind::imageLamps)
        {
            const double v = streamValue (entries[juce::jlimit (0, 13, e.item.par)]);
            // The row runs opposite to v: v = 1 lights lamp 0, v = 0.5 gives 5.5 and so lamp 5,
            // and v = 0 gives 11, clamped to lamp 10.
            e.column->setLit (juce::jlimit (0, imageLamps - 1, (int) std::trunc ((1.0 - v) * 11.0)));
        }
    }
}

//==============================================================================
void FxPanelEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
    g.drawImageAt (plate(), 0, 0);

    g.setColour (juce::Colour (ControlArtwork::accent));
    g.setFont (juce::Font ("Arial", 16.0f, juce::Font::bold));
    g.drawText (juce::String (fxTypeName (effect)).toUpperCase(), 14, 8, 400, 20, juce::Justification::centredLeft);

    for (const auto& e : controls)
    {
        // Hidden controls get neither a scale nor a caption, so unusable controls removed by the
        // layout leave no text behind.
        if (! e.component->isVisible())
            continue;
        const auto at = e.component->getBounds();
        if (e.knob != nullptr)
        {
            g.setColour (juce::Colour (0xffb8b8b8));
            drawScale (g, at.toFloat());
        }
        g.setColour (juce::Colour (0xffd0d0d0));
        juce::String caption;
        // Caption order: "A / B" for the switch, then the layout's label, then the catalogue name
        // of the bound number. An off lamp shows the definition's first word when it has words.
        if (e.item.kind == Kind::abSwitch)
            caption = "A / B";
        else if (e.item.label != nullptr)
            caption = e.item.label;
        else if (const auto* d = fxParameterDefinition (effect, e.number))
            caption = e.item.kind == Kind::lampOff && d->words != nullptr ? d->words[0] : d->name;
        if (caption.isEmpty())
            continue;

        // Graphic-equaliser faders and lamps carry small captions below them. Every other control
        // gets a 10-point caption 15 pixels above it, widened by 24 pixels on each side and
        // squeezed to 70% at most.
        if (e.item.kind == Kind::fader && e.item.style == geqStyle)
        {
            g.setFont (juce::Font ("Arial", 8.0f, juce::Font::plain));
            g.drawFittedText (caption, at.getX() - 2, at.getBottom() + 2, at.getWidth() + 4, 10, juce::Justification::centred, 1, 0.7f);
        }
        else if (isLamp (e.item.kind))
        {
            g.setFont (juce::Font ("Arial", 9.0f, juce::Font::plain));
            g.drawFittedText (caption, at.getX() - 6, at.getBottom() + 2, at.getWidth() + 12, 10, juce::Justification::centred, 1, 0.7f);
        }
        else
        {
            g.setFont (juce::Font ("Arial", 10.0f, juce::Font::bold));
            g.drawFittedText (caption, at.getX() - 24, at.getY() - 15, at.getWidth() + 48, 12, juce::Justification::centred, 1, 0.7f);
        }
    }
}

juce::Image FxPanelEditor::plate() const
{
    // One plate for all panels; the reverb-and-modulation panel has one per
    // effect with the effect's picture. Knob scales follow the shown knobs (in paint).
    const bool byEffect = layout.artworkByEffect;
    // The variant is clamped to the pictures available. Shared plates always use key (0, 0), while
    // per-effect plates key on (1, effect), so each effect's plate is drawn once and then reused.
    const int variant = byEffect ? juce::jlimit (0, EffectPictures::count - 1, effect) : 0;
    const int width = panelWidth, height = panelHeight;
    return ControlArtwork::cachedImage (artKey (plateArt, byEffect ? 1 : 0, variant), width, height, [&] (juce::Graphics& g)
    {
        const auto all = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3d40), 0.0f, 0.0f, juce::Colour (0xff1d1f21), 0.0f, all.getBottom(), false));
        g.fillRoundedRectangle (all.reduced (1.0f), 6.0f);
        g.setColour (juce::Colour (0xff0a0a0a));
        g.drawRoundedRectangle (all.reduced (1.0f), 6.0f, 2.0f);
        g.setColour (juce::Colour (0xff5a5d60));
        g.drawHorizontalLine (34, 12.0f, all.getRight() - 12.0f);

        if (byEffect)
        {
            g.setOpacity (0.85f);
            // Copies a 240 × 30 slice of the effect picture, from y = 18, into the header at x =
            // 500.
            g.drawImage (EffectPictures::picture (variant), 500, 3, 240, 30, 0, 18, 240, 30);
            g.setOpacity (1.0f);
        }

    });
}

juce::Image FxPanelEditor::bigKnobStrip()
{
    // The custom knobs: a metal cap with a skirt, drawn over the common strip.
    return ControlArtwork::cachedImage (artKey (bigKnobArt, knobFrames, bigKnobSize), knobFrames * bigKnobSize, bigKnobSize, [] (juce::Graphics& g)
    {
        // Each of the 65 frames is the common knob frame with a faint ring inset by 12% (about 6
        // pixels at size 52). The key includes the frame count and the size.
        const auto plain = ControlArtwork::knobStrip (knobFrames, bigKnobSize);
        g.drawImageAt (plain, 0, 0);
        for (int i = 0; i < knobFrames; ++i)
        {
            const auto frame = juce::Rectangle<float> ((float) (i * bigKnobSize), 0.0f, (float) bigKnobSize, (float) bigKnobSize);
            const auto skirt = frame.reduced (bigKnobSize * 0.12f);
            g.setColour (juce::Colour (0x40c8a060));
            g.drawEllipse (skirt, 2.0f);
        }
    });
}

juce::Image FxPanelEditor::abSwitchPicture (bool layerB)
{
    return ControlArtwork::cachedImage (artKey (abArt, layerB ? 1 : 0), switchWidth, switchHeight, [layerB] (juce::Graphics& g)
    {
        g.drawImageAt (ControlArtwork::switchPicture (switchWidth, switchHeight, false), 0, 0);
        g.setFont (juce::Font ("Arial", 12.0f, juce::Font::bold));
        const auto lit = juce::Colour (ControlArtwork::accent), dark = juce::Colour (0xff707070);
        // The layer in use is marked by the accent-coloured letter: A in picture false, B in
        // picture true. FxButton gets the pair as its off and on images.
        g.setColour (layerB ? dark : lit);
        g.drawText ("A", 0, 0, switchWidth / 2, switchHeight, juce::Justification::centred);
        g.setColour (layerB ? lit : dark);
        g.drawText ("B", switchWidth / 2, 0, switchWidth / 2, switchHeight, juce::Justification::centred);
    });
}

juce::Image FxPanelEditor::lampPicture (bool lit)
{
    // Lamps reuse the switch picture at 16 × 16 and are not cached under a key of their own here.
    return ControlArtwork::switchPicture (lampSize, lampSize, lit);
}
