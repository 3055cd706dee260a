#include "model/ChangeHistory.h"
#include "model/ScopedPostingMuted.h"
#include "model/Cparam.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
    std::atomic<ChangeHistory*> installedHistory { nullptr };

    /** The hold whose step the calling thread records into (a text job's line). */
    thread_local const ChangeHistory::Hold* scopedHold = nullptr;

    bool isString (const Cparam& p) noexcept { return p.getType() == ParamType::String; }

    /** Whether p shows step s: the same step, or one that reads the same (a
        value the mixer reported back may land a step away on a fine scale). */
    bool showsStep (const Cparam& p, int s)
    {
        const int current = p.getStep();
        if (current == s)
            return true;

        char a[Cparam::maxTextLength], b[Cparam::maxTextLength];
        p.formatStep (current, a, (int) sizeof (a));
        p.formatStep (s, b, (int) sizeof (b));
        return std::strcmp (a, b) == 0;
    }
}

void setChangeHistory (ChangeHistory* history) noexcept { installedHistory.store (history, std::memory_order_release); }
ChangeHistory* getChangeHistory() noexcept { return installedHistory.load (std::memory_order_acquire); }

//==============================================================================
ChangeHistory::ChangeHistory (int steps, int changes)
    : maxSteps (std::max (steps, 1)), maxChanges (std::max (changes, 1)), recordingThread (std::this_thread::get_id())
{
}

ChangeHistory::~ChangeHistory()
{
    if (getChangeHistory() == this)
        setChangeHistory (nullptr);
}

void ChangeHistory::recordOnCallingThread()
{
    const std::lock_guard<std::mutex> sl (lock);
    recordingThread = std::this_thread::get_id();
}

void ChangeHistory::setImplicitStepHandler (std::function<void()> handler)
{
    implicitStepHandler = std::move (handler);
}

bool ChangeHistory::isRecordingThread() const noexcept
{
    return std::this_thread::get_id() == recordingThread;
}

bool ChangeHistory::isRecorded (const Cparam& param) noexcept
{
    // Mixer addresses only, and none below a '-' group: status, actions,
    // snapshots and preferences (the network among them) are no mix settings.
    const char* path = param.getPath();
    return path[0] == '/' && std::strstr (path, "/-") == nullptr;
}

//==============================================================================
void ChangeHistory::beginGesture()
{
    if (isRecordingThread())
        ++gestureDepth;
}

void ChangeHistory::endGesture()
{
    if (! isRecordingThread() || gestureDepth == 0)
        return;

    if (--gestureDepth == 0)
        endImplicitStep();
}

void ChangeHistory::endImplicitStep()
{
    if (isRecordingThread() && gestureDepth == 0)
        closeOwnerStep();
}

void ChangeHistory::closeOwnerStep()
{
    // Also inside a gesture (undo while the mouse is down): what it did so
    // far becomes a step of its own, and it goes on in a new one.
    if (ownerStep == nullptr)
        return;

    Step* step = ownerStep;
    ownerStep = nullptr;
    release (*step);
}

ChangeHistory::Step& ChangeHistory::openOwnerStep()
{
    if (ownerStep != nullptr)
        return *ownerStep;

    {
        const std::lock_guard<std::mutex> sl (lock);
        open.push_back (std::make_unique<Step>());
        ownerStep = open.back().get();
        ownerStep->holds = 1;
        ownerStep->generation = generation;
    }

    if (gestureDepth == 0 && implicitStepHandler != nullptr)
        implicitStepHandler();

    return *ownerStep;
}

std::shared_ptr<ChangeHistory::Hold> ChangeHistory::holdCurrentStep()
{
    if (! isRecordingThread() || applying)
        return {};

    Step& step = openOwnerStep();
    const std::lock_guard<std::mutex> sl (lock);
    ++step.holds;
    return std::make_shared<Hold> (*this, step);
}

ChangeHistory::Hold::~Hold()
{
    history.release (step);
}

ChangeHistory::StepScope::StepScope (const Hold* hold) noexcept : previous (scopedHold)
{
    scopedHold = hold;
}

ChangeHistory::StepScope::~StepScope()
{
    scopedHold = previous;
}

//==============================================================================
void ChangeHistory::aboutToChange (Cparam& param)
{
    // The thread first: on the queue thread outside a held step (the
    // couplings that received values set off) this is all it costs.
    const bool held = scopedHold != nullptr && &scopedHold->history == this;
    if (! held && (applying || ! isRecordingThread()))
        return;
    // A muted thread fills a scratch tree (a scene being compared): its
    // parameters are gone before anyone could undo them.
    if (! isRecorded (param) || isPostingMutedHere())
        return;

    Step* step = held ? &scopedHold->step : &openOwnerStep();

    std::vector<Cparam*> redefined;
    if (auto* group = param.getParent())
        group->collectRedefined (param, redefined);

    const std::lock_guard<std::mutex> sl (lock);
    if (step->where.count (&param) != 0)
        return;

    // Ahead of the change itself: undo, newest first, sets it back before them.
    for (auto* r : redefined)
        if (r != nullptr && step->where.count (r) == 0 && isRecorded (*r))
            addChange (*step, *r, &param);
    addChange (*step, param, nullptr);
}

void ChangeHistory::addChange (Step& step, Cparam& param, Cparam* owner)
{
    Change change;
    change.param = &param;
    change.owner = owner;
    if (isString (param))
    {
        change.before = static_cast<int32_t> (step.texts.size());
        step.texts.push_back (param.getString());
    }
    else
    {
        change.before = param.getStep();
    }

    step.where.emplace (&param, step.changes.size());
    step.changes.push_back (change);
}

void ChangeHistory::release (Step& step)
{
    std::unique_ptr<Step> ended;
    {
        const std::lock_guard<std::mutex> sl (lock);
        if (--step.holds > 0)
            return;

        const auto it = std::find_if (open.begin(), open.end(), [&step] (const auto& s) { return s.get() == &step; });
        if (it == open.end())
            return;
        ended = std::move (*it);
        open.erase (it);
    }
    finish (std::move (ended));
}

void ChangeHistory::finish (std::unique_ptr<Step> step)
{
    // The values after the step, read once it is over; what came back to
    // where it was is no change.
    std::vector<Change> kept;
    kept.reserve (step->changes.size());
    std::vector<const Cparam*> keptOwners;

    // Owners first: a redefined parameter stays while its owner does, even at
    // an equal step, which means another value under the other definition.
    auto changedOwner = [&] (const Change& change)
    {
        return std::find (keptOwners.begin(), keptOwners.end(), change.owner) != keptOwners.end();
    };
    for (const auto& change : step->changes)
        if (change.owner == nullptr && ! isString (*change.param) && change.param->getStep() != change.before)
            keptOwners.push_back (change.param);

    for (auto change : step->changes)
    {
        Cparam& p = *change.param;
        if (isString (p))
        {
            std::string now = p.getString();
            if (now == step->texts[static_cast<std::size_t> (change.before)])
                continue;
            change.after = static_cast<int32_t> (step->texts.size());
            step->texts.push_back (std::move (now));
        }
        else
        {
            change.after = p.getStep();
            if (change.owner != nullptr ? ! changedOwner (change) : change.after == change.before)
                continue;
        }
        kept.push_back (change);
    }

    step->changes = std::move (kept);
    step->where.clear();

    const std::lock_guard<std::mutex> sl (lock);
    if (step->changes.empty() || step->generation != generation)
        return;

    undoChanges += step->changes.size();
    undoSteps.push_back (std::move (step));
    redoSteps.clear();
    trim();
}

void ChangeHistory::trim()
{
    while (undoSteps.size() > 1
           && (undoSteps.size() > static_cast<std::size_t> (maxSteps) || undoChanges > static_cast<std::size_t> (maxChanges)))
    {
        undoChanges -= undoSteps.front()->changes.size();
        undoSteps.pop_front();
    }
}

//==============================================================================
bool ChangeHistory::undo()
{
    if (! isRecordingThread() || applying)
        return false;

    closeOwnerStep();

    std::unique_ptr<Step> step;
    {
        const std::lock_guard<std::mutex> sl (lock);
        if (undoSteps.empty())
            return false;
        step = std::move (undoSteps.back());
        undoSteps.pop_back();
        undoChanges -= step->changes.size();
    }

    apply (*step, true);

    const std::lock_guard<std::mutex> sl (lock);
    redoSteps.push_back (std::move (step));
    return true;
}

bool ChangeHistory::redo()
{
    if (! isRecordingThread() || applying)
        return false;

    closeOwnerStep();

    std::unique_ptr<Step> step;
    {
        const std::lock_guard<std::mutex> sl (lock);
        if (redoSteps.empty())
            return false;
        step = std::move (redoSteps.back());
        redoSteps.pop_back();
    }

    apply (*step, false);

    const std::lock_guard<std::mutex> sl (lock);
    undoChanges += step->changes.size();
    undoSteps.push_back (std::move (step));
    trim();
    return true;
}

void ChangeHistory::apply (Step& step, bool toBefore)
{
    applying = true;
    lastApplied = 0;
    lastSkipped = 0;

    // What someone else changed since is judged before anything is set: a
    // type set back redefines its unit's parameters on the way.
    std::vector<bool> untouched (step.changes.size());
    for (std::size_t i = 0; i < step.changes.size(); ++i)
    {
        const Change& change = step.changes[i];
        const int32_t expected = toBefore ? change.after : change.before;
        untouched[i] = isString (*change.param) ? change.param->getString() == step.texts[static_cast<std::size_t> (expected)]
                                                : showsStep (*change.param, expected);
    }

    const auto applyOne = [&] (std::size_t i)
    {
        const Change& change = step.changes[i];
        if (! untouched[i])
        {
            ++lastSkipped;
            return;
        }
        Cparam& p = *change.param;
        const int32_t target = toBefore ? change.before : change.after;
        if (isString (p))
        {
            const auto& wanted = step.texts[static_cast<std::size_t> (target)];
            p.setString (wanted.data(), static_cast<int> (wanted.size()));
        }
        else
        {
            p.setStep (target);
        }
        ++lastApplied;
    };

    // Undo takes the changes back newest first; redo repeats them in order.
    const std::size_t n = step.changes.size();
    for (std::size_t k = 0; k < n; ++k)
        applyOne (toBefore ? n - 1 - k : k);

    applying = false;
}

void ChangeHistory::clear()
{
    Step* owned = nullptr;
    {
        const std::lock_guard<std::mutex> sl (lock);
        ++generation;
        undoSteps.clear();
        redoSteps.clear();
        undoChanges = 0;
        if (isRecordingThread())
        {
            owned = ownerStep;
            ownerStep = nullptr;
        }
    }

    // A gesture still open records into a new step from here on.
    if (owned != nullptr)
        release (*owned);
}

int ChangeHistory::getNumUndoSteps() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return static_cast<int> (undoSteps.size());
}

int ChangeHistory::getNumRedoSteps() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return static_cast<int> (redoSteps.size());
}

int ChangeHistory::getNewestStepSize() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return undoSteps.empty() ? 0 : static_cast<int> (undoSteps.back()->changes.size());
}
