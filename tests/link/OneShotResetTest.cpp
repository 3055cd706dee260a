// The change queue puts the one-shot commands ("/-snap/load", "save",
// "delete") back to 0 once it has handled a non-zero value: after sending it,
// as a received value that is shown but never sent.

#include "tests/link/MessageQueueSupport.h"

#include "model/OscNode.h"

#include <oscpack/osc/OscReceivedElements.h>

using namespace queuetest;

namespace
{
    /** Address and integer argument of each datagram sent to address. */
    std::vector<int> valuesSentTo (const std::vector<std::string>& sent, const std::string& address)
    {
        // Each sent datagram is parsed as an OSC message, and the first argument is read as int32
        // for those whose address matches, in the order they were sent.
        std::vector<int> values;
        for (const auto& d : sent)
        {
            const osc::ReceivedMessage m (osc::ReceivedPacket (d.data(), d.size()));
            if (address == m.AddressPattern())
                values.push_back (m.ArgumentsBegin()->AsInt32());
        }
        return values;
    }

    // Every test starts from a queue on which the three snapshot commands are registered as
    // one-shots. Each test starts the thread itself, so it can set the connected flag first.
    class OneShotResetTest : public QueueTest
    {
    protected:
        void SetUp() override
        {
            QueueTest::SetUp();
            makeQueue();
            // The remove command is the one that goes out as "/-snap/delete".
            for (auto* command : { snap().load, snap().save, snap().remove })
                ASSERT_TRUE (queue->addOneShot (command));
        }

        Csnapshot& snap() { return *root->snapshot; }
    };
}

TEST_F (OneShotResetTest, TwoRecallsInARowBothReachTheMixerAndTheResetIsNeverSent)
{
    controller.connected = true;
    queue->startThread();

    for (int i = 0; i < 2; ++i)
    {
        ASSERT_EQ (snap().load->getStep(), 0);
        snap().load->setStep (7);   // a view acts only while it reads 0
        // The test waits for the reset to 0 before the second recall, so that both recalls start
        // from 0.
        ASSERT_TRUE (pumpUntil ([&] { return snap().load->getStep() == 0; })) << "recall " << i;
    }
    snap().save->setStep (3);
    snap().remove->setStep (4);
    ASSERT_TRUE (pumpUntil ([&] { return snap().save->getStep() == 0 && snap().remove->getStep() == 0; }));
    // Eight records: one for the value and one for the reset of each of the four commands (two
    // loads, one save, one remove).
    ASSERT_TRUE (pumpUntil ([&] { return collector.records.size() >= 8; }));

    const auto sent = controller.getSent();
    // Each non-zero value is sent once; the resets to 0 never reach the mixer.
    EXPECT_EQ (valuesSentTo (sent, "/-snap/load"), (std::vector<int> { 7, 7 }));
    EXPECT_EQ (valuesSentTo (sent, "/-snap/save"), (std::vector<int> { 3 }));
    EXPECT_EQ (valuesSentTo (sent, "/-snap/delete"), (std::vector<int> { 4 }));

    // The views see each command and its reset.
    int resets = 0;
    for (const auto& r : collector.records)
        resets += r.pointer == snap().load && r.code == 'N' ? 1 : 0;
    // The two load values and their two resets give four 'N' records.
    EXPECT_EQ (resets, 4);
}

TEST_F (OneShotResetTest, ACommandReportedByTheMixerIsResetWithoutBeingSent)
{
    controller.connected = true;
    queue->startThread();

    // The reported 5 is applied and shown, then reset to 0, which takes at least two records, and
    // nothing is sent.
    const auto report = oscMessage ("/-snap/load", [] (osc::OutboundPacketStream& s) { s << int32_t (5); });
    ASSERT_TRUE (queue->postDatagram (report.data(), static_cast<int> (report.size())));
    ASSERT_TRUE (pumpUntil ([&] { return indexOfRecordFor (snap().load) >= 0 && snap().load->getStep() == 0
                                         && collector.records.size() >= 2; }));
    EXPECT_TRUE (controller.getSent().empty());
}

TEST_F (OneShotResetTest, OfflineACommandIsNotSentAndDoesNotStayInTheTree)
{
    // The connected flag keeps its default of false, so the queue runs offline.
    queue->startThread();

    snap().load->setStep (9);
    ASSERT_TRUE (pumpUntil ([&] { return snap().load->getStep() == 0; }));
    EXPECT_TRUE (controller.getSent().empty());
}

TEST_F (OneShotResetTest, OtherParametersKeepTheirValues)
{
    controller.connected = true;
    queue->startThread();

    // currentIndex is not a one-shot, so it keeps 12 and is sent once.
    snap().currentIndex->setStep (12);
    auto* sentinel = param (*root, "ch/01/mix/fader");
    sentinel->setStep (300);
    ASSERT_TRUE (pumpUntilRecordFor (sentinel));
    // The extra 50 ms gives any late reset time to show.
    pumpUntil ([] { return false; }, 50);

    EXPECT_EQ (snap().currentIndex->getStep(), 12);
    EXPECT_EQ (sentinel->getStep(), 300);
    EXPECT_EQ (valuesSentTo (controller.getSent(), "/-snap/index"), (std::vector<int> { 12 }));
}
