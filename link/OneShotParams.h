#pragma once

#include <array>
#include <atomic>

class Cparam;

/** Parameters that are commands rather than state ("/-snap/load", "save",
    "delete", "/-action/clearsolo", ...): writing n >= 1 asks the mixer to act
    once. The mixer need not report them back as 0, and the views act only
    while they read 0, so the change queue puts each one back to 0 itself once
    it has handled a non-zero value (after sending it when connected).

    add() from the GUI thread (usually before the queue thread starts);
    contains() from any thread. Parameters are not owned. */
class OneShotParams
{
public:
    static constexpr int capacity = 16;

    /** False when the set is full or p is nullptr; adding twice is harmless. */
    bool add (Cparam* p) noexcept;
    bool contains (const void* p) const noexcept;

private:
    std::array<std::atomic<Cparam*>, capacity> params {};
    std::atomic<int> count { 0 };
};
