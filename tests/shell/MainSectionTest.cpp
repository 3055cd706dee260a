// The main section at the right edge of the mixer page: bus master and its
// views, select buttons, groups, Clear Solo, window and file buttons and the
// GUI scale, offline in the shown main window with mouse events sent through
// its peer, and end to end against the simulated mixer with vorna-cli as the
// second client (groups, pan, Clear Solo, copy and paste of a strip).

#include "tests/shell/EndToEndSupport.h"

#include "app/shell/SyncProgressWindow.h"

#include "app/controls/Cpasteselect.h"
#include "app/shell/MainSectionHost.h"
#include "app/shell/UtilityWindows.h"
#include "app/shell/WindowRegistry.h"
#include "files/StripCopyState.h"
#include "link/OscSub.h"
#include "views/mixer/FaderSection.h"
#include "views/mixer/GuiScaleSelect.h"
#include "views/mixer/MainSection.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/StripEq.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

#include <vector>

using namespace shelltest;

namespace
{
    // Drives the main section through its getters and through mouse clicks, then checks the model
    // parameters, toggle states, tabs and windows each action should change. The helpers reach the
    // shared model trees through root(), local() and strip(), where strip(k) indexes the mixer
    // root's strips from zero. Both fixtures send clicks through a Mouse built on the section and
    // pump events after each one. Their TearDown dismisses any call-out and resets the selection,
    // because the trees outlive each test. The connected tests build only when both the simulator
    // and the CLI programs are defined, and compare what the CLI reads from the mixer with what
    // the editor shows.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    Cchannel& strip (int k) { return *root().strips[k]; }

    using Mouse = PeerInput;

    // Dismisses at most the one call-out it finds, then waits up to 2000 for none to remain, so no
    // box is left over a later click.
    void dismissCallOuts()
    {
        if (auto* box = findCallOut())
            box->dismiss();
        pumpUntil ([] { return findCallOut() == nullptr; }, 2000);
    }

    /** A meter record of a stream whose values are all `fill` except the ones given. */
    struct MeterBlock
    {
        // The default fill is the lowest int16_t value, which the connected meter test uses as the
        // floor for levels.
        explicit MeterBlock (int stream, int16_t fill = -32768) : stream (stream) { values.fill (fill); }
        // Builds the record from the array's data each time it is called, so entries changed after
        // construction are included.
        ChangeRecord record() { return ChangeRecord::make ('M', 0, stream, values.data()); }
        int stream;
        // 128 entries: indices such as 36, 37 and 38 in the meter test must stay below this.
        std::array<int16_t, 128> values {};
    };

    /** The editor's main window, offline, in front. */
    class MainSectionOffline : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Fails the test at once if the editor never starts. Showing the window in front gives
            // the clicks a visible target.
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            editor.getWindow().toFront (true);
            pumpFor (50);
        }

        void TearDown() override
        {
            // Call-outs go first, then the main bus master and selection 0 are restored so the
            // next test starts from the same state.
            dismissCallOuts();
            section().setBusMaster (MainSection::mainBusMaster);
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        MainSection& section() { return editor.content().getMainSection(); }
        FaderSection& page() { return editor.content().getMixerPage(); }
        void click (juce::Component& c, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
        {
            // The default modifier is a plain left button, and tests pass ctrl or right-button
            // sets. The 30 of pumping lets the click reach the model before the checks.
            Mouse m (section());
            m.click (c, mods);
            pumpFor (30);
        }

        // Declared before editor, so it is constructed first and destroyed last.
        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (MainSectionOffline, BusMasterChoosesTheViewsTheStripAndItsMeters)
{
    struct Row
    {
        int button;          // select button clicked
        bool views;          // EQ, dynamics, pan and reduction views shown
        int stripChannel;    // the section's strip
        // Level meters on the section's fader: two for Main LR, one in every other row.
        int meterCount;
    };
    // In every row, button k gives strip 21 + k (button 10 gives 31). The views show for buses and
    // Main LR, not for the FX send or the DCA. Bus 1 comes last.
    const Row rows[] = {
        { 2, true, 23, 1 },      // Bus 3
        { 7, false, 28, 1 },     // FX 2 (an effect send)
        { 10, true, 31, 2 },     // Main LR
        { 12, false, 33, 1 },    // DCA 2
        { 0, true, 21, 1 },      // Bus 1
    };
    for (const auto& r : rows)
    {
        click (section().getSelectButton (r.button));
        EXPECT_EQ (local().busmaster->getStep(), r.button);
        EXPECT_EQ (section().getMasterStrip().getIndex(), r.stripChannel) << r.button;
        EXPECT_EQ (section().getMasterStrip().getFader().getMeterCount(), r.meterCount) << r.button;
        // All five views must share the row's visibility, and the component name in the message
        // tells which one failed.
        for (juce::Component* c : std::initializer_list<juce::Component*> { &section().getEqHotSpot(), &section().getDynHotSpot(),
                                                                           &section().getPanBar(), &section().getDynGraph(),
                                                                           &section().getReductionMeter() })
            EXPECT_EQ (c->isVisible(), r.views) << r.button << " " << c->getName();
        // The select buttons act as a radio group: only the clicked one stays on.
        for (int k = 0; k < MainSection::numSelectButtons; ++k)
            EXPECT_EQ (section().getSelectButton (k).getToggleState(), k == r.button);
        EXPECT_EQ (page().getSendsBus(), r.button) << "the mixer page's strips follow";
    }

    // A DCA strip: its name, fader and mute on "/dca/2", no group buttons.
    click (section().getSelectButton (12));
    // Button 12 is DCA 2, so the strip binds to the second DCA, root().dcas[1].
    auto& dcaStrip = section().getMasterStrip();
    EXPECT_EQ (dcaStrip.getFader().getParam(), root().dcas[1]->fader);
    EXPECT_EQ (dcaStrip.getMute().getParam(), root().dcas[1]->on);
    EXPECT_FALSE (dcaStrip.getDcaButton().isVisible());
    EXPECT_FALSE (dcaStrip.getMuteGroup (0).isVisible());
    // The solo parameter for strip channel 33 is solo switch 51 of the state tree.
    EXPECT_EQ (ChannelStrip::soloParam (33), root().state->soloSwitches[51]);
    // The picture is written on the side; only its success is checked.
    EXPECT_TRUE (writePng (section(), "main-section-dca-master.png"));
}

TEST_F (MainSectionOffline, SelectButtonsMoveTheSelectionOnlyFromBusesAndMain)
{
    struct Row { int selidx; int button; int expected; };
    // Selection moves only from a bus or Main LR (21, 22 and 31 here) to 21 + button, so 21 with
    // button 2 gives 23. Input 4 stays, and 25 stays for DCA button 12.
    const Row rows[] = {
        { 4, 2, 4 },      // an input stays selected
        { 21, 2, 23 },    // a bus selected: the master's channel is
        { 31, 0, 21 },
        { 25, 12, 25 },   // a DCA has no channel to select
        { 22, 10, 31 },
    };
    for (const auto& r : rows)
    {
        // Set the selection directly and pump so the section sees it before the click.
        local().chan->selidx->setStep (r.selidx);
        pumpFor (20);
        click (section().getSelectButton (r.button));
        EXPECT_EQ (local().chan->selidx->getStep(), r.expected) << r.selidx << " / " << r.button;
    }
}

TEST_F (MainSectionOffline, BusNamesLabelTheSelectButtons)
{
    // "Bus1" until the start-up post of the bus-name preference relabels it.
    EXPECT_EQ (MainSection::initialSelectLabel (0), "Bus1");
    // The button already reads "Bus 1", unlike the initial label, so the relabel has run by the
    // time SetUp returns.
    EXPECT_EQ (section().getSelectButton (0).getButtonText(), "Bus 1");

    struct Row { int busnames; const char* name; const char* label; };
    // A name labels the button only while busnames is 1 and the name is not empty; otherwise "Bus
    // 1" stays.
    const Row rows[] = {
        { 1, "Drums", "Drums" },
        { 1, "", "Bus 1" },
        { 0, "Drums", "Bus 1" },
    };
    for (const auto& r : rows)
    {
        root().localprefs->busnames->setStep (r.busnames);
        // strip(21) is the bus behind select button 0, and the length is strlen, 0 for the empty
        // name.
        strip (21).config->name->setString (r.name, (int) std::strlen (r.name));
        pumpFor (60);
        EXPECT_EQ (section().getSelectButton (0).getButtonText(), r.label) << r.busnames << " " << r.name;
    }
    // Undo both changes because the trees outlive the test.
    strip (21).config->name->setString ("", 0);
    root().localprefs->busnames->setStep (0);
}

TEST_F (MainSectionOffline, EqViewShowsTheGraphicEqAndHotSpotsClickOrToggle)
{
    // Main LR (strip 31) as master, so the EQ views show its EQ.
    section().setBusMaster (MainSection::mainBusMaster);
    auto& eq = *strip (31).eq;
    struct Row { int mode; int on; bool graphic; juce::uint32 bars; };
    // Mode 1 shows the graphic EQ in place of the curve. The bar colour is checked only then, and
    // it changes when the EQ is off.
    const Row rows[] = {
        { 0, 1, false, 0xfffc8000 },
        { 1, 1, true, 0xfffc8000 },
        { 1, 0, true, 0xff808080 },   // grey while the EQ is off
    };
    for (const auto& r : rows)
    {
        eq.mode->setStep (r.mode);
        eq.on->setStep (r.on);
        pumpFor (60);
        EXPECT_EQ (section().getGeqGraph().isVisible(), r.graphic) << r.mode;
        EXPECT_EQ (section().getEqCurve().isVisible(), ! r.graphic) << r.mode;
        if (r.graphic)
            EXPECT_EQ (section().getGeqGraph().getBarColour(), juce::Colour (r.bars)) << r.on;
    }
    // Back to mode 0 with the EQ off before the hot spot clicks, which expect eq/on to go from 0
    // to 1.
    eq.mode->setStep (0);
    eq.on->setStep (0);
    pumpFor (30);

    // Ctrl+click toggles "eq/on" and leaves the tab; a plain click opens "EQ" on the master.
    page().selectTab (FaderSection::mixerTab);
    click (section().getEqHotSpot(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (eq.on->getStep(), 1);
    EXPECT_EQ (page().getCurrentTab(), (int) FaderSection::mixerTab);
    // A right click on the dynamics spot toggles too, turning dyn/on of strip 31 to 1 without a
    // tab change.
    click (section().getDynHotSpot(), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (strip (31).dyn->on->getStep(), 1);
    // Plain clicks switch the mixer page's tab and select the master's channel, 31.
    click (section().getEqHotSpot());
    EXPECT_EQ (page().getCurrentTab(), (int) FaderSection::eqTab);
    EXPECT_EQ (local().chan->selidx->getStep(), 31);
    click (section().getDynHotSpot());
    EXPECT_EQ (page().getCurrentTab(), (int) FaderSection::compTab);
    // Both switches and the tab are reset for the next test.
    eq.on->setStep (0);
    strip (31).dyn->on->setStep (0);
    page().selectTab (FaderSection::mixerTab);
}

TEST_F (MainSectionOffline, ClearSoloOfflineClearsEverySoloSwitch)
{
    // Four switches, up to index 53, turn the Clear Solo light on.
    for (int k : { 0, 20, 40, 53 })
        root().state->soloSwitches[k]->setStep (1);
    pumpFor (40);
    EXPECT_TRUE (section().getClearSolo().getToggleState());
    click (section().getClearSolo());
    // Every switch must read 0, not only the four that were set.
    for (auto* s : root().state->soloSwitches)
        EXPECT_EQ (s->getStep(), 0);
    EXPECT_EQ (root().action->clearsolo->getStep(), 0) << "offline nothing is asked of a mixer";
    pumpFor (40);
    // The light goes out once the cleared switches are seen.
    EXPECT_FALSE (section().getClearSolo().getToggleState());
}

TEST_F (MainSectionOffline, PasteBeforeCopyDoesNothingAndCopyArmsIt)
{
    // Paste with nothing copied opens no chooser and does not arm.
    click (section().getFileButton (MainSection::pasteButton));
    pumpFor (100);
    EXPECT_EQ (findCallOut(), nullptr);
    EXPECT_FALSE (section().getFileButton (MainSection::pasteButton).getToggleState());

    // The selection, 2, is the strip that is copied, as getCopiedStrip reports.
    local().chan->selidx->setStep (2);
    click (section().getFileButton (MainSection::copyButton));
    EXPECT_TRUE (section().getFileButton (MainSection::pasteButton).getToggleState());
    EXPECT_EQ (editor.content().getStripCopies().getCopiedStrip(), 2);

    // Save disarms Paste and forgets the copy.
    click (section().getFileButton (MainSection::saveButton));
    // Save opens a call-out, which must be dismissed before the next click.
    ASSERT_TRUE (pumpUntil ([] { return findCallOut() != nullptr; }, 3000));
    dismissCallOuts();
    EXPECT_FALSE (editor.content().getStripCopies().isPasteArmed());
    EXPECT_FALSE (section().getFileButton (MainSection::pasteButton).getToggleState());
    // After Save, Paste behaves as it did before the copy.
    click (section().getFileButton (MainSection::pasteButton));
    pumpFor (100);
    EXPECT_EQ (findCallOut(), nullptr);
}

TEST_F (MainSectionOffline, GuiScaleSizesTheMainComponent)
{
    struct Row { float scale; int width; int height; };
    // Widths are the scale times 1154, e.g. 1.3510638 × 1154 ≈ 1559. Heights are not the plain
    // product at every scale: 2.0 expects 1458 rather than 1424.
    const Row rows[] = { { 1.0f, 1154, 712 }, { 2.0f, 2308, 1458 }, { 1.3510638f, 1559, 973 }, { 0.5f, 577, 356 } };
    for (const auto& r : rows)
    {
        const auto size = MainSectionHost::contentSizeFor (r.scale);
        EXPECT_EQ (size.x, r.width) << r.scale;
        EXPECT_EQ (size.y, r.height) << r.scale;
    }

    // "Window Width" / "Window Height" on a small window give 0.5.
    EXPECT_FLOAT_EQ (GuiScaleSelect::fittedScale ({ 570.0f, 700.0f }, true), 0.5f);
    // 1731 is 1.5 × 1154. With false the height is used, and 350 against 712 also gives 0.5.
    EXPECT_FLOAT_EQ (GuiScaleSelect::fittedScale ({ 1731.0f, 700.0f }, true), 1.5f);
    EXPECT_FLOAT_EQ (GuiScaleSelect::fittedScale ({ 1000.0f, 350.0f }, false), 0.5f);

    // The Resize button's chooser: "Ultra", then "Standard" back to 1154 x 712.
    click (section().getResizeButton());
    ASSERT_TRUE (pumpUntil ([] { return callOutContent<GuiScaleSelect>() != nullptr; }, 3000));
    pumpFor (100);
    EXPECT_TRUE (writePng (*findCallOut(), "main-section-gui-scale.png"));
    {
        // The Mouse is built on the chooser rather than the section, since the chooser sits in the
        // call-out.
        auto* chooser = callOutContent<GuiScaleSelect>();
        Mouse m (*chooser);
        m.click (chooser->getButton (GuiScaleSelect::ultra));
    }
    pumpFor (200);
    EXPECT_NEAR (root().localprefs->guiscale->getValue(), 2.0f, 1.0e-3f);
    // The Resize button stays on while the scale is not 1, as the check after Standard shows.
    EXPECT_TRUE (section().getResizeButton().getToggleState());

    // At twice the size the window passes the edge of the bare X screen: the
    // way back is clicked by code.
    section().getResizeButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return callOutContent<GuiScaleSelect>() != nullptr; }, 3000));
    // triggerClick here too, for the same reason as the button above.
    callOutContent<GuiScaleSelect>()->getButton (GuiScaleSelect::standard).triggerClick();
    pumpFor (200);
    EXPECT_NEAR (root().localprefs->guiscale->getValue(), 1.0f, 1.0e-3f);
    EXPECT_EQ (editor.content().getWidth(), 1154);
    EXPECT_EQ (editor.content().getHeight(), 712);
    // The desktop-wide scale factor must also be back at 1.
    EXPECT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);
    EXPECT_FALSE (section().getResizeButton().getToggleState());
}

TEST_F (MainSectionOffline, WindowButtonsAndCloseWindows)
{
    click (section().getSetupButton());
    EXPECT_TRUE (pumpUntil ([&] { return editor.windows().isOpen (WindowIndex::setup); }, 3000));
    // The setup window took the front, so the main window is brought back before the next click.
    editor.getWindow().toFront (true);
    pumpFor (50);
    click (section().getInOutButton());
    EXPECT_TRUE (pumpUntil ([&] { return editor.windows().isOpen (WindowIndex::routing); }, 3000));

    // Offline the Snapshot button only warns (it is hidden; a click by code).
    section().getSnapshotButton().triggerClick();
    // The prompt is found by its text and closed with OK, and no scenes window may open.
    EXPECT_TRUE (pumpUntil ([] { return GuiPrompter::findQuestion ("Snapshot control not available!") != nullptr; }, 3000));
    GuiPrompter::pressButton ("Snapshot control not available!", "OK");
    EXPECT_FALSE (editor.windows().isOpen (WindowIndex::scenes));

    // Setting closewindows to 1 closes both windows, after which it reads 0 again and the content
    // keeps 1154 × 712.
    local().setup->closewindows->setStep (1);
    EXPECT_TRUE (pumpUntil ([&] { return ! editor.windows().isOpen (WindowIndex::setup) && ! editor.windows().isOpen (WindowIndex::routing); }, 3000));
    EXPECT_EQ (local().setup->closewindows->getStep(), 0);
    EXPECT_EQ (editor.content().getWidth(), 1154);
    EXPECT_EQ (editor.content().getHeight(), 712);
}

TEST_F (MainSectionOffline, EffectHotSpotsShowWhichEffectWindowIsOpen)
{
    // Hot spots 1 and 3 of the four, whose window index is fx1 + k.
    for (int k : { 1, 3 })
    {
        click (section().getFxHotSpot (k));
        ASSERT_TRUE (pumpUntil ([&] { return editor.windows().isOpen (WindowIndex::fx1 + k); }, 3000)) << k;
        EXPECT_TRUE (pumpUntil ([&] { return section().getFxHotSpot (k).getToggleState(); }, 3000)) << k;
        // The other hot spots stay off unless their own window is open.
        for (int j = 0; j < 4; ++j)
        {
            if (j != k && ! editor.windows().isOpen (WindowIndex::fx1 + j))
            {
                EXPECT_FALSE (section().getFxHotSpot (j).getToggleState()) << k << " " << j;
            }
        }

        // The effect window took the front, so the main window comes back before the second click.
        editor.getWindow().toFront (true);
        pumpFor (50);
        click (section().getFxHotSpot (k));   // a second click closes it
        EXPECT_TRUE (pumpUntil ([&] { return ! editor.windows().isOpen (WindowIndex::fx1 + k); }, 3000)) << k;
        EXPECT_TRUE (pumpUntil ([&] { return ! section().getFxHotSpot (k).getToggleState(); }, 3000)) << k;
    }
}

TEST_F (MainSectionOffline, GuiScaleGivesTheSynchronisationWindowItsSize)
{
    auto& progress = editor.content().getSyncProgress();
    // Starting a synchronisation creates its window, and finishing with true removes it.
    progress.synchronisationStarted();
    ASSERT_NE (progress.getWindow(), nullptr);
    progress.getWindow()->setSize (500, 300);

    root().localprefs->guiscale->setValue (0.75f);
    // At 0.75 the window becomes 350 × 160, not 0.75 of the 500 × 300 set by hand, so its size
    // follows the scale and not the size set before.
    EXPECT_TRUE (pumpUntil ([&] { return progress.getWindow()->getWidth() == 350; }, 3000));
    EXPECT_EQ (progress.getWindow()->getHeight(), 160);

    root().localprefs->guiscale->setValue (1.0f);
    pumpFor (100);
    progress.synchronisationFinished (true);
    EXPECT_EQ (progress.getWindow(), nullptr);
    // At scale 1 again the content is back to 1154 wide.
    EXPECT_EQ (editor.content().getWidth(), 1154);
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    class MainSectionEndToEnd : public ConnectedEditorTest
    {
    protected:
        // The arguments choose the DK16 model that the first connected test expects.
        MainSectionEndToEnd() : ConnectedEditorTest ({ "--verbose", "--model", "DK16" }) {}

        void TearDown() override
        {
            dismissCallOuts();
            local().chan->selidx->setStep (0);
            root().localprefs->xmodel->setStep (1);   // the trees outlive the test: the start-up model again
            pumpFor (50);
        }

        MainSection& section() { return editor.content().getMainSection(); }
        FaderSection& page() { return editor.content().getMixerPage(); }
        void click (juce::Component& c)
        {
            // Plain left clicks only, with longer pumping than the offline fixture.
            Mouse m (section());
            m.click (c);
            pumpFor (50);
        }
    };
}

TEST_F (MainSectionEndToEnd, GroupsPanAndClearSoloReachTheMixerAndItsChangesShow)
{
    // Connected to a DK16 (family 2): the model is remembered, snapshot and recorder controls show.
    EXPECT_TRUE (pumpUntil ([] { return root().localprefs->xmodel->getStep() == 2; }, 5000)) << root().localprefs->xmodel->getStep();
    EXPECT_TRUE (section().getSnapshotButton().isVisible());
    EXPECT_TRUE (section().getRecorderButton().isVisible());
    EXPECT_TRUE (section().getRecorderFile().isVisible());

    // Mute group 2 and automix X.
    click (section().getMuteGroupButton (1));
    // Button 1 is mute group 2, so only the second of the four words reads ON.
    EXPECT_TRUE (mixerReads ("/config/mute", { "OFF", "ON", "OFF", "OFF" })) << cliWords ("/config/mute").joinIntoString (" ");
    // Automix X is enable 0, the first of the two words.
    click (section().getAutomixEnable (0));
    EXPECT_TRUE (mixerReads ("/config/amixenable", { "ON", "OFF" })) << cliWords ("/config/amixenable").joinIntoString (" ");

    // Bus 3 chosen, its pan bar dragged to the right.
    click (section().getSelectButton (2));
    // The pan bar must be bound to Bus 3's pan before it is dragged.
    ASSERT_EQ (section().getPanBar().getParam(), strip (23).mix->pan);
    const int pan0 = strip (23).mix->pan->getStep();
    {
        Mouse m (section());
        // Three points from x 5 to 25 on one row. The wait is only for the step to differ from
        // pan0, not for a set value.
        m.drag (section().getPanBar(), { { 5, 0 }, { 15, 0 }, { 25, 0 } });
    }
    ASSERT_TRUE (pumpUntil ([&] { return strip (23).mix->pan->getStep() != pan0; }, 3000));
    // The mixer must read back the same text the editor shows for the new step.
    const auto panText = shownText (*strip (23).mix->pan);
    EXPECT_TRUE (mixerReads ("/bus/3/mix/pan", { panText })) << cliWords ("/bus/3/mix/pan").joinIntoString (" ");

    // A DCA as master subscribes stream 8; Bus 1 again drops it.
    auto& subscriptions = editor.content().getSubscriptions();
    click (section().getSelectButton (11));
    // A positive renew count means the DCA stream is subscribed; 0 after Bus 1 means it was
    // dropped.
    EXPECT_GT (subscriptions.getRenewCount (MeterStream::dca), 0);
    click (section().getSelectButton (0));
    EXPECT_EQ (subscriptions.getRenewCount (MeterStream::dca), 0);
    // ... unless the DCAs window shows DCA levels.
    editor.windows().openWindow (WindowIndex::dcas);
    editor.getWindow().toFront (true);
    pumpFor (100);
    click (section().getSelectButton (11));
    click (section().getSelectButton (0));
    EXPECT_GT (subscriptions.getRenewCount (MeterStream::dca), 0);
    editor.windows().closeWindow (WindowIndex::dcas);
    click (section().getSelectButton (MainSection::mainBusMaster));

    // Solo on input 1 with the strip's button, then Clear Solo twice: each press clears.
    for (int round = 0; round < 2; ++round)
    {
        // Strip 0 of the page is input 1, read back on /-stat/solosw/01, with 10000 allowed for
        // the round trip.
        click (page().getStrip (0).getSolo());
        ASSERT_TRUE (pumpUntil ([] { return cliWords ("/-stat/solosw/01") == juce::StringArray { "ON" }; }, 10000)) << round;
        click (section().getClearSolo());
        EXPECT_TRUE (pumpUntil ([] { return cliWords ("/-stat/solosw/01") == juce::StringArray { "OFF" }; }, 10000)) << round;
        EXPECT_TRUE (pumpUntil ([] { return root().action->clearsolo->getStep() == 0; }, 3000)) << "the one-shot went back";
    }
    // All 54 switches must read OFF after both rounds.
    juce::StringArray allOff;
    for (int k = 0; k < 54; ++k)
        allOff.add ("OFF");
    EXPECT_TRUE (mixerReads ("/-stat/solosw", allOff)) << cliWords ("/-stat/solosw").joinIntoString (" ");

    // The second client's mute groups and bus name show in the section.
    EXPECT_FALSE (runCli ({ "set", "/config/mute", "OFF", "OFF", "ON", "OFF" }).startsWith ("failed"));
    EXPECT_TRUE (pumpUntil ([&]
    {
        return ! section().getMuteGroupButton (1).getToggleState() && section().getMuteGroupButton (2).getToggleState();
    }, 10000));

    // The simulator log's length is kept so only lines written after busnames turns on are
    // searched.
    const auto logBefore = sim.output().length();
    root().localprefs->busnames->setStep (1);
    pumpFor (300);
    EXPECT_FALSE (sim.output().substring (logBefore).contains ("/bus/4/config/name")) << "the label refresh sent names";
    // Bus 2's name from the second client labels select button 1.
    EXPECT_FALSE (runCli ({ "set", "/bus/2/config/name", "Vox" }).startsWith ("failed"));
    EXPECT_TRUE (pumpUntil ([&] { return section().getSelectButton (1).getButtonText() == "Vox"; }, 10000))
        << section().getSelectButton (1).getButtonText();
    root().localprefs->busnames->setStep (0);

    // The main window with Main LR as master, meters running.
    strip (31).eq->on->setStep (1);
    strip (31).dyn->on->setStep (1);
    pumpFor (800);
    EXPECT_TRUE (writeWindowPng (editor.getWindow(), "main-section-connected.png"));
}

TEST_F (MainSectionEndToEnd, CopyInputThreeAndPasteItsConfigAndGateOntoInputSeven)
{
    // Input 7's config words before the paste. At least four are needed because words from index 2
    // on are compared later.
    const auto sources7 = cliWords ("/ch/07/config");
    ASSERT_GE (sources7.size(), 4) << sources7.joinIntoString (" ");
    const auto set = runCli ({ "set", "/ch/03/config/name", "Kick", "/ch/03/config/color", "2",
                               "/ch/03/gate/on", "ON", "/ch/03/gate/thr", "-40" });
    EXPECT_FALSE (set.startsWith ("failed")) << set;
    // Strip 2 is input 3. Waiting for gate on and colour 2 shows the CLI's set reached the editor
    // before the copy.
    ASSERT_TRUE (pumpUntil ([] { return strip (2).gate->on->getStep() == 1 && strip (2).config->color->getStep() == 2; }, 10000));

    // Returns false as soon as a step fails, so ASSERT_TRUE at each call stops the test. The
    // second run passes false to write no picture.
    const auto copyAndPaste = [this] (bool picture = true)
    {
        // A click on a strip's name field selects it, and Copy and Paste act on the selection.
        click (page().getStrip (2).getNameField());
        click (section().getFileButton (MainSection::copyButton));
        click (page().getStrip (6).getNameField());
        click (section().getFileButton (MainSection::pasteButton));
        if (! pumpUntil ([] { return callOutContent<Cpasteselect>() != nullptr; }, 3000))
            return false;
        auto* chooser = callOutContent<Cpasteselect>();
        pumpFor (100);
        // The chooser must name input 3 as the source and input 7 as the target.
        if (chooser->getFromText() != "FROM: Chn 03" || chooser->getToText() != "TO: Chn 07")
            return false;
        if (picture)
            writePng (*findCallOut(), "paste-select-ch03-ch07.png");
        // Config and Gate stay on; the others are turned off.
        for (int scope = 0; scope < StripCopyPaste::numScopes; ++scope)
            if (scope != StripCopyPaste::config && scope != StripCopyPaste::gate && chooser->getScopeButton (scope).getToggleState())
            {
                Mouse m (*chooser);
                m.click (chooser->getScopeButton (scope));
            }
        // Paste with only Config and Gate left on; the chooser's call-out must then close.
        Mouse m (*chooser);
        m.click (chooser->getPasteButton());
        return pumpUntil ([] { return findCallOut() == nullptr; }, 3000);
    };

    ASSERT_TRUE (copyAndPaste());
    // Input 7's gate must read back exactly what input 3's gate reads.
    const auto gate3 = cliWords ("/ch/03/gate");
    EXPECT_TRUE (mixerReads ("/ch/07/gate", gate3)) << cliWords ("/ch/07/gate").joinIntoString (" ");
    // Word 0 is the pasted name and word 1 comes from input 3's config.
    juce::StringArray config7 { "Kick", cliWords ("/ch/03/config")[1] };
    for (int k = 2; k < sources7.size(); ++k)
        config7.add (sources7[k]);   // input 7 keeps its own sources
    EXPECT_TRUE (mixerReads ("/ch/07/config", config7)) << cliWords ("/ch/07/config").joinIntoString (" ");

    // Renamed by the second client, copied and pasted again: "Snare" travels.
    EXPECT_FALSE (runCli ({ "set", "/ch/03/config/name", "Snare" }).startsWith ("failed"));
    ASSERT_TRUE (pumpUntil ([] { return shownText (*strip (2).config->name) == "Snare"; }, 10000));
    ASSERT_TRUE (copyAndPaste (false));
    // Only the name differs from the first paste.
    config7.set (0, "Snare");
    EXPECT_TRUE (mixerReads ("/ch/07/config", config7)) << cliWords ("/ch/07/config").joinIntoString (" ");
}

TEST_F (MainSectionEndToEnd, MasterMetersTakeTheirStreamEntries)
{
    // Taken once: the same fader and reduction meter serve every bus master in the rows.
    auto& fader = section().getMasterStrip().getFader();
    auto& reduction = section().getReductionMeter();
    struct Row { int busMaster; int stream; int entry; int bar; };
    // Main LR reads mix entries 36 and 37, Bus 3 entry 28, and DCA 2 entry 1 of the DCA stream.
    // Bar -1 marks a reduction meter row.
    const Row rows[] = {
        { 10, MeterStream::mix, 36, 0 },        // Main LR: left and right
        { 10, MeterStream::mix, 37, 1 },
        { 2, MeterStream::mix, 28, 0 },         // Bus 3
        { 12, MeterStream::dca, 1, 0 },         // DCA 2
        { 10, MeterStream::dynamics, 38, -1 },  // reductions: main, bus 3
        { 2, MeterStream::dynamics, 34, -1 },
    };
    for (const auto& r : rows)
    {
        section().setBusMaster (r.busMaster);
        for (bool onlyTheEntry : { true, false })
        {
            // A reading at the entry and nothing elsewhere, then the reverse
            // (nothing: the floor for levels, 0 dB of reduction).
            const int16_t reading = r.bar < 0 ? -12 * 256 : 0;
            const int16_t nothing = r.bar < 0 ? 0 : -32768;
            MeterBlock block (r.stream, onlyTheEntry ? nothing : reading);
            block.values[(size_t) r.entry] = onlyTheEntry ? reading : nothing;
            // Clear both meters so only this record can light them.
            fader.resetMeters();
            reduction.resetToFloor();
            // Fed straight to the section, as a received change would be.
            section().handleChange (block.record());
            // Lit means a stored reduction above the floor, or a non-empty lit area on the bar. It
            // must hold only in the pass where the entry alone carries the reading.
            const bool lit = r.bar < 0 ? reduction.getStoredValue (0) > reduction.getFloor()
                                       : ! fader.getLevelMeter (r.bar).getLitArea().isEmpty();
            EXPECT_EQ (lit, onlyTheEntry) << r.busMaster << " entry " << r.entry;
        }
    }
    // The trees outlive the test, so the main bus master is restored.
    section().setBusMaster (MainSection::mainBusMaster);
}
#endif
