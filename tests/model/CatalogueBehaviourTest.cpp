// Behaviour attached to the catalogue's nodes: shared send pans, clamping of
// word lists, own change records, the group-assignment hook, the link
// configuration lookup and the headamp wiring of the input sources.
#include "model/Croot.h"
#include "model/LinkStatus.h"
#include "model/OscNode.h"
#include "tests/support/SmallTree.h"

#include <oscpack/osc/OscOutboundPacketStream.h>
#include <oscpack/osc/OscReceivedElements.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using testtree::RecordingSink;

namespace
{
    // Returns null both when no node has the address and when the node found is a group rather
    // than a parameter, since asParam is only reached for a found node.
    Cparam* param (Croot& root, const char* address)
    {
        // findNode takes the address without its leading '/', so the pointer is moved past the
        // first character.
        Cnode* n = root.findNode (address + 1);
        return n != nullptr ? n->asParam() : nullptr;
    }

    // Gives the parameter's display text exactly as formatValue writes it, which is what the tests
    // compare their expected strings against.
    std::string text (const Cparam& p)
    {
        char out[Cparam::maxTextLength];
        p.formatValue (out, sizeof (out));
        return out;
    }

    /** Applies one received message, as the queue does for the mixer's datagrams. */
    template <typename... Args>
    bool receive (Croot& root, const char* address, Args... args)
    {
        // The packet is built in a 256-byte stack buffer, so each argument list a test passes must
        // fit in it; the fold expression streams the arguments in the order given, after the
        // address.
        char buffer[256];
        osc::OutboundPacketStream s (buffer, sizeof (buffer));
        s << osc::BeginMessage (address);
        ((s << args), ...);
        s << osc::EndMessage;
        // The bytes are parsed back as a received message, so applyOscAddress sees the same
        // address pattern and argument stream it would for a datagram from the mixer; its bool
        // result is what the tests expect to be true or false.
        osc::ReceivedMessage m (osc::ReceivedPacket (buffer, s.Size()));
        return applyOscAddress (root, m.AddressPattern(), m);
    }

    // Reports a fixed model index only while it lives: the constructor installs it with
    // setLinkStatus and the destructor removes it again, so calls of headampForSource without a
    // model see this model only inside the object's scope.
    struct FixedModel : LinkStatus
    {
        explicit FixedModel (int m) : model (m) { setLinkStatus (this); }
        ~FixedModel() override { setLinkStatus (nullptr); }
        bool isConnected() const override { return false; }
        int modelIndex() const override { return model; }
        int model;
    };
}

// For each odd send 01, 03 and 05 of /ch/01 and /rtn/2, the next even send must hold the same pan
// pointer and have no pan node of its own; for example odd = 2 gives own "/ch/01/mix/03/pan" and
// shared "/ch/01/mix/04/pan".
TEST (CatalogueBehaviour, EvenBusSendsShareThePanOfTheOddSendBefore)
{
    auto root = std::make_unique<Croot>();

    for (const char* strip : { "/ch/01", "/rtn/2" })
    {
        const std::string s = strip;
        // The cast assumes the address names a channel strip; the assertion below only rules out
        // null.
        Cchannel* channel = static_cast<Cchannel*> (root->findNode (s.c_str() + 1));
        ASSERT_NE (channel, nullptr);

        // odd takes 0, 2 and 4, the array positions of sends 01, 03 and 05.
        for (int odd = 0; odd < 6; odd += 2)
        {
            char own[40], shared[40];
            std::snprintf (own, sizeof (own), "%s/mix/%02d/pan", strip, odd + 1);
            std::snprintf (shared, sizeof (shared), "%s/mix/%02d/pan", strip, odd + 2);

            EXPECT_EQ (channel->mix->sends[odd]->pan, param (*root, own)) << own;
            EXPECT_EQ (channel->mix->sends[odd + 1]->pan, param (*root, own)) << shared;
            EXPECT_EQ (root->findNode (shared + 1), nullptr) << shared << " must not exist in the tree";
        }
    }

    // a pan set through send 02 is the pan of send 01
    root->strips[0]->mix->sends[1]->pan->setValue (-100.0f);
    // The text is read through the address of send 01, so it shows the value written through send
    // 02's pointer.
    EXPECT_EQ (text (*param (*root, "/ch/01/mix/01/pan")), "-100");
}

// The cases run in order on one tree, so each starts from the step the case before left; a
// rejected word keeps that step, which is why the GRP case on send 07 still expects 4. "#n"
// selects step n and clamps to the list: "#5" on a five-word tap list lands on step 4, POST, and
// "#40" on a USB source whose list ends at step 37 gives R. The snapshot index has 1 as its lowest
// step, so "0" lands on 1, and "65" on load lands on 64.
TEST (CatalogueBehaviour, WordListsClampNumericTokens)
{
    auto root = std::make_unique<Croot>();

    struct Case { const char* address; const char* token; bool accepted; int step; const char* word; };
    const Case cases[] = {
        { "/ch/01/mix/07/tap", "POST", true, 4, "POST" },
        { "/ch/01/mix/07/tap", "#5", true, 4, "POST" },
        { "/ch/01/mix/07/tap", "GRP", false, 4, "POST" },   // effect sends have no group tap
        { "/ch/01/mix/01/tap", "GRP", true, 5, "GRP" },
        { "/routing/usb/01/src", "#40", true, 37, "R" },      // the recorder takes no USB returns
        { "/routing/aux/01/src", "#40", true, 40, "U03" },
        { "/routing/main/01/src", "U1718", true, 10, "U1718" },
        { "/-snap/index", "0", true, 1, "1" },
        { "/-snap/load", "65", true, 64, "64" },
    };

    for (const auto& c : cases)
    {
        Cparam* p = param (*root, c.address);
        ASSERT_NE (p, nullptr) << c.address;
        EXPECT_EQ (p->parseValue (c.token), c.accepted) << c.address << " " << c.token;
        EXPECT_EQ (p->getStep(), c.step) << c.address << " " << c.token;
        EXPECT_EQ (text (*p), c.word) << c.address << " " << c.token;
    }
}

// Headamps 01-16 run over 144 steps of 0.5 dB from -12 to +60, and 17-24 over 64 steps of 0.5 dB
// from -12 to +20. For example, 0 dB on headamp 17 is (0 + 12) / 0.5 = step 24, and +60 there
// clamps to step 64, shown as +20.0.
TEST (CatalogueBehaviour, HeadampRangesFollowTheirInputs)
{
    auto root = std::make_unique<Croot>();

    struct Case { const char* address; const char* token; int step; const char* shown; };
    const Case cases[] = {
        { "/headamp/05/gain", "+60", 144, "+60.0" },
        { "/headamp/05/gain", "-12", 0, "-12.0" },
        { "/headamp/17/gain", "+60", 64, "+20.0" },
        { "/headamp/24/gain", "+20", 64, "+20.0" },
        { "/headamp/17/gain", "0", 24, "+0.0" },
    };

    for (const auto& c : cases)
    {
        Cparam* p = param (*root, c.address);
        ASSERT_NE (p, nullptr) << c.address;
        EXPECT_TRUE (p->parseValue (c.token));
        EXPECT_EQ (p->getStep(), c.step) << c.address << " " << c.token;
        EXPECT_EQ (text (*p), c.shown) << c.address << " " << c.token;
    }

    // Of these two lookups, only headamp 16 has a phantom switch.
    EXPECT_EQ (root->findNode ("headamp/17/phantom"), nullptr);
    EXPECT_NE (root->findNode ("headamp/16/phantom"), nullptr);
}

// On a new tree each main pan shows "+0" and counts as valid. Odd send pans show "-100" and are
// not valid. The recorder's remaining time shows its lowest step, -1000, and the snapshot index
// shows 1.
TEST (CatalogueBehaviour, FreshTreeShowsCentredChannelPansAndRecorderTime)
{
    auto root = std::make_unique<Croot>();

    for (Cchannel* strip : root->strips)
    {
        // Strips whose mix has no pan of their own are skipped.
        if (strip->mix->pan != nullptr)
        {
            EXPECT_EQ (text (*strip->mix->pan), "+0") << strip->getPath();
            EXPECT_TRUE (strip->mix->pan->isValid()) << strip->getPath();
        }

        // Only the odd sends are visited, since each even send shares the pan before it; sends
        // without a pan are skipped by the null test.
        for (int s = 0; s < strip->mix->numSends; s += 2)
        {
            if (Cparam* pan = strip->mix->sends[s]->pan)
            {
                EXPECT_EQ (text (*pan), "-100") << pan->getPath();
                EXPECT_FALSE (pan->isValid()) << pan->getPath();
            }
        }
    }

    EXPECT_EQ (text (*root->state->tape->rtime), "-1000");
    EXPECT_EQ (text (*root->snapshot->currentIndex), "1");
}

// Each parameter set to step 1 must post exactly one record, with code 'N' and the kind and index
// from its row. Link pairs report the index of their first strip (pair 3-4 gives 2, bus pair 1-2
// gives 21), and mute groups report their position. Any other parameter reports its enclosing
// section's kind with the strip index, such as 4 for /ch/05.
TEST (CatalogueBehaviour, LinkSwitchesAndMuteGroupsReportThemselves)
{
    auto root = std::make_unique<Croot>();
    RecordingSink sink;

    struct Case { const char* address; char code; int kind; int index; };
    const Case cases[] = {
        { "/config/chlink/1-2", 'N', 22, 0 },
        { "/config/chlink/3-4", 'N', 22, 2 },
        { "/config/chlink/15-16", 'N', 22, 14 },
        { "/config/buslink/1-2", 'N', 22, 21 },
        { "/config/buslink/5-6", 'N', 22, 25 },
        { "/config/mute/1", 'N', 19, 0 },
        { "/config/mute/2", 'N', 19, 1 },
        { "/config/mute/4", 'N', 19, 3 },
        // everything else reports its group: strip sections carry the strip index
        { "/ch/05/mix/03/level", 'N', 15, 4 },
        { "/bus/3/geq/1k", 'N', 14, 23 },
        { "/bus/2/dyn/filter/on", 'N', 9, 22 },   // side-chain filters report as their dynamics
        { "/ch/03/gate/filter/f", 'N', 8, 2 },    // ... or gate
        { "/rtn/aux/eq/2/g", 'N', 13, 16 },
        { "/lr/mix/fader", 'N', 16, 31 },
        { "/dca/2/fader", 'N', 18, 33 },
        { "/dca/1/config/color", 'N', 6, 32 },
        { "/routing/kesa/03/pos", 'N', 24, 10 },
        { "/headamp/20/gain", 'N', 25, 20 },
    };

    for (const auto& c : cases)
    {
        Cparam* p = param (*root, c.address);
        ASSERT_NE (p, nullptr) << c.address;
        // Clearing before each set keeps only the record of this case.
        sink.records.clear();
        p->setStep (1);
        ASSERT_EQ (sink.records.size(), 1u) << c.address;
        EXPECT_EQ (sink.records[0], ChangeRecord::make (c.code, c.kind, c.index, p)) << c.address;
    }

    // received values keep their own record, marked as received
    sink.records.clear();
    Cparam* link = root->config->chlink[1];
    // chlink[1] is the pair 3-4, so the received record carries index 2, like the local one but
    // with code 'I'.
    link->receiveStep (0);
    ASSERT_EQ (sink.records.size(), 1u);
    EXPECT_EQ (sink.records[0], ChangeRecord::make ('I', 22, 2, link));

    // The change record above carried the bus strip index 23, while getIndex gives 17, the
    // position of "1k" in the band list.
    EXPECT_EQ (param (*root, "/bus/3/geq/1k")->getIndex(), 17);   // the band, read from the parameter
}

// Channel strips point to their pair's switch: (s & ~1) clears the lowest bit, so s = 5 gives 4
// and the address "/config/chlink/5-6". Bus strips 21-26 share the bus pair switches. The return,
// effect send and main strips listed at the end have no link.
TEST (CatalogueBehaviour, LinkSwitchBelongsToBothStripsOfItsPair)
{
    auto root = std::make_unique<Croot>();

    for (int s = 0; s < 16; ++s)
    {
        char expected[32];
        std::snprintf (expected, sizeof (expected), "/config/chlink/%d-%d", (s & ~1) + 1, (s & ~1) + 2);
        ASSERT_NE (root->strips[s]->link, nullptr) << s;
        EXPECT_STREQ (root->strips[s]->link->getPath(), expected) << s;
    }

    EXPECT_EQ (root->strips[4]->link, root->strips[5]->link);
    EXPECT_STREQ (root->strips[21]->link->getPath(), "/config/buslink/1-2");
    EXPECT_STREQ (root->strips[22]->link->getPath(), "/config/buslink/1-2");
    EXPECT_STREQ (root->strips[25]->link->getPath(), "/config/buslink/5-6");
    EXPECT_STREQ (root->strips[26]->link->getPath(), "/config/buslink/5-6");

    for (int s : { 16, 17, 20, 27, 30, 31 })
        EXPECT_EQ (root->strips[s]->link, nullptr) << s;
}

// Setting strip 2's mute group mask first reposts solo when it is on, and hardmute when either
// dcamute or hardmute is on. Only then does it post the mask's own record, with kind 16 and index
// 2.
TEST (CatalogueBehaviour, GroupAssignmentRepostsSoloAndHardMute)
{
    auto root = std::make_unique<Croot>();
    RecordingSink sink;
    Cparam* solo = root->state->solo;
    Cparam* hardmute = root->prefs->hardmute;
    Cparam* dcamute = root->prefs->dcamute;
    Cparam* mask = root->strips[2]->grp->mute;

    struct Case { int solo; int dcamute; int hardmute; std::vector<const void*> reposted; };
    const Case cases[] = {
        { 0, 0, 0, {} },
        { 1, 0, 0, { solo } },
        { 0, 1, 0, { hardmute } },
        { 0, 0, 1, { hardmute } },
        { 1, 1, 1, { solo, hardmute } },
    };

    // value rises 1 to 5 across the cases, inside the mask's 0..15 step range.
    int value = 0;
    for (const auto& c : cases)
    {
        // The switches are set before the records are cleared, so their own records are not
        // counted.
        solo->setStep (c.solo);
        dcamute->setStep (c.dcamute);
        hardmute->setStep (c.hardmute);
        sink.records.clear();

        mask->setStep (++value);

        // the hook runs before the mask's own record is posted
        ASSERT_EQ (sink.records.size(), c.reposted.size() + 1) << "case " << value;
        // Reposted records come first, solo before hardmute, each with code 'N' and the switch's
        // own pointer.
        for (size_t i = 0; i < c.reposted.size(); ++i)
        {
            EXPECT_EQ (sink.records[i].code, 'N');
            EXPECT_EQ (sink.records[i].pointer, c.reposted[i]) << "case " << value;
        }
        EXPECT_EQ (sink.records.back(), ChangeRecord::make ('N', 16, 2, mask));
    }
}

TEST (CatalogueBehaviour, EmptyAndPartialGroupsTakeOnlyWhatTheyHold)
{
    auto root = std::make_unique<Croot>();

    // the main strip's group assignment holds nothing: a message to it sets nothing
    EXPECT_FALSE (receive (*root, "/lr/grp", (osc::int32) 3, (osc::int32) 5));
    // The failed message added no child to the empty group.
    EXPECT_FALSE (root->mainStrip->grp->hasChildren());

    // automix groups are addressed by name and by position
    EXPECT_TRUE (receive (*root, "/config/amixenable", (osc::int32) 1, (osc::int32) 0));
    EXPECT_EQ (text (*param (*root, "/config/amixenable/X")), "ON");
    EXPECT_EQ (text (*param (*root, "/config/amixenable/Y")), "OFF");
    EXPECT_TRUE (receive (*root, "/config/amixlock/Y", (osc::int32) 1));
    EXPECT_EQ (root->config->amixLockY->getStep(), 1);
    EXPECT_EQ (root->config->amixLockX->getStep(), 0);

    // the main dynamics has no key source: its 14 parameters fill in order up to auto
    EXPECT_TRUE (receive (*root, "/lr/dyn", (osc::int32) 1, (osc::int32) 1, (osc::int32) 1, (osc::int32) 1, 0.5f,
                          (osc::int32) 2, 0.2f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, (osc::int32) 1));
    // Without a key source, the int 1 after mix lands on auto instead.
    EXPECT_EQ (root->mainStrip->dyn->autoTime->getStep(), 1);
    // The float 1.0 sent for mix lands on its highest step, 50.
    EXPECT_EQ (root->mainStrip->dyn->mix->getStep(), 50);
}

// Strip 0 is copied onto its partner strip 1 twice, first with every link switch off and then with
// every switch on. A section guarded by a switch is copied only when the switch is on, while
// unguarded sections are always copied. Sources get step 3 or 4 so each pass is told apart, and
// targets are reset to 0 before the copy.
TEST (CatalogueBehaviour, LinkCopiesFollowTheLinkConfiguration)
{
    auto root = std::make_unique<Croot>();
    Cchannel& first = *root->strips[0];
    Cchannel& partner = *root->strips[1];

    struct Section { Cparam* source; Cparam* target; Cparam* linkSwitch; };
    const Section sections[] = {
        { first.preamp->rtntrim, partner.preamp->rtntrim, root->config->linkPreamp },
        { first.eq->bands[1]->g, partner.eq->bands[1]->g, root->config->linkEq },
        { first.gate->thr, partner.gate->thr, root->config->linkDyn },
        { first.dyn->thr, partner.dyn->thr, root->config->linkDyn },
        { first.mix->fader, partner.mix->fader, root->config->linkFdrmute },
        { first.grp->dca, partner.grp->dca, root->config->linkFdrmute },
        { first.gate->filter->f, partner.gate->filter->f, nullptr },   // always copied
        { first.mix->sends[4]->level, partner.mix->sends[4]->level, nullptr },
        { first.automix->weight, partner.automix->weight, nullptr },
    };

    for (int on = 0; on <= 1; ++on)
    {
        for (const auto& s : sections)
        {
            if (s.linkSwitch != nullptr)
                s.linkSwitch->setStep (on);
            s.source->setStep (3 + on);
            s.target->setStep (0);
        }

        // Name and pan are changed on the source to show that copyLinkedFrom leaves them alone on
        // the partner.
        first.config->name->parseValue ("Kick");
        first.mix->pan->setStep (10);
        partner.copyLinkedFrom (first);

        for (const auto& s : sections)
        {
            // A section is expected to be copied when it has no switch or when the switches are
            // on.
            const bool copied = s.linkSwitch == nullptr || on == 1;
            EXPECT_EQ (s.target->getStep(), copied ? 3 + on : 0) << s.target->getPath() << " with switches " << on;
        }

        EXPECT_EQ (partner.config->name->getString(), "");   // never copied
        // Step 50 is the middle of the 0..100 pan range, the partner's untouched value; the
        // source's step 10 did not reach it.
        EXPECT_EQ (partner.mix->pan->getStep(), 50);
    }

    // a destroyed tree no longer decides: every section is copied again
    root->config->linkEq->setStep (0);
    // While the tree exists, the off linkEq switch keeps EQ bands from being copied.
    EXPECT_FALSE (isLinkSectionCopied (NodeKind::eqBand));
    root.reset();
    EXPECT_TRUE (isLinkSectionCopied (NodeKind::eqBand));
}

// Models 0 and 1 map sources 0-15 to the same headamp. Model 2 maps 0-7 straight and 8-15 to
// 16-23, for example 15 to 23. Model 3 maps 0-3 straight and 4-11 to 16-23, for example 11 to 23.
// Anything else gives -1, including a negative source and model 4.
TEST (CatalogueBehaviour, HeadampForSourceFollowsTheModelFamily)
{
    struct Case { int model; int source; int headamp; };
    const Case cases[] = {
        { 0, 0, 0 }, { 0, 15, 15 }, { 0, 16, -1 }, { 0, 18, -1 }, { 1, 9, 9 }, { 1, 15, 15 },
        { 2, 7, 7 }, { 2, 8, 16 }, { 2, 15, 23 }, { 2, 16, -1 },
        { 3, 3, 3 }, { 3, 4, 16 }, { 3, 11, 23 }, { 3, 12, -1 }, { 3, 15, -1 }, { 3, 17, -1 },
        { 0, -1, -1 }, { 4, 0, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (headampForSource (c.source, c.model), c.headamp) << "model " << c.model << " source " << c.source;

    {
        // While this object lives, calls without a model use model 2, so source 8 maps to headamp
        // 16.
        FixedModel model (2);
        EXPECT_EQ (headampForSource (8), 16);
    }
    EXPECT_EQ (headampForSource (8), 8);   // no link: model family 0
}
