#pragma once

#include "link/OscComHooks.h"
#include "link/osc/OscMessages.h"
#include "link/Prompter.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

class Clocal;
class Croot;
class Csetnetwork;

namespace osc
{
    class OscCom;
}

/** The subscription thread ("OSC subs"): keeps the link to the mixer alive.

    After a first pause of one second the thread sleeps until the next turn is
    due and then, at most every 50 ms (one working turn, runTurn):
    1. while a view wants ticks (wantTicks), posts the tick record ('T',
       kind 3, index 0, no pointer) that drives that view's animation; with
       none wanted nothing is posted, so an idle editor's message thread is
       not woken twenty times a second for nothing;
    2. renews the meter streams the views subscribed: a "/renew" every 2 s, and
       in every sixth 2-s period a full "/batchsubscribe" instead, so the
       mixer's stream never runs out;
    3. every 2 s sends the keep-alive: "/xremotenfb" while connected (the
       mixer then keeps sending the changes other clients make); otherwise
       "/xinfo" to the current target, and then either starts the status
       refresh (a mixer has been found) or posts a record of the network
       node's status (the connection page scans again);
    4. watches the meter traffic: while connected, more than 10 s without a
       meter datagram (after the first one) means the mixer is lost: the
       controller disconnects and the user is asked whether to reconnect;
    5. while the status refresh runs, posts a status record every second so
       the connection page refreshes its table;
    6. while connected and synchronised, takes one step of the controller's
       background refresh (pollTick).

    The subscription table holds, per meter stream 0-9, how many 2-s periods
    have passed since its last (re-)subscription (0 = not subscribed) and when
    it was last subscribed or renewed. Subscription arguments: the selected
    strip ("local/chan/selidx", 0-31) as both channel indices, and the rate
    1 + the first "updrate" preference (the second for the spectrum stream 4).

    Times are milliseconds of one clock (the framework's millisecond counter
    unless setClock replaces it; not the approximate counter, which advances
    only when something in the process reads the exact one, and so may stand
    still in a process without timers), compared as signed
    32-bit differences: the counter's wrap is harmless, and a time stamped by
    another thread just after a turn read the clock never looks old.

    Threads:
    - views on the message thread: subscribeMeters, renewMeters,
      unsubscribeMeters, resubscribeActive (a stream asked for while offline is
      remembered and subscribed when the next synchronisation ends);
    - the synchronisation thread: subscribeMeters (streams 1 and 6 at its end);
    - the controller on the message thread: markActivity, resetStatusTimer,
      and through disconnect unsubscribeAll and clearActivity (also on this
      thread, see the lost connection);
    - this thread: run, runTurn.
    The subscription lock guards the table and is held around every
    subscription message and around pollTick; lock order: subscription lock,
    the controller's request lock, the connection's send lock.

    Lost connection: the disconnect is handed to the message thread (the meter
    store and the routing of datagrams live there), then the question
    "       Lost connection!" / "         Try to reconnect?" with the buttons
    "Try reconnect" and "Cancel" is asked through the prompt interface; the
    thread does nothing else until the answer. "Try reconnect" (while a mixer
    is still known) returns to searching; "Cancel" first ends a
    synchronisation that still runs, then also returns to searching.

    Stopping: the first pause, every wait between turns and the question's wait all end
    at once when the thread is asked to exit, so stopThread returns within a
    few milliseconds (the owner allows 500 ms).

    Ownership: owns its table only. The controller and the trees are not
    owned; they must outlive this object (the controller is reached through a
    weak reference for the destructor's unsubscription, so a controller
    already gone is skipped). Messages go out through the controller's
    connection. The tick and status records go to the process-wide change
    sink (the change queue). The ChangeBroadcaster base lets an owner attach
    listeners as to the other long-lived objects; the thread sends no change
    messages of its own. */
class OscSub : public juce::Thread,
               public juce::ChangeBroadcaster,
               public osc::MeterSubscriptions,
               private juce::Thread::Listener
{
public:
    /** A working turn at most this often. */
    static constexpr int tickMs = 50;
    /** The thread's pause before its first turn. */
    static constexpr int startPauseMs = 1000;
    /** The longest wait between two turns: one tick and a millisecond, since a
        turn works only when more than tickMs have passed. The thread sleeps
        until then rather than looking every few milliseconds, which keeps an
        idle editor's wake-ups to about twenty a second. */
    static constexpr int turnWaitMs = tickMs + 1;
    /** A stream is renewed after this long without a subscription or renewal. */
    static constexpr int renewIntervalMs = 2000;
    /** Renewals between two full subscriptions of a stream. */
    static constexpr int renewalsPerSubscription = 5;
    /** "/xremotenfb" or "/xinfo" this often. */
    static constexpr int keepAliveIntervalMs = 2000;
    /** Connected and no meter datagram for this long: the mixer is lost. */
    static constexpr int lossTimeoutMs = 10000;
    /** Status records this often while a mixer has been found. */
    static constexpr int statusRefreshMs = 1000;
    /** After "Cancel" on the lost-connection question, the longest wait for a
        synchronisation to end. */
    static constexpr int syncStopTimeoutMs = 1000;
    /** The destructor's limit for the thread to stop. */
    static constexpr int stopTimeoutMs = 2000;
    /** The stream whose rate follows the second "updrate" preference. */
    static constexpr int spectrumStream = 4;

    /** The editor's: serves the process-wide controller (osc::OscCom::getInstance)
        and trees (buildModel), which must exist. The view listener is the main
        component; nothing is posted to it directly (ticks and meter records
        reach the views through the change queue). Message thread. */
    explicit OscSub (juce::MessageListener* viewListener);

    /** Serves the given controller and trees (tools and tests). Message thread. */
    OscSub (osc::OscCom& controller, Croot& mixerRoot, Clocal& localRoot);

    /** Stops the thread (at most stopTimeoutMs), then unsubscribes all. */
    ~OscSub() override;

    /** Replaces the millisecond clock (tests drive the schedule with their own).
        Set-up only: before the thread starts and before any subscription. */
    void setClock (std::function<juce::uint32()> clock);
    /** The current time of the clock in use. Any thread. */
    juce::uint32 now() const;

    /** A view that animates on ticks (a blinking tap button) asks for them
        while it shows (true) and gives them back when hidden (false); ticks
        are posted while at least one view wants them. Any thread. */
    void wantTicks (bool wanted) noexcept;
    bool areTicksWanted() const noexcept { return tickUsers.load() > 0; }

    //==============================================================================
    /** For stream 0-9: remembers that the stream is wanted; while connected
        also marks it subscribed (one period counted), stamps it and sends
        "/batchsubscribe" with the current arguments. The first subscription
        after a disconnect starts the loss watch. */
    void subscribeMeters (int stream) override;
    /** While connected and for stream 0-9: stamps the stream and sends "/renew". */
    void renewMeters (int stream);
    /** For stream 0-9: drops the stream from the table (no longer wanted) and,
        while connected, sends "/unsubscribe" with its alias; its renewals stop
        at once. */
    void unsubscribeMeters (int stream);
    /** Sends "/unsubscribe" without arguments (when the connection exists and
        any stream is subscribed) and clears the table; the streams views
        asked for stay wanted. */
    void unsubscribeAll() override;
    /** Subscribes every stream asked for, not dropped since and not subscribed now. */
    void subscribeWanted() override;
    /** Subscribes every stream in the table again with the current arguments
        (the rate preferences or the selected strip changed). */
    void resubscribeActive();
    /** Sends "/xremotenfb" now while connected (the end of a synchronisation). */
    void registerForUpdates() override;
    /** Whether the mixer is asked for change reports ("/xremotenfb" at the
        end of a synchronisation and every keep-alive). On by default; a
        client that reads nothing unasked (one command of the command-line
        tool) turns it off, so the mixer does not report to it for ten
        seconds after it has gone. */
    void setRemoteUpdates (bool wanted) noexcept { remoteUpdates = wanted; }

    /** A meter datagram arrived: stamps the last sign of life. */
    void markActivity() override;
    /** Forgets the last sign of life: no loss is watched until the next one. */
    void clearActivity() override;
    /** A mixer answered discovery: the status refresh (re)starts from now. */
    void resetStatusTimer() override;

    //==============================================================================
    /** One turn of the thread: the work listed above when more than tickMs
        have passed since the last working turn, nothing otherwise. The thread
        calls it whenever the next turn is due; a test may call it while the
        thread is not running. It asks the user on a lost connection, so it
        never runs on the message thread while meter data is being watched. */
    void runTurn();

    //==============================================================================
    /** Periods counted for stream 0-9 (0: not subscribed). */
    int getRenewCount (int stream) const;
    /** Time of the stream's last subscription or renewal (0: never, or dropped). */
    juce::uint32 getLastRenew (int stream) const;
    /** Time of the last meter datagram (0: none since connecting). */
    juce::uint32 getLastActivity() const noexcept { return lastActivity.load(); }
    /** Time of the last status refresh (0: off). */
    juce::uint32 getStatusTimer() const noexcept { return statusTimer.load(); }

    /** The lost-connection question as the user sees it. */
    static PromptQuestion lostConnectionQuestion();

private:
    struct StreamRow
    {
        int renewCount = 0;        // 0: not subscribed; else periods since the last subscription, from 1
        juce::uint32 lastRenew = 0;
        bool wanted = false;       // a view asked for it and has not dropped it (kept over disconnects)
    };

    void run() override;
    void exitSignalSent() override;
    int msUntilNextTurn() const;

    bool isLinked() const;
    bool isOnline() const;
    void subscribeLocked (int stream);
    void send (const char* data, int size);
    int selectedChannel() const;
    int rateOf (int stream) const;

    void renewDueStreams (juce::uint32 t);
    void keepAlive (juce::uint32 t);
    bool watchForLoss (juce::uint32 t);
    void refreshStatus (juce::uint32 t);
    void refreshInBackground();
    void lostConnection();
    void waitForSynchronisationToEnd();

    osc::OscCom* const controller;                  // not owned; outlives the thread
    juce::WeakReference<osc::OscCom> controllerRef; // made on the message thread, copied anywhere
    Croot& root;
    Csetnetwork& network;
    Clocal& local;

    std::function<juce::uint32()> clock;

    juce::CriticalSection lock;                      // the subscription lock
    StreamRow table[numMeterStreams] {};

    // This thread only (runTurn).
    juce::uint32 lastTick = 0;
    juce::uint32 lastKeepAlive = 0;

    std::atomic<juce::uint32> lastActivity { 0 };   // 0: no meter datagram since connecting
    std::atomic<juce::uint32> statusTimer { 0 };    // 0: status refresh off
    std::atomic<int> tickUsers { 0 };
    std::atomic<bool> remoteUpdates { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscSub)
};
