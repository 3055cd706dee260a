/*
 * Checks the byte layout of the outgoing OSC messages the link layer builds: plain requests, the
 * raw discovery probe, meter subscription, renewal and unsubscription, and parameter or whole-node
 * sets taken from a small parameter tree. Each build call writes into a caller buffer and returns
 * the byte count, where 0 means nothing was built. The tests compare that span byte for byte
 * against literals, so NUL termination, padding to four bytes and big-endian arguments are all
 * checked exactly. Refusals are covered too: streams outside 0 to 9, buffers that are too small,
 * editor-local or unknown parameters, and node sets too long for one datagram.
 */
#include "link/osc/OscMessages.h"

#include "model/Cparam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace
{
    // Views only the bytes the builder reported. A refused build returns size 0, which gives an
    // empty view, so it compares unequal to any expected message.
    std::string_view built (const char* buffer, int size)
    {
        return std::string_view (buffer, static_cast<std::size_t> (size));
    }

    // Enum word list for the on switch. The enum step is an index into it, so step 1 means ON and
    // is sent as integer 1.
    const char* const onOffWords[] = { "OFF", "ON" };

    /** "/" with "ch/01/config" (name, icon), "ch/01/mix" (fader, on) and an
        editor-local "local/network/connect". */
    struct SmallTree
    {
        // composePaths runs only after each tree's children are in place. The unknown-type test
        // calls it again after adding a child, so every path is taken from the finished tree.
        SmallTree()
        {
            auto* ch = root->addChild (new Cnode ("ch", NodeKind::container));
            auto* strip = ch->addChild (new Cnode ("01", NodeKind::inputChannel));
            auto* config = strip->addChild (new Cnode ("config", NodeKind::stripConfig));
            name = config->addChild (Cparam::newString ("name", 0, 12));
            icon = config->addChild (Cparam::newInt ("icon", 1, 1, 74));
            mix = strip->addChild (new Cnode ("mix", NodeKind::mix));
            // The fader has 1024 steps, 0 to 1023, and the tests show step 1023 sent as 1.0.
            fader = mix->addChild (Cparam::newNumber ("fader", 0, 0.0f, 0.0f, 1024, "#f"));
            on = mix->addChild (Cparam::newEnum ("on", 1, onOffWords));
            root->composePaths();

            // The local tree is separate from root, so its parameters sit outside the mixer tree.
            // The builders refuse to send these parameters.
            auto* network = local->addChild (new Cnode ("network", NodeKind::local));
            connect = network->addChild (Cparam::newInt ("connect", 0, 0, 1));
            local->composePaths();
        }

        // Default member initialisers run before the constructor body, so root and local already
        // exist when the constructor adds children to them.
        std::unique_ptr<Cnode> root = std::make_unique<Cnode> ("/", NodeKind::root);
        std::unique_ptr<Cnode> local = std::make_unique<Cnode> ("local", NodeKind::local);
        // Non-owning pointers into the two trees, filled in by the constructor so tests can set
        // steps and strings directly.
        Cnode* mix = nullptr;
        Cparam* name = nullptr;
        Cparam* icon = nullptr;
        Cparam* fader = nullptr;
        Cparam* on = nullptr;
        Cparam* connect = nullptr;
    };
}

TEST (OscMessages, RequestsAreAddressAndEmptyTypeTags)
{
    struct Case { const char* address; std::string_view bytes; };
    // Each address is NUL-terminated and padded to four bytes, then followed by the four-byte
    // empty type tag string ",". For "/xinfo", six characters plus the NUL pad to 8, giving 12
    // bytes in all.
    const Case cases[] = {
        //            |   |   |   |   |
        { "/xinfo",      "/xinfo\0\0,\0\0\0"sv },
        { "/status",     "/status\0,\0\0\0"sv },
        { "/xremotenfb", "/xremotenfb\0,\0\0\0"sv },
        { "/ch/01/config", "/ch/01/config\0\0\0,\0\0\0"sv },
        { "/fx/4/par",   "/fx/4/par\0\0\0,\0\0\0"sv },
    };

    for (const auto& c : cases)
    {
        char buffer[requestBufferSize];
        const int size = buildRequest (c.address, buffer, requestBufferSize);
        // The sv literals keep their embedded NULs, so padding bytes are compared as well as text.
        // The address is streamed so that a failing case names itself.
        EXPECT_EQ (built (buffer, size), c.bytes) << c.address;
    }

    // Only the address text is compared, over its known length, so these checks hold whatever
    // follows it in the constant.
    EXPECT_EQ (built (OscAddress::xinfo, 6), "/xinfo"sv);
    EXPECT_EQ (built (OscAddress::status, 7), "/status"sv);
    EXPECT_EQ (built (OscAddress::xremotenfb, 11), "/xremotenfb"sv);
}

TEST (OscMessages, RawProbeIsSixBytesWithoutPadding)
{
    // The probe is the bare address with no NUL, padding or type tags. The recognition tests drop
    // it for its size.
    EXPECT_EQ (rawProbeSize, 6);
    EXPECT_EQ (built (rawProbe, rawProbeSize), "/xinfo"sv);
}

TEST (OscMessages, SubscriptionMessages)
{
    char buffer[messageBufferSize];

    // Stream 1 appears both in the "meters/1" alias and in the "/meters/1" address. The other
    // three arguments become the three big-endian int32 values, in order.
    int size = buildBatchSubscribe (1, 0, 0, 1, buffer, messageBufferSize);
    EXPECT_EQ (built (buffer, size),
               //   |   |   |   |
               "/batchsubscribe\0"
               ",ssiii\0\0"
               "meters/1\0\0\0\0"
               "/meters/1\0\0\0"
               "\0\0\0\0" "\0\0\0\0" "\0\0\0\x01"sv);

    // Larger values show the byte order: 258 is written 00 00 01 02, and -1 becomes four 0xff
    // bytes in two's complement.
    size = buildBatchSubscribe (6, 2, 258, -1, buffer, messageBufferSize);
    EXPECT_EQ (built (buffer, size),
               "/batchsubscribe\0"
               ",ssiii\0\0"
               "meters/6\0\0\0\0"
               "/meters/6\0\0\0"
               "\0\0\0\x02" "\0\0\x01\x02" "\xff\xff\xff\xff"sv);

    // Renew and unsubscribe carry only the alias string, padded to four bytes.
    size = buildRenew (6, buffer, messageBufferSize);
    EXPECT_EQ (built (buffer, size), "/renew\0\0" ",s\0\0" "meters/6\0\0\0\0"sv);

    size = buildUnsubscribe (9, buffer, messageBufferSize);
    EXPECT_EQ (built (buffer, size), "/unsubscribe\0\0\0\0" ",s\0\0" "meters/9\0\0\0\0"sv);

    // With no alias, this unsubscribe has an empty type tag list.
    size = buildUnsubscribeAll (buffer, messageBufferSize);
    EXPECT_EQ (built (buffer, size), "/unsubscribe\0\0\0\0" ",\0\0\0"sv);
}

TEST (OscMessages, StreamOutsideZeroToNineBuildsNothing)
{
    char buffer[messageBufferSize];

    // Both sides of the valid range, plus a two-digit number, are refused by each of the three
    // builders that take a stream.
    for (int stream : { -1, 10, 99 })
    {
        EXPECT_EQ (buildBatchSubscribe (stream, 0, 0, 1, buffer, messageBufferSize), 0) << stream;
        EXPECT_EQ (buildRenew (stream, buffer, messageBufferSize), 0) << stream;
        EXPECT_EQ (buildUnsubscribe (stream, buffer, messageBufferSize), 0) << stream;
    }
}

TEST (OscMessages, TooSmallBufferBuildsNothing)
{
    char buffer[16];
    // "/xremotenfb" is 11 characters, so with its NUL it fills 12 bytes, and the type tags bring
    // it to 16: 15 is one short. The batch subscribe needs 60 bytes. A 12-byte buffer fits
    // "/xinfo" exactly, so a buffer equal to the message size is accepted.
    EXPECT_EQ (buildRequest ("/xremotenfb", buffer, 15), 0);
    EXPECT_EQ (buildBatchSubscribe (1, 0, 0, 1, buffer, 16), 0);
    EXPECT_EQ (buildRequest ("/xinfo", buffer, 12), 12);
}

TEST (OscMessages, MeterStreamValueCounts)
{
    // Indexed by stream number, and identical to the table the recognition tests use for incoming
    // meter blobs.
    const int expected[] = { 8, 40, 36, 56, 100, 44, 39, 16, 4, 4 };

    for (int stream = 0; stream < 10; ++stream)
        EXPECT_EQ (meterStreamValueCount (stream), expected[stream]) << stream;

    EXPECT_EQ (meterStreamValueCount (-1), 0);
    EXPECT_EQ (meterStreamValueCount (10), 0);
}

TEST (OscMessages, ParameterSetCarriesTheTypedValue)
{
    SmallTree tree;
    // Steps are set before building because each message carries the parameter's current state.
    // That state is the enum's word index, the fader step as a float, the int step or the string
    // text.
    tree.on->setStep (1);
    tree.fader->setStep (512);
    tree.icon->setStep (7);
    tree.name->setString ("Vox", 3);

    struct Case { const Cparam* param; std::string_view bytes; };
    // Each expected message uses the parameter's composed path as address and one argument whose
    // type tag follows the parameter kind. "Vox" with its NUL fills exactly four bytes, so no
    // padding follows it.
    const Case cases[] = {
        // Enum: 'i' with the word index
        { tree.on,    "/ch/01/mix/on\0\0\0" ",i\0\0" "\0\0\0\x01"sv },
        // Fader 512 of 1023: 'f' 0.5004888
        { tree.fader, "/ch/01/mix/fader\0\0\0\0" ",f\0\0" "\x3f\x00\x20\x08"sv },
        // Int: 'i' with the step
        { tree.icon,  "/ch/01/config/icon\0\0" ",i\0\0" "\0\0\0\x07"sv },
        // String: 's'
        { tree.name,  "/ch/01/config/name\0\0" ",s\0\0" "Vox\0"sv },
    };

    for (const auto& c : cases)
    {
        char buffer[messageBufferSize];
        const int size = buildParameterSet (*c.param, buffer, messageBufferSize);
        EXPECT_EQ (built (buffer, size), c.bytes) << c.param->getPath();
    }
}

TEST (OscMessages, FaderFullScaleIsOne)
{
    SmallTree tree;
    // 1023 is the top step of the 1024-step fader and must map to exactly 1.0, not a value just
    // below it.
    tree.fader->setStep (1023);

    char buffer[messageBufferSize];
    const int size = buildParameterSet (*tree.fader, buffer, messageBufferSize);
    EXPECT_EQ (built (buffer, size), "/ch/01/mix/fader\0\0\0\0" ",f\0\0" "\x3f\x80\x00\x00"sv);
}

TEST (OscMessages, EditorLocalAndUnknownTypesAreNeverSent)
{
    SmallTree tree;
    char buffer[messageBufferSize];

    // connect lives in the local tree, so neither it nor its parent node yields a message.
    EXPECT_EQ (buildParameterSet (*tree.connect, buffer, messageBufferSize), 0);
    EXPECT_EQ (buildNodeSet (*tree.connect->getParent(), buffer, messageBufferSize), 0);

    ParamDefinition unknown;
    // Type 200 matches no parameter kind, so the parameter is refused even under the mixer's mix
    // node.
    unknown.type = 200;
    auto* odd = tree.mix->addChild (new Cparam ("odd", 2, unknown));
    // Recomposing gives the added parameter a path, so the refusal comes from its type alone.
    tree.root->composePaths();
    EXPECT_EQ (buildParameterSet (*odd, buffer, messageBufferSize), 0);
}

TEST (OscMessages, NodeSetHasOneValuePerParameterInOrder)
{
    SmallTree tree;
    tree.fader->setStep (512);
    tree.on->setStep (1);

    char buffer[messageBufferSize];
    // A node set sends the node path and one argument per child parameter in the order they were
    // added: fader then on, giving type tags ",fi". "/ch/01/mix" is 10 characters and pads to 12.
    const int size = buildNodeSet (*tree.mix, buffer, messageBufferSize);
    EXPECT_EQ (built (buffer, size), "/ch/01/mix\0\0" ",fi\0" "\x3f\x00\x20\x08" "\0\0\0\x01"sv);
}

TEST (OscMessages, NodeSetLongerThanADatagramIsNotSent)
{
    // Sixteen strings of 95 characters: about 1.6 KB, more than one datagram.
    Cnode root ("/", NodeKind::root);
    auto* big = root.addChild (new Cnode ("big", NodeKind::container));
    static const char* const names[] = { "a", "b", "c", "d", "e", "f", "g", "h",
                                         "i", "j", "k", "l", "m", "n", "o", "p" };
    // Each 95-character string takes 96 bytes with its NUL, which is already a multiple of four.
    const std::string text (95, 'x');

    for (int i = 0; i < 16; ++i)
        big->addChild (Cparam::newString (names[i], i, 96))->setString (text.c_str(), 95);
    root.composePaths();

    std::vector<char> roomy (4096);
    // The 4096-byte buffer has room for the whole message, so the refusal comes from the datagram
    // limit rather than from buffer space.
    EXPECT_EQ (buildNodeSet (*big, roomy.data(), static_cast<int> (roomy.size())), 0);

    char buffer[messageBufferSize];
    // The regular message buffer gives the same refusal.
    EXPECT_EQ (buildNodeSet (*big, buffer, messageBufferSize), 0);
}
