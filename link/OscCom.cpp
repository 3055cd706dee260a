/*
 * Implements the communication controller: each received datagram reaches handleMessage on the
 * message thread and goes to the change queue, meter store and request bookkeeping while
 * connected, or to the connection events (discovery and status answers) while not. Connecting is a
 * chain on the message thread: startConnection retargets the socket and marks the link connected,
 * askDirection and possibly askPushConfirmation ask the user, and launchSynchronisation starts the
 * thread. The thread's end returns as a SynchronisationEnded message carrying its run number, so
 * only the end of the latest run reaches the progress listener. disconnect undoes the connected
 * state from the message or subscription thread.
 */
#include "link/OscCom.h"
#include "model/ChangeHistory.h"
#include "model/ClocalSetup.h"
#include "model/MixerModels.h"
#include "link/OscComReplyMarker.h"

#include "link/CmessageQueue.h"
#include "link/MyMessage.h"
#include "link/osc/OscMessages.h"
#include "link/osc/OscRecognition.h"
#include "link/Prompter.h"

#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/SyncNodeList.h"

#include <cstring>
#include <string_view>

namespace osc
{
    namespace
    {
        // The target at construction, so discovery probes reach every mixer on the local network
        // before one is chosen.
        constexpr const char* broadcastAddress = "255.255.255.255";

        // Set last in the constructor and cleared in the destructor only while it still points at
        // that controller, so destroying an older controller never unsets a newer one.
        std::atomic<OscCom*> instance { nullptr };


        /** Posted by the synchronisation thread to the controller when it ends. */
        struct SynchronisationEnded : public juce::Message
        {
            // The run number is taken when the message is posted, on the synchronisation thread.
            SynchronisationEnded (bool wasCancelled, int ofRun) : cancelled (wasCancelled), run (ofRun) {}
            const bool cancelled;
            const int run;          // which start it ends: a replaced run's end closes nothing
        };

        /** Texts from the network: UTF-8 when valid, otherwise byte by byte. */
        juce::String textOf (std::string_view bytes)
        {
            // Valid UTF-8 is decoded; otherwise each byte becomes the character with the same
            // code, so a lone byte 0xE9 gives U+00E9 instead of an empty or broken string.
            if (juce::CharPointer_UTF8::isValidString (bytes.data(), static_cast<int> (bytes.size())))
                return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));

            juce::String text;
            for (const char c : bytes)
                text += static_cast<juce::juce_wchar> (static_cast<unsigned char> (c));
            return text;
        }

        void setString (Cparam* p, const juce::String& text)
        {
            const auto* utf8 = text.toRawUTF8();
            // The length passed is the UTF-8 byte count, not the character count.
            p->setString (utf8, static_cast<int> (std::strlen (utf8)));
        }

        juce::String stringOf (const Cparam* p)
        {
            return juce::String::fromUTF8 (p->getString().c_str());
        }

        PromptQuestion directionQuestion()
        {
            PromptQuestion q;
            q.icon = PromptQuestion::Icon::question;
            q.title = "Synchronize (recommended)";
            q.message = "Do you want to transfer current settings?";
            // The button order is the answer index: askDirection treats 0 as pull, 1 as push,
            // anything else as Cancel.
            q.buttons = { "Mixer -> PC", "PC -> Mixer", "Cancel" };
            return q;
        }

        PromptQuestion pushQuestion()
        {
            PromptQuestion q;
            q.icon = PromptQuestion::Icon::question;
            q.title = "Synchronize from PC";
            q.message = "Mixer parameters will be set to current Edit settings!";
            // Index 0 confirms the push in askPushConfirmation; any other answer falls back to no
            // direction.
            q.buttons = { "Continue", "Cancel" };
            return q;
        }
    }

    //==============================================================================
    OscCom::OscCom (Croot& mixerRoot, Clocal& localRoot)
        : juce::Thread ("synchronisation"),
          root (mixerRoot),
          local (localRoot),
          network (*localRoot.setup->network),
          pollIndex (syncNodeCount),
          replyMarker (std::make_unique<ReplyMarker>())
    {
        // Registers for exitSignalSent, so a cancel also wakes a waiting synchronisation.
        addListener (this);

        connection = std::make_unique<UdpConnection> (this);
        // The connection is made process-wide before it is opened to the broadcast target.
        UdpConnection::setInstance (connection.get());
        target = broadcastAddress;
        connection->open (target);

        setLinkStatus (this);
        instance = this;
    }

    OscCom::~OscCom()
    {
        OscCom* self = this;
        // Clears the process-wide pointer only if it is still this controller.
        instance.compare_exchange_strong (self, nullptr);
        setLinkStatus (nullptr);

        // The thread is stopped before the connection is deleted, because the synchronisation
        // sends through it.
        signalThreadShouldExit();
        stopThread (stopTimeoutMs);
        removeListener (this);

        UdpConnection::setInstance (nullptr);
        connection.reset();
    }

    void OscCom::setQueue (CmessageQueue* q) noexcept { queue = q; }
    void OscCom::setConnectionEvents (ConnectionEvents* e) noexcept { connectionEvents = e; }
    void OscCom::setSubscriptions (MeterSubscriptions* s) noexcept { subscriptions = s; }
    void OscCom::setProgressListener (SyncProgressListener* l) noexcept { progressListener = l; }
    // Clamped: 0 becomes 1, 100 becomes 64.
    void OscCom::setPullWindow (int requests) noexcept { pullWindow = juce::jlimit (1, maxPullWindow, requests); }

    bool OscCom::isConnected() const { return connected.load(); }
    int OscCom::modelIndex() const { return currentModel.load(); }
    void OscCom::setModelIndex (int newIndex) noexcept { currentModel = juce::jlimit (0, 3, newIndex); }

    juce::String OscCom::getTarget() const { return target; }
    OscCom* OscCom::getInstance() noexcept { return instance.load(); }

    bool OscCom::sendToMixer (const void* data, int size)
    {
        // False while offline, without a connection, or when the write fails; the queue does not
        // retry.
        return connected.load() && connection != nullptr && connection->send (data, size);
    }

    bool OscCom::sendParameter (const Cparam& parameter)
    {
        char buffer[messageBufferSize];
        const int size = buildParameterSet (parameter, buffer, sizeof (buffer));
        // A size of 0 or less means the set could not be built, and nothing is sent.
        return size > 0 && sendToMixer (buffer, size);
    }

    //==============================================================================
    void OscCom::handleMessage (const juce::Message& message)
    {
        if (auto* ended = dynamic_cast<const SynchronisationEnded*> (&message))
        {
            // A run stopped for a new one ends after the new one has started:
            // the new one's progress window stays.
            if (ended->run != syncRun.load())
                return;
            // What the user changed before is not to be replayed over what
            // the synchronisation brought.
            if (auto* history = getChangeHistory())
                history->clear();
            if (auto* l = progressListener.load())
                l->synchronisationFinished (ended->cancelled);
            return;
        }

        const auto* m = dynamic_cast<const MyMessage*> (&message);
        // Only datagrams are handled here; change records and other message types are ignored.
        if (m == nullptr || m->type != MyMessage::datagram)
            return;

        const int size = static_cast<int> (m->data.getSize());

        // The connected flag alone decides which routing a datagram gets.
        if (connected.load())
            routeConnected (m->data.getData(), size);
        else
            routeUnconnected (m->data.getData(), size, m->senderAddress);
    }

    void OscCom::routeConnected (const void* data, int size)
    {
        const auto d = recogniseDatagram (data, size, true);

        switch (d.kind)
        {
            case DatagramKind::parameter:
                // An answer older than a local change of its node is dropped.
                if (auto* q = queue.load(); q != nullptr && ! isStaleAnswer (d.address.data(), static_cast<int> (d.address.size()), false))
                    q->postDatagram (data, size);
                // Called even for a stale answer or without a queue, so the outstanding request
                // still completes and a pull moves on.
                completeIfAnswered (d.address.data(), static_cast<int> (d.address.size()), false);
                break;

            case DatagramKind::meters:
                if (d.meterCount > 0)
                {
                    int16_t values[MeterStore::valuesPerBlock];
                    // The count actually copied, at most one block, is what reaches the meter
                    // store.
                    const int n = copyMeterValues (d, values, MeterStore::valuesPerBlock);
                    if (auto* q = queue.load())
                        q->storeMeters (d.meterStream, n, values);
                }
                // Every meter datagram, even one without values, counts as a sign of life.
                if (auto* s = subscriptions.load())
                    s->markActivity();
                break;

            case DatagramKind::nodeText:
            {
                const auto text = d.texts[0];
                const bool stale = isStaleAnswer (text.data(), static_cast<int> (text.size()), true);
                if (auto* q = queue.load(); q != nullptr && ! text.empty() && ! stale)
                {
                    // Applied whole in one queue turn: datagrams that arrive
                    // after it are applied after it.
                    auto* copy = new char[text.size()];
                    std::memcpy (copy, text.data(), text.size());
                    q->postText (&root, copy, static_cast<int> (text.size()), true, TextOrigin::received, true);
                }
                // As with parameters, the request completes even when the text was stale or empty.
                completeIfAnswered (text.data(), static_cast<int> (text.size()), true);
                break;
            }

            // While connected, discovery and status answers are dropped.
            case DatagramKind::ignored:
            case DatagramKind::discoveryReply:
            case DatagramKind::statusReply:
                break;
        }
    }

    void OscCom::routeUnconnected (const void* data, int size, const juce::String& sender)
    {
        const auto d = recogniseDatagram (data, size, false);

        // The mixer is where the answer came from, not what its text claims: a
        // forged answer must not make another host the connection target.
        // (Only datagrams made inside the process have no sender.)
        auto answeredFrom = [&] (std::string_view claimed) { return sender.isNotEmpty() ? sender : textOf (claimed); };

        if (d.kind == DatagramKind::discoveryReply)
        {
            if (auto* s = subscriptions.load())
                s->resetStatusTimer();
            if (auto* e = connectionEvents.load())
                e->deviceAnswered (textOf (d.texts[2]), answeredFrom (d.texts[0]), textOf (d.texts[1]), textOf (d.texts[3]));
            // Every discovery answer sets the status to disconnected, whatever it was before.
            network.status->setStep (NetworkStatus::disconnected);
        }
        else if (d.kind == DatagramKind::statusReply && network.connect->getStep() > 0)
        {
            if (auto* e = connectionEvents.load())
                e->statusAnswered (answeredFrom (d.texts[1]), textOf (d.texts[2]));
        }
    }

    //==============================================================================
    void OscCom::retarget (const juce::String& ip)
    {
        // Selecting the current target again does not close and reopen the socket.
        if (ip == target || connection == nullptr)
            return;

        target = ip;
        connection->close();
        connection->open (ip);
        connection->waitUntilReceiving (retargetPauseMs);   // nothing sent before it can hear the answer
    }

    void OscCom::startConnection()
    {
        if (connection == nullptr)
            return;

        // The address and model come from the network node, where the selected record was copied.
        const auto ip = stringOf (network.ipaddr);
        const auto model = stringOf (network.xmodel);

        retarget (ip);
        setString (root.localprefs->ipaddr, ip);
        // "DK16" gives family 2; an unknown model text keeps the current family.
        currentModel = modelIndexForText (model, currentModel.load());

        // Only the chosen mixer may write into the tree from now on.
        connection->setConnectedPeer (ip);
        connected = true;
        {
            const juce::ScopedLock sl (requestLock);
            // retryCount is guarded by the request lock like the rest of the request state.
            retryCount = 0;
        }
        network.status->setStep (NetworkStatus::connected);

        // Returns at once: the thread starts only from the answer's callback.
        askDirection();
    }

    void OscCom::askDirection()
    {
        // The callback may run after the controller is gone, or after a disconnect; both cases
        // drop the answer.
        juce::WeakReference<OscCom> self (this);

        askUser (directionQuestion(), [self] (int answer)
        {
            auto* com = self.get();
            if (com == nullptr || ! com->connected.load())
                return;

            if (answer == 0)
            {
                com->network.syncDir->setStep (SyncDirection::pull);
                com->network.sync->setStep (0);
            }
            else if (answer == 1)
            {
                com->askPushConfirmation();
                return;
            }
            else
            {
                com->network.syncDir->setStep (SyncDirection::none);
            }

            com->launchSynchronisation();
        });
    }

    void OscCom::askPushConfirmation()
    {
        juce::WeakReference<OscCom> self (this);

        askUser (pushQuestion(), [self] (int answer)
        {
            auto* com = self.get();
            if (com == nullptr || ! com->connected.load())
                return;

            if (answer == 0)
            {
                com->network.syncDir->setStep (SyncDirection::push);
                com->network.sync->setStep (0);
            }
            else
            {
                com->network.syncDir->setStep (SyncDirection::none);
            }

            com->launchSynchronisation();
        });
    }

    void OscCom::startSynchronisation (int direction)
    {
        launchSynchronisation (direction);
    }

    void OscCom::launchSynchronisation (int direction)
    {
        // A running synchronisation is stopped and waited for, up to stopTimeoutMs, before the new
        // one starts.
        if (isThreadRunning())
        {
            signalThreadShouldExit();
            stopThread (stopTimeoutMs);
        }

        runDirection = direction;
        // Incremented after the old thread has stopped, so its end message carries the previous
        // number and handleMessage ignores it.
        ++syncRun;
        // The change history is cleared at the start too, not only at the end.
        if (auto* history = getChangeHistory())
            history->clear();

        if (auto* l = progressListener.load())
            l->synchronisationStarted();

        startThread (juce::Thread::Priority::normal);
    }

    void OscCom::cancelSynchronisation()
    {
        // Only signals; the thread ends by itself, still doing the steps after its loops.
        signalThreadShouldExit();
    }

    void OscCom::exitSignalSent()
    {
        notify();   // a waiting synchronisation sees the request at once
    }

    void OscCom::disconnect()
    {
        if (auto* s = subscriptions.load())
            s->unsubscribeAll();

        // From here on, received datagrams take the unconnected route.
        connected = false;
        if (connection != nullptr)
            connection->clearConnectedPeer();

        // A synchronisation cannot finish without the mixer.
        if (isThreadRunning())
            signalThreadShouldExit();

        if (auto* s = subscriptions.load())
            s->clearActivity();
        if (auto* q = queue.load())
            q->clearMeters();

        // The status is only lowered, never raised: a status below disconnected stays as it is.
        if (network.status->getStep() > NetworkStatus::disconnected)
            network.status->setStep (NetworkStatus::disconnected);
        network.connect->setStep (0);
        network.sync->setStep (0);
    }

    //==============================================================================
    int OscCom::modelIndexForText (const juce::String& model, int current) noexcept
    {
        // "" or "D" gives family 0 without asking the model table.
        if (model.length() < 2)
            return 0;

        const int family = MixerModels::familyOf (model.toRawUTF8());
        // A negative family means an unknown model: "XY99" with current 2 gives 2.
        return family >= 0 ? family : current;
    }

    void OscCom::postSynchronisationEnded (bool cancelled)
    {
        // Called from the synchronisation thread; the message is handled on the message thread.
        postMessage (new SynchronisationEnded (cancelled, syncRun.load()));
    }
}
