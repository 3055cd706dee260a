/*
 * Plays the mixer's end of a firmware transfer. handle sorts each datagram by its four-byte tag,
 * handleBlock moves the expected offset forward in 1024-byte steps, and a programming request is
 * only answered later by advance once programDueMs is reached. Both "us**" and "ur**" clear the
 * transfer state through reset, so blocks are accepted only after a start. msUntilNext tells the
 * caller's loop how long until advance has an answer to send.
 */
#include "sim/SimFirmware.h"

#include "sim/SimOptions.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace
{
    bool isCommand (const char* data, size_t size, const char* tag) noexcept
    {
        // The size check comes first so memcmp never reads past a datagram shorter than a tag; the
        // tag's terminator is not compared.
        return size >= 4 && std::memcmp (data, tag, 4) == 0;
    }

    uint32_t readLittle32 (const char* p) noexcept
    {
        const auto* b = reinterpret_cast<const unsigned char*> (p);
        // Assembled byte by byte, so the result does not depend on the host's byte order: bytes 01
        // 02 00 00 give 513.
        return uint32_t (b[0]) | (uint32_t (b[1]) << 8) | (uint32_t (b[2]) << 16) | (uint32_t (b[3]) << 24);
    }

    // Bounds sendsSeen: once this many offsets are counted, a new offset is judged at once instead
    // of being withheld, while offsets already tracked keep counting.
    constexpr size_t maxTrackedBlocks = 65536;
}

SimFirmware::SimFirmware (const SimOptions& o) noexcept
    : refuseStart (o.refuseFirmwareStart),
      refuseProgram (o.refuseFirmwareProgram),
      refuseBlock (o.refuseFirmwareBlock),
      unansweredSends (o.unansweredBlockSends),
      programMs (o.programMs),
      imagePath (o.firmwareImage)
{
}

void SimFirmware::reset() noexcept
{
    started = false;
    nextOffset = 0;
    lastOffset = -1;
    sendsSeen.clear();
    programPending = false;
    image.clear();
}

void SimFirmware::answer (bool accepted, const Endpoint& to, DatagramOut& out)
{
    const char reply[4] = { accepted ? 'Y' : 'N', 0, 0, 0 };
    out.send (SimPort::firmware, to, reply, sizeof (reply));
}

bool SimFirmware::handle (const char* data, size_t size, const Endpoint& from, int64_t nowMs, DatagramOut& out)
{
    if (data == nullptr)
        return false;

    if (size == 4 && isCommand (data, size, "us**"))
    {
        // Even a refused start drops any earlier transfer and its kept image.
        reset();
        started = ! refuseStart;
        answer (started, from, out);
        return false;
    }

    if (isCommand (data, size, "sW**"))
    {
        handleBlock (data, size, from, out);
        return false;
    }

    if (size == 4 && isCommand (data, size, "sUpd"))
    {
        // Refused when no transfer is open or no block has been accepted yet.
        if (! started || nextOffset == 0)
        {
            answer (false, from, out);
            return false;
        }
        // A programming that fails does so at its end, as on the mixer: the
        // editor waits the whole programming time for either answer.
        programSucceeds = ! refuseProgram && (imagePath.empty() || writeImage());
        // The image is written here, at the request, and only the outcome waits for the
        // programming delay.
        programPending = true;
        programDueMs = nowMs + programMs;
        programClient = from;
        // With programMs 0 the due time is now, so this call answers at once.
        advance (nowMs, out);
        return false;
    }

    if (size == 4 && isCommand (data, size, "ur**"))
    {
        reset();
        // No answer is sent; the caller acts on the returned true.
        return true;
    }

    return false;
}

void SimFirmware::handleBlock (const char* data, size_t size, const Endpoint& from, DatagramOut& out)
{
    // A block before a start, or of the wrong length, is refused without looking at its offset.
    if (! started || size != blockPacketSize)
    {
        answer (false, from, out);
        return;
    }

    const uint32_t offset = readLittle32 (data + 4);

    // With unansweredSends 2, the first two sends of offset 0 get no answer and the third is
    // judged; the count keeps growing on later repeats.
    if (unansweredSends > 0 && (sendsSeen.size() < maxTrackedBlocks || sendsSeen.count (offset) != 0))
        if (++sendsSeen[offset] <= unansweredSends)
            return;   // as if the answer had been lost

    if (offset == nextOffset)
    {
        const bool imageFull = ! imagePath.empty() && offset >= maxImageBytes;
        // refuseBlock is a block number, so offset 3072 is block 3.
        if (imageFull || (refuseBlock >= 0 && offset / blockSize == static_cast<uint32_t> (refuseBlock)))
        {
            answer (false, from, out);
            return;
        }
        if (! imagePath.empty())
            image.insert (image.end(), data + 8, data + blockPacketSize);
        lastOffset = offset;
        nextOffset += blockSize;
        answer (true, from, out);
        return;
    }

    // lastOffset is -1 after a reset, so no block matches before one has been accepted; any other
    // offset gets 'N'.
    answer (static_cast<int64_t> (offset) == lastOffset, from, out);   // a repeat of the last block
}

bool SimFirmware::writeImage() const
{
    std::ofstream file (imagePath, std::ios::binary | std::ios::trunc);
    file.write (image.data(), static_cast<std::streamsize> (image.size()));
    return static_cast<bool> (file.flush());
}

void SimFirmware::advance (int64_t nowMs, DatagramOut& out)
{
    if (programPending && nowMs >= programDueMs)
    {
        programPending = false;
        answer (programSucceeds, programClient, out);
    }
}

int64_t SimFirmware::msUntilNext (int64_t nowMs) const
{
    return programPending ? std::max<int64_t> (0, programDueMs - nowMs) : -1;
}
