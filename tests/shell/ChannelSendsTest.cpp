// The "Sends" and "Main" tabs: tap clicks with and without the link switch in
// both views, the sub-group swap, linked bus pairs, the layout per channel
// kind and the group buttons, offline in the editor's main window with mouse
// events sent through its peer; and end to end against the simulated mixer
// with a second client.

#include "tests/shell/EndToEndSupport.h"

#include "views/channel/ChannelOutput.h"
#include "views/channel/ChannelSends.h"
#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/Cconfig.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace shelltest;

namespace
{
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    Cchannel& strip (int k) { return *root().strips[k]; }
    // Both indices are 0-based and every pointer on the way is dereferenced unchecked.
    Cparam& tapOf (int channel, int send) { return *strip (channel).mix->sends[send]->tap; }

    constexpr int numSources = ChannelSends::numSources;
    // Tap steps as the tests use them: the second client reads pre as "PRE", post as "POST" and
    // group as "GRP".
    constexpr int pre = 3, post = 4, group = 5;

    using Mouse = PeerInput;

    /** The editor's main window (offline, or connected by the end-to-end
        fixture) with the fader section's pages at hand. */
    struct PagesAccess
    {
        // Holds only a reference; the editor must be alive by the time any member function is
        // called.
        explicit PagesAccess (Editor& e) : editor (e) {}

        FaderSection& section() { return editor.content().getMixerPage(); }
        ChannelSends& sends() { return *dynamic_cast<ChannelSends*> (section().getChannelPage (FaderSection::sendsTab)); }
        ChannelOutput& output() { return *dynamic_cast<ChannelOutput*> (section().getChannelPage (FaderSection::mainTab)); }

        /** Selects a channel and waits until the page in front has it. */
        void select (int channel)
        {
            // What counts as ready depends on the tab in front: the sends page must show the
            // channel, except for 31, where the sends page does not follow; the main page must
            // show the channel; any other tab is ready at once.
            local().chan->selidx->setStep (channel);
            pumpUntil ([&]
            {
                const int tab = section().getCurrentTab();
                return tab == FaderSection::sendsTab ? sends().getChannel() == channel || channel == 31
                     : tab == FaderSection::mainTab  ? output().getChannel() == channel
                                                     : true;
            }, 5000);
            pumpFor (30);
        }

        Editor& editor;
    };

    // Writes the same tap step for one send on every source channel.
    void setAllTaps (int send, int value)
    {
        for (int c = 0; c < numSources; ++c)
            tapOf (c, send).setStep (value);
    }

    class SendsPages : public ::testing::Test, public PagesAccess
    {
    protected:
        // PagesAccess is a base, so it binds to ownEditor before that member is constructed; only
        // the reference is stored, and it is first used in SetUp.
        SendsPages() : PagesAccess (ownEditor) {}

        // Each test starts on the sends tab with channel 0 selected.
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            editor.getWindow().toFront (true);
            section().selectTab (FaderSection::sendsTab);
            select (0);
        }

        // Puts back the state the tests assume at the start: all taps post-fader, no linked bus
        // pairs, the link preference on and channel 0 selected.
        void TearDown() override
        {
            for (int k = 0; k < ChannelSends::numSends; ++k)
                setAllTaps (k, post);
            for (auto* l : root().config->buslink)
                l->setStep (0);
            root().localprefs->sendslink->setStep (1);
            local().chan->selidx->setStep (0);
            pumpFor (100);
        }

        /** Waits until the page has heard of the last local changes. */
        void settle() { pumpFor (60); }

        PrivateDataFolder data;
        Editor ownEditor;
    };
}

//==============================================================================
TEST_F (SendsPages, TapClicksReachOneOrAllChannelsByTheLinkSwitch)
{
    struct Row
    {
        const char* name;
        bool link;
        int shown;     // the selected channel
        int column;    // 1-based, as the radio groups
        int tap;
        int send;      // the send whose taps the click writes
        int onlyOn;    // with the link off: the one channel written
    };
    // In the channel view the column is the send (column 2 is send index 1) and the link-off write
    // lands on the shown channel; in the bus view of channel 23 the send is 23 - 21 = 2 and column
    // 8 is channel 7; for 28 the send is 7.
    const Row rows[] = {
        { "channel view, link on",  true,  3,  2, pre,  1, -1 },
        { "channel view, link off", false, 3,  2, pre,  1, 3 },
        { "bus view, link on",      true,  23, 8, pre,  2, -1 },
        { "bus view, link off",     false, 23, 8, pre,  2, 7 },
        { "effect send, link on",   true,  28, 1, 1,    7, -1 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // The send under test is set to post-fader on every channel first, so any channel not
        // written still reads post.
        setAllTaps (row.send, post);
        root().localprefs->sendslink->setStep (row.link ? 1 : 0);
        select (row.shown);
        settle();
        ASSERT_TRUE (sends().isVisible());
        auto& button = sends().getTapButton (row.column, row.tap);
        ASSERT_TRUE (button.isShowing());
        {
            Mouse m (sends());
            m.click (button);
        }
        settle();
        // With the link on every source channel takes the tap; with it off only the one channel
        // does and the rest stay post.
        for (int c = 0; c < numSources; ++c)
        {
            const bool written = row.onlyOn < 0 || c == row.onlyOn;
            EXPECT_EQ (tapOf (c, row.send).getStep(), written ? row.tap : post) << "channel " << c;
        }
        // Every column shows what its parameter holds.
        if (sends().isBusView())
        {
            for (int c = 0; c < numSources; ++c)
                EXPECT_TRUE (sends().getTapButton (c + 1, tapOf (c, row.send).getStep()).getToggleState()) << "column " << c + 1;
        }
        EXPECT_EQ (sends().affectedText(), row.link ? "all channels" : "selected chn.");
    }
}

TEST_F (SendsPages, EffectSendsHaveFiveTapsAndBusesSix)
{
    // Channel 4 is shown in the channel view, where columns beyond the sends are hidden.
    select (4);
    settle();
    for (int k = 1; k <= ChannelSends::numSends; ++k)
    {
        // Bus sends show every tap; effect sends show only the first numEffectTaps.
        const bool bus = k <= ChannelSends::numBusSends;
        for (int j = 0; j < ChannelSends::numTaps; ++j)
            EXPECT_EQ (sends().getTapButton (k, j).isVisible(), bus || j < ChannelSends::numEffectTaps) << k << " " << j;
    }
    for (int c = ChannelSends::numSends + 1; c <= numSources; ++c)
        EXPECT_FALSE (sends().getTapButton (c, 0).isVisible()) << "column " << c << " belongs to the bus view";

    struct Row { int shown; int rows; };
    // Bus 22 shows six tap rows per column and channel 29 five.
    for (const auto row : { Row { 22, 6 }, Row { 29, 5 } })
    {
        select (row.shown);
        settle();
        ASSERT_TRUE (sends().isBusView());
        for (int c = 1; c <= numSources; ++c)
            for (int j = 0; j < ChannelSends::numTaps; ++j)
                ASSERT_EQ (sends().getTapButton (c, j).isVisible(), j < row.rows) << row.shown << " column " << c << " row " << j;
        for (int k = 0; k < ChannelSends::numSends; ++k)
            EXPECT_EQ (sends().getDestinationName (k).isVisible(), k == row.shown - 21);
        // The bus view hides the send faders and the input field.
        EXPECT_FALSE (sends().getFader (0).isVisible());
        EXPECT_FALSE (sends().getInputField().isVisible());
    }
}

TEST_F (SendsPages, SubGroupTapSwapsTheFaderForTheSwitchAndBack)
{
    // The link is off so the tap click writes channel 4 alone.
    root().localprefs->sendslink->setStep (0);
    select (4);
    settle();
    const int k = 2;   // "Bus 3"
    ASSERT_TRUE (sends().getFader (k).isVisible());
    ASSERT_FALSE (sends().getSubGroup (k).isVisible());
    {
        Mouse m (sends());
        // Columns are 1-based, so send index 2 is column 3.
        m.click (sends().getTapButton (k + 1, group));
    }
    settle();
    EXPECT_EQ (tapOf (4, k).getStep(), group);
    EXPECT_FALSE (sends().getFader (k).isVisible());
    EXPECT_FALSE (sends().getLevelBox (k).isVisible());
    ASSERT_TRUE (sends().getSubGroup (k).isVisible());
    // The switch shown in the fader's place is bound to this send's group switch.
    EXPECT_EQ (sends().getSubGroup (k).getParam(), strip (4).mix->sends[k]->grpon);

    // The switch is the send's group switch.
    const int before = strip (4).mix->sends[k]->grpon->getStep();
    {
        Mouse m (sends());
        m.click (sends().getSubGroup (k));
    }
    settle();
    // Only a change is checked, not its direction.
    EXPECT_NE (strip (4).mix->sends[k]->grpon->getStep(), before);

    {
        Mouse m (sends());
        // A post-fader tap brings the fader and level box back and hides the switch.
        m.click (sends().getTapButton (k + 1, post));
    }
    settle();
    EXPECT_TRUE (sends().getFader (k).isVisible());
    EXPECT_TRUE (sends().getLevelBox (k).isVisible());
    EXPECT_FALSE (sends().getSubGroup (k).isVisible());
}

TEST_F (SendsPages, LinkedBusPairsShowTheirPanBarAndLinkIcon)
{
    select (4);
    settle();
    for (int j = 0; j < 3; ++j)
    {
        EXPECT_FALSE (sends().getPanBar (j).isVisible());
        EXPECT_FALSE (sends().showsPairLink (j));
    }
    // Pair index 1 links buses 3 and 4, so only the second pan bar and link icon may appear.
    root().config->buslink[1]->setStep (1);   // buses 3 and 4
    settle();
    EXPECT_FALSE (sends().getPanBar (0).isVisible());
    ASSERT_TRUE (sends().getPanBar (1).isVisible());
    EXPECT_TRUE (sends().showsPairLink (1));
    // The pair's bar is bound to the pan of send index 2, bus 3's send.
    EXPECT_EQ (sends().getPanBar (1).getParam(), strip (4).mix->sends[2]->pan);

    // A double-click puts the shared pan back to the middle.
    auto& pan = *strip (4).mix->sends[2]->pan;
    pan.setStep (10);
    settle();
    {
        Mouse m (sends());
        m.doubleClick (sends().getPanBar (1));
    }
    settle();
    // Integer division: the middle position is half of numPositions, rounded down.
    EXPECT_EQ (pan.getStep(), pan.numPositions() / 2);

    root().config->buslink[1]->setStep (0);
    settle();
    EXPECT_FALSE (sends().getPanBar (1).isVisible());
    EXPECT_FALSE (sends().showsPairLink (1));
}

TEST_F (SendsPages, MainHidesThePageAndABusHighlightsTheLastInputShown)
{
    select (6);
    settle();
    // The last shown channel is static, so it is read without an instance.
    EXPECT_EQ (ChannelSends::getLastShownChannel(), 6);

    select (22);   // bus 2
    settle();
    ASSERT_TRUE (sends().isVisible());
    ASSERT_TRUE (sends().isBusView());
    EXPECT_EQ (ChannelSends::getLastShownChannel(), 6) << "the bus view keeps the last channel";
    // Pixels are sampled at x = 47 × column + 40, y 50: column 6 at x 322, its neighbours at 275
    // and 369.
    const auto picture = sends().createComponentSnapshot (sends().getLocalBounds());
    const auto at = [&] (int column) { return picture.getPixelAt (47 * column + 40, 50).getARGB(); };
    // Column 6 must carry one exact colour and columns 5 and 7 another.
    EXPECT_EQ (at (6), 0xff3e3e3eu) << "the column of the last channel stands out";
    EXPECT_EQ (at (5), 0xff111111u);
    EXPECT_EQ (at (7), 0xff111111u);

    // Channel 31 hides the sends page and becomes the last shown channel.
    select (31);
    settle();
    EXPECT_FALSE (sends().isVisible());
    EXPECT_EQ (ChannelSends::getLastShownChannel(), 31);
}

TEST_F (SendsPages, LinkSwitchFollowsThePreferenceAndWritesIt)
{
    select (2);
    settle();
    auto& link = *root().localprefs->sendslink;
    // The link preference starts on, as TearDown leaves it, and the switch must show that.
    ASSERT_EQ (link.getStep(), 1);
    EXPECT_TRUE (sends().getLinkSwitch().getToggleState());
    {
        Mouse m (sends());
        // One click writes the preference off and the text changes to the single-channel form.
        m.click (sends().getLinkSwitch());
    }
    settle();
    EXPECT_EQ (link.getStep(), 0);
    EXPECT_FALSE (sends().getLinkSwitch().getToggleState());
    EXPECT_EQ (sends().affectedText(), "selected chn.");
}

//==============================================================================
TEST_F (SendsPages, MainPageShowsWhatEachChannelKindHas)
{
    // The main tab is put in front before selecting, so select waits for the output page.
    section().selectTab (FaderSection::mainTab);
    struct Row
    {
        const char* name;
        int channel;
        bool assign, pan, automix, groups;
        const char* panCaption;   // nullptr: no pan caption
    };
    const Row rows[] = {
        { "input",       2,  true,  true,  true,  true,  "Panorama" },
        { "return",      17, true,  true,  false, true,  "Panorama" },
        { "bus",         22, true,  true,  false, true,  "Panorama" },
        { "effect send", 28, false, false, false, true,  nullptr },
        { "main",        31, false, true,  false, false, "Balance" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        select (row.channel);
        auto& out = output();
        ASSERT_TRUE (out.isVisible());
        EXPECT_EQ (out.getMainAssign().isVisible(), row.assign);
        EXPECT_EQ (out.getPanBar().isVisible(), row.pan);
        EXPECT_EQ (out.getPanBox().isVisible(), row.pan);
        EXPECT_EQ (out.getAutomix (0).isVisible(), row.automix);
        EXPECT_EQ (out.getWeightFader().isVisible(), row.automix);
        EXPECT_EQ (out.getReductionMeter().isVisible(), row.automix);
        for (int k = 0; k < ChannelOutput::numGroups; ++k)
        {
            EXPECT_EQ (out.getDcaButton (k).isVisible(), row.groups);
            EXPECT_EQ (out.getMuteButton (k).isVisible(), row.groups);
        }
        const auto captions = out.captions();
        EXPECT_EQ (captions.contains ("Balance"), row.panCaption != nullptr && juce::String (row.panCaption) == "Balance");
        EXPECT_EQ (captions.contains ("Panorama"), row.panCaption != nullptr && juce::String (row.panCaption) == "Panorama");
        // "Main Output" is shown below channel 27 and on 31, so the effect send 28 has none.
        EXPECT_EQ (captions.contains ("Main Output"), row.channel < 27 || row.channel == 31);
        EXPECT_EQ (captions.contains ("Auto Mix"), row.automix);
        if (row.pan)
        {
            // Where there is a pan bar, it is bound to the channel's own pan.
            EXPECT_EQ (out.getPanBar().getParam(), strip (row.channel).mix->pan);
        }
    }
}

TEST_F (SendsPages, GroupButtonsFollowTheClickRules)
{
    section().selectTab (FaderSection::mainTab);
    select (5);
    auto& ch = strip (5);
    struct Row
    {
        const char* name;
        Cparam* param;
        int before;
        // A std::function so output() is looked up when the row is clicked, not when the table is
        // built.
        std::function<juce::Button&()> button;
        int after;
    };
    // The rows run in order and each sets its own start value: DCA buttons leave only the clicked
    // bit (0b0110 → 0b0001) or clear it; mute buttons toggle one bit (0b0011 + mute 3 → 0b0111,
    // then mute 1 → 0b0110); automix steps are 0 for none, 1 for X and 2 for Y.
    const Row rows[] = {
        { "DCA 1 leaves the other DCAs", ch.grp->dca, 0b0110, [&]() -> juce::Button& { return output().getDcaButton (0); }, 0b0001 },
        { "DCA 1 again leaves none",     ch.grp->dca, 0b0001, [&]() -> juce::Button& { return output().getDcaButton (0); }, 0 },
        { "mute 3 keeps 1 and 2",        ch.grp->mute, 0b0011, [&]() -> juce::Button& { return output().getMuteButton (2); }, 0b0111 },
        { "mute 1 toggles off",          ch.grp->mute, 0b0111, [&]() -> juce::Button& { return output().getMuteButton (0); }, 0b0110 },
        { "automix X",                   ch.automix->group, 0, [&]() -> juce::Button& { return output().getAutomix (0); }, 1 },
        { "automix X again",             ch.automix->group, 1, [&]() -> juce::Button& { return output().getAutomix (0); }, 0 },
        { "automix Y from X",            ch.automix->group, 1, [&]() -> juce::Button& { return output().getAutomix (1); }, 2 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        row.param->setStep (row.before);
        settle();
        {
            Mouse m (output());
            m.click (row.button());
        }
        settle();
        EXPECT_EQ (row.param->getStep(), row.after);
    }
    // After the last rows mute holds 0b0110 and automix Y, so mutes 2 and 3 and the Y button must
    // be on.
    for (int k = 0; k < ChannelOutput::numGroups; ++k)
        EXPECT_EQ (output().getMuteButton (k).getToggleState(), k == 1 || k == 2) << "mute " << k + 1;
    EXPECT_TRUE (output().getAutomix (1).getToggleState());
    EXPECT_FALSE (output().getAutomix (0).getToggleState());

    // A DCA's colour recolours its button; rebinding writes nothing.
    root().dcas[1]->config->color->setStep (9);
    settle();
    EXPECT_EQ (output().getDcaButton (1).findColour (juce::TextButton::textColourOnId), juce::Colour (0xffe72d2e));
    EXPECT_EQ (output().getDcaButton (1).findColour (juce::TextButton::buttonOnColourId), juce::Colours::black);
    // Colour and group assignments go back to 0 for the following tests.
    root().dcas[1]->config->color->setStep (0);
    ch.grp->dca->setStep (0);
    ch.grp->mute->setStep (0);
    ch.automix->group->setStep (0);
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM
namespace
{
    class SendsEndToEnd : public ConnectedEditorTest, public PagesAccess
    {
    protected:
        // ConnectedEditorTest is the first base, so its editor exists before PagesAccess binds to
        // it.
        SendsEndToEnd() : ConnectedEditorTest ({}), PagesAccess (ConnectedEditorTest::editor) {}

        void TearDown() override
        {
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        /** Channel n chosen on the mixer strips and a tab clicked, with the mouse. */
        void showWithMouse (int channel, int tab)
        {
            // The mixer tab is put in front first so the strip's name field can be clicked.
            section().selectTab (FaderSection::mixerTab);
            pumpFor (50);
            Mouse m (section());
            m.click (section().getStrip (channel).getNameField());
            m.click (*section().getTabs().getTabbedButtonBar().getTabButton (tab));
            pumpFor (50);
        }

        /** The tap word of a send line read by the second client. */
        juce::String mixerTap (const juce::String& address)
        {
            // Only the third word of the line is returned; the line is read anew on each call.
            return cliWords (address)[2];
        }
    };
}

TEST_F (SendsEndToEnd, LinkedTapClickReachesEveryChannelAndTheSecondClientIsShown)
{
    setAllTaps (1, post);
    // Send index 1 is "mix/02"; the wait checks the last input and the last return before anything
    // is clicked.
    ASSERT_TRUE (pumpUntil ([&] { return mixerTap ("/ch/16/mix/02") == "POST" && mixerTap ("/rtn/4/mix/02") == "POST"; }, 10000));
    root().localprefs->sendslink->setStep (1);

    // Channel index 3 is the mixer's "/ch/04".
    showWithMouse (3, FaderSection::sendsTab);
    ASSERT_EQ (section().getCurrentTab(), (int) FaderSection::sendsTab);
    ASSERT_TRUE (pumpUntil ([&] { return sends().getChannel() == 3; }, 5000));

    // "Pre Fader" of the "Bus 2" column on channel 4, link on.
    {
        Mouse m (sends());
        m.click (sends().getTapButton (2, pre));
    }
    // With the link on, the click on column 2 must reach the first and last inputs and the
    // returns.
    for (const auto* address : { "/ch/01/mix/02", "/ch/16/mix/02", "/rtn/aux/mix/02", "/rtn/4/mix/02" })
    {
        juce::String word;
        pumpUntil ([&] { word = mixerTap (address); return word == "PRE"; }, 10000);
        EXPECT_EQ (word, "PRE") << address;
    }

    // The link switch off with the mouse; "Sub Group" of "Bus 1" reaches channel 4 alone.
    {
        Mouse m (sends());
        m.click (sends().getLinkSwitch());
        // The switch is given time to take effect before the group tap is clicked, so that tap
        // reaches channel 4 alone.
        pumpFor (50);
        m.click (sends().getTapButton (1, group));
    }
    EXPECT_TRUE (pumpUntil ([&] { return mixerTap ("/ch/04/mix/01") == "GRP"; }, 10000));
    // Channel 5 is checked once, without waiting.
    EXPECT_NE (mixerTap ("/ch/05/mix/01"), "GRP");
    EXPECT_TRUE (pumpUntil ([&] { return sends().getSubGroup (0).isVisible() && ! sends().getFader (0).isVisible(); }, 5000));

    // A level typed into the "Bus 3" box with the keyboard.
    auto& level = *strip (3).mix->sends[2]->level;
    {
        Mouse m (sends());
        m.click (sends().getLevelBox (2));
        // Ctrl+A selects the box's old text so the typed "-10" replaces it; Return commits it.
        m.press (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
        m.type ("-10");
        m.press (juce::KeyPress (juce::KeyPress::returnKey));
    }
    pumpFor (100);
    // 0.3 dB tolerance for the value after it is read back.
    EXPECT_NEAR (level.getValue(), -10.0f, 0.3f);
    const auto levelText = shownText (level);
    EXPECT_TRUE (pumpUntil ([&] { return cliWords ("/ch/04/mix/03")[0] == levelText; }, 10000)) << levelText;

    // The second client links buses 3 and 4: the second pan bar and the link icon appear.
    const auto set = runCli ({ "set", "/config/buslink", "OFF", "ON", "OFF" });
    EXPECT_FALSE (juce::String (set).startsWith ("failed")) << set;
    EXPECT_TRUE (pumpUntil ([&] { return sends().getPanBar (1).isVisible() && sends().showsPairLink (1); }, 10000));
    EXPECT_FALSE (sends().getPanBar (0).isVisible());

    // ... and moves a tap of channel 4: its button follows.
    runCli ({ "set", "/ch/04/mix/08/tap", "PREEQ" });
    EXPECT_TRUE (pumpUntil ([&] { return sends().getTapButton (8, 1).getToggleState(); }, 10000));

    pumpFor (300);
    EXPECT_TRUE (writePng (sends(), "channel-sends-input.png"));

    // Bus 2 chosen on the strips: the bus view with channel 4's column highlighted.
    local().chan->selidx->setStep (22);
    ASSERT_TRUE (pumpUntil ([&] { return sends().getChannel() == 22 && sends().isBusView(); }, 5000));
    EXPECT_EQ (ChannelSends::getLastShownChannel(), 3);
    pumpFor (300);
    EXPECT_TRUE (writePng (sends(), "channel-sends-bus2.png"));

    // Links, the first two sends' taps and the link preference are put back.
    runCli ({ "set", "/config/buslink", "OFF", "OFF", "OFF" });
    setAllTaps (0, post);
    setAllTaps (1, post);
    root().localprefs->sendslink->setStep (1);
    pumpFor (200);
}

TEST_F (SendsEndToEnd, MainPageAutomixMeterFollowsTheMixerOnlyWhileTheGroupIsEnabled)
{
    auto& ch = strip (1);
    ch.automix->group->setStep (0);
    // -6 dB weight with channel 2 alone in group X.
    ch.automix->weight->setValue (-6.0f);   // channel 2 alone in X gives way by 6 dB
    // Both automix groups are disabled by the second client before the page is opened.
    runCli ({ "set", "/config/amixenable", "OFF", "OFF" });
    ASSERT_TRUE (pumpUntil ([&] { return root().config->amixEnableX->getStep() == 0; }, 10000));

    showWithMouse (1, FaderSection::mainTab);
    ASSERT_TRUE (pumpUntil ([&] { return output().getChannel() == 1; }, 5000));
    auto& meter = output().getReductionMeter();

    // "X" clicked: the mixer hears it, but the group is not enabled.
    {
        Mouse m (output());
        m.click (output().getAutomix (0));
    }
    EXPECT_TRUE (pumpUntil ([&] { return cliWords ("/ch/02/automix")[0] == "X"; }, 10000));
    EXPECT_TRUE (output().getAutomix (0).getToggleState());
    // Sixteen values of -6 × 256, fed to the page as an automix meter record; with the group
    // disabled the meter must stay at its floor.
    std::vector<int16_t> reduction (16, (int16_t) (-6 * 256));
    output().handleChange (ChangeRecord::make ('M', 1, MeterStream::automix, reduction.data()));
    pumpFor (200);
    EXPECT_EQ (meter.getStoredValue (0), meter.getFloor()) << "a disabled group shows no reduction";

    // Enabled by the second client: the meter follows the mixer's stream 7.
    runCli ({ "set", "/config/amixenable", "ON", "OFF" });
    // Enabled by the second client, the stored value must reach -6 within 0.6.
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (meter.getStoredValue (0) + 6.0f) < 0.6f; }, 10000))
        << meter.getStoredValue (0);
    pumpFor (300);
    EXPECT_TRUE (writePng (output(), "channel-main-input-automix.png"));

    // The pan bar: dragged, then double-clicked back to the middle.
    auto& pan = *ch.mix->pan;
    {
        Mouse m (output());
        // Positions are relative to the start; the drag ends 60 px right, so the pan must end
        // above step 50.
        m.drag (output().getPanBar(), { { 30, 0 }, { 60, 0 } });
    }
    pumpFor (100);
    EXPECT_GT (pan.getStep(), 50);
    {
        Mouse m (output());
        m.doubleClick (output().getPanBar());
    }
    pumpFor (100);
    // A double-click puts the pan on step 50.
    EXPECT_EQ (pan.getStep(), 50);
    const auto panText = shownText (pan);
    // The fourth word of the second client's mix line must show the page's pan text.
    EXPECT_TRUE (pumpUntil ([&] { return cliWords ("/ch/02/mix")[3] == panText; }, 10000)) << panText;

    // Disabled again: back to the floor.
    runCli ({ "set", "/config/amixenable", "OFF", "OFF" });
    EXPECT_TRUE (pumpUntil ([&] { return meter.getStoredValue (0) == meter.getFloor(); }, 10000));

    // Channel 31 is shown only for the picture of the main page.
    local().chan->selidx->setStep (31);
    ASSERT_TRUE (pumpUntil ([&] { return output().getChannel() == 31; }, 5000));
    pumpFor (300);
    EXPECT_TRUE (writePng (output(), "channel-main-lr.png"));

    // Group and weight go back to their defaults for the following tests.
    ch.automix->group->setStep (0);
    ch.automix->weight->setValue (0.0f);
}
#endif
