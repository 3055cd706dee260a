#pragma once

#include "model/ChangeRecord.h"

/** Where parameters post their change records. The change queue installs itself
    here; without a sink, posting does nothing (the tree is built before the
    queue exists). */
class ChangeSink
{
public:
    virtual ~ChangeSink() = default;

    /** Called from the GUI thread or the queue thread. With suppressDuplicates the
        sink drops a record equal to one of its newest unread ones. */
    virtual void postRecord (const ChangeRecord& record, bool suppressDuplicates) = 0;
};

/** Installs (or, with nullptr, removes) the process-wide sink. */
void setChangeSink (ChangeSink* sink) noexcept;
ChangeSink* getChangeSink() noexcept;

/** Posts through the installed sink, if any (nothing while a
    ScopedPostingMuted lives on the calling thread). */
void postRecord (const ChangeRecord& record, bool suppressDuplicates = true);

/** While one lives, records posted from the thread that made it go nowhere;
    other threads post as before. For scratch trees filled on a thread that
    also serves the live tree (a scene compared in the editor): their records
    would otherwise reach the queue, which would send those values to the
    mixer under the live tree's addresses. Nests. */
class ScopedPostingMuted
{
public:
    ScopedPostingMuted() noexcept;
    ~ScopedPostingMuted();
    ScopedPostingMuted (const ScopedPostingMuted&) = delete;
    ScopedPostingMuted& operator= (const ScopedPostingMuted&) = delete;
};

/** Stops (paused) or restarts the offline coupling for the records posted after
    this call, in their order: a text that is already a coupled state (the
    editor's saved state) is applied between the two without being coupled
    again. */
void postCouplingPaused (bool paused);
