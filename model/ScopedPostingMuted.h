#pragma once

/** While one lives, records posted (postRecord, ChangeSink.h) from the thread
    that made it go nowhere; other threads post as before. For scratch trees
    filled on a thread that also serves the live tree (a scene compared in the
    editor): their records would otherwise reach the queue, which would send
    those values to the mixer under the live tree's addresses. Nests. */
class ScopedPostingMuted
{
public:
    ScopedPostingMuted() noexcept;
    ~ScopedPostingMuted();
    ScopedPostingMuted (const ScopedPostingMuted&) = delete;
    ScopedPostingMuted& operator= (const ScopedPostingMuted&) = delete;
};

/** Whether a ScopedPostingMuted lives on the calling thread. */
bool isPostingMutedHere() noexcept;
