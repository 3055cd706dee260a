#include "OscCom.h"
#include "OscComReplyMarker.h"

#include "CmessageQueue.h"
#include "MyMessage.h"
#include "OscRecognition.h"
#include "Prompter.h"

#include "Clocal.h"
#include "Clocalprefs.h"
#include "Croot.h"
#include "SyncNodeList.h"

#include <cstring>
#include <string_view>

namespace osc
{
    namespace
    {
        constexpr const char* broadcastAddress = "255.255.255.255";

        std::atomic<OscCom*> instance { nullptr };

        constexpr int statusConnected = 2;
        constexpr int statusDisconnected = 1;
        constexpr int directionPull = 0;
        constexpr int directionPush = 1;
        constexpr int directionNone = 2;

        /** Posted by the synchronisation thread to the controller when it ends. */
        struct SynchronisationEnded : public juce::Message
        {
            explicit SynchronisationEnded (bool wasCancelled) : cancelled (wasCancelled) {}
            const bool cancelled;
        };

        /** Texts from the network: UTF-8 when valid, otherwise byte by byte. */
        juce::String textOf (std::string_view bytes)
        {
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
            q.buttons = { "Mixer -> PC", "PC -> Mixer", "Cancel" };
            return q;
        }

        PromptQuestion pushQuestion()
        {
            PromptQuestion q;
            q.icon = PromptQuestion::Icon::question;
            q.title = "Synchronize from PC";
            q.message = "Mixer parameters will be set to current Edit settings!";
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
        addListener (this);

        connection = std::make_unique<UdpConnection> (this);
        UdpConnection::setInstance (connection.get());
        target = broadcastAddress;
        connection->open (target);

        setLinkStatus (this);
        instance = this;
    }

    OscCom::~OscCom()
    {
        OscCom* self = this;
        instance.compare_exchange_strong (self, nullptr);
        setLinkStatus (nullptr);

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

    bool OscCom::isConnected() const { return connected.load(); }
    int OscCom::modelIndex() const { return currentModel.load(); }
    void OscCom::setModelIndex (int newIndex) noexcept { currentModel = juce::jlimit (0, 3, newIndex); }

    juce::String OscCom::getTarget() const { return target; }
    OscCom* OscCom::getInstance() noexcept { return instance.load(); }

    bool OscCom::sendToMixer (const void* data, int size)
    {
        return connected.load() && connection != nullptr && connection->send (data, size);
    }

    //==============================================================================
    void OscCom::handleMessage (const juce::Message& message)
    {
        if (auto* ended = dynamic_cast<const SynchronisationEnded*> (&message))
        {
            if (auto* l = progressListener.load())
                l->synchronisationFinished (ended->cancelled);
            return;
        }

        const auto* m = dynamic_cast<const MyMessage*> (&message);
        if (m == nullptr || m->type != MyMessage::datagram)
            return;

        const int size = static_cast<int> (m->data.getSize());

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
                if (auto* q = queue.load())
                    q->postDatagram (data, size);
                completeIfAnswered (d.address.data(), static_cast<int> (d.address.size()), false);
                break;

            case DatagramKind::meters:
                if (d.meterCount > 0)
                {
                    int16_t values[MeterStore::valuesPerBlock];
                    const int n = copyMeterValues (d, values, MeterStore::valuesPerBlock);
                    if (auto* q = queue.load())
                        q->storeMeters (d.meterStream, n, values);
                }
                if (auto* s = subscriptions.load())
                    s->markActivity();
                break;

            case DatagramKind::nodeText:
            {
                const auto text = d.texts[0];
                if (auto* q = queue.load(); q != nullptr && ! text.empty())
                {
                    auto* copy = new char[text.size()];
                    std::memcpy (copy, text.data(), text.size());
                    q->postText (&root, copy, static_cast<int> (text.size()), true, TextOrigin::received);
                }
                completeIfAnswered (text.data(), static_cast<int> (text.size()), true);
                break;
            }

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
            network.status->setStep (statusDisconnected);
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
        if (ip == target || connection == nullptr)
            return;

        target = ip;
        connection->close();
        connection->open (ip);
        juce::Thread::sleep (retargetPauseMs);
    }

    void OscCom::startConnection()
    {
        if (connection == nullptr)
            return;

        const auto ip = stringOf (network.ipaddr);
        const auto model = stringOf (network.xmodel);

        retarget (ip);
        setString (root.localprefs->ipaddr, ip);
        currentModel = modelIndexForText (model, currentModel.load());

        // Only the chosen mixer may write into the tree from now on.
        connection->setConnectedPeer (ip);
        connected = true;
        {
            const juce::ScopedLock sl (requestLock);
            retryCount = 0;
        }
        network.status->setStep (statusConnected);

        askDirection();
    }

    void OscCom::askDirection()
    {
        juce::WeakReference<OscCom> self (this);

        askUser (directionQuestion(), [self] (int answer)
        {
            auto* com = self.get();
            if (com == nullptr || ! com->connected.load())
                return;

            if (answer == 0)
            {
                com->network.syncDir->setStep (directionPull);
                com->network.sync->setStep (0);
            }
            else if (answer == 1)
            {
                com->askPushConfirmation();
                return;
            }
            else
            {
                com->network.syncDir->setStep (directionNone);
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
                com->network.syncDir->setStep (directionPush);
                com->network.sync->setStep (0);
            }
            else
            {
                com->network.syncDir->setStep (directionNone);
            }

            com->launchSynchronisation();
        });
    }

    void OscCom::startSynchronisation()
    {
        launchSynchronisation();
    }

    void OscCom::launchSynchronisation()
    {
        if (isThreadRunning())
        {
            signalThreadShouldExit();
            stopThread (stopTimeoutMs);
        }

        if (auto* l = progressListener.load())
            l->synchronisationStarted();

        startThread (juce::Thread::Priority::normal);
    }

    void OscCom::cancelSynchronisation()
    {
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

        if (network.status->getStep() > statusDisconnected)
            network.status->setStep (statusDisconnected);
        network.connect->setStep (0);
        network.sync->setStep (0);
    }

    //==============================================================================
    int OscCom::modelIndexForText (const juce::String& model, int current) noexcept
    {
        if (model.length() < 2)
            return 0;

        static const char* const models[] = { "DT18", "DK18", "DK16", "DK12", "PQ18", "PQ12" };
        static const int families[] = { 0, 1, 2, 3, 1, 3 };

        for (int i = 0; i < 6; ++i)
            if (model == models[i])
                return families[i];

        return current;
    }

    void OscCom::postSynchronisationEnded (bool cancelled)
    {
        postMessage (new SynchronisationEnded (cancelled));
    }
}
