// The meters against the simulated mixer on loopback: after a Mixer -> PC
// synchronisation the "Mon" window's meters follow the mixer's main level and
// fall to empty at the disconnect; the "Meter" page while streams 1, 2 and 5
// run, as a picture; meter blobs of the wrong size never reach the store.
//
// The meter page tests below do the page's part themselves (they subscribe
// streams 2 and 5 and hand the page the meter records of the streams it
// shows); the Meter tab chosen before connecting is tested through the mixer
// page itself.

#include "tests/shell/ShellConnectSupport.h"

#include "link/OscSub.h"
#include "views/setup/ConnectPage.h"
#include "app/meters/MainSoloMeter.h"
#include "app/meters/MeterIO.h"

#include "link/CmessageQueue.h"
#include "link/MyMessage.h"
#include "link/OscCom.h"

#include "views/mixer/FaderSection.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/StripMix.h"

using namespace shelltest;

namespace
{
    Cchmix& mixOf (int strip) { return *getMixerRoot()->strips[strip]->mix; }

    /** Fader position of 0 dB (three quarters of the travel). */
    int zeroDbStep (const Cparam& fader) { return (fader.getMaxStep() * 3) / 4; }

    bool lit (const gMeter& m, int bar) { return ! m.getBar (bar).getLitArea().isEmpty(); }

    /** A "meters/N" datagram with one blob: a little-endian count, then values. */
    juce::MemoryBlock meterDatagram (int stream, int count, int values, int16_t level, int claimedBlobSize = -1)
    {
        juce::MemoryOutputStream out;
        const juce::String address = "meters/" + juce::String (stream);
        out.write (address.toRawUTF8(), static_cast<size_t> (address.length()));
        for (int pad = 4 - address.length() % 4; pad > 0; --pad)
            out.writeByte (0);
        out.write (",b\0\0", 4);

        const int blobSize = 4 + 2 * values;
        out.writeIntBigEndian (claimedBlobSize >= 0 ? claimedBlobSize : blobSize);
        out.writeInt (count);
        for (int i = 0; i < values; ++i)
            out.writeShort (level);
        for (int pad = (4 - blobSize % 4) % 4; pad > 0; --pad)
            out.writeByte (0);
        return out.getMemoryBlock();
    }

    /** The simulated mixer, and the editor connected to it and synchronised
        Mixer -> PC; the controller gets its connection page back at the end. */
    class MeterEndToEnd : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (sim.ready);
            ASSERT_TRUE (editor.waitForStartup());
            ASSERT_TRUE (connectAndPull (editor, answers));
        }

        void TearDown() override
        {
            auto& content = editor.content();
            content.getController().setConnectionEvents (&content.getMixerFinder());
        }

        SimulatedMixer sim;
        PrivateDataFolder data;
        Editor editor;
        Answers answers;
    };
}

TEST_F (MeterEndToEnd, MonWindowFollowsTheMainLevelAndEmptiesAtDisconnect)
{
    auto& content = editor.content();

    content.getWindows().openWindow (WindowIndex::meter);
    auto* window = content.getWindows().getWindow (WindowIndex::meter);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "Mon");
    EXPECT_EQ (window->getContentComponent(), &content.getMainSoloMeter());
    auto& mainMeter = content.getMainSoloMeter().getMain();

    // Input 1 playing into the main bus at 0 dB: the main meter rises.
    auto& input = mixOf (0);
    auto& mainBus = mixOf (Cchannel::mainStrip);
    input.on->setStep (1);
    input.lr->setStep (1);
    input.fader->setStep (zeroDbStep (*input.fader));
    mainBus.on->setStep (1);
    mainBus.fader->setStep (zeroDbStep (*mainBus.fader));
    EXPECT_TRUE (pumpUntil ([&] { return lit (mainMeter, 0) && lit (mainMeter, 1); }, 10000))
        << mainMeter.getStoredValue (0);
    EXPECT_TRUE (writeWindowPng (*window, "meter-mon-window.png"));

    // The main fader down to -oo: the meter falls (3 dB, then 1 dB per update) to empty.
    mainBus.fader->setStep (0);
    EXPECT_TRUE (pumpUntil ([&] { return ! lit (mainMeter, 0) && ! lit (mainMeter, 1); }, 15000))
        << mainMeter.getStoredValue (0);

    // Up again, then the disconnect: empty at once.
    mainBus.fader->setStep (zeroDbStep (*mainBus.fader));
    ASSERT_TRUE (pumpUntil ([&] { return lit (mainMeter, 0); }, 10000));
    content.getController().disconnect();
    EXPECT_TRUE (pumpUntil ([&] { return ! lit (mainMeter, 0) && ! lit (mainMeter, 1)
                                         && ! lit (content.getMainSoloMeter().getMonSolo(), 0); }, 2000));
    EXPECT_FLOAT_EQ (mainMeter.getStoredValue (0), mainMeter.getFloor());
}

TEST_F (MeterEndToEnd, MeterPageWithStreamsOneTwoAndFiveAsAPicture)
{
    auto& content = editor.content();

    for (int strip : { 0, 1, 2, 3 })
    {
        auto& mix = mixOf (strip);
        mix.on->setStep (1);
        mix.lr->setStep (1);
        mix.fader->setStep (zeroDbStep (*mix.fader));
    }
    auto& mainBus = mixOf (Cchannel::mainStrip);
    mainBus.on->setStep (1);
    mainBus.fader->setStep (zeroDbStep (*mainBus.fader));

    // What the mixer page does when its "Meter" tab is chosen.
    auto& subscriptions = content.getSubscriptions();
    subscriptions.subscribeMeters (2);
    subscriptions.subscribeMeters (5);

    MeterIO page;
    juce::Component host;
    host.setSize (page.getWidth(), page.getHeight());
    host.addAndMakeVisible (page);
    host.addToDesktop (0);
    host.setVisible (true);
    page.resetAll();

    auto& store = content.getQueue().getMeters();
    const auto feed = [&]
    {
        for (int stream : { 1, 2, 5 })
            page.handleChange (ChangeRecord::make ('M', 1, stream, store.getBlock (stream)));
    };

    EXPECT_TRUE (pumpUntil ([&] { feed(); return lit (page.getInput (0), 0) && lit (page.getMain(), 0); }, 10000));
    pumpUntil ([&] { feed(); return false; }, 600);
    EXPECT_TRUE (writePng (page, "meter-page.png"));

    subscriptions.unsubscribeMeters (2);
    subscriptions.unsubscribeMeters (5);
    content.getController().disconnect();
    pumpFor (100);
    feed();
    EXPECT_FALSE (lit (page.getInput (0), 0));
    EXPECT_FALSE (lit (page.getMain(), 0));
    host.removeFromDesktop();
}

TEST_F (MeterEndToEnd, BlobsOfTheWrongSizeNeverReachTheStore)
{
    auto& content = editor.content();

    auto& com = content.getController();
    const auto* spectrum = content.getQueue().getMeters().getBlock (4);
    const auto deliver = [&] (juce::MemoryBlock bytes)
    {
        com.handleMessage (MyMessage (MyMessage::datagram, std::move (bytes), "127.0.0.1", 10024));
    };

    struct Case { int count; int values; int claimed; const char* what; };
    const Case dropped[] = {
        { 99, 99, -1, "99 values on the spectrum stream" },
        { 100, 99, -1, "a count of 100 over 99 values" },
        { 100, 100, 1000, "a blob length past the end of the datagram" },
        { 100, 40, 204, "a blob cut short" },
    };
    for (const auto& c : dropped)
    {
        deliver (meterDatagram (4, c.count, c.values, -1234, c.claimed));
        EXPECT_EQ (spectrum[0], 0) << c.what;
        EXPECT_EQ (spectrum[98], 0) << c.what;
    }

    deliver (meterDatagram (4, 100, 100, -1234));
    EXPECT_EQ (spectrum[0], -1234);
    EXPECT_EQ (spectrum[99], -1234);

    com.disconnect();
    EXPECT_EQ (spectrum[0], 0);
}

TEST (MeterTabBeforeConnecting, StreamsTwoAndFiveStartWhenThePullEndsWithoutATabClick)
{
    // The mixer logs every datagram: a stream it sends is one it was asked for.
    ChildProgram sim (VORNA_SIM_PROGRAM, { "--verbose" });
    ASSERT_TRUE (sim.waitForOutput ("listening"));

    PrivateDataFolder data;
    Editor editor;
    ASSERT_TRUE (editor.waitForStartup());
    auto& content = editor.content();
    auto& page = content.getMixerPage();

    // Offline, the "Meter" tab asks for streams 2 and 5; nothing can go out yet.
    page.selectTab (FaderSection::meterTab);
    pumpFor (100);
    EXPECT_FALSE (sim.output().contains ("/batchsubscribe"));

    Answers answers;
    ASSERT_TRUE (connectAndPull (editor, answers));

    // No tab click after connecting: the streams come all the same.
    for (const char* stream : { "meters/2 ,b", "meters/5 ,b" })
        EXPECT_TRUE (sim.waitForOutput (stream, 15000)) << stream << " never sent\n" << sim.output().getLastCharacters (3000);
    EXPECT_EQ (page.getCurrentTab(), (int) FaderSection::meterTab);

    content.getController().setConnectionEvents (&content.getMixerFinder());
    page.selectTab (FaderSection::mixerTab);
}
