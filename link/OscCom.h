#pragma once

#include "model/LinkStatus.h"
#include "link/MixerSender.h"
#include "link/OscComHooks.h"
#include "link/osc/OscMessages.h"
#include "link/UdpConnection.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CmessageQueue;
class Clocal;
class Cnode;
class Croot;
class Csetnetwork;

namespace osc
{
    /** The communication controller: owns the UDP connection, routes every
        received datagram, starts and ends the connection to one mixer, and runs
        the synchronisation that brings tree and mixer into step (a pull of every
        node from the mixer or a push of every node to it). It also keeps the
        request/reply bookkeeping of the background refresh, answers the model's
        connected flag and model family (LinkStatus) and is the change queue's
        way out to the mixer (MixerSender).

        The synchronisation runs on this object's own thread without any window:
        a progress window (SyncProgressListener) only shows getProgress() and
        calls cancelSynchronisation(). Every question goes through the prompt
        interface (Prompter.h).

        Threads:
        - message thread: handleMessage, retarget, startConnection,
          startSynchronisation, disconnect, the set-up calls;
        - synchronisation thread (this Thread): run;
        - subscription thread: pollTick, disconnect on loss;
        - queue thread: sendToMixer.
        The request lock guards the outstanding request (pendingRequest,
        awaitingReply, retryCount), the pull's window of requests and every resend; the waiting loops also read
        awaitingReply without it. Lock order: request lock, then the
        connection's send lock.

        Ownership: owns the connection (created and opened to the broadcast
        address at construction, deleted with the controller). The trees, the
        queue and the installed interfaces are not owned and must outlive the
        controller; tree nodes live for the whole run, so the pointers into them
        never dangle. Construction installs the controller as the process-wide
        link status and the connection as the process-wide connection;
        destruction removes both. */
    class OscCom : public juce::Thread,
                   public juce::MessageListener,
                   public LinkStatus,
                   public MixerSender,
                   private juce::Thread::Listener
    {
    public:
        /** Node requests a pull keeps outstanding at once, by default and at most.
            One gives the one-at-a-time pull. */
        static constexpr int defaultPullWindow = 8;
        static constexpr int maxPullWindow = 64;
        /** A synchronisation request is sent again after this long without its reply. */
        static constexpr int replyTimeoutMs = 500;
        /** Pause after each pushed node before waiting for its answer. */
        static constexpr int pushPauseMs = 5;
        /** Longest wait after re-targeting for the new socket's receive thread to run. */
        static constexpr int retargetPauseMs = 200;
        /** Background refresh: resend every this many ticks, give up after this many. */
        static constexpr int pollResendTicks = 20;
        static constexpr int pollGiveUpTicks = 100;
        /** Title of the progress window that shows a synchronisation. */
        static constexpr const char* progressWindowTitle = "Transferring parameters...";
        /** Time a cancelled synchronisation is given to end. */
        static constexpr int stopTimeoutMs = 10000;
        /** Model family until a mixer or the saved state says otherwise. */
        static constexpr int initialModelIndex = 1;
        /** The status list: 79 addresses, 82 for model families 2 and 3. */
        static constexpr int shortStatusListSize = 79;
        static constexpr int longStatusListSize = 82;

        OscCom (Croot& mixerRoot, Clocal& localRoot);
        ~OscCom() override;

        //==============================================================================
        // Set-up, message thread, before the first connection.
        void setQueue (CmessageQueue* queue) noexcept;
        void setConnectionEvents (ConnectionEvents* events) noexcept;
        void setSubscriptions (MeterSubscriptions* subscriptions) noexcept;
        void setProgressListener (SyncProgressListener* listener) noexcept;
        /** Node requests a pull keeps outstanding (clamped to 1..maxPullWindow);
            takes effect at the next synchronisation. Any thread. */
        void setPullWindow (int requests) noexcept;
        int getPullWindow() const noexcept { return pullWindow.load(); }

        //==============================================================================
        /** Routes one received datagram (MyMessage of type datagram). While
            connected: '/' addresses go to the change queue and may complete the
            outstanding request, meter blobs to the meter store, "node" texts to
            the queue as text jobs (also completing a request whose node they
            name, see nodeTextCompletes). While not connected: discovery and
            status answers go to the connection events. Message thread. */
        void handleMessage (const juce::Message& message) override;

        /** Points the connection at ip: unless ip is the current target, closes
            and reopens the connection to it and waits (at most retargetPauseMs)
            until its receive thread runs. Message thread. */
        void retarget (const juce::String& ip);

        /** Connects to the mixer named by the network node's ipaddr and xmodel:
            re-targets, remembers the address, sets the model family, accepts
            datagrams only from that address, sets status 2, then asks the
            direction and starts the synchronisation. Returns at once; the
            question's answer starts the thread. Message thread. */
        void startConnection();

        /** Starts the synchronisation thread without a question (the
            "Synchronize" and "Initialize" buttons), in the given direction
            (SyncDirection) or, with -1, the current sync_dir. A synchronisation
            still running is stopped first; its end no longer reaches the
            progress listener. Message thread. */
        void startSynchronisation (int direction = -1);

        /** The progress window's Cancel: asks the synchronisation thread to stop
            early (the steps after the loops still run). Any thread. */
        void cancelSynchronisation();

        /** Unsubscribes every stream, stops routing and sending, clears the
            signs of life and the meters, and sets status (at most 1), connect
            and sync to 0. A running synchronisation is asked to stop. Message
            thread or subscription thread. */
        void disconnect();

        //==============================================================================
        /** Sends a get of address (no arguments) as the outstanding request,
            when connected. Any worker thread or the message thread. */
        void requestNode (const char* address);
        /** Sends the outstanding request again. */
        void resendPending();
        /** One step of the background refresh (every 50 ms while connected and
            synchronised). Subscription thread. */
        void pollTick();
        /** Writes the local date and time into "/-action/setclock" and, when
            connected, sends it. */
        void setClock();

        /** Requests address and waits for its reply, sending the request again
            every replyTimeoutMs, for at most timeoutMs. True when the reply
            arrived; false when not connected or on time-out. For a tool's own
            thread outside a synchronisation; never on the message thread, which
            routes the reply. */
        bool fetchNode (const char* address, int timeoutMs);

        /** Blocks until everything routed to the change queue so far (received
            values and node texts of one line, which is what a get's answer
            holds) has been applied to the tree, or timeoutMs pass. False on
            time-out or without a queue. Any thread but the queue thread. */
        bool waitUntilRepliesApplied (int timeoutMs);

        //==============================================================================
        bool isConnected() const override;
        int modelIndex() const override;
        /** Model family 0-3 (clamped) chosen offline or restored at start-up. */
        void setModelIndex (int newIndex) noexcept;

        /** The queue's way out: one datagram to the mixer. Queue thread. */
        bool sendToMixer (const void* data, int size) override;
        /** Sends the parameter's value now, outside the queue (a value the
            queue would not send again because it did not change). Any thread;
            false when not connected. */
        bool sendParameter (const Cparam& parameter);
        /** Marks the outstanding request's answer as older than a local change
            of node (at or under the requested node). Any thread. */
        void localChangePosted (const Cnode& node) override;

        /** Whether a request (the outstanding one or one of a pull's window) waits for its answer. */
        bool isAwaitingReply() const noexcept { return awaitingReply.load() || windowCount.load() > 0; }
        int getRetryCount() const;
        /** Position of the background refresh in the node list (starts at the end). */
        int getPollIndex() const;
        /** Items transferred by the current (or last) synchronisation. */
        int getProgressCount() const noexcept { return progressCount.load(); }
        /** 0..1, for the progress bar. Any thread. */
        double getProgress() const noexcept { return progress.load(); }
        /** Millisecond counter at the last completed request (0: none yet). */
        juce::uint32 getLastReplyTime() const noexcept { return lastReplyTime.load(); }

        UdpConnection* getConnection() const noexcept { return connection.get(); }

        /** The process-wide controller: the one constructed last and not yet
            destroyed (nullptr when none exists). Any thread; the pointer is
            valid only as long as its owner keeps the controller. */
        static OscCom* getInstance() noexcept;
        /** The address the connection was last pointed at ("255.255.255.255" at start). */
        juce::String getTarget() const;

        //==============================================================================
        /** The model family of a model text: empty or one character gives 0;
            "DT18" 0, "DK18" and "PQ18" 1, "DK16" 2, "DK12" and "PQ12" 3; any
            other text leaves current. Pure. */
        static int modelIndexForText (const juce::String& model, int current) noexcept;
        /** Length of the status list for a model family. */
        static int statusListSize (int modelFamily) noexcept;
        /** Entry 0-81 of the status list ("/-prefs/name" ... "/-stat"); nullptr outside. */
        static const char* statusAddress (int position) noexcept;
        /** Entry 0-199 of the USB list: "/-stat/usb/001" ... */
        static juce::String usbEntryAddress (int entry);
        /** Whether a "node" text answers the request for address: its first
            address (up to a blank or line end) names the same node, with or
            without the leading '/'. Pure. */
        static bool nodeTextCompletes (const char* text, int length, const char* address) noexcept;

    private:
        class ReplyMarker;

        /** The synchronisation: the status list, the node list pulled or pushed
            as sync_dir says, the USB list of the models with a recorder, then
            (also after Cancel) the clock, meter streams 1 and 6 and sync. */
        void run() override;
        void exitSignalSent() override;

        void routeConnected (const void* data, int size);
        void routeUnconnected (const void* data, int size, const juce::String& sender);
        void completeIfAnswered (const char* answeredAddress, int length, bool nodeText);
        void askDirection();
        void askPushConfirmation();
        void launchSynchronisation (int direction = -1);

        void pullStatusList();
        void transferNodes (bool push);
        void pullWindowed (const std::vector<const char*>& addresses, int windowSize, bool counted);
        void sendWindowed (const char* address);
        void resendOverdueWindowed (int& msToNextResend);
        int takeWindowedAnswers();
        int windowedOutstanding() const;
        void clearWindow();
        bool windowAnswersLocked (const char* answered, int length, bool nodeText, bool staleOnly) const;
        void pullUsbList();
        void transferGet (const char* address);
        void pushSnapshot();
        bool answersPendingLocked (const char* answered, int length, bool nodeText) const;
        bool isStaleAnswer (const char* answered, int length, bool nodeText) const;
        void transferPushMessage (const char* data, int size);
        static std::string nodeText (const Cnode& node);
        void waitForReply();
        void countItem();
        void postSynchronisationEnded (bool cancelled);

        void setPending (const char* data, int size);
        void sendPendingLocked();

        Croot& root;
        Clocal& local;
        Csetnetwork& network;

        std::unique_ptr<UdpConnection> connection;   // owned
        juce::String target;                          // message thread

        std::atomic<CmessageQueue*> queue { nullptr };
        std::atomic<ConnectionEvents*> connectionEvents { nullptr };
        std::atomic<MeterSubscriptions*> subscriptions { nullptr };
        std::atomic<SyncProgressListener*> progressListener { nullptr };

        std::atomic<bool> connected { false };
        bool pendingAnswerStale = false;           // under requestLock: a local change came after the request
        std::atomic<int> syncRun { 0 };            // counts the starts of the synchronisation thread
        std::atomic<int> runDirection { -1 };      // this run's direction; -1: sync_dir
        std::atomic<int> currentModel { initialModelIndex };

        // The request machinery, guarded by requestLock.
        juce::CriticalSection requestLock;
        char pendingRequest[messageBufferSize] {};
        int pendingSize = 0;
        std::atomic<bool> awaitingReply { false };   // also read without the lock by the waits
        int retryCount = 0;
        int pollIndex;

        /** One pull request of the window: matched to its answer by address. */
        struct WindowedRequest
        {
            char message[requestBufferSize] {};   // the get; its address is the text at its start
            int size = 0;
            juce::uint32 sentAt = 0;
            bool stale = false;                   // a local change came after it
        };
        std::vector<WindowedRequest> window;      // the pull's outstanding requests
        std::atomic<int> windowCount { 0 };       // its size, also read without the lock
        int windowAnswered = 0;                   // answers taken since the pull last counted
        std::atomic<int> pullWindow { defaultPullWindow };

        std::atomic<int> progressCount { 0 };
        std::atomic<double> progress { 0.0 };
        std::atomic<juce::uint32> lastReplyTime { 0 };

        std::mutex replyMutex;                        // wakes fetchNode when a request completes
        std::condition_variable replyCompleted;

        std::unique_ptr<ReplyMarker> replyMarker;

        JUCE_DECLARE_WEAK_REFERENCEABLE (OscCom)
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscCom)
    };
}
