#pragma once

#include <cstdint>
#include <cstring>

/** The codes of change records. */
namespace RecordCode
{
    constexpr char local = 'N';           // a local change: sent to a connected mixer, shown by the views
    constexpr char received = 'I';        // a value the mixer reported: shown, never sent back
    constexpr char datagram = 'O';        // a received datagram for the queue thread to apply
    constexpr char textJob = 'X';         // a node text applied a line per queue turn
    constexpr char tick = 'T';            // the subscription thread's 50-ms tick
    constexpr char meter = 'M';           // new values of one meter stream
    constexpr char couplingPause = 'C';   // index 1: the offline coupling stops; 0: it runs again
}

/** One change notification travelling from the tree to the change queue and on
    to the views.

    The record is 16 bytes: code, group kind, 16-bit group index, four zero bytes
    and a full pointer. (A 4-byte reference cannot hold a pointer on a 64-bit
    build, so the reference is widened; the record never leaves the process.)
    Duplicate suppression compares all 16 bytes, so every record is built
    zero-initialised through the helpers below. */
struct ChangeRecord
{
    char code = 0;          // one of RecordCode
    uint8_t kind = 0;       // group kind code of the reporting node
    uint16_t index = 0;     // group index (strip index for strip sections)
    uint32_t reserved = 0;  // zero, or the mark of model/ReceivedMark.h on a value the mixer reported
    void* pointer = nullptr;

    static ChangeRecord make (char code, int kind, int index, void* pointer) noexcept
    {
        ChangeRecord r;
        r.code = code;
        r.kind = static_cast<uint8_t> (kind);
        r.index = static_cast<uint16_t> (index);
        r.pointer = pointer;
        return r;
    }

    /** A node's own notify code: its low byte is the record code, then kind, then index. */
    static ChangeRecord fromCode (uint32_t notifyCode, void* payload) noexcept
    {
        return make (static_cast<char> (notifyCode & 0xff),
                     static_cast<int> ((notifyCode >> 8) & 0xff),
                     static_cast<int> (notifyCode >> 16),
                     payload);
    }

    uint32_t headerCode() const noexcept
    {
        return static_cast<uint8_t> (code) | (uint32_t (kind) << 8) | (uint32_t (index) << 16);
    }

    bool operator== (const ChangeRecord& other) const noexcept
    {
        return std::memcmp (this, &other, sizeof (ChangeRecord)) == 0;
    }
};

static_assert (sizeof (ChangeRecord) == 16, "records are compared byte for byte");

/** Builds the 32-bit notify code {code, kind, index} that a node uses for its own records. */
constexpr uint32_t makeNotifyCode (char code, int kind, int index) noexcept
{
    return static_cast<uint8_t> (code) | (uint32_t (kind & 0xff) << 8) | (uint32_t (index & 0xffff) << 16);
}
