// What the queue thread does with each record: sends local changes, applies
// received datagrams and node texts, hands records to the views and, offline,
// to the coupling; the meter store.

#include "tests/link/MessageQueueSupport.h"

#include "model/Clocalprefs.h"
#include "model/OscNode.h"
#include "model/ReceivedMark.h"

using namespace queuetest;

namespace
{
    class MessageQueueDispatchTest : public QueueTest
    {
    protected:
        void postDatagram (const std::string& bytes)
        {
            ASSERT_TRUE (queue->postDatagram (bytes.data(), static_cast<int> (bytes.size())));
        }

        static std::string messageFor (const Cparam* p)
        {
            char buffer[oscMessageBufferSize];
            const int n = buildParamMessage (p, buffer);
            return std::string (buffer, static_cast<std::size_t> (n));
        }
    };
}

// Received values must reach the views without being echoed to the mixer. The "/ch/01/mix"
// datagram carries four arguments and sets four parameters of that node. The "/ch/02/mix/fader"
// datagram posted after it is a sentinel: the queue is first in, first out, so once the sentinel's
// record arrives, everything posted before it has been handled.
TEST_F (MessageQueueDispatchTest, ReceivedValuesReachTheViewsButAreNeverSentBack)
{
    controller.connected = true;
    makeQueue().startThread();

    auto* mix = root->findNode ("ch/01/mix");
    auto* fader = param (*root, "ch/01/mix/fader");
    auto* sentinel = param (*root, "ch/02/mix/fader");

    postDatagram (oscMessage ("/ch/01/mix", [] (osc::OutboundPacketStream& s)
                              { s << int32_t (1) << 0.5f << int32_t (1) << 0.25f; }));
    postDatagram (oscMessage ("/ch/02/mix/fader", [] (osc::OutboundPacketStream& s) { s << 0.25f; }));
    ASSERT_TRUE (pumpUntilRecordFor (sentinel));

    EXPECT_EQ (fader->getStep(), 511);   // 0.5 x (1023 + 0.5), truncated
    // Four records come from the mix node and the fifth is the sentinel's. The loop checks that
    // the four follow the node's children in sibling order. Index 0 stands for channel 01, counted
    // from zero.
    ASSERT_EQ (collector.records.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        const auto& r = collector.records[i];
        EXPECT_EQ (r.code, 'N');
        EXPECT_EQ (r.kind, NodeKind::mix);
        EXPECT_EQ (r.index, 0);
        // The first record points at the node's first child and each later one at the next sibling
        // of the one before, so the arguments map onto the children in order.
        EXPECT_EQ (r.pointer, i == 0 ? mix->firstChildOrNull() : static_cast<Cnode*> (collector.records[i - 1].pointer)->nextSibling());
    }

    // The same values again change nothing and post nothing.
    collector.records.clear();
    postDatagram (oscMessage ("/ch/01/mix/fader", [] (osc::OutboundPacketStream& s) { s << 0.5f; }));
    postDatagram (oscMessage ("/ch/02/mix/fader", [] (osc::OutboundPacketStream& s) { s << 0.5f; }));
    ASSERT_TRUE (pumpUntilRecordFor (sentinel));
    // The single record is the sentinel's, whose value changed from 0.25 to 0.5. Repeating 0.5 on
    // the ch/01 fader produced no record at all.
    EXPECT_EQ (collector.records.size(), 1u);

    // Five parameters changed from received datagrams and none of them produced an outgoing
    // datagram.
    EXPECT_TRUE (controller.getSent().empty());
    EXPECT_TRUE (OfflineLog::take().empty());   // connected: the mixer couples

    // A local change is sent, once, as the parameter's own message.
    fader->setStep (700);
    // The fader's record reaching the views shows that the queue thread handled the change, and
    // the sent list is read only after that. The test relies on the send having happened by then.
    ASSERT_TRUE (pumpUntilRecordFor (fader));
    const auto sent = controller.getSent();
    ASSERT_EQ (sent.size(), 1u);
    // Exactly one datagram goes out, byte for byte the parameter's own message as built by
    // messageFor.
    EXPECT_EQ (sent[0], messageFor (fader));
}

// With connected false, a local change yields one record, and the same record goes both to the
// views and to the offline handler that the fixture wires to OfflineLog.
TEST_F (MessageQueueDispatchTest, OfflineALocalChangeReachesTheViewsAndTheCouplingButIsNotSent)
{
    controller.connected = false;
    makeQueue().startThread();

    auto* fader = param (*root, "ch/03/mix/fader");
    fader->setStep (300);
    ASSERT_TRUE (pumpUntilRecordFor (fader));

    // Index 2 stands for channel 03, counted from zero as in the connected test.
    const auto expected = ChangeRecord::make ('N', NodeKind::mix, 2, fader);
    ASSERT_EQ (collector.records.size(), 1u);
    EXPECT_EQ (collector.records[0], expected);

    const auto coupled = OfflineLog::take();
    ASSERT_EQ (coupled.size(), 1u);
    EXPECT_EQ (coupled[0], expected);
    EXPECT_TRUE (controller.getSent().empty());
}

TEST_F (MessageQueueDispatchTest, TheEditorsOwnPreferencesAreNeitherSentNorReceived)
{
    controller.connected = true;
    makeQueue().startThread();

    // The local preferences are reached through the root's localprefs pointer, and the test stops
    // if the tree has none.
    auto* prefs = static_cast<Clocalprefs*> (root->localprefs);
    ASSERT_NE (prefs, nullptr);
    auto* sentinel = param (*root, "ch/02/mix/fader");

    // Changed here: shown, never sent.
    prefs->fdrfine->setStep (1);
    ASSERT_TRUE (pumpUntilRecordFor (prefs->fdrfine));
    EXPECT_TRUE (controller.getSent().empty());

    // Received: ignored, whichever way it is addressed.
    const int xmodelBefore = prefs->xmodel->getStep();
    // Four ways of addressing the preferences: a parameter directly, the node itself, a path with
    // a "." segment, and a string parameter.
    const std::string attempts[] = {
        oscMessage ("/-localprefs/fdrfine", [] (osc::OutboundPacketStream& s) { s << int32_t (0); }),
        oscMessage ("/-localprefs", [] (osc::OutboundPacketStream& s) { s << int32_t (3); }),
        oscMessage ("/ch/./-localprefs/xmodel", [] (osc::OutboundPacketStream& s) { s << int32_t (2); }),
        oscMessage ("/-localprefs/ipaddress/ipaddr", [] (osc::OutboundPacketStream& s) { s << "10.0.0.9"; }),
    };
    // The records are cleared so that only what the datagrams below produce is counted.
    collector.records.clear();
    for (const auto& bytes : attempts)
        postDatagram (bytes);
    postDatagram (oscMessage ("/ch/02/mix/fader", [] (osc::OutboundPacketStream& s) { s << 0.125f; }));
    ASSERT_TRUE (pumpUntilRecordFor (sentinel));

    // Only the sentinel's record arrived, so none of the four attempts changed anything. fdrfine
    // keeps the 1 set locally and ipaddr stays empty.
    EXPECT_EQ (collector.records.size(), 1u);
    EXPECT_EQ (prefs->fdrfine->getStep(), 1);
    EXPECT_EQ (prefs->xmodel->getStep(), xmodelBefore);
    EXPECT_EQ (prefs->ipaddr->getString(), "");
}

TEST_F (MessageQueueDispatchTest, MalformedOrForeignDatagramsAreDropped)
{
    controller.connected = true;
    auto& q = makeQueue();
    q.startThread();

    auto* sentinel = param (*root, "ch/02/mix/fader");
    const auto good = oscMessage ("/ch/01/mix/fader", [] (osc::OutboundPacketStream& s) { s << 0.5f; });
    const auto withBlob = oscMessage ("/ch/01/config/name", [] (osc::OutboundPacketStream& s)
                                      { const char b[4] = { 1, 2, 3, 4 }; s << osc::Blob (b, 4); });

    // The blob's last 8 bytes are its 4-byte big-endian length field followed by the 4 data bytes.
    // Rewriting the field's two low bytes to 0x03 and 0xe8 makes the length 0x03e8, which is 1000
    // and runs far past the end of the datagram.
    std::string longBlob = withBlob;           // blob length field claims 1000 bytes
    longBlob[longBlob.size() - 8 + 2] = 0x03;
    longBlob[longBlob.size() - 8 + 3] = static_cast<char> (0xe8);

    // A bundle wrapping an otherwise valid fader message; the test expects it to be dropped like
    // the others.
    char bundleBytes[256];
    osc::OutboundPacketStream bundle (bundleBytes, sizeof (bundleBytes));
    bundle << osc::BeginBundle() << osc::BeginMessage ("/ch/01/mix/fader") << 0.5f << osc::EndMessage << osc::EndBundle;

    // Every case would otherwise touch ch/01, so the isValid checks at the end show that none of
    // them was applied.
    const std::string cases[] = {
        good.substr (0, good.size() - 4),                                     // argument cut off
        good.substr (0, 6),                                                   // address not terminated
        longBlob,
        std::string (bundle.Data(), bundle.Size()),
        oscMessage ("/ch/17/mix/fader", [] (osc::OutboundPacketStream& s) { s << 0.5f; }),   // no such node
        oscMessage ("/", [] (osc::OutboundPacketStream& s) { s << 0.5f; }),
        std::string ("\xff\xfe\xfd\xfc", 4),
    };

    for (const auto& bytes : cases)
        postDatagram (bytes);
    // postDatagram returns false for a zero length and for anything longer than maxDatagramLength.
    EXPECT_FALSE (q.postDatagram (good.data(), 0));
    EXPECT_FALSE (q.postDatagram (good.data(), CmessageQueue::maxDatagramLength + 1));

    postDatagram (oscMessage ("/ch/02/mix/fader", [] (osc::OutboundPacketStream& s) { s << 0.25f; }));
    ASSERT_TRUE (pumpUntilRecordFor (sentinel));
    // Only the sentinel produced a record, and both ch/01 parameters were never given a value.
    EXPECT_EQ (collector.records.size(), 1u);
    EXPECT_FALSE (param (*root, "ch/01/mix/fader")->isValid());
    EXPECT_FALSE (param (*root, "ch/01/config/name")->isValid());
}

// The test runs the reader's turns itself so it can watch how far the text job gets after each
// turn.
TEST_F (MessageQueueDispatchTest, ANodeTextIsAppliedOneLinePerTurnAndThenFreed)
{
    controller.connected = true;
    auto& q = makeQueue();   // the test is the reader: the thread is not started

    Cparam* names[] = { param (*root, "ch/01/config/name"), param (*root, "ch/02/config/name"),
                        param (*root, "ch/03/config/name") };
    const char lines[] = "/ch/01/config \"One\"\n/ch/02/config \"Two\"\r\n/ch/03/config \"Three\"\n";
    // The text is copied onto the heap and handed over with true; the test never deletes it. The
    // length leaves out the terminating NUL, and both "\n" and "\r\n" end a line, since all three
    // names are expected to be applied.
    auto* text = new char[sizeof (lines)];
    std::memcpy (text, lines, sizeof (lines));
    q.postText (root.get(), text, static_cast<int> (sizeof (lines) - 1), true);

    // A name counts as applied once its parameter is valid.
    auto namesApplied = [&names]
    {
        int n = 0;
        for (auto* p : names)
            n += p->isValid() ? 1 : 0;
        return n;
    };

    // Each line waits for its own turn; other records are handled in between.
    int applied = 0, turns = 0;
    std::vector<int> unreadWhenApplied;
    // The loop runs while anything is unread or fewer than three lines are applied. The cap of 50
    // turns ends it if the job stops making progress.
    for (; turns < 50 && (q.getNumUnread() > 0 || applied < 3); ++turns)
    {
        q.runTurn();
        const int now = namesApplied();
        ASSERT_LE (now - applied, 1) << "two lines in one turn";
        if (now > applied)
            unreadWhenApplied.push_back (q.getNumUnread());
        applied = now;
    }
    q.runTurn();   // nothing held, nothing queued: the job is gone

    EXPECT_EQ (applied, 3);
    EXPECT_EQ (q.getNumUnread(), 0);
    // After lines 1 and 2 the job is posted again behind the line's own record;
    // after line 3 only the record remains.
    EXPECT_EQ (unreadWhenApplied, (std::vector<int> { 2, 2, 1 }));
    EXPECT_EQ (names[0]->getString(), "One");
    EXPECT_EQ (names[1]->getString(), "Two");
    EXPECT_EQ (names[2]->getString(), "Three");

    // The records travel through the message manager, so the GUI thread must be pumped before they
    // can be counted.
    ASSERT_TRUE (pumpUntil ([this] { return collector.records.size() >= 3; }));
    ASSERT_EQ (collector.records.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        // Shown like local changes, marked as the mixer's own values.
        auto expected = ChangeRecord::make ('N', NodeKind::stripConfig, i, names[i]);
        // Text posted without an origin is applied as received from the mixer, so each expected
        // record carries the received mark.
        ReceivedMark::set (expected);
        EXPECT_EQ (collector.records[static_cast<std::size_t> (i)], expected);
    }

    // Text from the mixer is applied as received values: nothing goes back.
    EXPECT_TRUE (controller.getSent().empty());
}

// With TextOrigin::local, the job's change is sent as the parameter's own message. The line is a
// stack buffer passed with false, unlike the heap copy passed with true in the test above.
TEST_F (MessageQueueDispatchTest, ALocalTextJobSendsItsChanges)
{
    controller.connected = true;
    makeQueue().startThread();

    auto* name = param (*root, "ch/04/config/name");
    char line[] = "/ch/04/config \"Four\"";
    queue->postText (root.get(), line, static_cast<int> (sizeof (line) - 1), false, TextOrigin::local);
    ASSERT_TRUE (pumpUntilRecordFor (name));

    const auto sent = controller.getSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0], messageFor (name));
}

TEST_F (MessageQueueDispatchTest, MetersAreStoredOnlyWithTheirStreamsCountAndClearedToRest)
{
    auto& q = makeQueue();
    q.startThread();

    // Value i is -256 × (i + 1), so -256, -512 and so on, and a stored entry shows which position
    // it came from.
    std::vector<int16_t> values (MeterStore::valuesPerBlock);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int16_t> (-256 * static_cast<int> (i + 1));

    // Streams 0 to 9 are accepted and 10 and -1 are refused. Each stream takes only its own count:
    // 100 for stream 4, 56 for 3, 8 for 0 and 4 for 9. That is why stream 3 with 100 and stream 0
    // with 7 are refused.
    struct Case { int stream; int count; bool stored; };
    const Case cases[] = {
        { 4, 100, true }, { 3, 56, true }, { 0, 8, true }, { 9, 4, true },
        { 3, 100, false }, { 0, 7, false }, { 10, 4, false }, { -1, 8, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stream);
        collector.records.clear();
        q.storeMeters (c.stream, c.count, values.data());
        // The wait lasts up to 3000 ms when a record is due and only 20 ms when none is, because
        // an absence cannot be waited for. The result is ignored and the checks below decide.
        pumpUntil ([this] { return ! collector.records.empty(); }, c.stored ? 3000 : 20);

        if (c.stored)
        {
            ASSERT_EQ (collector.records.size(), 1u);
            // A meter record has code 'M', kind 1, the stream as its index, and points at that
            // stream's block in the store.
            EXPECT_EQ (collector.records[0], ChangeRecord::make ('M', 1, c.stream, q.getMeters().getBlock (c.stream)));
            // The last of the count values reached its place in the block, so the whole count was
            // copied.
            EXPECT_EQ (q.getMeters().getBlock (c.stream)[c.count - 1], values[static_cast<std::size_t> (c.count - 1)]);
        }
        else
        {
            EXPECT_TRUE (collector.records.empty());
        }
    }

    collector.records.clear();
    // Clearing sets all ten blocks to zero and posts one record per stream, in stream order.
    q.clearMeters();
    ASSERT_TRUE (pumpUntil ([this] { return collector.records.size() >= 10; }));
    ASSERT_EQ (collector.records.size(), 10u);

    for (int stream = 0; stream < 10; ++stream)
    {
        const int16_t* block = q.getMeters().getBlock (stream);
        EXPECT_EQ (collector.records[static_cast<std::size_t> (stream)], ChangeRecord::make ('M', 1, stream, const_cast<int16_t*> (block)));
        EXPECT_TRUE (std::all_of (block, block + MeterStore::valuesPerBlock, [] (int16_t v) { return v == 0; }));
    }
}
