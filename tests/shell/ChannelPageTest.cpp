// The channel tabs: the protocol between the fader section and its channel
// pages, the "Channel" overview (insert questions, groups, sends layout,
// preamp mapping) and the "EQ" tab frame, offline in the editor's main
// window, and end to end against the simulated mixer with a second client.

#include "tests/shell/ShellConnectSupport.h"

#include "app/shell/GuiPrompter.h"
#include "app/controls/TreeText.h"
#include "views/channel/ChannelDetails.h"
#include "views/channel/ChannelEq.h"
#include "views/channel/ChannelInput.h"
#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/ChangeSink.h"
#include "model/Cconfig.h"
#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/LinkStatus.h"
#include "model/StripMix.h"

#include <cmath>
#include <string>
#include <vector>

using namespace shelltest;

namespace
{
    // Each accessor calls buildModel() before dereferencing the root, so the reference exists even
    // before a test touches the model.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    Cchannel& strip (int k) { return *root().strips[k]; }

    // Titles GuiPrompter looks questions up by; they must match the question windows exactly.
    const juce::String overwriteTitle = "Insert position already in use!";
    const juce::String sideChainTitle = "Side-chain Effect!";

    /** Mouse and key events sent into the window that shows a component, as
        the windowing system would. */
    void sendMouse (juce::ComponentPeer& peer, juce::Point<float> at, juce::ModifierKeys mods, int gapMs,
                    bool pumpAfter = true)
    {
        // A click may close the window it lands in (the answer of a question).
        if (! juce::ComponentPeer::isValidPeer (&peer))
            return;
        // Set before the event so components that read the current modifiers while handling it see
        // the same buttons.
        juce::ModifierKeys::currentModifiers = mods;
        // One clock for all calls: each event is stamped gapMs after the previous one, so times
        // only increase; a click puts its press 500 ms after the last event and its release 10 ms
        // after the press.
        static juce::int64 time = juce::Time::currentTimeMillis() + 200000;
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                               juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time += gapMs);
        if (pumpAfter)
            pumpFor (5);
    }

    void click (juce::Component& c)
    {
        auto& peer = *c.getPeer();
        // The centre of c converted into the coordinates of the peer's top-level component, where
        // the peer expects the position.
        const auto at = peer.getComponent().getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        sendMouse (peer, at, {}, 500);
        // Nothing runs between press and release: the desktop's mouse timer
        // would otherwise move the mouse to the real pointer's place.
        sendMouse (peer, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 10, false);
        sendMouse (peer, at, {}, 10);
        // After release, the pointer moves to a point outside the window's area, 500 ms later.
        sendMouse (peer, { -50.0f, -50.0f }, {}, 500);
    }

    /** Clicks an answer of an open question with the mouse. */
    bool answer (const juce::String& title, const juce::String& buttonText)
    {
        if (! pumpUntil ([&] { return GuiPrompter::findQuestion (title) != nullptr; }, 3000))
            return false;
        auto* window = GuiPrompter::findQuestion (title);
        for (auto* child : window->getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == buttonText)
            {
                click (*b);
                const bool closed = pumpUntil ([&] { return GuiPrompter::findQuestion (title) == nullptr; }, 3000);
                pumpFor (50);   // the records of what the answer changed
                return closed;
            }
        return false;
    }

    // Step 0 (OFF) on every strip insert and 1 (insert mode) on every unit, so neither question is
    // pending at the start of a case.
    void resetInserts()
    {
        for (int s = 0; s < Cchannel::numStrips; ++s)
            if (auto* insert = strip (s).insert)
                insert->sel->setStep (0);
        for (auto* fx : root().fxunits)
            fx->insert->setStep (1);
    }

    /** The editor's main window, offline, with the "Channel" tab in front. */
    class ChannelTabs : public ::testing::Test
    {
    protected:
        // Channel 0 is selected before the tab is chosen; select only waits when the front tab is
        // the channel or EQ page.
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            editor.getWindow().toFront (true);
            resetInserts();
            select (0);
            page().selectTab (FaderSection::channelTab);
            pumpFor (50);
        }

        // Cancels questions left by a failed test, then unlinks every bus pair and restores model
        // 1 and selection 0, which tests here change.
        void TearDown() override
        {
            for (const auto& t : { overwriteTitle, sideChainTitle })
                if (GuiPrompter::findQuestion (t) != nullptr)
                    GuiPrompter::pressButton (t, "Cancel");
            resetInserts();
            for (auto* l : root().config->buslink)
                l->setStep (0);
            root().localprefs->xmodel->setStep (1);
            local().chan->selidx->setStep (0);
            pumpFor (100);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }
        // The pages behind the "Channel" and "EQ" tabs; the dynamic_cast results are dereferenced
        // unchecked.
        ChannelDetails& details() { return *dynamic_cast<ChannelDetails*> (page().getChannelPage (FaderSection::channelTab)); }
        ChannelEq& eq() { return *dynamic_cast<ChannelEq*> (page().getChannelPage (FaderSection::eqTab)); }

        void select (int channel)
        {
            local().chan->selidx->setStep (channel);
            // Only the front page is checked, because a page behind another tab keeps its old
            // channel; with any other tab in front there is nothing to wait for.
            pumpUntil ([&]
            {
                const int tab = page().getCurrentTab();
                return tab == FaderSection::channelTab ? details().getChannel() == channel
                     : tab == FaderSection::eqTab      ? eq().getChannel() == channel
                                                       : true;
            }, 2000);
            pumpFor (20);
        }

        /** Picks an item of an insert box as a choice in its list does. */
        void choose (xCombobox& box, int item)
        {
            // sendNotificationSync runs the box's handler before returning, so a question can open
            // during the following pump.
            box.setSelectedItemIndex (item, juce::sendNotificationSync);
            pumpFor (20);
        }

        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (ChannelTabs, SelectionRebindsOnlyTheFrontPageAndAPageShownLaterFollows)
{
    // The input page is fetched once and kept, to see that the same object rebinds when its tab is
    // shown later.
    auto* input = dynamic_cast<ChannelInput*> (page().getChannelPage (FaderSection::inputTab));
    ASSERT_NE (input, nullptr);
    page().selectTab (FaderSection::inputTab);
    EXPECT_EQ (input->getChannel(), 0);
    page().selectTab (FaderSection::channelTab);

    select (5);
    EXPECT_EQ (details().getChannel(), 5);
    EXPECT_EQ (input->getChannel(), 0) << "a page behind another tab keeps its channel";
    // The EQ page is behind another tab, so it must not have followed the selection.
    EXPECT_NE (eq().getChannel(), 5);

    page().selectTab (FaderSection::eqTab);
    EXPECT_EQ (eq().getChannel(), 5);
    page().selectTab (FaderSection::inputTab);
    EXPECT_EQ (input->getChannel(), 5);
}

TEST_F (ChannelTabs, EffectSendsHideTheOverviewAndHaveNoEqTabs)
{
    // Channel 27 is an effect send, which hides the overview; 28 has no EQ tabs, bus 22 has three
    // and input 1 has only PEQ.
    select (27);
    EXPECT_FALSE (details().isVisible());
    select (3);
    EXPECT_TRUE (details().isVisible());

    page().selectTab (FaderSection::eqTab);
    select (28);
    EXPECT_EQ (eq().getTabs().getNumTabs(), 0);
    select (22);
    EXPECT_EQ (eq().getTabs().getTabNames(), juce::StringArray ({ "PEQ", "GEQ", "ZEQ" }));
    select (1);
    EXPECT_EQ (eq().getTabs().getTabNames(), juce::StringArray ({ "PEQ" }));
}

TEST_F (ChannelTabs, BusEqTabFollowsAndWritesTheMode)
{
    // Bus 3's EQ mode step is the index of the tab in front, as the checks below read it.
    auto& mode = *strip (23).eq->mode;
    mode.setStep (2);
    page().selectTab (FaderSection::eqTab);
    select (23);
    EXPECT_EQ (eq().getTabs().getCurrentTabIndex(), 2);
    EXPECT_EQ (mode.getStep(), 2) << "rebinding must not write the mode";

    // Clicking tab 1 must write mode 1, and a mode written in the model must bring its tab to the
    // front.
    click (*eq().getTabs().getTabbedButtonBar().getTabButton (1));
    EXPECT_EQ (mode.getStep(), 1);
    mode.setStep (0);
    pumpUntil ([&] { return eq().getTabs().getCurrentTabIndex() == 0; }, 2000);
    EXPECT_EQ (eq().getTabs().getCurrentTabIndex(), 0);
}

TEST_F (ChannelTabs, InsertQuestionsActOnlyOnTheirAnswer)
{
    // Each case lets one strip hold a slot, then uses another strip's box and answers the
    // overwrite question as given.
    struct Row
    {
        const char* name;
        int holder, holderSel;   // the channel holding a slot first
        int chooser;             // the channel whose box is used (31: main)
        int item;                // the item picked in its box
        const char* button;      // the answer to the overwrite question, nullptr: no question
        int expectHolder, expectChooser;
    };
    // Main's item 3 is its Fx3, which conflicts with both Fx3A (5) and Fx3B (6) on a channel; in
    // the last row the holder and the chooser are the same bus, so turning it OFF asks nothing.
    const Row rows[] = {
        { "FX2B on channel 3 against bus 1, Overwrite", 21, 4, 2, 4, "Overwrite", 0, 4 },
        { "FX2B on channel 3 against bus 1, Cancel",    21, 4, 2, 4, "Cancel",    4, 0 },
        { "main Fx3 against channel 5 on Fx3A",          4, 5, 31, 3, "Overwrite", 0, 3 },
        { "main Fx3 against channel 5 on Fx3B",          4, 6, 31, 3, "Overwrite", 0, 3 },
        { "Fx3B on channel 1 against main Fx3",         31, 3, 0, 6, "Overwrite", 0, 6 },
        { "Fx1A on channel 2, slot free",               21, 3, 1, 1, nullptr,     3, 1 },
        { "OFF on bus 2 holding Fx2A asks nothing",     22, 3, 22, 0, nullptr,    0, 0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        resetInserts();
        strip (row.holder).insert->sel->setStep (row.holderSel);
        select (row.chooser);
        // The main strip has its own insert box on the overview; every other strip uses the common
        // one.
        auto& box = row.chooser == Cchannel::mainStrip ? details().getMainInsertBox() : details().getInsertBox();
        ASSERT_TRUE (box.isVisible());
        choose (box, row.item);
        if (row.button != nullptr)
            ASSERT_TRUE (answer (overwriteTitle, row.button));
        else
            EXPECT_EQ (GuiPrompter::findQuestion (overwriteTitle), nullptr);
        EXPECT_EQ (strip (row.holder).insert->sel->getStep(), row.expectHolder);
        EXPECT_EQ (strip (row.chooser).insert->sel->getStep(), row.expectChooser);
        EXPECT_EQ (box.getSelectedItemIndex(), row.expectChooser) << "the box shows the parameter";
        // resetInserts left every unit in insert mode, so only the overwrite question may appear.
        EXPECT_EQ (GuiPrompter::findQuestion (sideChainTitle), nullptr) << "every unit was in insert mode";
    }
}

TEST_F (ChannelTabs, SideChainQuestionSwitchesTheUnitOnlyOnInsertOn)
{
    // Unit 2 in send mode: Cancel keeps the chosen slot but not the mode, and only "Insert on"
    // changes the unit.
    auto& unit = *root().fxunits[1]->insert;
    unit.setStep (0);
    select (6);

    choose (details().getInsertBox(), 3);   // Fx2A
    ASSERT_TRUE (answer (sideChainTitle, "Cancel"));
    EXPECT_EQ (strip (6).insert->sel->getStep(), 3);
    EXPECT_EQ (unit.getStep(), 0);

    choose (details().getInsertBox(), 4);   // Fx2B
    ASSERT_TRUE (answer (sideChainTitle, "Insert on"));
    EXPECT_EQ (unit.getStep(), 1);
}

// The selection moves to channel 7 while the question is open; the answer must still act on
// channel 3, where the box was used.
TEST_F (ChannelTabs, TheAnswerActsOnTheChannelChosenWhenAsked)
{
    strip (21).insert->sel->setStep (4);
    select (2);
    choose (details().getInsertBox(), 4);
    ASSERT_TRUE (pumpUntil ([] { return GuiPrompter::findQuestion (overwriteTitle) != nullptr; }, 3000));
    local().chan->selidx->setStep (7);
    pumpFor (50);
    ASSERT_TRUE (answer (overwriteTitle, "Overwrite"));
    EXPECT_EQ (strip (2).insert->sel->getStep(), 4);
    EXPECT_EQ (strip (7).insert->sel->getStep(), 0);
    EXPECT_EQ (strip (21).insert->sel->getStep(), 0);
}

TEST_F (ChannelTabs, GroupButtonsFollowTheirRulesUnderTheMouse)
{
    struct Row
    {
        const char* name;
        int start;
        int button;   // 0-3 DCA, 4-7 mute, 8 automix X
        int clicks;
        int expected;
    };
    // The rows expect these rules: clicking a set DCA clears all DCAs and clicking an unset one
    // leaves it the only one; mute buttons and automix X each toggle only their own bit, e.g.
    // 0b0011 with mute 3 gives 0b0111.
    const Row rows[] = {
        { "DCA 3 with DCA 1 and 2 set",   0b0011, 2, 1, 0b0100 },
        { "DCA 1 with DCA 1 and 2 set",   0b0011, 0, 1, 0 },
        { "mute 3 with mute 1 and 2 set", 0b0011, 6, 1, 0b0111 },
        { "mute 1 twice",                 0b0010, 4, 2, 0b0010 },
        { "automix X once",               0,      8, 1, 1 },
        { "automix X twice",              0,      8, 2, 0 },
    };
    select (4);
    auto& ch = strip (4);
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Buttons 0-3 act on the DCA mask, 4-7 on the mute mask and 8 on the automix group.
        auto* param = row.button < 4 ? ch.grp->dca : row.button < 8 ? ch.grp->mute : ch.automix->group;
        param->setStep (row.start);
        pumpFor (30);
        // Each branch is cast to Component& so the conditional has one type.
        juce::Component& b = row.button < 4 ? (juce::Component&) details().getDcaButton (row.button)
                           : row.button < 8 ? (juce::Component&) details().getMuteButton (row.button - 4)
                                            : (juce::Component&) details().getAutomix (0);
        for (int c = 0; c < row.clicks; ++c)
        {
            click (b);
            pumpFor (30);
        }
        EXPECT_EQ (param->getStep(), row.expected);
        if (row.button < 4)
        {
            for (int k = 0; k < 4; ++k)
            {
                // Each DCA button's toggle state must equal its own bit of the resulting mask.
                EXPECT_EQ (details().getDcaButton (k).getToggleState(), (row.expected & (1 << k)) != 0) << "DCA " << k + 1;
            }
        }
    }
    // TearDown does not restore group parameters, so they are cleared here.
    ch.grp->dca->setStep (0);
    ch.grp->mute->setStep (0);
    ch.automix->group->setStep (0);
}

TEST_F (ChannelTabs, RebindingPostsOnlyReceivedRefreshes)
{
    // Stands in as the change sink while rebinding, keeping every record posted and ignoring the
    // second argument.
    struct Recorder : ChangeSink
    {
        std::vector<ChangeRecord> records;
        void postRecord (const ChangeRecord& r, bool) override { records.push_back (r); }
    } recorder;
    auto* previous = getChangeSink();
    setChangeSink (&recorder);
    details().setChannel (3);
    details().setChannel (22);
    // The old sink is restored before any expectation, so a failure cannot leave the recorder
    // installed.
    setChangeSink (previous);

    bool sawDca = false, sawAutomix = false, sawMute = false;
    for (const auto& r : recorder.records)
    {
        // Rebinding may post refreshes for the new channel's controls, but none with code 'N',
        // which would go to the mixer.
        EXPECT_NE (r.code, 'N') << "a refresh must not reach the mixer";
        sawDca = sawDca || r.pointer == strip (3).grp->dca;
        sawMute = sawMute || r.pointer == strip (22).grp->mute;
        sawAutomix = sawAutomix || r.pointer == strip (3).automix->group;
    }
    EXPECT_TRUE (sawDca);
    EXPECT_TRUE (sawMute);
    EXPECT_TRUE (sawAutomix);
}

TEST_F (ChannelTabs, LinkedBusesShowOneSendAndAPanAndFollowTheLink)
{
    select (2);
    auto& d = details();
    EXPECT_TRUE (d.getSend (1).isVisible());
    EXPECT_FALSE (d.getLinkedPan (0).isVisible());

    // Linking buses 1-2 must show one send and a pan bound to the first send's pan, hiding the
    // second send.
    root().config->buslink[0]->setStep (1);
    pumpUntil ([&] { return d.getLinkedPan (0).isVisible(); }, 2000);
    EXPECT_TRUE (d.getSend (0).isVisible());
    EXPECT_FALSE (d.getSend (1).isVisible());
    EXPECT_TRUE (d.getLinkedPan (0).isVisible());
    EXPECT_EQ (d.getLinkedPan (0).getParam(), strip (2).mix->sends[0]->pan);
    EXPECT_TRUE (d.getSend (2).isVisible()) << "buses 3-4 are not linked";

    // A send that follows its sub-group shows the sub-group switch instead.
    auto& tap = *strip (2).mix->sends[2]->tap;
    const int oldTap = tap.getStep();
    // A send on the sub-group tap shows the sub-group switch in place of its send control.
    tap.setStep (ChannelDetails::sendGroupTap);
    pumpUntil ([&] { return d.getSubGroup (2).isVisible(); }, 2000);
    EXPECT_FALSE (d.getSend (2).isVisible());
    EXPECT_TRUE (d.getSubGroup (2).isVisible());
    tap.setStep (oldTap);

    // Unlinking must bring back the second send; sends 3-4 stay visible throughout.
    root().config->buslink[0]->setStep (0);
    pumpUntil ([&] { return ! d.getLinkedPan (0).isVisible(); }, 2000);
    EXPECT_TRUE (d.getSend (1).isVisible());
    EXPECT_TRUE (d.getSend (2).isVisible());
}

TEST_F (ChannelTabs, ThePreampThatFeedsAnInputFollowsModelAndSource)
{
    struct Row
    {
        const char* name;
        int family;
        int source;
        int headamp;       // -1: no gain fader
        int divisions;
        bool phantom;
    };
    // For example DK16 with In12 gets line preamp 20 (headamps[19]) with 5 divisions and no
    // phantom, while a mic preamp gets 6 divisions and phantom.
    const Row rows[] = {
        { "DK16, In12 -> line preamp 20", 2, 11, 19, 5, false },
        { "DK16, In05 -> mic preamp 5",   2, 4,  4,  6, true },
        { "DK12, In05 -> line preamp 17", 3, 4,  16, 5, false },
        { "DK18, In12 -> mic preamp 12",  1, 11, 11, 6, true },
        { "DK18, L -> none",              1, 16, -1, 6, false },
        { "DK18, OFF -> none",            1, 18, -1, 6, false },
    };
    select (0);
    auto& insrc = *strip (0).config->insrc;
    const int oldSource = insrc.getStep();
    auto& d = details();
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        root().localprefs->xmodel->setStep (row.family);
        // Model and source are both written before the wait, so the page rebinds with the final
        // pair.
        insrc.setStep (row.source);
        ASSERT_TRUE (pumpUntil ([&] { return currentModelIndex() == row.family; }, 2000));
        pumpFor (50);
        EXPECT_EQ (d.getGain().isVisible(), row.headamp >= 0);
        if (row.headamp >= 0)
        {
            EXPECT_EQ (d.getGain().getParam(), root().headamps[row.headamp]->gain);
            EXPECT_EQ (d.getGainScale().getDivisions(), row.divisions);
        }
        EXPECT_EQ (d.getPhantom().isVisible(), row.phantom);
        // The USB switch is shown only on families 0 and 1.
        EXPECT_EQ (d.getUsb().isVisible(), row.family <= 1);
    }
    insrc.setStep (oldSource);
}

TEST (ChannelGainScale, LineScaleLabelsReadTheGainAtTheirTicks)
{
    Cfaderscale scale (Cfaderscale::lineGain);
    scale.setSize (42, 106);
    ASSERT_EQ (scale.getDivisions(), 5);
    for (int k = 0; k <= 5; ++k)
    {
        // Tick k must read 20 - 32k/5 dB: 20 at k 0, 7.2 at k 2 and -12 at k 5, within 0.05.
        const double gainAtTick = 20.0 - 32.0 * k / 5.0;
        EXPECT_NEAR (scale.getLabel (k).getDoubleValue(), gainAtTick, 0.05) << "row " << k;
    }
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM
namespace
{
    /** The simulated mixer (logging every datagram) and the editor's window,
        connected and synchronised Mixer -> PC. */
    class ChannelEndToEnd : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The editor starts only after the simulated mixer reports it is listening, then
            // connects and pulls the mixer's state.
            ASSERT_TRUE (sim.waitForOutput ("listening"));
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            ASSERT_TRUE (connectAndPull (editor, answers));
            const auto remembered = "Connect to " + answers.model;
            pumpFor (200);
            // A "Connect to <model>" question shown after connecting is cancelled so it does not
            // cover the window.
            if (GuiPrompter::findQuestion (remembered) != nullptr)
                GuiPrompter::pressButton (remembered, "Cancel");
            editor.getWindow().toFront (true);
            pumpFor (50);
        }

        void TearDown() override
        {
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }
        ChannelDetails& details() { return *dynamic_cast<ChannelDetails*> (page().getChannelPage (FaderSection::channelTab)); }

        // Declared before the editor, so the editor is destroyed before the simulated mixer is.
        ChildProgram sim { VORNA_SIM_PROGRAM, { "--verbose" } };
        PrivateDataFolder data;
        Editor editor;
        Answers answers;
    };
}

TEST_F (ChannelEndToEnd, InsertOverwriteAndTheSecondClientsChangesOnTheShownPage)
{
    auto& modals = *juce::ModalComponentManager::getInstance();
    // Waits until no modal window is open, so later clicks reach the mixer page.
    ASSERT_TRUE (pumpUntil ([&] { return modals.getNumModalComponents() == 0; }, 5000));

    // Bus 1 holds Fx2B, the unit is in insert mode.
    for (const auto& line : { std::vector<std::string> { "set", "/bus/1/insert/sel", "Fx2B" },
                              std::vector<std::string> { "set", "/fx/2/insert", "ON" },
                              std::vector<std::string> { "set", "/ch/03/insert/sel", "OFF" } })
    {
        const auto set = runCli (line);
        EXPECT_FALSE (set.startsWith ("failed")) << set;
    }
    // Waits until the editor's model shows bus 1 on Fx2B (step 4) and unit 2 in insert mode (step
    // 1).
    ASSERT_TRUE (pumpUntil ([] { return strip (21).insert->sel->getStep() == 4 && root().fxunits[1]->insert->getStep() == 1; }, 10000))
        << "bus 1 insert " << strip (21).insert->sel->getStep() << ", unit 2 insert " << root().fxunits[1]->insert->getStep();

    // Channel 3 chosen on its strip, the "Channel" tab clicked.
    click (page().getStrip (2).getNameField());
    ASSERT_EQ (local().chan->selidx->getStep(), 2);
    // The log length before the tab click, so rebindLog holds only what the mixer received while
    // the page rebound.
    const auto logBefore = sim.output().length();
    click (*page().getTabs().getTabbedButtonBar().getTabButton (FaderSection::channelTab));
    ASSERT_EQ (page().getCurrentTab(), (int) FaderSection::channelTab);
    ASSERT_EQ (details().getChannel(), 2);
    pumpFor (300);
    const auto rebindLog = sim.output().substring (logBefore);
    EXPECT_FALSE (rebindLog.contains ("/ch/03/grp")) << "rebinding sent the groups";
    EXPECT_FALSE (rebindLog.contains ("/ch/03/automix")) << "rebinding sent the automix group";

    // Fx2B is four steps down the list: keys on the focused box, typed
    // faster than the box reports, so it reports Fx2B alone.
    auto& box = details().getInsertBox();
    // The key presses go straight to the peer with no pumping in between, so the box reports only
    // its final item, Fx2B.
    box.grabKeyboardFocus();
    ASSERT_TRUE (pumpUntil ([&] { return box.hasKeyboardFocus (true); }, 2000));
    for (int k = 0; k < 4; ++k)
        box.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::downKey));
    ASSERT_TRUE (answer (overwriteTitle, "Overwrite"));
    EXPECT_EQ (strip (2).insert->sel->getStep(), 4);
    pumpFor (300);

    // The reply is split into lines and matched by address prefix, since both addresses come back
    // in one reply.
    const auto got = runCli ({ "get", "/ch/03/insert", "/bus/1/insert" });
    juce::StringArray lines;
    lines.addLines (got);
    juce::String chLine, busLine;
    for (auto& l : lines)
    {
        if (l.startsWith ("/ch/03/insert"))
            chLine = l;
        if (l.startsWith ("/bus/1/insert"))
            busLine = l;
    }
    EXPECT_TRUE (chLine.contains ("Fx2B")) << got;
    EXPECT_TRUE (busLine.contains ("OFF")) << got;

    // The second client switches the gate on and moves the compressor threshold.
    const auto set = runCli ({ "set", "/ch/03/gate/on", "ON", "/ch/03/dyn/thr", "-30" });
    EXPECT_FALSE (set.startsWith ("failed")) << set;
    auto& ch = strip (2);
    EXPECT_TRUE (pumpUntil ([&] { return details().getGateOn().getToggleState(); }, 10000));
    // The threshold must arrive within 0.6 of -30 and the slider must show the same step as the
    // parameter.
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (ch.dyn->thr->getValue() + 30.0f) < 0.6f; }, 10000));
    EXPECT_TRUE (pumpUntil ([&] { return (int) details().getCompThreshold().getMainSlider().getValue() == ch.dyn->thr->getStep(); }));
    Cdyngraph expected;
    expected.setSize (100, 100);
    // A 100 by 100 reference graph is recomputed on each poll and must produce the same curve as
    // the page's graph.
    EXPECT_TRUE (pumpUntil ([&] { expected.computeCompressor (2); return details().getCompGraph().getCurve() == expected.getCurve(); }));

    // Pictures: the input with running meters, a bus, and a bus's EQ tabs.
    EXPECT_TRUE (pumpUntil ([&] { return ! details().getInputField().getMeter().getBar (0).getLitArea().isEmpty(); }, 10000));
    pumpFor (300);
    EXPECT_TRUE (writePng (page(), "channel-page-input.png"));

    local().chan->selidx->setStep (21);
    ASSERT_TRUE (pumpUntil ([&] { return details().getChannel() == 21; }, 2000));
    pumpFor (300);
    EXPECT_TRUE (writePng (page(), "channel-page-bus.png"));

    // Bus 1 gets three EQ tabs, as bus 2 does offline.
    click (*page().getTabs().getTabbedButtonBar().getTabButton (FaderSection::eqTab));
    auto& eq = *dynamic_cast<ChannelEq*> (page().getChannelPage (FaderSection::eqTab));
    EXPECT_EQ (eq.getTabs().getNumTabs(), 3);
    pumpFor (200);
    EXPECT_TRUE (writePng (page(), "channel-eq-bus.png"));

    // Restores the mixer's gate and insert; the reply is not checked.
    runCli ({ "set", "/ch/03/gate/on", "OFF", "/ch/03/insert/sel", "OFF" });
}
#endif
