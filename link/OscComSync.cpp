// The synchronisation thread, the outstanding request and the background refresh.

#include "link/OscCom.h"
#include "model/ClocalSetup.h"
#include "link/OscComReplyMarker.h"

#include "link/CmessageQueue.h"
#include "link/osc/OscMessages.h"

#include "model/Clocal.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/NodeText.h"
#include "model/SyncNodeList.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace osc
{
    namespace
    {

        // Size of the scratch buffer nodeText writes one node's text into; the string it returns
        // holds only the length writeText reports, and is empty if that length is negative.
        constexpr int nodeTextCapacity = 16384;          // far more than one synchronised node writes
        constexpr int progressStep = 10;                 // the bar moves every tenth item
        // Caps the USB entries pullUsbList asks for, whatever count the mixer reported.
        constexpr int maxUsbEntries = Cstate::numDirEntries;
        // Both settle times are upper bounds for waitUntilRepliesApplied; when one runs out the
        // callers shown carry on anyway.
        constexpr int usbCountSettleMs = 2000;           // longest wait for the USB count to be applied
        constexpr int effectTypeSettleMs = 2000;         // longest wait for an effect type to be applied
        // Pause after sending the clock, before the meter subscriptions follow.
        constexpr int clockPauseMs = 1;
        constexpr int firstMeterStream = 1;              // the streams every synchronisation subscribes
        constexpr int secondMeterStream = 6;

        /** The status list: the mixer's preferences, snapshot directory and the
            status groups the views show; the last three only for the models
            with a USB recorder. */
        const std::array<std::string, OscCom::longStatusListSize>& statusList()
        {
            // Built once, on first use, by the lambda below; later calls return the same array.
            static const auto list = []
            {
                // Filled in three groups, preferences, snapshots and status. The jassert below
                // checks, in debug builds, that the groups fill exactly longStatusListSize places.
                std::array<std::string, OscCom::longStatusListSize> a;
                std::size_t i = 0;

                for (const char* p : { "/-prefs/name", "/-prefs/lan", "/-prefs/lan/addr", "/-prefs/lan/mask",
                                       "/-prefs/lan/gateway", "/-prefs/ap", "/-prefs/is", "/-prefs/is/addr",
                                       "/-prefs/is/mask", "/-prefs/is/gateway", "/-prefs/rta", "/-prefs" })
                    a[i++] = p;

                // One address per snapshot, two digits with a leading zero: n = 7 gives
                // "/-snap/07".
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
        // Families 0 and 1 get the shorter count, higher families the full list. The list is read
        // from position 0, so a short list is the first shortStatusListSize addresses.
        return modelFamily > 1 ? longStatusListSize : shortStatusListSize;
    }

    const char* OscCom::statusAddress (int position) noexcept
    {
        // Positions outside the list give nullptr, which requestNode ignores and for which
        // sendWindowed sends nothing.
        return position >= 0 && position < longStatusListSize ? statusList()[static_cast<std::size_t> (position)].c_str()
                                                              : nullptr;
    }

    juce::String OscCom::usbEntryAddress (int entry)
    {
        char text[32];
        // entry counts from 0 while the address counts from 1 with three digits: entry 0 gives
        // "/-stat/usb/001".
        std::snprintf (text, sizeof (text), "/-stat/usb/%03d", entry + 1);
        return text;
    }

    // Compares the first word of a node-text answer with a requested address. Example: text "
    // /ch/01/mix ON" and address "ch/01/mix": the leading space is skipped, the word stops at the
    // space after "mix", the slash is dropped, and both give the same nine characters, so the
    // result is true. An empty first word never matches.
    bool OscCom::nodeTextCompletes (const char* text, int length, const char* address) noexcept
    {
        if (text == nullptr || address == nullptr)
            return false;

        int start = 0;
        while (start < length && text[start] == ' ')
            ++start;

        int end = start;
        // A word also ends at any control character, such as the newline that ends a text line.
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
        // Both are reset at the start of each run, so the bar starts empty.
        progress = 0.0;
        progressCount = 0;

        // The status list comes first in every direction; its answers include the USB count that
        // pullUsbList reads later.
        pullStatusList();

        // A negative runDirection means no direction was given for this run, and the editor's sync
        // setting decides.
        const int direction = runDirection.load() >= 0 ? runDirection.load() : network.syncDir->getStep();
        // Any other direction sends and asks for no nodes: only the status list, the USB list, the
        // clock and the subscriptions.
        if (direction == SyncDirection::pull || direction == SyncDirection::push)
            transferNodes (direction == SyncDirection::push);

        // Only families 2 and 3 have a USB list to fetch.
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
            s->subscribeWanted();
            s->registerForUpdates();
        }

        // The steps above run whether or not an exit was requested; the request is read only now,
        // to report the outcome.
        const bool cancelled = threadShouldExit();

        // A run without a direction leaves the setting at pull for the next run; otherwise the
        // sync flag shows 1 on success and 0 after a cancel.
        if (direction == SyncDirection::none)
            network.syncDir->setStep (SyncDirection::pull);
        else
            network.sync->setStep (cancelled ? 0 : 1);

        postSynchronisationEnded (cancelled);
    }

    void OscCom::pullStatusList()
    {
        const int count = statusListSize (currentModel.load());
        // A window of 0 or 1 means one request at a time, each waited for before the next.
        if (const int windowSize = pullWindow.load(); windowSize > 1)
        {
            std::vector<const char*> addresses;
            for (int i = 0; i < count; ++i)
                addresses.push_back (statusAddress (i));
            // Not counted: the progress bar measures only the synchronised nodes, against
            // syncNodeCount.
            pullWindowed (addresses, windowSize, false);
            return;
        }

        // Serial path: each transferGet returns only once its item is answered or the thread is
        // asked to exit.
        for (int i = 0; i < count && ! threadShouldExit(); ++i)
            transferGet (statusAddress (i));
    }

    void OscCom::transferNodes (bool push)
    {
        if (push)
        {
            // A push never uses the window: pushSnapshot sends one message at a time.
            pushSnapshot();
            return;
        }

        if (const int windowSize = pullWindow.load(); windowSize > 1)
        {
            std::vector<const char*> addresses;
            for (auto* node : root.getSyncNodes())
                addresses.push_back (node->getPath());
            pullWindowed (addresses, windowSize, true);
            return;
        }

        // Each node is asked for and waited for in turn, and counted once it has been answered.
        for (auto* node : root.getSyncNodes())
        {
            if (threadShouldExit())
                break;

            transferGet (node->getPath());
            countItem();
        }
    }

    namespace
    {
        /** "/fx/N/par": its values mean something only for the unit's type, which
            must be applied before they are asked for. */
        bool dependsOnEffectType (const char* path) noexcept
        {
            // Examples: "/fx/3/par" is true; "/fx/3", "/fx/3/par/01" and "/fx/x/par" are false.
            if (std::strncmp (path, "/fx/", 4) != 0)
                return false;
            const char* p = path + 4;
            if (*p < '0' || *p > '9')
                return false;
            while (*p >= '0' && *p <= '9')
                ++p;
            return std::strcmp (p, "/par") == 0;
        }
    }

    void OscCom::pullWindowed (const std::vector<const char*>& addresses, int windowSize, bool counted)
    {
        // Up to windowSize gets are in flight; each answer frees its place. A
        // unit's parameter list waits until everything before it (its type
        // among them) has been answered and applied.
        std::size_t next = 0;
        // Cleared first, so entries and answer counts left from an earlier window are not taken as
        // part of this one.
        clearWindow();

        while (! threadShouldExit())
        {
            // Answers are taken on every pass; when counted is false they are dropped without
            // moving the bar.
            for (int n = takeWindowedAnswers(); n > 0 && counted; --n)
                countItem();

            const int outstanding = windowedOutstanding();
            // Ends only when every address has been sent and every request answered, or when the
            // thread is asked to exit.
            if (next >= addresses.size() && outstanding == 0)
                break;

            bool filled = false;
            // At most windowSize requests are in flight: with a window of 4 and 4 outstanding,
            // nothing is sent until an answer frees a place.
            if (next < addresses.size() && outstanding < windowSize)
            {
                const char* path = addresses[next];
                // An effect parameter list waits until the window is empty, so it is never sent
                // next to its unit's pending type request.
                if (! dependsOnEffectType (path))
                {
                    sendWindowed (path);
                    ++next;
                    filled = true;
                }
                else if (outstanding == 0)
                {
                    // The result is not checked: after effectTypeSettleMs the list is asked for
                    // anyway.
                    waitUntilRepliesApplied (effectTypeSettleMs);
                    sendWindowed (path);
                    ++next;
                    filled = true;
                }
            }

            // Loops at once after a send, to fill the window without waiting.
            if (filled)
                continue;

            // Starts at the full timeout and is lowered to the time left on the request due
            // soonest. With a timeout of 200 ms and the oldest request sent 150 ms ago, the thread
            // waits 50 ms.
            int msToNextResend = replyTimeoutMs;
            resendOverdueWindowed (msToNextResend);
            wait (juce::jmax (1, msToNextResend));   // notify(): an answer or an exit request
        }

        clearWindow();
    }

    void OscCom::sendWindowed (const char* address)
    {
        // While disconnected, the address is skipped: it is neither added to the window nor
        // counted as answered.
        if (! connected.load() || connection == nullptr || address == nullptr)
            return;

        WindowedRequest r;
        r.size = buildRequest (address, r.message, sizeof (r.message));
        // A request that cannot be built cannot be answered, so it is counted at once, so that the
        // counted progress does not skip it.
        if (r.size <= 0)
        {
            const juce::ScopedLock sl (requestLock);
            ++windowAnswered;   // nothing to ask: counted as done
            return;
        }

        // The send happens under requestLock, so completeIfAnswered, which takes the same lock,
        // cannot look for the answer before the entry is in the window.
        const juce::ScopedLock sl (requestLock);
        r.sentAt = juce::Time::getMillisecondCounter();
        window.push_back (r);
        windowCount = static_cast<int> (window.size());
        connection->send (r.message, r.size);
    }

    void OscCom::resendOverdueWindowed (int& msToNextResend)
    {
        // Each request on its own clock: lost ones are asked again, the others left alone.
        const juce::ScopedLock sl (requestLock);
        const auto now = juce::Time::getMillisecondCounter();

        for (auto& r : window)
        {
            // Unsigned subtraction keeps the elapsed time right when the millisecond counter
            // wraps.
            int elapsed = static_cast<int> (now - r.sentAt);
            if (elapsed >= replyTimeoutMs)
            {
                if (connection != nullptr)
                    connection->send (r.message, r.size);
                r.sentAt = now;
                ++retryCount;
                elapsed = 0;
            }
            // A request just resent has the full timeout left; the smallest of these decides the
            // next wait.
            msToNextResend = juce::jmin (msToNextResend, replyTimeoutMs - elapsed);
        }
    }

    int OscCom::takeWindowedAnswers()
    {
        const juce::ScopedLock sl (requestLock);
        // Read and reset in one step under the lock, so each answer is counted exactly once.
        return std::exchange (windowAnswered, 0);
    }

    int OscCom::windowedOutstanding() const
    {
        const juce::ScopedLock sl (requestLock);
        return static_cast<int> (window.size());
    }

    void OscCom::clearWindow()
    {
        const juce::ScopedLock sl (requestLock);
        window.clear();
        windowCount = 0;
        windowAnswered = 0;
    }

    void OscCom::pushSnapshot()
    {
        // The push sends what the user had when it started. Values the mixer
        // reports meanwhile (the defaults an effect type loads when "/fx/N"
        // arrives, another client's changes) reach the tree but must change
        // neither what is sent after them nor what the editor shows at the end.
        struct Pushed
        {
            std::vector<char> message;
            std::string text;
        };

        const auto& nodes = root.getSyncNodes();
        // Every message is built before the first is sent, so values the mixer reports during the
        // push cannot alter the ones sent after them.
        std::vector<Pushed> pushed (nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            char buffer[messageBufferSize];
            const int size = buildNodeSet (*nodes[i], buffer, sizeof (buffer));
            // A size outside 1 to messageBufferSize − 1 leaves the message empty; that node is not
            // sent but is still counted.
            if (size > 0 && size < messageBufferSize)
                pushed[i].message.assign (buffer, buffer + size);
            pushed[i].text = nodeText (*nodes[i]);
        }

        // An exit request stops the sending; the nodes not yet sent are not counted.
        for (std::size_t i = 0; i < nodes.size() && ! threadShouldExit(); ++i)
        {
            if (! pushed[i].message.empty())
                transferPushMessage (pushed[i].message.data(), static_cast<int> (pushed[i].message.size()));
            countItem();
        }

        // Whatever the mixer reported during the push is shown as what was pushed.
        auto* q = queue.load();
        // With no queue, or after a cancel, the values reported during the push are left in the
        // tree.
        if (q == nullptr || threadShouldExit())
            return;
        // Waits until the queue has applied everything the mixer reported so far, so the
        // comparison below sees the latest values; the result is not checked.
        waitUntilRepliesApplied (replyTimeoutMs);
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            const auto& text = pushed[i].text;
            // Nodes with no text, or whose text still equals what was pushed, are not posted
            // again.
            if (text.empty() || nodeText (*nodes[i]) == text)
                continue;
            // The array has no terminator; its length is passed alongside.
            auto* copy = new char[text.size()];
            std::memcpy (copy, text.data(), text.size());
            // Posted with the received origin, the same as the mixer's reports, to set the tree
            // back to what was pushed.
            q->postText (&root, copy, static_cast<int> (text.size()), true, TextOrigin::received);
        }
    }

    std::string OscCom::nodeText (const Cnode& node)
    {
        std::vector<char> buffer (nodeTextCapacity);
        const int length = writeText (&node, buffer.data(), 0, 0, static_cast<int> (buffer.size()));
        return std::string (buffer.data(), static_cast<std::size_t> (juce::jmax (0, length)));
    }

    void OscCom::pullUsbList()
    {
        // The count arrives with the status list; the queue applies it a moment
        // after its datagram was routed.
        waitUntilRepliesApplied (usbCountSettleMs);

        // usbCount is read on every pass and capped by maxUsbEntries; each entry is fetched and
        // waited for in turn.
        for (int i = 0; i < root.state->usbCount->getStep() && i < maxUsbEntries && ! threadShouldExit(); ++i)
            transferGet (usbEntryAddress (i).toRawUTF8());
    }

    void OscCom::transferGet (const char* address)
    {
        // If requestNode sent nothing, awaitingReply keeps its previous value; when that is false,
        // waitForReply returns at once.
        requestNode (address);
        waitForReply();
    }

    void OscCom::transferPushMessage (const char* data, int size)
    {
        {
            const juce::ScopedLock sl (requestLock);
            // The message becomes the pending request even while disconnected, but awaitingReply
            // is set only when it was sent, so waitForReply then does not wait on it.
            setPending (data, size);
            if (connected.load() && connection != nullptr)
            {
                sendPendingLocked();
                awaitingReply = true;
            }
        }
        // The pause comes after each pushed message, before waiting for its reply.
        juce::Thread::sleep (pushPauseMs);
        waitForReply();
    }

    // Each pass waits at most replyTimeoutMs + 1 ms for the reply. With a timeout of 100 ms and a
    // wake-up after 30 ms, the next wait is 71 ms. retryCount rises with every send, the first
    // included.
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
        // The bar moves every tenth item and never past 1: with syncNodeCount 95 it shows 0.947
        // after item 90, and items 91 to 95 leave it there.
        if (n % progressStep == 0 && n <= syncNodeCount)
            progress = n / static_cast<double> (syncNodeCount);
    }

    //==============================================================================
    void OscCom::setPending (const char* data, int size)
    {
        // Each new request starts with an answer that is not stale.
        pendingAnswerStale = false;
        // Sizes are clamped to the buffer: a negative size leaves nothing pending, and an
        // oversized one is cut to the buffer's length.
        pendingSize = juce::jlimit (0, static_cast<int> (sizeof (pendingRequest)), size);
        if (pendingSize > 0)
            std::memcpy (pendingRequest, data, static_cast<std::size_t> (pendingSize));
    }

    void OscCom::sendPendingLocked()
    {
        // Each caller shown holds requestLock around this call.
        if (pendingSize > 0 && connection != nullptr)
            connection->send (pendingRequest, pendingSize);
    }

    void OscCom::requestNode (const char* address)
    {
        // While disconnected nothing is sent, and awaitingReply is left as it was.
        if (! connected.load() || connection == nullptr || address == nullptr)
            return;

        char buffer[requestBufferSize];
        const int size = buildRequest (address, buffer, sizeof (buffer));
        if (size <= 0)
            return;

        const juce::ScopedLock sl (requestLock);
        setPending (buffer, size);
        sendPendingLocked();
        // Set while still under the lock, so an answer processed under the same lock cannot arrive
        // before the flag is set.
        awaitingReply = true;
    }

    void OscCom::resendPending()
    {
        const juce::ScopedLock sl (requestLock);
        sendPendingLocked();
    }

    namespace
    {
        /** Whether the changed parameter lies at or under the requested node. */
        bool changeConcerns (const char* path, const char* requested) noexcept
        {
            // Matches "/ch/01" itself and "/ch/01/mix", but not "/ch/010": the character after the
            // prefix must end the path or be a slash.
            const auto n = std::strlen (requested);
            return std::strncmp (path, requested, n) == 0 && (path[n] == 0 || path[n] == '/');
        }

        bool answerMatches (const char* answered, int length, bool nodeText, const char* requested) noexcept
        {
            // A node-text answer is matched on its first word; any other answer must equal the
            // requested address in full, length included.
            return nodeText
                ? OscCom::nodeTextCompletes (answered, length, requested)
                : (std::strlen (requested) == static_cast<std::size_t> (length)
                   && std::memcmp (requested, answered, static_cast<std::size_t> (length)) == 0);
        }
    }

    bool OscCom::answersPendingLocked (const char* answered, int length, bool nodeText) const
    {
        // With no reply awaited, no answer matches, so late answers to a cleared request are
        // ignored.
        if (! awaitingReply.load() || pendingSize <= 0)
            return false;

        // The request's address is the NUL-terminated text at its start.
        return answerMatches (answered, length, nodeText, pendingRequest);
    }

    // A request issued before this local edit may be answered with the value from before it;
    // marking it stale lets isStaleAnswer recognise that answer.
    void OscCom::localChangePosted (const Cnode& node)
    {
        const juce::ScopedLock sl (requestLock);
        const char* path = node.getPath();

        for (auto& r : window)
            if (changeConcerns (path, r.message))
                r.stale = true;

        if (awaitingReply.load() && pendingSize > 0 && changeConcerns (path, pendingRequest))
            pendingAnswerStale = true;
    }

    // With staleOnly false, any window entry with the same address matches.
    bool OscCom::windowAnswersLocked (const char* answered, int length, bool nodeText, bool staleOnly) const
    {
        for (const auto& r : window)
            if ((r.stale || ! staleOnly) && answerMatches (answered, length, nodeText, r.message))
                return true;
        return false;
    }

    bool OscCom::isStaleAnswer (const char* answered, int length, bool nodeText) const
    {
        const juce::ScopedLock sl (requestLock);
        // A stale pending request counts only when the answer really is for it.
        return (pendingAnswerStale && answersPendingLocked (answered, length, nodeText))
            || windowAnswersLocked (answered, length, nodeText, true);
    }

    void OscCom::completeIfAnswered (const char* answered, int length, bool nodeText)
    {
        const juce::ScopedLock sl (requestLock);

        // The window is searched first; an answer that completes a window entry does not also
        // complete the single pending request.
        const auto inWindow = std::find_if (window.begin(), window.end(), [&] (const WindowedRequest& r)
        {
            return answerMatches (answered, length, nodeText, r.message);
        });
        if (inWindow != window.end())
        {
            // Only the first matching entry is removed; a second request for the same address
            // waits for its own answer.
            window.erase (inWindow);
            windowCount = static_cast<int> (window.size());
            ++windowAnswered;
            // Never stored as 0: a zero counter value is raised to 1.
            lastReplyTime = juce::jmax (1u, juce::Time::getMillisecondCounter());
            // Wakes the synchronisation thread out of its wait().
            notify();
            return;
        }

        if (! answersPendingLocked (answered, length, nodeText))
            return;

        pendingAnswerStale = false;
        pendingSize = 0;
        awaitingReply = false;
        retryCount = 0;
        lastReplyTime = juce::jmax (1u, juce::Time::getMillisecondCounter());
        notify();

        {
            // Taking and dropping replyMutex before notifying means a fetchNode waiter cannot sit
            // between testing its predicate and starting to wait, so this wakeup cannot be lost.
            const std::lock_guard<std::mutex> guard (replyMutex);
        }
        replyCompleted.notify_all();
    }

    // Waits on replyCompleted rather than the thread's wait(). With a timeout of 1000 ms and
    // replyTimeoutMs of 300, the request is resent at about 300, 600 and 900 ms, and false comes
    // back at 1000 ms. Once answered, the result is the connection state.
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

            // No resend once the deadline has passed.
            if (std::chrono::steady_clock::now() < deadline)
            {
                // replyMutex is released first because resendPending takes requestLock, while
                // completeIfAnswered takes requestLock and then replyMutex; holding both the other
                // way round could deadlock.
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
        // The lock is held for the whole tick; requestNode takes it again, which a
        // juce::CriticalSection allows from the same thread.
        const juce::ScopedLock sl (requestLock);

        if (awaitingReply.load())
        {
            // An unanswered request is given up after more than pollGiveUpTicks ticks, and the
            // poll moves on at the next tick.
            if (retryCount > pollGiveUpTicks)
            {
                awaitingReply = false;
                retryCount = 0;
                return;
            }

            // Resent on the ticks where retryCount is 0, pollResendTicks, twice that, and so on.
            if (retryCount % pollResendTicks == 0)
                sendPendingLocked();
            ++retryCount;
            return;
        }

        const auto& nodes = root.getSyncNodes();
        if (nodes.empty())
            return;

        retryCount = 0;
        // Steps through the sync nodes in a circle: with three nodes the index goes 0, 1, 2, 0.
        if (++pollIndex >= static_cast<int> (nodes.size()))
            pollIndex = 0;

        // While disconnected nothing is sent and awaitingReply stays false, so the next tick moves
        // on to the next node.
        requestNode (nodes[static_cast<std::size_t> (pollIndex)]->getPath());
    }

    //==============================================================================
    void OscCom::setClock()
    {
        // Fourteen digits from local time: year, then month, day, hours, minutes and seconds, two
        // digits each; JUCE months count from 0, hence the + 1.
        const auto now = juce::Time::getCurrentTime();
        char text[32];
        const int length = std::snprintf (text, sizeof (text), "%04d%02d%02d%02d%02d%02d",
                                          now.getYear(), now.getMonth() + 1, now.getDayOfMonth(),
                                          now.getHours(), now.getMinutes(), now.getSeconds());

        // Stored through the receive path: the views see it, and the queue does
        // not send it a second time.
        Cparam* setclock = root.action->setclock;
        // Stored even while disconnected.
        setclock->receiveString (text, length);

        if (! connected.load() || connection == nullptr)
            return;

        char buffer[messageBufferSize];
        // Built from the parameter just stored, so the mixer gets the same text the views show.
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

        // Numbers rise with each call; waitFor succeeds once the queue has reached this number or
        // a later one.
        const int number = replyMarker->issue();
        // A one-line text job: when the queue applies it, the marker's count parameter takes this
        // number.
        const auto line = "count " + std::to_string (number) + "\n";

        auto* text = new char[line.size()];
        std::memcpy (text, line.data(), line.size());
        // Local origin; the marker is not in the mixer tree, so nothing is sent for it.
        q->postText (replyMarker.get(), text, static_cast<int> (line.size()), true, TextOrigin::local);

        // False when the timeout runs out; the callers shown carry on either way.
        return replyMarker->waitFor (number, timeoutMs);
    }
}
