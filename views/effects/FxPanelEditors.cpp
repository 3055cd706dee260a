/*
 * Builds compile-time tables of panel controls (kind, parameter number, position, style, label)
 * for each effect type, wraps each table in a Layout, and hands it to the FxPanelEditor base
 * through a one-line constructor per panel class. makeFxPanelEditor maps an effect number to the
 * class that draws it. Where one class serves several numbers with different tables, the number is
 * passed on so the constructor can pick the table. Cfxdeesser remaps two knobs on the stereo type
 * and rebinds when the link parameter moves. Cfxulticomp mirrors its ratio and On parameters in
 * flag buttons and writes them back only from clicks.
 */
#include "views/effects/FxPanelEditors.h"

#include "views/effects/Cfxcombi.h"
#include "views/effects/FxReadoutEditors.h"

#include "model/Cparam.h"

#include <array>

using FxPanel::Control;
using FxPanel::Kind;
using FxPanel::Layout;

namespace
{
    // The grid of the 758 x 238 panel: six knob columns, two knob rows (or one
    // in the middle), switches at the right edge, the A/B switch at the left.
    constexpr int column[6] = { 110, 210, 310, 410, 510, 610 };
    // middleRow sits almost halfway between the two knob rows ((62 + 152) / 2 = 107), so a single
    // row of knobs is centred between where the two rows would be.
    constexpr int topRow = 62, bottomRow = 152, middleRow = 106;
    // Right of the last knob column (610), so switches stacked here never overlap a knob.
    constexpr int switchX = 690;
    constexpr int abX = 20, abY = 108;

    // Each helper fills only the leading Control fields in order; every later field keeps the
    // default that Control declares for it.
    constexpr Control knob (int par, int x, int y) { return { Kind::knob, par, x, y }; }
    constexpr Control bigKnob (int par, int x, int y) { return { Kind::bigKnob, par, x, y }; }
    constexpr Control fader (int par, int x, int y, int style) { return { Kind::fader, par, x, y, style }; }
    constexpr Control toggle (int par, int x, int y) { return { Kind::toggle, par, x, y }; }
    constexpr Control lampOn (int par, int x, int y) { return { Kind::lampOn, par, x, y }; }
    constexpr Control lampOff (int par, int x, int y) { return { Kind::lampOff, par, x, y }; }
    // The A/B switch carries par 0 and defaults to the left-edge position; geq passes its own x to
    // put it at the right edge instead.
    constexpr Control abSwitch (int x = abX, int y = abY) { return { Kind::abSwitch, 0, x, y }; }
    // Every needle uses par 0 and the fixed label "GR"; only position and style vary.
    constexpr Control needle (int x, int y, int style) { return { Kind::needle, 0, x, y, style, "GR" }; }
    constexpr Control limitMeter (int entry, int x, int y) { return { Kind::limitMeter, entry, x, y }; }
    // The par field holds the flag index k here, not a parameter number; Cfxulticomp addresses
    // these flags 0-5 through setFlag and flag.
    constexpr Control flagButton (int k, int x, int y, const char* label) { return { Kind::flag, k, x, y, 0, label }; }

    /** Knobs par first … first + n - 1: six to a row, two rows. */
    template <size_t N>
    constexpr std::array<Control, N> knobGrid (int first = 1)
    {
        // Index i goes to column i % 6, on the top row for i < 6 and the bottom row otherwise, so
        // twelve knobs fill both rows. For example, knobGrid<9> (2) puts i = 7 at par 9, x 210, on
        // the bottom row.
        std::array<Control, N> a {};
        for (size_t i = 0; i < N; ++i)
            a[i] = knob (first + (int) i, column[i % 6], i < 6 ? topRow : bottomRow);
        return a;
    }

    /** Knobs par first … first + n - 1 in one row across the middle. */
    template <size_t N>
    constexpr std::array<Control, N> knobRow (int first = 1)
    {
        std::array<Control, N> a {};
        // Every knob goes on middleRow with column i % 6, so the six-knob row sixKnobs spans x 110
        // to 610.
        for (size_t i = 0; i < N; ++i)
            a[i] = knob (first + (int) i, column[i % 6], middleRow);
        return a;
    }

    // Copies a and then b into one array of N + M entries at compile time, keeping the order.
    // Later layouts use it to append switches after a knob grid.
    template <size_t N, size_t M>
    constexpr std::array<Control, N + M> join (const std::array<Control, N>& a, const std::array<Control, M>& b)
    {
        std::array<Control, N + M> all {};
        for (size_t i = 0; i < N; ++i)
            all[i] = a[i];
        for (size_t i = 0; i < M; ++i)
            all[N + i] = b[i];
        return all;
    }

    // The array length equals the argument count, and every argument must convert to Control.
    template <typename... C>
    constexpr std::array<Control, sizeof... (C)> list (C... c) { return { c... }; }

    //==============================================================================
    // Six faders per page (page p: par 6p+1 … 6p+6), red, green, yellow, yellow, green, red.
    constexpr auto hallrev = list (fader (1, 110, 66, 5), fader (2, 210, 66, 6), fader (3, 310, 66, 7),
                                   fader (4, 410, 66, 7), fader (5, 510, 66, 6), fader (6, 610, 66, 5));

    // These grids are shared by several layouts below, all numbering their knobs from par 1.
    constexpr auto twelveKnobs = knobGrid<12>();
    constexpr auto tenKnobs = knobGrid<10>();
    constexpr auto nineKnobs = knobGrid<9>();
    constexpr auto sevenKnobs = knobGrid<7>();
    constexpr auto sixKnobs = knobRow<6>();

    // Shared by the 3-tap and 4-tap panels: knobs par 1-12, then switches 13-15 stacked at the
    // right edge, 50 px apart.
    constexpr auto tapDelay = join (twelveKnobs, list (toggle (13, switchX, 56), toggle (14, switchX, 106), toggle (15, switchX, 156)));

    // 32 narrow faders; the dual types show side B (par 33-64) on layer 1.
    constexpr auto geq = []
    {
        // Fader k sits at x = 35 + 21k, so k = 0 is at 35 and k = 31 is at 686. The A/B switch
        // goes at 716, past the last fader, because the left edge is taken.
        std::array<Control, 33> a {};
        for (int k = 0; k < 32; ++k)
            a[(size_t) k] = fader (k + 1, 35 + 21 * k, 40, 3);
        // The A/B switch is the 33rd entry, after all 32 faders.
        a[32] = abSwitch (716, abY);
        return a;
    }();

    // Six knobs on the middle row and two switches at y 76 and 136, spaced evenly about it.
    constexpr auto rotary = join (sixKnobs, list (toggle (7, switchX, 76), toggle (8, switchX, 136)));
    constexpr auto enhancer = join (knobGrid<8>(), list (toggle (9, switchX, 106)));
    // Knobs par 1-7 and switch par 8: eight parameters per side, which matches the offset 8 in
    // denhancerLayout.
    constexpr auto denhancer = join (sevenKnobs, list (toggle (8, switchX, 106), abSwitch()));
    constexpr auto exciter = join (knobGrid<6>(), list (toggle (7, switchX, 106), abSwitch()));
    constexpr auto rackamp = join (knobGrid<8>(), list (toggle (9, switchX, 106), abSwitch()));
    constexpr auto tubestage = join (tenKnobs, list (abSwitch()));

    // The three lamps: 4-pole, side chain, 2-pole.
    constexpr auto mood = join (twelveKnobs, list (toggle (13, switchX, 50), toggle (14, switchX, 100),
                                                   lampOn (13, 666, 160), lampOn (14, 696, 160), lampOff (13, 726, 160)));

    // Input switch, knobs, output transformer switch; layer B starts 11 (EQ1) or 9 (EQ5) further on.
    constexpr auto eq1pelto = join (knobGrid<9> (2), list (toggle (1, switchX, 56), toggle (11, switchX, 106), abSwitch()));
    // Par 1 (input switch), knobs par 2-8 and switch par 9 make nine parameters per side, hence
    // offset 9 in eq5peltoLayout. EQ1 has 1 + 9 + 1 = 11.
    constexpr auto eq5pelto = join (knobGrid<7> (2), list (toggle (1, switchX, 56), toggle (9, switchX, 106), abSwitch()));

    // Both processors at once, A on the left half, B on the right.
    constexpr auto sonmax = list (toggle (1, 30, 115), bigKnob (2, 100, 100), bigKnob (3, 190, 100), bigKnob (4, 280, 100),
                                  toggle (5, 400, 115), bigKnob (6, 470, 100), bigKnob (7, 560, 100), bigKnob (8, 650, 100));
    // Each half is a switch followed by four big knobs 76 px apart (80, 156, 232, 308, then 450 to
    // 678); par 1-5 are the left half and par 6-10 the right.
    constexpr auto suboct = list (toggle (1, 20, 115), bigKnob (2, 80, 100), bigKnob (3, 156, 100), bigKnob (4, 232, 100), bigKnob (5, 308, 100),
                                  toggle (6, 390, 115), bigKnob (7, 450, 100), bigKnob (8, 526, 100), bigKnob (9, 602, 100), bigKnob (10, 678, 100));

    // Eight switches; the type has seven parameters, so the eighth stays hidden.
    constexpr auto dimc = list (toggle (1, 110, 100), toggle (2, 185, 100), toggle (3, 260, 100), toggle (4, 335, 100),
                                toggle (5, 410, 100), toggle (6, 485, 100), toggle (7, 560, 100), toggle (8, 635, 100));

    // Six faders, the two switches, and the two lamp meters (stream-3 entries 2 and 3) at the right.
    // The faders end at 196: the panel shows 204 px in a window scaled down (240 high).
    constexpr auto limiter = list (fader (1, 60, 42, 11), fader (2, 140, 42, 11), fader (3, 220, 42, 11),
                                   fader (4, 300, 42, 11), fader (5, 380, 42, 11), fader (6, 460, 42, 11),
                                   toggle (7, 560, 76), toggle (8, 560, 146),
                                   limitMeter (2, 660, 56), limitMeter (3, 690, 56));

    // On, six knobs, the needle; the M/S type keeps its one On on both pages and flips them with a page switch.
    constexpr auto faircompKnobs = list (knob (2, 260, topRow), knob (3, 360, topRow), knob (4, 460, topRow),
                                         knob (5, 260, bottomRow), knob (6, 360, bottomRow), knob (7, 460, bottomRow));
    // Knobs par 2-7 and the On switch par 1. The M/S variant differs only in the trailing true on
    // its On switch and style 1 on its A/B switch.
    constexpr auto faircomp = join (faircompKnobs, list (toggle (1, 600, 106), needle (100, 100, 0), abSwitch()));
    constexpr auto faircompMs = join (faircompKnobs, list (Control { Kind::toggle, 1, 600, 106, 0, nullptr, true },
                                                           needle (100, 100, 0), Control { Kind::abSwitch, 0, abX, abY, 1 }));

    // Three switches, five custom knobs, the stereo-image lamps (stream-3 entry 2) across the top.
    constexpr auto marlo = list (toggle (1, 40, 80), toggle (2, 40, 120), toggle (3, 40, 160),
                                 bigKnob (4, 150, 120), bigKnob (5, 260, 120), bigKnob (6, 370, 120), bigKnob (7, 480, 120), bigKnob (8, 590, 120),
                                 Control { Kind::imageLamps, 2, 280, 56 });

    // Four knobs with their lamps, the arc meters below them, the switches at the right.
    constexpr auto deesserKnobs = list (knob (1, 110, 56), knob (2, 250, 56), knob (3, 390, 56), knob (4, 530, 56),
                                        lampOn (1, 122, 104), lampOn (2, 262, 104), lampOn (3, 402, 104), lampOn (4, 542, 104),
                                        Control { Kind::arcMeter, 0, 106, 150 }, Control { Kind::arcMeter, 1, 246, 150 },
                                        Control { Kind::arcMeter, 2, 386, 150 }, Control { Kind::arcMeter, 3, 526, 150 });
    constexpr auto deesser = join (deesserKnobs, list (toggle (5, switchX, 56), toggle (5, switchX, 106), toggle (6, switchX, 156)));
    // The dual variant has only the two switches par 5 and 6, centred at y 76 and 136.
    constexpr auto deesserDual = join (deesserKnobs, list (toggle (5, switchX, 76), toggle (6, switchX, 136)));

    // On and Mode switches, three knobs, the needle on the left; layer B five parameters on.
    constexpr auto leiscomp = list (toggle (1, 210, 76), toggle (4, 210, 146), knob (2, 310, middleRow), knob (3, 410, middleRow),
                                    knob (5, 510, middleRow), needle (100, 100, 0), abSwitch());

    // On, four knobs, the ratio buttons on flags 0-3 with "all" on flag 4, Off on flag 5, the needle.
    constexpr auto ulticomp = list (toggle (1, 200, 60), knob (2, 270, middleRow), knob (3, 340, middleRow),
                                    knob (4, 410, middleRow), knob (5, 480, middleRow),
                                    flagButton (0, 560, 76, "4"), flagButton (1, 606, 76, "8"), flagButton (2, 652, 76, "12"),
                                    flagButton (3, 698, 76, "20"), flagButton (4, 629, 146, "ALL"), flagButton (5, 200, 150, "OFF"),
                                    needle (100, 100, 1), abSwitch());

    //==============================================================================
    const Layout hallrevLayout   { hallrev, 6, true, 160 };
    // A second field of 0 gives these panels no parameter offset for layer 1.
    const Layout revplateLayout  { twelveKnobs, 0, false, 160 };
    const Layout revgatedLayout  { tenKnobs, 0, false, 160 };
    const Layout revreversLayout { nineKnobs, 0, false, 160 };
    const Layout chorusLayout    { twelveKnobs, 0, true, 160 };
    const Layout stpitchLayout   { sixKnobs, 0, false, 160 };
    const Layout dpitchLayout    { twelveKnobs, 0, false, 160 };
    const Layout chamberLayout   { twelveKnobs, 0, false, 160, true };
    const Layout tapDelayLayout  { tapDelay, 0, false, 160 };
    // Offset 32: on layer 1 fader k reads par 32 + k, which gives side B par 33-64.
    const Layout geqLayout       { geq, 32, false, 60 };
    const Layout rotaryLayout    { rotary, 0, false, 160 };
    const Layout wavdesignLayout { sixKnobs, 0, false, 160 };
    const Layout enhancerLayout  { enhancer, 0, false, 160 };
    const Layout denhancerLayout { denhancer, 8, false, 160 };
    const Layout exciterLayout   { exciter, 7, false, 160 };
    const Layout rackampLayout   { rackamp, 9, false, 160 };
    const Layout tubestageLayout { tubestage, 10, false, 160 };
    const Layout imagerLayout    { sevenKnobs, 0, false, 160 };
    const Layout panLayout       { nineKnobs, 0, true, 160 };
    const Layout moodLayout      { mood, 0, false, 160 };
    const Layout eq1peltoLayout  { eq1pelto, 11, false, 160 };
    const Layout eq5peltoLayout  { eq5pelto, 9, false, 160 };
    const Layout sonmaxLayout    { sonmax, 0, false, 160 };
    const Layout suboctLayout    { suboct, 0, false, 160 };
    const Layout dimcLayout      { dimc, 0, true, 160 };
    const Layout limiterLayout   { limiter, 0, false, 160 };
    const Layout faircompLayout   { faircomp, 0, false, 160 };   // 48: one page
    // Knobs par 2-7 plus offset 6 give par 8-13 on page 2, while the On switch keeps par 1.
    const Layout faircompMsLayout { faircompMs, 6, false, 160 };  // 49: page 2 par 8-13
    // Offset 7 moves all of par 1-7, the On switch included, to par 8-14 for side B.
    const Layout faircompDualLayout { faircomp, 7, false, 160 };  // 50: B par 8-14
    const Layout marloLayout     { marlo, 0, false, 160 };
    const Layout deesserLayout     { deesser, 0, false, 160 };
    const Layout deesserDualLayout { deesserDual, 0, false, 160 };
    // Offset 5: the controls par 1-5 read par 6-10 on layer B.
    const Layout leiscompLayout  { leiscomp, 5, false, 160 };
    // Offset 6: on layer B the controls par 1-5 read par 7-11, and the flags get their parameters
    // through layerParameter.
    const Layout ulticompLayout  { ulticomp, 6, false, 160 };
}

// Each constructor passes the unit, its static Layout and a class name string to FxPanelEditor;
// the tables live for the whole program, so the base can refer to them.
Cfxhallrev::Cfxhallrev (int u) : FxPanelEditor (u, hallrevLayout, "Cfxhallrev") {}
Cfxrevplate::Cfxrevplate (int u) : FxPanelEditor (u, revplateLayout, "Cfxrevplate") {}
Cfxrevgated::Cfxrevgated (int u) : FxPanelEditor (u, revgatedLayout, "Cfxrevgated") {}
Cfxrevrevers::Cfxrevrevers (int u) : FxPanelEditor (u, revreversLayout, "Cfxrevrevers") {}
Cfxchorus::Cfxchorus (int u) : FxPanelEditor (u, chorusLayout, "Cfxchorus") {}
Cfxstpitch::Cfxstpitch (int u) : FxPanelEditor (u, stpitchLayout, "Cfxstpitch") {}
Cfxdpitch::Cfxdpitch (int u) : FxPanelEditor (u, dpitchLayout, "Cfxdpitch") {}
Cfxchamber::Cfxchamber (int u) : FxPanelEditor (u, chamberLayout, "Cfxchamber") {}
Cfx3tapdelay::Cfx3tapdelay (int u) : FxPanelEditor (u, tapDelayLayout, "Cfx3tapdelay") {}
// Both delay types share one table, so they show the same twelve knobs and three switches.
Cfx4tapdelay::Cfx4tapdelay (int u) : FxPanelEditor (u, tapDelayLayout, "Cfx4tapdelay") {}
Cfxgeq::Cfxgeq (int u) : FxPanelEditor (u, geqLayout, "Cfxgeq") {}
Cfxrotary::Cfxrotary (int u) : FxPanelEditor (u, rotaryLayout, "Cfxrotary") {}
Cfxwavdesign::Cfxwavdesign (int u) : FxPanelEditor (u, wavdesignLayout, "Cfxwavdesign") {}
Cfxenhancer::Cfxenhancer (int u) : FxPanelEditor (u, enhancerLayout, "Cfxenhancer") {}
Cfxdenhancer::Cfxdenhancer (int u) : FxPanelEditor (u, denhancerLayout, "Cfxdenhancer") {}
Cfxexciter::Cfxexciter (int u) : FxPanelEditor (u, exciterLayout, "Cfxexciter") {}
Cfxrackamp::Cfxrackamp (int u) : FxPanelEditor (u, rackampLayout, "Cfxrackamp") {}
Cfxtubestage::Cfxtubestage (int u) : FxPanelEditor (u, tubestageLayout, "Cfxtubestage") {}
Cfximager::Cfximager (int u) : FxPanelEditor (u, imagerLayout, "Cfximager") {}
Cfxpan::Cfxpan (int u) : FxPanelEditor (u, panLayout, "Cfxpan") {}
Cfxmood::Cfxmood (int u) : FxPanelEditor (u, moodLayout, "Cfxmood") {}
Cfxeq1pelto::Cfxeq1pelto (int u) : FxPanelEditor (u, eq1peltoLayout, "Cfxeq1pelto") {}
Cfxeq5pelto::Cfxeq5pelto (int u) : FxPanelEditor (u, eq5peltoLayout, "Cfxeq5pelto") {}
Cfxsonmax::Cfxsonmax (int u) : FxPanelEditor (u, sonmaxLayout, "Cfxsonmax") {}
Cfxsuboct::Cfxsuboct (int u) : FxPanelEditor (u, suboctLayout, "Cfxsuboct") {}
Cfxdimc::Cfxdimc (int u) : FxPanelEditor (u, dimcLayout, "Cfxdimc") {}
Cfxlimiter::Cfxlimiter (int u) : FxPanelEditor (u, limiterLayout, "Cfxlimiter") {}
// 49 picks the M/S layout and 50 the dual layout; 48, like any other number, gets the single-page
// layout.
Cfxfaircomp::Cfxfaircomp (int u, int e)
    : FxPanelEditor (u, e == 49 ? faircompMsLayout : e == 50 ? faircompDualLayout : faircompLayout, "Cfxfaircomp") {}
Cfxmarlo::Cfxmarlo (int u) : FxPanelEditor (u, marloLayout, "Cfxmarlo") {}
// 43 gets the two-switch dual layout; 42, like any other number, gets the three-switch layout.
Cfxdeesser::Cfxdeesser (int u, int e) : FxPanelEditor (u, e == 43 ? deesserDualLayout : deesserLayout, "Cfxdeesser") {}

// Only on effect 42, and only for knob and lamp items with par 3 or 4, returns number - 2 while
// layer parameter 6 exists and sits at step 0. For example, knob par 3 then binds parameter 1.
// Otherwise, including when parameter 6 is absent, the number passes through unchanged.
int Cfxdeesser::parameterFor (int i, int number) const
{
    constexpr int stereo = 42, linkParameter = 6;
    const auto& item = getItem (i);
    if (effect == stereo && (item.par == 3 || item.par == 4) && (item.kind == Kind::knob || item.kind == Kind::lampOn))
        if (const auto* link = layerParameter (linkParameter); link != nullptr && link->getStep() == 0)
            return number - 2;
    return number;
}

void Cfxdeesser::afterChange (const ChangeRecord& record)
{
    // The remapping in parameterFor is read only when show() binds controls, so without this
    // re-show knobs 3 and 4 would keep the parameters they had before the link changed.
    if (effect == 42 && record.pointer == layerParameter (6))
        show (unit, layer, effect);   // knobs 3 and 4 change their parameters; binding only reads
}

Cfxleiscomp::Cfxleiscomp (int u) : FxPanelEditor (u, leiscompLayout, "Cfxleiscomp") {}
Cfxulticomp::Cfxulticomp (int u) : FxPanelEditor (u, ulticompLayout, "Cfxulticomp") {}

//==============================================================================
void Cfxulticomp::afterShow()
{
    // Flags are not bound to parameters, so after each show both the ratio and the Off button are
    // restated from the current parameter steps.
    showRatio();
    showOn();
}

void Cfxulticomp::afterChange (const ChangeRecord& record)
{
    // A record carries one parameter pointer, so at most one of the two refreshes runs. Changes to
    // any other parameter leave the flags alone.
    if (record.pointer == layerParameter (ratioParameter))
        showRatio();
    else if (record.pointer == layerParameter (onParameter))
        showOn();
}

void Cfxulticomp::showRatio() const
{
    // A missing ratio parameter gives position -1, which lights no flag.
    const auto* ratio = layerParameter (ratioParameter);
    const int position = ratio != nullptr ? ratio->getStep() : -1;
    // Step 2 lights flag 2 alone, while step 4 (allPosition) lights flags 0-3 together with flag
    // 4.
    for (int k = 0; k < 4; ++k)
        setFlag (k, position == k || position == allPosition);
    setFlag (4, position == allPosition);
}

void Cfxulticomp::showOn() const
{
    const auto* on = layerParameter (onParameter);
    // Off is lit for any On step other than 1, so step 0 lights it; a missing On parameter leaves
    // it dark.
    setFlag (5, on != nullptr && on->getStep() != 1);
}

// Runs after a flag's own step has already toggled, so flag (k)->getStep() gives the button's new
// state. The method returns early without writing if either the ratio parameter or the clicked
// flag is missing.
void Cfxulticomp::flagClicked (int k)
{
    auto* ratio = layerParameter (ratioParameter);
    auto* clicked = flag (k);
    if (ratio == nullptr || clicked == nullptr)
        return;
    const bool nowOn = clicked->getStep() != 0;

    if (k < 4)
    {
        // Counts how many of flags 0-3 are lit now, including the one just clicked.
        int lit = 0;
        for (int i = 0; i < 4; ++i)
            lit += flag (i) != nullptr && flag (i)->getStep() != 0 ? 1 : 0;
        // For example, with the ratio at 1 (only flag 1 lit), clicking flag 3 on gives lit = 2 and
        // nowOn, so the ratio becomes 3, and afterChange then relights flag 3 alone.
        if (lit == 4)
            ratio->setStep (allPosition);
        else if (nowOn)
            ratio->setStep (k);
        else
            showRatio();   // a button switched off selects nothing: show the ratio as it is
    }
    else if (k == 4)
    {
        // Turning "all" on sets position 4. Turning it off falls back to position 3, the "20"
        // button.
        ratio->setStep (nowOn ? allPosition : twentyPosition);
    }
    else if (k == 5)
    {
        // The Off button is the inverse of On: lit writes step 0, unlit writes step 1, matching
        // what showOn displays.
        if (auto* on = layerParameter (onParameter))
            on->setStep (nowOn ? 0 : 1);
    }
}

std::unique_ptr<EffectContent> makeFxPanelEditor (int unit, int e)
{
    // The number selects the class. Faircomp and de-esser also receive e, because their
    // constructors choose the table from it.
    switch (e)
    {
        case 0: case 1: case 2: case 3: case 5: return std::make_unique<Cfxhallrev> (unit);
        case 4:                                 return std::make_unique<Cfxrevplate> (unit);
        case 6:                                 return std::make_unique<Cfxrevgated> (unit);
        case 7:                                 return std::make_unique<Cfxrevrevers> (unit);
        case 10: case 11: case 27:              return std::make_unique<Cfxchorus> (unit);
        case 12:                                return std::make_unique<Cfxstpitch> (unit);
        case 13:                                return std::make_unique<Cfxdpitch> (unit);
        case 14: case 15: case 16:              return std::make_unique<Cfxchamber> (unit);
        case 21:                                return std::make_unique<Cfx3tapdelay> (unit);
        case 22:                                return std::make_unique<Cfx4tapdelay> (unit);
        case 23: case 24: case 25: case 26:     return std::make_unique<Cfxgeq> (unit);
        case 28:                                return std::make_unique<Cfxrotary> (unit);
        case 29:                                return std::make_unique<Cfxwavdesign> (unit);
        case 31:                                return std::make_unique<Cfxenhancer> (unit);
        case 32:                                return std::make_unique<Cfxdenhancer> (unit);
        case 33: case 34:                       return std::make_unique<Cfxexciter> (unit);
        case 35: case 36:                       return std::make_unique<Cfxrackamp> (unit);
        case 37: case 38:                       return std::make_unique<Cfxtubestage> (unit);
        case 39:                                return std::make_unique<Cfximager> (unit);
        case 40:                                return std::make_unique<Cfxpan> (unit);
        case 41:                                return std::make_unique<Cfxmood> (unit);
        case 44: case 45:                       return std::make_unique<Cfxeq1pelto> (unit);
        case 46: case 47:                       return std::make_unique<Cfxeq5pelto> (unit);
        case 55:                                return std::make_unique<Cfxsonmax> (unit);
        case 57:                                return std::make_unique<Cfxsuboct> (unit);
        case 58:                                return std::make_unique<Cfxdimc> (unit);
        case 30:                                return std::make_unique<Cfxlimiter> (unit);
        case 48: case 49: case 50:              return std::make_unique<Cfxfaircomp> (unit, e);
        case 42: case 43:                       return std::make_unique<Cfxdeesser> (unit, e);
        case 56:                                return std::make_unique<Cfxmarlo> (unit);
        case 51: case 52:                       return std::make_unique<Cfxleiscomp> (unit);
        case 53: case 54:                       return std::make_unique<Cfxulticomp> (unit);
        case 8:                                 return std::make_unique<Cfxvntroom> (unit);
        case 9:                                 return std::make_unique<Cfxvntrev> (unit);
        case 17: case 18:                       return std::make_unique<Cfxdualfx> (unit);
        case 19:                                return std::make_unique<Cfxmoddelay> (unit);
        case 59: case 60:                       return std::make_unique<Cfxcombi> (unit);
        default: break;
    }
    // The panels built elsewhere keep their numbers; anything else is a reverb.
    return e >= 0 && e <= 60 ? nullptr : std::make_unique<Cfxhallrev> (unit);
}
