#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class Cparam;

/** The undo history of the user's own changes to mixer parameters.

    One step is one gesture: every local change made on the recording thread
    (the GUI thread) while a gesture is open, or, outside a gesture, during one
    turn of the event loop (an implicit step, ended by endImplicitStep). A text
    job posted from the recording thread (a preset, scene or paste, applied a
    line at a time by the queue thread) holds the step that posted it open
    until its last line, so a whole load is one step.

    Recorded: local assignments ('N') of parameters with a mixer address
    outside the groups whose names begin with '-' (status, actions,
    snapshots, preferences, the editor's own). Never recorded: received values,
    changes on other threads outside a held step (the offline coupling, the
    synchronisation) and the assignments undo and redo make themselves.

    A parameter keeps its value before the step's first change to it; the
    value after is read when the step ends, and a parameter that came back to
    where it was is left out. A change that redefines other parameters (an
    effect type offline, see Cnode::collectRedefined) keeps their values too,
    ahead of its own, so an undo sets the type first and then brings them
    back; they stay in the step as long as that change does. Undo sets the earlier values with the ordinary
    local setters (so they are sent to a connected mixer), newest change first;
    a parameter whose value no longer showed what the step left when the undo
    began (changed since by the mixer or another client) is skipped. Redo does
    the reverse.

    Bounded: at most maxSteps steps and, beyond the newest step, maxChanges
    changes in all; the oldest steps go first.

    Threads: recording from the parameters' setters on the recording thread or
    a thread inside a StepScope; everything else on the recording thread. One
    lock guards the steps. The history must outlive every text job that holds
    one of its steps (the change queue is stopped before it is deleted). */
class ChangeHistory
{
public:
    static constexpr int defaultMaxSteps = 500;
    static constexpr int defaultMaxChanges = 200000;

    explicit ChangeHistory (int maxSteps = defaultMaxSteps, int maxChanges = defaultMaxChanges);
    ~ChangeHistory();

    /** Whose local changes are recorded without a held step: the calling thread. */
    void recordOnCallingThread();

    /** Called (on the recording thread) when a change opens an implicit step;
        the caller ends it with endImplicitStep once the current event is done. */
    void setImplicitStepHandler (std::function<void()> handler);

    //==============================================================================
    /** Opens (or, nested, deepens) a gesture: its changes become one step.
        An implicit step already open is taken into the gesture. */
    void beginGesture();
    /** Closes one level; the step ends at the outermost. Extra calls do nothing. */
    void endGesture();
    bool isGestureOpen() const noexcept { return gestureDepth > 0; }
    /** Ends a step opened outside any gesture. */
    void endImplicitStep();

    /** RAII form of beginGesture/endGesture. */
    struct Gesture
    {
        explicit Gesture (ChangeHistory* h) : history (h) { if (history != nullptr) history->beginGesture(); }
        ~Gesture() { if (history != nullptr) history->endGesture(); }
        Gesture (const Gesture&) = delete;
        Gesture& operator= (const Gesture&) = delete;
        ChangeHistory* history;
    };

    //==============================================================================
    struct Step;

    /** Keeps a step open while a text job applies it; the step may end when
        the last hold goes. */
    class Hold
    {
    public:
        Hold (ChangeHistory& h, Step& s) noexcept : history (h), step (s) {}
        ~Hold();
        Hold (const Hold&) = delete;
        Hold& operator= (const Hold&) = delete;

    private:
        friend class ChangeHistory;
        ChangeHistory& history;
        Step& step;
    };

    /** On the recording thread: a hold on the current step (opening an
        implicit one when no gesture is open). nullptr on other threads and
        while undo or redo applies values. */
    std::shared_ptr<Hold> holdCurrentStep();

    /** Records the changes of the calling thread into hold's step while it
        lives (nullptr: nothing). */
    class StepScope
    {
    public:
        explicit StepScope (const Hold* hold) noexcept;
        ~StepScope();
        StepScope (const StepScope&) = delete;
        StepScope& operator= (const StepScope&) = delete;

    private:
        const Hold* previous;
    };

    //==============================================================================
    /** Called by a parameter just before a local assignment. */
    void aboutToChange (Cparam& param);

    /** Ends the step the recording thread has open, then sets the newest
        step's earlier values. False when there is nothing to undo. */
    bool undo();
    bool redo();

    /** Forgets every step, the open ones included (a job still holding one
        records into it, and it is dropped when it ends). */
    void clear();

    int getNumUndoSteps() const;
    int getNumRedoSteps() const;
    /** Changes (parameters) of the newest undo step, 0 when none. */
    int getNewestStepSize() const;
    /** Parameters the last undo or redo set and those it skipped. */
    int getLastApplied() const noexcept { return lastApplied; }
    int getLastSkipped() const noexcept { return lastSkipped; }

    /** True for parameters whose changes are recorded (see above). */
    static bool isRecorded (const Cparam& param) noexcept;

private:
    struct Change
    {
        Cparam* param = nullptr;   // not owned: tree nodes live for the whole run
        int32_t before = 0;        // step, or for String values an index into texts
        int32_t after = 0;
        Cparam* owner = nullptr;   // the change that redefined this parameter (see Cnode::collectRedefined)
    };

    void addChange (Step& step, Cparam& param, Cparam* owner);

public:
    struct Step
    {
        std::vector<Change> changes;
        std::vector<std::string> texts;
        std::unordered_map<const Cparam*, std::size_t> where;   // while open
        int holds = 0;
        uint64_t generation = 0;
    };

private:
    Step& openOwnerStep();
    void closeOwnerStep();
    void release (Step& step);
    void finish (std::unique_ptr<Step> step);
    void trim();
    void apply (Step& step, bool toBefore);
    bool isRecordingThread() const noexcept;

    const int maxSteps;
    const int maxChanges;

    mutable std::mutex lock;
    std::thread::id recordingThread;
    std::function<void()> implicitStepHandler;

    std::vector<std::unique_ptr<Step>> open;   // steps still recording, under lock
    Step* ownerStep = nullptr;                 // the recording thread's open step
    int gestureDepth = 0;                      // recording thread only
    bool applying = false;                     // recording thread: undo or redo runs
    uint64_t generation = 1;                   // bumped by clear()

    std::deque<std::unique_ptr<Step>> undoSteps;
    std::deque<std::unique_ptr<Step>> redoSteps;
    std::size_t undoChanges = 0;

    int lastApplied = 0;
    int lastSkipped = 0;
};

/** The process-wide history parameters report to; nullptr (the start) records
    nothing. Installing is not owning. */
void setChangeHistory (ChangeHistory* history) noexcept;
ChangeHistory* getChangeHistory() noexcept;
