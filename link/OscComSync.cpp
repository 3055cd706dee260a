// The synchronisation thread, the outstanding request and the background refresh.

#include "OscCom.h"
#include "OscComReplyMarker.h"

#include "CmessageQueue.h"

#include "Clocal.h"
#include "ConsoleNodes.h"
#include "Croot.h"
#include "SyncNodeList.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace osc
{
    namespace
    {
        constexpr int directionPull = 0;
        constexpr int directionPush = 1;
        constexpr int directionNone = 2;

        constexpr int progressStep = 10;                 // the bar moves every tenth item
        constexpr int maxUsbEntries = Cstate::numDirEntries;
        constexpr int usbCountSettleMs = 2000;           // longest wait for the USB count to be applied
        constexpr int clockPauseMs = 1;
        constexpr int firstMeterStream = 1;              // the streams every synchronisation subscribes
        constexpr int secondMeterStream = 6;

        /** The status list: the mixer's preferences, snapshot directory and the
            status groups the views show; the last three only for the models
            with a USB recorder. */
        const std::array<std::string, OscCom::longStatusListSize>& statusList()
        {
            static const auto list = []
            {
                std::array<std::string, OscCom::longStatusListSize> a;
                std::size_t i = 0;

                for (const char* p : { "/-prefs/name", "/-prefs/lan", "/-prefs/lan/addr", "/-prefs/lan/mask",
                                       "/-prefs/lan/gateway", "/-prefs/ap", "/-prefs/is", "/-prefs/is/addr",
                                       "/-prefs/is/mask", "/-prefs/is/gateway", "/-prefs/rta", "/-prefs" })
                    a[i++] = p;

                for (int n = 1; n <= Csnapshot::numSnapshots; ++n)
                {
                    char text[16];
                    std::snprintf (text, sizeof (text), "/-snap/%02d", n);
                    a[i++] = text;
                }

                for (const char* p : { "/-snap", "/-stat/solosw", "/-stat/rta", "/-stat/tape", "/-stat/usb", "/-stat" })
                    a[i++] = p;

                jassert (i == a.size());
                return a;
            }();

            return list;
        }
    }

    //==============================================================================
    int OscCom::statusListSize (int modelFamily) noexcept
    {
        return modelFamily > 1 ? longStatusListSize : shortStatusListSize;
    }

    const char* OscCom::statusAddress (int position) noexcept
    {
        return position >= 0 && position < longStatusListSize ? statusList()[static_cast<std::size_t> (position)].c_str()
                                                              : nullptr;
    }

    juce::String OscCom::usbEntryAddress (int entry)
    {
        char text[32];
        std::snprintf (text, sizeof (text), "/-stat/usb/%03d", entry + 1);
        return text;
    }

    bool OscCom::nodeTextCompletes (const char* text, int length, const char* address) noexcept
    {
        if (text == nullptr || address == nullptr)
            return false;

        int start = 0;
        while (start < length && text[start] == ' ')
            ++start;

        int end = start;
        while (end < length && text[end] != ' ' && static_cast<unsigned char> (text[end]) >= 0x20)
            ++end;

        // Both sides without their leading '/': the mixer may write either form.
        if (start < end && text[start] == '/')
            ++start;
        if (*address == '/')
            ++address;

        const auto n = static_cast<std::size_t> (end - start);
        return n > 0 && std::strlen (address) == n && std::memcmp (text + start, address, n) == 0;
    }

    //==============================================================================
    void OscCom::run()
    {
        progress = 0.0;
        progressCount = 0;

        pullStatusList();

        const int direction = network.syncDir->getStep();
        if (direction == directionPull || direction == directionPush)
            transferNodes (direction == directionPush);

        if (const int family = currentModel.load(); family == 2 || family == 3)
            pullUsbList();

        // Whatever was cancelled, the mixer gets the clock and the two streams.
        awaitingReply = false;
        progress = 0.0;
        setClock();

        if (auto* s = subscriptions.load())
        {
            s->subscribeMeters (firstMeterStream);
            s->subscribeMeters (secondMeterStream);
        }

        const bool cancelled = threadShouldExit();

        if (direction == directionNone)
            network.syncDir->setStep (directionPull);
        else
            network.sync->setStep (cancelled ? 0 : 1);

        postSynchronisationEnded (cancelled);
    }

    void OscCom::pullStatusList()
    {
        const int count = statusListSize (currentModel.load());
        for (int i = 0; i < count && ! threadShouldExit(); ++i)
            transferGet (statusAddress (i));
    }

    void OscCom::transferNodes (bool push)
    {
        for (auto* node : root.getSyncNodes())
        {
            if (threadShouldExit())
                break;

            if (push)
                transferPush (node->getPath());
            else
                transferGet (node->getPath());

            countItem();
        }
    }

    void OscCom::pullUsbList()
    {
        // The count arrives with the status list; the queue applies it a moment
        // after its datagram was routed.
        waitUntilRepliesApplied (usbCountSettleMs);

        for (int i = 0; i < root.state->usbCount->getStep() && i < maxUsbEntries && ! threadShouldExit(); ++i)
            transferGet (usbEntryAddress (i).toRawUTF8());
    }

    void OscCom::transferGet (const char* address)
    {
        requestNode (address);
        waitForReply();
    }

    void OscCom::transferPush (const char* address)
    {
        pushNode (address);
        juce::Thread::sleep (pushPauseMs);
        waitForReply();
    }

    void OscCom::waitForReply()
    {
        // No retry limit: an unanswered item is sent again every replyTimeoutMs
        // until the user cancels. The first pass resends at once.
        while (awaitingReply.load() && ! threadShouldExit())
        {
            {
                const juce::ScopedLock sl (requestLock);
                sendPendingLocked();
                ++retryCount;
            }

            const auto sent = juce::Time::getMillisecondCounter();

            while (awaitingReply.load() && ! threadShouldExit())
            {
                const auto elapsed = static_cast<int> (juce::Time::getMillisecondCounter() - sent);
                if (elapsed > replyTimeoutMs)
                    break;
                wait (replyTimeoutMs + 1 - elapsed);   // notify(): a reply or an exit request
            }
        }
    }

    void OscCom::countItem()
    {
        const int n = ++progressCount;
        if (n % progressStep == 0 && n <= syncNodeCount)
            progress = n / static_cast<double> (syncNodeCount);
    }

    //==============================================================================
    void OscCom::setPending (const char* data, int size)
    {
        pendingSize = juce::jlimit (0, static_cast<int> (sizeof (pendingRequest)), size);
        if (pendingSize > 0)
            std::memcpy (pendingRequest, data, static_cast<std::size_t> (pendingSize));
    }

    void OscCom::sendPendingLocked()
    {
        if (pendingSize > 0 && connection != nullptr)
            connection->send (pendingRequest, pendingSize);
    }

    void OscCom::requestNode (const char* address)
    {
        if (! connected.load() || connection == nullptr || address == nullptr)
            return;

        char buffer[requestBufferSize];
        const int size = buildRequest (address, buffer, sizeof (buffer));
        if (size <= 0)
            return;

        const juce::ScopedLock sl (requestLock);
        setPending (buffer, size);
        sendPendingLocked();
        awaitingReply = true;
    }

    void OscCom::pushNode (const char* address)
    {
        if (address == nullptr || connection == nullptr)
            return;

        Cnode* node = root.findNode (*address == '/' ? address + 1 : address);
        if (node == nullptr)
            return;

        char buffer[messageBufferSize];
        const int size = buildNodeSet (*node, buffer, sizeof (buffer));

        const juce::ScopedLock sl (requestLock);
        setPending (buffer, size);

        if (connected.load() && size > 0 && size < messageBufferSize)
        {
            sendPendingLocked();
            awaitingReply = true;
        }
    }

    void OscCom::resendPending()
    {
        const juce::ScopedLock sl (requestLock);
        sendPendingLocked();
    }

    void OscCom::completeIfAnswered (const char* answered, int length, bool nodeText)
    {
        const juce::ScopedLock sl (requestLock);

        if (! awaitingReply.load() || pendingSize <= 0)
            return;

        // The request's address is the NUL-terminated text at its start.
        const bool matches = nodeText
            ? nodeTextCompletes (answered, length, pendingRequest)
            : (std::strlen (pendingRequest) == static_cast<std::size_t> (length)
               && std::memcmp (pendingRequest, answered, static_cast<std::size_t> (length)) == 0);

        if (! matches)
            return;

        pendingSize = 0;
        awaitingReply = false;
        retryCount = 0;
        lastReplyTime = juce::jmax (1u, juce::Time::getMillisecondCounter());
        notify();

        {
            const std::lock_guard<std::mutex> guard (replyMutex);
        }
        replyCompleted.notify_all();
    }

    bool OscCom::fetchNode (const char* address, int timeoutMs)
    {
        requestNode (address);

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        std::unique_lock<std::mutex> guard (replyMutex);

        while (awaitingReply.load())
        {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return false;

            const auto resendAt = now + std::chrono::milliseconds (replyTimeoutMs);
            if (replyCompleted.wait_until (guard, std::min (resendAt, deadline), [this] { return ! awaitingReply.load(); }))
                break;

            if (std::chrono::steady_clock::now() < deadline)
            {
                guard.unlock();
                resendPending();
                guard.lock();
            }
        }

        return connected.load();
    }

    int OscCom::getRetryCount() const
    {
        const juce::ScopedLock sl (requestLock);
        return retryCount;
    }

    int OscCom::getPollIndex() const
    {
        const juce::ScopedLock sl (requestLock);
        return pollIndex;
    }

    //==============================================================================
    void OscCom::pollTick()
    {
        const juce::ScopedLock sl (requestLock);

        if (awaitingReply.load())
        {
            if (retryCount > pollGiveUpTicks)
            {
                awaitingReply = false;
                retryCount = 0;
                return;
            }

            if (retryCount % pollResendTicks == 0)
                sendPendingLocked();
            ++retryCount;
            return;
        }

        const auto& nodes = root.getSyncNodes();
        if (nodes.empty())
            return;

        retryCount = 0;
        if (++pollIndex >= static_cast<int> (nodes.size()))
            pollIndex = 0;

        requestNode (nodes[static_cast<std::size_t> (pollIndex)]->getPath());
    }

    //==============================================================================
    void OscCom::setClock()
    {
        const auto now = juce::Time::getCurrentTime();
        char text[32];
        const int length = std::snprintf (text, sizeof (text), "%04d%02d%02d%02d%02d%02d",
                                          now.getYear(), now.getMonth() + 1, now.getDayOfMonth(),
                                          now.getHours(), now.getMinutes(), now.getSeconds());

        // Stored through the receive path: the views see it, and the queue does
        // not send it a second time.
        Cparam* setclock = root.action->setclock;
        setclock->receiveString (text, length);

        if (! connected.load() || connection == nullptr)
            return;

        char buffer[messageBufferSize];
        const int size = buildParameterSet (*setclock, buffer, sizeof (buffer));
        if (size > 0)
            connection->send (buffer, size);
        juce::Thread::sleep (clockPauseMs);
    }

    //==============================================================================
    bool OscCom::waitUntilRepliesApplied (int timeoutMs)
    {
        auto* q = queue.load();
        if (q == nullptr)
            return false;

        const int number = replyMarker->issue();
        const auto line = "count " + std::to_string (number) + "\n";

        auto* text = new char[line.size()];
        std::memcpy (text, line.data(), line.size());
        q->postText (replyMarker.get(), text, static_cast<int> (line.size()), true, TextOrigin::local);

        return replyMarker->waitFor (number, timeoutMs);
    }
}
