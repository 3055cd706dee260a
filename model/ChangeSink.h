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

/** Posts through the installed sink, if any. */
void postRecord (const ChangeRecord& record, bool suppressDuplicates = true);

/** Stops (paused) or restarts the offline coupling for the records posted after
    this call, in their order: a text that is already a coupled state (the
    editor's saved state) is applied between the two without being coupled
    again. */
void postCouplingPaused (bool paused);
