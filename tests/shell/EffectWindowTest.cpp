// The effect windows: taps with an injected clock, the page button, the A/B
// link, the stereo delay's panel, offline in the editor's main window, and
// end to end against the simulated mixer with a second client.

#include "tests/shell/ShellConnectSupport.h"
#include "tests/shell/PeerMouse.h"

#include "views/channel/ChannelEffect.h"
#include "views/effects/Cfxinfobox.h"
#include "views/effects/Cfxrackselect.h"
#include "views/effects/Cfxstdelay.h"
#include "views/effects/EffectComponent.h"
#include "views/effects/EffectTap.h"
#include "views/effects/EffectUnits.h"
#include "views/mixer/FaderSection.h"

#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/LinkStatus.h"

#include <cmath>
#include <string>
#include <vector>

using namespace shelltest;

namespace
{
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    Cfxunit& fx (int unit) { return *root().fxunits[unit]; }

    /** Sets a unit's type by its code, the way a text line does. */
    void setType (int unit, const char* code)
    {
        const auto* codes = fxTypeCodesByValue();
        for (int v = 0; v < numFxTypes; ++v)
            if (std::string (codes[v]) == code)
                fx (unit).type->setStep (v);
    }

    /** The editor's window, offline, with its own clock for taps and blinks. */
    class EffectWindows : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            effects().setClock ([this] { return clock; });
        }

        void TearDown() override
        {
            for (int u = 0; u < 4; ++u)
            {
                local().effects[u]->fxAB->setStep (0);
                local().effects[u]->fxlayer->setStep (0);
            }
        }

        EffectUnits& effects() { return editor.content().getMixerPage().getEffectUnits(); }
        UtilityWindow* window (int unit) { return editor.windows().getWindow (WindowIndex::fx1 + unit); }

        PrivateDataFolder data;
        Editor editor;
        juce::uint32 clock = 100000;
    };
}

TEST_F (EffectWindows, TapsFollowTheMeanOfTheirIntervalsWithinTheParametersRange)
{
    struct Row
    {
        const char* name;
        const char* type;
        int parameter;                 // the tap parameter's number
        std::vector<int> gaps;         // ms between taps after the first
        double expected;               // the parameter's value after the taps (engineering)
        int history;                   // intervals kept after the last tap
    };
    const Row rows[] = {
        { "delay, second tap writes",      "DLY",  2, { 500 },                  500.0, 4 },
        { "delay, steady taps",            "DLY",  2, { 500, 500, 500 },        500.0, 4 },
        { "delay, a tap 2 s late clears",  "DLY",  2, { 500, 500, 2000 },       500.0, 0 },
        { "delay, off the mean clears",    "DLY",  2, { 500, 800 },             500.0, 0 },
        { "chorus ignores 150 ms",         "CRS",  1, { 150, 150, 150 },        -1.0,  0 },
        { "chorus gets 1000/u Hz",         "CRS",  1, { 400, 400 },             2.5,   4 },
        { "mood filter taps its speed",    "FILT", 1, { 500, 500 },             2.0,   4 },
    };

    for (const auto& row : rows)
    {
        setType (0, row.type);
        auto* p = fx (0).getParam (row.parameter);
        ASSERT_TRUE (pumpUntil ([&] { return effects().getTap (0).getParameter() == p; }, 5000)) << row.name;
        pumpFor (20);
        const float before = p->getValue();

        clock += 10000;
        effects().tapTempo (0);
        for (int gap : row.gaps)
        {
            clock += (juce::uint32) gap;
            effects().tapTempo (0);
        }

        const double want = row.expected < 0 ? before : row.expected;
        EXPECT_NEAR (p->getValue(), want, want * 0.03) << row.name;
        EXPECT_EQ (effects().getTap (0).historyCount(), row.history) << row.name;
    }

    setType (0, "HALL");
    pumpFor (20);
    EXPECT_EQ (effects().getTap (0).getParameter(), nullptr);
    EXPECT_FALSE (effects().getMeterStrip (0).isTapVisible());
}

TEST_F (EffectWindows, StereoDelaysTapBlinksAtItsTimeFrom125MsOnly)
{
    setType (1, "DLY");
    pumpFor (20);
    auto& time = *fx (1).getParam (2);
    auto& strip = effects().getMeterStrip (1);
    EXPECT_TRUE (strip.isTapVisible());

    struct Row { float ms; int interval; };
    for (const auto& row : { Row { 500.0f, 500 }, Row { 125.0f, 125 }, Row { 124.0f, 0 }, Row { 300.0f, 300 } })
    {
        time.setValue (row.ms);
        pumpFor (20);
        EXPECT_EQ (effects().getTap (1).getBlinkInterval(), row.interval) << row.ms;
    }

    // 300 ms: lit on a tick once the interval has passed, dark three ticks later.
    const ChangeRecord tick = ChangeRecord::make ('T', 3, 0, nullptr);
    clock += 1000;
    effects().handleChange (tick);
    EXPECT_TRUE (strip.isTapLit());
    for (int k = 0; k < 3; ++k)
    {
        clock += 50;
        effects().handleChange (tick);
    }
    EXPECT_FALSE (strip.isTapLit());
    clock += 150;
    effects().handleChange (tick);
    EXPECT_TRUE (strip.isTapLit());
}

TEST_F (EffectWindows, TypeChangesRetitleReplaceTheEditorAndResetThePage)
{
    setType (1, "DLY");
    editor.windows().openWindow (WindowIndex::fx2);
    ASSERT_NE (window (1), nullptr);
    EXPECT_EQ (window (1)->getName(), "FX 2 - Stereo Delay");
    EXPECT_NE (dynamic_cast<Cfxstdelay*> (effects().getEditor (1)), nullptr);
    EXPECT_EQ (window (1)->getWidth(), 854);
    EXPECT_EQ (window (1)->getHeight(), 246);

    setType (1, "4TAP");
    ASSERT_TRUE (pumpUntil ([&] { return window (1)->getName() == "FX 2 - Rhythm Delay"; }, 5000));
    EXPECT_EQ (dynamic_cast<Cfxstdelay*> (effects().getEditor (1)), nullptr);

    struct Row { const char* type; std::vector<juce::String> texts; };
    const Row rows[] = {
        { "CHAM",  { "1/3", "2/3", "3/3" } },
        { "EXC2",  { "A", "B" } },
        { "FAC1M", { "1/2", "2/2" } },
        { "DLY",   {} },
        { "WAVD",  {} },
    };
    auto& strip = effects().getButtonStrip (1);
    auto showsType = [&] (const char* code)
    {
        setType (1, code);
        const auto title = "FX 2 - " + juce::String (fxTypeName (fx (1).getTypeRow()));
        return pumpUntil ([&] { return window (1)->getName() == title; }, 5000);
    };
    for (const auto& row : rows)
    {
        ASSERT_TRUE (showsType (row.type)) << row.type;
        EXPECT_EQ (strip.isPageVisible(), ! row.texts.empty()) << row.type;
        for (const auto& text : row.texts)
        {
            EXPECT_TRUE (pumpUntil ([&] { return strip.getPageText() == text; }, 3000)) << row.type << " " << text << ", shows " << strip.getPageText();
            PeerMouse (strip).click (strip.getPageButton());
        }
        EXPECT_TRUE (pumpUntil ([] { return local().effects[1]->fxlayer->getStep() == 0; }, 3000)) << row.type << ": the last page wraps";
    }

    // Page 3 of a three-page effect, then a two-page one.
    ASSERT_TRUE (showsType ("CHAM"));
    local().effects[1]->fxlayer->setStep (2);
    EXPECT_TRUE (pumpUntil ([&] { return strip.getPageText() == "3/3"; }, 3000));
    setType (1, "FAC1M");
    ASSERT_TRUE (pumpUntil ([] { return local().effects[1]->fxlayer->getStep() == 0; }, 3000));
    EXPECT_EQ (strip.getPageText(), "1/2");
}

TEST_F (EffectWindows, LinkCopiesLocalChangesOfDualEffectsOnly)
{
    setType (2, "P1A2");
    pumpFor (30);
    ASSERT_EQ (fxParameterCount (fx (2).getTypeRow()), 22);
    editor.windows().openWindow (WindowIndex::fx3);
    auto& strip = effects().getButtonStrip (2);
    PeerMouse (strip).click (strip.getLinkButton());
    pumpFor (30);
    ASSERT_EQ (local().effects[2]->fxAB->getStep(), 1);
    EXPECT_TRUE (strip.getLinkButton().getToggleState());

    auto& a = *fx (2).getParam (3);
    auto& b = *fx (2).getParam (14);
    a.setStep (a.getMaxStep() / 3);
    ASSERT_NE (a.getStep(), b.getStep());
    ASSERT_TRUE (pumpUntil ([&] { return b.getStep() == a.getStep(); }, 3000));

    // A received value is never copied on.
    const int bBefore = b.getStep();
    a.receiveStep (1);
    pumpFor (100);
    EXPECT_EQ (b.getStep(), bBefore);

    // A non-dual type clears the link and copies nothing.
    setType (2, "P1A");
    pumpFor (30);
    EXPECT_EQ (local().effects[2]->fxAB->getStep(), 0);
    PeerMouse (strip).click (strip.getLinkButton());
    pumpFor (30);
    EXPECT_EQ (local().effects[2]->fxAB->getStep(), 0) << "A/B-Link acts on dual types only";
}

TEST_F (EffectWindows, TheModePictureStepsThroughItsThreeScreens)
{
    setType (3, "DLY");
    editor.windows().openWindow (WindowIndex::fx4);
    // The type's own record may still come and give the window a new editor: never kept across pumps.
    auto delay = [&] { return dynamic_cast<Cfxstdelay*> (effects().getEditor (3)); };
    ASSERT_NE (delay(), nullptr);
    auto& mode = *fx (3).getParam (3);
    mode.setStep (0);
    ASSERT_TRUE (pumpUntil ([&] { return delay()->getShownMode() == 0; }, 3000));
    pumpFor (100);
    for (int expected : { 1, 2, 0 })
    {
        PeerMouse (*delay()).click (delay()->getModeButton());
        EXPECT_TRUE (pumpUntil ([&] { return delay()->getShownMode() == expected; }, 3000)) << expected;
    }
    EXPECT_EQ (mode.getStep(), 0);
    EXPECT_EQ (Cfxstdelay::modeTitle (delay()->getShownMode()), "Stereo Feed Mode");
}

TEST_F (EffectWindows, AShortSavedStateOpensCentredAtFullSize)
{
    WindowRegistry::storeState (WindowIndex::fx1, "0123456789");
    editor.windows().openWindow (WindowIndex::fx1);
    auto* w = window (0);
    ASSERT_NE (w, nullptr);
    EXPECT_EQ (w->getWidth(), 854);
    EXPECT_EQ (w->getHeight(), 246);
    const auto area = juce::Desktop::getInstance().getDisplays().getDisplayForRect (w->getScreenBounds())->userArea;
    EXPECT_LE (std::abs (w->getBounds().getCentreX() - area.getCentreX()), 1);
    EXPECT_LE (std::abs (w->getBounds().getCentreY() - area.getCentreY()), 1);
    EXPECT_EQ (WindowRegistry::openFlag (WindowIndex::fx1), 1);

    // After a GUI scale change the window keeps its place at 854 x 240.
    const auto place = w->getPosition();
    editor.windows().reapplyWindowSizes();
    EXPECT_EQ (w->getBounds(), juce::Rectangle<int> (place.x, place.y, 854, 240));
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM
namespace
{
    /** A parameter's text as the editor shows it (the form node texts use). */
    juce::String editorText (const Cparam& p)
    {
        char text[Cparam::maxTextLength];
        p.formatValue (text, (int) sizeof (text));
        return text;
    }

    /** Parameter k (1-based) of a unit as the mixer holds it, read by the second client. */
    juce::String mixerText (int unit, int k)
    {
        const auto line = runCli ({ "get", "/fx/" + std::to_string (unit + 1) + "/par" });
        juce::StringArray tokens;
        tokens.addTokens (line, " ", "\"");
        return k < tokens.size() ? tokens[k] : juce::String ("missing in: " + line);
    }

    /** A vertical drag on a component through its window's peer. */
    void drag (juce::Component& c, int dy)
    {
        auto* peer = c.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto start = peer->getComponent().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        static juce::int64 time = juce::Time::currentTimeMillis() + 400000;
        auto send = [&] (juce::Point<float> at, juce::ModifierKeys mods)
        {
            juce::ModifierKeys::currentModifiers = mods;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time += 20);
        };
        send (start, {});
        send (start, down);
        for (int k = 1; k <= 10; ++k)
            send (start.translated (0.0f, (float) (dy * k / 10)), down);
        send (start.translated (0.0f, (float) dy), {});
        send ({ -50.0f, -50.0f }, {});
        pumpFor (20);
    }

    /** A click on a button of an effect window, brought to the front first
        as a user would: windows of the units open over each other, and a
        window under another gets no clicks there. */
    void clickOnWindow (juce::Component& c)
    {
        ASSERT_TRUE (pumpUntil ([&] { return c.isShowing(); }, 5000));
        ASSERT_TRUE (raiseWindow (*c.getTopLevelComponent()));
        PeerMouse (c).click (c);
    }

    Cfxrackselect* findBrowser() { return callOutContent<Cfxrackselect>(); }

    class EffectEndToEnd : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (sim.waitForOutput ("listening"));
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            effects().setClock ([this] { return clock; });
            folder.createDirectory();
            editor.content().setFileChooser ([this] (const FileDialogInfo&, const juce::File&, std::function<void (const juce::File&)> chosen)
            {
                const auto f = answer;
                juce::MessageManager::callAsync ([chosen, f] { chosen (f); });
            });
            ASSERT_TRUE (connectAndPull (editor, answers));
            const auto remembered = "Connect to " + answers.model;
            pumpFor (200);
            if (GuiPrompter::findQuestion (remembered) != nullptr)
                GuiPrompter::pressButton (remembered, "Cancel");
            auto& modals = *juce::ModalComponentManager::getInstance();
            ASSERT_TRUE (pumpUntil ([&] { return modals.getNumModalComponents() == 0; }, 5000));
        }

        void TearDown() override
        {
            folder.deleteRecursively();
            for (int u = 0; u < 4; ++u)
                local().effects[u]->fxAB->setStep (0);
        }

        EffectUnits& effects() { return editor.content().getMixerPage().getEffectUnits(); }
        UtilityWindow* window (int unit) { return editor.windows().getWindow (WindowIndex::fx1 + unit); }

        ChildProgram sim { VORNA_SIM_PROGRAM, {} };
        PrivateDataFolder data;
        Editor editor;
        Answers answers;
        juce::uint32 clock = 500000;
        juce::File folder = juce::File::createTempFile ("vorna-efx");
        juce::File answer;
    };
}

TEST_F (EffectEndToEnd, KnobModeTapBrowserPresetAndLinkReachTheMixer)
{
    // The second client picks the stereo delay; the open window follows.
    editor.windows().openWindow (WindowIndex::fx2);
    ASSERT_NE (window (1), nullptr);
    auto set = runCli ({ "set", "/fx/2/type", "DLY" });
    ASSERT_FALSE (set.startsWith ("failed")) << set;
    ASSERT_TRUE (pumpUntil ([&] { return window (1)->getName() == "FX 2 - Stereo Delay"; }, 10000)) << window (1)->getName();
    auto* delay = dynamic_cast<Cfxstdelay*> (effects().getEditor (1));
    ASSERT_NE (delay, nullptr);
    auto& time = *fx (1).getParam (2);
    ASSERT_TRUE (pumpUntil ([&] { return editorText (time) == mixerText (1, 2); }, 10000)) << "the mixer's defaults show: " << editorText (time) << " vs " << runCli ({ "get", "/fx/2/par" });
    window (1)->toFront (true);
    pumpFor (100);

    // A knob dragged up: the mixer follows.
    auto& mixKnob = *delay->getKnob (10);
    const int before = fx (1).getParam (10)->getStep();
    drag (mixKnob.getKnob(), -60);
    ASSERT_NE (fx (1).getParam (10)->getStep(), before);
    EXPECT_TRUE (pumpUntil ([&] { return mixerText (1, 10) == editorText (*fx (1).getParam (10)); }, 10000));

    // The mode picture clicked once: the mixer's mode moves on.
    const int modeBefore = fx (1).getParam (3)->getStep();
    PeerMouse (*delay).click (delay->getModeButton());
    ASSERT_EQ (fx (1).getParam (3)->getStep(), (modeBefore + 1) % 3);
    EXPECT_TRUE (pumpUntil ([&] { return mixerText (1, 3) == editorText (*fx (1).getParam (3)); }, 10000));

    // Tap twice 500 ms apart (the injected clock): the mixer's time is 500 ms.
    auto& tap = effects().getMeterStrip (1).getTapButton();
    ASSERT_TRUE (tap.isShowing());
    PeerMouse (tap).click (tap);
    clock += 500;
    PeerMouse (tap).click (tap);
    EXPECT_EQ (editorText (time), "500");
    EXPECT_TRUE (pumpUntil ([&] { return mixerText (1, 2) == "500"; }, 10000)) << mixerText (1, 2);

    // The second client's value moves the knob.
    set = runCli ({ "set", "/fx/2/par/01", "26" });
    ASSERT_FALSE (set.startsWith ("failed")) << set;
    auto& mix = *fx (1).getParam (1);
    ASSERT_TRUE (pumpUntil ([&] { return editorText (mix) == "26"; }, 10000)) << editorText (mix);
    EXPECT_EQ ((int) delay->getKnob (1)->getKnob().getValue(), mix.getStep());
    EXPECT_TRUE (writeWindowPng (*window (1), "effect-window-delay.png"));

    // A row picked in the browser sets the type on the mixer: the browser
    // opens from unit 2's "Type" button on the mixer page's "FX" tab.
    auto& section = editor.content().getMixerPage();
    ASSERT_TRUE (raiseWindow (editor.getWindow()));
    PeerMouse (section).click (*section.getTabs().getTabbedButtonBar().getTabButton (FaderSection::fxTab));
    auto& effectsPage = *dynamic_cast<ChannelEffect*> (section.getChannelPage (FaderSection::fxTab));
    PeerMouse (effectsPage).click (effectsPage.getColumn (1).typeButton);
    ASSERT_TRUE (pumpUntil ([] { return findBrowser() != nullptr; }, 5000));
    findBrowser()->getTable().scrollToEnsureRowIsOnscreen (12);
    pumpFor (50);
    auto* browser = findBrowser();   // afresh: the box may have closed itself in the pump
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (writePng (*browser, "effect-browser.png"));
    const auto rowArea = browser->getTable().getRowPosition (12, true);
    PeerMouse (browser->getTable()).click (browser->getTable(), rowArea.getCentre());
    ASSERT_EQ (fx (1).type->getStep(), 12);
    EXPECT_TRUE (pumpUntil ([] { return runCli ({ "get", "/fx/2/type" }).contains ("4TAP"); }, 10000));
    EXPECT_TRUE (pumpUntil ([&] { return window (1)->getName() == "FX 2 - Rhythm Delay"; }, 5000));
    if (auto* box = findCallOut())
        box->dismiss();
    pumpFor (100);

    // An effect preset saved from FX 1 and loaded into FX 3: editor and mixer agree.
    set = runCli ({ "set", "/fx/1/type", "DLY", "/fx/3/type", "HALL" });
    ASSERT_TRUE (pumpUntil ([] { return fx (0).getTypeRow() == 20 && fx (2).getTypeRow() == 0; }, 10000));
    set = runCli ({ "set", "/fx/1/par/02", "740" });
    ASSERT_TRUE (pumpUntil ([] { return editorText (*fx (0).getParam (2)) == "740"; }, 10000));
    // Both windows opened from their pictures on the "FX" tab.
    for (int unit : { 0, 2 })
    {
        ASSERT_TRUE (raiseWindow (editor.getWindow()));
        PeerMouse (effectsPage).click (effectsPage.getColumn (unit).picture);
        ASSERT_TRUE (pumpUntil ([&] { return window (unit) != nullptr; }, 5000)) << "unit " << unit;
    }
    answer = folder.getChildFile ("delay.efx");
    clickOnWindow (effects().getButtonStrip (0).getSaveButton());
    ASSERT_TRUE (pumpUntil ([&] { return answer.existsAsFile(); }, 5000));
    clickOnWindow (effects().getButtonStrip (2).getLoadButton());
    ASSERT_TRUE (pumpUntil ([] { return fx (2).getTypeRow() == 20; }, 10000));
    ASSERT_TRUE (pumpUntil ([&] { return window (2)->getName() == "FX 3 - Stereo Delay"; }, 5000));
    // After the re-request the editor holds what the mixer holds.
    pumpFor (1500);
    EXPECT_TRUE (pumpUntil ([] { return editorText (*fx (2).getParam (2)) == "740"; }, 10000)) << editorText (*fx (2).getParam (2));
    // The mixer may still be taking the preset's last values: asked again until it agrees.
    for (int k : { 1, 2, 10, 12 })
        EXPECT_TRUE (pumpUntil ([&] { return mixerText (2, k) == editorText (*fx (2).getParam (k)); }, 5000))
            << "parameter " << k << ": " << mixerText (2, k) << " vs " << editorText (*fx (2).getParam (k));

    // A/B-Link on a dual exciter copies A to B on the mixer; a pull leaves B alone.
    set = runCli ({ "set", "/fx/4/type", "EXC2" });
    ASSERT_TRUE (pumpUntil ([] { return fx (3).getTypeRow() == 34; }, 10000));
    set = runCli ({ "set", "/fx/4/par/02", "30", "/fx/4/par/09", "70" });
    ASSERT_TRUE (pumpUntil ([] { return editorText (*fx (3).getParam (9)) == "70"; }, 10000));
    ASSERT_TRUE (raiseWindow (editor.getWindow()));
    PeerMouse (effectsPage).click (effectsPage.getColumn (3).picture);
    ASSERT_TRUE (pumpUntil ([&] { return window (3) != nullptr; }, 5000));
    clickOnWindow (effects().getButtonStrip (3).getLinkButton());
    ASSERT_EQ (local().effects[3]->fxAB->getStep(), 1);
    EXPECT_TRUE (pumpUntil ([] { return mixerText (3, 9) == mixerText (3, 2); }, 10000)) << mixerText (3, 9);

    // The second client changes A; the editor's pull brings it, B stays.
    set = runCli ({ "set", "/fx/4/par/02", "56" });
    const auto bBefore = mixerText (3, 9);
    editor.content().getController().requestNode ("/fx/4/par");
    ASSERT_TRUE (pumpUntil ([] { return editorText (*fx (3).getParam (2)) == "56"; }, 10000));
    pumpFor (500);
    EXPECT_EQ (mixerText (3, 9), bBefore);
    EXPECT_EQ (editorText (*fx (3).getParam (9)), bBefore);
}
#endif
