/*
 * Checks one effect unit at "/fx/2" built by FxUnitTest: its node paths and indices, how a type
 * code maps to a stored value and a catalogue row, and how a type change redefines the parameter
 * list. Offline, a type change loads defaults and posts their records; online, it only posts the
 * type and clears each parameter's valid flag. Received messages are built as OSC packets and
 * applied through applyOscAddress from the root. Each test drains the sink with take() before the
 * step whose records it checks, so earlier records do not count.
 */
#include "tests/model/FxTestSupport.h"
#include "model/OscNode.h"

#include <oscpack/osc/OscOutboundPacketStream.h>
#include <oscpack/osc/OscReceivedElements.h>

#include <atomic>
#include <thread>

using fxtest::FxUnitTest;

namespace
{
    // Kinds that the ChangeRecord comparisons below expect for parameter and unit records.
    constexpr int parKind = NodeKind::fxParList;
    constexpr int unitKind = NodeKind::fxUnit;

    /** One received message, built from a list of arguments. */
    struct Packet
    {
        // A full list of 64 floats takes 256 bytes of arguments plus a padded type tag string, so
        // 1024 bytes leave room for the address.
        char buffer[1024];
        std::size_t size = 0;

        // The fold expression streams the arguments in order, and each argument's C++ type picks
        // its OSC tag: (osc::int32) 60 is sent as an int, 1.0f as a float.
        template <typename... Args>
        explicit Packet (const char* address, Args... args)
        {
            osc::OutboundPacketStream s (buffer, sizeof (buffer));
            s << osc::BeginMessage (address);
            ((s << args), ...);
            s << osc::EndMessage;
            // Keeps the written length so that applyTo parses only the message bytes and not the
            // rest of the buffer.
            size = s.Size();
        }

        // Builds a whole list message with one float per parameter, as used for "/fx/2/par".
        Packet (const char* address, const std::vector<float>& floats)
        {
            osc::OutboundPacketStream s (buffer, sizeof (buffer));
            s << osc::BeginMessage (address);
            for (float f : floats)
                s << f;
            s << osc::EndMessage;
            size = s.Size();
        }

        bool applyTo (Cnode& root) const
        {
            // Reads the bytes back as a received packet, as the receiving side would, so address
            // matching and argument parsing are both exercised.
            osc::ReceivedMessage m (osc::ReceivedPacket (buffer, size));
            return applyOscAddress (root, m.AddressPattern(), m);
        }
    };

    // Counts the matching records whatever their order or node, for checks where only the number
    // matters.
    int countRecords (const std::vector<ChangeRecord>& records, char code, int kind)
    {
        int n = 0;
        for (const auto& r : records)
            if (r.code == code && r.kind == kind)
                ++n;
        return n;
    }
}

TEST_F (FxUnitTest, NodesAddressesAndIndices)
{
    EXPECT_STREQ (unit->getPath(), "/fx/2");
    EXPECT_EQ (unit->getKind(), unitKind);
    EXPECT_EQ (unit->getIndex(), 1);

    EXPECT_STREQ (unit->type->getPath(), "/fx/2/type");
    EXPECT_EQ (unit->type->getIndex(), 101);
    EXPECT_EQ (unit->type->numPositions(), numFxTypes);
    EXPECT_EQ (unit->type->getString(), "HALL");

    EXPECT_STREQ (unit->insert->getPath(), "/fx/2/insert");
    EXPECT_EQ (unit->insert->getIndex(), 1);
    EXPECT_EQ (unit->insert->getString(), "OFF");

    EXPECT_STREQ (unit->par->getPath(), "/fx/2/par");
    EXPECT_EQ (unit->par->getKind(), parKind);
    EXPECT_EQ (unit->par->getIndex(), 1);

    EXPECT_STREQ (unit->params[0]->getPath(), "/fx/2/par/01");
    EXPECT_STREQ (unit->params[63]->getPath(), "/fx/2/par/64");
    // Parameter i carries index 1 + 256 * i, so par/05 (i = 4) gives 1025.
    EXPECT_EQ (unit->params[4]->getIndex(), 1 + 256 * 4);
    EXPECT_EQ (root->findNode ("fx/2/par/05"), unit->params[4]);
    EXPECT_EQ (unit->getParam (5), unit->params[4]);
    // getParam counts from 1, so 0 and 65 fall outside the 64 parameters and give null.
    EXPECT_EQ (unit->getParam (0), nullptr);
    EXPECT_EQ (unit->getParam (65), nullptr);
}

TEST_F (FxUnitTest, TypeValueAndRowDiffer)
{
    struct Case { const char* code; int value; int row; };
    // The stored step and the catalogue row are separate numbers: MRL is stored as 53 but sits in
    // row 56.
    const Case cases[] = { { "HALL", 0, 0 }, { "CHAM", 4, 1 }, { "MRL", 53, 56 }, { "PIT", 60, 12 }, { "GEQ2", 27, 24 } };

    for (const auto& c : cases)
    {
        selectType (c.code);
        EXPECT_EQ (unit->type->getStep(), c.value) << c.code;
        EXPECT_EQ (unit->getTypeRow(), c.row) << c.code;
    }
}

TEST_F (FxUnitTest, FirstAssignmentOfTheTypeRedefines)
{
    // Built as HALL, but the list holds the construction-time parameters.
    Cparam& first = *unit->params[0];
    EXPECT_EQ (first.getType(), ParamType::Int);
    EXPECT_EQ (shown (first), "0");

    unit->type->setStep (0);   // the same value, but the first assignment

    EXPECT_EQ (first.getType(), ParamType::Linear);
    EXPECT_EQ (shown (first), "20");                  // PreDelay default
    EXPECT_EQ (unit->params[11]->getType(), ParamType::Linear);
    EXPECT_EQ (shown (*unit->params[11]), "30");     // ModSpeed default

    // Drains the records of the first assignment so that the repeat is judged on its own.
    sink.take();
    unit->type->setStep (0);   // now a repeat: nothing is redefined or posted
    EXPECT_TRUE (sink.take().empty());
}

TEST_F (FxUnitTest, ParametersPastTheCountAreFixedAtZero)
{
    // GEQ2 gives every one of the 64 parameters 61 positions, so no parameter is left fixed.
    selectType ("GEQ2");
    for (auto* p : unit->params)
        EXPECT_EQ (p->numPositions(), 61) << p->getPath();

    selectType ("PIT");   // six parameters
    EXPECT_EQ (shown (*unit->params[5]), "100");   // Mix

    // PIT defines only six parameters, so each later one must be a zero-range Linear with no unit.
    for (int i = 6; i < Cfxunit::numParams; ++i)
    {
        Cfxpar& p = *unit->params[i];
        SCOPED_TRACE (p.getPath());
        EXPECT_EQ (p.getType(), ParamType::Linear);
        EXPECT_EQ (p.getMaxStep(), 0);
        EXPECT_EQ (p.getUnit(), Unit::none);
        EXPECT_STREQ (p.getDefinition().format, "0");
        EXPECT_EQ (shown (p), "0");
        EXPECT_FALSE (p.isValid());

        // With a maximum step of 0, the value 5 is clamped back to 0.
        p.setStep (5);
        EXPECT_EQ (p.getStep(), 0);
        EXPECT_EQ (shown (p), "0");
    }
}

TEST_F (FxUnitTest, OfflineTypeChangeLoadsDefaultsAndPostsTheirRecords)
{
    selectType ("HALL");
    const auto records = sink.take();

    // Parameter records come first and the type record last, so a reader of the queue sees the new
    // values before the type.
    ASSERT_EQ (records.size(), 13u);   // 12 parameters, then the type
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (records[static_cast<size_t> (i)], ChangeRecord::make ('N', parKind, 1, unit->params[i]));
    EXPECT_EQ (records.back(), ChangeRecord::make ('N', unitKind, 1, unit->type));

    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE (unit->params[i]->isValid());
}

TEST_F (FxUnitTest, OnlineTypeChangeSetsNothingAndClearsValid)
{
    selectType ("CHAM");   // offline: defaults, all valid
    link.connected = true;
    // Drops the offline records so that only the online change is counted.
    sink.take();

    selectType ("HALL");

    const auto records = sink.take();
    ASSERT_EQ (records.size(), 1u);   // only the type itself
    EXPECT_EQ (records[0], ChangeRecord::make ('N', unitKind, 1, unit->type));

    for (auto* p : unit->params)
    {
        EXPECT_EQ (p->getStep(), 0) << p->getPath();
        EXPECT_FALSE (p->isValid()) << p->getPath();
    }
    EXPECT_EQ (unit->params[0]->getType(), ParamType::Linear);

    // The next received value is taken and posted even though its step is unchanged.
    unit->params[0]->receiveStep (0);
    const auto received = sink.take();
    ASSERT_EQ (received.size(), 1u);
    EXPECT_EQ (received[0], ChangeRecord::make ('I', parKind, 1, unit->params[0]));
    EXPECT_TRUE (unit->params[0]->isValid());
}

TEST_F (FxUnitTest, ReceivedTypeRedefinesBeforeTheFollowingValues)
{
    link.connected = true;

    // The int 60 selects PIT (row 12), and because it was received, its record carries 'I' rather
    // than 'N'.
    ASSERT_TRUE (Packet ("/fx/2/type", (osc::int32) 60).applyTo (*root));   // "PIT"
    EXPECT_EQ (unit->getTypeRow(), 12);
    EXPECT_EQ (countRecords (sink.take(), 'I', unitKind), 1);

    // The whole list: six meaningful floats, the rest only take 0.
    std::vector<float> values (Cfxunit::numParams, 1.0f);
    // A normalised 0.5 over Semi's 24 steps gives step 12, which is shown as 0 in the range -12 to
    // 12.
    values[0] = 0.5f;   // Semi: step 12 of 24
    values[5] = 0.5f;   // Mix: step 25 of 50
    ASSERT_TRUE (Packet ("/fx/2/par", values).applyTo (*root));

    EXPECT_EQ (shown (*unit->params[0]), "0");      // Semi, -12 … 12
    EXPECT_EQ (unit->params[0]->getStep(), 12);
    EXPECT_EQ (shown (*unit->params[1]), "50");     // Cent at its top
    EXPECT_EQ (shown (*unit->params[4]), "20k0");   // HiCut at its top
    EXPECT_EQ (shown (*unit->params[5]), "50");     // Mix
    // Floats sent for the parameters past PIT's six are all 1.0, yet each of them stays at step 0.
    for (int i = 6; i < Cfxunit::numParams; ++i)
        EXPECT_EQ (unit->params[i]->getStep(), 0);

    // A single parameter while the unit runs HALL: Diffusion has 30 positions.
    ASSERT_TRUE (Packet ("/fx/2/type", (osc::int32) 0).applyTo (*root));
    ASSERT_TRUE (Packet ("/fx/2/par/05", 1.0f).applyTo (*root));
    // 1.0 over Diffusion's 30 positions lands on the last step, 29, whose value is 30.
    EXPECT_EQ (unit->params[4]->getStep(), 29);
    EXPECT_FLOAT_EQ (unit->params[4]->getValue(), 30.0f);
    EXPECT_EQ (shown (*unit->params[4]), "30");
}

TEST_F (FxUnitTest, CopyEffectHalves)
{
    selectType ("AMP2");   // 18 parameters: PreAmpA … CabinetA, PreAmpB … CabinetB
    for (int i = 0; i < 8; ++i)
        unit->params[i]->setStep (3 * i + 1);
    unit->params[8]->setStep (0);   // CabinetA OFF
    sink.take();

    // With 18 parameters each half holds 9; false copies A (0 to 8) onto B (9 to 17), and true
    // copies B back onto A.
    unit->copyEffectHalves (18, false);

    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (unit->params[9 + i]->getStep(), unit->params[i]->getStep()) << i;
    EXPECT_EQ (shown (*unit->params[17]), "OFF");
    EXPECT_EQ (countRecords (sink.take(), 'N', parKind), 9);   // every B parameter changed

    // Step 40 on PreAmpB is copied back to PreAmpA, where it is shown as "10.0".
    unit->params[9]->setStep (40);
    unit->copyEffectHalves (18, true);
    EXPECT_EQ (unit->params[0]->getStep(), 40);
    EXPECT_EQ (shown (*unit->params[0]), "10.0");
    // Step 4 is 3 * 1 + 1 from the setup loop, which the two copies carry to B and back unchanged.
    EXPECT_EQ (unit->params[1]->getStep(), 4);   // unchanged value copied back
}

// A type change on one thread while another formats the same parameters: each
// reader sees either the old or the new definition, never a mixture.
TEST_F (FxUnitTest, ReadersSurviveConcurrentTypeChanges)
{
    // The fixture's destructor still resets the sink, so clearing it here only stops records from
    // being collected.
    setChangeSink (nullptr);   // thousands of records are of no interest here
    std::atomic<bool> done { false };
    std::atomic<int> reads { 0 };

    std::thread reader ([&]
    {
        char text[Cparam::maxTextLength];
        while (! done.load())
        {
            for (auto* p : unit->params)
            {
                const int n = p->formatValue (text, static_cast<int> (sizeof (text)));
                EXPECT_LT (n, Cparam::maxTextLength);
                (void) p->getValue();
                (void) p->getNormalised();
            }
            reads.fetch_add (1);
        }
    });

    // Keep switching until both sides have had plenty of turns.
    const char* const types[] = { "GEQ2", "DIMC", "CMB2", "PIT", "FILT", "D/RV", "ULC2" };
    // Runs at least 200 rounds and keeps going until the reader has made 200 full passes, so both
    // threads have overlapped.
    for (int round = 0; round < 200 || reads.load() < 200; ++round)
        for (const char* code : types)
            selectType (code);

    done.store (true);
    reader.join();

    // The last type selected is ULC2, so row 54 confirms that the final change was applied.
    EXPECT_EQ (unit->getTypeRow(), 54);   // "ULC2"
    EXPECT_EQ (shown (*unit->params[11]), "4");
}
