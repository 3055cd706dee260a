#pragma once

#include "link/OscCom.h"

#include "model/Cparam.h"

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace osc
{
    /** A private one-parameter tree whose value the change queue sets when it
        reaches a marker text job. Text jobs of one line and received datagrams
        are applied in the order they were queued, so when the queue has set
        marker n, everything queued before marker n has been applied.

        issue() on any thread; the queue thread sets the value (childChanged);
        waitFor() on any thread but the queue thread. The node is never part of
        the mixer tree, so nothing sends it. */
    class OscCom::ReplyMarker : public Cnode
    {
    public:
        ReplyMarker() : Cnode ("replymarker", NodeKind::local)
        {
            count = addChild (Cparam::newInt ("count", 0, 0, std::numeric_limits<int>::max()));
            composePaths();
        }

        /** The number of the next marker. */
        int issue() noexcept
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return ++issued;
        }

        bool waitFor (int number, int timeoutMs)
        {
            std::unique_lock<std::mutex> guard (mutex);
            return reachedChanged.wait_for (guard, std::chrono::milliseconds (timeoutMs),
                                            [this, number] { return reached >= number; });
        }

        void childChanged (int) override
        {
            {
                const std::lock_guard<std::mutex> guard (mutex);
                reached = count->getStep();
            }
            reachedChanged.notify_all();
        }

        Cparam* count = nullptr;   // owned by this node

    private:
        std::mutex mutex;
        std::condition_variable reachedChanged;
        int issued = 0;
        int reached = 0;
    };
}
