// The "FX" tab: the insert position lists and their switches, the tap
// buttons beside the effect windows' own, the type list, browser and
// picture, offline in the editor's main window, and end to end against the
// simulated mixer with a second client.

#include "tests/shell/EndToEndSupport.h"

#include "app/shell/WindowRegistry.h"
#include "link/OscSub.h"

#include "views/channel/ChannelEffect.h"
#include "views/effects/Cfxinfobox.h"
#include "views/effects/Cfxrackselect.h"
#include "views/effects/EffectUnits.h"
#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/StripSections.h"

#include <string>
#include <vector>

using namespace shelltest;

namespace
{
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Cfxunit& fx (int unit) { return *root().fxunits[unit]; }
    Cparam& sel (int strip) { return *root().strips[strip]->insert->sel; }
    Cparam& mainSel() { return *root().mainStrip->insert->sel; }

    void setType (int unit, const char* code)
    {
        const auto* codes = fxTypeCodesByValue();
        for (int v = 0; v < numFxTypes; ++v)
            if (std::string (codes[v]) == code)
                fx (unit).type->setStep (v);
    }

    void clearInserts()
    {
        for (int c = 0; c < Cchannel::numStrips; ++c)
            if (auto* ins = root().strips[c]->insert; ins != nullptr && ins->sel != nullptr)
                ins->sel->setStep (0);
        for (int u = 0; u < 4; ++u)
            fx (u).insert->setStep (1);
    }

    Cfxrackselect* findBrowser() { return callOutContent<Cfxrackselect>(); }

    /** The editor's main window, offline, with the "FX" tab in front. */
    class EffectsPage : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            clearInserts();
            pumpFor (50);
            PeerInput (section()).click (*section().getTabs().getTabbedButtonBar().getTabButton (FaderSection::fxTab));
            ASSERT_EQ (section().getCurrentTab(), (int) FaderSection::fxTab);
        }

        void TearDown() override
        {
            clearInserts();
            pumpFor (50);
        }

        /** Opens the unit's browser with "Type" and clicks a row until done()
            holds. The box closes itself when the editor loses the foreground
            (a bare X server can take it between two tests); then the user
            opens it again. The browser is looked up afresh after every pump. */
        bool pickInBrowser (int unit, int row, const std::function<bool()>& done)
        {
            for (int attempt = 0; attempt < 3; ++attempt)
            {
                raiseWindow (editor.getWindow());
                if (findBrowser() == nullptr)
                {
                    PeerInput (page()).click (page().getColumn (unit).typeButton);
                    if (! pumpUntil ([] { return findBrowser() != nullptr; }, 5000))
                        continue;
                }
                auto& table = findBrowser()->getTable();
                table.scrollToEnsureRowIsOnscreen (row);
                const auto at = table.getRowPosition (row, true).getCentre();
                PeerInput (table).clickAt (table, at);
                if (pumpUntil (done, 2000))
                    return true;
            }
            return false;
        }

        FaderSection& section() { return editor.content().getMixerPage(); }
        ChannelEffect& page() { return *dynamic_cast<ChannelEffect*> (section().getChannelPage (FaderSection::fxTab)); }
        juce::String shownItem (int unit, int side) { return page().getColumn (unit).positions[(size_t) side].getText(); }

        void choose (int unit, int side, int item)
        {
            page().getColumn (unit).positions[(size_t) side].setSelectedId (item + 1, juce::sendNotificationSync);
            pumpFor (50);   // the records of the writes
        }

        PrivateDataFolder data;
        Editor editor;
    };
}

TEST_F (EffectsPage, PositionListsMoveTheInsertSlotsAndShowTheHolders)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<int, int>> before;   // strip, insert slot (31: the main bus's unit)
        int unit, side, item;                       // the choice
        std::vector<std::pair<int, int>> after;     // strip, insert slot
        std::vector<std::pair<int, const char*>> lists;   // list (2 * unit + side), text shown
    };
    const Row rows[] = {
        { "Ch 03 on FX 2 A takes the slot from channel 9",
          { { 8, 3 } }, 1, 0, 3, { { 2, 3 }, { 8, 0 } }, { { 2, "Ch 03" }, { 0, "" } } },
        { "a channel moves from one unit to another",
          { { 2, 1 } }, 1, 0, 3, { { 2, 3 } }, { { 0, "" }, { 2, "Ch 03" } } },
        { "Bus 2 on FX 1 B",
          {}, 0, 1, 18, { { 22, 2 } }, { { 1, "Bus 2" } } },
        { "Main LR on FX 4 B takes the whole unit",
          { { 4, 7 }, { 22, 8 } }, 3, 1, ChannelEffect::mainItem, { { 31, 4 }, { 4, 0 }, { 22, 0 } },
          { { 6, "Main LR" }, { 7, "Main LR" } } },
        { "a channel on the main bus's unit frees it",
          { { 31, 2 } }, 1, 0, 5, { { 31, 0 }, { 4, 3 } }, { { 2, "Ch 05" }, { 3, "" } } },
        { "OFF frees the position",
          { { 6, 5 } }, 2, 0, 0, { { 6, 0 } }, { { 4, "" } } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        clearInserts();
        for (auto [strip, slot] : row.before)
            (strip == 31 ? mainSel() : sel (strip)).setStep (slot);
        pumpFor (50);

        choose (row.unit, row.side, row.item);
        for (auto [strip, slot] : row.after)
            EXPECT_EQ ((strip == 31 ? mainSel() : sel (strip)).getStep(), slot) << "strip " << strip;
        for (auto [list, text] : row.lists)
            EXPECT_EQ (shownItem (list / 2, list % 2), juce::String (text)) << "list " << list;
    }
}

TEST_F (EffectsPage, SwitchesFollowTheInsertModeAndTheChannelShown)
{
    sel (2).setStep (3);     // channel 3 on FX 2 A
    root().strips[2]->insert->on->setStep (1);
    pumpFor (50);
    auto& column = page().getColumn (1);
    EXPECT_TRUE (column.switches[0].isVisible());
    EXPECT_FALSE (column.switches[1].isVisible()) << "nothing on position B";
    EXPECT_EQ (column.switches[0].getParam(), root().strips[2]->insert->on);
    EXPECT_TRUE (column.switches[0].getToggleState());

    // The switch is the channel's insert switch.
    PeerInput (page()).click (column.switches[0]);
    EXPECT_EQ (root().strips[2]->insert->on->getStep(), 0);

    // Send mode hides the switches and keeps the lists.
    PeerInput (page()).click (column.insert);
    pumpFor (50);
    EXPECT_EQ (fx (1).insert->getStep(), 0);
    EXPECT_FALSE (column.switches[0].isVisible());
    EXPECT_EQ (shownItem (1, 0), "Ch 03");
}

TEST_F (EffectsPage, TapShowsForEffectsWithATapParameterAndBlinksWithTheWindowsTap)
{
    auto& effects = section().getEffectUnits();
    juce::uint32 clock = 100000;
    effects.setClock ([&] { return clock; });

    setType (0, "HALL");
    setType (1, "DLY");
    pumpFor (50);
    EXPECT_FALSE (page().getColumn (0).tap.isVisible()) << "a hall has no tap";
    auto& tap = page().getColumn (1).tap;
    ASSERT_TRUE (tap.isVisible());

    // Two taps 400 ms apart on the page set the delay's time; the page's
    // button and the window strip's blink together.
    PeerInput (page()).click (tap);
    clock += 400;
    PeerInput (page()).click (tap);
    EXPECT_EQ (shownText (*fx (1).getParam (2)), "400");
    bool pageLit = false, stripLit = false;
    for (int t = 0; t < 20 && ! pageLit; ++t)
    {
        clock += 50;
        effects.handleChange (ChangeRecord::make (RecordCode::tick, 3, 0, nullptr));
        pageLit = tap.getToggleState();
        stripLit = effects.getMeterStrip (1).getTapButton().getToggleState();
    }
    EXPECT_TRUE (pageLit);
    EXPECT_EQ (stripLit, pageLit);
    effects.setClock (nullptr);
}

TEST_F (EffectsPage, ABlinkNobodyCanSeeWakesNothing)
{
    auto& subscriptions = editor.content().getSubscriptions();
    auto wanted = [&] { return subscriptions.areTicksWanted(); };
    auto showTab = [&] (int tab)
    {
        PeerInput (section()).click (*section().getTabs().getTabbedButtonBar().getTabButton (tab));
        ASSERT_EQ (section().getCurrentTab(), tab);
    };
    for (int u : { 0, 2, 3 })
        setType (u, "HALL");
    setType (1, "DLY");
    fx (1).getParam (2)->setValue (300.0f);
    pumpFor (50);
    ASSERT_GT (section().getEffectUnits().getTap (1).getBlinkInterval(), 0);
    EXPECT_TRUE (pumpUntil (wanted, 2000)) << "the FX tab is in front: the page's Tap blinks";

    showTab (FaderSection::mixerTab);
    EXPECT_TRUE (pumpUntil ([&] { return ! wanted(); }, 2000)) << "no Tap button on show";

    // The unit's window shows its Tap; once it closes, the next tick gives the ticks back.
    editor.windows().openWindow (WindowIndex::fx1 + 1);
    EXPECT_TRUE (pumpUntil (wanted, 2000)) << "the window's Tap blinks";
    editor.windows().closeWindow (WindowIndex::fx1 + 1);
    EXPECT_TRUE (pumpUntil ([&] { return ! wanted(); }, 2000)) << "the window closed";

    // Back on the FX tab it blinks again; a hall has nothing to blink.
    showTab (FaderSection::fxTab);
    EXPECT_TRUE (pumpUntil (wanted, 2000));
    setType (1, "HALL");
    EXPECT_TRUE (pumpUntil ([&] { return ! wanted(); }, 2000)) << "nothing blinks";
}

TEST_F (EffectsPage, UndoAfterABrowserPickBringsBackTheEffectAsItWas)
{
    auto steps = [] (int unit)
    {
        std::vector<int> s;
        for (int k = 1; k <= Cfxunit::numParams; ++k)
            s.push_back (fx (unit).getParam (k)->getStep());
        return s;
    };
    setType (2, "DLY");
    const int delay = fx (2).type->getStep();
    fx (2).getParam (2)->setValue (740.0f);
    pumpFor (50);
    const auto tuned = steps (2);

    ASSERT_TRUE (pickInBrowser (2, 0, [&] { return fx (2).type->getStep() != delay; }));
    EXPECT_NE (steps (2), tuned);
    if (auto* box = findCallOut())
        box->dismiss();
    pumpFor (100);

    raiseWindow (editor.getWindow());
    juce::Component::unfocusAllComponents();
    PeerInput (editor.getWindow()).press (juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_TRUE (pumpUntil ([&] { return fx (2).type->getStep() == delay && steps (2) == tuned; }, 3000))
        << "type " << fx (2).type->getStep() << ", time " << fx (2).getParam (2)->getValue();
}

TEST_F (EffectsPage, TypeListBrowserAndPictureReachTheUnit)
{
    setType (2, "HALL");
    pumpFor (50);
    auto& column = page().getColumn (2);
    EXPECT_EQ (column.typeList.getText(), juce::String (fxTypeName (fx (2).getTypeRow())));

    // "Type" opens the browser for the unit; a row click sets its type.
    ASSERT_TRUE (pickInBrowser (2, 3, [&] { return fx (2).type->getStep() == 3; }));
    ASSERT_TRUE (pumpUntil ([&] { return column.typeList.getSelectedId() == 4; }, 2000));
    if (auto* box = findCallOut())
        box->dismiss();
    pumpFor (100);

    // Four different effects; FX 2 in insert mode with channels on A and B.
    setType (0, "DLY");
    setType (1, "CRS");
    setType (3, "PIT");
    sel (2).setStep (3);
    sel (4).setStep (4);
    root().strips[2]->insert->on->setStep (1);
    pumpFor (100);
    EXPECT_TRUE (writePng (page(), "effects-page.png"));

    // The picture opens the unit's window.
    editor.getWindow().toFront (true);
    pumpFor (50);
    PeerInput (page()).click (column.picture);
    ASSERT_TRUE (pumpUntil ([&] { return editor.windows().getWindow (WindowIndex::fx3) != nullptr; }, 5000));
    EXPECT_TRUE (section().getEffectUnits().isWindowOpen (2));
}

#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    class EffectsPageEndToEnd : public ConnectedEditorTest
    {
    protected:
        FaderSection& section() { return editor.content().getMixerPage(); }
        ChannelEffect& page() { return *dynamic_cast<ChannelEffect*> (section().getChannelPage (FaderSection::fxTab)); }
    };
}

TEST_F (EffectsPageEndToEnd, PositionListAndInsertReachTheMixerAndTheSecondClientsSlotShows)
{
    PeerInput (section()).click (*section().getTabs().getTabbedButtonBar().getTabButton (FaderSection::fxTab));
    ASSERT_EQ (section().getCurrentTab(), (int) FaderSection::fxTab);

    // FX 2's list A, focused by a click and moved with the keys to "Ch 03".
    auto& list = page().getColumn (1).positions[0];
    ASSERT_EQ (list.getSelectedId(), 0);
    ASSERT_TRUE (raiseWindow (editor.getWindow()));
    PeerInput input (list);
    for (int k = 0; k < 4; ++k)
    {
        // Without a window manager the focus may leave between keys.
        if (! list.hasKeyboardFocus (true))
            list.grabKeyboardFocus();
        ASSERT_TRUE (pumpUntil ([&] { return list.hasKeyboardFocus (true); }, 2000));
        input.press (juce::KeyPress (juce::KeyPress::downKey));
        ASSERT_TRUE (pumpUntil ([&] { return list.getSelectedId() == k + 1; }, 2000)) << "key " << k;
    }
    ASSERT_TRUE (pumpUntil ([] { return sel (2).getStep() == 3; }, 5000)) << sel (2).getStep();
    EXPECT_TRUE (pumpUntil ([] { return cliWords ("/ch/03/insert").contains ("Fx2A"); }, 10000))
        << cliWords ("/ch/03/insert").joinIntoString (" ");

    // "Insert" clicked: FX 2 to send mode on the mixer.
    const bool wasInsert = fx (1).insert->getStep() != 0;
    PeerInput (page()).click (page().getColumn (1).insert);
    EXPECT_TRUE (mixerReads ("/fx/2/insert", { wasInsert ? "OFF" : "ON" }));

    // The second client puts bus 4 on FX 3 B: the list shows it.
    const auto set = runCli ({ "set", "/bus/4/insert/sel", "Fx3B" });
    ASSERT_FALSE (set.startsWith ("failed")) << set;
    EXPECT_TRUE (pumpUntil ([&] { return page().getColumn (2).positions[1].getText() == "Bus 4"; }, 10000))
        << page().getColumn (2).positions[1].getText();

    // FX 1's window opened from its picture; the second client makes FX 1 a
    // stereo delay: the type list, the picture, "Tap" and the window follow.
    ASSERT_TRUE (runCli ({ "set", "/fx/1/type", "HALL" }).isNotEmpty());
    auto& first = page().getColumn (0);
    ASSERT_TRUE (pumpUntil ([&] { return first.typeList.getText() == "Hall Reverb"; }, 10000)) << first.typeList.getText();
    PeerInput (page()).click (first.picture);
    auto* window = editor.windows().getWindow (WindowIndex::fx1);
    ASSERT_TRUE (pumpUntil ([&] { window = editor.windows().getWindow (WindowIndex::fx1); return window != nullptr; }, 5000));
    EXPECT_FALSE (first.tap.isVisible());
    const auto pictureBefore = page().createComponentSnapshot (first.picture.getBounds());

    ASSERT_FALSE (runCli ({ "set", "/fx/1/type", "DLY" }).startsWith ("failed"));
    EXPECT_TRUE (pumpUntil ([&] { return first.typeList.getText() == "Stereo Delay"; }, 10000)) << first.typeList.getText();
    EXPECT_TRUE (first.tap.isVisible());
    EXPECT_TRUE (pumpUntil ([&] { return window->getName() == "FX 1 - Stereo Delay"; }, 5000)) << window->getName();
    const auto pictureAfter = page().createComponentSnapshot (first.picture.getBounds());
    int differing = 0;
    for (int y = 0; y < pictureAfter.getHeight(); y += 4)
        for (int x = 0; x < pictureAfter.getWidth(); x += 4)
            differing += pictureAfter.getPixelAt (x, y) != pictureBefore.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 20) << "the picture shows the new effect";
}
#endif
