#pragma once

#include "model/ChangeSink.h"
#include "link/OneShotParams.h"
#include "link/osc/MeterStore.h"
#include "model/NodeText.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

class Cnode;
class MixerSender;

/** The change queue: one ring of change records between the tree, the mixer
    and the views, drained by one thread ("messagequeue").

    Records and what the thread does with them:
    - 'N' a local change: sent to the mixer when connected (the record points at
      a parameter whose address starts with '/', outside "/-localprefs"), then
      handed to the views.
    - 'I' a value received from the mixer: handed to the views as 'N', never sent.
    After either of them a one-shot parameter (addOneShot) that reads non-zero
    is set back to 0 as a received value: shown, never sent.
    - 'O' a received datagram (pointer: a heap copy, index: its length): applied
      to the tree as received values, then freed. Nothing under "/-localprefs"
      is touched.
    - 'X' a node text job: applied one line per turn (see runTurn).
    - 'T' and 'M' ticks and meter records: handed to the views.
    While no mixer is connected, every record handed to the views also goes to
    the offline handler, which performs the couplings the mixer would.

    Records reach the views as MyMessage type changeRecord (the record's bytes),
    posted to the listener, which runs them on the GUI thread.

    Threads: post() from any thread. pop() and runTurn() belong to the reader:
    the queue thread once started (a test may act as the reader while the thread
    is not running). storeMeters() on the GUI thread; clearMeters() on the GUI
    thread. A full ring makes producers wait until the reader frees a slot; the
    reader itself never waits: what it posts into a full ring goes to an
    overflow list that it drains before the ring.

    The queue is also a ChangeBroadcaster for objects that want a coalesced
    notice; it sends no change messages of its own.

    Ownership: the queue owns the ring, the overflow list, the meter store, the
    datagram copies and text jobs of the records it holds. The root, listener,
    sender and the tree are not owned and must outlive the queue. Construction
    installs the queue as the model's change sink; destruction removes it, stops
    the thread and frees the records left behind. Other producers must have
    stopped posting before the queue is deleted. */
class CmessageQueue : public juce::Thread,
                      public juce::ChangeBroadcaster,
                      public ChangeSink,
                      private juce::Thread::Listener
{
public:
    /** Record slots in the ring; one always stays empty. */
    static constexpr int defaultCapacity = 20480;
    /** Longest idle wait of the reader; a post or a request to stop wakes it at
        once (the wake-up is kept until the reader waits, so none is missed). */
    static constexpr int idleWaitMs = 1000;
    /** Longest datagram an 'O' record can carry (its length travels in the index). */
    static constexpr int maxDatagramLength = 0xffff;
    /** Room for one outgoing parameter message. */
    static constexpr int sendBufferSize = 1500;

    /** What the reader calls with each record handed to the views while offline. */
    using OfflineHandler = void (*) (const ChangeRecord&);

    /** mixerRoot: the tree received datagrams are applied to. capacity: ring
        slots (at least 2; tests use small rings). Installs itself as the change
        sink. The offline handler starts as the model's offline coupling. */
    explicit CmessageQueue (Cnode& mixerRoot, int capacity = defaultCapacity);

    /** Stops the thread (at most 2000 ms), removes itself as the change sink and
        frees the records still queued. */
    ~CmessageQueue() override;

    /** The receiver of records on the GUI thread (the main component); not owned. */
    void setListener (juce::MessageListener* newListener) noexcept;
    /** The way to the mixer (the controller); not owned. nullptr: nothing is sent. */
    void setSender (MixerSender* newSender) noexcept;
    /** nullptr: records are not coupled offline. */
    void setOfflineHandler (OfflineHandler handler) noexcept;
    /** Marks a command parameter that the queue puts back to 0 once it has
        handled a non-zero value of it (see OneShotParams). False when full. */
    bool addOneShot (Cparam* param) noexcept { return oneShots.add (param); }

    //==============================================================================
    /** Queues a record. With dropDuplicate, a record equal (all bytes) to one of
        the four newest unread ones is dropped. A full ring makes other threads
        retry until there is room or the thread has been asked to exit (then the
        record is dropped and its datagram or text job freed); the reader's own
        records go to the overflow list instead. */
    void post (const ChangeRecord& record, bool dropDuplicate);

    /** Takes the oldest unread record: overflow first, then the ring. Reader only. */
    bool pop (ChangeRecord& out);

    /** Unread records in the ring and the overflow list. */
    int getNumUnread() const;

    /** Posts a node text job ('X'): text from root, applied a line per turn. With
        ownsText the job frees text (allocated with new char[]). Texts from the
        mixer's "node" replies are received values; presets and scenes pass
        TextOrigin::local. A reply (one node) goes wholeInOneTurn: all its
        lines in the turn that takes it, so the datagrams that arrived after
        it are applied after it. */
    void postText (Cnode* root, char* text, int length, bool ownsText,
                   TextOrigin origin = TextOrigin::received, bool wholeInOneTurn = false);

    /** Copies a received datagram and posts it as an 'O' record. False (nothing
        posted) for an empty or over-long datagram. GUI thread (the controller). */
    bool postDatagram (const void* data, int size);

    //==============================================================================
    /** Zeroes the whole meter store, then posts ten 'M' records (streams 0-9)
        so the meters fall to rest. Called at disconnect. */
    void clearMeters();

    /** Stores an accepted meter blob and hands an 'M' record (kind 1, index =
        stream, pointer = the block) straight to the listener, not through the
        ring. Nothing happens unless stream is 0-9 and count is what it carries.
        GUI thread. */
    void storeMeters (int stream, int count, const int16_t* values);

    MeterStore& getMeters() noexcept { return meters; }

    //==============================================================================
    /** One turn of the reader: takes a record and handles it; an 'X' record is
        held and its next line run on a later turn, when the queue is found
        empty or another 'X' arrives; an idle turn waits until a record is posted
        (at most idleWaitMs). The thread loops
        on this; tests call it directly while the thread is not running. */
    void runTurn();

    /** ChangeSink: the model's posting hook. */
    void postRecord (const ChangeRecord& record, bool suppressDuplicates) override;

    /** Frees what a record owns (the datagram copy of 'O', the job of 'X'). */
    static void releasePayload (const ChangeRecord& record) noexcept;

private:
    void exitSignalSent() override;

    void run() override;

    bool isReaderThread() const noexcept;
    bool tryStore (const ChangeRecord& record, bool dropDuplicate, bool isReader);
    bool isDuplicateInRing (const ChangeRecord& record) const noexcept;
    bool isDuplicateInOverflow (const ChangeRecord& record) const noexcept;
    bool isRingFull() const noexcept;

    void handleRecord (ChangeRecord record);
    void sendParameter (Cnode* node);
    void settleOneShot (const ChangeRecord& record);
    void applyDatagram (const ChangeRecord& record);
    void hand (const ChangeRecord& record);
    void deliver (const ChangeRecord& record);
    void discardAll();

    Cnode& root;
    std::atomic<juce::MessageListener*> listener { nullptr };
    std::atomic<MixerSender*> sender { nullptr };
    std::atomic<OfflineHandler> offlineHandler { nullptr };
    OneShotParams oneShots;
    bool couplingPaused = false;                 // queue thread: between the two couplingPause records

    juce::CriticalSection lock;            // guards the ring pointers and the overflow list
    std::vector<ChangeRecord> ring;
    int writeIndex = 0;
    int readIndex = 0;
    std::deque<ChangeRecord> overflow;     // the reader's own records posted into a full ring

    ChangeRecord heldText;                 // reader only: an 'X' record waiting for its turn
    bool holdingText = false;
    char sendBuffer[sendBufferSize];       // reader only

    MeterStore meters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CmessageQueue)
};
