// The "Gate" and "Comp" tabs: which channels show them, where their children
// sit, how auto time, the on switches, the presets and the parameters of the
// curves act on them - offline in the editor's main window, driven with the
// mouse - and end to end against the simulated mixer with a second client.

#include "tests/shell/ShellConnectSupport.h"
#include "tests/shell/PeerMouse.h"

#include "app/shell/GuiPrompter.h"
#include "views/channel/ChannelCompressor.h"
#include "views/channel/ChannelGate.h"
#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/ChangeSink.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/StripSections.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace shelltest;

namespace
{
    // Both accessors call buildModel before they read the global root, so any test or lambda may
    // use them first; each call hands back a reference to the same shared model, not to anything
    // held by the fixture.
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }
    // No range check on k; the channels used in this file run from 0 to 31, and the rows below
    // name 0–15 as inputs, 21–26 as buses 1–6 and 31 as the main strip.
    Cchannel& strip (int k) { return *root().strips[k]; }

    // The titles end in a space and are passed as they stand to findQuestion and pressButton, so
    // they must match the titles the pages give their preset questions, space included.
    const juce::String gateTitle = "Load gate preset? ";
    const juce::String compTitle = "Load compressor preset? ";
    // Opaque background colour that allPixels compares against: an area whose every pixel has this
    // value shows nothing painted over the panel, such as an absent caption.
    constexpr juce::uint32 panelColour = 0xff111111;

    /** Clicks an answer of an open question with the mouse; true once it closed. */
    bool answer (const juce::String& title, const juce::String& buttonText)
    {
        // Waits up to 5000 ms for the question to open; if it never does, no click is made and the
        // caller sees false.
        if (! pumpUntil ([&] { return GuiPrompter::findQuestion (title) != nullptr; }, 5000))
            return false;
        // Looked up again because the wait above only tested for the window; it is used as still
        // open here.
        auto* window = GuiPrompter::findQuestion (title);
        // Only direct children that are TextButtons with exactly this text count; with no match
        // the loop ends, the question stays open and false is returned.
        for (auto* child : window->getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == buttonText)
            {
                PeerMouse (*b).click (*b);
                // Success means the question can no longer be found within 5000 ms, not merely
                // that the click happened.
                const bool closed = pumpUntil ([&] { return GuiPrompter::findQuestion (title) == nullptr; }, 5000);
                pumpFor (50);   // the records of what the answer changed
                return closed;
            }
        return false;
    }

    /** Whether every pixel of an area of a page's picture has one colour. */
    bool allPixels (juce::Component& c, juce::Rectangle<int> area, juce::Colour colour)
    {
        // The second argument leaves child components out of the snapshot, so only what the
        // component paints itself is compared; an area of 46 by 18 gives 828 pixels checked.
        const auto image = c.createComponentSnapshot (area, false);
        // Full ARGB values are compared, alpha included; the first pixel that differs ends the
        // scan with false.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getARGB() != colour.getARGB())
                    return false;
        return true;
    }

    /** The editor's main window, offline. */
    class DynamicsPages : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // A fatal failure here stops the test before any window is touched.
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            // Shown and brought to the front before any PeerMouse click of the tests, then 50 ms
            // of pending messages are let run.
            editor.getWindow().toFront (true);
            pumpFor (50);
        }

        void TearDown() override
        {
            // Cancels any preset question a failed test left open, so it does not sit over the
            // next test's window.
            for (const auto& t : { gateTitle, compTitle })
                if (GuiPrompter::findQuestion (t) != nullptr)
                    GuiPrompter::pressButton (t, "Cancel");
            // The selection lives in the shared local model, not in the fixture, so it is put back
            // to channel 0 for the next test.
            local().chan->selidx->setStep (0);
            pumpFor (100);
        }

        FaderSection& section() { return editor.content().getMixerPage(); }
        // getChannelPage returns a tab's page through a base pointer; the casts give the gate and
        // compressor page types.
        ChannelGate& gate() { return *dynamic_cast<ChannelGate*> (section().getChannelPage (FaderSection::gateTab)); }
        ChannelCompressor& comp() { return *dynamic_cast<ChannelCompressor*> (section().getChannelPage (FaderSection::compTab)); }
        // Returns the common DynamicsPage base of either tab, so the shared checks (on button,
        // curves, presets, time columns) run the same way for both.
        DynamicsPage& pageOf (int tab) { return tab == FaderSection::gateTab ? (DynamicsPage&) gate() : (DynamicsPage&) comp(); }

        /** The tab clicked with the mouse, then the channel selected. */
        void show (int tab, int channel)
        {
            // The tab is clicked first and must be current at once (no pumping before the assert);
            // then the channel is set on the model and the page follows asynchronously, which the
            // wait below covers.
            PeerMouse (section()).click (*section().getTabs().getTabbedButtonBar().getTabButton (tab));
            ASSERT_EQ (section().getCurrentTab(), tab);
            local().chan->selidx->setStep (channel);
            // A failed ASSERT here only returns from show; gtest records it and the calling test
            // goes on.
            ASSERT_TRUE (pumpUntil ([&] { return pageOf (tab).getChannel() == channel; }, 5000));
            // A further 20 ms of messages after the page reports the channel.
            pumpFor (20);
        }

        // Declared before editor: members are built in declaration order and destroyed in reverse,
        // so the data folder exists for the editor's whole life.
        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (DynamicsPages, ChildrenSitAtTheirPlaces)
{
    // Only the gate tab is shown, yet the compressor rows are checked as well; their bounds rely
    // on the compressor page having been laid out while hidden.
    show (FaderSection::gateTab, 0);
    auto& g = gate();
    auto& c = comp();
    struct Row
    {
        const char* name;
        juce::Component& child;
        juce::Rectangle<int> bounds;
    };
    // Bounds are in each page's own coordinates; the input and output strips take the page height
    // less one pixel top and bottom, so a page 300 high gives them 298.
    const Row rows[] = {
        { "gate input strip",      g.getInputField(),                { 1, 1, 80, g.getHeight() - 2 } },
        { "gate output strip",     g.getOutputField(),               { 801, 1, 80, g.getHeight() - 2 } },
        { "gate on",               g.getOnButton(),                  { 100, 30, 78, 26 } },
        { "gate preset Vocal",     g.getPresetButton (3),            { 100, 200, 68, 24 } },
        { "gate mode",             g.getMode(),                      { 336, 28, 68, 90 } },
        { "gate curve",            g.getTransferCurve(),             { 215, 32, 110, 76 } },
        { "gate envelope",         g.getEnvelope(),                  { 432, 32, 156, 76 } },
        { "gate filter curve",     g.getFilterCurve(),               { 622, 32, 156, 76 } },
        { "gate threshold",        g.getThreshold(),                 { 208, 160, 42, 114 } },
        { "gate threshold box",    g.getThresholdBox(),              { 208, 144, 62, 17 } },
        { "gate reduction",        g.getReduction(),                 { 260, 169, 42, 102 } },
        { "gate range",            g.getRange().fader,               { 310, 160, 32, 114 } },
        { "gate range scale",      g.getRange().scale,               { 310, 164, 47, 106 } },
        { "gate range box",        g.getRange().box,                 { 305, 144, 62, 17 } },
        { "gate hold box",         g.getHold().box,                  { 492, 144, 59, 17 } },
        { "gate release",          g.getRelease().fader,             { 550, 160, 32, 114 } },
        { "gate filter type box",  g.getFilterType().box,            { 648, 144, 42, 17 } },
        { "gate frequency scale",  g.getFilterFrequency().scale,     { 700, 164, 32, 106 } },
        { "gate filter on",        g.getFilterOn(),                  { 620, 114, 43, 24 } },
        { "gate key source",       g.getKeySource(),                 { 712, 114, 68, 24 } },
        { "comp on",               c.getOnButton(),                  { 100, 30, 78, 26 } },
        { "comp knee",             c.getKnee(),                      { 334, 20, 43, 96 } },
        { "comp mode",             c.getMode(),                      { 213, 116, 124, 18 } },
        { "comp envelope group",   c.getEnvelopeMode(),              { 386, 30, 43, 38 } },
        { "comp detector",         c.getDetector(),                  { 386, 74, 43, 38 } },
        { "comp auto time",        c.getAutoTime(),                  { 470, 114, 78, 24 } },
        { "comp threshold",        c.getThreshold(),                 { 186, 160, 42, 114 } },
        { "comp threshold box",    c.getThresholdBox(),              { 190, 144, 62, 17 } },
        { "comp reduction",        c.getReduction(),                 { 232, 169, 40, 102 } },
        { "comp ratio box",        c.getRatio().box,                 { 280, 144, 42, 17 } },
        { "comp mix",              c.getMix().fader,                 { 330, 160, 32, 114 } },
        { "comp mix box",          c.getMix().box,                   { 326, 144, 46, 17 } },
        { "comp gain box",         c.getGain().box,                  { 375, 144, 54, 17 } },
        { "comp attack box",       c.getAttack().box,                { 440, 144, 52, 17 } },
        { "comp frequency box",    c.getFilterFrequency().box,       { 695, 144, 62, 17 } },
    };
    // EXPECT keeps going after a mismatch, so one run reports every misplaced child by its row
    // name.
    for (const auto& row : rows)
        EXPECT_EQ (row.child.getBounds(), row.bounds) << row.name;
}

TEST_F (DynamicsPages, EachChannelKindShowsItsPagesAndKeySources)
{
    struct Row
    {
        const char* name;
        int channel;
        bool gateShown, compShown, compKeySource;
    };
    // Each row gives a channel index with whether the gate page shows, whether the compressor page
    // shows, and whether the compressor offers a key source.
    const Row rows[] = {
        { "input 1",      0,  true,  true,  true },
        { "input 16",     15, true,  true,  true },
        { "aux return",   16, false, false, false },
        { "fx return 2",  18, false, false, false },
        { "bus 1",        21, false, true,  true },
        { "bus 6",        26, false, true,  true },
        { "effect send",  27, false, false, false },
        { "main",         31, false, true,  false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // The gate tab is clicked even for channels without a gate; show still waits for the
        // hidden page to report the channel, so the page follows the selection whether visible or
        // not.
        show (FaderSection::gateTab, row.channel);
        EXPECT_EQ (gate().isVisible(), row.gateShown);
        if (row.gateShown)
        {
            // Wherever the gate page shows, its key source shows too.
            EXPECT_TRUE (gate().getKeySource().isVisible());
        }
        show (FaderSection::compTab, row.channel);
        EXPECT_EQ (comp().isVisible(), row.compShown);
        if (row.compShown)
        {
            // The main strip (31) shows the compressor without a key source, unlike the inputs and
            // buses.
            EXPECT_EQ (comp().getKeySource().isVisible(), row.compKeySource);
            // The "KeySrc" caption sits between the filter switch and the box.
            EXPECT_EQ (allPixels (comp(), { 665, 118, 46, 18 }, juce::Colour (panelColour)), ! row.compKeySource);
        }
    }

    struct Item
    {
        int index;
        const char* gateText;
        const char* compText;
    };
    // Index 0 is "Self", 1 to 16 are the channels and 17 on the buses; the gate words channels as
    // "Chan" and the compressor as "Chn".
    const Item items[] = { { 0, "Self", "Self" }, { 1, "Chan 01", "Chn 01" }, { 16, "Chan 16", "Chn 16" },
                           { 17, "Bus 01", "Bus 01" }, { 22, "Bus 06", "Bus 06" } };
    // Both lists hold numKeySources items after the loop ends on the main strip, whatever the
    // channel kind.
    EXPECT_EQ (gate().getKeySource().getNumItems(), DynamicsPage::numKeySources);
    EXPECT_EQ (comp().getKeySource().getNumItems(), DynamicsPage::numKeySources);
    for (const auto& item : items)
    {
        EXPECT_EQ (gate().getKeySource().getItemText (item.index), item.gateText) << item.index;
        EXPECT_EQ (comp().getKeySource().getItemText (item.index), item.compText) << item.index;
    }
}

TEST_F (DynamicsPages, AutoTimeHidesTheTimeControlsAndLeavesTheEnvelopeBoxBlack)
{
    // Auto time is set off on the model before the page shows, so the page starts with its time
    // controls; the loop then clicks on and off, ending where it began.
    auto& dyn = *strip (2).dyn;
    dyn.autoTime->setStep (0);
    show (FaderSection::compTab, 2);
    auto& c = comp();
    // Taken while the envelope is visible, so the same area can be tested after it hides.
    const auto envelopeArea = c.getEnvelope().getBounds();
    // Area under the attack column where the page paints the "Attack" caption; before any click it
    // must hold more than panel colour.
    const juce::Rectangle<int> attackCaption { 440, 274, 50, 18 };
    ASSERT_TRUE (c.getEnvelope().isVisible());
    ASSERT_FALSE (allPixels (c, attackCaption, juce::Colour (panelColour)));

    // Order matters: the first click turns auto time on (step 1), the second turns it off again
    // (step 0).
    for (const bool on : { true, false })
    {
        SCOPED_TRACE (on ? "auto time on" : "auto time off again");
        PeerMouse (c).click (c.getAutoTime());
        ASSERT_TRUE (pumpUntil ([&] { return c.isAutoTime() == on; }, 5000));
        // The click must reach the model as well as the page's own state.
        EXPECT_EQ (dyn.autoTime->getStep(), on ? 1 : 0);
        EXPECT_TRUE (c.getAutoTime().getToggleState() == on);
        for (auto* column : { &c.getAttack(), &c.getHold(), &c.getRelease() })
        {
            EXPECT_EQ (column->fader.isVisible(), ! on);
            EXPECT_EQ (column->scale.isVisible(), ! on);
            EXPECT_EQ (column->box.isVisible(), ! on);
        }
        EXPECT_EQ (c.getEnvelopeMode().isVisible(), ! on);
        EXPECT_EQ (c.getEnvelope().isVisible(), ! on);
        // The detector group and the ratio column stay shown in both states.
        EXPECT_TRUE (c.getDetector().isVisible());
        EXPECT_TRUE (c.getRatio().isShown());
        // With auto time on, the page itself paints the whole envelope area black and drops the
        // caption, leaving panel colour there.
        EXPECT_EQ (allPixels (c, envelopeArea, juce::Colours::black), on) << "the envelope area";
        EXPECT_EQ (allPixels (c, attackCaption, juce::Colour (panelColour)), on) << "the \"Attack\" caption";
    }
}

TEST_F (DynamicsPages, TheOnSwitchRecoloursTheCurveWithoutMovingIt)
{
    struct Row
    {
        // The on parameter is reached through a lambda so it is read from the model at the moment
        // of each check.
        int tab;
        std::function<Cparam*()> on;
    };
    const Row rows[] = {
        { FaderSection::gateTab, [] { return strip (1).gate->on; } },
        { FaderSection::compTab, [] { return strip (1).dyn->on; } },
    };
    for (const auto& row : rows)
    {
        // tabNames is indexed by the tab number, so the trace names the tab under test.
        SCOPED_TRACE (FaderSection::tabNames()[row.tab]);
        // Forced on before the page shows, so the curve starts in the on colour.
        row.on()->setStep (1);
        show (row.tab, 1);
        auto& page = pageOf (row.tab);
        // The curve points are copied so the shape after the click can be compared with them.
        const auto shape = page.getTransferCurve().getCurve();
        ASSERT_FALSE (shape.empty());
        EXPECT_EQ (page.getTransferCurve().getCurveColour(), juce::Colour (DynamicsPage::curveOnColour));

        PeerMouse (page).click (page.getOnButton());
        // First the model step drops to 0, then the button's toggle follows it.
        ASSERT_TRUE (pumpUntil ([&] { return row.on()->getStep() == 0; }, 5000));
        EXPECT_TRUE (pumpUntil ([&] { return ! page.getOnButton().getToggleState(); }, 5000));
        EXPECT_FALSE (page.getOnButton().getToggleState());
        EXPECT_EQ (page.getTransferCurve().getCurveColour(), juce::Colour (DynamicsPage::curveOffColour));
        // Switching off changes only the colour; the point list must stay equal.
        EXPECT_EQ (page.getTransferCurve().getCurve(), shape) << "the shape stays";
    }
}

TEST_F (DynamicsPages, GraphsAndControlsFollowTheirParameters)
{
    struct Row
    {
        const char* name;
        int tab;
        std::function<Cparam*()> param;
        int step;
    };
    // One channel for every row, and nothing resets the parameters between rows, so each row sees
    // the values the earlier rows left.
    const int channel = 6;
    const Row rows[] = {
        { "gate threshold",     FaderSection::gateTab, [] { return strip (channel).gate->thr; },          40 },
        { "gate range",         FaderSection::gateTab, [] { return strip (channel).gate->range; },        37 },
        { "gate mode Ducker",   FaderSection::gateTab, [] { return strip (channel).gate->mode; },         4 },
        { "gate attack",        FaderSection::gateTab, [] { return strip (channel).gate->attack; },       90 },
        { "gate filter on",     FaderSection::gateTab, [] { return strip (channel).gate->filter->on; },   1 },
        { "gate filter type",   FaderSection::gateTab, [] { return strip (channel).gate->filter->type; }, 3 },
        { "gate filter f",      FaderSection::gateTab, [] { return strip (channel).gate->filter->f; },    50 },
        { "comp threshold",     FaderSection::compTab, [] { return strip (channel).dyn->thr; },           60 },
        { "comp ratio",         FaderSection::compTab, [] { return strip (channel).dyn->ratio; },         9 },
        { "comp knee",          FaderSection::compTab, [] { return strip (channel).dyn->knee; },          5 },
        { "comp mode Exp",      FaderSection::compTab, [] { return strip (channel).dyn->mode; },          1 },
        { "comp release",       FaderSection::compTab, [] { return strip (channel).dyn->release; },       10 },
        { "comp filter off",    FaderSection::compTab, [] { return strip (channel).dyn->filter->on; },    0 },
        { "comp filter f",      FaderSection::compTab, [] { return strip (channel).dyn->filter->f; },     150 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        show (row.tab, channel);
        auto& page = pageOf (row.tab);
        // Set on the model directly; the page learns of it only through the change queue, hence
        // the wait below.
        row.param()->setStep (row.step);

        // Reference graphs are built by fresh objects of the page's sizes from the same model
        // state, and the page must match them exactly.
        Cdyngraph curve;
        curve.setSize (page.getTransferCurve().getWidth(), page.getTransferCurve().getHeight());
        if (row.tab == FaderSection::gateTab)
            curve.computeGate (channel);
        else
            curve.computeCompressor (channel);
        auto* filter = row.tab == FaderSection::gateTab ? strip (channel).gate->filter : strip (channel).dyn->filter;
        CenvCurve reference;
        reference.setSize (page.getFilterCurve().getWidth(), page.getFilterCurve().getHeight());
        reference.setFilter (filter->type->getStep(), filter->f->getValue());
        // The page hears of the change through the change queue.
        EXPECT_TRUE (pumpUntil ([&]
        {
            // All three must agree before the wait ends, since each graph or switch may update at
            // a different moment.
            return page.getTransferCurve().getCurve() == curve.getCurve()
                && page.getFilterCurve().markerX() == reference.markerX()
                && page.getFilterOn().getToggleState() == (filter->on->getStep() == 1);
        }, 5000));
        pumpFor (20);
        EXPECT_EQ (page.getTransferCurve().getCurve(), curve.getCurve());

        // Only the first and last x positions of the envelope shape are compared with the
        // reference.
        CtimeCurve::Shape shown, expected;
        ASSERT_TRUE (page.getEnvelope().currentShape (shown));
        auto* attack = row.tab == FaderSection::gateTab ? strip (channel).gate->attack : strip (channel).dyn->attack;
        auto* hold = row.tab == FaderSection::gateTab ? strip (channel).gate->hold : strip (channel).dyn->hold;
        auto* release = row.tab == FaderSection::gateTab ? strip (channel).gate->release : strip (channel).dyn->release;
        expected = CtimeCurve::shapeFor (page.getEnvelope().getWidth(), page.getEnvelope().getHeight(),
                                         attack->getStep(), hold->getStep(), release->getStep());
        EXPECT_EQ (shown.x0, expected.x0);
        EXPECT_EQ (shown.x3, expected.x3);

        // The filter line colour follows the filter's on step: the on colour for step 1, the off
        // colour otherwise.
        EXPECT_EQ (page.getFilterCurve().getLineColour(),
                   juce::Colour (filter->on->getStep() == 1 ? DynamicsPage::filterOnColour : DynamicsPage::filterOffColour));
        EXPECT_EQ (page.getFilterCurve().markerX(), reference.markerX());
        EXPECT_DOUBLE_EQ (page.getFilterCurve().levelAt (1000.0), reference.levelAt (1000.0));
        EXPECT_EQ (page.getFilterOn().getToggleState(), filter->on->getStep() == 1);

        // The bound control of the parameter shows the new step (the filter switch is checked above).
        auto controlShows = [&]
        {
            Cparam* p = row.param();
            for (auto* column : { &page.getAttack(), &page.getHold(), &page.getRelease(), &page.getFilterType(), &page.getFilterFrequency() })
                if (column->fader.getParam() == p)
                    return (int) column->fader.getValue() == row.step && column->box.getText() == column->box.parameterText();
            if (page.getThreshold().getParam() == p)
                return (int) page.getThreshold().getMainSlider().getValue() == row.step
                    && page.getThresholdBox().getText() == page.getThresholdBox().parameterText();
            // Both pages exist whichever tab shows, so gate and compressor controls are searched
            // on every row; a parameter is bound on one page only.
            if (gate().getMode().getParam() == p)
                return gate().getMode().getButton (row.step)->getToggleState();
            if (gate().getRange().fader.getParam() == p)
                return (int) gate().getRange().fader.getValue() == row.step && gate().getRange().box.getText() == gate().getRange().box.parameterText();
            // For "comp knee" with step 5, getKnee().getButton (5) must be toggled on.
            for (auto* group : { &comp().getKnee(), &comp().getMode() })
                if (group->getParam() == p)
                    return group->getButton (row.step)->getToggleState();
            if (comp().getRatio().fader.getParam() == p)
                return (int) comp().getRatio().fader.getValue() == row.step;
            return p == filter->on;
        };
        EXPECT_TRUE (pumpUntil (controlShows, 5000));
    }
}

TEST_F (DynamicsPages, RadioGroupsSetTheirParameterUnderTheMouse)
{
    struct Row
    {
        const char* name;
        int tab;
        // The group is reached through a lambda because the page reference is only taken after
        // show has switched tab and channel.
        std::function<rButton&()> group;
        int button;
        std::function<Cparam*()> param;
    };
    const Row rows[] = {
        { "gate Ducker", FaderSection::gateTab, [this]() -> rButton& { return gate().getMode(); },         4, [] { return strip (3).gate->mode; } },
        { "gate Exp 2:1", FaderSection::gateTab, [this]() -> rButton& { return gate().getMode(); },        0, [] { return strip (3).gate->mode; } },
        { "knee 3",      FaderSection::compTab, [this]() -> rButton& { return comp().getKnee(); },         3, [] { return strip (3).dyn->knee; } },
        { "Exp",         FaderSection::compTab, [this]() -> rButton& { return comp().getMode(); },         1, [] { return strip (3).dyn->mode; } },
        { "Lin",         FaderSection::compTab, [this]() -> rButton& { return comp().getEnvelopeMode(); }, 0, [] { return strip (3).dyn->env; } },
        { "RMS",         FaderSection::compTab, [this]() -> rButton& { return comp().getDetector(); },     1, [] { return strip (3).dyn->det; } },
    };
    // Auto time off keeps the envelope group shown (it hides when auto time is on), which the
    // "Lin" row clicks.
    strip (3).dyn->autoTime->setStep (0);
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // The step is first set away from the button's own: 1 for button 0, else 0, so the click
        // must change it; "gate Ducker" starts at 0 and must end at 4.
        row.param()->setStep (row.button == 0 ? 1 : 0);
        show (row.tab, 3);
        auto& button = *row.group().getButton (row.button);
        PeerMouse (button).click (button);
        EXPECT_TRUE (pumpUntil ([&] { return row.param()->getStep() == row.button; }, 5000));
        EXPECT_TRUE (button.getToggleState());
    }
}

TEST_F (DynamicsPages, PresetQuestionsActOnOkOnTheChannelAskedFor)
{
    // Installs itself as the change sink for its lifetime, counts the 'N' records and passes every
    // record on to the sink it replaced, so the pages still hear of changes.
    struct Recorder : ChangeSink
    {
        // Initialised before the constructor body runs, so it captures the sink that was in place
        // before setChangeSink (this).
        ChangeSink* previous = getChangeSink();
        std::atomic<int> local { 0 };
        Recorder() { setChangeSink (this); }
        ~Recorder() override { setChangeSink (previous); }
        void postRecord (const ChangeRecord& r, bool suppress) override
        {
            if (r.code == 'N')
                ++local;
            if (previous != nullptr)
                previous->postRecord (r, suppress);
        }
    };

    struct Row
    {
        const char* name;
        int tab;
        int channel;
        int preset;
        const char* button;
        int selectBeforeAnswer;   // -1: the selection stays
        std::function<Cparam*()> thr;
        float expectedThr;        // NAN: unchanged
    };
    // The second row changes the selection to channel 8 (index 7) while the question is open; the
    // preset must still land on channel 4 (index 3), the channel asked for.
    const Row rows[] = {
        { "gate Snare, Cancel",                FaderSection::gateTab, 3,  1, "Cancel", -1, [] { return strip (3).gate->thr; },  NAN },
        { "gate Kick, Ok after selecting 8",   FaderSection::gateTab, 3,  0, "Ok",      7, [] { return strip (3).gate->thr; },  -32.5f },
        { "comp Vocal on main, Cancel",        FaderSection::compTab, 31, 3, "Cancel", -1, [] { return strip (31).dyn->thr; }, NAN },
        { "comp Bass on bus 2, Ok",            FaderSection::compTab, 22, 2, "Ok",     -1, [] { return strip (22).dyn->thr; }, -31.0f },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Threshold step 0 before each row, so a cancelled question can be shown to leave it at 0.
        row.thr()->setStep (0);
        // Channel 8's gate threshold is kept to prove a later selection is never written by the
        // preset.
        const float thr7Before = strip (7).gate->thr->getValue();
        show (row.tab, row.channel);
        auto& page = pageOf (row.tab);
        const auto title = row.tab == FaderSection::gateTab ? gateTitle : compTitle;
        pumpFor (50);

        int localRecords = 0;
        {
            // The recorder is scoped so the previous sink is back in place before the checks
            // below.
            Recorder recorder;
            PeerMouse (page).click (page.getPresetButton (row.preset));
            ASSERT_TRUE (pumpUntil ([&] { return GuiPrompter::findQuestion (title) != nullptr; }, 5000));
            auto* question = GuiPrompter::findQuestion (title);
            EXPECT_EQ (question->getName(), title);
            EXPECT_NE (question->getChildren().size(), 0);
            bool hasOk = false, hasCancel = false;
            for (auto* child : question->getChildren())
                if (auto* b = dynamic_cast<juce::TextButton*> (child))
                {
                    hasOk = hasOk || b->getButtonText() == "Ok";
                    hasCancel = hasCancel || b->getButtonText() == "Cancel";
                }
            EXPECT_TRUE (hasOk && hasCancel);
            if (row.selectBeforeAnswer >= 0)
            {
                local().chan->selidx->setStep (row.selectBeforeAnswer);
                pumpFor (50);
            }
            // Counted after the question opened and after any selection change, so only records
            // caused by the answer are measured.
            const int before = recorder.local;
            ASSERT_TRUE (answer (title, row.button));
            localRecords = recorder.local - before;
        }
        // NaN marks the Cancel rows, where nothing may be queued and the step stays 0.
        if (std::isnan (row.expectedThr))
        {
            EXPECT_EQ (localRecords, 0) << "Cancel queues nothing";
            EXPECT_EQ (row.thr()->getStep(), 0);
        }
        else
        {
            EXPECT_GT (localRecords, 0);
            EXPECT_NEAR (row.thr()->getValue(), row.expectedThr, 0.01f);
        }
        EXPECT_EQ (strip (7).gate->thr->getValue(), thr7Before) << "the channel selected later is left alone";
    }
    // These parameters come from the presets accepted in the rows above and are checked once after
    // the loop.
    EXPECT_EQ (strip (3).gate->on->getStep(), 1);
    EXPECT_EQ (strip (3).gate->filter->type->getStep(), 3) << "HC12 of the Kick preset";
    EXPECT_EQ (strip (22).dyn->knee->getStep(), 2);
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    /** The simulated mixer and the editor's window, connected and synchronised Mixer -> PC. */
    class DynamicsEndToEnd : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The simulated mixer must report it is listening before the editor starts to connect.
            ASSERT_TRUE (sim.waitForOutput ("listening"));
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            // Connects and synchronises Mixer -> PC; the answers given are kept in answers and
            // give the model name below.
            ASSERT_TRUE (connectAndPull (editor, answers));
            const auto remembered = "Connect to " + answers.model;
            pumpFor (200);
            // A "Connect to" question for the model may follow within the 200 ms; it is cancelled
            // so it does not cover the window.
            if (GuiPrompter::findQuestion (remembered) != nullptr)
                GuiPrompter::pressButton (remembered, "Cancel");
            editor.getWindow().toFront (true);
            pumpFor (50);
        }

        void TearDown() override
        {
            if (GuiPrompter::findQuestion (gateTitle) != nullptr)
                GuiPrompter::pressButton (gateTitle, "Cancel");
            // The selection sits in the shared local model, so it is reset here for the next test.
            local().chan->selidx->setStep (0);
            pumpFor (50);
        }

        FaderSection& section() { return editor.content().getMixerPage(); }
        ChannelGate& gate() { return *dynamic_cast<ChannelGate*> (section().getChannelPage (FaderSection::gateTab)); }
        ChannelCompressor& comp() { return *dynamic_cast<ChannelCompressor*> (section().getChannelPage (FaderSection::compTab)); }

        void clickTab (int tab)
        {
            PeerMouse (section()).click (*section().getTabs().getTabbedButtonBar().getTabButton (tab));
            ASSERT_EQ (section().getCurrentTab(), tab);
        }

        // Declared first, so the simulator starts before the editor and stops after it (members
        // are destroyed in reverse order).
        ChildProgram sim { VORNA_SIM_PROGRAM, std::vector<std::string> {} };
        PrivateDataFolder data;
        Editor editor;
        Answers answers;
    };

    /** The words after the address of the line of a "get" answer that names it. */
    juce::StringArray wordsOf (const juce::String& got, const juce::String& address)
    {
        // Splits the answer into lines and each line into words on spaces, keeping a double-quoted
        // run as one word; the first line whose first word is the address wins, so "/ch/05/gate ON
        // GATE" gives { "ON", "GATE" }, and no such line gives an empty array.
        juce::StringArray lines;
        lines.addLines (got);
        for (auto& l : lines)
        {
            juce::StringArray words;
            words.addTokens (l, " ", "\"");
            words.removeEmptyStrings();
            if (! words.isEmpty() && words[0] == address)
            {
                words.remove (0);
                return words;
            }
        }
        return {};
    }
}

TEST_F (DynamicsEndToEnd, PresetThresholdAndTheSecondClientsRatioOnTheShownPages)
{
    auto& modals = *juce::ModalComponentManager::getInstance();
    // No modal window may be left open, or it would take the clicks below.
    ASSERT_TRUE (pumpUntil ([&] { return modals.getNumModalComponents() == 0; }, 5000));
    auto& ch = strip (4);

    // Channel 5 chosen on its strip, the "Gate" tab clicked, "Kick" then "Ok".
    PeerMouse (section()).click (section().getStrip (4).getNameField());
    // Clicking the strip's name field selects the channel: index 4, channel 5.
    ASSERT_EQ (local().chan->selidx->getStep(), 4);
    clickTab (FaderSection::gateTab);
    ASSERT_EQ (gate().getChannel(), 4);
    PeerMouse (gate()).click (gate().getPresetButton (0));
    ASSERT_TRUE (answer (gateTitle, "Ok"));
    ASSERT_NEAR (ch.gate->thr->getValue(), -32.5f, 0.01f);

    // The first eight words the mixer must report for the gate after the preset; the CLI is asked
    // again until it does, for up to 15 seconds.
    const juce::StringArray gateWords { "ON", "GATE", "-32.5", "60.0", "8", "12.6", "116", "SELF" };
    juce::String got;
    EXPECT_TRUE (pumpUntil ([&]
    {
        got = runCli ({ "get", "/ch/05/gate", "/ch/05/gate/filter" });
        auto words = wordsOf (got, "/ch/05/gate");
        // Drops every word past the eighth; with fewer than eight words the comparison fails and
        // the next round asks again.
        words.removeRange (gateWords.size(), words.size());
        return words == gateWords;
    }, 15000)) << got;
    const auto filterWords = wordsOf (got, "/ch/05/gate/filter");
    ASSERT_GE (filterWords.size(), 3) << got;
    EXPECT_EQ (filterWords[0], "ON");
    EXPECT_EQ (filterWords[1], "HC12");
    // The printed frequency is compared with a tolerance of 1.5 rather than as text.
    EXPECT_NEAR (filterWords[2].getDoubleValue(), 101.4, 1.5) << got;

    // The second client raises the threshold above the programme, so the gate reduces.
    const auto setThr = runCli ({ "set", "/ch/05/gate/thr", "0" });
    // CLI output starting with "failed" counts as a failed command.
    EXPECT_FALSE (setThr.startsWith ("failed")) << setThr;
    // "0" from the second client must bring the model threshold to its top step, and the slider
    // follows it afterwards.
    ASSERT_TRUE (pumpUntil ([&] { return ch.gate->thr->getStep() == ch.gate->thr->getMaxStep(); }, 10000))
        << "threshold " << ch.gate->thr->getValue();
    ASSERT_TRUE (pumpUntil ([&] { return (int) gate().getThreshold().getMainSlider().getValue() == ch.gate->thr->getMaxStep(); }, 5000));
    EXPECT_EQ ((int) gate().getThreshold().getMainSlider().getValue(), ch.gate->thr->getMaxStep());
    auto& reduction = gate().getReduction();
    // The reduction meter must rise more than 1 above its floor once the threshold sits above the
    // programme.
    EXPECT_TRUE (pumpUntil ([&] { return reduction.getStoredValue (0) > reduction.getFloor() + 1.0f; }, 10000))
        << "reduction " << reduction.getStoredValue (0);
    EXPECT_TRUE (pumpUntil ([&] { return gate().getThreshold().getStoredLevel (0) > gate().getThreshold().levelRestValue(); }, 10000));
    pumpFor (300);
    EXPECT_TRUE (writePng (section(), "gate-page-input.png"));

    // The second client sets ratio and knee while the "Comp" tab shows.
    clickTab (FaderSection::compTab);
    ASSERT_EQ (comp().getChannel(), 4);
    const auto set = runCli ({ "set", "/ch/05/dyn/ratio", "4.0", "/ch/05/dyn/knee", "5" });
    EXPECT_FALSE (set.startsWith ("failed")) << set;
    // The text "4.0" for the ratio lands as step 6 in the model, and the box must show the same
    // text back.
    ASSERT_TRUE (pumpUntil ([&] { return ch.dyn->ratio->getStep() == 6 && ch.dyn->knee->getStep() == 5; }, 10000));
    pumpFor (50);
    EXPECT_EQ ((int) comp().getRatio().fader.getValue(), 6);
    EXPECT_EQ (comp().getRatio().box.getText().trim(), "4.0");
    EXPECT_TRUE (comp().getKnee().getButton (5)->getToggleState());
    Cdyngraph expected;
    expected.setSize (comp().getTransferCurve().getWidth(), comp().getTransferCurve().getHeight());
    // Reference curve from the model threshold, ratio step 6, knee 5 and the mode step, matching
    // what the page should draw.
    expected.computeCompressorCurve (ch.dyn->thr->getValue(), 6, 5.0f, ch.dyn->mode->getStep());
    EXPECT_EQ (comp().getTransferCurve().getCurve(), expected.getCurve());
    // A lit input meter bar shows that meter data reaches the compressor page.
    EXPECT_TRUE (pumpUntil ([&] { return ! comp().getInputField().getMeter().getBar (0).getLitArea().isEmpty(); }, 10000));
    pumpFor (300);
    EXPECT_TRUE (writePng (section(), "comp-page-input.png"));

    // The main bus with auto time on: no key source, no time controls.
    const auto setMain = runCli ({ "set", "/lr/dyn/auto", "ON" });
    EXPECT_FALSE (setMain.startsWith ("failed")) << setMain;
    // Waits for the second client's change to reach the model, then selects the main strip through
    // the model rather than with the mouse.
    ASSERT_TRUE (pumpUntil ([] { return strip (31).dyn->autoTime->getStep() == 1; }, 10000));
    local().chan->selidx->setStep (31);
    ASSERT_TRUE (pumpUntil ([&] { return comp().getChannel() == 31; }, 5000));
    // On the main strip with auto time on, the key source and the envelope are both hidden.
    EXPECT_TRUE (comp().isAutoTime());
    EXPECT_FALSE (comp().getKeySource().isVisible());
    EXPECT_FALSE (comp().getEnvelope().isVisible());
    pumpFor (300);
    EXPECT_TRUE (writePng (section(), "comp-page-main-auto.png"));
}
#endif
