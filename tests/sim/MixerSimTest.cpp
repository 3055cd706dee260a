// The simulated mixer driven in-process through its datagram path, with a
// clock of the test's own: snapshots, actions, recorder, meters, state file.

#include "model/Croot.h"
#include "sim/MixerSim.h"
#include "tests/sim/SimTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>

using namespace simtest;

namespace
{
    // The client endpoint is the loopback address at port 5000. Every Harness send uses it as the
    // sender unless told otherwise, and messagesTo(client) keeps only the replies addressed back
    // to it.
    const Endpoint client { loopback, 5000 };

    /** One mixer, a client endpoint and a clock that the test moves. */
    struct Harness
    {
        // The sim(...) initialiser reads clock, which is already 1000000 here because members are
        // initialised in declaration order and clock is declared before sim. Moving the clock
        // field below sim would hand the constructor an uninitialised value.
        explicit Harness (const char* model = "DK18")
            : sim (optionsFor (model), clock)
        {
        }

        static SimOptions optionsFor (const char* model)
        {
            SimOptions o;
            o.model = model;
            return o;
        }

        // Each datagram is stamped with the harness's current clock. Whatever the mixer sends in
        // reply accumulates in out until a caller clears it.
        void send (const std::string& bytes, const Endpoint& from = client)
        {
            sim.handleOscDatagram (bytes.data(), bytes.size(), from, loopback, clock, out);
        }

        /** The answer to a get of address (message form). */
        Message get (const char* address)
        {
            // Clearing first leaves only the reply to this one get. If no reply arrives, a default
            // Message is returned rather than reading an empty vector, and the EXPECT has already
            // reported the address.
            out.sent.clear();
            send (Osc (address).bytes());
            auto all = out.messagesTo (client);
            EXPECT_EQ (all.size(), 1u) << address;
            return all.empty() ? Message() : all.front();
        }

        // Time moves in 10 ms ticks, and the last tick is clipped to the end. For example, from
        // 1000000 with ms = 25, advance is called at 1000010, 1000020 and 1000025. Zero or
        // negative ms makes no call.
        void advanceBy (int ms)
        {
            const int64_t end = clock + ms;
            while (clock < end)
            {
                clock = std::min (end, clock + 10);
                sim.advance (clock, out);
            }
        }

        /** The values of the latest datagram of a stream sent to the client. */
        std::vector<int16_t> meters (int stream, int channel = 0)
        {
            // The alias has no leading slash and is the address the stream's datagrams arrive
            // under. Each call subscribes again before collecting the output.
            const std::string alias = "meters/" + std::to_string (stream);
            const std::string address = "/" + alias;
            send (Osc ("/batchsubscribe").s (alias.c_str()).s (address.c_str()).i (channel).i (channel).i (1).bytes());
            // The output is cleared after the subscription, so any direct answer to
            // /batchsubscribe is dropped. The 60 ms of ticks that follow must produce at least one
            // datagram, otherwise the returned vector is empty.
            out.sent.clear();
            advanceBy (60);
            std::vector<int16_t> latest;
            // Later datagrams overwrite earlier ones, so the result is the newest set of values.
            for (const auto& m : out.messagesTo (client))
                if (m.address == alias)
                    latest = meterValues (m.blobAt (0));
            return latest;
        }

        // The clock is in milliseconds, since advanceBy adds its ms argument straight to it.
        int64_t clock = 1000000;
        MixerSim sim;
        CollectingOut out;
    };

    // This value is -25600. The streams report it for a strip with no level, for example a fader
    // at its factory -oo or a muted channel.
    constexpr int16_t silentMeter = -100 * 256;
    // The float read back for this step is 767 / 1023, about 0.7498.
    constexpr int zeroDbStep = 767;   // 0 dB on a 1024-position fader
}

//==============================================================================
TEST (SimOptionsTest, ReadsEveryOptionAndRefusesBadValues)
{
    // Every option is given once, and --verbose is a bare flag with no value. argc comes from
    // std::size, so adding an entry needs no separate count.
    const char* const good[] = { "sim", "--model", "PQ12", "--name", "Side", "--firmware", "1.09", "--reply", "mixed",
                                 "--drop", "0.25", "--seed", "9", "--bind", "127.0.0.2", "--port", "10100",
                                 "--fw-port", "10101", "--state", "/tmp/x", "--verbose", "--expiry-ms", "500",
                                 "--fw-refuse", "block:4", "--fw-late", "2", "--latency", "2", "--jitter", "1",
                                 "--fw-image", "/tmp/fw.img" };
    SimOptions o;
    std::string error;
    bool help = false;
    // ASSERT ends the test at once if parsing fails and prints the parser's error text. The field
    // checks below would be meaningless after a failed parse.
    ASSERT_TRUE (parseSimOptions (static_cast<int> (std::size (good)), good, o, error, help)) << error;
    EXPECT_EQ (o.model, "PQ12");
    EXPECT_EQ (modelFamilyOf (o.model), 3);
    EXPECT_EQ (o.name, "Side");
    EXPECT_TRUE (o.nameGiven);
    EXPECT_EQ (o.firmware, "1.09");
    EXPECT_EQ (o.reply, ReplyForm::mixed);
    EXPECT_DOUBLE_EQ (o.dropFraction, 0.25);
    EXPECT_EQ (o.seed, 9u);
    EXPECT_EQ (o.bindAddress, "127.0.0.2");
    EXPECT_EQ (o.port, 10100);
    EXPECT_EQ (o.firmwarePort, 10101);
    EXPECT_EQ (o.stateFile, "/tmp/x");
    EXPECT_TRUE (o.verbose);
    EXPECT_EQ (o.expiryMs, 500);
    EXPECT_EQ (o.refuseFirmwareBlock, 4);
    EXPECT_EQ (o.unansweredBlockSends, 2);
    EXPECT_EQ (o.latencyMs, 2);
    EXPECT_EQ (o.jitterMs, 1);
    EXPECT_EQ (o.firmwareImage, "/tmp/fw.img");

    // These are the values a SimOptions has when no argument sets them, which is what Harness
    // relies on.
    const SimOptions defaults;
    EXPECT_EQ (defaults.model, "DK18");
    EXPECT_EQ (defaults.bindAddress, "127.0.0.1");
    EXPECT_EQ (defaults.port, 10024);
    EXPECT_EQ (defaults.firmwarePort, 10018);
    EXPECT_EQ (defaults.expiryMs, 10000);

    // Each argv carries exactly one fault: an unknown model, an unknown reply form, drop above 1,
    // port 0, a non-numeric port, an unknown option, a missing value, a malformed block, an
    // overlong name, latency below 0 or above 10000, and a fractional jitter.
    const std::vector<std::vector<const char*>> bad = {
        { "sim", "--model", "DK20" }, { "sim", "--reply", "both" }, { "sim", "--drop", "1.5" },
        { "sim", "--port", "0" }, { "sim", "--port", "12ab" }, { "sim", "--frobnicate", "1" },
        { "sim", "--name" }, { "sim", "--fw-refuse", "block:x" }, { "sim", "--name", "a name far longer than the mixer keeps" },
        { "sim", "--latency", "-1" }, { "sim", "--latency", "10001" }, { "sim", "--jitter", "2.5" },
    };
    for (const auto& argv : bad)
    {
        // A fresh SimOptions for each case keeps what a failed parse may have half-filled from
        // affecting the next case.
        SimOptions ignored;
        EXPECT_FALSE (parseSimOptions (static_cast<int> (argv.size()), argv.data(), ignored, error, help)) << argv[1];
    }

    // Models are paired with families by index: PQ18 shares family 1 with DK18, and PQ12 shares
    // family 3 with DK12.
    const char* const models[] = { "DT18", "DK18", "DK16", "DK12", "PQ18", "PQ12" };
    const int families[] = { 0, 1, 2, 3, 1, 3 };
    for (size_t i = 0; i < std::size (models); ++i)
        EXPECT_EQ (modelFamilyOf (models[i]), families[i]) << models[i];
}

//==============================================================================
TEST (MixerSimTest, StartsInTheFactoryStateOfItsModel)
{
    Harness dk12 ("DK12");
    // Channels 13-16 take "L" (word 16) and sends 03-06 tap "GRP" (word 5) on a DK12.
    EXPECT_EQ (dk12.get ("/ch/13/config").intAt (2), 16);
    EXPECT_EQ (dk12.get ("/ch/01/mix/03/tap").intAt (0), 5);
    EXPECT_EQ (dk12.get ("/-stat/usbmounted").intAt (0), 1) << "the DK12 has the recorder";
}

TEST (MixerSimTest, SnapshotSaveLoadAndDeleteFollowTheScope)
{
    Harness h;
    // This whole-node set of /ch/01/mix carries four values. Its second value is the fader step
    // that the recall below must bring back as zeroDbStep / 1023.
    h.send (Osc ("/ch/01/mix").i (1).i (zeroDbStep).i (1).f (0.5f).bytes());
    // The name is set before the save so that it is stored with slot 3.
    h.send (Osc ("/-snap/name").s ("Verse").bytes());
    h.send (Osc ("/-snap/save").i (3).bytes());

    EXPECT_EQ (h.get ("/-snap/03/name").textAt (0), "Verse");
    // A scope is 59 characters, one per recallable part, and '+' means the part is included.
    EXPECT_EQ (h.get ("/-snap/03/scope").textAt (0), std::string (59, '+')) << "a save without a scope recalls everything";
    EXPECT_EQ (h.get ("/-snap/save").intAt (0), 0) << "done";
    EXPECT_EQ (h.get ("/-snap/index").intAt (0), 3);

    // Change fader and mute, then recall everything.
    h.send (Osc ("/ch/01/mix/fader").i (100).bytes());
    h.send (Osc ("/ch/01/mix/on").i (0).bytes());
    // The index is moved away to 1 first, so the later read of 3 proves that the load set it.
    h.send (Osc ("/-snap/index").i (1).bytes());
    h.send (Osc ("/-snap/load").i (3).bytes());
    EXPECT_NEAR (h.get ("/ch/01/mix/fader").floatAt (0), zeroDbStep / 1023.0f, 1.0e-6f);
    EXPECT_EQ (h.get ("/ch/01/mix/on").intAt (0), 1);
    EXPECT_EQ (h.get ("/-snap/index").intAt (0), 3);
    // Like save, load reads back 0 once the operation has finished.
    EXPECT_EQ (h.get ("/-snap/load").intAt (0), 0);

    // Scope without "Fdr/Pan" (55): the mute comes back, the fader stays.
    std::string scope (59, '+');
    scope[55] = '-';
    h.send (Osc ("/-snap/03/scope").s (scope.c_str()).bytes());
    h.send (Osc ("/ch/01/mix/fader").i (100).bytes());
    h.send (Osc ("/ch/01/mix/on").i (0).bytes());
    h.send (Osc ("/-snap/load").i (3).bytes());
    // The fader stays at the value sent before the load: 100 / 1023, about 0.0978.
    EXPECT_NEAR (h.get ("/ch/01/mix/fader").floatAt (0), 100 / 1023.0f, 1.0e-6f);
    EXPECT_EQ (h.get ("/ch/01/mix/on").intAt (0), 1);

    // Scope without channel 1 (position 0): nothing of channel 1 comes back.
    scope = std::string (59, '+');
    // Clearing position 0 leaves channel 1 out of the recall entirely, so its mute stays off.
    scope[0] = '-';
    h.send (Osc ("/-snap/03/scope").s (scope.c_str()).bytes());
    h.send (Osc ("/ch/01/mix/on").i (0).bytes());
    h.send (Osc ("/-snap/load").i (3).bytes());
    EXPECT_EQ (h.get ("/ch/01/mix/on").intAt (0), 0);

    h.send (Osc ("/-snap/delete").i (3).bytes());
    // A deleted slot reads back an empty name.
    EXPECT_EQ (h.get ("/-snap/03/name").textAt (0), "");
    h.send (Osc ("/-snap/load").i (3).bytes());
    EXPECT_EQ (h.get ("/ch/01/mix/on").intAt (0), 0) << "an empty store recalls nothing";
}

TEST (MixerSimTest, RecallReportsOnlyWhatChanged)
{
    Harness h;
    // Slot 1 holds the factory state. Muting channel 7 afterwards makes that one control differ
    // from the slot.
    h.send (Osc ("/-snap/save").i (1).bytes());
    h.send (Osc ("/ch/07/mix/on").i (0).bytes());
    // /xremotenfb is sent from the client before the load, and the test then expects the change
    // reports to arrive at that client.
    h.send (Osc ("/xremotenfb").bytes());

    // Clearing here means only the output caused by the load is counted.
    h.out.sent.clear();
    h.send (Osc ("/-snap/load").i (1).bytes());
    std::vector<std::string> reported;
    for (const auto& m : h.out.messagesTo (client))
        reported.push_back (m.address);

    EXPECT_NE (std::find (reported.begin(), reported.end(), "/ch/07/mix/on"), reported.end());
    EXPECT_NE (std::find (reported.begin(), reported.end(), "/-snap/load"), reported.end()) << "the operation is over: back to 0";
    // Channel 8 matches the snapshot, so it is not reported.
    EXPECT_EQ (std::find (reported.begin(), reported.end(), "/ch/08/mix/on"), reported.end());
    // Fewer than 10 messages shows that the recall did not resend the whole tree.
    EXPECT_LT (reported.size(), 10u);
}

TEST (MixerSimTest, InitializeAllReturnsToTheFactoryState)
{
    Harness h;
    h.send (Osc ("/ch/09/mix/fader").f (0.5f).bytes());
    h.send (Osc ("/config/mute/2").i (1).bytes());
    // A preference set before initall, used to check that initall leaves preferences alone.
    h.send (Osc ("/-prefs/name").s ("Kept").bytes());

    h.send (Osc ("/-action/initall").i (1).bytes());
    EXPECT_EQ (h.get ("/ch/09/mix/fader").floatAt (0), 0.0f);
    EXPECT_EQ (h.get ("/config/mute/2").intAt (0), 0);
    EXPECT_EQ (h.get ("/-action/initall").intAt (0), 0);
    EXPECT_EQ (h.get ("/-prefs/name").textAt (0), "Kept") << "preferences are not part of the mixing state";

    h.send (Osc ("/-action/setclock").s ("20240131120000").bytes());
    // The setclock text is read back exactly as it was sent.
    EXPECT_EQ (h.get ("/-action/setclock").textAt (0), "20240131120000");
}

TEST (MixerSimTest, MuteGroupsAndSoloFollowTheMixersCoupling)
{
    Harness h;
    // The bitmask 0b0010 sets bit 1, which pairs with /config/mute/2: bit n-1 stands for group n.
    // The same pairing appears later as grp/mute 1 with /config/mute/1.
    h.send (Osc ("/ch/04/grp/mute").i (0b0010).bytes());
    h.send (Osc ("/config/mute/2").i (1).bytes());
    EXPECT_EQ (h.get ("/ch/04/mix/on").intAt (0), 0);
    h.send (Osc ("/config/mute/2").i (0).bytes());
    EXPECT_EQ (h.get ("/ch/04/mix/on").intAt (0), 1);

    // One strip's solo switch raises the global solo indicator. clearsolo then drops both the
    // switch and the indicator.
    h.send (Osc ("/-stat/solosw/05").i (1).bytes());
    EXPECT_EQ (h.get ("/-stat/solo").intAt (0), 1);
    h.send (Osc ("/-action/clearsolo").i (1).bytes());
    EXPECT_EQ (h.get ("/-stat/solosw/05").intAt (0), 0);
    EXPECT_EQ (h.get ("/-stat/solo").intAt (0), 0);
}

TEST (MixerSimTest, RecorderBrowsesTheStickAndRunsTheTransport)
{
    Harness h ("DK16");
    EXPECT_EQ (h.get ("/-stat/usbmounted").intAt (0), 1);
    EXPECT_EQ (h.get ("/-stat/usb/count").intAt (0), 3);   // MUSIC, RECORD, SOUNDCHECK.WAV
    EXPECT_EQ (h.get ("/-stat/usb/001/name").textAt (0), "MUSIC");
    EXPECT_EQ (h.get ("/-stat/usb/001/type").intAt (0), 1);   // DIR

    // Setting the path changes what count and the numbered name and type entries list.
    h.send (Osc ("/-stat/usb/path").s ("/MUSIC").bytes());
    EXPECT_EQ (h.get ("/-stat/usb/count").intAt (0), 4);
    EXPECT_EQ (h.get ("/-stat/usb/001/name").textAt (0), "LIVE");
    EXPECT_EQ (h.get ("/-stat/usb/004/name").textAt (0), "TRACK03.WAV");
    EXPECT_EQ (h.get ("/-stat/usb/004/type").intAt (0), 0);   // FILE

    // An unknown folder leaves the path unchanged.
    h.send (Osc ("/-stat/usb/path").s ("/NOWHERE").bytes());
    EXPECT_EQ (h.get ("/-stat/usb/path").textAt (0), "/MUSIC") << "a missing folder is refused";
    // A ".." segment resolves back to the parent folder.
    h.send (Osc ("/-stat/usb/path").s ("/MUSIC/LIVE/..").bytes());
    EXPECT_EQ (h.get ("/-stat/usb/path").textAt (0), "/MUSIC");

    // TRACK03.WAV is 96 s long.
    h.send (Osc ("/-stat/tape/file").s ("/MUSIC/TRACK03.WAV").bytes());
    h.send (Osc ("/-stat/tape/state").i (2).bytes());
    // After 3 s of play, elapsed is 3 and remaining is 96 - 3 = 93.
    h.advanceBy (3000);
    EXPECT_EQ (h.get ("/-stat/tape/etime").intAt (0), 3);
    EXPECT_EQ (h.get ("/-stat/tape/rtime").intAt (0), 93);

    h.send (Osc ("/-stat/tape/state").i (1).bytes());   // pause
    h.advanceBy (2000);
    EXPECT_EQ (h.get ("/-stat/tape/etime").intAt (0), 3);

    // Stop rewinds, so elapsed goes back to 0.
    h.send (Osc ("/-stat/tape/state").i (0).bytes());
    EXPECT_EQ (h.get ("/-stat/tape/etime").intAt (0), 0);

    // Recording makes a new file that grows.
    h.send (Osc ("/-stat/tape/state").i (4).bytes());
    EXPECT_EQ (h.get ("/-stat/tape/file").textAt (0), "/RECORD/REC_001.WAV");
    h.advanceBy (2000);
    EXPECT_EQ (h.get ("/-stat/tape/etime").intAt (0), 2);
    // Elapsed and remaining move together: 2 s in, 35997 s remain.
    EXPECT_EQ (h.get ("/-stat/tape/rtime").intAt (0), 35997);
    h.send (Osc ("/-stat/tape/state").i (0).bytes());
    h.send (Osc ("/-stat/usb/path").s ("/RECORD").bytes());
    // After recording stops, /RECORD lists two entries.
    EXPECT_EQ (h.get ("/-stat/usb/count").intAt (0), 2);
}

TEST (MixerSimTest, PlaybackEndsOrMovesToTheNextFile)
{
    Harness h ("DK12");
    h.send (Osc ("/-stat/tape/file").s ("/MUSIC/TRACK03.WAV").bytes());
    h.send (Osc ("/-stat/tape/state").i (5).bytes());   // fast forward, 10 s per second
    // 10 s at ten times speed covers 100 s of tape. That is past the 96 s length of TRACK03, so
    // the recorder stops at the end.
    h.advanceBy (10000);
    EXPECT_EQ (h.get ("/-stat/tape/state").intAt (0), 0) << "stopped at the end";

    h.send (Osc ("/-prefs/playnext").i (1).bytes());
    h.send (Osc ("/-stat/tape/file").s ("/MUSIC/TRACK02.WAV").bytes());
    h.send (Osc ("/-stat/tape/state").i (5).bytes());
    // With playnext on, TRACK02 ends within 23 s at ten times speed, which is 230 s of tape. The
    // recorder then continues with the next file in the folder, and in state 2 rather than the
    // fast-forward state 5.
    h.advanceBy (23000);
    EXPECT_EQ (h.get ("/-stat/tape/file").textAt (0), "/MUSIC/TRACK03.WAV");
    EXPECT_EQ (h.get ("/-stat/tape/state").intAt (0), 2);
}

TEST (MixerSimTest, ModelsWithoutRecorderHaveNoStick)
{
    // PQ18 reports no stick, so the usb listing is empty.
    Harness h ("PQ18");
    EXPECT_EQ (h.get ("/-stat/usbmounted").intAt (0), 0);
    EXPECT_EQ (h.get ("/-stat/usb/count").intAt (0), 0);
}

TEST (MixerSimTest, LevelsFollowFaderMuteAndSignal)
{
    Harness h;
    // Stream 1 has 40 values. Index 0 is channel 1, index 1 is channel 2, and index 36 follows the
    // main bus.
    const auto rest = h.meters (1);
    ASSERT_EQ (rest.size(), 40u);
    EXPECT_EQ (rest[0], silentMeter) << "factory faders of inputs are at -oo";

    h.send (Osc ("/ch/01/mix/fader").i (zeroDbStep).bytes());
    h.send (Osc ("/lr/mix/fader").i (zeroDbStep).bytes());
    const auto up = h.meters (1);
    ASSERT_EQ (up.size(), 40u);
    // With channel 1 at 0 dB the level must lie between -10240 (-40 * 256) and -2560 (-10 * 256).
    EXPECT_GT (up[0], -40 * 256);
    EXPECT_LT (up[0], -10 * 256);
    EXPECT_EQ (up[1], silentMeter) << "channel 2 untouched";
    EXPECT_GT (up[36], silentMeter) << "channel 1 reaches the main bus once the main fader is up";

    h.send (Osc ("/ch/01/mix/on").i (0).bytes());
    EXPECT_EQ (h.meters (1)[0], silentMeter);

    // The signal moves: two moments a second apart differ.
    h.send (Osc ("/ch/01/mix/on").i (1).bytes());
    // Stream 2 is compared at two moments a second apart. meters itself adds 60 ms on top of the
    // 1000 ms advance.
    const auto first = h.meters (2);
    h.advanceBy (1000);
    EXPECT_NE (h.meters (2)[0], first[0]);
}

TEST (MixerSimTest, GainReductionsFollowGateAndCompressor)
{
    Harness h;
    // Stream 6 has 39 values. Index 2 follows channel 3's gate and index 18 follows its
    // compressor, and both stay at 0 while those processors are off.
    auto reductions = h.meters (6);
    ASSERT_EQ (reductions.size(), 39u);
    EXPECT_EQ (reductions[2], 0) << "gate off";
    EXPECT_EQ (reductions[18], 0) << "compressor off";

    // Gate threshold 0 dB: the programme is always below it. Compressor threshold -60 dB: always above.
    h.send (Osc ("/ch/03/gate/on").i (1).bytes());
    h.send (Osc ("/ch/03/gate/thr").f (1.0f).bytes());
    h.send (Osc ("/ch/03/dyn/on").i (1).bytes());
    h.send (Osc ("/ch/03/dyn/thr").f (0.0f).bytes());
    reductions = h.meters (6);
    EXPECT_LT (reductions[2], 0);
    EXPECT_LT (reductions[18], 0);

    // The channel argument selects the strip, so strip 2 is channel 3 and strip 3 is channel 4.
    // Indices 2 and 3 of its 8 values are the gate and compressor reductions.
    const auto strip = h.meters (0, 2);   // the subscription's channel: strip 2 is channel 3
    ASSERT_EQ (strip.size(), 8u);
    EXPECT_LT (strip[2], 0) << "gate reduction of the subscribed strip";
    EXPECT_LT (strip[3], 0) << "compressor reduction of the subscribed strip";
    EXPECT_EQ (h.meters (0, 3)[2], 0) << "channel 4 has no gate on";
}

TEST (MixerSimTest, SpectrumFollowsTheAnalyserSourceAndItsEqualiser)
{
    Harness h;
    h.send (Osc ("/-stat/rta/source").i (0).bytes());   // Ch01
    h.send (Osc ("/-stat/rta/pos").i (1).bytes());      // after the fader
    auto spectrum = h.meters (4);
    // Stream 4 has 100 bands. With the factory fader at -oo and the tap after the fader, band 50
    // is silent.
    ASSERT_EQ (spectrum.size(), 100u);
    EXPECT_EQ (spectrum[50], silentMeter);

    h.send (Osc ("/ch/01/mix/fader").i (zeroDbStep).bytes());
    const auto flat = h.meters (4);
    EXPECT_GT (flat[50], silentMeter);
    // Band 20 lies lower in frequency than band 80, and the test programme is louder there.
    EXPECT_GT (flat[20], flat[80]) << "more low end than top end";

    // +15 dB at 1 kHz (band 2: PEQ at its factory 496.6 Hz moved up).
    h.send (Osc ("/ch/01/eq/2/f").f (0.575f).bytes());
    h.send (Osc ("/ch/01/eq/2/g").f (1.0f).bytes());
    const auto boosted = h.meters (4);
    int gained = 0;
    // Bands 45 to 74 cover the boosted region. The largest rise in them must exceed 2048 (8 *
    // 256).
    for (int i = 45; i < 75; ++i)
        gained = std::max (gained, boosted[i] - flat[i]);
    EXPECT_GT (gained, 8 * 256);
}

TEST (MixerSimTest, SpectrumTapsSitBeforeAndAfterTheActiveEqualiser)
{
    Harness h;
    h.send (Osc ("/ch/01/mix/fader").i (zeroDbStep).bytes());
    h.send (Osc ("/lr/mix/fader").i (zeroDbStep).bytes());
    // The lambda returns the largest rise over the half-open range [first, last). It starts at
    // -100000 so that any real difference replaces it, and that starting value is what it returns
    // if first >= last.
    auto largestRise = [] (const std::vector<int16_t>& from, const std::vector<int16_t>& to, int first, int last)
    {
        int rise = -100000;
        for (int i = first; i < last; ++i)
            rise = std::max (rise, to[(size_t) i] - from[(size_t) i]);
        return rise;
    };

    // Channel 1 with +15 dB at about 1 kHz: PRE does not see it, POST does.
    h.send (Osc ("/-stat/rta/source").i (0).bytes());
    // Position 0 taps before the equaliser.
    h.send (Osc ("/-stat/rta/pos").i (0).bytes());
    const auto preFlat = h.meters (4);
    h.send (Osc ("/ch/01/eq/2/f").f (0.575f).bytes());
    h.send (Osc ("/ch/01/eq/2/g").f (1.0f).bytes());
    const auto preBoosted = h.meters (4);
    // A rise under 1280 (5 * 256) counts as unchanged.
    EXPECT_LT (largestRise (preFlat, preBoosted, 45, 75), 5 * 256) << "PRE is before the equaliser";

    // The main bus: in PEQ mode its graphic bands do nothing; in GEQ mode they shape POST.
    h.send (Osc ("/-stat/rta/source").i (31).bytes());
    h.send (Osc ("/-stat/rta/pos").i (1).bytes());
    // Band 2's gain goes back from 1.0 to 0.5 before the main-bus reference is measured, so
    // channel 1's boost does not colour that reference.
    h.send (Osc ("/ch/01/eq/2/g").f (0.5f).bytes());
    const auto mainFlat = h.meters (4);
    ASSERT_EQ (mainFlat.size(), 100u);
    ASSERT_GT (mainFlat[50], silentMeter) << "the main bus carries channel 1";
    // The 1 kHz graphic band is raised fully while the main bus is still in its factory eq mode.
    h.send (Osc ("/lr/geq/1k").f (1.0f).bytes());
    const auto peqMode = h.meters (4);
    EXPECT_LT (largestRise (mainFlat, peqMode, 45, 75), 5 * 256) << "graphic bands idle in PEQ mode";
    // Both mode 1 and mode 2 must make the same graphic band shape POST.
    for (int mode : { 1, 2 })
    {
        h.send (Osc ("/lr/eq/mode").i (mode).bytes());
        const auto graphic = h.meters (4);
        EXPECT_GT (largestRise (mainFlat, graphic, 45, 75), 8 * 256) << "eq mode " << mode;
    }
}

TEST (MixerSimTest, RecorderStreamFollowsPlayback)
{
    Harness h ("DK16");
    // On a DK16, stream 9 has 4 values. Indices 2 and 3 stay silent until playback starts.
    auto levels = h.meters (9);
    ASSERT_EQ (levels.size(), 4u);
    EXPECT_EQ (levels[2], silentMeter) << "nothing plays";

    h.send (Osc ("/-stat/tape/file").s ("/SOUNDCHECK.WAV").bytes());
    h.send (Osc ("/-stat/tape/state").i (2).bytes());
    levels = h.meters (9);
    EXPECT_GT (levels[2], silentMeter);
    EXPECT_GT (levels[3], silentMeter);
}

TEST (MixerSimTest, StateFileKeepsTreeAndSnapshots)
{
    // The file goes under googletest's temporary directory and is removed at the end.
    const std::string path = ::testing::TempDir() + "vorna-sim-state.txt";
    {
        // The inner scope destroys the first mixer, so the second one can get this state only from
        // the file.
        Harness h;
        h.send (Osc ("/ch/12/config/name").s ("Kick In").bytes());
        h.send (Osc ("/bus/2/mix/fader").f (0.25f).bytes());
        h.send (Osc ("/-snap/name").s ("Song A").bytes());
        h.send (Osc ("/-snap/save").i (5).bytes());
        // The rename comes after the save, so the live tree says "Snare" while slot 5 keeps "Kick
        // In".
        h.send (Osc ("/ch/12/config/name").s ("Snare").bytes());
        std::string error;
        ASSERT_TRUE (h.sim.saveState (path, error)) << error;
    }

    Harness h;
    std::string error;
    ASSERT_TRUE (h.sim.loadState (path, error)) << error;
    EXPECT_EQ (h.get ("/ch/12/config/name").textAt (0), "Snare");
    // The 0.25 sent earlier lands on step 255 of 1023 (about 0.2493), and the file keeps that
    // step.
    EXPECT_NEAR (h.get ("/bus/2/mix/fader").floatAt (0), 255 / 1023.0f, 1.0e-6f);
    EXPECT_EQ (h.get ("/-snap/05/name").textAt (0), "Song A");

    // Loading the slot restored from the file proves the snapshot contents survived, not just its
    // name.
    h.send (Osc ("/-snap/load").i (5).bytes());
    EXPECT_EQ (h.get ("/ch/12/config/name").textAt (0), "Kick In");
    std::remove (path.c_str());
}

TEST (MixerSimTest, StateFileComesBackAsSavedWithoutCouplingAgain)
{
    // A linked pair panned -50/+50 and a mute-group member switched back on are
    // a coupled state already; loading it must not couple it a second time.
    const std::string path = ::testing::TempDir() + "vorna-sim-coupled-state.txt";
    // The pans are captured as floats so that the reload can be compared exactly, not
    // approximately.
    float pans[2] = {};
    {
        Harness h;
        // Linking channels 1-2 before panning means each pan set also goes through the pair's
        // coupling.
        h.send (Osc ("/config/chlink/1-2").i (1).bytes());
        h.send (Osc ("/ch/01/mix/pan").f (0.25f).bytes());
        h.send (Osc ("/ch/02/mix/pan").f (0.75f).bytes());
        h.send (Osc ("/ch/03/grp/mute").i (1).bytes());
        h.send (Osc ("/config/mute/1").i (1).bytes());
        // Channel 3 is switched on while group 1 is active, which is a state only reachable after
        // the group's coupling has run.
        h.send (Osc ("/ch/03/mix/on").i (1).bytes());
        pans[0] = h.get ("/ch/01/mix/pan").floatAt (0);
        pans[1] = h.get ("/ch/02/mix/pan").floatAt (0);
        ASSERT_NEAR (pans[0], 0.25f, 0.01f);
        ASSERT_NEAR (pans[1], 0.75f, 0.01f);
        ASSERT_EQ (h.get ("/ch/03/mix/on").intAt (0), 1);
        std::string error;
        ASSERT_TRUE (h.sim.saveState (path, error)) << error;
    }

    Harness h;
    std::string error;
    ASSERT_TRUE (h.sim.loadState (path, error)) << error;
    EXPECT_EQ (h.get ("/config/chlink/1-2").intAt (0), 1);
    // Exact float equality shows the load restores stored values without passing them through the
    // link again.
    EXPECT_EQ (h.get ("/ch/01/mix/pan").floatAt (0), pans[0]);
    EXPECT_EQ (h.get ("/ch/02/mix/pan").floatAt (0), pans[1]);
    EXPECT_EQ (h.get ("/config/mute/1").intAt (0), 1);
    EXPECT_EQ (h.get ("/ch/03/mix/on").intAt (0), 1) << "switched back on inside an active mute group";

    // Changes after the load are coupled as ever.
    h.send (Osc ("/config/mute/1").i (0).bytes());
    h.send (Osc ("/config/mute/1").i (1).bytes());
    EXPECT_EQ (h.get ("/ch/03/mix/on").intAt (0), 0);
    std::remove (path.c_str());
}

TEST (MixerSimTest, StateFileIsReadableByItsOwnerOnly)
{
    // It holds Wi-Fi keys; a file (or temporary) left with wider rights is narrowed.
    const std::string path = ::testing::TempDir() + "vorna-sim-private-state.txt";
    // Both the target and its .tmp companion are created beforehand with 0644, so the test shows
    // that saveState narrows files that already exist.
    for (const std::string& p : { path, path + ".tmp" })
    {
        std::FILE* f = std::fopen (p.c_str(), "w");
        ASSERT_NE (f, nullptr);
        std::fclose (f);
        ASSERT_EQ (::chmod (p.c_str(), 0644), 0);
    }

    Harness h;
    // The key contains a double quote, so the save has to write a value with an embedded quote.
    h.send (Osc ("/-prefs/ap/key").s ("se\"cret").bytes());
    std::string error;
    ASSERT_TRUE (h.sim.saveState (path, error)) << error;

    struct stat info {};
    ASSERT_EQ (::stat (path.c_str(), &info), 0);
    // Masking with 0777 keeps only the permission bits, which must be owner read and write and
    // nothing else.
    EXPECT_EQ (info.st_mode & 0777, 0600u);
    std::remove (path.c_str());
}

TEST (MixerSimTest, EffectTypeChangeGivesTheTypesDefaults)
{
    Harness h;
    // The client is registered for reports and the output is cleared, so only what the type change
    // causes is examined.
    h.send (Osc ("/xremotenfb").bytes());
    h.out.sent.clear();
    h.send (Osc ("/fx/2").i (7).i (0).bytes());   // whole node: type "VRM" (factory "HALL"), insert OFF
    const auto all = h.out.messagesTo (client);
    ASSERT_FALSE (all.empty());
    // The whole-node echo comes last, after the parameter reports.
    EXPECT_EQ (all.back().address, "/fx/2") << "the echo of the whole-node set";
    int parameterReports = 0;
    for (const auto& m : all)
        parameterReports += m.address.rfind ("/fx/2/par/", 0) == 0 ? 1 : 0;
    EXPECT_GT (parameterReports, 0) << "the new type's parameters are reported";
}
