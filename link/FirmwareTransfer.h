#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** Sends an update file to one mixer over its update port, without a window:
    "us**" opens the transfer, the file goes as 1032-byte "sW**" blocks (the
    little-endian offset, then 1024 bytes, zeros past the end of the file),
    each sent up to three times until answered, "sUpd" asks for programming
    once more than ten blocks went through, and "ur**" for the reboot. An
    answer is a datagram from the mixer's address and update port whose first
    byte is 'Y' (accepted) or anything else (refused); datagrams from elsewhere
    are dropped, and so are answers left over from an earlier send.

    The file is outside input: only a regular file whose name ends in
    ".update", not empty and small enough for the 32-bit offset is sent, and
    "sUpd" goes out only when every byte of the size taken before the transfer
    was read and acknowledged (a read error or a file that changes meanwhile
    fails).

    run() works on the calling thread (a progress window's thread, or the
    command line's main thread) and reports to its listener from there.
    cancel() may come from any thread, also a signal handler (it only sets a
    lock-free flag): the transfer's waits look at it every few milliseconds. */
class FirmwareTransfer
{
public:
    static constexpr int defaultMixerPort = 10018;
    static constexpr int blockDataSize = 1024;
    static constexpr int blockPacketSize = 8 + blockDataSize;
    static constexpr int answerPolls = 500;           // 1-ms polls for one answer
    static constexpr int maxSendsPerBlock = 3;
    static constexpr int fewestBlocksToProgram = 11;   // more than 10240 bytes
    static constexpr int programPollDivisor = 32;      // the programming wait: offset / 32 polls
    static constexpr int programSettleMs = 500;
    static constexpr int rebootPauseMs = 2000;
    static constexpr int failurePauseMs = 4000;
    /** The largest file whose every block offset fits the packet's 32 bits. */
    static constexpr juce::int64 maxFileSize = juce::int64 (1) << 32;

    static constexpr const char* fileExtension = ".update";
    static constexpr const char* transferringText = "Transferring data...";
    static constexpr const char* programmingText = "Programming...";
    static constexpr const char* rebootText = "Device will reboot now!";
    static constexpr const char* failedText = "Update failed, please try again!";

    enum class Outcome
    {
        programmed,   // the mixer accepted "sUpd" and was asked to reboot
        failed,       // refused, unanswered, a bad file, or cancelled
    };

    /** Reports of run(), on the thread that runs it. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void transferProgress (double progress) { juce::ignoreUnused (progress); }
        virtual void transferStatus (const juce::String& text) { juce::ignoreUnused (text); }
        /** The mixer should be searched for again: after the reboot pause
            once programmed, before the pause that keeps the failure text
            readable otherwise. */
        virtual void transferEnded (Outcome outcome) { juce::ignoreUnused (outcome); }
    };

    struct Settings
    {
        juce::String mixerIp;                      // dotted IPv4 address of the one mixer talked to
        int mixerPort = defaultMixerPort;
        int localPort = 0;                         // 0: any free port
        int failurePauseMs = FirmwareTransfer::failurePauseMs;
        int rebootPauseMs = FirmwareTransfer::rebootPauseMs;
    };

    FirmwareTransfer (const juce::File& file, const Settings& settings);

    /** Whether file may be sent: a regular, readable file whose name ends in
        ".update", of 1 byte up to maxFileSize. */
    static bool isSendableFile (const juce::File& file);
    /** Whether text is a dotted unicast IPv4 address a transfer may go to. */
    static bool isUsableMixerIp (const juce::String& text);

    /** The whole transfer; returns when it has ended (and its closing pause,
        unless cancelled, is over). */
    Outcome run (Listener* listener);

    void cancel() noexcept;
    bool isCancelled() const noexcept { return cancelled.load(); }

    /** Datagrams from another address or port dropped so far. */
    int getStrayDatagrams() const noexcept { return strayDatagrams.load(); }

private:
    class Link;
    enum class Answer { none, accepted, refused };

    Outcome transfer (Link& link, Listener* listener);
    bool sendData (Link& link, juce::InputStream& in, juce::int64 fileSize, juce::int64& offset, Listener* listener);
    /** A wait that cancel() ends within a slice; false when cancelled. */
    bool pause (int ms);

    const juce::File file;
    const Settings settings;
    std::atomic<bool> cancelled { false };
    std::atomic<int> strayDatagrams { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareTransfer)
};
