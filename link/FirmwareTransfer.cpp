/*
 * Runs the update protocol over a private UDP socket. run creates a Link; transfer performs the
 * handshake, the block loop in sendData and the programming request; run then reports the outcome
 * and holds the closing pause. Link filters every incoming datagram by the mixer's address and
 * port, and discards leftovers before each send, so an answer read after a send is taken as that
 * send's answer. Every wait and loop checks the cancelled flag, so a cancel ends the transfer
 * within a few milliseconds as a failure.
 */
#include "link/FirmwareTransfer.h"

#include "link/osc/Ipv4Address.h"

#include <algorithm>
#include <array>

namespace
{
    constexpr int answerSize = 4;
    constexpr int pauseSliceMs = 5;
    constexpr int maxDrainedDatagrams = 256;   // a flood cannot hold a send back for ever

    void writeLittle32 (char* p, uint32_t value) noexcept
    {
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<char> ((value >> (8 * i)) & 0xff);
    }
}

//==============================================================================
/** The transfer's own socket, talking to one mixer only. */
class FirmwareTransfer::Link
{
public:
    Link (FirmwareTransfer& owner, const Settings& s) : transfer (owner), settings (s) {}

    bool open()
    {
        return socket.bindToPort (settings.localPort);
    }

    /** Drops what is waiting (late answers to earlier sends, strangers), then sends. */
    bool send (const char* data, int size)
    {
        drain();
        // A send counts only when the whole datagram was written.
        return socket.write (settings.mixerIp, settings.mixerPort, data, size) == size;
    }

    /** Polls every millisecond for at most polls ms for the mixer's answer. */
    Answer waitForAnswer (juce::int64 polls)
    {
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + (double) polls;

        while (! transfer.isCancelled() && juce::Time::getMillisecondCounterHiRes() < deadline)
        {
            // A 1-ms wait keeps the cancel flag and the deadline checked about every millisecond.
            // A socket error ends the wait at once as unanswered.
            const int ready = socket.waitUntilReady (true, 1);
            if (ready < 0)
                return Answer::none;
            if (ready == 0)
                continue;

            const auto answer = readOne();
            // Datagrams from strangers do not end the wait; listening goes on until the deadline.
            if (answer != Answer::none)
                return answer;
        }
        return Answer::none;
    }

private:
    void drain()
    {
        // A zero wait empties only what has already arrived. The mixer's own late answers are
        // discarded here as well.
        for (int i = 0; i < maxDrainedDatagrams && socket.waitUntilReady (true, 0) > 0; ++i)
            readOne();
    }

    /** One datagram: the mixer's answer, or none for a stranger's or an empty one. */
    Answer readOne()
    {
        // The buffer is zeroed, so a short answer still reads defined bytes; only the first byte
        // decides.
        char buffer[answerSize + 4] {};
        juce::String senderIp;
        int senderPort = 0;
        const int n = socket.read (buffer, (int) sizeof (buffer), false, senderIp, senderPort);
        if (n <= 0)
            return Answer::none;

        if (senderIp != settings.mixerIp || senderPort != settings.mixerPort)
        {
            ++transfer.strayDatagrams;
            return Answer::none;
        }
        // Any non-empty datagram from the mixer whose first byte is not 'Y' counts as a refusal.
        return buffer[0] == 'Y' ? Answer::accepted : Answer::refused;
    }

    FirmwareTransfer& transfer;
    const Settings& settings;
    juce::DatagramSocket socket { false };
};

//==============================================================================
FirmwareTransfer::FirmwareTransfer (const juce::File& f, const Settings& s)
    : file (f), settings (s)
{
}

bool FirmwareTransfer::isSendableFile (const juce::File& f)
{
    if (! f.getFileName().endsWithIgnoreCase (fileExtension) || ! f.existsAsFile() || ! f.hasReadAccess())
        return false;

    const auto size = f.getSize();
    return size > 0 && size <= maxFileSize;
}

bool FirmwareTransfer::isUsableMixerIp (const juce::String& text)
{
    const auto address = parseIpv4Address (text.toStdString());
    if (! address)
        return false;

    const uint32_t a = *address;
    const uint32_t first = a >> 24;
    return a != 0 && a != 0xffffffffu && first != 0 && first < 224;   // no "this network", multicast or broadcast
}

void FirmwareTransfer::cancel() noexcept
{
    cancelled = true;
}

bool FirmwareTransfer::pause (int ms)
{
    // The pause sleeps in 5-ms slices, so a cancel ends it within one slice.
    const auto end = juce::Time::getMillisecondCounterHiRes() + ms;
    while (! isCancelled() && juce::Time::getMillisecondCounterHiRes() < end)
        juce::Thread::sleep (pauseSliceMs);
    return ! isCancelled();
}

FirmwareTransfer::Outcome FirmwareTransfer::run (Listener* listener)
{
    Link link (*this, settings);
    const auto outcome = transfer (link, listener);

    // On success, the reboot text stays up for the reboot pause before listeners are told to
    // search again. On failure, listeners are told first, and the pause only keeps the failure
    // text visible.
    if (outcome == Outcome::programmed)
    {
        if (listener != nullptr)
            listener->transferStatus (rebootText);
        pause (settings.rebootPauseMs);
        if (listener != nullptr)
            listener->transferEnded (outcome);
        return outcome;
    }

    if (listener != nullptr)
    {
        listener->transferStatus (failedText);
        listener->transferEnded (outcome);
    }
    pause (settings.failurePauseMs);   // the message stays readable, unless cancelled
    return outcome;
}

FirmwareTransfer::Outcome FirmwareTransfer::transfer (Link& link, Listener* listener)
{
    if (listener != nullptr)
        listener->transferProgress (0.0);

    // The size is taken once, before anything is sent; all checks hold it.
    const auto fileSize = file.getSize();
    // These checks run after the size was read. A file that changes from here on is caught by
    // sendData's read checks.
    if (! isSendableFile (file) || ! isUsableMixerIp (settings.mixerIp) || isCancelled() || ! link.open())
        return Outcome::failed;

    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return Outcome::failed;

    // The mixer must answer "us**" with 'Y' before any block is sent.
    if (! link.send ("us**", 4) || link.waitForAnswer (answerPolls) != Answer::accepted)
        return Outcome::failed;

    if (listener != nullptr)
        listener->transferStatus (transferringText);

    juce::int64 offset = 0;
    if (! sendData (link, in, fileSize, offset, listener))
        return Outcome::failed;

    // offset counts whole blocks. A 10241-byte file gives 11 blocks and an offset of 11264, which
    // passes; a 10240-byte file gives 10240 and fails.
    if (offset < juce::int64 (fewestBlocksToProgram) * blockDataSize || isCancelled())
        return Outcome::failed;

    if (listener != nullptr)
    {
        listener->transferStatus (programmingText);
        listener->transferProgress (1.0);
    }

    if (! link.send ("sUpd", 4) || ! pause (programSettleMs))
        return Outcome::failed;
    // The programming wait grows with the data. A 1 MiB file gives an offset of 1048576, so 32768
    // polls, about 33 seconds.
    if (link.waitForAnswer (offset / programPollDivisor) != Answer::accepted || isCancelled())
        return Outcome::failed;

    // The reboot request's delivery is not checked and no answer is awaited; the transfer already
    // counts as programmed.
    link.send ("ur**", 4);
    return Outcome::programmed;
}

bool FirmwareTransfer::sendData (Link& link, juce::InputStream& in, juce::int64 fileSize, juce::int64& offset,
                                 Listener* listener)
{
    std::array<char, blockPacketSize> block {};
    juce::int64 acknowledged = 0;   // file bytes the mixer has taken

    for (;;)
    {
        if (isCancelled())
            return false;

        // For example, a 2500-byte file gives 1024, 1024, 452, then 0 once everything is
        // acknowledged.
        const auto wanted = (int) std::min<juce::int64> (blockDataSize, fileSize - acknowledged);
        if (wanted == 0)
        {
            // Every byte of the size taken at the start went through; a file
            // that has grown since is not the file that was checked.
            char extra = 0;
            // Reading one more byte must hit the end of the stream; any extra byte fails the
            // transfer.
            return in.read (&extra, 1) == 0;
        }

        // Clearing the whole packet each time pads a short last block with zeros.
        std::fill (block.begin(), block.end(), 0);
        std::copy_n ("sW**", 4, block.begin());
        // The offset field carries the acknowledged bytes. This stays below fileSize, which is at
        // most 2^32, so it fits in 32 bits.
        writeLittle32 (block.data() + 4, static_cast<uint32_t> (acknowledged));

        if (in.read (block.data() + 8, wanted) != wanted)
            return false;   // a read error, or the file was cut short meanwhile

        // offset grows by a full block even for a short last block, so it can exceed fileSize.
        offset += blockDataSize;

        auto answer = Answer::none;
        // A failed send skips its wait and tries again. A refusal ends the retries at once, since
        // only none repeats.
        for (int sends = 0; sends < maxSendsPerBlock && answer == Answer::none && ! isCancelled(); ++sends)
            if (link.send (block.data(), blockPacketSize))
                answer = link.waitForAnswer (answerPolls);

        if (answer != Answer::accepted || isCancelled())
            return false;

        acknowledged += wanted;
        if (listener != nullptr)
            listener->transferProgress (juce::jlimit (0.0, 1.0, (double) offset / (double) fileSize));
    }
}
