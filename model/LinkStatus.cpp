/*
 * Publishes the link status and change sink through atomic pointers so any thread may install or
 * read them; with no status installed, the editor reads as offline with model family 0. Records
 * reach the sink only when one is installed and no ScopedPostingMuted is alive on the posting
 * thread.
 */
#include "model/LinkStatus.h"
#include "model/ChangeSink.h"
#include "model/ScopedPostingMuted.h"

#include <atomic>

namespace
{
    std::atomic<const LinkStatus*> linkStatus { nullptr };
    std::atomic<ChangeSink*> changeSink { nullptr };
    // A count rather than a flag, so nested mutes on one thread stack.
    thread_local int postingMuted = 0;
}

void setLinkStatus (const LinkStatus* status) noexcept { linkStatus.store (status); }

bool isMixerConnected() noexcept
{
    auto* s = linkStatus.load();
    return s != nullptr && s->isConnected();
}

int currentModelIndex() noexcept
{
    auto* s = linkStatus.load();
    return s != nullptr ? s->modelIndex() : 0;
}

void setChangeSink (ChangeSink* sink) noexcept { changeSink.store (sink); }
ChangeSink* getChangeSink() noexcept { return changeSink.load(); }

ScopedPostingMuted::ScopedPostingMuted() noexcept { ++postingMuted; }
ScopedPostingMuted::~ScopedPostingMuted() { --postingMuted; }
bool isPostingMutedHere() noexcept { return postingMuted > 0; }

void postRecord (const ChangeRecord& record, bool suppressDuplicates)
{
    if (postingMuted > 0)
        return;
    if (auto* sink = changeSink.load())
        sink->postRecord (record, suppressDuplicates);
}

void postCouplingPaused (bool paused)
{
    postRecord (ChangeRecord::make (RecordCode::couplingPause, 0, paused ? 1 : 0, nullptr), false);
}
