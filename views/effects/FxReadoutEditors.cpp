/*
 * Builds the panels that add their own readouts, meters and lamp columns to a FxPanelEditor
 * layout. Each constructor adds child components, and afterShow, afterChange and metersArrived
 * keep them current. Cfxvntrev moves its four faders to other parameters on page 1 and lights one
 * lamp per column by comparing the parameter value with a descending threshold table. Cfxdualfx
 * and Cfxmoddelay send a chosen parameter to a seven-segment readout. Cfxmoddelay also mirrors
 * three parameters in radio-style flag buttons that write back only when clicked.
 */
#include "views/effects/FxReadoutEditors.h"

#include "views/effects/EffectLampMeters.h"
#include "views/effects/SevenSegment.h"

#include "model/Cparam.h"

#include <cmath>

using FxPanel::Control;
using FxPanel::Kind;
using FxPanel::Layout;

namespace
{
    constexpr Control readout (int par, int x, int y) { return { Kind::readout, par, x, y }; }
    constexpr Control knob (int par, int x, int y) { return { Kind::knob, par, x, y }; }
    // Unlike the helper in the other panels, every toggle here sets Control's final field to true.
    constexpr Control toggle (int par, int x, int y) { return { Kind::toggle, par, x, y, 0, nullptr, true }; }
    // Every fader shares y 36 and style 8, so only its parameter and x vary.
    constexpr Control fader (int par, int x) { return { Kind::fader, par, x, 36, 8 }; }
    constexpr Control flagButton (int k, int x, int y, const char* label) { return { Kind::flag, k, x, y, 0, label }; }

    template <typename... C>
    constexpr std::array<Control, sizeof... (C)> list (C... c) { return { c... }; }

    // Six readouts per row, 95 px apart: index 0 at x 100, index 5 at x 575.
    constexpr int readoutX (int i) { return 100 + 95 * i; }
    constexpr auto vntroom = list (readout (1, readoutX (0), 70), readout (2, readoutX (1), 70), readout (3, readoutX (2), 70),
                                   readout (4, readoutX (3), 70), readout (5, readoutX (4), 70), readout (6, readoutX (5), 70),
                                   readout (7, readoutX (0), 150), readout (8, readoutX (1), 150), readout (9, readoutX (2), 150),
                                   readout (10, readoutX (3), 150), readout (11, readoutX (4), 150), readout (12, readoutX (5), 150));

    // Four faders (page 1's parameters through parameterFor), the page switch, Vintage, Output twice.
    constexpr int faderX[4] = { 190, 330, 470, 610 };
    // Page 0 fader parameters 2, 9, 10 and 3; on layer 1 secondPageParameter turns them into 1, 7,
    // 8 and 6.
    constexpr auto vntrev = list (fader (2, faderX[0]), fader (9, faderX[1]), fader (10, faderX[2]), fader (3, faderX[3]),
                                  Control { Kind::abSwitch, 0, 80, 50, 1 },
                                  toggle (4, 20, 160), toggle (5, 80, 110), toggle (5, 80, 160));

    constexpr int knobX[6] = { 110, 210, 310, 410, 510, 610 };
    constexpr auto dualfx = list (knob (1, knobX[0], 62), knob (2, knobX[1], 62), knob (3, knobX[2], 62), knob (4, knobX[3], 62),
                                  knob (5, knobX[4], 62), knob (6, knobX[5], 62), knob (7, knobX[0], 152), knob (8, knobX[1], 152),
                                  knob (9, knobX[2], 152), knob (10, knobX[3], 152), knob (11, knobX[4], 152), knob (12, knobX[5], 152));

    // Knobs 80 px apart, from x 60 to x 460, which leaves room for the flag buttons from x 540.
    // Parameters 2, 8 and 9 have no knob.
    constexpr int modX (int i) { return 60 + 80 * i; }
    constexpr auto moddelay = list (knob (1, modX (0), 62), knob (3, modX (1), 62), knob (4, modX (2), 62), knob (5, modX (3), 62),
                                    knob (6, modX (4), 62), knob (7, modX (5), 62), knob (10, modX (0), 152), knob (11, modX (1), 152),
                                    knob (12, modX (2), 152), knob (13, modX (3), 152),
                                    flagButton (0, 540, 62, "1"), flagButton (1, 590, 62, "1/2"), flagButton (2, 640, 62, "2/3"),
                                    flagButton (3, 690, 62, "3/2"), flagButton (4, 540, 112, "SER"),
                                    flagButton (5, 540, 162, "AMB"), flagButton (6, 590, 162, "CLUB"), flagButton (7, 640, 162, "HALL"));

    const Layout vntroomLayout  { vntroom, 0, false, 160 };
    const Layout vntrevLayout   { vntrev, 0, false, 160 };
    const Layout dualfxLayout   { dualfx, 0, false, 160 };
    const Layout moddelayLayout { moddelay, 0, false, 160 };

    //==============================================================================
    struct ColumnShape { int lamps, style; };
    // Each lamp count equals the length of that column's threshold table (16 for decay, 13 for
    // pre-delay, 4 for the rest), so lamp index i always exists.
    constexpr ColumnShape columnShapes[Cfxvntrev::numColumns] = { { 16, 0 }, { 13, 1 }, { 4, 2 }, { 4, 3 }, { 4, 2 }, { 4, 3 }, { 4, 2 }, { 4, 3 } };

    // Every table runs from high to low; columnLamp lights the first entry the value reaches,
    // which is the largest threshold not above the value.
    constexpr double decayThresholds[] = { 4.3, 3.8, 3.5, 3.2, 2.9, 2.7, 2.4, 2.1, 1.9, 1.7, 1.4, 1.1, 0.9, 0.7, 0.5, 0.4 };
    constexpr double preDelayThresholds[] = { 115, 105, 95, 85, 75, 65, 55, 45, 35, 25, 15, 5, -5 };
    constexpr double loMultThresholds[] = { 1.75, 1.25, 0.75, 0.5 };
    constexpr double loCutThresholds[] = { 350, 125, 30, 10 };
    constexpr double hiMultThresholds[] = { 0.75, 0.4, 0.3, 0.25 };
    constexpr double hiCutThresholds[] = { 16400, 13800, 11800, 10000 };
    constexpr double modThresholds[] = { 88, 63, 38, 13 };
    constexpr double levelThresholds[] = { 8, 0, -8, -16 };

    struct Thresholds { const double* values; int count; };
    template <size_t N> constexpr Thresholds of (const double (&t)[N]) { return { t, (int) N }; }
    constexpr Thresholds columnThresholds[Cfxvntrev::numColumns] = { of (decayThresholds), of (preDelayThresholds), of (loMultThresholds),
                                                                     of (loCutThresholds), of (hiMultThresholds), of (hiCutThresholds),
                                                                     of (modThresholds), of (levelThresholds) };
    // The last column, whose lamps stay dark for values within 0.2 of zero.
    constexpr int levelColumn = 7;

    // Page 1's fader parameters in place of page 0's.
    int secondPageParameter (int number)
    {
        // Applied only to faders on layer 1; any other number passes through unchanged.
        switch (number)
        {
            case 2:  return 1;
            case 9:  return 7;
            case 10: return 8;
            case 3:  return 6;
            default: return number;
        }
    }
}

//==============================================================================
Cfxvntroom::Cfxvntroom (int u) : FxPanelEditor (u, vntroomLayout, "Cfxvntroom")
{
    for (size_t i = 0; i < meters.size(); ++i)
    {
        meters[i] = std::make_unique<Cvntroommtr>();
        // One meter at each edge, at x 24 and x 706, outside the readout grid.
        meters[i]->setBounds (i == 0 ? 24 : 706, 52, 22, 140);
        addAndMakeVisible (*meters[i]);
    }
}

Cfxvntroom::~Cfxvntroom() = default;

void Cfxvntroom::metersArrived (const int16_t* entries, bool atRest)
{
    // When at rest the meters are reset and entries is not read.
    if (atRest)
    {
        for (auto& m : meters)
            m->rest();
        return;
    }
    // Entries 0-1 feed the left meter and entries 12-13 the right one.
    meters[0]->setLevels (entries[0], entries[1]);
    meters[1]->setLevels (entries[12], entries[13]);
}

//==============================================================================
Cfxvntrev::Cfxvntrev (int u) : FxPanelEditor (u, vntrevLayout, "Cfxvntrev")
{
    for (int c = 0; c < numColumns; ++c)
    {
        auto& column = columns[(size_t) c];
        column = std::make_unique<Cledrnd> (columnShapes[c].lamps, columnShapes[c].style);
        // Beside each fader: its page-0 parameter's column, then its page-1 parameter's.
        column->setTopLeftPosition (faderX[c / 2] + 46 + 16 * (c % 2), columnShapes[c].lamps > 4 ? 12 : 60);
        addAndMakeVisible (*column);
    }
    for (size_t i = 0; i < inputLamps.size(); ++i)
    {
        inputLamps[i] = std::make_unique<gui_meter_led> (0);
        // Input lamps stacked at x 20, 16 px apart from y 50.
        inputLamps[i]->setBounds (20, 50 + 16 * (int) i, 24, 10);
        addAndMakeVisible (*inputLamps[i]);
    }
}

Cfxvntrev::~Cfxvntrev() = default;

int Cfxvntrev::parameterFor (int controlIndex, int number) const
{
    // Switches and the page switch keep their numbers on both layers; only faders are remapped.
    return layer == 1 && getItem (controlIndex).kind == Kind::fader ? secondPageParameter (number) : number;
}

int Cfxvntrev::columnLamp (int column, const Cparam& p) noexcept
{
    // Returns -1 (no lamp) for a column outside the table or for a level near 0 dB.
    if (column < 0 || column >= numColumns)
        return -1;
    const double v = p.getValue();
    if (column == levelColumn && v > -0.2 && v < 0.2)
        return -1;

    // Within a thousandth of the step at the value: Decay's 0.1 s steps land
    // on its thresholds, where float rounding would otherwise move the lamp.
    const auto& d = p.getDefinition();
    const int s = p.getStep();
    // At the top step the neighbour is the step below, so the step width is still measured.
    const int next = s < d.maxStep ? s + 1 : s - 1;
    // With 0.1 s decay steps the tolerance is 0.0001, so a value of 2.4 passes the 2.4 threshold
    // and lights lamp 6 even if it rounds slightly below. A decay of 0.3 reaches no threshold and
    // returns -1.
    const double tolerance = std::abs ((double) d.valueOf (next) - (double) d.valueOf (s)) / 1000.0;

    const auto& t = columnThresholds[column];
    for (int i = 0; i < t.count; ++i)
        if (v >= t.values[i] - tolerance)
            return i;
    return -1;
}

void Cfxvntrev::showColumn (int c)
{
    const auto* p = layerParameter (columnParameter[c]);
    // A missing parameter darkens the whole column.
    columns[(size_t) c]->setLit (p != nullptr ? columnLamp (c, *p) : -1);
}

void Cfxvntrev::afterShow()
{
    for (int c = 0; c < numColumns; ++c)
        showColumn (c);
}

void Cfxvntrev::afterChange (const ChangeRecord& record)
{
    // Every column bound to the changed parameter is redrawn, and the rest are left as they are.
    for (int c = 0; c < numColumns; ++c)
        if (record.pointer == layerParameter (columnParameter[c]))
            showColumn (c);
}

void Cfxvntrev::metersArrived (const int16_t* entries, bool atRest)
{
    // Levels in 1/256 dB: above -1, -6 and -12 dB.
    const int m = atRest ? -32768 : juce::jmax ((int) entries[0], (int) entries[1]);
    constexpr int limits[3] = { -256, -1536, -3072 };
    // For example, m = -1000 is above -1536 and -3072 but not -256, so lamps 1 and 2 light and
    // lamp 0 stays off.
    for (size_t i = 0; i < inputLamps.size(); ++i)
        inputLamps[i]->setOn (m > limits[i]);
}

bool Cfxvntrev::isInputLampLit (int i) const noexcept
{
    // False for any index outside the lamp array.
    return i >= 0 && i < (int) inputLamps.size() && inputLamps[(size_t) i]->isOn();
}

//==============================================================================
Cfxdualfx::Cfxdualfx (int u) : FxPanelEditor (u, dualfxLayout, "Cfxdualfx"), readout (std::make_unique<Cgreen7seg>())
{
    readout->setTopLeftPosition (680, 8);
    addAndMakeVisible (*readout);
}

Cfxdualfx::~Cfxdualfx() = default;

// Searches down from 11 and shows the highest parameter that has a bound control; if none is
// bound, the readout is left unchanged.
void Cfxdualfx::afterShow()
{
    // The last of par 1-11 bound.
    for (int k = 11; k >= 1; --k)
        if (controlFor (k) >= 0)
        {
            readout->showParameter (layerParameter (k));
            return;
        }
}

void Cfxdualfx::afterChange (const ChangeRecord& record)
{
    // Shows the changed parameter only if a control is bound to it.
    for (int k = 1; k <= 11; ++k)
        if (record.pointer == layerParameter (k) && controlFor (k) >= 0)
            readout->showParameter (layerParameter (k));   // an Enum (Pattern) leaves it as it is
}

//==============================================================================
Cfxmoddelay::Cfxmoddelay (int u) : FxPanelEditor (u, moddelayLayout, "Cfxmoddelay"), readout (std::make_unique<Cmoddel7seg>())
{
    readout->setTopLeftPosition (680, 8);
    addAndMakeVisible (*readout);
}

Cfxmoddelay::~Cfxmoddelay() = default;

void Cfxmoddelay::afterShow()
{
    // The buttons are restated first; the readout then takes the first bound of parameters 10, 7
    // and 1.
    showButtons();
    for (int k : { 10, 7, 1 })   // the last of the three bound
        if (controlFor (k) >= 0)
        {
            readout->showParameter (layerParameter (k));
            break;
        }
}

void Cfxmoddelay::afterChange (const ChangeRecord& record)
{
    for (int k : { 1, 7, 10 })
        if (record.pointer == layerParameter (k))
            readout->showParameter (layerParameter (k));
    // Any change to the factor, serial or type parameter restates all eight buttons.
    for (int k : { factorParameter, serialParameter, rtypeParameter })
        if (record.pointer == layerParameter (k))
            showButtons();
}

void Cfxmoddelay::showButtons() const
{
    // A missing parameter gives step -1, which lights none of its buttons.
    auto stepOf = [this] (int k) { const auto* p = layerParameter (k); return p != nullptr ? p->getStep() : -1; };
    const int factor = stepOf (factorParameter), serial = stepOf (serialParameter), rtype = stepOf (rtypeParameter);
    // Flags 0-3 show the factor step, flag 4 shows serial at step 1, and flags 5-7 show type steps
    // 0-2.
    for (int k = 0; k < 4; ++k)
        setFlag (k, factor == k);
    setFlag (4, serial == 1);
    for (int k = 0; k < 3; ++k)
        setFlag (5 + k, rtype == k);
}

void Cfxmoddelay::flagClicked (int k)
{
    const auto* clicked = flag (k);
    if (clicked == nullptr)
        return;
    const bool nowOn = clicked->getStep() != 0;
    // Flags 0-3 map to the factor parameter, flag 4 to serial and flags 5-7 to the type parameter.
    const int parameter = k < 4 ? factorParameter : k == 4 ? serialParameter : rtypeParameter;
    auto* p = layerParameter (parameter);
    if (p == nullptr)
        return;
    // Serial is an on/off switch. The other groups are radio buttons: clicking flag 6 on, for
    // example, writes type step 1.
    if (k == 4)
        p->setStep (nowOn ? 1 : 0);
    else if (nowOn)
        p->setStep (k < 4 ? k : k - 5);
    else
        showButtons();   // the lit button clicked off selects nothing: show the value as it is
}
