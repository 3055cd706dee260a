#pragma once

#include <cstdint>

/** The latest values of the ten meter streams, shared by the controller (which
    stores accepted meter blobs) and the meter views (which read them when a
    meter record arrives).

    Each stream has a block of 100 signed 16-bit values in 1/256 dB; a stream
    fills only the first meterStreamValueCount(stream) of them. The blocks sit
    at fixed addresses for the store's whole life, so a meter record can point
    at one. GUI thread only: it is written by storeMeters and clear and read
    by the views, all on that thread. */
class MeterStore
{
public:
    static constexpr int numStreams = 10;
    static constexpr int valuesPerBlock = 100;

    MeterStore() noexcept;

    /** Copies count values into the block of stream, if stream is 0-9 and count
        is exactly what that stream carries. False (nothing stored) otherwise. */
    bool store (int stream, int count, const int16_t* values) noexcept;

    /** Zeroes every block. */
    void clear() noexcept;

    /** The block of stream 0-9; nullptr for any other number. */
    int16_t* getBlock (int stream) noexcept;
    const int16_t* getBlock (int stream) const noexcept;

private:
    int16_t blocks[numStreams][valuesPerBlock];

    MeterStore (const MeterStore&) = delete;
    MeterStore& operator= (const MeterStore&) = delete;
};
