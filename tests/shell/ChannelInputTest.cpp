// The "Input" tab: what each channel kind and mixer model shows, the preamp
// that feeds an input, the A/D and USB sides of one switch, the inserted
// effect and the insert questions, offline in the editor's main window with
// mouse events sent through its peer, and end to end against the simulated
// mixer with a second client.

#include "tests/shell/EndToEndSupport.h"

#include "app/controls/EffectPictures.h"
#include "app/shell/GuiPrompter.h"
#include "views/channel/ChannelInput.h"
#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/Model.h"

#include <string>
#include <vector>

using namespace shelltest;

namespace
{
    // Each accessor calls buildModel() before dereferencing the root, so the returned reference
    // exists whether or not a test has touched the model yet.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    // No range check: callers pass strip indices from 0 up to the main strip (31), and strips
    // without an insert or config leave those pointers null.
    Cchannel& strip (int k) { return *root().strips[k]; }

    // The exact window titles GuiPrompter::findQuestion and pressButton look up, so they must
    // match the questions' titles character for character.
    const juce::String overwriteTitle = "Insert position already in use!";
    const juce::String sideChainTitle = "Side-chain Effect!";

    using Mouse = PeerInput;

    // Steps of a unit's type parameter; fxTypeRow turns them into the rows that getInsertedEffect
    // and EffectPictures use.
    constexpr int stereoDelayType = 10;   // "DLY", "Stereo Delay"
    constexpr int threeTapType = 11;      // "3TAP", "3-Tap Delay"

    // Puts every insert selector on step 0 (OFF, as the inserted-effect test shows) and every
    // unit's insert switch on 1, so no slot is held and no side-chain question can come up; strips
    // whose insert is null are skipped.
    void resetInserts()
    {
        for (int s = 0; s < Cchannel::numStrips; ++s)
            if (auto* insert = strip (s).insert)
                insert->sel->setStep (0);
        for (auto* fx : root().fxunits)
            fx->insert->setStep (1);
    }

    /** How many pixels of the page at the picture's place differ from the
        effect's picture drawn on the page's panel. */
    int pixelsOffPicture (ChannelInput& page, int effect)
    {
        // The fixed place on the page where the inserted effect's picture is drawn, as large as
        // one picture.
        const juce::Rectangle<int> area { 530, 170, EffectPictures::width, EffectPictures::height };
        const auto shot = page.createComponentSnapshot (area, false);
        // Cleared to transparent, filled with the panel colour and given the picture at its
        // origin, so the two images match pixel for pixel when the page draws the same picture.
        juce::Image expected (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        {
            juce::Graphics g (expected);
            g.fillAll (juce::Colour (0xff111111));
            EffectPictures::draw (g, effect, 0, 0);
        }
        int off = 0;
        // Samples every third pixel in each direction, so the count is of sampled pixels only; the
        // tests only check for 0 or for more than 0.
        for (int y = 0; y < area.getHeight(); y += 3)
            for (int x = 0; x < area.getWidth(); x += 3)
                if (shot.getPixelAt (x, y).getARGB() != expected.getPixelAt (x, y).getARGB())
                    ++off;
        return off;
    }

    // Compares only the area both images cover (the smaller width and height), so images of
    // different sizes never read past an edge, and counts every pixel in it.
    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        int differing = 0;
        for (int y = 0; y < juce::jmin (a.getHeight(), b.getHeight()); ++y)
            for (int x = 0; x < juce::jmin (a.getWidth(), b.getWidth()); ++x)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return differing;
    }

    /** The editor's main window, offline, with the "Input" tab in front. */
    class InputPage : public ::testing::Test
    {
    protected:
        // The window is shown and brought to the front so it has a peer for the mouse events;
        // inserts are reset before the tab is chosen and channel 0 selected.
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            editor.getWindow().toFront (true);
            resetInserts();
            page().selectTab (FaderSection::inputTab);
            select (0);
        }

        // A question left open by a failed test is cancelled so the next test does not find it;
        // then model 1, each input reading the source of its own index, and selection 0 are
        // restored.
        void TearDown() override
        {
            for (const auto& t : { overwriteTitle, sideChainTitle })
                if (GuiPrompter::findQuestion (t) != nullptr)
                    GuiPrompter::pressButton (t, "Cancel");
            resetInserts();
            setModel (1);
            for (int c = 0; c < Cchannel::numInputs; ++c)
                strip (c).config->insrc->setStep (c);
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }
        // Returns the page behind the "Input" tab; the dynamic_cast result is dereferenced without
        // a null check.
        ChannelInput& input() { return *dynamic_cast<ChannelInput*> (page().getChannelPage (FaderSection::inputTab)); }

        // The timeout result of pumpUntil is ignored, so a page that never follows shows up in the
        // later expectations; the extra 30 ms lets the remaining updates arrive.
        void select (int channel)
        {
            local().chan->selidx->setStep (channel);
            pumpUntil ([&] { return input().getChannel() == channel; }, 2000);
            pumpFor (30);
        }

        // Families used here are 0 to 3; waiting for currentModelIndex makes sure the page rebuilt
        // its lists and bindings before the test reads them.
        void setModel (int family)
        {
            root().localprefs->xmodel->setStep (family);
            pumpUntil ([&] { return currentModelIndex() == family; }, 2000);
            pumpFor (30);
        }

        /** Picks an item of a box as a choice in its list does. */
        void choose (xCombobox& box, int item)
        {
            // sendNotificationSync runs the box's change handler before returning, as a user's
            // choice would; the 30 ms pump then lets any question window open.
            box.setSelectedItemIndex (item, juce::sendNotificationSync);
            pumpFor (30);
        }

        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (InputPage, EachKindAndModelShowsItsControls)
{
    // One case of channel kind, model and source with the controls the page is expected to show
    // for it.
    struct Row
    {
        const char* name;
        int model;
        int channel;
        int source;       // config/insrc of an input
        bool page;
        int headamp;      // the gain fader's preamp, -1: no gain fader
        int divisions;
        bool phantom, usb, analog, trim, insert, stereoBox;
    };
    // For example "DK12 In05 -> line preamp 17": model 3, channel 0 reading source 4, gain bound
    // to headamps[16] with a 5-division line scale and no phantom, while a mic preamp gets 6
    // divisions.
    const Row rows[] = {
        // name                                 model ch  src  page  head div  48V    USB    A/D    trim   ins    stereo
        { "DK18 input 5, In05",                 1,    4,  4,   true,  4,  6,  true,  true,  true,  true,  true,  false },
        { "DT18 input 2, In16",                 0,    1,  15,  true,  15, 6,  true,  true,  true,  true,  true,  false },
        { "DK18 source L: no gain",             1,    4,  16,  true,  -1, 6,  false, true,  true,  true,  true,  false },
        { "DK18 source R: no gain",             1,    4,  17,  true,  -1, 6,  false, true,  true,  true,  true,  false },
        { "DK18 source OFF: no gain",           1,    4,  18,  true,  -1, 6,  false, true,  true,  true,  true,  false },
        { "DK12 In05 -> line preamp 17",        3,    0,  4,   true,  16, 5,  false, false, false, false, true,  false },
        { "DK12 In04 -> mic preamp 4",          3,    0,  3,   true,  3,  6,  true,  false, false, false, true,  false },
        { "DK12 USB L: no preamp",              3,    0,  16,  true,  -1, 6,  false, false, false, false, true,  false },
        { "DK16 input 12, In12 -> preamp 20",   2,    11, 11,  true,  19, 5,  false, false, false, false, true,  false },
        { "DK18 aux return: line preamp 17",    1,    16, 0,   true,  16, 5,  false, true,  true,  true,  false, true  },
        { "DK18 effect return 2",               1,    18, 0,   true,  -1, 5,  false, true,  false, true,  false, true  },
        { "DK16 aux return hides the page",     2,    16, 0,   false, -1, 0,  false, false, false, false, false, false },
        { "DK16 effect return hides the page",  2,    17, 0,   false, -1, 0,  false, false, false, false, false, false },
        { "DK18 bus 1 hides the page",          1,    21, 0,   false, -1, 0,  false, false, false, false, false, false },
        { "DK18 effect send hides the page",    1,    27, 0,   false, -1, 0,  false, false, false, false, false, false },
        { "DK18 main hides the page",           1,    31, 0,   false, -1, 0,  false, false, false, false, false, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        setModel (row.model);
        // Only input strips have a config with a source selector; returns, buses, sends and main
        // are selected as they are.
        if (row.channel < Cchannel::numInputs)
            strip (row.channel).config->insrc->setStep (row.source);
        select (row.channel);
        auto& in = input();
        // ASSERT rather than EXPECT, because a hidden page's controls are not checked.
        ASSERT_EQ (in.isVisible(), row.page);
        if (! row.page)
            continue;

        // headamp -1 marks the sources with no preamp, and then the gain fader, its value box and
        // its scale are all hidden.
        const bool gain = row.headamp >= 0;
        EXPECT_EQ (in.getGain().isVisible(), gain);
        EXPECT_EQ (in.getGainBox().isVisible(), gain);
        EXPECT_EQ (in.getGainScale().isVisible(), gain);
        if (gain)
        {
            EXPECT_EQ (in.getGain().getParam(), root().headamps[row.headamp]->gain);
            EXPECT_EQ (in.getGainBox().getParam(), root().headamps[row.headamp]->gain);
            EXPECT_EQ (in.getGainScale().getDivisions(), row.divisions);
        }
        EXPECT_EQ (in.getPhantom().isVisible(), row.phantom);
        // Every row with phantom true also has a preamp index, so headamps[row.headamp] is never
        // read with -1.
        if (row.phantom)
            EXPECT_EQ (in.getPhantom().getParam(), root().headamps[row.headamp]->phantom);
        EXPECT_EQ (in.getCaptions().contains ("Phantom"), row.phantom);
        EXPECT_EQ (in.getUsb().isVisible(), row.usb);
        EXPECT_EQ (in.getAnalogInput().isVisible(), row.analog);
        EXPECT_EQ (in.getTrim().isVisible(), row.trim);
        EXPECT_EQ (in.getTrimBox().isVisible(), row.trim);
        EXPECT_EQ (in.getTrimScale().isVisible(), row.trim);
        EXPECT_EQ (in.getInsertBox().isVisible(), row.insert);
        EXPECT_EQ (in.getInsertOn().isVisible(), row.insert);
        EXPECT_EQ (in.getSourceBox().isVisible(), row.insert);
        // The USB source box needs both the insert group and the USB switch to be shown.
        EXPECT_EQ (in.getUsbSourceBox().isVisible(), row.insert && row.usb);
        EXPECT_EQ (in.getLowCutFrequency().isVisible(), row.insert);
        EXPECT_EQ (in.getPolarity().isVisible(), row.insert);
        EXPECT_EQ (in.getStereoUsbSourceBox().isVisible(), row.stereoBox);
        // The aux return row still passes this bound, while the effect return at channel 18 shows
        // trim controls but not the caption.
        EXPECT_EQ (in.getCaptions().contains ("USB Trim"), row.trim && row.channel <= Cchannel::firstReturn) << "effect returns: the title only";
        // The source box's item index equals the source step, which the 19-item lists of every
        // model keep.
        if (row.insert)
            EXPECT_EQ (in.getSourceBox().getSelectedItemIndex(), row.source);
    }
}

TEST_F (InputPage, SourceListsFollowTheModelAndTheChosenSourceBindsItsPreamp)
{
    setModel (3);
    select (0);
    auto& box = input().getSourceBox();
    juce::StringArray items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.add (box.getItemText (i));
    // Items 12 to 15 are placeholders, so the DK12 list keeps 19 entries and each item index still
    // equals the insrc step.
    EXPECT_EQ (items, juce::StringArray ({ "INP 01", "INP 02", "INP 03", "INP 04", "INP 05", "INP 06", "INP 07",
                                           "INP 08", "INP 09", "INP 10", "INP 11", "INP 12", "[OFF]", "[OFF]",
                                           "[OFF]", "[OFF]", "USB L", "USB R", "OFF" }));
    EXPECT_FALSE (input().getCaptions().contains ("Mic/Line"));
    EXPECT_FALSE (input().getCaptions().contains ("USB Return"));

    // Choosing In05 on a DK12 moves the gain fader to the first line preamp.
    choose (box, 4);
    EXPECT_EQ (strip (0).config->insrc->getStep(), 4);
    ASSERT_TRUE (input().getGain().isVisible());
    EXPECT_EQ (input().getGain().getParam(), root().headamps[16]->gain);
    EXPECT_EQ (input().getGainScale().getDivisions(), 5);
    EXPECT_EQ (input().getGainScale().getType(), (int) Cfaderscale::lineGain);
    EXPECT_FALSE (input().getPhantom().isVisible());
    // Lets the page finish painting before the picture is written.
    pumpFor (200);
    EXPECT_TRUE (writePng (input(), "channel-input-dk12.png"));

    // The same box object is refilled by the model change, so the reference taken above stays
    // usable.
    setModel (1);
    items.clear();
    for (int i = 0; i < box.getNumItems(); ++i)
        items.add (box.getItemText (i));
    ASSERT_EQ (items.size(), 19);
    EXPECT_EQ (items[15], "INP 16");
    EXPECT_EQ (items[16], "LINE 17");
    EXPECT_EQ (items[17], "LINE 18");
    EXPECT_EQ (items[18], "OFF");
    // Source 4 stays chosen, but on model 1 it reads mic preamp 4, so the fader must have been
    // rebound.
    EXPECT_EQ (input().getGain().getParam(), root().headamps[4]->gain) << "the model change rebinds the preamp";
    EXPECT_TRUE (input().getCaptions().contains ("Mic/Line"));
}

TEST_F (InputPage, UsbSwitchLightsOneSideAndBothTogglesWriteIt)
{
    setModel (1);
    select (4);
    // One parameter behind both buttons: step 0 lights A/D and step 1 lights USB.
    auto& rtnsw = *strip (4).preamp->rtnsw;
    rtnsw.setStep (0);
    pumpFor (30);
    auto& in = input();
    EXPECT_TRUE (in.getAnalogInput().getToggleState());
    EXPECT_FALSE (in.getUsb().getToggleState());

    // One record of the switch sets both sides.
    rtnsw.setStep (1);
    // The record is handed to the page directly, so both toggles must update within this call with
    // no pumping.
    in.handleChange (ChangeRecord::make (RecordCode::local, 0, 4, &rtnsw));
    EXPECT_TRUE (in.getUsb().getToggleState());
    EXPECT_FALSE (in.getAnalogInput().getToggleState());
    pumpFor (30);

    // Clicking either side flips the one switch.
    {
        // The Mouse object is scoped so its events are all sent before the message loop runs.
        Mouse m (in);
        m.click (in.getAnalogInput());
    }
    pumpFor (30);
    EXPECT_EQ (rtnsw.getStep(), 0);
    EXPECT_TRUE (in.getAnalogInput().getToggleState());
    EXPECT_FALSE (in.getUsb().getToggleState());
    {
        Mouse m (in);
        m.click (in.getUsb());
    }
    pumpFor (30);
    EXPECT_EQ (rtnsw.getStep(), 1);
    EXPECT_FALSE (in.getAnalogInput().getToggleState());
    // TearDown does not restore this switch, so the test puts it back on 0 itself.
    rtnsw.setStep (0);
}

TEST_F (InputPage, InsertedEffectFollowsTheSlotAndTheUnitsType)
{
    // fxunits[2] is the unit whose B slot is selector step 6, the "Fx3B" item of the insert box.
    auto& unit = *root().fxunits[2];
    unit.type->setStep (stereoDelayType);
    strip (0).insert->sel->setStep (6);   // Fx3B
    pumpFor (50);
    auto& in = input();
    const int delay = fxTypeRow (stereoDelayType);
    ASSERT_EQ (in.getInsertedEffect(), delay);
    EXPECT_STREQ (fxTypeName (delay), "Stereo Delay");
    EXPECT_EQ (in.getInsertBox().getSelectedItemIndex(), 6);
    // Zero sampled pixels differ, so the page draws exactly the delay's picture on its panel
    // colour.
    EXPECT_EQ (pixelsOffPicture (in, delay), 0);

    // The unit's new type redraws name and picture.
    unit.type->setStep (threeTapType);
    pumpFor (50);
    const int threeTap = fxTypeRow (threeTapType);
    EXPECT_EQ (in.getInsertedEffect(), threeTap);
    EXPECT_EQ (pixelsOffPicture (in, threeTap), 0);
    // The delay picture no longer matches, so the old picture was really replaced and not drawn
    // over.
    EXPECT_GT (pixelsOffPicture (in, delay), 0);

    // Another unit's type leaves it alone; OFF removes it.
    root().fxunits[0]->type->setStep (stereoDelayType);
    pumpFor (50);
    EXPECT_EQ (in.getInsertedEffect(), threeTap);
    choose (in.getInsertBox(), 0);
    EXPECT_EQ (strip (0).insert->sel->getStep(), 0);
    EXPECT_EQ (GuiPrompter::findQuestion (overwriteTitle), nullptr) << "OFF asks nothing";
    // -1 is what the page reports when no effect is inserted.
    EXPECT_EQ (in.getInsertedEffect(), -1);
    EXPECT_GT (pixelsOffPicture (in, threeTap), 0);
}

// Each row: a holder strip (21 bus 1, 31 main) takes a slot first, then channel 3 picks an item
// and the overwrite question is answered; Cancel leaves the holder and puts the chooser back on 0,
// while Overwrite clears the holder.
TEST_F (InputPage, InsertBoxAsksAsTheOverviewDoes)
{
    struct Row
    {
        const char* name;
        int holder, holderSel;
        int item;
        const char* button;   // the answer to the overwrite question; nullptr: none asked
        int expectHolder, expectChooser;
    };
    const Row rows[] = {
        { "Fx2B against bus 1, Overwrite",  21, 4, 4, "Overwrite", 0, 4 },
        { "Fx2B against bus 1, Cancel",     21, 4, 4, "Cancel",    4, 0 },
        { "Fx3A against main Fx3",          31, 3, 5, "Overwrite", 0, 5 },
        { "Fx1A, slot free",                21, 3, 1, nullptr,     3, 1 },
    };
    // Channel 3 stays selected for every row; only the inserts are reset in between.
    select (2);
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Clears the previous row's result so its slot does not raise an extra question.
        resetInserts();
        strip (row.holder).insert->sel->setStep (row.holderSel);
        pumpFor (30);
        choose (input().getInsertBox(), row.item);
        if (row.button != nullptr)
            ASSERT_TRUE (answerWithMouse (overwriteTitle, row.button));
        else
            EXPECT_EQ (GuiPrompter::findQuestion (overwriteTitle), nullptr);
        EXPECT_EQ (strip (row.holder).insert->sel->getStep(), row.expectHolder);
        EXPECT_EQ (strip (2).insert->sel->getStep(), row.expectChooser);
        EXPECT_EQ (input().getInsertBox().getSelectedItemIndex(), row.expectChooser) << "the box shows the parameter";
    }

    // A unit in send mode: "Switch to Insert mode?" switches it only on "Insert on".
    resetInserts();
    // Step 0 puts unit 2 in send mode, so picking one of its slots asks the side-chain question
    // instead of the overwrite one.
    auto& unitInsert = *root().fxunits[1]->insert;
    unitInsert.setStep (0);
    choose (input().getInsertBox(), 3);
    // Cancel keeps the chosen slot (step 3) but leaves the unit in send mode; the unit is still in
    // send mode when item 4 is picked, so the question is asked again.
    ASSERT_TRUE (answerWithMouse (sideChainTitle, "Cancel"));
    EXPECT_EQ (strip (2).insert->sel->getStep(), 3);
    EXPECT_EQ (unitInsert.getStep(), 0);
    choose (input().getInsertBox(), 4);
    ASSERT_TRUE (answerWithMouse (sideChainTitle, "Insert on"));
    EXPECT_EQ (unitInsert.getStep(), 1);
}

TEST_F (InputPage, LinkToggleNamesThePartner)
{
    select (4);
    // The toggle's image is taken on each channel of the pair, and the pair shares one link
    // parameter.
    const auto right = input().getLink().getNormalImage();
    EXPECT_EQ (input().getLink().getParam(), strip (4).link);
    select (5);
    const auto left = input().getLink().getNormalImage();
    EXPECT_EQ (input().getLink().getParam(), strip (5).link);
    EXPECT_EQ (strip (5).link, strip (4).link);
    EXPECT_GT (differingPixels (right, left), 0) << "\"R\" on the even channel, \"L\" on the odd one";
}

//==============================================================================
#ifdef VORNA_SIM_PROGRAM
namespace
{
    /** The simulated mixer of a model and the editor's window, connected and synchronised. */
    class InputEndToEnd : public ConnectedEditorTest
    {
    protected:
        // Passes the model name to the simulated mixer as a "--model" argument through the base
        // fixture.
        explicit InputEndToEnd (const char* model) : ConnectedEditorTest ({ "--model", model }) {}

        // Only the selection is restored; the simulated mixer's state is not reset here.
        void TearDown() override
        {
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        FaderSection& page() { return editor.content().getMixerPage(); }
        ChannelInput& input() { return *dynamic_cast<ChannelInput*> (page().getChannelPage (FaderSection::inputTab)); }

        /** Channel strip k chosen and the "Input" tab clicked. */
        void openInput (int k)
        {
            {
                Mouse m (page());
                m.click (page().getStrip (k).getNameField());
                m.click (*page().getTabs().getTabbedButtonBar().getTabButton (FaderSection::inputTab));
            }
            ASSERT_EQ (page().getCurrentTab(), (int) FaderSection::inputTab);
            // Waits for both the rebinding and the page being on screen, since a hidden page could
            // already report channel k.
            ASSERT_TRUE (pumpUntil ([&] { return input().getChannel() == k && input().isShowing(); }, 5000));
            pumpFor (100);
        }
    };

    // The two fixtures differ only in the model the simulated mixer starts as.
    class InputEndToEndDk18 : public InputEndToEnd
    {
    protected:
        InputEndToEndDk18() : InputEndToEnd ("DK18") {}
    };

    class InputEndToEndDk16 : public InputEndToEnd
    {
    protected:
        InputEndToEndDk16() : InputEndToEnd ("DK16") {}
    };
}

TEST_F (InputEndToEndDk18, ClicksReachTheSecondClientAndItsChangesShow)
{
    openInput (4);
    auto& in = input();
    auto& headamp = *root().headamps[4];
    // Precondition: phantom starts off, so the click below must turn it on.
    ASSERT_EQ (headamp.phantom->getStep(), 0);
    ASSERT_TRUE (in.getPhantom().isVisible());

    // Phantom clicked on channel 5: the second client reads it on.
    {
        Mouse m (in);
        m.click (in.getPhantom());
    }
    // headamps[4] is "/headamp/05" on the second client, which must read the unchanged gain text
    // followed by ON.
    EXPECT_TRUE (mixerReads ("/headamp/05", { shownText (*headamp.gain), "ON" })) << cliWords ("/headamp/05").joinIntoString (" ");
    EXPECT_TRUE (in.getPhantom().getToggleState());

    // A trim typed into its value box.
    auto& preamp = *strip (4).preamp;
    {
        Mouse m (in);
        m.click (in.getTrimBox());
        // Select-all first, so the typed "6" replaces the box's old text; return commits it.
        m.press (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        m.type ("6");
        m.press (juce::KeyPress (juce::KeyPress::returnKey));
    }
    // Waits for the parameter value, then for the second client's first preamp word to equal the
    // text the editor shows for it.
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (preamp.rtntrim->getValue() - 6.0f) < 0.01f; }, 5000))
        << preamp.rtntrim->getValue();
    const auto preampWords = [&] { return cliWords ("/ch/05/preamp"); };
    EXPECT_TRUE (pumpUntil ([&] { return preampWords()[0] == shownText (*preamp.rtntrim); }, 10000))
        << preampWords().joinIntoString (" ");

    // The second client switches the channel to its USB return: USB lights, A/D goes dark.
    ASSERT_TRUE (in.getAnalogInput().getToggleState());
    // A reply starting with "failed" is treated as a rejected set.
    const auto set = runCli ({ "set", "/ch/05/preamp/rtnsw", "ON" });
    EXPECT_FALSE (set.startsWith ("failed")) << set;
    ASSERT_TRUE (pumpUntil ([&] { return in.getUsb().getToggleState(); }, 10000));
    EXPECT_FALSE (in.getAnalogInput().getToggleState());

    // The second client puts a stereo delay on unit 3 and channel 5 on Fx3B.
    EXPECT_FALSE (runCli ({ "set", "/fx/3/type", "DLY" }).startsWith ("failed"));
    EXPECT_FALSE (runCli ({ "set", "/ch/05/insert/sel", "Fx3B" }).startsWith ("failed"));
    const int delay = fxTypeRow (stereoDelayType);
    ASSERT_TRUE (pumpUntil ([&] { return in.getInsertedEffect() == delay; }, 10000)) << in.getInsertedEffect();
    // Step 6 is "Fx3B", the same item the offline test uses.
    EXPECT_EQ (in.getInsertBox().getSelectedItemIndex(), 6);
    {
        Mouse m (in);
        m.click (in.getInsertOn());
    }
    // Clicking the insert switch must reach the mixer as ON while keeping the Fx3B slot.
    EXPECT_TRUE (mixerReads ("/ch/05/insert", { "ON", "Fx3B" })) << cliWords ("/ch/05/insert").joinIntoString (" ");
    pumpFor (300);
    EXPECT_TRUE (writePng (page(), "channel-input-insert-dk18.png"));

    // The aux return: its line preamp and the stereo USB source.
    local().chan->selidx->setStep (Cchannel::firstReturn);
    ASSERT_TRUE (pumpUntil ([&] { return in.getChannel() == Cchannel::firstReturn; }, 5000));
    EXPECT_TRUE (in.isVisible());
    // The aux return's gain is bound to headamps[16], the same line preamp as in the offline row.
    EXPECT_EQ (in.getGain().getParam(), root().headamps[16]->gain);
    EXPECT_TRUE (in.getStereoUsbSourceBox().isVisible());
    pumpFor (300);
    EXPECT_TRUE (writePng (page(), "channel-input-aux-return-dk18.png"));
}

TEST_F (InputEndToEndDk16, GainDragOnInput12ReachesLinePreamp20)
{
    // Index 2 is the DK16 family, and input 12's default source is In12, which on that model feeds
    // line preamp 20 (headamps[19]).
    ASSERT_EQ (currentModelIndex(), 2);
    ASSERT_EQ (strip (11).config->insrc->getStep(), 11) << "In12";
    openInput (11);
    auto& in = input();
    auto& gain = *root().headamps[19]->gain;
    ASSERT_EQ (in.getGain().getParam(), &gain);
    EXPECT_EQ (in.getGainScale().getDivisions(), 5);
    const int before = gain.getStep();
    {
        Mouse m (in);
        // An upward drag on the gain fader must raise the preamp's step.
        m.drag (in.getGain(), { { 0, -10 }, { 0, -30 } });
    }
    ASSERT_TRUE (pumpUntil ([&] { return gain.getStep() > before; }, 5000));
    // The value box shows the parameter's own text after the drag, so the box followed the fader.
    EXPECT_EQ (in.getGainBox().getText().trim(), in.getGainBox().parameterText().trim());
    EXPECT_TRUE (mixerReads ("/headamp/20", { shownText (gain) })) << cliWords ("/headamp/20").joinIntoString (" ");
}
#endif
