// The effect panels made of bound controls: which panel each effect number
// gets, what each control is bound to on every layer, which controls hide,
// change records and mouse input offline, and end to end against the
// simulated mixer with vorna-cli as the second client.

#include "tests/shell/EffectTestSupport.h"
#include "tests/shell/EndToEndSupport.h"

#include "views/effects/Cfxinfobox.h"
#include "views/effects/EffectComponent.h"
#include "views/effects/EffectUnits.h"
#include "views/effects/FxPanelEditors.h"
#include "views/mixer/FaderSection.h"

#include "app/controls/FxButton.h"
#include "app/controls/FxFader.h"
#include "app/controls/FxRotary.h"
#include "model/Cchannel.h"
#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/MeterStreams.h"
#include "model/StripMix.h"

#include <algorithm>
#include <array>
#include <set>
#include <cmath>
#include <string>
#include <vector>

using namespace effecttest;
using namespace shelltest;

namespace
{
    // root() and local() call buildModel() before each dereference, so any helper or lambda can
    // reach the mixer or local model at any time, with no earlier setup step needed.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }

    /** The panel class of every effect number (the effect window's table). */
    const char* const panelClass[numFxTypes] = {
        "Cfxhallrev", "Cfxhallrev", "Cfxhallrev", "Cfxhallrev", "Cfxrevplate", "Cfxhallrev", "Cfxrevgated", "Cfxrevrevers",
        "Cfxvntroom", "Cfxvntrev", "Cfxchorus", "Cfxchorus", "Cfxstpitch", "Cfxdpitch", "Cfxchamber", "Cfxchamber",
        "Cfxchamber", "Cfxdualfx", "Cfxdualfx", "Cfxmoddelay", "Cfxstdelay", "Cfx3tapdelay", "Cfx4tapdelay", "Cfxgeq",
        "Cfxgeq", "Cfxgeq", "Cfxgeq", "Cfxchorus", "Cfxrotary", "Cfxwavdesign", "Cfxlimiter", "Cfxenhancer",
        "Cfxdenhancer", "Cfxexciter", "Cfxexciter", "Cfxrackamp", "Cfxrackamp", "Cfxtubestage", "Cfxtubestage", "Cfximager",
        "Cfxpan", "Cfxmood", "Cfxdeesser", "Cfxdeesser", "Cfxeq1pelto", "Cfxeq1pelto", "Cfxeq5pelto", "Cfxeq5pelto",
        "Cfxfaircomp", "Cfxfaircomp", "Cfxfaircomp", "Cfxleiscomp", "Cfxleiscomp", "Cfxulticomp", "Cfxulticomp", "Cfxsonmax",
        "Cfxmarlo", "Cfxsuboct", "Cfxdimc", "Cfxcombi", "Cfxcombi"
    };

    // Both ends are included: range (7, 12) gives the six numbers 7 to 12, and a first above last
    // gives an empty set.
    std::set<int> range (int first, int last)
    {
        std::set<int> s;
        for (int k = first; k <= last; ++k)
            s.insert (k);
        return s;
    }

    /** The parameter numbers a panel shows for effect e on layer L, as the
        catalogue of panels lists them (before dropping missing ones). */
    std::set<int> listedParameters (int e, int L)
    {
        // Layered panels shift by one block of parameters per layer. For example, Cfxhallrev on
        // layer L = 1 gives range (7, 12), and Cfxtubestage on layer 1 gives range (11, 20).
        const std::string c = panelClass[e];
        if (c == "Cfxhallrev")   return range (6 * L + 1, 6 * L + 6);
        // Only effects 24 and 26 move to another block: on layer 1 they list 33 to 64. The other
        // Cfxgeq effects list 1 to 32 whatever the layer.
        if (c == "Cfxgeq")       return (e == 24 || e == 26) ? range (32 * L + 1, 32 * L + 32) : range (1, 32);
        if (c == "Cfxdenhancer") return range (8 * L + 1, 8 * L + 8);
        if (c == "Cfxexciter")   return range (7 * L + 1, 7 * L + 7);
        if (c == "Cfxrackamp")   return range (9 * L + 1, 9 * L + 9);
        if (c == "Cfxtubestage") return range (10 * L + 1, 10 * L + 10);
        // Effect 45 on layer 1 lists 12 to 22, which is eleven numbers. TheCataloguesOwnCases
        // checks these as switches 12 and 22 around knobs 13 to 21. Every other case lists 1 to
        // 11.
        if (c == "Cfxeq1pelto")  { const int first = (e == 45 && L == 1) ? 12 : 1; return range (first, first + 10); }
        // Effect 47 on layer 1 lists 10 to 18. All other Cfxeq5pelto cases list 1 to 9.
        if (c == "Cfxeq5pelto")  { const int first = (e == 47 && L == 1) ? 10 : 1; return range (first, first + 8); }
        if (c == "Cfxrevgated")  return range (1, 10);
        if (c == "Cfxrevrevers") return range (1, 9);
        if (c == "Cfxstpitch" || c == "Cfxwavdesign") return range (1, 6);
        if (c == "Cfxrotary" || c == "Cfxsonmax") return range (1, 8);
        if (c == "Cfxenhancer" || c == "Cfxpan") return range (1, 9);
        if (c == "Cfximager" || c == "Cfxsuboct") return c == "Cfximager" ? range (1, 7) : range (1, 10);
        if (c == "Cfx3tapdelay" || c == "Cfx4tapdelay") return range (1, 15);
        if (c == "Cfxmood")      return range (1, 14);
        if (c == "Cfxdimc")      return range (1, 8);
        if (c == "Cfxlimiter")   return range (1, 8);
        // Effect 49 on layer 1 keeps par 1 next to 8 to 13. This line has to come before the
        // general Cfxfaircomp line, which would otherwise catch it and return 1 to 7.
        if (c == "Cfxfaircomp" && e == 49 && L == 1) { auto s = range (8, 13); s.insert (1); return s; }
        // Effect 50 is layered, so layer 1 lists 8 to 14. The other Cfxfaircomp effects list 1 to
        // 7.
        if (c == "Cfxfaircomp")  return e == 50 ? range (7 * L + 1, 7 * L + 7) : range (1, 7);
        if (c == "Cfxmarlo")     return range (1, 8);
        // This reads par 6 of unit 2, the unit the first test drives. At step 0 the knobs for 3
        // and 4 show par 1 and 2 instead (DeesserArcs checks this), so 3 and 4 drop out of the
        // set.
        if (c == "Cfxdeesser")   return e == 42 && fx (2).getParam (6)->getStep() == 0 ? std::set<int> { 1, 2, 5, 6 } : range (1, 6);
        if (c == "Cfxleiscomp")  return range (5 * L + 1, 5 * L + 5);
        if (c == "Cfxulticomp")  return range (6 * L + 1, 6 * L + 5);   // the ratio shows on the flag buttons
        // The numbers are written in panel slot order. Because the result is a std::set, only
        // which numbers appear matters.
        if (c == "Cfxvntrev")    return L == 0 ? std::set<int> { 2, 9, 10, 3, 4, 5 } : std::set<int> { 1, 7, 8, 6, 4, 5 };
        if (c == "Cfxmoddelay")  return { 1, 3, 4, 5, 6, 7, 10, 11, 12, 13 };   // par 2, 8 and 9 show on the flag buttons
        if (c == "Cfxcombi")
        {
            // b = 29 L; the selected band s's threshold, gain and lock; the solo shows on a flag.
            const int b = 29 * L, sel = local().effects[2]->fxcombisel->getStep();
            return { b + 3, b + 4, b + 5, b + 7, b + 9, b + 11, b + 12, b + 13, b + 14 + 3 * sel, b + 15 + 3 * sel,
                     b + 6, b + 16 + 3 * sel, b + 8, b + 10, b + 1 };
        }
        // Every class not tested above lands here: Cfxrevplate, Cfxvntroom, Cfxchorus, Cfxdpitch,
        // Cfxchamber and Cfxdualfx. Any listed number above an effect's parameter count is dropped
        // by the caller, which is how Stereo Chorus ends up with eleven.
        return range (1, 12);   // the twelve-knob panels
    }

    bool hidesUnusable (int e)
    {
        // For these four classes, the first test expects each control that is not an A/B switch to
        // be visible exactly when it is bound. For every other class it expects no hidden control
        // at all.
        const std::string c = panelClass[e];
        return c == "Cfxhallrev" || c == "Cfxchorus" || c == "Cfxpan" || c == "Cfxdimc";
    }

    bool hasABSwitch (int e)
    {
        // These are the effect numbers whose A/B switch is visible and bound to the unit's
        // fxlayer. For the others the switch stays hidden. Effects 24, 26, 45, 47, 49 and 50 are
        // also the ones whose parameter lists above depend on the layer.
        for (int d : { 9, 24, 26, 32, 34, 36, 38, 45, 47, 49, 50, 52, 54, 60 })
            if (e == d)
                return true;
        return false;
    }

    /** Controls on editor-local values or stream 3 rather than the unit's parameters. */
    bool isLocalKind (FxPanel::Kind k)
    {
        // boundControls skips these kinds, so their values never enter the set of bound unit
        // parameters.
        return k == FxPanel::Kind::needle || k == FxPanel::Kind::flag || k == FxPanel::Kind::limitMeter || k == FxPanel::Kind::imageLamps || k == FxPanel::Kind::arcMeter;
    }

    /** The control of a panel of one kind, the n-th of that kind. */
    int controlOfKind (FxPanelEditor& panel, FxPanel::Kind kind, int n = 0)
    {
        // n is only counted down on controls of the wanted kind, because && short-circuits. With n
        // = 1, the first match turns n into 0 and fails, and the second match returns. If there
        // are too few controls of that kind, the result is -1.
        for (int i = 0; i < panel.getNumControls(); ++i)
            if (panel.getItem (i).kind == kind && n-- == 0)
                return i;
        return -1;
    }

    /** The flag button of fxbtn k. */
    int flagControl (FxPanelEditor& panel, int k)
    {
        // This matches the layout slot's par, which for a flag is the fxbtn number, not a unit
        // parameter number. It gives -1 when the panel has no such flag.
        for (int i = 0; i < panel.getNumControls(); ++i)
            if (panel.getItem (i).kind == FxPanel::Kind::flag && panel.getItem (i).par == k)
                return i;
        return -1;
    }

    struct Shown
    {
        // The numbers come from getParameterNumber, so they are the ones bound on the layer shown,
        // not the layout slots.
        std::set<int> bound;      // parameter numbers of bound controls (lamps included)
        int visibleFaders = 0;
        // Counts every hidden control that is not skipped, of any kind and whether bound or not.
        // visibleFaders counts only faders that are visible.
        int hidden = 0;
    };

    Shown boundControls (FxPanelEditor& panel, int unit)
    {
        Shown s;
        for (int i = 0; i < panel.getNumControls(); ++i)
        {
            const auto& item = panel.getItem (i);
            const bool visible = panel.getControl (i).isVisible();
            // A/B switches and local-kind controls are left out of every count, so each panel's
            // layer switch and meters never count as bound or hidden.
            if (item.kind == FxPanel::Kind::abSwitch || isLocalKind (item.kind))
                continue;
            // A positive number means bound. The bound parameter must be the very object the unit
            // holds for k, compared as a pointer, and it must have at least two positions, so a
            // one-position parameter never gets a control.
            if (const int k = panel.getParameterNumber (i); k > 0)
            {
                s.bound.insert (k);
                EXPECT_EQ (panel.getBoundParam (i), fx (unit).getParam (k)) << panel.getName() << " par " << k;
                EXPECT_GE (panel.getBoundParam (i)->numPositions(), 2) << panel.getName() << " par " << k;
            }
            else
            {
                // A control with no positive number must have no bound parameter at all.
                EXPECT_EQ (panel.getBoundParam (i), nullptr);
            }
            // Hidden controls are counted before the kind check, so a hidden fader adds to hidden
            // and not to visibleFaders.
            if (! visible)
                ++s.hidden;
            else if (item.kind == FxPanel::Kind::fader)
                ++s.visibleFaders;
        }
        return s;
    }

    /** The control of a panel bound to parameter k; -1 when none is. */
    int controlOf (FxPanelEditor& panel, int k)
    {
        // This uses the number bound right now, so the answer depends on the layer. On the Dual
        // Graphic EQ's layer B, controlOf (1) is -1 and controlOf (33) finds the first fader.
        for (int i = 0; i < panel.getNumControls(); ++i)
            if (panel.getParameterNumber (i) == k)
                return i;
        return -1;
    }

    int abSwitchOf (FxPanelEditor& panel)
    {
        for (int i = 0; i < panel.getNumControls(); ++i)
            if (panel.getItem (i).kind == FxPanel::Kind::abSwitch)
                return i;
        return -1;
    }

    class EffectEditors : public ::testing::Test
    {
    protected:
        // Every test in this fixture needs a started editor, so a failed startup stops the test
        // before it touches any panel.
        void SetUp() override { ASSERT_TRUE (editor.waitForStartup()); }

        void TearDown() override
        {
            // Puts all four units back on layer A, so a layer chosen in one test does not change
            // what the next test's panels bind.
            for (int u = 0; u < 4; ++u)
                local().effects[u]->fxlayer->setStep (0);
        }

        EffectUnits& effects() { return editor.content().getMixerPage().getEffectUnits(); }
        UtilityWindow* window (int unit) { return editor.windows().getWindow (WindowIndex::fx1 + unit); }

        // data is declared before editor. Members are built in declaration order and destroyed in
        // reverse, so data is built before editor and destroyed after it.
        PrivateDataFolder data;
        Editor editor;
    };
}

TEST_F (EffectEditors, EveryEffectNumberGetsItsPanelBoundToTheListedParametersOnEveryLayer)
{
    // Unit 2 is the unit whose par 6 listedParameters reads for the deesser case.
    constexpr int unit = 2;
    // The sheet has two columns and nineteen rows of 758 by 238 slots, which is room for 38
    // panels. The 37 distinct classes drawn here fit.
    juce::Image sheet (juce::Image::ARGB, 2 * 758, 19 * 238, true);
    std::set<std::string> drawn;

    for (int value = 0; value < numFxTypes; ++value)
    {
        fx (unit).type->setStep (value);
        // e is the row that the step maps to, and it indexes panelClass and the parameter count.
        // So the expected class follows the row, not the raw step value.
        const int e = fx (unit).getTypeRow();
        const int n = fxParameterCount (e);
        auto made = EffectUnits::makeEditor (unit, e);
        ASSERT_NE (made, nullptr);
        auto* panel = dynamic_cast<FxPanelEditor*> (made.get());
        const std::string wanted = panelClass[e];
        // Only one class is not an FxPanelEditor. It gets no binding checks and is never drawn,
        // which is why 37 classes are drawn and not 38.
        if (panel == nullptr)
        {
            // The stereo delay has its own panel.
            EXPECT_EQ (made->getName(), "Cfxstdelay") << e << " " << wanted;
            continue;
        }
        EXPECT_EQ (panel->getName().toStdString(), wanted) << "effect " << e;

        for (int L = 0; L < fxPageCount (e); ++L)
        {
            // Showing a layer must only read the unit. Comparing all steps before and after
            // catches any write made while the panel binds.
            const auto before = steps (unit);
            panel->show (unit, L, e);
            EXPECT_EQ (steps (unit), before) << "showing writes nothing: " << e << " layer " << L;

            std::set<int> expected;
            // This drops listed numbers above the effect's parameter count and parameters with
            // fewer than two positions, so the comparison matches boundControls, which only ever
            // records parameters with two or more positions.
            for (int k : listedParameters (e, L))
                if (k <= n && fx (unit).getParam (k)->numPositions() >= 2)
                    expected.insert (k);
            const auto shown = boundControls (*panel, unit);
            EXPECT_EQ (shown.bound, expected) << wanted << " effect " << e << " layer " << L;

            if (! hidesUnusable (e))
            {
                EXPECT_EQ (shown.hidden, 0) << wanted << " effect " << e << " layer " << L;
            }
            for (int i = 0; i < panel->getNumControls(); ++i)
            {
                const bool ab = panel->getItem (i).kind == FxPanel::Kind::abSwitch;
                if (ab)
                {
                    // The switch must show exactly for the effects in hasABSwitch. When it shows,
                    // it must be bound to the unit's fxlayer in the local model, not to a unit
                    // parameter.
                    EXPECT_EQ (panel->getControl (i).isVisible(), hasABSwitch (e)) << "A/B switch of " << e;
                    if (hasABSwitch (e))
                    {
                        EXPECT_EQ (panel->getBoundParam (i), local().effects[unit]->fxlayer);
                    }
                }
                else if (hidesUnusable (e))
                {
                    // For the hiding classes, a control is visible exactly when it has a bound
                    // parameter. A control left unbound on this layer must be hidden.
                    EXPECT_EQ (panel->getControl (i).isVisible(), panel->getBoundParam (i) != nullptr) << wanted << " " << i;
                }
            }

            // Effect 1's pages 1 and 2 show six faders and page 3 shows four, matching the four
            // Chamber Reverb parameters 13 to 16 that TheCataloguesOwnCases expects on layer 2.
            if (e == 1)
            {
                EXPECT_EQ (shown.visibleFaders, L < 2 ? 6 : 4) << "Chamber Reverb page " << L + 1;
            }
        }

        // insert returns true in .second only the first time a class is met, so each class is
        // drawn once, on layer 0.
        if (drawn.insert (wanted).second)
        {
            panel->show (unit, 0, e);
            // Slots fill left to right, then down. Slot 5 goes to column 1 and row 2, at x 758 and
            // y 476.
            const int slot = (int) drawn.size() - 1;
            juce::Graphics g (sheet);
            g.drawImageAt (panel->createComponentSnapshot (panel->getLocalBounds()), (slot % 2) * 758, (slot / 2) * 238);
        }
    }
    // 38 distinct class names appear in panelClass, minus the one class that is not an
    // FxPanelEditor, gives 37.
    EXPECT_EQ (drawn.size(), 37u);

    const auto file = buildFolder().getChildFile ("effect-panels.png");
    // A juce::FileOutputStream appends to an existing file, so the old sheet is deleted first.
    // Otherwise the new PNG would be written after the old bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    EXPECT_TRUE (out.openedOk() && juce::PNGImageFormat().writeImageToStream (sheet, out));
}

TEST_F (EffectEditors, TheCataloguesOwnCasesBindAsListed)
{
    constexpr int unit = 1;
    // hiddenPar is a layout slot's par, not a bound number, and 0 means no control has to hide.
    struct Case { const char* code; int layer; std::vector<int> knobs, switches, faders; int hiddenPar; };
    const Case cases[] = {
        // Dual Enhancer B: seven knobs 9-15, the switch 16.
        { "ENH2", 1, { 9, 10, 11, 12, 13, 14, 15 }, { 16 }, {}, 0 },
        // Dual Pelto EQ1 B: input switch 12, second switch 22, knobs 13-21.
        { "P1A2", 1, { 13, 14, 15, 16, 17, 18, 19, 20, 21 }, { 12, 22 }, {}, 0 },
        // Stereo Chorus has 11 parameters: the twelfth knob hides.
        { "CRS", 0, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, {}, {}, 12 },
        // Dimensional Chorus has 7: the eighth switch hides and is never bound.
        { "DIMC", 0, {}, { 1, 2, 3, 4, 5, 6, 7 }, {}, 8 },
        // Chamber Reverb's last page: par 13-16.
        { "CHAM", 2, {}, {}, { 13, 14, 15, 16 }, 0 },
    };
    const auto* codes = fxTypeCodesByValue();
    for (const auto& c : cases)
    {
        // Type codes are matched to step values through fxTypeCodesByValue. If no code matches,
        // the type stays as the previous case left it.
        for (int v = 0; v < numFxTypes; ++v)
            if (std::string (codes[v]) == c.code)
                fx (unit).type->setStep (v);
        const int e = fx (unit).getTypeRow();
        auto made = EffectUnits::makeEditor (unit, e);
        auto& panel = dynamic_cast<FxPanelEditor&> (*made);
        panel.show (unit, c.layer, e);

        std::vector<int> knobs, switches, faders;
        for (int i = 0; i < panel.getNumControls(); ++i)
        {
            const int k = panel.getParameterNumber (i);
            const auto kind = panel.getItem (i).kind;
            // Knobs and big knobs count together. Unbound controls (k of 0 or below) are left out
            // of all three lists.
            if (kind == FxPanel::Kind::knob || kind == FxPanel::Kind::bigKnob)
            {
                if (k > 0) knobs.push_back (k);
            }
            else if (kind == FxPanel::Kind::toggle)
            {
                if (k > 0) switches.push_back (k);
            }
            else if (kind == FxPanel::Kind::fader && k > 0)
                faders.push_back (k);
            // The slot is found by its layout par and not its bound number, because a hidden
            // control is unbound and so has no bound number to look for.
            if (c.hiddenPar > 0 && panel.getItem (i).par == c.hiddenPar && kind != FxPanel::Kind::abSwitch)
            {
                EXPECT_FALSE (panel.getControl (i).isVisible()) << c.code;
                EXPECT_EQ (panel.getBoundParam (i), nullptr) << c.code;
            }
        }
        // Knobs and switches are sorted, so the layout order of their slots does not matter.
        // Faders are not sorted, so they must be laid out in parameter order, as Chamber Reverb's
        // 13, 14, 15 and 16 are.
        std::sort (knobs.begin(), knobs.end());
        std::sort (switches.begin(), switches.end());
        EXPECT_EQ (knobs, c.knobs) << c.code;
        EXPECT_EQ (switches, c.switches) << c.code;
        EXPECT_EQ (faders, c.faders) << c.code;
    }
}

TEST_F (EffectEditors, ReceivedChangesMoveTheirControlADragWritesOnlyItsOwnAndTheABSwitchFlipsTheLayer)
{
    constexpr int unit = 0;
    // Waiting for the window title below confirms that this step gave the Dual Graphic EQ.
    fx (unit).type->setStep (27);   // GEQ2, Dual Graphic EQ
    editor.windows().openWindow (WindowIndex::fx1);
    ASSERT_NE (window (unit), nullptr);
    window (unit)->toFront (true);
    // The editor is looked up again on every call, because the panel held by the effect units can
    // be replaced while events are pumped.
    auto panel = [&] { return dynamic_cast<Cfxgeq*> (effects().getEditor (unit)); };
    ASSERT_TRUE (pumpUntil ([&] { return panel() != nullptr && window (unit)->getName() == "FX 1 - Dual Graphic EQ"; }, 5000));
    pumpFor (100);

    auto controlOf = [&] (int k) { return ::controlOf (*panel(), k); };
    auto abIndex = [&] { return abSwitchOf (*panel()); };

    // The A/B switch clicked: layer B, the faders on par 33-64, the strip's Page button says "B".
    ASSERT_GE (abIndex(), 0);
    PeerInput (*panel()).click (panel()->getControl (abIndex()));
    // This waits for both the local layer step and the rebinding, since the panel rebinds only
    // after it receives the layer change.
    ASSERT_TRUE (pumpUntil ([&] { return local().effects[unit]->fxlayer->getStep() == 1 && controlOf (33) >= 0; }, 3000));
    EXPECT_EQ (controlOf (1), -1);
    EXPECT_TRUE (pumpUntil ([&] { return effects().getButtonStrip (unit).getPageText() == "B"; }, 3000));
    EXPECT_TRUE (dynamic_cast<FxButton&> (panel()->getControl (abIndex())).getToggleState());

    // A change of par 40 moves its fader.
    auto& p40 = *fx (unit).getParam (40);
    // Toggling between 50 and 10 always makes a real change, whatever par 40 held before, so the
    // fader has to move.
    p40.setStep (p40.getStep() == 50 ? 10 : 50);
    auto& fader40 = dynamic_cast<FxFader&> (panel()->getControl (controlOf (40)));
    EXPECT_TRUE (pumpUntil ([&] { return (int) fader40.getFader().getValue() == p40.getStep(); }, 3000));

    // A drag on par 33's fader writes par 33 only.
    const auto before = steps (unit);
    auto& fader33 = dynamic_cast<FxFader&> (panel()->getControl (controlOf (33)));
    // The drag moves upward, with negative y, and the check below expects par 33's step to rise.
    PeerInput (*panel()).drag (fader33.getFader(), { { 0, -10 }, { 0, -20 }, { 0, -30 } });
    pumpFor (50);
    const auto after = steps (unit);
    // steps is indexed from 0, so par k is at k - 1 and par 33 is after[32]. Every other parameter
    // must keep its step.
    for (int k = 1; k <= maxFxParameters; ++k)
    {
        if (k != 33)
        {
            EXPECT_EQ (after[(size_t) k - 1], before[(size_t) k - 1]) << "par " << k;
        }
    }
    EXPECT_GT (after[32], before[32]);
    EXPECT_EQ ((int) fader33.getFader().getValue(), after[32]);

    // The strip's Page button flips back to A: the same faders show par 1-32.
    PeerInput (*panel()).click (effects().getButtonStrip (unit).getPageButton());
    ASSERT_TRUE (pumpUntil ([&] { return local().effects[unit]->fxlayer->getStep() == 0 && controlOf (1) >= 0; }, 3000));
    EXPECT_FALSE (dynamic_cast<FxButton&> (panel()->getControl (abIndex())).getToggleState());
    EXPECT_TRUE (writeWindowPng (*window (unit), "effect-panel-geq.png"));
}

TEST_F (EffectEditors, NeedlesAndLampMetersReadTheirOwnUnitsStream3Entries)
{
    constexpr int unit = 1;
    // wanted: the needle's VU step, or the lit lamps of the limiter meter fed by that entry.
    struct Case { const char* code; int layer; int entry; int value; int wanted; };
    const Case cases[] = {
        { "FAC", 0, 2, 0, 1 },        // no reduction: the needle rests on step 1
        { "FAC1M", 1, 3, 100, 2 },    // page 2 reads entry 3
        { "LEC", 0, 2, 0, 1 },
        { "LEC", 0, 2, 100, 2 },      // 0.0488 x 34.1333 = 1.67
        { "LEC", 0, 2, 2048, 21 },    // limited to 22, then to the VU value's 0-21
        { "LEC2", 1, 3, 100, 2 },     // layer B reads entry 3 ...
        { "LEC2", 1, 2, 2048, 1 },    // ... and not entry 2
        { "ULC", 0, 2, 2048, 31 },    // Ultimo: factor 32.5, limited to 32, kept within 0-31
        { "ULC", 0, 2, -500, 1 },
        { "LIM", 0, 2, 0, 0 },
        { "LIM", 0, 2, 208, 19 },
        { "LIM", 0, 2, 209, 20 },
        { "LIM", 0, 3, 32767, 20 },
        { "LIM", 0, 3, -300, 0 },
        { "MRL", 0, 2, 0, 10 },       // Marlo: position trunc ((1 - v) x 11), limited to 0-10
        { "MRL", 0, 2, 1024, 5 },     // 0.4997 -> 5.5
        { "MRL", 0, 2, 2048, 0 },
        { "MRL", 0, 2, -4000, 10 },
    };
    // One Stream3 serves every case. Each record given to a panel carries only the entries listed
    // for it.
    Stream3 stream;
    for (const auto& c : cases)
    {
        fx (unit).type->setStep (typeValueOf (c.code));
        const int e = fx (unit).getTypeRow();
        auto made = EffectUnits::makeEditor (unit, e);
        auto& panel = dynamic_cast<FxPanelEditor&> (*made);
        panel.show (unit, c.layer, e);
        const auto before = steps (unit);

        // Another unit's entries are not ours.
        panel.handleChange (stream.record (unit == 0 ? 1 : 0, { { c.entry, 20000 } }));
        panel.handleChange (stream.record (unit, { { c.entry, c.value } }));
        // Meters only change local values and lamps, so every unit parameter step must stay the
        // same.
        EXPECT_EQ (steps (unit), before) << "meters write no parameter of the unit";

        // A needle's readout is the step of its bound local value. This is why boundControls
        // treats needles as a local kind.
        if (const int n = controlOfKind (panel, FxPanel::Kind::needle); n >= 0)
        {
            EXPECT_EQ (panel.getBoundParam (n)->getStep(), c.wanted) << c.code << " entry " << c.entry << " = " << c.value;
        }
        else
        {
            if (const int row = controlOfKind (panel, FxPanel::Kind::imageLamps); row >= 0)
            {
                EXPECT_EQ (panel.getLitLamps (row), c.wanted) << c.code << " entry " << c.entry << " = " << c.value;
                continue;
            }
            // Entry 2 feeds the first limit meter and entry 3 the second. For entry 3, meter is
            // the second and other the first, which must stay dark.
            const int meter = controlOfKind (panel, FxPanel::Kind::limitMeter, c.entry - 2);
            const int other = controlOfKind (panel, FxPanel::Kind::limitMeter, 3 - c.entry);
            ASSERT_GE (meter, 0);
            EXPECT_EQ (panel.getLitLamps (meter), c.wanted) << c.code << " entry " << c.entry << " = " << c.value;
            EXPECT_EQ (panel.getLitLamps (other), 0);
        }
    }

    // After a disconnect the store holds zeros: every readout rests.
    fx (unit).type->setStep (typeValueOf ("LIM"));
    auto limiter = EffectUnits::makeEditor (unit, fx (unit).getTypeRow());
    auto& lim = dynamic_cast<FxPanelEditor&> (*limiter);
    lim.show (unit, 0, fx (unit).getTypeRow());
    // Entry 2 at 150 lights 14 lamps on the first meter, and entry 3 at 60 lights 6 on the second.
    lim.handleChange (stream.record (unit, { { 2, 150 }, { 3, 60 } }));
    EXPECT_EQ (lim.getLitLamps (controlOfKind (lim, FxPanel::Kind::limitMeter, 0)), 14);
    EXPECT_EQ (lim.getLitLamps (controlOfKind (lim, FxPanel::Kind::limitMeter, 1)), 6);

    // Each of these editors with its meters running.
    EXPECT_TRUE (writePanelSheet ("effect-readouts.png", unit, { "LIM", "FAC2", "LEC", "ULC2", "MRL", "DES" }, [&] (FxPanelEditor& panel)
    {
        // Each panel on the sheet gets the same entries. A panel with a needle is also handed a
        // local change record of the needle's own value.
        panel.handleChange (stream.record (unit, { { 2, 150 }, { 3, 60 } }));
        if (const int n = controlOfKind (panel, FxPanel::Kind::needle); n >= 0)
            panel.handleChange (ChangeRecord::make (RecordCode::local, 0, 0, panel.getBoundParam (n)));
    }));
}

TEST_F (EffectEditors, DeesserArcsShowTheWholeStateFromAFreshMeterAndParSixRebindsTheStereoKnobs)
{
    constexpr int unit = 3;
    fx (unit).type->setStep (typeValueOf ("DES"));
    const int e = fx (unit).getTypeRow();
    Stream3 stream;

    // c: the first of 0.9, 0.7, 0.5, 0.35, 0.2, 0.1, 0.01 that v exceeds (7: none); lamps after c lit.
    struct Case { int entry; int c; };
    // Each case is an entry value and c. A lamp n is lit exactly when n > c, so c = 0 lights lamps
    // 1 to 6 and c = 7 lights none.
    for (auto t : { Case { 1900, 0 }, Case { 1844, 1 }, Case { 1500, 1 }, Case { 1100, 2 }, Case { 800, 3 },
                    Case { 500, 4 }, Case { 300, 5 }, Case { 100, 6 }, Case { 10, 7 }, Case { 0, 7 }, Case { -2000, 7 } })
    {
        for (int k = 0; k < 4; ++k)
        {
            // A new editor for each meter and value means that no earlier reading can remain on
            // the lamps under test.
            auto made = EffectUnits::makeEditor (unit, e);   // a fresh meter every time
            auto& panel = dynamic_cast<FxPanelEditor&> (*made);
            panel.show (unit, 0, e);
            // Entries 2 to 5 feed arc meters 0 to 3. The next meter round, (k + 1) % 4, must stay
            // dark: for k = 3 that is meter 0.
            panel.handleChange (stream.record (unit, { { 2 + k, t.entry } }));
            const int meter = controlOfKind (panel, FxPanel::Kind::arcMeter, k);
            const int other = controlOfKind (panel, FxPanel::Kind::arcMeter, (k + 1) % 4);
            for (int n = 0; n < 7; ++n)
            {
                EXPECT_EQ (panel.isMeterLampLit (meter, n), n > t.c) << "entry " << t.entry << " meter " << k << " lamp " << n;
                EXPECT_FALSE (panel.isMeterLampLit (other, n));
            }
        }
    }

    // Stereo: knobs 3 and 4 (and their lamps) show par 1 and 2 while par 6 is at its first position.
    auto& link = *fx (unit).getParam (6);
    // Step 0 is par 6's first position, which is the stereo case where two knob slots show other
    // parameters.
    link.setStep (0);
    auto made = EffectUnits::makeEditor (unit, e);
    auto& panel = dynamic_cast<FxPanelEditor&> (*made);
    panel.show (unit, 0, e);
    auto shownBy = [&] (FxPanel::Kind kind, int par)
    {
        for (int i = 0; i < panel.getNumControls(); ++i)
            if (panel.getItem (i).kind == kind && panel.getItem (i).par == par)
                return panel.getParameterNumber (i);
        return -1;
    };
    EXPECT_EQ (shownBy (FxPanel::Kind::knob, 3), 1);
    EXPECT_EQ (shownBy (FxPanel::Kind::lampOn, 4), 2);
    const auto before = steps (unit);
    // Only par 6 is changed, and the panel then gets a local change record for it. This rebinding
    // must put slots 3 and 4 back on their own parameters.
    link.setStep (1);
    panel.handleChange (ChangeRecord::make (RecordCode::local, 0, unit, &link));
    EXPECT_EQ (shownBy (FxPanel::Kind::knob, 3), 3);
    EXPECT_EQ (shownBy (FxPanel::Kind::lampOn, 4), 4);
    auto after = steps (unit);
    // Index 5 is par 6, which this test wrote itself. Only the other parameters must be unchanged.
    after[5] = before[5];
    EXPECT_EQ (after, before) << "rebinding writes nothing";

    // The dual type keeps its own parameters whatever par 6 says.
    link.setStep (0);
    fx (unit).type->setStep (typeValueOf ("DES2"));
    auto dual = EffectUnits::makeEditor (unit, fx (unit).getTypeRow());
    auto& dualPanel = dynamic_cast<FxPanelEditor&> (*dual);
    dualPanel.show (unit, 0, fx (unit).getTypeRow());
    for (int i = 0; i < dualPanel.getNumControls(); ++i)
        if (dualPanel.getItem (i).kind == FxPanel::Kind::knob)
        {
            // For the dual type, each knob is bound to the same number as its layout slot, even
            // with par 6 at step 0.
            EXPECT_EQ (dualPanel.getParameterNumber (i), dualPanel.getItem (i).par);
        }
}

TEST_F (EffectEditors, UltimoRatioButtonsShowTheRatioAndOnlyTheirClicksWriteIt)
{
    constexpr int unit = 0;
    fx (unit).type->setStep (typeValueOf ("ULC"));
    auto& on = *fx (unit).getParam (Cfxulticomp::onParameter);
    auto& ratio = *fx (unit).getParam (Cfxulticomp::ratioParameter);
    on.setStep (1);
    ratio.setStep (Cfxulticomp::allPosition);
    // fxbtn entries 0 to 3 are the ratio buttons, 4 is "all" and 5 is Off. A flag counts as lit
    // when its local step is not zero.
    auto flagOn = [&] (int k) { return local().effects[unit]->fxbtn[k]->getStep() != 0; };
    local().effects[unit]->fxbtn[4]->setStep (0);   // a stale flag: showing must not turn it into a ratio

    editor.windows().openWindow (WindowIndex::fx1);
    ASSERT_NE (window (unit), nullptr);
    window (unit)->toFront (true);
    auto panel = [&] { return dynamic_cast<Cfxulticomp*> (effects().getEditor (unit)); };
    ASSERT_TRUE (pumpUntil ([&] { return panel() != nullptr; }, 5000));
    pumpFor (100);
    // The button is found again on each call, through flagControl, so it follows whatever panel is
    // current.
    auto button = [&] (int k) -> FxButton& { return dynamic_cast<FxButton&> (panel()->getControl (flagControl (*panel(), k))); };

    // "ALL": the four ratio buttons and "all" lit; the ratio untouched.
    EXPECT_EQ (ratio.getStep(), Cfxulticomp::allPosition);
    for (int k = 0; k <= 4; ++k)
    {
        EXPECT_TRUE (flagOn (k)) << k;
        EXPECT_TRUE (pumpUntil ([&] { return button (k).getToggleState(); }, 3000)) << k;
    }
    // On is at step 1, so Off, which shows the inverse of On, must be unlit.
    EXPECT_FALSE (flagOn (5));

    // Switching one ratio button off writes nothing and the button shows the ratio again.
    auto before = steps (unit);
    // The button is found again on each call, through flagControl, so it follows whatever panel is
    // current.
    PeerInput (*panel()).click (button (2));
    pumpFor (150);
    EXPECT_EQ (steps (unit), before);
    EXPECT_TRUE (flagOn (2));

    // "all" off: 20; a ratio button: its ratio; the lit one clicked off: nothing.
    struct Click { int k; int ratio; };
    // The clicks run in order: turning "all" off gives the twenty position; button 1 gives ratio
    // 1; clicking button 1 again, while lit, keeps ratio 1; button 0 gives ratio 0. After each
    // click, only the flag matching the ratio may be lit among 0 to 3, and "all" stays off.
    for (auto c : { Click { 4, Cfxulticomp::twentyPosition }, Click { 1, 1 }, Click { 1, 1 }, Click { 0, 0 } })
    {
        PeerInput (*panel()).click (button (c.k));
        ASSERT_TRUE (pumpUntil ([&] { return ratio.getStep() == c.ratio; }, 3000)) << c.k;
        pumpFor (100);
        EXPECT_EQ (ratio.getStep(), c.ratio);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ (flagOn (k), k == c.ratio) << "click " << c.k << " flag " << k;
        }
        EXPECT_FALSE (flagOn (4));
    }

    // A ratio changed elsewhere only moves the buttons.
    before = steps (unit);
    ratio.setStep (2);
    // The test wrote the ratio itself, so the expected steps are updated at that index. Any other
    // change would come from the panel.
    before[Cfxulticomp::ratioParameter - 1] = 2;
    ASSERT_TRUE (pumpUntil ([&] { return flagOn (2) && ! flagOn (0); }, 3000));
    pumpFor (100);
    EXPECT_EQ (steps (unit), before);

    // The Off button shows the inverse of On, both ways.
    PeerInput (*panel()).click (button (5));
    ASSERT_TRUE (pumpUntil ([&] { return on.getStep() == 0; }, 3000));
    on.setStep (1);
    ASSERT_TRUE (pumpUntil ([&] { return ! flagOn (5) && ! button (5).getToggleState(); }, 3000));
    EXPECT_EQ (on.getStep(), 1);
    EXPECT_TRUE (writeWindowPng (*window (unit), "effect-panel-ulticomp.png"));
}

#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    class EffectEditorsEndToEnd : public ConnectedEditorTest
    {
    protected:
        // Options are passed through to the base fixture for the simulated mixer. Only
        // UltimoEndToEnd passes any.
        explicit EffectEditorsEndToEnd (std::vector<std::string> simOptions = {}) : ConnectedEditorTest (std::move (simOptions)) {}

        void TearDown() override
        {
            // Resets all four units to layer A, as the offline fixture does, so no layer carries
            // over into the next test.
            for (int u = 0; u < 4; ++u)
                local().effects[u]->fxlayer->setStep (0);
        }

        EffectUnits& effects() { return editor.content().getMixerPage().getEffectUnits(); }
        UtilityWindow* window (int unit) { return editor.windows().getWindow (WindowIndex::fx1 + unit); }
    };
}

TEST_F (EffectEditorsEndToEnd, EveryTypeFromTheSecondClientShowsItsPanelAndAGeqFaderOnLayerBReachesTheMixer)
{
    editor.windows().openWindow (WindowIndex::fx1);
    ASSERT_NE (window (0), nullptr);

    // Dual Graphic EQ, layer B through the A/B switch, a fader dragged: the mixer's par 33 follows.
    // This comes before the loop over every type: each vorna-cli run there
    // stays registered with the simulated mixer for ten seconds, and sixty of
    // them slow the mixer down enough to lose this editor's renewals.
    auto set = runCli ({ "set", "/fx/1/type", "GEQ2" });
    // runCli's output is checked for a leading "failed" before waiting on the editor, so a
    // rejected command stops the test right away.
    ASSERT_FALSE (juce::String (set).startsWith ("failed")) << set;
    auto panel = [&] { return dynamic_cast<Cfxgeq*> (effects().getEditor (0)); };
    ASSERT_TRUE (pumpUntil ([&] { return panel() != nullptr && window (0)->getName() == "FX 1 - Dual Graphic EQ"; }, 10000));
    window (0)->toFront (true);
    pumpFor (200);
    auto controlOf = [&] (int k) { return ::controlOf (*panel(), k); };
    // The switch index is kept for the whole test. It is clicked again later to go back to layer
    // A.
    const int ab = abSwitchOf (*panel());
    ASSERT_GE (ab, 0);
    PeerInput (*panel()).click (panel()->getControl (ab));
    ASSERT_TRUE (pumpUntil ([&] { return controlOf (33) >= 0; }, 3000));

    auto& par33 = *fx (0).getParam (33);
    const int before = par33.getStep();
    auto& fader = dynamic_cast<FxFader&> (panel()->getControl (controlOf (33)));
    PeerInput (*panel()).drag (fader.getFader(), { { 0, -10 }, { 0, -25 }, { 0, -40 } });
    ASSERT_TRUE (pumpUntil ([&] { return par33.getStep() != before; }, 3000));
    // The word the second client lists must equal the editor's own text for the value. The mixer's
    // par list is indexed from 0, so par 33 is w[32].
    const auto wanted = shownText (par33);
    EXPECT_TRUE (pumpUntil ([&] { const auto w = cliWords ("/fx/1/par"); return w.size() >= 33 && w[32] == wanted; }, 10000))
        << wanted << " vs " << cliWords ("/fx/1/par").joinIntoString (" ");

    // The second client's value moves that fader.
    set = runCli ({ "set", "/fx/1/par/33", "-6" });
    ASSERT_FALSE (juce::String (set).startsWith ("failed")) << set;
    // -6 is a value, not a step, so the check compares getValue within 0.01. The fader must then
    // settle on the rounded step.
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (par33.getValue() + 6.0f) < 0.01f; }, 10000)) << shownText (par33);
    EXPECT_TRUE (pumpUntil ([&] { return (int) std::lround (fader.getFader().getValue()) == par33.getStep(); }, 2000))
        << fader.getFader().getValue() << " vs step " << par33.getStep();

    // A value from the fader of the other layer reaches the same mixer list.
    auto& par1 = *fx (0).getParam (1);
    PeerInput (*panel()).click (panel()->getControl (ab));
    ASSERT_TRUE (pumpUntil ([&] { return controlOf (1) >= 0; }, 3000));
    const int before1 = par1.getStep();
    auto& fader1 = dynamic_cast<FxFader&> (panel()->getControl (controlOf (1)));
    // This drag moves downward, with positive y. Par 1 is checked after that, together with par 33
    // that was set before, in the same list from the mixer.
    PeerInput (*panel()).drag (fader1.getFader(), { { 0, 10 }, { 0, 25 } });
    ASSERT_TRUE (pumpUntil ([&] { return par1.getStep() != before1; }, 3000));
    const auto wanted1 = shownText (par1);
    EXPECT_TRUE (pumpUntil ([&] { const auto w = cliWords ("/fx/1/par"); return w.size() >= 33 && w[0] == wanted1 && w[32] == shownText (par33); }, 10000))
        << wanted1 << " vs " << cliWords ("/fx/1/par").joinIntoString (" ");
    EXPECT_TRUE (writeWindowPng (*window (0), "effect-panel-geq-b.png"));

    // Every type code set by the second client: the open window shows its panel.
    const auto* codes = fxTypeCodesByValue();
    // Every step value is set through the second client. The wait needs both the title for the row
    // and an editor whose effect number is that row, so an old panel cannot pass.
    for (int v = 0; v < numFxTypes; ++v)
    {
        set = runCli ({ "set", "/fx/1/type", codes[v] });
        ASSERT_FALSE (juce::String (set).startsWith ("failed")) << set;
        const int e = fxTypeRow (v);
        const auto title = "FX 1 - " + juce::String (fxTypeName (e));
        ASSERT_TRUE (pumpUntil ([&] { return window (0)->getName() == title && effects().getEditor (0) != nullptr
                                             && effects().getEditor (0)->getEffectNumber() == e; }, 10000)) << codes[v];
        // The stereo delay's editor is not an FxPanelEditor. Its title has already been checked,
        // so only the class name check is skipped.
        if (auto* typePanel = dynamic_cast<FxPanelEditor*> (effects().getEditor (0)))
        {
            EXPECT_EQ (typePanel->getName(), juce::String (panelClass[e])) << codes[v];
        }
        if (e == 0)
        {
            EXPECT_TRUE (writeWindowPng (*window (0), "effect-panel-hall.png"));
        }
    }
}

TEST_F (EffectEditorsEndToEnd, LimiterLampsMoveWithTheMixersStream3AndRestAfterDisconnect)
{
    auto set = runCli ({ "set", "/fx/1/type", "LIM" });
    ASSERT_FALSE (juce::String (set).startsWith ("failed")) << set;
    // Row 30 is Cfxlimiter in panelClass.
    ASSERT_TRUE (pumpUntil ([&] { return fx (0).getTypeRow() == 30; }, 10000));
    editor.windows().openWindow (WindowIndex::fx1);
    ASSERT_NE (window (0), nullptr);
    auto panel = [&] { return dynamic_cast<Cfxlimiter*> (effects().getEditor (0)); };
    ASSERT_TRUE (pumpUntil ([&] { return panel() != nullptr; }, 10000));
    window (0)->toFront (true);

    // Input 1 at 0 dB into effect send 1: the unit's activity entries rise.
    auto& input = *root().strips[0]->mix;
    auto& fxSend = *root().strips[Cchannel::firstFxSend]->mix;
    // "0 dB" is three quarters of the maximum step, with integer division. A maximum of 1000 gives
    // step 750.
    auto zeroDb = [] (Cparam& p) { p.setStep ((p.getMaxStep() * 3) / 4); };
    input.on->setStep (1);
    zeroDb (*input.fader);
    zeroDb (*input.sends[6]->level);
    fxSend.on->setStep (1);
    zeroDb (*fxSend.fader);
    // In the offline test the first limit meter is fed by entry 2.
    const int meter = controlOfKind (*panel(), FxPanel::Kind::limitMeter, 0);
    ASSERT_TRUE (pumpUntil ([&] { return panel()->getLitLamps (meter) > 0; }, 10000));
    EXPECT_TRUE (writeWindowPng (*window (0), "effect-panel-limiter-running.png"));

    // After the editor disconnects, the lamps must drop to zero within three seconds while the
    // panel stays in place.
    editor.content().getController().disconnect();
    EXPECT_TRUE (pumpUntil ([&] { return panel() != nullptr && panel()->getLitLamps (meter) == 0; }, 3000));
}

TEST_F (EffectEditorsEndToEnd, AControlDraggedInEachReadoutPanelChangesTheMixer)
{
    editor.windows().openWindow (WindowIndex::fx1);
    ASSERT_NE (window (0), nullptr);
    struct Case { const char* code; int par; };
    for (const auto& c : { Case { "LIM", 1 }, Case { "FAC", 2 }, Case { "LEC", 2 }, Case { "MRL", 4 }, Case { "DES", 1 } })
    {
        const auto set = runCli ({ "set", "/fx/1/type", c.code });
        ASSERT_FALSE (juce::String (set).startsWith ("failed")) << set;
        const int value = typeValueOf (c.code);
        auto panel = [&] { return dynamic_cast<FxPanelEditor*> (effects().getEditor (0)); };
        ASSERT_TRUE (pumpUntil ([&] { return fx (0).type->getStep() == value && panel() != nullptr
                                             && panel()->getEffectNumber() == fx (0).getTypeRow(); }, 10000)) << c.code;
        window (0)->toFront (true);
        pumpFor (200);

        auto& p = *fx (0).getParam (c.par);
        const int before = p.getStep();
        auto* target = &panel()->getControl (controlOf (*panel(), c.par));
        // A fader control is dragged by its inner fader, as in the earlier tests. Knobs and other
        // controls are dragged directly.
        if (auto* fader = dynamic_cast<FxFader*> (target))
            target = &fader->getFader();
        // When the step is above half of the maximum the drag goes down, otherwise up, so the
        // value moves away from the nearer end and always changes.
        const int dy = before > p.getMaxStep() / 2 ? 1 : -1;
        PeerInput (*panel()).drag (*target, { { 0, 10 * dy }, { 0, 25 * dy }, { 0, 40 * dy } });
        ASSERT_TRUE (pumpUntil ([&] { return p.getStep() != before; }, 3000)) << c.code;
        const auto wanted = shownText (p);
        // The mixer's par list is indexed from 0, so par k is w[k - 1].
        EXPECT_TRUE (pumpUntil ([&] { const auto w = cliWords ("/fx/1/par"); return (int) w.size() >= c.par && w[c.par - 1] == wanted; }, 10000))
            << c.code << ": " << wanted << " vs " << cliWords ("/fx/1/par").joinIntoString (" ");
    }
}

namespace
{
    class UltimoEndToEnd : public EffectEditorsEndToEnd
    {
    protected:
        // The simulated mixer runs with --verbose here. The test below scans the simulator's
        // output for lines carrying values of par 06.
        UltimoEndToEnd() : EffectEditorsEndToEnd ({ "--verbose" }) {}
    };
}

TEST_F (UltimoEndToEnd, ASecondClientsRatioShowsOnTheButtonsSendsNothingBackAndAKnobReachesTheMixer)
{
    editor.windows().openWindow (WindowIndex::fx1);
    ASSERT_NE (window (0), nullptr);
    auto set = runCli ({ "set", "/fx/1/type", "ULC" });
    ASSERT_FALSE (juce::String (set).startsWith ("failed")) << set;
    auto panel = [&] { return dynamic_cast<Cfxulticomp*> (effects().getEditor (0)); };
    ASSERT_TRUE (pumpUntil ([&] { return panel() != nullptr && window (0)->getName() == "FX 1 - Stereo Ultimo Compressor"; }, 10000));
    window (0)->toFront (true);
    pumpFor (200);
    auto flagOn = [&] (int k) { return local().effects[0]->fxbtn[k]->getStep() != 0; };
    auto& ratio = *fx (0).getParam (Cfxulticomp::ratioParameter);

    set = runCli ({ "set", "/fx/1/par/06", "ALL" });
    ASSERT_FALSE (juce::String (set).startsWith ("failed")) << set;
    // "ALL" must light ratio flags 0 to 3 and "all" (flag 4).
    ASSERT_TRUE (pumpUntil ([&] { return flagOn (0) && flagOn (1) && flagOn (2) && flagOn (3) && flagOn (4); }, 10000));

    // Only simulator output from this point on is scanned, so the earlier "ALL" exchange is not
    // counted.
    const auto logBefore = sim.output().length();
    set = runCli ({ "set", "/fx/1/par/06", "4" });
    ASSERT_FALSE (juce::String (set).startsWith ("failed")) << set;
    // The word "4" on the mixer is ratio step 0 here. The flags must follow: 0 lit, 1 and "all"
    // dark.
    ASSERT_TRUE (pumpUntil ([&] { return ratio.getStep() == 0 && flagOn (0) && ! flagOn (1) && ! flagOn (4); }, 10000));
    pumpFor (500);
    EXPECT_EQ (ratio.getStep(), 0);
    EXPECT_TRUE (mixerReads ("/fx/1/par/06", { "4" }, 5000)) << cliWords ("/fx/1/par/06").joinIntoString (" ");
    juce::StringArray sent;
    sent.addLines (sim.output().substring (logBefore));
    int ratioLines = 0;
    for (const auto& line : sent)
        ratioLines += line.startsWith ("<-") && line.contains ("/fx/1/par/06 ,") && ! line.contains ("/fx/1/par/06 , (") ? 1 : 0;   // values, not queries
    EXPECT_EQ (ratioLines, 1) << "only the second client's own value:\n" << sent.joinIntoString ("\n");

    // A knob turned with the mouse: the mixer's InGain follows.
    auto& inGain = *fx (0).getParam (2);
    const int before = inGain.getStep();
    // Par 2 is the knob the test drags, and on the mixer it is the second word of the par list,
    // w[1].
    auto& knob = panel()->getControl (controlOf (*panel(), 2));
    PeerInput (*panel()).drag (knob, { { 0, -10 }, { 0, -25 }, { 0, -40 } });
    ASSERT_TRUE (pumpUntil ([&] { return inGain.getStep() != before; }, 3000));
    const auto wanted = shownText (inGain);
    EXPECT_TRUE (pumpUntil ([&] { const auto w = cliWords ("/fx/1/par"); return w.size() >= 2 && w[1] == wanted; }, 10000))
        << wanted << " vs " << cliWords ("/fx/1/par").joinIntoString (" ");
    EXPECT_TRUE (writeWindowPng (*window (0), "effect-panel-ulticomp-e2e.png"));
}
#endif
