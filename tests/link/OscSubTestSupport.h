#pragma once

// Shared pieces of the subscription-thread tests: a controller fixture with
// the real subscription thread installed, a clock the test can hold or move,
// a recorder of the records handed to the views, and a prompter that notes
// when the lost-connection question comes. Everything opens sockets: run only
// inside the loopback-only network namespace.

#include "tests/link/OscComTestSupport.h"
#include "link/OscSub.h"

#include "link/MyMessage.h"

#include <oscpack/osc/OscReceivedElements.h>

namespace subtest
{
    using namespace comtest;

    /** The records the change queue hands to the views, with the time each
        arrived on the message thread. Message thread only. */
    class RecordLog : public juce::MessageListener
    {
    public:
        struct Entry
        {
            ChangeRecord record;
            juce::uint32 time;
        };

        void handleMessage (const juce::Message& message) override
        {
            const auto* m = dynamic_cast<const MyMessage*> (&message);
            if (m == nullptr || m->type != MyMessage::changeRecord || m->data.getSize() != sizeof (ChangeRecord))
                return;

            Entry e { {}, nowMs() };
            std::memcpy (&e.record, m->data.getData(), sizeof (ChangeRecord));
            entries.push_back (e);
        }

        int count (char code, const void* pointer = nullptr, int index = -1) const
        {
            int n = 0;
            for (const auto& e : entries)
                n += matches (e.record, code, pointer, index) ? 1 : 0;
            return n;
        }

        /** Arrival times of the records of one kind, in order. */
        std::vector<juce::uint32> times (char code, const void* pointer = nullptr, int index = -1) const
        {
            std::vector<juce::uint32> out;
            for (const auto& e : entries)
                if (matches (e.record, code, pointer, index))
                    out.push_back (e.time);
            return out;
        }

        std::vector<Entry> entries;

    private:
        static bool matches (const ChangeRecord& r, char code, const void* pointer, int index)
        {
            return r.code == code && (pointer == nullptr || r.pointer == pointer) && (index < 0 || r.index == index);
        }
    };

    /** Answers the direction questions from a script, and the lost-connection
        question with lostAnswer, or holds it (lostAnswer -1) until answerHeld. */
    class LossPrompter : public Prompter
    {
    public:
        void ask (const PromptQuestion& question, std::function<void (int)> answered) override
        {
            if (question.title != OscSub::lostConnectionQuestion().title)
            {
                int a = question.buttons.size() - 1;
                if (! answers.empty())
                {
                    a = answers.front();
                    answers.pop_front();
                }
                answered (a);
                return;
            }

            lostQuestions.push_back (question);
            lostAskedAt.push_back (nowMs());
            if (lostAnswer >= 0)
                answered (lostAnswer);
            else
                held = std::move (answered);
        }

        void answerHeld (int index)
        {
            if (held != nullptr)
                std::exchange (held, nullptr) (index);
        }

        std::deque<int> answers;
        int lostAnswer = 1;
        std::vector<PromptQuestion> lostQuestions;
        std::vector<juce::uint32> lostAskedAt;
        std::function<void (int)> held;
    };

    /** The subscription thread, noting when each sign of life came in (real time). */
    class WatchedOscSub : public OscSub
    {
    public:
        using OscSub::OscSub;

        void markActivity() override
        {
            lastMark = nowMs();
            OscSub::markActivity();
        }

        std::atomic<juce::uint32> lastMark { 0 };
    };

    /** A controller with the change queue and the real subscription thread on
        trees of their own. The subscription clock is the real millisecond
        counter plus an offset the test may move forward, or (holdClock) a
        value the test sets. The test thread is the message thread. */
    class SubscriptionTest : public ControllerTest
    {
    protected:
        void SetUp() override
        {
            ControllerTest::SetUp();
            queue->setListener (&log);
            oscSub = std::make_unique<WatchedOscSub> (*com, *root, *local);
            oscSub->setClock ([this] { return held.load() ? heldTime.load() : nowMs() + offset.load(); });
            com->setSubscriptions (oscSub.get());
        }

        void TearDown() override
        {
            setPrompter (nullptr);
            com->cancelSynchronisation();
            com->stopThread (osc::OscCom::stopTimeoutMs);
            oscSub->stopThread (OscSub::stopTimeoutMs);
            com->setSubscriptions (nullptr);
            oscSub.reset();
            queue->setListener (nullptr);
            ControllerTest::TearDown();
        }

        /** From now on the subscription clock reads t until moved. */
        void holdClock (juce::uint32 t)
        {
            heldTime = t;
            held = true;
        }

        /** Connects to the mixer at 127.0.0.1 without transferring the tree
            ("Cancel" on the direction question); the status list is pulled and
            streams 1 and 6 are subscribed. Then the lost-connection question
            goes to lossPrompter. */
        bool connectWithoutTransfer (const char* model = "DK18")
        {
            const bool ended = connectAndSynchronise (model, { 2 });
            setPrompter (&lossPrompter);
            return ended && com->isConnected();
        }

        bool connectAndPull (const char* model = "DK18")
        {
            const bool ended = connectAndSynchronise (model, { 0 });
            setPrompter (&lossPrompter);
            return ended && com->isConnected() && network().sync->getStep() == 1;
        }

        RecordLog log;
        LossPrompter lossPrompter;
        std::unique_ptr<WatchedOscSub> oscSub;
        std::atomic<juce::uint32> offset { 0 };
        std::atomic<bool> held { false };
        std::atomic<juce::uint32> heldTime { 0 };
    };

    //==============================================================================
    /** The arguments of one subscription message as the mixer reads them. */
    struct BatchSubscribe
    {
        std::string alias, address;
        int first = -1, second = -1, rate = -1;

        bool operator== (const BatchSubscribe&) const = default;

        friend void PrintTo (const BatchSubscribe& b, std::ostream* out)
        {
            *out << b.alias << " " << b.address << " " << b.first << " " << b.second << " " << b.rate;
        }
    };

    inline bool parseBatchSubscribe (const std::string& datagram, BatchSubscribe& out)
    {
        try
        {
            osc::ReceivedMessage m (osc::ReceivedPacket (datagram.data(), static_cast<osc::osc_bundle_element_size_t> (datagram.size())));
            if (std::strcmp (m.AddressPattern(), "/batchsubscribe") != 0)
                return false;

            const char* alias = nullptr;
            const char* address = nullptr;
            osc::int32 a = 0, b = 0, r = 0;
            m.ArgumentStream() >> alias >> address >> a >> b >> r >> osc::EndMessage;
            out = { alias, address, a, b, r };
            return true;
        }
        catch (const osc::Exception&)
        {
            return false;
        }
    }

    /** The first string argument of a message ("" without one). */
    inline std::string firstString (const std::string& datagram)
    {
        try
        {
            osc::ReceivedMessage m (osc::ReceivedPacket (datagram.data(), static_cast<osc::osc_bundle_element_size_t> (datagram.size())));
            if (m.ArgumentCount() == 0 || ! m.ArgumentsBegin()->IsString())
                return {};
            return m.ArgumentsBegin()->AsString();
        }
        catch (const osc::Exception&)
        {
            return {};
        }
    }

    /** The messages for one meter stream among datagrams, as "address alias". */
    inline std::vector<std::string> streamMessages (const std::vector<std::string>& datagrams, int stream)
    {
        const std::string alias = "meters/" + std::to_string (stream);
        std::vector<std::string> out;
        for (const auto& d : datagrams)
            if (firstString (d) == alias)
                out.push_back (addressOf (d) + " " + alias);
        return out;
    }

    /** A meter datagram of stream with count values, as the mixer sends it. */
    inline std::string meterDatagram (int stream, int count)
    {
        std::vector<char> blob (static_cast<std::size_t> (4 + 2 * count), 0);
        blob[0] = static_cast<char> (count & 0xff);
        blob[1] = static_cast<char> ((count >> 8) & 0xff);
        const std::string alias = "meters/" + std::to_string (stream);
        return oscMessage (alias.c_str(), [&] (osc::OutboundPacketStream& s)
        {
            s << osc::Blob (blob.data(), static_cast<osc::osc_bundle_element_size_t> (blob.size()));
        });
    }
}
