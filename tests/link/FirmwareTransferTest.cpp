// The firmware transfer without a window: its packets as a recording peer sees
// them, and whole transfers against the simulated mixer on loopback.

#include "link/FirmwareTransfer.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace
{
    using testsupport::SimProcess;

    // Tests that start SimProcess reach it through quickSettings' default port.
    constexpr int simFirmwarePort = 10018;

    /** A file of size bytes, each byte a function of its position. */
    struct UpdateFile
    {
        // createTempFile only names an unused path, which is then made a folder. Byte i is (i*7 +
        // i/1024) & 0xff, so byte 1 is 7 and byte 1024 is 1. A block sent from the wrong offset
        // therefore fails the compare.
        explicit UpdateFile (juce::int64 size, const char* name = "fw.update")
            : folder (juce::File::createTempFile ("vorna-fw")), file (folder.getChildFile (name))
        {
            folder.createDirectory();
            juce::MemoryBlock bytes ((size_t) size);
            for (juce::int64 i = 0; i < size; ++i)
                bytes[(size_t) i] = (char) ((i * 7 + i / 1024) & 0xff);
            file.replaceWithData (bytes.getData(), bytes.getSize());
            // Writing zero bytes need not leave a file behind, so create() makes sure the size-0
            // case exists.
            file.create();   // an empty one too
        }
        // Removes the folder with everything put in it, including the simulator's image.bin and
        // dir.update.
        ~UpdateFile() { folder.deleteRecursively(); }

        juce::MemoryBlock contents() const
        {
            juce::MemoryBlock m;
            file.loadFileAsData (m);
            return m;
        }

        juce::File folder, file;
    };

    // Zero pauses let failed and rebooting transfers end at once. The mixer is on loopback, at the
    // simulator's port unless a peer's port is given.
    FirmwareTransfer::Settings quickSettings (int mixerPort = simFirmwarePort)
    {
        FirmwareTransfer::Settings s;
        s.mixerIp = "127.0.0.1";
        s.mixerPort = mixerPort;
        s.failurePauseMs = 0;
        s.rebootPauseMs = 0;
        return s;
    }

    // onProgress runs inside the progress callback, which lets a test cancel or change the file at
    // a chosen report count.
    struct Recorder : FirmwareTransfer::Listener
    {
        std::vector<juce::String> statuses;
        std::vector<double> progress;
        int ended = 0;
        std::function<void()> onProgress;

        void transferProgress (double p) override
        {
            progress.push_back (p);
            if (onProgress != nullptr)
                onProgress();
        }
        void transferStatus (const juce::String& text) override { statuses.push_back (text); }
        void transferEnded (FirmwareTransfer::Outcome) override { ++ended; }
    };

    /** A mixer's update port that answers 'Y' to everything and keeps every
        datagram it receives. */
    class RecordingPeer
    {
    public:
        RecordingPeer()
        {
            // Binding to port 0 before the thread starts means port() is valid as soon as the
            // constructor returns.
            socket.bindToPort (0, "127.0.0.1");
            thread = std::thread ([this] { serve(); });
        }
        ~RecordingPeer()
        {
            // serve() waits at most 20 ms per turn, so it sees the flag and join() returns
            // promptly.
            stop = true;
            thread.join();
        }
        int port() const { return socket.getBoundPort(); }

        std::vector<juce::MemoryBlock> received()
        {
            // The serving thread appends concurrently, so callers get a copy taken under the lock.
            const juce::ScopedLock sl (lock);
            return packets;
        }

    private:
        void serve()
        {
            while (! stop)
            {
                // A timeout or error just loops again, which rechecks stop.
                if (socket.waitUntilReady (true, 20) <= 0)
                    continue;
                char buffer[2048];
                juce::String ip;
                int from = 0;
                const int n = socket.read (buffer, (int) sizeof (buffer), false, ip, from);
                if (n <= 0)
                    continue;
                {
                    const juce::ScopedLock sl (lock);
                    packets.emplace_back (buffer, (size_t) n);
                }
                const char yes[4] = { 'Y', 0, 0, 0 };
                // Every datagram gets a 4-byte 'Y' reply sent to the sender's own address and
                // port.
                socket.write (ip, from, yes, 4);
            }
        }

        juce::DatagramSocket socket { false };
        std::atomic<bool> stop { false };
        std::thread thread;
        juce::CriticalSection lock;
        std::vector<juce::MemoryBlock> packets;
    };

    juce::String tagOf (const juce::MemoryBlock& packet)
    {
        // A packet shorter than four bytes gives a shorter tag.
        return juce::String (static_cast<const char*> (packet.getData()), juce::jmin ((size_t) 4, packet.getSize()));
    }

    uint32_t offsetOf (const juce::MemoryBlock& packet)
    {
        const auto* b = static_cast<const unsigned char*> (packet.getData());
        // Bytes 4 to 7 are read little-endian, so 00 04 00 00 is 1024. Only block packets, already
        // checked to be blockPacketSize long, reach here.
        return uint32_t (b[4]) | (uint32_t (b[5]) << 8) | (uint32_t (b[6]) << 16) | (uint32_t (b[7]) << 24);
    }

    juce::StringArray tagsOf (const std::vector<juce::MemoryBlock>& packets)
    {
        juce::StringArray tags;
        for (const auto& p : packets)
            tags.add (tagOf (p));
        return tags;
    }
}

// The transfer sends "us**" first, then one "sW**" per 1024-byte block, each with an 8-byte header
// before its payload. Files of ten blocks or fewer end without "sUpd" or "ur**". For example,
// 10241 bytes rounds up to 11 blocks.
TEST (FirmwareTransfer, BlocksCarryLittleEndianOffsetsAndZerosPastTheEnd)
{
    struct Case { const char* name; juce::int64 size; int blocks; bool programmed; };
    const Case cases[] = {
        { "two blocks are too few to program", 2048, 2, false },
        { "eleven blocks, the last with one byte", 10241, 11, true },
        { "ten blocks exactly are too few", 10240, 10, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RecordingPeer peer;
        UpdateFile update (c.size);
        FirmwareTransfer transfer (update.file, quickSettings (peer.port()));
        Recorder recorder;

        const auto outcome = transfer.run (&recorder);
        EXPECT_EQ (outcome == FirmwareTransfer::Outcome::programmed, c.programmed);

        // "ur**" needs no answer: the transfer may end before the peer has read it.
        for (int i = 0; i < 100 && c.programmed && ! tagsOf (peer.received()).contains ("ur**"); ++i)
            juce::Thread::sleep (10);
        const auto packets = peer.received();
        const auto tags = tagsOf (packets);
        // Block i is expected at index i + 1, after the start packet. The peer answers everything,
        // so no resend shifts the blocks.
        ASSERT_GE (packets.size(), (size_t) c.blocks + 1);
        EXPECT_EQ (tags[0], "us**");
        EXPECT_EQ (tags.contains ("sUpd"), c.programmed);
        EXPECT_EQ (tags.contains ("ur**"), c.programmed);

        const auto data = update.contents();
        for (int i = 0; i < c.blocks; ++i)
        {
            const auto& block = packets[(size_t) i + 1];
            ASSERT_EQ (block.getSize(), (size_t) FirmwareTransfer::blockPacketSize) << "block " << i;
            EXPECT_EQ (tagOf (block), "sW**");
            EXPECT_EQ (offsetOf (block), (uint32_t) (i * 1024)) << "block " << i;

            const auto start = (size_t) i * 1024;
            // For 10241 bytes, block 10 starts at 10240, so inFile is 1 and payload bytes 1 to
            // 1023 must be zero.
            const auto inFile = juce::jmin ((size_t) 1024, data.getSize() - start);
            const auto* payload = static_cast<const char*> (block.getData()) + 8;
            EXPECT_EQ (std::memcmp (payload, static_cast<const char*> (data.getData()) + start, inFile), 0) << "block " << i;
            for (size_t k = inFile; k < 1024; ++k)
                ASSERT_EQ (payload[k], 0) << "block " << i << " byte " << k;
        }

        // Exactly one end callback fires. The last status tells reboot from failure, and every
        // progress value stays within 0..1.
        EXPECT_EQ (recorder.statuses.back(), c.programmed ? FirmwareTransfer::rebootText : FirmwareTransfer::failedText);
        EXPECT_EQ (recorder.ended, 1);
        for (double p : recorder.progress)
            EXPECT_TRUE (p >= 0.0 && p <= 1.0) << p;
    }
}

// isSendableFile needs an existing, non-empty regular file ending in .update. run() on a refused
// file fails without sending, which the test checks by finding nothing at the peer after 50 ms.
TEST (FirmwareTransfer, FilesThatMayNotBeSentAreRefusedBeforeAnythingGoesOut)
{
    UpdateFile good (3000);
    UpdateFile wrongName (3000, "fw.bin");
    UpdateFile empty (0);
    struct Case { const char* name; juce::File file; bool sendable; };
    const Case cases[] = {
        { "an update file", good.file, true },
        { "another extension", wrongName.file, false },
        { "an empty file", empty.file, false },
        { "a folder named .update", good.folder.getChildFile ("dir.update"), false },
        { "a missing file", good.folder.getChildFile ("missing.update"), false },
    };
    // A File only names a path, so the folder can be made after the table that refers to it.
    good.folder.getChildFile ("dir.update").createDirectory();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (FirmwareTransfer::isSendableFile (c.file), c.sendable);
        if (c.sendable)
            continue;

        RecordingPeer peer;
        FirmwareTransfer transfer (c.file, quickSettings (peer.port()));
        EXPECT_EQ (transfer.run (nullptr), FirmwareTransfer::Outcome::failed);
        juce::Thread::sleep (50);
        EXPECT_TRUE (peer.received().empty());
    }

    for (const char* ip : { "0.0.0.0", "255.255.255.255", "239.1.2.3", "mixer.local", "" })
        EXPECT_FALSE (FirmwareTransfer::isUsableMixerIp (ip)) << ip;
    EXPECT_TRUE (FirmwareTransfer::isUsableMixerIp ("192.168.1.20"));
}

TEST (FirmwareTransfer, CancelDuringTheDataNeverAsksForProgramming)
{
    RecordingPeer peer;
    UpdateFile update (40 * 1024);
    FirmwareTransfer transfer (update.file, quickSettings (peer.port()));
    Recorder recorder;
    // A 40-block file is cancelled at the fifth progress report. The transfer fails, never sends
    // "sUpd" and sends fewer than ten packets in all.
    recorder.onProgress = [&] { if (recorder.progress.size() == 5) transfer.cancel(); };

    EXPECT_EQ (transfer.run (&recorder), FirmwareTransfer::Outcome::failed);
    const auto tags = tagsOf (peer.received());
    EXPECT_FALSE (tags.contains ("sUpd"));
    EXPECT_LT (tags.size(), 10);
    EXPECT_EQ (recorder.statuses.back(), FirmwareTransfer::failedText);
}

TEST (FirmwareTransfer, AgainstTheSimulatedMixer)
{
    struct Case { const char* name; juce::int64 size; std::vector<std::string> simOptions; bool programmed; };
    const Case cases[] = {
        { "eleven blocks", 10241, {}, true },
        { "two blocks", 2048, {}, false },
        { "start refused", 20000, { "--fw-refuse", "start" }, false },
        { "block 3 refused", 20000, { "--fw-refuse", "block:3" }, false },
        { "programming refused", 20000, { "--fw-refuse", "program" }, false },
        { "each block answered on its third send", 11 * 1024, { "--fw-late", "2" }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UpdateFile update (c.size);
        const auto image = update.folder.getChildFile ("image.bin");
        auto options = c.simOptions;
        // The simulator writes the programmed image to --fw-image, and --program-ms sets how long
        // programming takes. These are appended after each case's own options.
        options.insert (options.end(), { "--fw-image", image.getFullPathName().toStdString(), "--program-ms", "20" });
        SimProcess sim (options);
        ASSERT_TRUE (sim.isReady());

        FirmwareTransfer transfer (update.file, quickSettings());
        Recorder recorder;
        const auto outcome = transfer.run (&recorder);
        // Refusing the start, block 3 or programming each fails the transfer. The "--fw-late" case
        // still programs, so an unanswered block is sent again.
        EXPECT_EQ (outcome == FirmwareTransfer::Outcome::programmed, c.programmed);
        EXPECT_EQ (recorder.statuses.back(), c.programmed ? FirmwareTransfer::rebootText : FirmwareTransfer::failedText);

        // The simulated mixer writes its image only when it is asked to program.
        const bool refusedProgram = c.simOptions.size() == 2 && c.simOptions[1] == "program";
        EXPECT_EQ (image.existsAsFile(), c.programmed) << "refused programming: " << refusedProgram;
        if (! c.programmed)
            continue;

        juce::MemoryBlock written;
        image.loadFileAsData (written);
        const auto data = update.contents();
        // The size is rounded up to whole blocks, so 10241 gives (10241 + 1023) / 1024 * 1024 =
        // 11264. The image is the file followed by zeros.
        const auto padded = (data.getSize() + 1023) / 1024 * 1024;
        ASSERT_EQ (written.getSize(), padded);
        EXPECT_EQ (std::memcmp (written.getData(), data.getData(), data.getSize()), 0);
        for (auto i = data.getSize(); i < padded; ++i)
            ASSERT_EQ (written[i], 0) << "byte " << i;
    }
}

TEST (FirmwareTransfer, AnswersFromAnotherAddressDoNotCount)
{
    // A stranger keeps sending 'Y' to the transfer's port while the mixer
    // takes the blocks and then refuses to program them: the strangers heard
    // during the programming pause must not count as the mixer's yes.
    constexpr int localPort = 40218;
    SimProcess sim ({ "--fw-refuse", "program" });
    ASSERT_TRUE (sim.isReady());

    // The stranger is already sending when the transfer starts, however late
    // its thread gets going.
    std::atomic<bool> stop { false };
    juce::WaitableEvent sending;
    std::thread stranger ([&]
    {
        juce::DatagramSocket s (false);
        s.bindToPort (0, "127.0.0.2");
        const char yes[4] = { 'Y', 0, 0, 0 };
        while (! stop)
        {
            s.write ("127.0.0.1", localPort, yes, 4);
            sending.signal();
            juce::Thread::sleep (1);
        }
    });
    // The stranger's thread is joined before strangerStarted is asserted, so a failed wait never
    // leaves the thread running.
    const bool strangerStarted = sending.wait (5000);

    UpdateFile update (12 * 1024);
    auto settings = quickSettings();
    // The local port is fixed so the stranger knows where to send.
    settings.localPort = localPort;
    FirmwareTransfer transfer (update.file, settings);
    const auto outcome = transfer.run (nullptr);
    stop = true;
    stranger.join();

    ASSERT_TRUE (strangerStarted);
    EXPECT_EQ (outcome, FirmwareTransfer::Outcome::failed);
    EXPECT_GT (transfer.getStrayDatagrams(), 0);
}

TEST (FirmwareTransfer, AFileThatChangesDuringTheTransferIsNotProgrammed)
{
    struct Case { const char* name; std::function<void (const juce::File&)> change; };
    // The file grows, or is cut to 4096 bytes, at the third progress report. Either way the
    // transfer fails and never asks for programming.
    const Case cases[] = {
        { "grown", [] (const juce::File& f) { f.appendText ("more bytes"); } },
        { "cut short", [] (const juce::File& f) { juce::FileOutputStream out (f); out.setPosition (4096); out.truncate(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RecordingPeer peer;
        UpdateFile update (16 * 1024);
        FirmwareTransfer transfer (update.file, quickSettings (peer.port()));
        Recorder recorder;
        recorder.onProgress = [&] { if (recorder.progress.size() == 3) c.change (update.file); };

        EXPECT_EQ (transfer.run (&recorder), FirmwareTransfer::Outcome::failed);
        EXPECT_FALSE (tagsOf (peer.received()).contains ("sUpd"));
    }
}
