#include "link/OscSub.h"
#include "model/ClocalSetup.h"

#include "link/OscCom.h"

#include "model/ChangeSink.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Model.h"

#include <algorithm>
#include <iterator>

namespace
{
    constexpr int tickRecordKind = 3;
    constexpr int lastStrip = 31;
    constexpr int reconnectButton = 0;
    constexpr int syncStopSliceMs = 20;

    /** Whether more than ms have passed from since to t. Signed: a stamp taken
        after t (by another thread) is not in the past. */
    bool isLater (juce::uint32 t, juce::uint32 since, int ms) noexcept
    {
        return static_cast<juce::int32> (t - since) > ms;
    }

    /** A stamp that never reads as "none". */
    juce::uint32 stamp (juce::uint32 t) noexcept
    {
        return t != 0 ? t : 1;
    }

    bool isStream (int n) noexcept
    {
        return n >= 0 && n < numMeterStreams;
    }

    /** The editor creates the controller and the trees before this thread. */
    osc::OscCom& processController()
    {
        auto* c = osc::OscCom::getInstance();
        jassert (c != nullptr && getMixerRoot() != nullptr && getLocalRoot() != nullptr);
        return *c;
    }
}

//==============================================================================
OscSub::OscSub (juce::MessageListener*)
    : OscSub (processController(), *getMixerRoot(), *getLocalRoot())
{
}

OscSub::OscSub (osc::OscCom& c, Croot& mixerRoot, Clocal& localRoot)
    : juce::Thread ("OSC subs"),
      controller (&c),
      controllerRef (&c),
      root (mixerRoot),
      network (*localRoot.setup->network),
      local (localRoot),
      clock ([] { return juce::Time::getMillisecondCounter(); })
{
    addListener (this);
}

OscSub::~OscSub()
{
    stopThread (stopTimeoutMs);
    removeListener (this);

    // The owner may already have deleted the controller; then there is nothing to send through.
    if (controllerRef.get() != nullptr)
        unsubscribeAll();
}

void OscSub::setClock (std::function<juce::uint32()> newClock)
{
    jassert (! isThreadRunning());
    if (newClock != nullptr)
        clock = std::move (newClock);
}

juce::uint32 OscSub::now() const
{
    return clock();
}

//==============================================================================
bool OscSub::isLinked() const
{
    return controller->getConnection() != nullptr;
}

bool OscSub::isOnline() const
{
    return controller->isConnected();
}

void OscSub::send (const char* data, int size)
{
    // Send errors are ignored: a lost mixer shows as missing meter data.
    if (auto* connection = controller->getConnection(); connection != nullptr && size > 0)
        connection->send (data, size);
}

int OscSub::selectedChannel() const
{
    return juce::jlimit (0, lastStrip, static_cast<int> (local.chan->selidx->getStep()));
}

int OscSub::rateOf (int stream) const
{
    const auto* preference = root.localprefs->updrate[stream == spectrumStream ? 1 : 0];
    return 1 + juce::jlimit (0, 1, static_cast<int> (preference->getStep()));
}

//==============================================================================
void OscSub::subscribeMeters (int stream)
{
    if (! isStream (stream))
        return;

    const juce::ScopedLock sl (lock);
    table[stream].wanted = true;
    if (isOnline())
        subscribeLocked (stream);
}

void OscSub::subscribeWanted()
{
    const juce::ScopedLock sl (lock);
    for (int n = 0; n < numMeterStreams; ++n)
        if (table[n].wanted && table[n].renewCount == 0 && isOnline())
            subscribeLocked (n);
}

void OscSub::subscribeLocked (int stream)
{
    table[stream].renewCount = 1;
    table[stream].lastRenew = now();

    // The loss watch starts with the first subscription, not with the first
    // meter datagram: a mixer lost before sending any is noticed too.
    if (lastActivity.load() == 0)
        lastActivity = stamp (now());

    const int channel = selectedChannel();
    char buffer[messageBufferSize];
    send (buffer, buildBatchSubscribe (stream, channel, channel, rateOf (stream), buffer, sizeof (buffer)));
}

void OscSub::renewMeters (int stream)
{
    if (! isOnline() || ! isStream (stream))
        return;

    const juce::ScopedLock sl (lock);
    table[stream].lastRenew = now();

    char buffer[messageBufferSize];
    send (buffer, buildRenew (stream, buffer, sizeof (buffer)));
}

void OscSub::unsubscribeMeters (int stream)
{
    if (! isStream (stream))
        return;

    const juce::ScopedLock sl (lock);
    table[stream] = {};
    if (! isOnline())
        return;

    char buffer[messageBufferSize];
    send (buffer, buildUnsubscribe (stream, buffer, sizeof (buffer)));
}

void OscSub::unsubscribeAll()
{
    const juce::ScopedLock sl (lock);

    // Only a mixer that streams to us is told to stop: with nothing subscribed
    // (never connected) nothing goes out, not even to the discovery address.
    const bool anySubscribed = std::any_of (std::begin (table), std::end (table),
                                            [] (const StreamRow& row) { return row.renewCount != 0; });
    if (isLinked() && anySubscribed)
    {
        char buffer[messageBufferSize];
        send (buffer, buildUnsubscribeAll (buffer, sizeof (buffer)));
    }

    for (auto& row : table)
        row = { 0, 0, row.wanted };
}

void OscSub::resubscribeActive()
{
    const juce::ScopedLock sl (lock);
    if (! isOnline())
        return;

    for (int n = 0; n < numMeterStreams; ++n)
        if (table[n].renewCount != 0)
            subscribeLocked (n);
}

void OscSub::registerForUpdates()
{
    const juce::ScopedLock sl (lock);
    if (! isOnline() || ! remoteUpdates)
        return;

    char buffer[requestBufferSize];
    send (buffer, buildRequest (OscAddress::xremotenfb, buffer, sizeof (buffer)));
}

void OscSub::markActivity()
{
    lastActivity = stamp (now());
}

void OscSub::clearActivity()
{
    lastActivity = 0;
}

void OscSub::resetStatusTimer()
{
    statusTimer = stamp (now());
}

int OscSub::getRenewCount (int stream) const
{
    const juce::ScopedLock sl (lock);
    return isStream (stream) ? table[stream].renewCount : 0;
}

juce::uint32 OscSub::getLastRenew (int stream) const
{
    const juce::ScopedLock sl (lock);
    return isStream (stream) ? table[stream].lastRenew : 0;
}

//==============================================================================
void OscSub::run()
{
    wait (startPauseMs);
    lastKeepAlive = now();

    while (! threadShouldExit())
    {
        runTurn();
        wait (msUntilNextTurn());
    }
}

int OscSub::msUntilNextTurn() const
{
    const auto elapsed = static_cast<juce::int32> (now() - lastTick);
    return juce::jlimit (1, turnWaitMs, turnWaitMs - elapsed);
}

void OscSub::exitSignalSent()
{
    notify();   // a request to stop ends the current wait at once
}

void OscSub::wantTicks (bool wanted) noexcept
{
    if (wanted)
        ++tickUsers;
    else if (--tickUsers < 0)
        tickUsers = 0;   // an unmatched give-back must not swallow a later request
}

void OscSub::runTurn()
{
    const auto t = now();
    if (! isLater (t, lastTick, tickMs))
        return;

    lastTick = t;
    if (areTicksWanted())
        postRecord (ChangeRecord::make ('T', tickRecordKind, 0, nullptr), false);

    renewDueStreams (t);
    keepAlive (t);

    // A lost mixer kept the thread waiting for the user: the rest of the turn
    // would act on an old time.
    if (watchForLoss (t))
        return;

    refreshStatus (t);
    refreshInBackground();
}

void OscSub::renewDueStreams (juce::uint32 t)
{
    const juce::ScopedLock sl (lock);

    for (int n = 0; n < numMeterStreams; ++n)
    {
        auto& row = table[n];
        if (row.renewCount <= 0 || ! isLater (t, row.lastRenew, renewIntervalMs))
            continue;

        // Five renewals, then a full subscription, so the mixer never drops the stream.
        if (row.renewCount > renewalsPerSubscription)
        {
            subscribeMeters (n);
            row.renewCount = 1;
        }
        else
        {
            renewMeters (n);
        }

        ++row.renewCount;
    }
}

void OscSub::keepAlive (juce::uint32 t)
{
    if (! isLater (t, lastKeepAlive, keepAliveIntervalMs))
        return;

    lastKeepAlive = t;
    const juce::ScopedLock sl (lock);
    char buffer[requestBufferSize];

    if (isOnline())
    {
        if (remoteUpdates)
            send (buffer, buildRequest (OscAddress::xremotenfb, buffer, sizeof (buffer)));
        return;
    }

    send (buffer, buildRequest (OscAddress::xinfo, buffer, sizeof (buffer)));

    if (network.status->getStep() > NetworkStatus::searching)
        statusTimer = stamp (t);
    else
        postChange (network.status);   // the connection page scans again
}

bool OscSub::watchForLoss (juce::uint32 t)
{
    const auto last = lastActivity.load();
    if (last == 0 || ! isLater (t, last, lossTimeoutMs))
        return false;

    if (! isOnline())
    {
        lastActivity = stamp (t);
        return false;
    }

    lostConnection();
    return true;
}

void OscSub::refreshStatus (juce::uint32 t)
{
    const auto timer = statusTimer.load();
    if (timer == 0 || ! isLater (t, timer, statusRefreshMs))
        return;

    if (network.status->getStep() < NetworkStatus::connected)
        postChange (network.status);   // the connection page refreshes its table
    statusTimer = stamp (t);
}

void OscSub::refreshInBackground()
{
    if (! isOnline() || network.sync->getStep() != 1)
        return;

    const juce::ScopedLock sl (lock);
    controller->pollTick();
}

//==============================================================================
PromptQuestion OscSub::lostConnectionQuestion()
{
    PromptQuestion q;
    q.icon = PromptQuestion::Icon::question;
    q.title = "       Lost connection!";
    q.message = "         Try to reconnect?";
    q.buttons = { "Try reconnect", "Cancel" };
    return q;
}

void OscSub::lostConnection()
{
    // The meter store and the routing of datagrams belong to the message
    // thread: the disconnect runs there, before the question (messages run in
    // the order posted).
    juce::MessageManager::callAsync ([weak = controllerRef]
    {
        if (auto* c = weak.get())
            c->disconnect();
    });

    const int answer = askUserAndWait (lostConnectionQuestion());
    if (answer < 0)
        return;   // asked to exit while the question was open

    if (answer == reconnectButton && network.status->getStep() >= 1)
    {
        // Back to searching: the connection page scans and offers the mixer again.
        network.sync->setStep (0);
        network.status->setStep (NetworkStatus::searching);
        lastActivity = stamp (now());
        return;
    }

    if (controller->isThreadRunning())
    {
        waitForSynchronisationToEnd();
        lastActivity = stamp (now());
    }
    network.status->setStep (NetworkStatus::searching);
}

void OscSub::waitForSynchronisationToEnd()
{
    // In slices, so a request to stop this thread is still answered at once;
    // the synchronisation is never killed.
    controller->cancelSynchronisation();
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (syncStopTimeoutMs);

    while (controller->isThreadRunning() && ! threadShouldExit()
           && isLater (deadline, juce::Time::getMillisecondCounter(), 0))
        controller->waitForThreadToExit (syncStopSliceMs);
}
