// The effect panels with readouts, lamps and linked buttons: the 7-segment
// readouts, the vintage room and reverb, the dual effects, the modulation
// delay and the combinator. Offline with fixed stream-3 records and real
// mouse input on the shown window, then end to end against the simulated
// mixer with vorna-cli as the second client.

#include "tests/shell/EffectTestSupport.h"
#include "tests/shell/EndToEndSupport.h"

#include "views/effects/Cfxcombi.h"
#include "views/effects/EffectLampMeters.h"
#include "views/effects/EffectUnits.h"
#include "views/effects/FxReadoutEditors.h"
#include "views/effects/SevenSegment.h"
#include "views/mixer/FaderSection.h"

#include "app/controls/FxButton.h"
#include "app/controls/FxFader.h"
#include "model/Cchannel.h"
#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/MeterStreams.h"
#include "model/StripMix.h"

#include <array>
#include <cmath>
#include <string>

using namespace effecttest;
using namespace shelltest;

namespace
{
    // Builds the model before dereferencing, so the mixer root exists for the test that asks for
    // it.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    /** Makes and shows the panel of a type on a unit. */
    template <typename Panel>
    std::unique_ptr<Panel> shown (int unit, const char* code, int layer = 0)
    {
        // Setting the type step first makes getTypeRow return the row of this type, which is then
        // used to make the editor.
        fx (unit).type->setStep (typeValueOf (code));
        const int e = fx (unit).getTypeRow();
        auto made = EffectUnits::makeEditor (unit, e);
        // Ownership passes to the returned pointer only when the editor really is a Panel;
        // otherwise `made` keeps it and deletes it on return, and the caller gets nullptr.
        std::unique_ptr<Panel> panel (dynamic_cast<Panel*> (made.get()));
        if (panel != nullptr)
            made.release();
        // show takes the unit, the layer and the type row, so a panel can be shown again later
        // with the same call to rebind it.
        if (panel != nullptr)
            panel->show (unit, layer, e);
        return panel;
    }

    // A local-code record for one parameter, with zeros in the other fields, handed straight to
    // handleChange as if the model had reported the change.
    ChangeRecord changed (Cparam& p) { return ChangeRecord::make (RecordCode::local, 0, 0, &p); }

    // Fixture that runs the whole editor: tests either drive a panel directly with records, or
    // open the real effect window and click into it.
    class EffectReadouts : public ::testing::Test
    {
    protected:
        void SetUp() override { ASSERT_TRUE (editor.waitForStartup()); }
        void TearDown() override
        {
            // Resets the layer of all four units to 0, so a test that shows layer 1 does not leave
            // it set for the next.
            for (int u = 0; u < 4; ++u)
                fxLocal (u).fxlayer->setStep (0);
        }

        EffectUnits& effects() { return editor.content().getMixerPage().getEffectUnits(); }
        UtilityWindow* window (int unit) { return editor.windows().getWindow (WindowIndex::fx1 + unit); }

        // Opens the unit's effect window and waits up to 5 s for an editor of the expected type;
        // returns nullptr if the window is missing or the wait times out.
        template <typename Panel>
        Panel* openWindow (int unit)
        {
            editor.windows().openWindow (WindowIndex::fx1 + unit);
            if (window (unit) == nullptr || ! pumpUntil ([&] { return dynamic_cast<Panel*> (effects().getEditor (unit)) != nullptr; }, 5000))
                return nullptr;
            // Raising and pumping puts the window on top before PeerInput sends it mouse events.
            raiseWindow (*window (unit));
            pumpFor (100);
            return dynamic_cast<Panel*> (effects().getEditor (unit));
        }

        // Declared before `editor`, so the data folder is constructed before the editor and
        // destroyed after it.
        PrivateDataFolder data;
        Editor editor;
    };
}

TEST (SevenSegmentReadout, DigitsComeFromTheMagnitudeAndFitFourPlaces)
{
    struct Case { const char* name; double value; int decimals; const char* text; };
    // Four digit places, each padded with spaces, plus a point when decimals are shown. For
    // example, 20000 is over 9999 and reads as thousands, "20.00"; 20.0 with 3 decimals keeps only
    // two to fit. 5e7 fits no place and shows "9999", -0.04 rounds to "  0.0" without a sign, and
    // NaN shows "   0".
    const Case cases[] = {
        { "zero",                    0.0,     0, "   0" },
        { "five",                    5.0,     0, "   5" },
        { "one decimal",             15.1,    1, " 15.1" },
        { "a small one",             0.05,    2, " 0.05" },
        { "negative: the sign",      -50.0,   0, "- 50" },
        { "negative Balance",        -100.0,  0, "-100" },
        { "over 9999: thousands",    20000.0, 0, "20.00" },
        { "decimals give way",       20.0,    3, "20.00" },
        { "negative in thousands",   -1500.0, 0, "-1.50" },
        { "beyond every place",      5.0e7,   0, "9999" },
        { "rounded to the decimals", 2.349,   1, "  2.3" },
        { "minus zero",              -0.04,   1, "  0.0" },
        { "not a number",            std::nan (""), 1, "   0" },
    };
    for (const auto& c : cases)
    {
        SevenSegmentDisplay display (juce::Colours::red);
        display.setReading (SevenSegmentReading::of (c.value, c.decimals));
        EXPECT_EQ (display.getText(), juce::String (c.text)) << c.name;
        // Whatever the text, each of the four glyph indices stays between 0 and the sign glyph.
        for (int i = 0; i < 4; ++i)
        {
            const int g = display.getReading().glyph (i);
            EXPECT_TRUE (g >= 0 && g <= SevenSegmentReading::sign) << c.name;
        }
    }
    // decimalsOf takes the precision from a printf-style format; "%+.0f" gives 0 and "%.2f" gives
    // 2.
    EXPECT_EQ (SevenSegmentReading::decimalsOf ("%+.0f"), 0);
    EXPECT_EQ (SevenSegmentReading::decimalsOf ("%.0kf"), 0);
    EXPECT_EQ (SevenSegmentReading::decimalsOf ("%.2f"), 2);
}

TEST_F (EffectReadouts, DualAndModDelayReadoutsShowTheLastParameterBoundOrChanged)
{
    constexpr int unit = 1;
    auto dual = shown<Cfxdualfx> (unit, "D/CR");
    ASSERT_NE (dual, nullptr);
    auto& balance = *fx (unit).getParam (6);
    auto& pattern = *fx (unit).getParam (2);
    auto& wave = *fx (unit).getParam (11);
    // Wave (par 11) is set before show, and show rebinds the readout to the last parameter it
    // binds, so 40 reads "  40".
    wave.setValue (40.0f);
    dual->show (unit, 0, fx (unit).getTypeRow());
    EXPECT_EQ (dual->getReadout().getText(), "  40") << "par 11, the last bound";

    balance.setValue (-50.0f);
    // A change to Balance takes the readout over; -50 puts the sign in the first place, "- 50".
    dual->handleChange (changed (balance));
    EXPECT_EQ (dual->getReadout().getText(), "- 50");
    pattern.setStep (3);
    // Pattern is stepped, not valued, and the readout keeps showing Balance.
    dual->handleChange (changed (pattern));
    EXPECT_EQ (dual->getReadout().getText(), "- 50") << "an Enum leaves the readout";

    // Same unit with another type; a fresh panel must be made for the new type row.
    auto mod = shown<Cfxmoddelay> (unit, "MODD");
    ASSERT_NE (mod, nullptr);
    auto& time = *fx (unit).getParam (1);
    auto& decay = *fx (unit).getParam (10);
    decay.setValue (5.0f);
    mod->show (unit, 0, fx (unit).getTypeRow());
    // Decay is bound last by show and reads with one decimal, "  5.0".
    EXPECT_EQ (mod->getReadout().getText(), "  5.0");
    time.setValue (300.0f);
    mod->handleChange (changed (time));
    EXPECT_EQ (mod->getReadout().getText(), " 300");
}

TEST_F (EffectReadouts, ModDelayButtonsReadFactorSerialAndRtypeAndOnlyTheirClicksWrite)
{
    constexpr int unit = 0;
    fx (unit).type->setStep (typeValueOf ("MODD"));
    auto& factor = *fx (unit).getParam (Cfxmoddelay::factorParameter);
    auto& serial = *fx (unit).getParam (Cfxmoddelay::serialParameter);
    auto& rtype = *fx (unit).getParam (Cfxmoddelay::rtypeParameter);
    // One character per local flag button of the unit, '1' when its step is non-zero.
    auto flags = [&]
    {
        std::string s;
        for (auto* f : fxLocal (unit).fxbtn)
            s += f->getStep() != 0 ? '1' : '0';
        return s;
    };

    // Buttons 0-3: Factor "1", "1/2", "2/3", "3/2"; 4: SER; 5-7: AMB, CLUB, HALL.
    struct Case { int factor, serial, rtype; const char* flags; };
    // Traced for the second case: Factor 2 lights button 2, Serial 1 lights button 4 (SER), and
    // Rtype 2 lights button 7 (HALL), giving "00101001".
    for (const auto& c : { Case { 0, 0, 0, "10000100" }, Case { 2, 1, 2, "00101001" }, Case { 3, 0, 1, "00010010" } })
    {
        factor.setStep (c.factor);
        serial.setStep (c.serial);
        rtype.setStep (c.rtype);
        // A fresh panel each round: show alone must set the flags from the three parameters.
        auto panel = shown<Cfxmoddelay> (unit, "MODD");
        EXPECT_EQ (flags(), c.flags);
    }

    auto* panel = openWindow<Cfxmoddelay> (unit);
    ASSERT_NE (panel, nullptr);
    // Finds the flag control bound to button k. If there is none, it falls back to the panel
    // itself, so a click still lands somewhere.
    auto button = [&] (int k) -> juce::Component&
    {
        for (int i = 0; i < panel->getNumControls(); ++i)
            if (panel->getItem (i).kind == FxPanel::Kind::flag && panel->getItem (i).par == k)
                return panel->getControl (i);
        return *panel;
    };

    // The lit Factor button clicked off writes nothing and lights again.
    auto before = steps (unit);
    // Button 3 is lit from the last case, Factor "3/2". Clicking it must neither write a step nor
    // leave it dark.
    PeerInput (*panel).click (button (3));
    pumpFor (150);
    EXPECT_EQ (steps (unit), before);
    EXPECT_EQ (flags(), "00010010");

    // Clicks select: Factor "1/2", SER, HALL.
    PeerInput (*panel).click (button (1));
    // Clicks go through the event loop, so the test waits up to 3 s for the model to follow.
    ASSERT_TRUE (pumpUntil ([&] { return factor.getStep() == 1; }, 3000));
    PeerInput (*panel).click (button (4));
    ASSERT_TRUE (pumpUntil ([&] { return serial.getStep() == 1; }, 3000));
    PeerInput (*panel).click (button (7));
    // Button 1 for Factor "1/2", button 4 for SER and button 7 for HALL give "01001001".
    ASSERT_TRUE (pumpUntil ([&] { return rtype.getStep() == 2 && flags() == "01001001"; }, 3000)) << flags();

    // A value received from elsewhere moves only the buttons.
    before = steps (unit);
    // steps() is indexed from 0 while parameters are numbered from 1, hence the -1 on the next
    // line.
    rtype.setStep (0);
    before[Cfxmoddelay::rtypeParameter - 1] = 0;
    // Rtype 0 moves the light to button 5 (AMB); no step other than the one set here may change.
    ASSERT_TRUE (pumpUntil ([&] { return flags() == "01001100"; }, 3000)) << flags();
    EXPECT_EQ (steps (unit), before);
    EXPECT_TRUE (writeWindowPng (*window (unit), "effect-panel-moddelay.png"));
}

TEST_F (EffectReadouts, VintageReverbColumnsFollowTheirThresholdsWithinAThousandthOfAStep)
{
    constexpr int unit = 2;
    auto panel = shown<Cfxvntrev> (unit, "VREV");
    ASSERT_NE (panel, nullptr);

    // column (0 Decay, 1 PreDelay, 2 LoMult, 3 LoCut, 4 HiMult, 5 HiCut, 6 Mod, 7 Level), value, lit lamp.
    struct Case { int column; float value; int lit; };
    // lit is the index of the lit lamp, or -1 when none is lit. For the Decay column, 4.5 and 4.3
    // light lamp 0 while 4.2 already lights lamp 1.
    const Case cases[] = {
        { 0, 4.5f, 0 }, { 0, 4.3f, 0 }, { 0, 4.2f, 1 }, { 0, 3.8f, 1 }, { 0, 2.9f, 4 }, { 0, 1.1f, 11 }, { 0, 0.5f, 14 }, { 0, 0.4f, 15 },
        { 1, 120.0f, 0 }, { 1, 114.0f, 1 }, { 1, 0.0f, 12 },
        { 2, 2.0f, 0 }, { 2, 0.5f, 3 },
        { 3, 10.0f, 3 }, { 3, 500.0f, 0 },
        { 4, 0.25f, 3 }, { 4, 1.0f, 0 },
        { 5, 20000.0f, 0 }, { 5, 10000.0f, 3 },
        { 6, 0.0f, -1 }, { 6, 14.0f, 3 }, { 6, 100.0f, 0 },
        { 7, 0.0f, -1 }, { 7, 0.5f, 1 }, { 7, -0.5f, 2 }, { 7, 12.0f, 0 }, { 7, -12.0f, 3 }, { 7, -16.0f, 3 },
    };
    for (const auto& c : cases)
    {
        auto& p = *fx (unit).getParam (Cfxvntrev::columnParameter[c.column]);
        p.setValue (c.value);
        // The value read back can differ from the one set because the parameter is held in steps;
        // it is printed so a failure on a threshold shows the real value.
        const float v = p.getValue();
        panel->handleChange (changed (p));
        EXPECT_EQ (panel->getColumn (c.column).getLit(), c.lit) << "column " << c.column << " value " << c.value << " (" << v << ")";
    }
    // show() sets every column from the values as they stand.
    auto again = shown<Cfxvntrev> (unit, "VREV", 1);
    for (int c = 0; c < Cfxvntrev::numColumns; ++c)
        EXPECT_EQ (again->getColumn (c).getLit(), panel->getColumn (c).getLit()) << "column " << c;
}

TEST_F (EffectReadouts, VintageLevelReadoutsReadTheirEntriesAndRestAfterADisconnect)
{
    constexpr int unit = 3;
    Stream3 stream { -60 * 256 };
    auto rev = shown<Cfxvntrev> (unit, "VREV");
    ASSERT_NE (rev, nullptr);
    // m = the larger of entries 0 and 1; lamps: above -1, -6, -12 dB.
    struct Case { int left, right; bool lit[3]; };
    // Entries are in 1/256 dB. In the first case -255 is -0.996 dB, above -1, so all three lamps
    // light. In the third, -1536 is exactly -6 dB, which is not above -6, so only the -12 dB lamp
    // lights.
    for (const auto& c : { Case { -255, -4000, { true, true, true } }, Case { -4000, -256, { false, true, true } },
                           Case { -1536, -1600, { false, false, true } }, Case { -3072, -9000, { false, false, false } } })
    {
        rev->handleChange (stream.record (unit, { { 0, c.left }, { 1, c.right } }));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (rev->isInputLampLit (i), c.lit[i]) << c.left << " " << c.right << " lamp " << i;
    }
    // An entry of 0 is 0 dB and lights the top lamp.
    rev->handleChange (stream.record (unit, { { 0, 0 }, { 1, 0 } }));
    EXPECT_TRUE (rev->isInputLampLit (0));
    // The rest record also carries zeros, but they must not read as 0 dB: every lamp goes dark.
    rev->handleChange (stream.atRest());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (rev->isInputLampLit (i)) << "the store's zeros are no signal";

    auto room = shown<Cfxvntroom> (unit, "VRM");
    ASSERT_NE (room, nullptr);
    // Entries 0 and 1 feed the two channels of meter 0, and entries 12 and 13 those of meter 1,
    // each divided by 256 into dB.
    room->handleChange (stream.record (unit, { { 0, -6 * 256 }, { 1, -12 * 256 }, { 12, -3 * 256 }, { 13, -20 * 256 } }));
    EXPECT_FLOAT_EQ (room->getMeter (0).getLevel (0), -6.0f);
    EXPECT_FLOAT_EQ (room->getMeter (0).getLevel (1), -12.0f);
    EXPECT_FLOAT_EQ (room->getMeter (1).getLevel (0), -3.0f);
    EXPECT_FLOAT_EQ (room->getMeter (1).getLevel (1), -20.0f);
    // -40 dB arrives but the meter falls only 3 dB per record, from -6 to -9.
    room->handleChange (stream.record (unit, { { 0, -40 * 256 } }));
    EXPECT_FLOAT_EQ (room->getMeter (0).getLevel (0), -9.0f) << "falls 3 dB a record";
    // The rest record drops both meters to the floor at once, not by 3 dB steps.
    room->handleChange (stream.atRest());
    EXPECT_FLOAT_EQ (room->getMeter (0).getLevel (0), Cvntroommtr::floorDb);
    EXPECT_FLOAT_EQ (room->getMeter (1).getLevel (0), Cvntroommtr::floorDb);
}

TEST_F (EffectReadouts, VintageRoomReadoutsShowTheirValuesAndADragWritesOnlyItsOwn)
{
    constexpr int unit = 0;
    fx (unit).type->setStep (typeValueOf ("VRM"));
    auto& hiCut = *fx (unit).getParam (10);
    // Set before the window opens, so the readout must take it from show; 20000 reads as
    // thousands, "20.00".
    hiCut.setValue (20000.0f);
    auto* panel = openWindow<Cfxvntroom> (unit);
    ASSERT_NE (panel, nullptr);
    // dynamic_cast to a reference throws std::bad_cast if the control bound to k is not a
    // 7-segment readout.
    auto readout = [&] (int k) -> Cval7seg& { return dynamic_cast<Cval7seg&> (panel->getControl (panel->controlFor (k))); };
    EXPECT_EQ (readout (10).getDisplay().getText(), "20.00");

    auto& level = *fx (unit).getParam (6);
    level.setValue (-3.5f);
    // The model change reaches the shown readout asynchronously, so the test waits for "- 3.5".
    ASSERT_TRUE (pumpUntil ([&] { return readout (6).getDisplay().getText() == "- 3.5"; }, 3000)) << readout (6).getDisplay().getText();

    auto& size = *fx (unit).getParam (3);
    // Size starts at step 10, so the upward drag below must leave it above 10.
    size.setStep (10);
    pumpFor (50);
    auto before = steps (unit);
    // Negative y moves the pointer up, which raises the value.
    PeerInput (*panel).drag (readout (3), { { 0, -10 }, { 0, -25 }, { 0, -40 } });
    ASSERT_TRUE (pumpUntil ([&] { return size.getStep() > 10; }, 3000));
    pumpFor (50);
    auto after = steps (unit);
    // Index 2 is Size (par 3); once it is copied over, every other step must be unchanged.
    after[2] = before[2];
    EXPECT_EQ (after, before) << "only Size moved";
    // Size reads as its rounded value, padded to four places.
    EXPECT_TRUE (pumpUntil ([&] { return readout (3).getDisplay().getText() == juce::String (juce::roundToInt (size.getValue())).paddedLeft (' ', 4); }, 3000))
        << readout (3).getDisplay().getText();
}

TEST_F (EffectReadouts, CombinatorBandMetersShowGainReductionPeakAndSbc)
{
    constexpr int unit = 1;
    Stream3 stream { -60 * 256 };
    auto& mode = *fx (unit).getParam (Cfxcombi::modeParameter);
    mode.setStep (Cfxcombi::gr);
    auto panel = shown<Cfxcombi> (unit, "CMB");
    ASSERT_NE (panel, nullptr);
    // One character per lamp of band k's meter, '1' when lit.
    auto lit = [&] (int k)
    {
        std::string s;
        for (int i = 0; i < Ccombimtr::numLamps; ++i)
            s += panel->getMeter (k).isOn (i) ? '1' : '0';
        return s;
    };

    // GR: the top lamp at 10 - trunc (gain - 0.5), the reduction below it.
    struct Case { float gain; int entry; const char* lamps; };
    // Top lamp = 10 - trunc (gain - 0.5). For gain 10 that is 10 - 9 = lamp 1, for gain 0 it is
    // lamp 10, and for gain -10 it is 10 + 10 = lamp 20.
    const Case cases[] = {
        { 10.0f, 0, "010000000000000000000" },
        { 0.0f, 0, "000000000010000000000" },
        { -10.0f, 0, "000000000000000000001" },
        { 0.0f, -1400, "000000000011110000000" },   // v = -0.68: bottom = 10 - trunc (-3.6) = 13
        { 0.0f, 700, "000000000010000000000" },     // a bottom above the top: the top alone
    };
    for (const auto& c : cases)
    {
        auto& gain = *fx (unit).getParam (Cfxcombi::gainOf (2));
        gain.setValue (c.gain);
        panel->handleChange (changed (gain));   // a gain change resets its meter
        // On layer A, band k's entry is 2 + 2k, so band 2 reads entry 6.
        panel->handleChange (stream.record (unit, { { 2 + 2 * 2, c.entry } }));
        EXPECT_EQ (lit (2), c.lamps) << "gain " << c.gain << " entry " << c.entry;
    }

    // PEAK from a freshly reset meter: everything below c lit at once.
    mode.setStep (Cfxcombi::peak);
    panel->handleChange (changed (mode));
    // Switching the mode to PEAK lights flag button 1.
    EXPECT_EQ (local().effects[unit]->fxbtn[1]->getStep(), 1);
    // Entry 2 is band 0. Lamps 5 to 20 must light at once and lamps 0 to 3 stay dark; lamp 4 is
    // left unchecked.
    panel->handleChange (stream.record (unit, { { 2, 2048 / 2 } }));   // v = 0.4997: -6.03 dB, c = 4
    EXPECT_EQ (lit (0).substr (5), std::string (16, '1'));
    EXPECT_EQ (lit (0).substr (0, 4), "0000");

    // SBC: one lamp, 10 + trunc (6v + 0.5).
    mode.setStep (Cfxcombi::sbc);
    panel->handleChange (changed (mode));
    // Band 4 reads entry 2 + 2 * 4 = 10. 205 gives v = 0.1, and 10 + trunc (0.6 + 0.5) = lamp 11.
    panel->handleChange (stream.record (unit, { { 2 + 2 * 4, 205 } }));   // v = 0.1: lamp 11
    EXPECT_EQ (lit (4), "000000000001000000000");
    // Band 0 had lamps lit under PEAK and shows none after the switch to SBC and this record.
    EXPECT_EQ (lit (0), std::string (21, '0'));
    mode.setStep (Cfxcombi::gr);

    // Layer B reads the odd entries.
    fx (unit).type->setStep (typeValueOf ("CMB2"));
    auto dual = shown<Cfxcombi> (unit, "CMB2", 1);
    // Layer B's parameters sit 29 above layer A's, so this sets layer B's mode to SBC.
    fx (unit).getParam (29 + Cfxcombi::modeParameter)->setStep (Cfxcombi::sbc);
    // On layer B band 0 reads entry 3, not entry 2. 205 there lights lamp 11 as in the SBC case
    // above, and the 2000 in entry 2 is ignored.
    dual->handleChange (stream.record (unit, { { 2, 2000 }, { 3, 205 } }));
    EXPECT_TRUE (dual->getMeter (0).isOn (11));
}

TEST_F (EffectReadouts, CombinatorShowTakesTheBandFromTheSoloAndOnlyClicksWrite)
{
    constexpr int unit = 0;
    fx (unit).type->setStep (typeValueOf ("CMB"));
    auto& solo = *fx (unit).getParam (Cfxcombi::soloParameter);
    auto& mode = *fx (unit).getParam (Cfxcombi::modeParameter);
    auto& selection = *fxLocal (unit).fxcombisel;
    // Solo counts bands from 1 with 0 as off, so Bd3 is band index 2.
    solo.setStep (3);        // Bd3
    mode.setStep (Cfxcombi::gr);
    selection.setStep (0);   // still "low"
    // Flag 0 lit and flag 2 dark contradict solo Bd3 and mode GR; show must correct the flags
    // without writing a mode.
    fxLocal (unit).fxbtn[0]->setStep (1);   // stale flags: showing must not turn them into a mode
    fxLocal (unit).fxbtn[2]->setStep (0);
    const auto before = steps (unit);

    auto* panel = openWindow<Cfxcombi> (unit);
    ASSERT_NE (panel, nullptr);
    pumpFor (200);
    // Nothing is written to the model: the band, the selection and the flags all come from the
    // solo.
    EXPECT_EQ (steps (unit), before) << "opening writes nothing";
    EXPECT_EQ (panel->getBand(), 2);
    EXPECT_EQ (selection.getStep(), 2);
    EXPECT_EQ (fxLocal (unit).fxbtn[2]->getStep(), 1);
    EXPECT_EQ (fxLocal (unit).fxbtn[0]->getStep(), 0);
    // controlFor gives a non-negative control index when a control is bound to that parameter.
    EXPECT_GE (panel->controlFor (Cfxcombi::thresholdOf (2)), 0) << "band 3's threshold on the band knob";
    EXPECT_GE (panel->controlFor (Cfxcombi::lockOf (2)), 0);

    // A band picked in the list (band 5 on the top row) moves the solo with it.
    auto& list = panel->getBandList();
    // Band index 4 in the list sets selection 4 and solo 5, one more than the index.
    PeerInput (*panel).clickAt (list, { 20, 6 });
    ASSERT_TRUE (pumpUntil ([&] { return selection.getStep() == 4 && solo.getStep() == 5 && panel->getBand() == 4; }, 3000))
        << selection.getStep() << " " << solo.getStep();
    EXPECT_GE (panel->controlFor (Cfxcombi::gainOf (4)), 0);

    // A solo received from elsewhere selects its band and writes nothing.
    auto now = steps (unit);
    // Solo 1 is band index 0; only the solo itself may differ in the steps afterwards.
    solo.setStep (1);
    now[Cfxcombi::soloParameter - 1] = 1;
    ASSERT_TRUE (pumpUntil ([&] { return selection.getStep() == 0 && panel->getBand() == 0; }, 3000));
    pumpFor (100);
    EXPECT_EQ (steps (unit), now);

    // The mode area advances the mode; the solo button switches the solo off.
    auto button = [&] (int k) -> juce::Component&
    {
        for (int i = 0; i < panel->getNumControls(); ++i)
            if (panel->getItem (i).kind == FxPanel::Kind::flag && panel->getItem (i).par == k)
                return panel->getControl (i);
        return *panel;
    };
    // Clicking the mode area moves the mode from GR to PEAK and lights flag 1.
    PeerInput (*panel).click (panel->getModeArea());
    ASSERT_TRUE (pumpUntil ([&] { return mode.getStep() == Cfxcombi::peak && fxLocal (unit).fxbtn[1]->getStep() == 1; }, 3000));
    // Button 0 moves the mode on again, from PEAK to SBC.
    PeerInput (*panel).click (button (0));
    ASSERT_TRUE (pumpUntil ([&] { return mode.getStep() == Cfxcombi::sbc; }, 3000));
    // Button 2 is the solo button; with a band soloed it sets the solo to 0.
    PeerInput (*panel).click (button (2));
    ASSERT_TRUE (pumpUntil ([&] { return solo.getStep() == 0; }, 3000));

    // Reset band: the selected band's threshold and gain to 0, its lock off, the button out again.
    auto& thr = *fx (unit).getParam (Cfxcombi::thresholdOf (0));
    auto& gain = *fx (unit).getParam (Cfxcombi::gainOf (0));
    auto& lock = *fx (unit).getParam (Cfxcombi::lockOf (0));
    thr.setValue (5.0f);
    gain.setValue (-4.0f);
    lock.setStep (1);
    pumpFor (50);
    // Band 0 is still selected, so button 4 resets its threshold, gain and lock. The flag must
    // also drop back to 0, which is why the wait checks both.
    PeerInput (*panel).click (button (4));
    ASSERT_TRUE (pumpUntil ([&] { return lock.getStep() == 0 && fxLocal (unit).fxbtn[4]->getStep() == 0; }, 3000))
        << "lock " << lock.getStep() << ", flag " << fxLocal (unit).fxbtn[4]->getStep() << ", band " << panel->getBand();
    EXPECT_FLOAT_EQ (thr.getValue(), 0.0f);
    EXPECT_FLOAT_EQ (gain.getValue(), 0.0f);
    // Mode back to GR before the screenshot.
    mode.setStep (Cfxcombi::gr);
    EXPECT_TRUE (writeWindowPng (*window (unit), "effect-panel-combinator.png"));
}

TEST_F (EffectReadouts, EachPanelWithItsMetersRunning)
{
    constexpr int unit = 1;
    Stream3 stream { -60 * 256 };
    EXPECT_TRUE (writePanelSheet ("effect-readouts-2.png", unit, { "VRM", "VREV", "D/CR", "MODD", "CMB", "LIM" }, [&] (FxPanelEditor& panel)
    {
        // Three records in a row, so the falling meters and held lamps are in their running state
        // when each panel is drawn.
        for (int i = 0; i < 3; ++i)
            panel.handleChange (stream.record (unit, { { 0, -4 * 256 }, { 1, -7 * 256 }, { 2, 150 }, { 3, 60 }, { 4, -300 }, { 6, -500 },
                                                       { 8, -200 }, { 10, -100 }, { 12, -2 * 256 }, { 13, -5 * 256 } }));
    }));
}

#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    class EffectReadoutsEndToEnd : public ConnectedEditorTest
    {
    protected:
        // Verbose, so the simulator's output logs each message; valuesSent reads that log.
        EffectReadoutsEndToEnd() : ConnectedEditorTest ({ "--verbose" }) {}

        void TearDown() override
        {
            for (int u = 0; u < 4; ++u)
                fxLocal (u).fxlayer->setStep (0);
        }

        EffectUnits& effects() { return editor.content().getMixerPage().getEffectUnits(); }
        UtilityWindow* window (int unit) { return editor.windows().getWindow (WindowIndex::fx1 + unit); }

        // The CLI sets /fx/1/type, which is unit 0 here. It succeeds only if the CLI reply does
        // not start with "failed" and the editor's model reaches the type within 10 s.
        bool setType (const char* code)
        {
            const auto set = runCli ({ "set", "/fx/1/type", code });
            const int value = typeValueOf (code);
            return ! juce::String (set).startsWith ("failed")
                && pumpUntil ([&] { return fx (0).type->getStep() == value; }, 10000);
        }

        /** Parameter values the editor sent the mixer since a point of the log (queries left out). */
        juce::StringArray valuesSent (int logFrom)
        {
            // Keeps lines starting "<-" that carry /fx/1/par/; lines containing " , (" or
            // "/fx/1/par/ ," are dropped as queries.
            juce::StringArray lines, sent;
            lines.addLines (sim.output().substring (logFrom));
            for (const auto& line : lines)
                if (line.startsWith ("<-") && line.contains ("/fx/1/par/") && ! line.contains (" , (") && ! line.contains ("/fx/1/par/ ,"))
                    sent.add (line);
            return sent;
        }

        /** Input 1 at 0 dB into effect send 1: unit 1's meters rise. */
        void feedUnitOne()
        {
            // Strip 0 is input 1; firstFxSend is the strip of effect send 1.
            auto& input = *root().strips[0]->mix;
            auto& fxSend = *root().strips[Cchannel::firstFxSend]->mix;
            // Three quarters of the maximum step is what this helper uses for 0 dB.
            auto zeroDb = [] (Cparam& p) { p.setStep ((p.getMaxStep() * 3) / 4); };
            input.on->setStep (1);
            zeroDb (*input.fader);
            // Send 6 of input 1 is the one this helper uses for effect send 1.
            zeroDb (*input.sends[6]->level);
            fxSend.on->setStep (1);
            zeroDb (*fxSend.fader);
        }
    };
}

TEST_F (EffectReadoutsEndToEnd, OpeningACombinatorWithSoloOnBandThreeSendsNothing)
{
    ASSERT_TRUE (setType ("CMB"));
    auto set = runCli ({ "set", "/fx/1/par/02", "Bd3" });
    ASSERT_FALSE (juce::String (set).startsWith ("failed")) << set;
    auto& solo = *fx (0).getParam (Cfxcombi::soloParameter);
    ASSERT_TRUE (pumpUntil ([&] { return solo.getStep() == 3; }, 10000));
    // Set after the solo arrives, so opening the window must find band 2 from the solo and not
    // from the selection.
    fxLocal (0).fxcombisel->setStep (0);   // the selection still says "low"
    pumpFor (200);

    // Marks the log length, so only messages logged after this point are checked.
    const auto logBefore = sim.output().length();
    editor.windows().openWindow (WindowIndex::fx1);
    ASSERT_NE (window (0), nullptr);
    auto panel = [&] { return dynamic_cast<Cfxcombi*> (effects().getEditor (0)); };
    ASSERT_TRUE (pumpUntil ([&] { return panel() != nullptr && panel()->getBand() == 2; }, 10000));
    // Gives the editor time to send anything it would send on opening, before the log is read.
    pumpFor (800);
    EXPECT_TRUE (valuesSent (logBefore).isEmpty()) << valuesSent (logBefore).joinIntoString ("\n");
    EXPECT_TRUE (mixerReads ("/fx/1/par/02", { "Bd3" }, 5000)) << cliWords ("/fx/1/par/02").joinIntoString (" ");
    EXPECT_EQ (fxLocal (0).fxcombisel->getStep(), 2);

    // The band meters run with the mixer's stream 3.
    feedUnitOne();
    raiseWindow (*window (0));
    // Passes as soon as any lamp of band 0's meter lights.
    ASSERT_TRUE (pumpUntil ([&] { for (int i = 0; i < Ccombimtr::numLamps; ++i) if (panel()->getMeter (0).isOn (i)) return true; return false; }, 10000));
    EXPECT_TRUE (writeWindowPng (*window (0), "effect-panel-combinator-running.png"));
}

TEST_F (EffectReadoutsEndToEnd, VintageMetersMoveWithTheMixersStream3AndRestAfterDisconnect)
{
    ASSERT_TRUE (setType ("VRM"));
    editor.windows().openWindow (WindowIndex::fx1);
    ASSERT_NE (window (0), nullptr);
    auto room = [&] { return dynamic_cast<Cfxvntroom*> (effects().getEditor (0)); };
    ASSERT_TRUE (pumpUntil ([&] { return room() != nullptr; }, 10000));
    raiseWindow (*window (0));
    feedUnitOne();
    // The room meter shows the fed signal once its first level rises above -20 dB.
    ASSERT_TRUE (pumpUntil ([&] { return room()->getMeter (0).getLevel (0) > -20.0f; }, 10000)) << room()->getMeter (0).getLevel (0);
    EXPECT_TRUE (writeWindowPng (*window (0), "effect-panel-vintage-room-running.png"));

    // The input lamps start at -12 dB: the send goes to its top, +10 dB.
    ASSERT_TRUE (setType ("VREV"));
    auto& send = *root().strips[0]->mix->sends[6]->level;
    // The send at its top step is what this test uses to light the -12 dB input lamp.
    send.setStep (send.getMaxStep());
    auto rev = [&] { return dynamic_cast<Cfxvntrev*> (effects().getEditor (0)); };
    ASSERT_TRUE (pumpUntil ([&] { return rev() != nullptr && rev()->isInputLampLit (2); }, 10000));
    EXPECT_TRUE (writeWindowPng (*window (0), "effect-panel-vintage-reverb-running.png"));

    // After a disconnect the lamps must go dark within 3 s.
    editor.content().getController().disconnect();
    EXPECT_TRUE (pumpUntil ([&] { return rev() != nullptr && ! rev()->isInputLampLit (0) && ! rev()->isInputLampLit (2); }, 3000));
}

TEST_F (EffectReadoutsEndToEnd, AControlDraggedInEachOfThesePanelsChangesTheMixer)
{
    editor.windows().openWindow (WindowIndex::fx1);
    ASSERT_NE (window (0), nullptr);
    struct Case { const char* code; int par; };
    for (const auto& c : { Case { "VRM", 3 }, Case { "VREV", 2 }, Case { "D/CR", 5 }, Case { "MODD", 3 }, Case { "CMB", 3 } })
    {
        ASSERT_TRUE (setType (c.code)) << c.code;
        auto panel = [&] { return dynamic_cast<FxPanelEditor*> (effects().getEditor (0)); };
        // The wait also checks the effect number, because the panel of the previous type can still
        // be shown for a moment after the type changes.
        ASSERT_TRUE (pumpUntil ([&] { return panel() != nullptr && panel()->getEffectNumber() == fx (0).getTypeRow(); }, 10000)) << c.code;
        raiseWindow (*window (0));
        pumpFor (200);

        auto& p = *fx (0).getParam (c.par);
        const int before = p.getStep();
        const int index = panel()->controlFor (c.par);
        ASSERT_GE (index, 0) << c.code;
        auto* target = &panel()->getControl (index);
        // A fader control wraps the actual slider, and the drag has to go to the slider.
        if (auto* fader = dynamic_cast<FxFader*> (target))
            target = &fader->getFader();
        // Above half range the drag goes down (positive y), otherwise up, so the step always has
        // room to move.
        const int dy = before > p.getMaxStep() / 2 ? 1 : -1;
        PeerInput (*panel()).drag (*target, { { 0, 10 * dy }, { 0, 25 * dy }, { 0, 40 * dy } });
        ASSERT_TRUE (pumpUntil ([&] { return p.getStep() != before; }, 3000)) << c.code;
        const auto wanted = shownText (p);
        // cliWords lists the values in parameter order from index 0, so par n is at n - 1; it must
        // match the text the editor shows.
        EXPECT_TRUE (pumpUntil ([&] { const auto w = cliWords ("/fx/1/par"); return (int) w.size() >= c.par && w[c.par - 1] == wanted; }, 10000))
            << c.code << ": " << wanted << " vs " << cliWords ("/fx/1/par").joinIntoString (" ");
    }
}
#endif
