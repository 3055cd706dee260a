// The controller's pure rules (model family, address lists, "node" answers)
// and the routing of received datagrams, connected and not.

#include "tests/link/OscComTestSupport.h"

#include "link/MyMessage.h"

#include <oscpack/osc/OscOutboundPacketStream.h>

using namespace comtest;

namespace
{
    class OscComRoutingTest : public ControllerTest
    {
    protected:
        /** Hands a datagram to the controller as the UDP thread would. */
        void deliver (const std::string& bytes)
        {
            const MyMessage m (MyMessage::datagram, juce::MemoryBlock (bytes.data(), bytes.size()), "127.0.0.1", 10024);
            com->handleMessage (m);
        }

        /** Connected to a scripted mixer on 127.0.0.1, no transfer, nothing outstanding. */
        void connectWithoutTransfer()
        {
            ASSERT_TRUE (mixer.bound);
            ASSERT_TRUE (connectAndSynchronise ("DK18", { 2 }));
            ASSERT_TRUE (com->isConnected());
            ASSERT_FALSE (com->isAwaitingReply());
        }

        static std::string nodeText (const char* text)
        {
            return oscMessage ("node", [text] (osc::OutboundPacketStream& s) { s << text; });
        }

        FakeMixer mixer;
    };
}

TEST (OscComRules, ModelTextGivesTheFamily)
{
    struct Case { const char* model; int current; int expected; };
    const Case cases[] = {
        { "DT18", 3, 0 }, { "DK18", 0, 1 }, { "PQ18", 0, 1 }, { "DK16", 0, 2 }, { "DK12", 0, 3 }, { "PQ12", 1, 3 },
        { "", 2, 0 }, { "D", 2, 0 },               // shorter than two characters: family 0
        { "XR99", 2, 2 }, { "dk18", 3, 3 },        // no exact match: unchanged
    };

    for (const auto& c : cases)
        EXPECT_EQ (osc::OscCom::modelIndexForText (c.model, c.current), c.expected) << c.model;
}

TEST (OscComRules, StatusListHasItsSizeAndOrder)
{
    EXPECT_EQ (osc::OscCom::statusListSize (0), 79);
    EXPECT_EQ (osc::OscCom::statusListSize (1), 79);
    EXPECT_EQ (osc::OscCom::statusListSize (2), 82);
    EXPECT_EQ (osc::OscCom::statusListSize (3), 82);

    struct Entry { int position; const char* address; };
    const Entry entries[] = {
        { 0, "/-prefs/name" }, { 11, "/-prefs" }, { 12, "/-snap/01" }, { 13, "/-snap/02" }, { 75, "/-snap/64" },
        { 76, "/-snap" }, { 77, "/-stat/solosw" }, { 78, "/-stat/rta" },
        { 79, "/-stat/tape" }, { 80, "/-stat/usb" }, { 81, "/-stat" },
    };

    for (const auto& e : entries)
        EXPECT_STREQ (osc::OscCom::statusAddress (e.position), e.address) << e.position;

    EXPECT_EQ (osc::OscCom::statusAddress (-1), nullptr);
    EXPECT_EQ (osc::OscCom::statusAddress (82), nullptr);

    // Every entry names a group or parameter of the mixer tree.
    Croot root;
    for (int i = 0; i < 82; ++i)
        EXPECT_NE (root.findNode (osc::OscCom::statusAddress (i) + 1), nullptr) << osc::OscCom::statusAddress (i);

    EXPECT_EQ (osc::OscCom::usbEntryAddress (0), juce::String ("/-stat/usb/001"));
    EXPECT_EQ (osc::OscCom::usbEntryAddress (199), juce::String ("/-stat/usb/200"));
}

TEST (OscComRules, NodeTextCompletesTheRequestOfItsFirstAddress)
{
    struct Case { const char* text; const char* request; bool completes; };
    const Case cases[] = {
        { "/ch/01/mix ON -10.0 ON +0\n", "/ch/01/mix", true },
        { "ch/01/mix ON\n", "/ch/01/mix", true },             // with or without the leading '/'
        { "  /ch/01/mix ON", "/ch/01/mix", true },
        { "/ch/01/mix\n", "/ch/01/mix", true },               // a path alone still names the node
        { "/ch/01/mix/fader -10.0\n", "/ch/01/mix", false },  // a parameter below it
        { "/ch/01/mi ON\n", "/ch/01/mix", false },
        { "/ch/01/mixer ON\n", "/ch/01/mix", false },
        { "/ch/02/mix ON\n/ch/01/mix ON\n", "/ch/01/mix", false },   // only the first address counts
        { "", "/ch/01/mix", false },
        { "/ ON", "/", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (osc::OscCom::nodeTextCompletes (c.text, static_cast<int> (std::strlen (c.text)), c.request), c.completes)
            << c.text;
}

TEST_F (OscComRoutingTest, AnswersWhileNotConnectedGoToTheConnectionPage)
{
    const auto xinfo = oscMessage ("/xinfo", [] (osc::OutboundPacketStream& s)
                                   { s << "192.168.1.20" << "Stage" << "DK16" << "1.12"; });
    const auto status = oscMessage ("/status", [] (osc::OutboundPacketStream& s)
                                    { s << "active" << "192.168.1.20" << "Stage"; });

    deliver (status);   // the connect flag is not set: ignored
    EXPECT_TRUE (events.statuses.empty());

    // The answer arrives from the loopback mixer: its source address, not the
    // address its text claims, is what the connection page gets.
    deliver (xinfo);
    ASSERT_EQ (events.devices.size(), 1u);
    EXPECT_EQ (events.devices[0], (std::vector<juce::String> { "DK16", "127.0.0.1", "Stage", "1.12" }));
    EXPECT_EQ (subscriptions.statusTimerResets.load(), 1);
    EXPECT_EQ (network().status->getStep(), 1);

    network().connect->setStep (1);
    deliver (status);
    ASSERT_EQ (events.statuses.size(), 1u);
    EXPECT_EQ (events.statuses[0], (std::vector<juce::String> { "127.0.0.1", "Stage" }));

    // Wrong shapes and parameter values are dropped while not connected.
    deliver (oscMessage ("/xinfo", [] (osc::OutboundPacketStream& s) { s << "192.168.1.20" << "Stage" << "DK16"; }));
    const int faderBefore = param ("ch/01/mix/fader")->getStep();
    deliver (oscMessage ("/ch/01/mix/fader", [] (osc::OutboundPacketStream& s) { s << 0.5f; }));
    EXPECT_EQ (events.devices.size(), 1u);
    ASSERT_TRUE (com->waitUntilRepliesApplied (2000));
    EXPECT_EQ (param ("ch/01/mix/fader")->getStep(), faderBefore);
}

TEST_F (OscComRoutingTest, OnlyAReplyOfTheSameAddressCompletesARequest)
{
    connectWithoutTransfer();
    mixer.setAnswer (nullptr);   // the test answers itself

    com->requestNode ("/ch/01/mix");
    ASSERT_TRUE (com->isAwaitingReply());
    ASSERT_TRUE (pumpUntil ([&] { return mixer.count ("/ch/01/mix") == 1; }));

    // Another address is applied to the tree but leaves the request open.
    deliver (oscMessage ("/ch/01/mix/fader", [] (osc::OutboundPacketStream& s) { s << 1.0f; }));
    EXPECT_TRUE (com->isAwaitingReply());
    deliver (nodeText ("/ch/04/mix OFF\n"));
    EXPECT_TRUE (com->isAwaitingReply());

    deliver (oscMessage ("/ch/01/mix", [] (osc::OutboundPacketStream& s) { s << 0; }));
    EXPECT_FALSE (com->isAwaitingReply());
    EXPECT_EQ (com->getRetryCount(), 0);

    ASSERT_TRUE (com->waitUntilRepliesApplied (2000));
    EXPECT_EQ (param ("ch/01/mix/fader")->getStep(), 1023);
    EXPECT_EQ (param ("ch/01/mix/on")->getStep(), 0);

    // A "node" answer naming the requested node completes it too.
    com->requestNode ("/ch/02/mix");
    deliver (nodeText ("/ch/02/mixer ON\n"));
    EXPECT_TRUE (com->isAwaitingReply());
    deliver (nodeText ("/ch/02/mix OFF -10.0\n"));
    EXPECT_FALSE (com->isAwaitingReply());
    ASSERT_TRUE (com->waitUntilRepliesApplied (2000));
    EXPECT_EQ (param ("ch/02/mix/on")->getStep(), 0);
    char text[16];
    param ("ch/02/mix/fader")->formatValue (text, sizeof (text));
    EXPECT_STREQ (juce::String (text).trim().toRawUTF8(), "-10.0");
}

TEST_F (OscComRoutingTest, AnAnswerOlderThanALocalChangeDoesNotOverwriteIt)
{
    connectWithoutTransfer();
    mixer.setAnswer (nullptr);   // the test answers itself

    // A background refresh asks for the node; the user moves the fader before
    // the answer (which left the mixer earlier, with the old value) arrives.
    struct Case { const char* how; bool nodeText; int fader; };
    const Case cases[] = { { "OSC answer", false, 700 }, { "node answer", true, 600 } };
    for (const auto& c : cases)
    {
        com->requestNode ("/ch/03/mix");
        ASSERT_TRUE (pumpUntil ([&] { return mixer.count ("/ch/03/mix") >= 1; })) << c.how;
        param ("ch/03/mix/fader")->setStep (c.fader);
        ASSERT_TRUE (com->waitUntilRepliesApplied (2000)) << c.how;

        if (c.nodeText)
            deliver (nodeText ("/ch/03/mix ON -oo\n"));
        else
            deliver (oscMessage ("/ch/03/mix", [] (osc::OutboundPacketStream& s) { s << 1 << 0.0f; }));
        EXPECT_FALSE (com->isAwaitingReply()) << c.how << ": the answer still completes the request";
        ASSERT_TRUE (com->waitUntilRepliesApplied (2000)) << c.how;
        EXPECT_EQ (param ("ch/03/mix/fader")->getStep(), c.fader) << c.how;
        mixer.clear();
    }

    // A later answer to a new request is applied as usual.
    com->requestNode ("/ch/03/mix");
    deliver (nodeText ("/ch/03/mix ON -oo\n"));
    ASSERT_TRUE (com->waitUntilRepliesApplied (2000));
    EXPECT_EQ (param ("ch/03/mix/fader")->getStep(), 0);
}

TEST_F (OscComRoutingTest, ANodeAnswerIsAppliedBeforeTheDatagramsAfterIt)
{
    connectWithoutTransfer();
    mixer.setAnswer (nullptr);

    // Another client moves the fader right after the mixer answered: the
    // newer value must win, so the node text is applied before it.
    com->requestNode ("/ch/05/mix");
    deliver (nodeText ("/ch/05/mix ON -oo\n/ch/05/mix/pan -50\n/ch/05/mix/mono OFF\n"));
    deliver (oscMessage ("/ch/05/mix/fader", [] (osc::OutboundPacketStream& s) { s << 1.0f; }));
    ASSERT_TRUE (com->waitUntilRepliesApplied (2000));
    EXPECT_EQ (param ("ch/05/mix/fader")->getStep(), 1023);
}

TEST_F (OscComRoutingTest, MeterDataIsStoredAndCountsAsASignOfLife)
{
    connectWithoutTransfer();

    struct Collector : public juce::MessageListener
    {
        void handleMessage (const juce::Message& m) override
        {
            if (auto* mm = dynamic_cast<const MyMessage*> (&m))
                records += mm->type == MyMessage::changeRecord ? 1 : 0;
        }
        int records = 0;
    } collector;
    queue->setListener (&collector);

    // Stream 8 carries 4 values: a count of 4 and four little-endian values.
    std::vector<char> blob { 4, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0 };
    const auto good = oscMessage ("meters/8", [&] (osc::OutboundPacketStream& s)
                                  { s << osc::Blob (blob.data(), static_cast<osc::osc_bundle_element_size_t> (blob.size())); });
    blob[0] = 3;
    const auto badCount = oscMessage ("meters/8", [&] (osc::OutboundPacketStream& s)
                                      { s << osc::Blob (blob.data(), static_cast<osc::osc_bundle_element_size_t> (blob.size())); });

    const int before = subscriptions.activity.load();
    deliver (badCount);
    EXPECT_EQ (subscriptions.activity.load(), before + 1);
    EXPECT_EQ (queue->getMeters().getBlock (8)[0], 0);

    deliver (good);
    EXPECT_EQ (subscriptions.activity.load(), before + 2);
    EXPECT_EQ (queue->getMeters().getBlock (8)[0], 1);
    EXPECT_EQ (queue->getMeters().getBlock (8)[3], 4);
    EXPECT_TRUE (pumpUntil ([&] { return collector.records > 0; }));
    queue->setListener (nullptr);
}

TEST_F (OscComRoutingTest, DisconnectingStopsRoutingAndResetsTheState)
{
    connectWithoutTransfer();
    EXPECT_EQ (network().status->getStep(), 2);
    network().sync->setStep (1);
    queue->getMeters().getBlock (1)[0] = 77;

    com->disconnect();

    EXPECT_FALSE (com->isConnected());
    EXPECT_FALSE (isMixerConnected());
    EXPECT_EQ (network().status->getStep(), 1);
    EXPECT_EQ (network().connect->getStep(), 0);
    EXPECT_EQ (network().sync->getStep(), 0);
    EXPECT_EQ (subscriptions.unsubscribed.load(), 1);
    EXPECT_EQ (subscriptions.cleared.load(), 1);
    EXPECT_EQ (queue->getMeters().getBlock (1)[0], 0);

    const int faderBefore = param ("ch/03/mix/fader")->getStep();
    deliver (oscMessage ("/ch/03/mix/fader", [] (osc::OutboundPacketStream& s) { s << 1.0f; }));
    ASSERT_TRUE (com->waitUntilRepliesApplied (2000));
    EXPECT_EQ (param ("ch/03/mix/fader")->getStep(), faderBefore);

    // Nothing is sent while disconnected.
    mixer.clear();
    com->requestNode ("/ch/03/mix");
    EXPECT_FALSE (com->isAwaitingReply());
    pumpFor (100);
    EXPECT_EQ (mixer.count ("/ch/03/mix"), 0);
}
