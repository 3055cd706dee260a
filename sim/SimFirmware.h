#pragma once

#include "sim/SimTransport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SimOptions;

/** The mixer's side of the firmware update on its own port: "us**" opens a
    transfer, each "sW**" block (1032 bytes: tag, little-endian offset, 1024
    data bytes) is answered 'Y' when its offset is the next one expected (a
    repeated block is answered 'Y' again without advancing), "sUpd" is answered
    after the programming delay ('N' when the programming is refused), and "ur**" asks for a reboot. Anything
    refused gets 'N'; datagrams of another form are ignored. Answers are four
    bytes, the first one 'Y' or 'N'.

    The options can refuse the start, one block or the programming, or leave
    the first sends of every block unanswered. With an image file, the
    accepted blocks (1024 bytes each, at their offsets) are kept and written
    to it when "sUpd" is accepted; blocks past maxImageBytes are then refused.
    The mixer's one thread. */
class SimFirmware
{
public:
    static constexpr int blockSize = 1024;
    static constexpr int blockPacketSize = 8 + blockSize;
    static constexpr uint32_t maxImageBytes = 64u << 20;

    explicit SimFirmware (const SimOptions& options) noexcept;

    /** Handles one datagram of the firmware port; answers through out. Returns
        true when it asked for a reboot. */
    bool handle (const char* data, size_t size, const Endpoint& from, int64_t nowMs, DatagramOut& out);
    /** Sends a delayed programming answer when it is due. */
    void advance (int64_t nowMs, DatagramOut& out);
    int64_t msUntilNext (int64_t nowMs) const;
    /** Forgets the transfer (a reboot). */
    void reset() noexcept;

    uint32_t bytesReceived() const noexcept { return nextOffset; }

private:
    void answer (bool accepted, const Endpoint& to, DatagramOut& out);
    void handleBlock (const char* data, size_t size, const Endpoint& from, DatagramOut& out);
    bool writeImage() const;

    const bool refuseStart;
    const bool refuseProgram;
    const int refuseBlock;
    const int unansweredSends;
    const int programMs;
    const std::string imagePath;

    bool started = false;
    uint32_t nextOffset = 0;
    int64_t lastOffset = -1;
    std::map<uint32_t, int> sendsSeen;    // per block offset, for the unanswered sends
    bool programPending = false;
    bool programSucceeds = false;
    int64_t programDueMs = 0;
    Endpoint programClient;
    std::vector<char> image;              // the accepted blocks, when imagePath is set
};
