// The mixer page: channel strips, name fields, the mixer tab's strips, the
// tabs and their meter subscriptions, in the editor's main window (offline
// unless a test starts the simulated mixer), and end to end against the
// simulated mixer with a second client.

#include "tests/shell/ShellConnectSupport.h"

#include "app/shell/GuiPrompter.h"
#include "app/controls/TreeText.h"
#include "views/channel/CeqCurve.h"
#include "views/channel/FilterDesign.h"
#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/ChangeSink.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/StripMix.h"

#include <cmath>
#include <iostream>
#include <utility>
#include <vector>

using namespace shelltest;

namespace
{
    // Each helper calls buildModel before it reaches a tree, so the helpers work in the fixtures
    // and also in the fixture-free TEST below.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    // No range check: k must be a valid index into root().strips, counted as Cchannel counts them
    // (firstBus, numInputs, numStrips).
    Cchannel& strip (int k) { return *root().strips[k]; }

    /** Mouse events sent into a window as the windowing system would. */
    class Mouse
    {
    public:
        // The component must already sit in a window on the desktop; getPeer returns nullptr
        // otherwise, and that pointer is dereferenced here.
        explicit Mouse (juce::Component& anyChild) : peer (*anyChild.getPeer()) {}
        // Moves the pointer off the window with no button held, so a hovered or pressed state from
        // one test does not carry into the next step.
        ~Mouse() { send ({ -50.0f, -50.0f }, {}, 500); }

        // A press and release at the centre of c, after a plain move there. The button's flags are
        // added to the held keys only for the press; a ctrl click, for example, sends ctrl, then
        // ctrl plus left, then ctrl again.
        void click (juce::Component& c, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier,
                    juce::ModifierKeys keys = {})
        {
            // Positions are given to the peer in its own coordinates, not c's.
            const auto p = toPeer (c, c.getLocalBounds().getCentre());
            send (p, keys, 500);
            // Nothing runs between press and release: the desktop's mouse timer
            // would otherwise move the mouse to the real pointer's place.
            send (p, keys.withFlags (button.getRawFlags()), 10, false);
            // The release keeps the held keys but drops the button, and pumps afterwards so the
            // click's posted effects can run.
            send (p, keys, 10);
        }

        // Press at from, ten moves of equal size with the button held, then release at to. From
        // (20, 100) to (20, 160), each move goes 6 px further, with 20 ms between events.
        void drag (juce::Component& c, juce::Point<int> from, juce::Point<int> to)
        {
            const auto a = toPeer (c, from);
            const auto b = toPeer (c, to);
            const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
            send (a, {}, 500);
            send (a, down, 20);
            for (int i = 1; i <= 10; ++i)
                send (a + (b - a) * ((float) i / 10.0f), down, 20);
            // The release carries no modifiers at all, so the button is up at b.
            send (b, {}, 20);
        }

        // Maps a point from c's local coordinates into those of the peer's top-level component,
        // which is what handleMouseEvent expects.
        juce::Point<float> toPeer (juce::Component& c, juce::Point<int> at)
        {
            return peer.getComponent().getLocalPoint (&c, at).toFloat();
        }

        /** A key pressed on the window, as the windowing system sends it. */
        void press (const juce::KeyPress& key)
        {
            // Handing the key to the peer lets it travel the same way a real key press does, to
            // whatever component has the keyboard focus.
            peer.handleKeyPress (key);
            pumpFor (20);
        }

    private:
        // Every synthetic event goes through here; pumpAfter is false only between a press and its
        // release.
        void send (juce::Point<float> position, juce::ModifierKeys mods, int gapMs, bool pumpAfter = true)
        {
            // Set first, so code that reads ModifierKeys::currentModifiers while the event is
            // handled sees the same buttons as the event itself.
            juce::ModifierKeys::currentModifiers = mods;
            // Shared by all Mouse objects in the run and only ever increased: each event time lies
            // gapMs after the previous one, whatever the real clock does.
            static juce::int64 time = juce::Time::currentTimeMillis() + 100000;
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, time += gapMs);
            if (pumpAfter)
                pumpFor (5);
        }

        // A reference: a Mouse must not outlive the window it was made from.
        juce::ComponentPeer& peer;
    };

    /** The box belongs to its launcher, which deletes it once dismissed. */
    void closeCallOuts()
    {
        // dismiss only starts the close. The wait of up to 2000 ms lets the deletion run on the
        // message thread. If the box is still there afterwards, nothing reports it.
        if (auto* box = findCallOut())
            box->dismiss();
        pumpUntil ([] { return findCallOut() == nullptr; }, 2000);
    }

    /** The editor's main window, offline, with its mixer page. */
    class MixerPage : public ::testing::Test
    {
    protected:
        // The window is shown and brought to the front so Mouse can take its peer and the events
        // reach the page; the short pump lets the showing finish.
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            editor.getWindow().toFront (true);
            pumpFor (50);
        }

        // Call-outs are closed first so none is left open over a page whose state is reset below.
        // Each reset matches a value that a test in this file changes.
        void TearDown() override
        {
            closeCallOuts();
            // The trees outlive the editor: put back what the tests change.
            local().busmaster->setStep (ChannelStrip::mainSendsBus);
            local().chan->selidx->setStep (0);
            // The switch the solo test turns on as "Exclusive Solo".
            root().localprefs->autosel[2]->setStep (0);
            for (auto* s : root().state->soloSwitches)
                s->setStep (0);
            root().config->chlink[0]->setStep (0);
            // Empty names bring back each strip's default label.
            for (int k = 0; k < Cchannel::numStrips; ++k)
                setText (strip (k).config->name, {});
            // Gives the page time to follow the reset tree before the editor is destroyed.
            pumpFor (100);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }

        // Declared before editor, so it is constructed first and destroyed last; the editor lives
        // wholly inside its lifetime.
        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (MixerPage, ExclusiveSoloLeavesOnlyTheLastSoloAndAPlainSoloToggles)
{
    auto& solos = root().state->soloSwitches;
    Mouse mouse (page());

    // Without "Exclusive Solo" a press adds to the soloed channels.
    solos[0]->setStep (1);
    // Solo on strip 3 while solo 1 is on: both stay on, because a press adds.
    mouse.click (page().getStrip (2).getSolo());
    EXPECT_EQ (solos[0]->getStep(), 1);
    EXPECT_EQ (solos[2]->getStep(), 1);
    // A second click on the same solo switches it off again.
    mouse.click (page().getStrip (2).getSolo());
    EXPECT_EQ (solos[2]->getStep(), 0);

    // From here on the exclusive mode is on: with solos 1 and 2 on, one click on strip 3 must
    // leave only switch 3.
    root().localprefs->autosel[2]->setStep (1);
    solos[0]->setStep (1);
    solos[1]->setStep (1);
    mouse.click (page().getStrip (2).getSolo());
    for (int s = 0; s < ChannelStrip::numSoloSwitches; ++s)
        EXPECT_EQ (solos[s]->getStep(), s == 2 ? 1 : 0) << "switch " << s + 1;
    // The buttons follow the tree asynchronously, hence the pump; the switches themselves changed
    // at once.
    EXPECT_TRUE (pumpUntil ([&] { return page().getStrip (2).getSolo().getToggleState()
                                         && ! page().getStrip (0).getSolo().getToggleState(); }));

    // Even in exclusive mode, clicking the one soloed channel clears it and leaves no solo at all.
    mouse.click (page().getStrip (2).getSolo());
    for (auto* s : solos)
        EXPECT_EQ (s->getStep(), 0);
    EXPECT_TRUE (pumpUntil ([&] { return ! page().getStrip (2).getSolo().getToggleState(); }));
}

TEST_F (MixerPage, SendsOnFadersShowTheBusSendsFramedInTheBusColourAndBack)
{
    strip (Cchannel::firstBus + 2).config->color->setStep (2);   // bus 3 green
    // Index 2 picks bus 3, the same bus coloured just above; the page rebinds its strips only
    // after it has seen the change.
    local().busmaster->setStep (2);
    ASSERT_TRUE (pumpUntil ([&] { return page().getSendsBus() == 2; }));

    for (int k = 0; k < Cchannel::numInputs; ++k)
    {
        auto& s = page().getStrip (k);
        // Both the fader and the level box of each input strip must now edit the send to bus 3.
        EXPECT_EQ (s.getFader().getParam(), strip (k).mix->sends[2]->level) << "input " << k + 1;
        EXPECT_EQ (s.getLevelBox().getParam(), strip (k).mix->sends[2]->level);
    }

    // Moving a fader moves the send to bus 3, not the main fader.
    auto& first = page().getStrip (0);
    const int mainBefore = strip (0).mix->fader->getStep();
    // Chooses a step that differs from the current one, 120 if the send is already at 100 and 100
    // otherwise, so the check below proves a write.
    const int sendStep = strip (0).mix->sends[2]->level->getStep() == 100 ? 120 : 100;
    // The synchronous notification writes to the parameter before setValue returns, so no pump is
    // needed.
    first.getFader().getMainSlider().setValue ((double) sendStep, juce::sendNotificationSync);
    EXPECT_EQ (strip (0).mix->sends[2]->level->getStep(), sendStep);
    EXPECT_EQ (strip (0).mix->fader->getStep(), mainBefore);

    // A pixel at the strip's left edge, checked against the colour that sendsBusColour gives for
    // bus index 2.
    const auto framed = first.createComponentSnapshot (first.getLocalBounds());
    EXPECT_EQ (framed.getPixelAt (1, 150), juce::Colour (0xff35e72d));
    EXPECT_EQ (ChannelStrip::sendsBusColour (2), juce::Colour (0xff35e72d));

    // Back to the main mix: every input fader rebinds to its own main fader, and the edge loses
    // the bus colour.
    local().busmaster->setStep (ChannelStrip::mainSendsBus);
    ASSERT_TRUE (pumpUntil ([&] { return page().getSendsBus() == ChannelStrip::mainSendsBus; }));
    for (int k = 0; k < Cchannel::numInputs; ++k)
        EXPECT_EQ (page().getStrip (k).getFader().getParam(), strip (k).mix->fader) << "input " << k + 1;
    const auto plain = first.createComponentSnapshot (first.getLocalBounds());
    EXPECT_NE (plain.getPixelAt (1, 150), juce::Colour (0xff35e72d));
    // The teardown does not reset colours, so the bus colour is put back here.
    strip (Cchannel::firstBus + 2).config->color->setStep (0);
}

TEST_F (MixerPage, DcaButtonAssignsTheChosenDcaAndClearsEveryDcaBit)
{
    // dca is handled as a set of bits: step 2 stands for DCA 2 alone, and step 5 for DCAs 1 and 3.
    auto* dca = strip (0).grp->dca;
    dca->setStep (0);
    local().busmaster->setStep (12);   // DCA 2 chosen in the DCA section
    ASSERT_TRUE (pumpUntil ([&] { return page().getSendsBus() == 12; }));
    Mouse mouse (page());
    auto& button = page().getStrip (0).getDcaButton();

    // The first click assigns the DCA chosen through busmaster; the button then shows that DCA's
    // number and is toggled on.
    mouse.click (button);
    EXPECT_EQ (dca->getStep(), 2);
    EXPECT_TRUE (pumpUntil ([&] { return button.getButtonText() == "2" && button.getToggleState(); }));

    // A second click clears it; a blank text means no DCA.
    mouse.click (button);
    EXPECT_EQ (dca->getStep(), 0);
    EXPECT_TRUE (pumpUntil ([&] { return button.getButtonText() == " " && ! button.getToggleState(); }));

    // A channel in DCAs 1 and 3: one click clears both; the button shows the first.
    dca->setStep (5);
    // With DCAs 1 and 3 set, the button shows the lower of the two.
    EXPECT_TRUE (pumpUntil ([&] { return button.getButtonText() == "1"; }));
    // The click clears every bit, not just DCA 2's; it does not toggle one DCA.
    mouse.click (button);
    EXPECT_EQ (dca->getStep(), 0);

    // With the main mix chosen there is no DCA to assign to.
    local().busmaster->setStep (ChannelStrip::mainSendsBus);
    ASSERT_TRUE (pumpUntil ([&] { return page().getSendsBus() == ChannelStrip::mainSendsBus; }));
    // With the main mix chosen, a click leaves the DCA bits untouched.
    mouse.click (page().getStrip (0).getDcaButton());
    EXPECT_EQ (dca->getStep(), 0);
}

TEST_F (MixerPage, EmptyNamesShowTheDefaultLabels)
{
    // Indexes 0 to 15 are two-digit input numbers; 16 is Aux; 17 to 20 and 27 to 30 are both
    // labelled FX 1 to FX 4; 21 to 26 are buses; 31 is LR; 32 to 35 are DCAs.
    const std::vector<std::pair<int, juce::String>> labels {
        { 0, "01" }, { 9, "10" }, { 15, "16" }, { 16, "Aux" }, { 17, "FX 1" }, { 18, "FX 2" }, { 20, "FX 4" },
        { 21, "Bus 1" }, { 26, "Bus 6" }, { 27, "FX 1" }, { 30, "FX 4" }, { 31, "LR" }, { 32, "DCA 1" }, { 35, "DCA 4" } };
    for (const auto& [index, label] : labels)
    {
        EXPECT_EQ (NameField::defaultLabel (index), label) << index;
        // A field made from an index alone, with no name set, must show the same default label.
        NameField field (index, false);
        EXPECT_EQ (field.getText(), label) << index;
    }

    // A name replaces the label, and an empty name brings the default back, here FX 2 for index
    // 18.
    setText (strip (18).config->name, "Hall");
    EXPECT_TRUE (pumpUntil ([&] { return page().getStrip (18).getNameField().getText() == "Hall"; }));
    setText (strip (18).config->name, {});
    EXPECT_TRUE (pumpUntil ([&] { return page().getStrip (18).getNameField().getText() == "FX 2"; }));
    EXPECT_EQ (page().getStrip (16).getNameField().getText(), "Aux");
}

TEST_F (MixerPage, NameFieldColoursFollowTheColourIndex)
{
    NameField field (0, false);
    // Only these six colour indexes are checked; indexes 1, 7 and 8 all give black text.
    const std::vector<std::pair<int, juce::uint32>> textColours {
        { 0, 0xff808080 }, { 1, 0xff000000 }, { 7, 0xff000000 }, { 8, 0xff000000 }, { 9, 0xffe72d2e }, { 12, 0xff0060ff } };
    for (const auto& [c, colour] : textColours)
    {
        field.setColour (c);
        EXPECT_EQ (field.getTextColour(), juce::Colour (colour)) << c;
    }
}

TEST_F (MixerPage, PlainClickSelectsAndCtrlOrRightClickOpensTheEditor)
{
    Mouse mouse (page());
    auto& field = page().getStrip (5).getNameField();

    // A plain click on a name field selects that strip through selidx, and after a further 100 ms
    // still no editor has opened.
    mouse.click (field);
    EXPECT_EQ (local().chan->selidx->getStep(), 5);
    EXPECT_TRUE (pumpUntil ([&] { return page().getStrip (5).isSelected() && ! page().getStrip (0).isSelected(); }));
    pumpFor (100);
    EXPECT_EQ (findCallOut(), nullptr);

    // The two edit gestures: ctrl held with a left click, and a plain right click.
    const std::vector<std::pair<juce::ModifierKeys, juce::ModifierKeys>> editClicks {
        { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::ctrlModifier },
        { juce::ModifierKeys::rightButtonModifier, {} } };
    for (const auto& [button, keys] : editClicks)
    {
        mouse.click (page().getStrip (7).getNameField(), button, keys);
        EXPECT_TRUE (pumpUntil ([] { return findCallOut() != nullptr; }, 2000));
        // An edit click opens the editor without changing the selection.
        EXPECT_EQ (local().chan->selidx->getStep(), 5);
        // Closed between rounds, so the next round's check finds a newly opened box and not this
        // one.
        closeCallOuts();
    }
}

TEST_F (MixerPage, MeterTabSubscribesStreamsTwoAndFiveAndLeavingUnsubscribes)
{
    std::vector<std::pair<int, bool>> calls;
    page().setMeterSubscriber ([&] (int stream, bool on) { calls.emplace_back (stream, on); });
    // Order does not matter: it only asks whether the pair was recorded at all.
    auto has = [&] (int stream, bool on) { return std::find (calls.begin(), calls.end(), std::make_pair (stream, on)) != calls.end(); };

    // Switching to the mixer tab first and then clearing leaves only the calls made by entering
    // the Meter tab.
    page().selectTab (FaderSection::mixerTab);
    calls.clear();
    page().selectTab (FaderSection::meterTab);
    EXPECT_EQ (local().chntab->getStep(), FaderSection::meterTab);
    for (int stream : { 0, 2, 3, 5, 7 })
        EXPECT_TRUE (has (stream, true)) << stream;
    for (int t = 0; t < FaderSection::numTabs; ++t)
        EXPECT_EQ (page().getTabIcon (t).getToggleState(), t == FaderSection::meterTab) << t;

    calls.clear();
    // Leaving the Meter tab drops streams 2 and 5 while stream 0 is asked for again.
    page().selectTab (FaderSection::gateTab);
    EXPECT_TRUE (has (2, false));
    EXPECT_TRUE (has (5, false));
    EXPECT_FALSE (has (2, true));
    EXPECT_TRUE (has (0, true));

    // Escape goes back to the mixer overview; writing "local/chntab" switches too.
    EXPECT_TRUE (page().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (page().getCurrentTab(), FaderSection::mixerTab);
    // A change written to the tree reaches the page only through the message loop, hence the pump.
    local().chntab->setStep (FaderSection::meterTab);
    EXPECT_TRUE (pumpUntil ([&] { return page().getCurrentTab() == FaderSection::meterTab; }));
    page().selectTab (FaderSection::mixerTab);
    page().setSubscriptions (&editor.content().getSubscriptions());
}

TEST_F (MixerPage, MixerStripClicksOpenTabsAndEditClicksToggle)
{
    page().selectTab (FaderSection::mixerTab);
    auto& ms = page().getMixer().getStrip (4);
    const std::vector<std::pair<MixerStrip::Area, int>> tabsOf {
        { MixerStrip::polarityArea, FaderSection::inputTab }, { MixerStrip::gateArea, FaderSection::gateTab },
        { MixerStrip::eqArea, FaderSection::eqTab }, { MixerStrip::compArea, FaderSection::compTab } };
    // Each area opens its own tab and selects strip 5 (index 4); the mixer tab is chosen again
    // before every click.
    for (const auto& [area, tab] : tabsOf)
    {
        page().selectTab (FaderSection::mixerTab);
        ms.getArea (area).clickWith ({});
        EXPECT_EQ (page().getCurrentTab(), tab);
        EXPECT_EQ (local().chan->selidx->getStep(), 4);
    }

    page().selectTab (FaderSection::mixerTab);
    const int gateBefore = strip (4).gate->on->getStep();
    // Ctrl with a click toggles the gate instead of opening a tab.
    ms.getArea (MixerStrip::gateArea).clickWith (juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (strip (4).gate->on->getStep(), gateBefore == 0 ? 1 : 0);
    EXPECT_EQ (page().getCurrentTab(), FaderSection::mixerTab);
    // A right click toggles it once more, which brings back the value read before the first
    // toggle.
    ms.getArea (MixerStrip::gateArea).clickWith (juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (strip (4).gate->on->getStep(), gateBefore);

}

TEST_F (MixerPage, OfflineLinkedPairFollowsTheFirstFader)
{
    // Links the first pair; the teardown unlinks it.
    root().config->chlink[0]->setStep (1);
    pumpFor (100);
    auto& slider = page().getStrip (0).getFader().getMainSlider();
    // Picks a target far from the current value: 200 if the slider is above 500, otherwise 700.
    const int target = slider.getValue() > 500.0 ? 200 : 700;
    slider.setValue ((double) target, juce::sendNotificationSync);
    // Strip 2's parameter follows first, and its slider follows after that.
    EXPECT_TRUE (pumpUntil ([&] { return strip (1).mix->fader->getStep() == target; }));
    EXPECT_TRUE (pumpUntil ([&] { return (int) page().getStrip (1).getFader().getMainSlider().getValue() == target; }));
}

TEST_F (MixerPage, EscapeOnTheWindowBringsTheMixerBackFromTheChannelPages)
{
    // A tab clicked hands the keyboard focus to its page; Escape must still reach the section.
    for (const int tab : { (int) FaderSection::channelTab, (int) FaderSection::eqTab, (int) FaderSection::gateTab })
    {
        page().selectTab (FaderSection::mixerTab);
        Mouse mouse (page());
        // Clicked with the mouse, as a user would, so the tab's page gets the chance to take the
        // focus.
        mouse.click (*page().getTabs().getTabbedButtonBar().getTabButton (tab));
        ASSERT_EQ (page().getCurrentTab(), tab);
        EXPECT_FALSE (page().getTabs().getCurrentContentComponent()->hasKeyboardFocus (true)) << FaderSection::tabNames()[tab];
        // Sent through the peer, so the key travels the usual focus path rather than being handed
        // to the section directly.
        mouse.press (juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_TRUE (pumpUntil ([&] { return page().getCurrentTab() == FaderSection::mixerTab; }, 1000))
            << FaderSection::tabNames()[tab];
    }
}

TEST_F (MixerPage, MiniGraphsFollowClicksAndKeysOnTheShownWindow)
{
    constexpr int k = 3;
    auto& ch = strip (k);
    // These parameters are changed below and are not covered by the teardown, so their steps are
    // saved and written back at the end.
    std::vector<std::pair<Cparam*, int>> saved;
    for (auto* p : { ch.gate->on, ch.gate->mode, ch.gate->thr, ch.gate->range, ch.dyn->on, ch.dyn->thr, ch.dyn->ratio,
                     ch.dyn->knee, ch.eq->on, ch.preamp->hpon, ch.preamp->hpf })
        saved.emplace_back (p, p->getStep());
    for (int b = 0; b < 4; ++b)
    {
        auto& band = *ch.eq->bands[b];
        for (auto* p : { band.type, band.g, band.f })
            saved.emplace_back (p, p->getStep());
        // All four bands are flattened first, so the curve below shows only band 2's boost and the
        // low cut.
        band.type->setStep (2);   // PEQ, flat
        band.g->setValue (0.0f);
    }

    ch.gate->mode->setStep (0);          // Exp 2:1
    ch.gate->thr->setValue (-40.0f);
    ch.gate->range->setValue (60.0f);
    ch.gate->on->setStep (1);
    ch.dyn->thr->setValue (-30.0f);
    ch.dyn->ratio->setStep (6);          // 4:1
    ch.dyn->knee->setValue (3.0f);
    ch.dyn->on->setStep (1);
    ch.eq->bands[1]->type->setStep (2);  // PEQ
    ch.eq->bands[1]->f->setValue (1000.0f);
    ch.eq->bands[1]->g->setValue (12.0f);
    ch.eq->on->setStep (1);
    ch.preamp->hpf->setValue (120.0f);
    ch.preamp->hpon->setStep (1);

    page().selectTab (FaderSection::mixerTab);
    auto& ms = page().getMixer().getStrip (k);
    auto& gate = ms.getGateGraph();
    auto& eq = ms.getEqCurve();
    // Waits until both pictures show that everything is on: the curve has the EQ and low-cut bits,
    // and the gate curve has the accent colour.
    ASSERT_TRUE (pumpUntil ([&] { return eq.getState() == (CeqCurve::eqOnBit | CeqCurve::lowCutOnBit)
                                         && gate.getCurveColour() == juce::Colour (0xff2e79ff); }));
    EXPECT_EQ (gate.getStrokeWidth(), 2.2f);
    EXPECT_NEAR (eq.levelAt (CeqCurve::bandsCurve, 1000.0) / 2.0, 12.0, 0.3);
    EXPECT_LT (eq.levelAt (CeqCurve::bandsCurve, 30.0) / 2.0, -30.0) << "the low cut is part of the curve";
    EXPECT_FALSE (eq.isHandleVisible (0));
    // Kept so that switching the gate off can be shown to change only the colour and width, not
    // the shape.
    const auto gateShape = gate.getCurve();
    ASSERT_EQ (gateShape.size(), 39u);

    Mouse mouse (page());

    // A right click on the gate picture switches the gate off: grey and thin, the same shape.
    mouse.click (ms.getArea (MixerStrip::gateArea), juce::ModifierKeys::rightButtonModifier);
    // The right click writes the switch at once and leaves the mixer tab in place.
    EXPECT_EQ (ch.gate->on->getStep(), 0);
    EXPECT_TRUE (pumpUntil ([&] { return gate.getCurveColour() == juce::Colour (0xff808080); }));
    EXPECT_EQ (gate.getStrokeWidth(), 1.0f);
    EXPECT_EQ (gate.getCurve(), gateShape);
    EXPECT_EQ (page().getCurrentTab(), FaderSection::mixerTab);

    // Ctrl held with a click on the equaliser: EQ off, the low cut drawn alone, the bands grey.
    mouse.click (ms.getArea (MixerStrip::eqArea), juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (ch.eq->on->getStep(), 0);
    EXPECT_TRUE (pumpUntil ([&] { return eq.getState() == CeqCurve::lowCutOnBit; }));
    EXPECT_TRUE (eq.isCurveDrawn (CeqCurve::lowCutCurve));
    EXPECT_EQ (eq.getDrawnLineColour (CeqCurve::bandsCurve), juce::Colour (0xff808080));

    // The picture on screen follows: the strip's gate area holds no accent blue any more.
    const auto strip3 = ms.createComponentSnapshot ({ 2, 178, 39, 32 });
    for (int y = 0; y < strip3.getHeight(); ++y)
        for (int x = 0; x < strip3.getWidth(); ++x)
            ASSERT_NE (strip3.getPixelAt (x, y), juce::Colour (0xff2e79ff)) << x << ", " << y;

    // A plain click opens the "Gate" tab; Escape on the window brings the mixer back.
    mouse.click (ms.getArea (MixerStrip::gateArea));
    // A plain click on the area opens the tab and selects strip k.
    EXPECT_EQ (page().getCurrentTab(), FaderSection::gateTab);
    EXPECT_EQ (local().chan->selidx->getStep(), k);
    mouse.press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (pumpUntil ([&] { return page().getCurrentTab() == FaderSection::mixerTab; }));

    // Both switches back on by clicks, for the picture.
    mouse.click (ms.getArea (MixerStrip::gateArea), juce::ModifierKeys::rightButtonModifier);
    mouse.click (ms.getArea (MixerStrip::eqArea), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (pumpUntil ([&] { return eq.getState() == 3 && gate.getCurveColour() == juce::Colour (0xff2e79ff); }));
    // Extra time for the repaint before the picture is written.
    pumpFor (200);
    EXPECT_TRUE (writeWindowPng (editor.getWindow(), "mixer-page-graphs.png"));
    std::cout << "picture: " << buildFolder().getChildFile ("mixer-page-graphs.png").getFullPathName() << std::endl;

    // Restores the saved steps; the selection goes back to strip 1 as well.
    for (auto& [p, step] : saved)
        p->setStep (step);
    local().chan->selidx->setStep (0);
}

//==============================================================================
TEST (MixerStripRefresh, RebindingAsksForRefreshesThatAreNeverSent)
{
    // No queue: the strip's posts land here.
    struct Recorder : ChangeSink
    {
        // Every record posted while the recorder is the sink, in order.
        std::vector<ChangeRecord> records;
        void postRecord (const ChangeRecord& r, bool) override { records.push_back (r); }
    } recorder;
    // Built before the current sink is read, so the strip below finds a tree to bind to.
    buildModel();
    auto* previous = getChangeSink();
    setChangeSink (&recorder);
    {
        // Scoped so the strip is destroyed while the recorder is still the sink, and anything
        // posted on destruction lands here too.
        ChannelStrip s (3, nullptr);
        // The constructor's posts are dropped, so only those caused by rebinding with setChannel
        // are checked.
        recorder.records.clear();
        s.setChannel (3);
    }
    setChangeSink (previous);

    bool sawDca = false, sawAutomix = false;
    for (const auto& r : recorder.records)
    {
        // Rebinding may ask for refreshes, but no record may carry code 'N'.
        EXPECT_NE (r.code, 'N') << "a refresh must not reach the mixer";
        // Among the records there must be one for strip 4's DCA and one for its automix group.
        sawDca = sawDca || r.pointer == strip (3).grp->dca;
        sawAutomix = sawAutomix || r.pointer == strip (3).automix->group;
    }
    EXPECT_TRUE (sawDca);
    EXPECT_TRUE (sawAutomix);
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM
namespace
{
    /** The simulated mixer, and the editor's window shown, connected to it and
        synchronised Mixer -> PC. */
    class MixerEndToEnd : public ::testing::Test
    {
    protected:
        // The window is shown before connecting, so the question checked below can appear over it.
        void SetUp() override
        {
            ASSERT_TRUE (sim.ready);
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            ASSERT_TRUE (connectAndPull (editor, answers));

            // A mixer remembered by earlier tests is offered once more; that question would hold the window modal.
            const auto remembered = "Connect to " + answers.model;
            // Gives the question time to appear before looking for it.
            pumpFor (200);
            if (GuiPrompter::findQuestion (remembered) != nullptr)
                GuiPrompter::pressButton (remembered, "Cancel");
        }

        // Declared first: the simulated mixer is up before the editor connects, and it is
        // destroyed only after the editor.
        SimulatedMixer sim;
        PrivateDataFolder data;
        Editor editor;
        Answers answers;
    };
}

TEST_F (MixerEndToEnd, FadersTravelBothWaysBetweenEditorAndMixer)
{
    editor.getWindow().toFront (true);
    pumpFor (50);

    auto& page = editor.content().getMixerPage();
    auto& fader = *strip (2).mix->fader;
    auto& slider = page.getStrip (2).getFader().getMainSlider();

    // Drag input 3's fader up by a third of its travel.
    const int before = fader.getStep();
    // A window left modal blocks the mouse everywhere else.
    auto& modals = *juce::ModalComponentManager::getInstance();
    // A modal left open would swallow the drag below; if one is still there, its name and type go
    // into the failure message.
    ASSERT_TRUE (pumpUntil ([&] { return modals.getNumModalComponents() == 0; }, 5000))
        << "still modal: " << modals.getModalComponent (0)->getName() << " " << typeid (*modals.getModalComponent (0)).name();

    // From the middle of the travel: the thumb may rest on the slider's very edge.
    const auto thumb = slider.getLocalBounds().getCentre();
    {
        Mouse mouse (page);
        // Moves 60 px down when the fader is above half its travel and 60 px up otherwise, so the
        // drag never pushes against the end it is nearest. The braces end the Mouse, whose
        // destructor takes the pointer off the window.
        mouse.drag (slider, thumb, thumb.translated (0, before > fader.getMaxStep() / 2 ? 60 : -60));
    }
    ASSERT_NE (fader.getStep(), before);
    // The editor's text for the new value, compared with the second client's reply once the change
    // has had time to go out.
    const auto editorText = TreeText::formatParam (fader);
    pumpFor (300);   // the queue sends the change

    // The second client's reply is expected to end with the same text.
    const auto got = runCli ({ "get", "/ch/03/mix/fader" });
    EXPECT_TRUE (got.endsWith (" " + editorText)) << got << " / editor " << editorText;

    // The second client moves the fader: the strip follows.
    const auto set = runCli ({ "set", "/ch/03/mix/fader", "-20" });
    EXPECT_FALSE (set.startsWith ("failed")) << set;
    EXPECT_TRUE (pumpUntil ([&] { return TreeText::formatParam (fader).startsWith ("-20"); }, 10000))
        << TreeText::formatParam (fader);
    // The slider shows the step the tree received from the mixer.
    EXPECT_TRUE (pumpUntil ([&] { return (int) slider.getValue() == fader.getStep(); }));
}

TEST_F (MixerEndToEnd, StripGraphsFollowTheSecondClient)
{
    auto& page = editor.content().getMixerPage();
    page.selectTab (FaderSection::mixerTab);
    auto& ms = page.getMixer().getStrip (1);
    auto& ch = strip (1);

    const auto set = runCli ({ "set", "/ch/02/gate/thr", "-20" });
    EXPECT_FALSE (set.startsWith ("failed")) << set;
    // A tolerance of 0.3 allows for the value coming back in fader steps.
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (ch.gate->thr->getValue() + 20.0f) < 0.3f; }, 10000));
    Cdyngraph expected;
    // Sized like the strip's mini gate graph, so the two curves can be compared point by point.
    expected.setSize (39, 32);
    // The expected curve is recomputed at each check while the strip's graph catches up.
    EXPECT_TRUE (pumpUntil ([&] { expected.computeGate (1); return ms.getGateGraph().getCurve() == expected.getCurve(); }));

    const auto gain = runCli ({ "set", "/ch/02/eq/2/g", "9" });
    EXPECT_FALSE (gain.startsWith ("failed")) << gain;
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (ch.eq->bands[1]->g->getValue() - 9.0f) < 0.3f; }, 10000));
    auto& band = *ch.eq->bands[1];
    // Designed from the band's current values with the same function, so the coefficients are
    // compared for exact equality.
    const auto designed = FilterDesign::eqBand (band.type->getStep(), band.f->getValue(), band.g->getValue(), band.q->getValue());
    EXPECT_TRUE (pumpUntil ([&] { return ms.getEqCurve().getRecord (1).b0 == designed.b0
                                         && ms.getEqCurve().getRecord (1).a2 == designed.a2; }));
}

TEST_F (MixerEndToEnd, ConnectedMixerPageWithRunningMetersAsAPicture)
{
    auto& page = editor.content().getMixerPage();
    page.selectTab (FaderSection::mixerTab);
    for (int k = 0; k < 4; ++k)
    {
        auto& mix = *strip (k).mix;
        mix.on->setStep (1);
        // Three quarters of the travel, the 0 dB position used for the faders in these tests.
        mix.fader->setStep ((mix.fader->getMaxStep() * 3) / 4);
    }
    setText (strip (0).config->name, "Vocal");
    strip (0).config->color->setStep (3);
    strip (1).config->color->setStep (12);

    // True once the first level meter on strip k's fader shows any lit area.
    auto lit = [&] (int k) { return ! page.getStrip (k).getFader().getLevelMeter (0).getLitArea().isEmpty(); };
    EXPECT_TRUE (pumpUntil ([&] { return lit (0); }, 10000));
    // Lets the meters run for a while before the picture is taken.
    pumpFor (500);
    EXPECT_TRUE (writeWindowPng (editor.getWindow(), "mixer-page.png"));
    // Name and colours are put back, because nothing else resets them.
    setText (strip (0).config->name, {});
    strip (0).config->color->setStep (0);
    strip (1).config->color->setStep (0);
}
#endif
