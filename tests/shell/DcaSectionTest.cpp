// The DCAs window: four DCA strips with their meters and names offline in the
// shown window, and end to end against the simulated mixer (a fader dragged
// with the mouse, a name set by a second client, meter stream 8 following
// the window and the bus master).

#include "tests/shell/EndToEndSupport.h"

#include "app/shell/UtilityWindows.h"
#include "app/shell/WindowRegistry.h"
#include "link/OscSub.h"
#include "views/mixer/DcaSection.h"

#include "model/ConsoleNodes.h"
#include "model/StripSections.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"

using namespace shelltest;

namespace
{
    Croot& root() { buildModel(); return *getMixerRoot(); }
    Clocal& local() { buildModel(); return *getLocalRoot(); }

    struct MeterBlock
    {
        explicit MeterBlock (int stream) : stream (stream) { values.fill (-32768); }
        ChangeRecord record() { return ChangeRecord::make ('M', 0, stream, values.data()); }
        int stream;
        std::array<int16_t, 128> values {};
    };

    DcaSection& openDcas (Editor& editor)
    {
        editor.windows().openWindow (WindowIndex::dcas);
        pumpFor (50);
        return *editor.windows().getDcaSection();
    }

    class DcaSectionOffline : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (editor.waitForStartup());
            editor.getWindow().setVisible (true);
            pumpFor (50);
        }

        void TearDown() override
        {
            editor.windows().closeWindow (WindowIndex::dcas);
            pumpFor (30);
        }

        PrivateDataFolder data;
        Editor editor;
    };
}

//==============================================================================
TEST_F (DcaSectionOffline, FourDcaStripsWithTheirNamesAndMeters)
{
    auto& section = openDcas (editor);
    EXPECT_EQ (section.getName(), "DCA Section");
    EXPECT_EQ (section.getWidth(), 192);
    EXPECT_EQ (section.getHeight(), 374);
    auto* window = editor.windows().getWindow (WindowIndex::dcas);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getContentComponent(), &section);

    for (int k = 0; k < DcaSection::numDcas; ++k)
    {
        auto& s = section.getStrip (k);
        EXPECT_EQ (s.getBounds(), juce::Rectangle<int> (2 + 47 * k, 2, 47, 370)) << k;
        EXPECT_EQ (s.getFader().getParam(), root().dcas[k]->fader) << k;
        EXPECT_EQ (s.getMute().getParam(), root().dcas[k]->on) << k;
        EXPECT_FALSE (s.getDcaButton().isVisible()) << k;
    }

    // A new name shows through the change records.
    root().dcas[2]->config->name->setString ("Horns", 5);
    ASSERT_TRUE (pumpUntil ([&] { return section.getStrip (2).getNameField().getText() == "Horns"; }, 3000))
        << section.getStrip (2).getNameField().getText();
    EXPECT_TRUE (writeWindowPng (*window, "dcas-window.png"));
    root().dcas[2]->config->name->setString ("", 0);
}

//==============================================================================
#if defined (VORNA_SIM_PROGRAM) && defined (VORNA_CLI_PROGRAM)
namespace
{
    class DcaSectionEndToEnd : public ConnectedEditorTest
    {
    protected:
        void TearDown() override
        {
            editor.windows().closeWindow (WindowIndex::dcas);
            local().busmaster->setStep (10);
            pumpFor (50);
        }
    };
}

TEST_F (DcaSectionEndToEnd, FaderNameAndMeterStreamFollowTheWindow)
{
    auto& subscriptions = editor.content().getSubscriptions();
    local().busmaster->setStep (0);   // Bus 1 as master: no DCA level wanted by the main section
    pumpFor (50);

    auto& section = openDcas (editor);
    EXPECT_GT (subscriptions.getRenewCount (MeterStream::dca), 0);

    // DCA 1's fader dragged up with the mouse.
    auto& fader = section.getStrip (0).getFader();
    auto* level = root().dcas[0]->fader;
    const int before = level->getStep();
    PeerInput (section).drag (fader, { { 0, -10 }, { 0, -25 }, { 0, -40 } });
    ASSERT_TRUE (pumpUntil ([&] { return level->getStep() != before; }, 3000));
    EXPECT_TRUE (mixerReads ("/dca/1/fader", { shownText (*level) })) << cliWords ("/dca/1/fader").joinIntoString (" ");

    // A second client renames DCA 2.
    runCli ({ "set", "/dca/2/config/name", "Drums" });
    EXPECT_TRUE (pumpUntil ([&] { return section.getStrip (1).getNameField().getText() == "Drums"; }, 5000))
        << section.getStrip (1).getNameField().getText();
    EXPECT_TRUE (writeWindowPng (*editor.windows().getWindow (WindowIndex::dcas), "dcas-window-connected.png"));

    // Stream 8 entry k lights strip k alone; other streams light nothing.
    for (int stream : { MeterStream::dca, MeterStream::mix })
        for (int k = 0; k < DcaSection::numDcas; ++k)
        {
            MeterBlock block (stream);
            block.values[(size_t) k] = 0;
            for (int j = 0; j < DcaSection::numDcas; ++j)
                section.getStrip (j).getFader().resetMeters();
            section.handleChange (block.record());
            for (int j = 0; j < DcaSection::numDcas; ++j)
                EXPECT_EQ (! section.getStrip (j).getFader().getLevelMeter (0).getLitArea().isEmpty(),
                           stream == MeterStream::dca && j == k) << "stream " << stream << " entry " << k << " strip " << j;
        }


    // Closed with Bus 1 as master: the stream goes.
    editor.windows().closeWindow (WindowIndex::dcas);
    EXPECT_EQ (subscriptions.getRenewCount (MeterStream::dca), 0);

    // With DCA 1 as master it stays after the window closes.
    local().busmaster->setStep (11);
    pumpFor (50);
    openDcas (editor);
    editor.windows().closeWindow (WindowIndex::dcas);
    EXPECT_GT (subscriptions.getRenewCount (MeterStream::dca), 0);
}
#endif
