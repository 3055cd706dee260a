/*
 * Keeps a fixed-size, append-only set of one-shot parameters whose count is published after each
 * slot, so contains() can scan it without a lock.
 */
#include "link/OneShotParams.h"

bool OneShotParams::add (Cparam* p) noexcept
{
    if (p == nullptr)
        return false;
    // A duplicate counts as success and takes no slot.
    if (contains (p))
        return true;

    const int n = count.load();
    if (n >= capacity)
        return false;

    params[static_cast<std::size_t> (n)].store (p);
    count.store (n + 1);   // published after the slot: readers never see an empty slot
    return true;
}

bool OneShotParams::contains (const void* p) const noexcept
{
    const int n = count.load();
    for (int i = 0; i < n; ++i)
        if (params[static_cast<std::size_t> (i)].load() == p)
            return true;
    return false;
}
