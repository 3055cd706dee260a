/*
 * Keeps ten fixed value blocks. store checks the stream and count before copying, and getBlock
 * returns the fixed addresses.
 */
#include "link/osc/MeterStore.h"
#include "link/osc/OscMessages.h"

#include <algorithm>

MeterStore::MeterStore() noexcept
{
    // Zeroed at construction, so a block read before its first store shows zeros.
    clear();
}

bool MeterStore::store (int stream, int count, const int16_t* values) noexcept
{
    if (stream < 0 || stream >= numStreams || values == nullptr)
        return false;

    // The count must equal what the stream carries and fit the 100-value block.
    if (count != meterStreamValueCount (stream) || count > valuesPerBlock)
        return false;

    std::copy (values, values + count, blocks[stream]);
    return true;
}

void MeterStore::clear() noexcept
{
    for (auto& block : blocks)
        std::fill (block, block + valuesPerBlock, int16_t (0));
}

int16_t* MeterStore::getBlock (int stream) noexcept
{
    return stream >= 0 && stream < numStreams ? blocks[stream] : nullptr;
}

const int16_t* MeterStore::getBlock (int stream) const noexcept
{
    return stream >= 0 && stream < numStreams ? blocks[stream] : nullptr;
}
