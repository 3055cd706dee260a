// The ring of the change queue: duplicate suppression, a full ring, the
// reader's own records, and stopping while producers are still posting.

#include "tests/link/MessageQueueSupport.h"

#include <thread>

using namespace queuetest;

namespace
{
    int payloads[8];

    ChangeRecord local (int i) { return ChangeRecord::make ('N', 16, i, &payloads[i]); }
    ChangeRecord received (int i) { return ChangeRecord::make ('I', 16, i, &payloads[i]); }

    class MessageQueueRingTest : public QueueTest {};
}

TEST_F (MessageQueueRingTest, DropsDuplicatesOfTheFourNewestUnreadRecordsOnly)
{
    struct Step
    {
        ChangeRecord record;
        bool dropDuplicate;
        int unreadAfter;
    };

    const ChangeRecord a = local (0), b = local (1), c = local (2), d = local (3);

    const Step steps[] = {
        { a,            true,  1 },
        { a,            true,  1 },   // equal to the newest: dropped
        { received (0), true,  2 },   // same parameter, other code: a different record
        { b,            true,  3 },
        { c,            true,  4 },
        { d,            true,  5 },
        { a,            true,  6 },   // a is now the fifth newest: kept
        { c,            true,  6 },   // among the four newest: dropped
        { c,            false, 7 },   // without the check nothing is dropped
    };
    const ChangeRecord expectedOrder[] = { a, received (0), b, c, d, a, c };

    // A ring of 8 slots holds 7; start at every offset so the backward search
    // crosses the end of the buffer.
    for (int offset = 0; offset < 8; ++offset)
    {
        SCOPED_TRACE (offset);
        auto& q = makeQueue (8);
        ChangeRecord out;

        for (int i = 0; i < offset; ++i)
        {
            q.post (local (i % 8), true);
            ASSERT_TRUE (q.pop (out));
        }

        for (const auto& step : steps)
        {
            q.post (step.record, step.dropDuplicate);
            EXPECT_EQ (q.getNumUnread(), step.unreadAfter);
        }

        for (const auto& expected : expectedOrder)
        {
            ASSERT_TRUE (q.pop (out));
            EXPECT_EQ (out, expected);
        }
        EXPECT_FALSE (q.pop (out));

        // Once taken, a record no longer suppresses its copy.
        q.post (a, true);
        ASSERT_TRUE (q.pop (out));
        q.post (a, true);
        EXPECT_EQ (q.getNumUnread(), 1);
    }
}

TEST_F (MessageQueueRingTest, FullRingBlocksTheProducerUntilTheReaderFreesASlot)
{
    auto& q = makeQueue (4);   // holds three records
    for (int i = 0; i < 3; ++i)
        q.post (local (i), false);
    ASSERT_EQ (q.getNumUnread(), 3);

    std::atomic<bool> posted { false };
    std::thread producer ([&] { q.post (local (3), false); posted = true; });

    juce::Thread::sleep (100);
    EXPECT_FALSE (posted.load());
    EXPECT_EQ (q.getNumUnread(), 3);

    ChangeRecord out;
    ASSERT_TRUE (q.pop (out));
    EXPECT_EQ (out, local (0));

    for (int i = 0; i < 2000 && ! posted.load(); ++i)
        juce::Thread::sleep (1);
    producer.join();
    EXPECT_TRUE (posted.load());

    for (int i = 1; i <= 3; ++i)
    {
        ASSERT_TRUE (q.pop (out));
        EXPECT_EQ (out, local (i));
    }
}

TEST_F (MessageQueueRingTest, TheReaderNeverWaitsForItselfOnAFullRing)
{
    auto& q = makeQueue (4);
    auto* mix = root->findNode ("ch/01/mix");
    ASSERT_NE (mix, nullptr);

    // Four parameters change at once: four 'I' records while two ticks wait.
    const auto bytes = oscMessage ("/ch/01/mix", [] (osc::OutboundPacketStream& s)
                                   { s << int32_t (1) << 0.5f << int32_t (1) << 0.25f; });
    ASSERT_TRUE (q.postDatagram (bytes.data(), static_cast<int> (bytes.size())));
    const auto tick = ChangeRecord::make ('T', 3, 0, nullptr);
    q.post (tick, false);
    q.post (tick, false);
    ASSERT_EQ (q.getNumUnread(), 3);

    q.runTurn();   // would never return if the reader waited for room
    EXPECT_EQ (q.getNumUnread(), 6);

    for (int turn = 0; turn < 20 && q.getNumUnread() > 0; ++turn)
        q.runTurn();
    EXPECT_EQ (q.getNumUnread(), 0);

    ASSERT_TRUE (pumpUntil ([this] { return collector.records.size() >= 6; }));
    int ticks = 0;
    std::vector<void*> changed;
    for (const auto& r : collector.records)
    {
        if (r.code == 'T')
            ++ticks;
        else if (r.code == 'N' && r.kind == NodeKind::mix)
            changed.push_back (r.pointer);
    }
    EXPECT_EQ (ticks, 2);
    EXPECT_EQ (changed.size(), 4u);
    for (const char* name : { "on", "fader", "lr", "pan" })
        EXPECT_NE (std::find (changed.begin(), changed.end(), mix->findNode (name)), changed.end()) << name;
}

TEST_F (MessageQueueRingTest, StopsCleanlyWhileProducersAreStillPosting)
{
    auto& q = makeQueue (16);
    EXPECT_EQ (getChangeSink(), &q);
    EXPECT_EQ (q.getThreadName(), juce::String ("messagequeue"));
    q.startThread();

    std::atomic<bool> stopProducers { false };
    std::vector<std::thread> producers;

    // Every kind of record, including the ones that own memory ('O', 'X'),
    // so that records dropped or left behind must be freed.
    for (int k = 0; k < 3; ++k)
    {
        producers.emplace_back ([&, k]
        {
            auto* fader = param (*root, k == 0 ? "ch/01/mix/fader" : k == 1 ? "ch/02/mix/fader" : "ch/03/mix/fader");
            const auto bytes = oscMessage ("/ch/04/mix/fader", [] (osc::OutboundPacketStream& s) { s << 0.75f; });
            const char line[] = "/ch/05/config \"P\"\n/ch/06/config \"Q\"\n";

            for (int n = 0; ! stopProducers.load(); ++n)
            {
                fader->setStep (n % 1024);
                q.postDatagram (bytes.data(), static_cast<int> (bytes.size()));
                auto* text = new char[sizeof (line)];
                std::memcpy (text, line, sizeof (line));
                q.postText (root.get(), text, static_cast<int> (sizeof (line) - 1), true);
                q.post (ChangeRecord::make ('T', 3, 0, nullptr), false);
            }
        });
    }

    pumpUntil ([] { return false; }, 150);
    EXPECT_TRUE (q.stopThread (2000));

    // Producers waiting for room give up once the thread has been asked to exit.
    juce::Thread::sleep (20);
    stopProducers = true;
    for (auto& t : producers)
        t.join();

    EXPECT_FALSE (collector.records.empty());
    queue.reset();   // frees the records left in the ring
    EXPECT_EQ (getChangeSink(), nullptr);
    pumpUntil ([] { return false; }, 20);
}
