/*
 * Drives the panel of a five-band effect: a control list laid out by the shared panel editor, five
 * meters, a band list and a meter-mode area. One band is selected at a time. Its threshold, gain
 * and lock controls are declared as band 1's parameters, and parameterFor shifts them by three per
 * band. The band comes from a running solo or else from the local fxcombisel, and show reads it
 * before binding. The SBC and PEAK flags and the mode area all write the mode parameter.
 * afterChange keeps the flags, meters and selection in step with records arriving for the unit.
 */
#include "views/effects/Cfxcombi.h"

#include "views/effects/EffectLampMeters.h"

#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/Cparam.h"
#include "model/FxCatalogue.h"
#include "model/Model.h"

#include <cmath>

using FxPanel::Control;
using FxPanel::Kind;

namespace
{
    // Knobs and toggles carry a parameter number; a flag carries its flag index and a label
    // instead.
    constexpr Control knob (int par, int x, int y) { return { Kind::knob, par, x, y }; }
    constexpr Control toggle (int par, int x, int y) { return { Kind::toggle, par, x, y }; }
    constexpr Control flagButton (int k, int x, int y, const char* label) { return { Kind::flag, k, x, y, 0, label }; }

    // list sizes the array from the number of controls passed to it.
    template <typename... C>
    constexpr std::array<Control, sizeof... (C)> list (C... c) { return { c... }; }

    // The selected band's threshold, gain and lock are listed as band 1's (par 14-16).
    constexpr int col (int i) { return 100 + 80 * i; }
    constexpr auto combi = list (knob (3, col (0), 62), knob (4, col (1), 62), knob (5, col (2), 62), knob (7, col (3), 62), knob (9, col (4), 62),
                                 knob (11, col (0), 152), knob (12, col (1), 152), knob (13, col (2), 152), knob (14, col (3), 152), knob (15, col (4), 152),
                                 toggle (6, 500, 48), toggle (16, 500, 90), toggle (8, 500, 132), toggle (10, 500, 174),
                                 toggle (1, 20, 48), flagButton (2, 20, 174, "SOLO"), Control { Kind::abSwitch, 0, 20, 90 },
                                 flagButton (4, 20, 132, "RESET"),
                                 flagButton (0, 670, 80, "SBC"), flagButton (1, 706, 80, "PEAK"));

    const FxPanel::Layout combiLayout { combi, 29, false, 160 };

    // Meter k sits at x 560 + 20 k, so the five meters start at 560, 580, 600, 620 and 640.
    constexpr int meterX = 560, meterPitch = 20, meterY = 52;
    const char* const modeNames[3] = { "GR", "PEAK", "SBC" };
}

//==============================================================================
/** Five rows, band 5 on top; a click picks the band of its row. */
class Cfxcombi::BandList : public juce::Component
{
public:
    explicit BandList (Cfxcombi& o) : owner (o) { setName ("band list"); }

    void paint (juce::Graphics& g) override
    {
        g.setFont (juce::Font ("Arial", 11.0f, juce::Font::bold));
        for (int k = 0; k < numBands; ++k)
        {
            // Rows are drawn bottom up: k 0 gets y 4 * bandRow, the bottom row, and k 4 gets y 0.
            const auto row = juce::Rectangle<int> (0, (numBands - 1 - k) * bandRow, getWidth(), bandRow - 1);
            const bool selected = k == owner.band;
            g.setColour (selected ? juce::Colour (0xff42f2e8) : juce::Colour (0xff2a2c2e));
            g.fillRect (row);
            g.setColour (selected ? juce::Colours::black : juce::Colour (0xffd0d0d0));
            g.drawText ("BAND " + juce::String (k + 1), row, juce::Justification::centred);
        }
    }

    // Adding the list's own top turns the click into the panel's y, which bandPicked measures from
    // bandListTop.
    void mouseDown (const juce::MouseEvent& e) override { owner.bandPicked (getY() + e.y); }

private:
    Cfxcombi& owner;
};

/** The meter mode's name; a click advances it. */
class Cfxcombi::ModeArea : public juce::Component
{
public:
    explicit ModeArea (Cfxcombi& o) : owner (o) { setName ("meter mode"); }

    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (0xff080808));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
        g.setColour (juce::Colour (0xff42f2e8));
        g.setFont (juce::Font ("Arial", 12.0f, juce::Font::bold));
        const int mode = owner.stepOf (modeParameter);
        // A missing parameter (stepOf gives -1) or a step outside 0 to 2 draws no text.
        g.drawText (mode >= 0 && mode < 3 ? modeNames[mode] : "", getLocalBounds(), juce::Justification::centred);
    }

    void mouseDown (const juce::MouseEvent&) override { owner.modeClicked(); }

private:
    Cfxcombi& owner;
};

//==============================================================================
Cfxcombi::Cfxcombi (int u) : FxPanelEditor (u, combiLayout, "Cfxcombi")
{
    for (int k = 0; k < numBands; ++k)
    {
        // Each meter is built for its own band index.
        meters[(size_t) k] = std::make_unique<Ccombimtr> (k);
        meters[(size_t) k]->setTopLeftPosition (meterX + meterPitch * k, meterY);
        addAndMakeVisible (*meters[(size_t) k]);
    }
    bandList = std::make_unique<BandList> (*this);
    bandList->setBounds (670, bandListTop, 70, numBands * bandRow);
    addAndMakeVisible (*bandList);
    modeArea = std::make_unique<ModeArea> (*this);
    modeArea->setBounds (670, 42, 72, 20);
    addAndMakeVisible (*modeArea);
}

Cfxcombi::~Cfxcombi() = default;

// -1 stands for a missing parameter. The solo tests need a step above 0, and modeClicked returns
// on a negative mode.
int Cfxcombi::stepOf (int par) const noexcept
{
    const auto* p = layerParameter (par);
    return p != nullptr ? p->getStep() : -1;
}

void Cfxcombi::setStepOf (int par, int step) const
{
    if (auto* p = layerParameter (par))
        p->setStep (step);
}

void Cfxcombi::show (int unitIndex, int page, int effectNumber)
{
    // The band is needed before binding: from a running solo, else from fxcombisel.
    const int L = page >= 0 && page < fxPageCount (effectNumber) ? page : 0;
    auto* local = getLocalRoot();
    const bool ok = local != nullptr && unitIndex >= 0 && unitIndex < Clocal::numEffectNodes;
    int selected = ok ? local->effects[unitIndex]->fxcombisel->getStep() : 0;
    const int soloNumber = soloParameter + 29 * L;
    auto* root = getMixerRoot();
    // The solo number is checked against the effect's parameter count before it is read.
    if (root != nullptr && unitIndex >= 0 && unitIndex < Croot::numFxUnits && soloNumber <= fxParameterCount (effectNumber))
        if (const auto* solo = root->fxunits[unitIndex]->getParam (soloNumber); solo != nullptr && solo->getStep() > 0)
            selected = solo->getStep() - 1;
    // Either source is clamped to bands 0 to 4.
    band = juce::jlimit (0, numBands - 1, selected);
    FxPanelEditor::show (unitIndex, page, effectNumber);
}

int Cfxcombi::parameterFor (int i, int number) const
{
    const auto& item = getItem (i);
    // Flags are left out because their par is a flag index, not a parameter number. With band 2
    // selected, a number in band 1's range becomes number + 6.
    const bool bandControl = item.kind != Kind::flag && item.par >= thresholdOf (0) && item.par <= lockOf (0);
    return bandControl ? number + 3 * band : number;
}

void Cfxcombi::afterShow()
{
    showModeFlags();
    const bool solo = stepOf (soloParameter) > 0;
    setFlag (2, solo);
    setFlag (4, false);   // reset band is momentary: it never shows in
    auto* local = getLocalRoot();
    if (solo && local != nullptr && unit >= 0 && unit < Clocal::numEffectNodes && local->effects[unit]->fxcombisel->getStep() != band)
        local->effects[unit]->fxcombisel->setStep (band);   // the selection follows the solo; the solo is never written here
    resetMeters();
    bandList->repaint();
    modeArea->repaint();
}

void Cfxcombi::showModeFlags() const
{
    const int mode = stepOf (modeParameter);
    // GR mode, or a missing mode, clears both flags.
    setFlag (0, mode == sbc);
    setFlag (1, mode == peak);
}

void Cfxcombi::resetMeters()
{
    for (auto& m : meters)
        m->reset();
}

void Cfxcombi::afterChange (const ChangeRecord& record)
{
    auto* local = getLocalRoot();
    auto* selection = local != nullptr && unit >= 0 && unit < Clocal::numEffectNodes ? local->effects[unit]->fxcombisel : nullptr;
    const auto* p = record.pointer;

    // The panel is shown again only when the step differs from band, so a selection record that
    // already matches band, such as one written by this panel, does not show the panel twice.
    if (p == selection && selection != nullptr)
    {
        if (selection->getStep() != band)
            show (unit, layer, effect);
        return;
    }
    if (p == layerParameter (modeParameter))
    {
        showModeFlags();
        resetMeters();
        repaint();
    }
    else if (p == layerParameter (soloParameter))
    {
        const int solo = stepOf (soloParameter);
        setFlag (2, solo > 0);
        // A solo switched on elsewhere moves the selection to the soloed band, and that
        // selection's record then shows the panel again through the first branch.
        if (solo > 0 && selection != nullptr)
            selection->setStep (solo - 1);
    }
    else if (p == layerParameter (slopeParameter))
        repaint();
    else
        for (int k = 0; k < numBands; ++k)
        {
            // A gain change resets only that band's meter; a lock change repaints the panel.
            if (p == layerParameter (gainOf (k)))
                meters[(size_t) k]->reset();
            else if (p == layerParameter (lockOf (k)))
                repaint();
        }
}

void Cfxcombi::flagClicked (int k)
{
    const auto* clicked = flag (k);
    if (clicked == nullptr)
        return;
    const bool nowOn = clicked->getStep() != 0;
    auto flagOn = [this] (int j) { const auto* f = flag (j); return f != nullptr && f->getStep() != 0; };

    // Both flags share the mode parameter. Turning SBC on writes sbc; turning it off falls back to
    // peak while PEAK is on, and to gr otherwise.
    if (k == 0)
        setStepOf (modeParameter, nowOn ? sbc : flagOn (1) ? peak : gr);
    else if (k == 1)
        setStepOf (modeParameter, nowOn ? peak : flagOn (0) ? sbc : gr);
    else if (k == 2)
        setStepOf (soloParameter, nowOn ? band + 1 : 0);
    else if (k == 4)
    {
        // A momentary button: every click resets, also one that found the
        // flag left on (it toggled it off).
        if (auto* t = layerParameter (thresholdOf (band))) t->setValue (0.0f);
        if (auto* g = layerParameter (gainOf (band))) g->setValue (0.0f);
        // Only the selected band's threshold, gain and lock are cleared.
        setStepOf (lockOf (band), 0);
        setFlag (4, false);
    }
}

void Cfxcombi::bandPicked (int y)
{
    auto* local = getLocalRoot();
    if (local == nullptr || unit < 0 || unit >= Clocal::numEffectNodes)
        return;
    // Example: 30 pixels below bandListTop with a 20-pixel row gives 4 - 1 = 3, the second row
    // from the top, labelled BAND 4. A click above the list is clamped to 4.
    const int picked = juce::jlimit (0, numBands - 1, 4 - (y - bandListTop) / bandRow);
    local->effects[unit]->fxcombisel->setStep (picked);
    if (stepOf (soloParameter) > 0)
        setStepOf (soloParameter, picked + 1);   // a running solo moves with the band the user picked
    show (unit, layer, effect);
}

void Cfxcombi::modeClicked()
{
    const int mode = stepOf (modeParameter);
    if (mode < 0)
        return;
    // The mode cycles 0, 1, 2, 0, in the order of modeNames.
    setStepOf (modeParameter, (mode + 1) % 3);
    // show reads the band again and rebinds the controls with the new mode.
    show (unit, layer, effect);
}

void Cfxcombi::metersArrived (const int16_t* entries, bool)
{
    const int mode = stepOf (modeParameter);
    // layer is clamped to 0 or 1, which picks one of the two entries each band has.
    const int L = juce::jlimit (0, 1, layer);
    for (int k = 0; k < numBands; ++k)
    {
        // Band k of layer L reads entry 2 + L + 2 k, so band 3 of layer 1 reads entry 9; the raw
        // value is scaled by 0.000488.
        const double v = entries[2 + L + 2 * k] * 0.000488;
        auto& m = *meters[(size_t) k];
        if (mode == gr)
        {
            const auto* gain = layerParameter (gainOf (k));
            // In GR mode the band's gain value, or 0 when the parameter is missing, is passed
            // along with the reading.
            m.showReduction (gain != nullptr ? gain->getValue() : 0.0, v);
        }
        else if (mode == peak)
            m.showPeak (v);
        else if (mode == sbc)
            m.showSbc (v);
    }
}
