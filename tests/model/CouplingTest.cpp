// The offline coupling rules on a full mixer tree.
//
// Stand-in for the change queue: CouplingQueue is the process-wide change sink;
// it collects every record the tree posts, and settle() hands them back to the
// coupling one at a time, in posting order, on the test thread, until none
// remain. That is what the queue thread does offline (one reader, records in
// order, the coupling's own 'N' records coming back to it); the views and the
// network are not involved. settle() gives up after a bound, so a rule that
// ping-pongs fails the test instead of hanging it.
#include "model/ChangeSink.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/LinkStatus.h"
#include "model/Model.h"
#include "model/OfflineCoupling.h"

#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <memory>

namespace
{
    struct CouplingQueue : ChangeSink
    {
        std::deque<ChangeRecord> pending;

        CouplingQueue() { setChangeSink (this); }
        ~CouplingQueue() override { setChangeSink (nullptr); }

        void postRecord (const ChangeRecord& r, bool) override { pending.push_back (r); }

        /** Feeds records to handle until none remain; returns how many were handled. */
        template <typename Handler>
        int settle (Handler&& handle)
        {
            constexpr int bound = 100000;
            int handled = 0;
            while (! pending.empty() && handled < bound)
            {
                const ChangeRecord r = pending.front();
                pending.pop_front();
                handle (r);
                ++handled;
            }
            EXPECT_TRUE (pending.empty()) << "coupling did not come to rest";
            return handled;
        }
    };

    struct TestLinkStatus : LinkStatus
    {
        bool connected = false;
        int model = 1;
        bool isConnected() const override { return connected; }
        int modelIndex() const override { return model; }
    };

    class CouplingTest : public ::testing::Test
    {
    protected:
        static constexpr int modelIndex = 1;

        std::unique_ptr<Croot> root { new Croot() };
        CouplingQueue queue;
        OfflineCoupling coupling { *root, modelIndex };

        void SetUp() override
        {
            // Factory state: link configuration all ON, every link and mute group OFF.
            loadFactoryDefaults (*root, modelIndex);
            settle();
        }

        int settle()
        {
            return queue.settle ([this] (const ChangeRecord& r) { coupling.apply (r); });
        }

        Cchannel& strip (int s) { return *root->strips[s]; }
        Cparam* soloSwitch (int n) { return root->state->soloSwitches[n]; }
        Cparam* headampGain (int number) { return root->headamps[number - 1]->gain; }
        Cparam* sendLevel (int s, int send) { return strip (s).mix->sends[send]->level; }
        Cparam* muteMask (int s) { return strip (s).grp->mute; }
        int stepOf (const char* address) { return root->findNode (address + 1)->asParam()->getStep(); }
    };
}

TEST_F (CouplingTest, LinkingAChannelPairCopiesAllButTheIndependentValuesAndPansThePair)
{
    Cchannel& ch1 = strip (0);
    Cchannel& ch2 = strip (1);

    ch1.config->color->setStep (5);
    ch1.gate->thr->setStep (40);
    ch1.gate->filter->f->setStep (150);
    ch1.dyn->ratio->setStep (8);
    ch1.insert->on->setStep (1);
    ch1.eq->bands[1]->g->setStep (90);
    ch1.mix->fader->setStep (700);
    ch1.mix->sends[0]->level->setStep (120);
    ch1.mix->sends[8]->tap->setStep (2);
    ch1.grp->dca->setStep (6);
    ch1.automix->weight->setStep (30);
    ch1.preamp->hpf->setStep (60);
    headampGain (1)->setStep (100);
    root->headamps[0]->phantom->setStep (1);

    // What a link never copies: name, sources, key sources, insert selection, pans.
    ch1.config->name->parseValue ("Vox L");
    ch2.config->name->parseValue ("Vox R");
    ch2.config->insrc->parseValue ("In03");
    ch2.config->rtnsrc->parseValue ("U09");
    ch1.gate->keysrc->parseValue ("Ch05");
    ch1.dyn->keysrc->parseValue ("Bus2");
    ch1.insert->sel->parseValue ("Fx2A");
    settle();

    root->config->chlink[0]->setStep (1);
    settle();

    const struct { const char* address; int expected; } copied[] = {
        { "/ch/02/config/color", 5 },
        { "/ch/02/gate/thr", 40 },
        { "/ch/02/gate/filter/f", 150 },
        { "/ch/02/dyn/ratio", 8 },
        { "/ch/02/insert/on", 1 },
        { "/ch/02/eq/2/g", 90 },
        { "/ch/02/mix/fader", 700 },
        { "/ch/02/mix/01/level", 120 },
        { "/ch/02/mix/09/tap", 2 },
        { "/ch/02/grp/dca", 6 },
        { "/ch/02/automix/weight", 30 },
        { "/ch/02/preamp/hpf", 60 },
        // Channel 2 is fed by headamp 03 (source In03): it takes headamp 01's gain and phantom.
        { "/headamp/03/gain", 100 },
        { "/headamp/03/phantom", 1 },
        // Hard left and hard right, on the channel and on the pans of sends 01, 03, 05.
        { "/ch/01/mix/pan", 0 }, { "/ch/02/mix/pan", 100 },
        { "/ch/01/mix/01/pan", 0 }, { "/ch/02/mix/01/pan", 100 },
        { "/ch/01/mix/03/pan", 0 }, { "/ch/02/mix/03/pan", 100 },
        { "/ch/01/mix/05/pan", 0 }, { "/ch/02/mix/05/pan", 100 },
        // Independent on a linked pair.
        { "/ch/02/config/insrc", 2 },
        { "/ch/02/config/rtnsrc", 8 },
        { "/ch/02/gate/keysrc", 0 },
        { "/ch/02/dyn/keysrc", 0 },
        { "/ch/02/insert/sel", 0 },
    };

    for (const auto& c : copied)
        EXPECT_EQ (stepOf (c.address), c.expected) << c.address;

    EXPECT_EQ (ch2.config->name->getString(), "Vox R");
    EXPECT_NE (headampGain (2)->getStep(), 100) << "headamp 02 feeds neither channel";

    // Unlinking changes no value: only the switch itself is reported.
    root->config->chlink[0]->setStep (0);
    EXPECT_EQ (settle(), 1);
    EXPECT_EQ (ch2.gate->thr->getStep(), 40);
}

TEST_F (CouplingTest, EveryLinkPairCouplesItsStripsOffline)
{
    const struct { const char* linkSwitch; int first; } pairs[] = {
        { "/config/chlink/1-2", 0 },   { "/config/chlink/3-4", 2 },   { "/config/chlink/5-6", 4 },
        { "/config/chlink/7-8", 6 },   { "/config/chlink/9-10", 8 },  { "/config/chlink/11-12", 10 },
        { "/config/chlink/13-14", 12 }, { "/config/chlink/15-16", 14 },
        { "/config/buslink/1-2", 21 }, { "/config/buslink/3-4", 23 }, { "/config/buslink/5-6", 25 },
    };

    for (int row = 0; row < (int) std::size (pairs); ++row)
    {
        const auto& pair = pairs[row];
        const bool busPair = pair.first >= Cchannel::firstBus;

        // A tree of its own per pair, so earlier links cannot mirror into this one.
        std::unique_ptr<Croot> tree { new Croot() };
        OfflineCoupling rowCoupling { *tree, modelIndex };
        auto settleRow = [&] { queue.settle ([&] (const ChangeRecord& r) { rowCoupling.apply (r); }); };
        loadFactoryDefaults (*tree, modelIndex);
        settleRow();

        Cchannel& a = *tree->strips[pair.first];
        Cchannel& b = *tree->strips[pair.first + 1];

        // Values that differ per pair and between the two strips.
        a.mix->fader->setStep (600 + 20 * row);
        b.mix->fader->setStep (100);
        a.eq->bands[1]->g->setStep (70 + row);
        b.eq->bands[1]->g->setStep (10);
        a.dyn->thr->setStep (30 + row);
        b.dyn->thr->setStep (5);

        // Bus n of the pair is send n - 1 (0-based) of every input channel.
        const int fromSend = pair.first - Cchannel::firstBus;
        if (busPair)
        {
            for (int c = 0; c < Cchannel::numInputs; ++c)
            {
                Cchsend& from = *tree->strips[c]->mix->sends[fromSend];
                from.level->setStep (20 + 8 * row + c);
                from.tap->parseValue ("PRE");
                from.grpon->setStep (1);
            }
        }
        settleRow();

        tree->findNode (pair.linkSwitch + 1)->asParam()->setStep (1);
        settleRow();

        EXPECT_EQ (b.mix->fader->getStep(), 600 + 20 * row) << pair.linkSwitch;
        EXPECT_EQ (b.eq->bands[1]->g->getStep(), 70 + row) << pair.linkSwitch;
        EXPECT_EQ (b.dyn->thr->getStep(), 30 + row) << pair.linkSwitch;

        EXPECT_FLOAT_EQ (a.mix->pan->getValue(), -100.0f) << pair.linkSwitch;
        EXPECT_FLOAT_EQ (b.mix->pan->getValue(), 100.0f) << pair.linkSwitch;
        if (! busPair)
        {
            for (int send : { 0, 2, 4 })
            {
                EXPECT_FLOAT_EQ (a.mix->sends[send]->pan->getValue(), -100.0f) << pair.linkSwitch << " send " << send + 1;
                EXPECT_FLOAT_EQ (b.mix->sends[send]->pan->getValue(), 100.0f) << pair.linkSwitch << " send " << send + 1;
            }
        }
        else
        {
            for (int c = 0; c < Cchannel::numInputs; ++c)
            {
                const Cchsend& to = *tree->strips[c]->mix->sends[fromSend + 1];
                EXPECT_EQ (to.level->getStep(), 20 + 8 * row + c) << pair.linkSwitch << " channel " << c + 1;
                EXPECT_EQ (to.tap->getString(), "PRE") << pair.linkSwitch << " channel " << c + 1;
                EXPECT_EQ (to.grpon->getStep(), 1) << pair.linkSwitch << " channel " << c + 1;
            }
        }
    }
}

TEST_F (CouplingTest, ALinkSectionSwitchedOnLaterCopiesFirstStripToPartnerOnly)
{
    root->config->linkEq->setStep (0);
    root->config->chlink[1]->setStep (1);     // channels 3-4
    root->config->buslink[0]->setStep (1);    // buses 1-2
    settle();

    // With "eq" OFF the changes stay on the strip that was changed.
    strip (2).eq->bands[0]->g->setStep (100);
    strip (3).eq->bands[0]->g->setStep (20);
    strip (3).eq->bands[3]->q->setStep (10);
    strip (21).geq->bands[5]->setStep (50);
    strip (21).eq->bands[4]->type->setStep (1);
    settle();

    EXPECT_EQ (strip (3).eq->bands[0]->g->getStep(), 20);
    EXPECT_EQ (strip (2).eq->bands[0]->g->getStep(), 100);
    EXPECT_NE (strip (22).geq->bands[5]->getStep(), 50);

    root->config->linkEq->setStep (1);
    settle();

    // The first strip wins; nothing flows back from the partner.
    EXPECT_EQ (strip (3).eq->bands[0]->g->getStep(), 100);
    EXPECT_EQ (strip (2).eq->bands[0]->g->getStep(), 100);
    EXPECT_EQ (strip (3).eq->bands[3]->q->getStep(), strip (2).eq->bands[3]->q->getStep());
    EXPECT_EQ (strip (22).geq->bands[5]->getStep(), 50);
    EXPECT_EQ (strip (22).eq->bands[4]->type->getStep(), 1);

    // Unlinked pairs are left alone.
    strip (4).eq->bands[0]->g->setStep (7);
    settle();
    root->config->linkEq->setStep (0);
    root->config->linkEq->setStep (1);
    settle();
    EXPECT_NE (strip (5).eq->bands[0]->g->getStep(), 7);
}

TEST_F (CouplingTest, SectionSwitchesDecideWhatALinkedChangeMirrors)
{
    root->config->chlink[0]->setStep (1);
    settle();

    struct Case { Cparam* linkSwitch; Cparam* changed; Cparam* partner; };
    const Case cases[] = {
        { root->config->linkPreamp, strip (0).preamp->hpf, strip (1).preamp->hpf },
        { root->config->linkEq, strip (0).eq->bands[2]->f, strip (1).eq->bands[2]->f },
        { root->config->linkDyn, strip (0).gate->range, strip (1).gate->range },
        { root->config->linkDyn, strip (0).dyn->filter->on, strip (1).dyn->filter->on },   // reported as the dynamics group
        { root->config->linkDyn, strip (0).insert->on, strip (1).insert->on },
        { root->config->linkFdrmute, strip (0).mix->on, strip (1).mix->on },
        { root->config->linkFdrmute, strip (0).grp->mute, strip (1).grp->mute },
    };

    for (const auto& c : cases)
    {
        c.linkSwitch->setStep (0);
        settle();
        const int before = c.partner->getStep();
        c.changed->setStep (before == 0 ? 1 : 0);
        settle();
        EXPECT_EQ (c.partner->getStep(), before) << c.changed->getPath() << " mirrored with its section OFF";

        c.linkSwitch->setStep (1);
        c.changed->setStep (before);
        settle();
        c.changed->setStep (before == 0 ? 1 : 0);
        settle();
        EXPECT_EQ (c.partner->getStep(), before == 0 ? 1 : 0) << c.changed->getPath();
    }

    // Configuration, sends and automix follow whatever the sections say.
    for (Cparam* p : { root->config->linkPreamp, root->config->linkEq, root->config->linkDyn, root->config->linkFdrmute })
        p->setStep (0);
    strip (1).config->color->setStep (9);
    strip (1).mix->sends[6]->grpon->setStep (1);
    strip (1).automix->group->setStep (2);
    settle();
    EXPECT_EQ (strip (0).config->color->getStep(), 9);
    EXPECT_EQ (strip (0).mix->sends[6]->grpon->getStep(), 1);
    EXPECT_EQ (strip (0).automix->group->getStep(), 2);
}

TEST_F (CouplingTest, LinkingBusesCopiesTheSendsOfEveryInputAndLaterMirrorsReturnSends)
{
    for (int c = 0; c < Cchannel::numInputs; ++c)
    {
        sendLevel (c, 2)->setStep (10 + c);
        strip (c).mix->sends[2]->tap->parseValue ("PRE");
        strip (c).mix->sends[2]->grpon->setStep (c % 2);
    }
    sendLevel (16, 2)->setStep (99);   // aux return, send 03
    settle();

    root->config->buslink[1]->setStep (1);   // buses 3-4
    settle();

    for (int c = 0; c < Cchannel::numInputs; ++c)
    {
        const Cchsend& send04 = *strip (c).mix->sends[3];
        EXPECT_EQ (send04.level->getStep(), 10 + c) << "channel " << c + 1;
        EXPECT_EQ (send04.tap->getString(), "PRE") << "channel " << c + 1;
        EXPECT_EQ (send04.grpon->getStep(), c % 2) << "channel " << c + 1;
    }

    EXPECT_EQ (sendLevel (16, 3)->getStep(), 0) << "returns are not copied at link time";

    sendLevel (16, 2)->setStep (77);
    strip (17).mix->sends[2]->tap->parseValue ("IN");
    settle();
    EXPECT_EQ (sendLevel (16, 3)->getStep(), 77);
    EXPECT_EQ (strip (17).mix->sends[3]->tap->getString(), "IN");

    // The even send of a linked bus pair mirrors back to the odd one.
    sendLevel (18, 3)->setStep (55);
    settle();
    EXPECT_EQ (sendLevel (18, 2)->getStep(), 55);

    // Send 07 feeds an effect send, which has no link.
    sendLevel (16, 6)->setStep (33);
    settle();
    EXPECT_EQ (sendLevel (16, 7)->getStep(), 0);
}

TEST_F (CouplingTest, TheSoloIndicatorFollowsTheStripSoloSwitches)
{
    // Strip s uses switch s (strips 0-20) or s + 18 (strips 21-31); the others are not strips.
    const struct { int switchIndex; bool makesSolo; } cases[] = {
        { 0, true }, { 15, true }, { 16, true }, { 20, true },
        { 39, true }, { 44, true }, { 45, true }, { 48, true }, { 49, true },
        { 21, false }, { 30, false }, { 38, false }, { 50, false }, { 53, false },
    };

    for (const auto& c : cases)
    {
        soloSwitch (c.switchIndex)->setStep (1);
        settle();
        EXPECT_EQ (root->state->solo->getStep(), c.makesSolo ? 1 : 0) << "switch " << c.switchIndex;

        soloSwitch (c.switchIndex)->setStep (0);
        settle();
        EXPECT_EQ (root->state->solo->getStep(), 0) << "switch " << c.switchIndex;
    }

    soloSwitch (3)->setStep (1);
    settle();
    root->state->solo->setStep (0);   // a strip solo is still ON
    settle();
    EXPECT_EQ (root->state->solo->getStep(), 1);
}

TEST_F (CouplingTest, SoloSwitchesOfALinkedPairMoveTogether)
{
    root->config->chlink[0]->setStep (1);
    root->config->buslink[1]->setStep (1);   // buses 3-4: switches 41, 42
    settle();

    soloSwitch (0)->setStep (1);
    soloSwitch (42)->setStep (1);
    settle();
    EXPECT_EQ (soloSwitch (1)->getStep(), 1);
    EXPECT_EQ (soloSwitch (41)->getStep(), 1);

    soloSwitch (1)->setStep (0);
    settle();
    EXPECT_EQ (soloSwitch (0)->getStep(), 0);

    // Linking a pair whose second strip is soloed solos the first too.
    soloSwitch (5)->setStep (1);
    settle();
    root->config->chlink[2]->setStep (1);   // channels 5-6
    settle();
    EXPECT_EQ (soloSwitch (4)->getStep(), 1);
    EXPECT_EQ (root->state->solo->getStep(), 1);

    // Unlinked strips keep their own solo.
    soloSwitch (6)->setStep (1);
    settle();
    EXPECT_EQ (soloSwitch (7)->getStep(), 0);
}

TEST_F (CouplingTest, MuteGroupsMuteTheirMembersAndReleaseOnlyThoseNoOtherGroupHolds)
{
    const struct { int strip; int mask; } members[] = {
        { 0, 0b0001 }, { 1, 0b0011 }, { 2, 0b0010 }, { 16, 0b0001 }, { 21, 0b0101 }, { 27, 0b0001 }, { 30, 0b1000 },
    };
    for (const auto& m : members)
        muteMask (m.strip)->setStep (m.mask);
    settle();

    auto isMuted = [this] (int s) { return strip (s).mix->on->getStep() == 0; };

    root->config->mute[0]->setStep (1);
    settle();
    for (int s : { 0, 1, 16, 21, 27 })
        EXPECT_TRUE (isMuted (s)) << "strip " << s;
    for (int s : { 2, 3, 30 })
        EXPECT_FALSE (isMuted (s)) << "strip " << s;

    root->config->mute[1]->setStep (1);
    root->config->mute[2]->setStep (1);
    settle();
    EXPECT_TRUE (isMuted (2));

    root->config->mute[0]->setStep (0);
    settle();
    for (int s : { 0, 16, 27 })
        EXPECT_FALSE (isMuted (s)) << "strip " << s;
    EXPECT_TRUE (isMuted (1)) << "still held by group 2";
    EXPECT_TRUE (isMuted (21)) << "still held by group 3";

    // The main strip has no group assignment and is never touched.
    EXPECT_FALSE (isMuted (Cchannel::mainStrip));

    // With hard mute the mixer mutes by itself: the channel switches stay as they are.
    root->prefs->hardmute->setStep (1);
    root->config->mute[3]->setStep (1);
    root->config->mute[1]->setStep (0);
    settle();
    EXPECT_FALSE (isMuted (30));
    EXPECT_TRUE (isMuted (2));
}

TEST_F (CouplingTest, HeadampsOfALinkedPairFollowEachOtherOnlyWhereBothSourcesHaveOne)
{
    // Family 2: sources In01-In08 on headamps 01-08, In09-In16 on 17-24 (no phantom).
    OfflineCoupling dk16 { *root, 2 };
    auto settleDk16 = [&] { return queue.settle ([&] (const ChangeRecord& r) { dk16.apply (r); }); };

    strip (1).config->insrc->parseValue ("In09");
    root->config->chlink[0]->setStep (1);
    settleDk16();

    headampGain (1)->setStep (50);
    settleDk16();
    EXPECT_EQ (headampGain (17)->getStep(), 50);

    headampGain (17)->setStep (40);
    settleDk16();
    EXPECT_EQ (headampGain (1)->getStep(), 40);

    root->headamps[0]->phantom->setStep (1);
    EXPECT_EQ (settleDk16(), 1) << "headamp 17 has no phantom switch to follow";

    // A partner fed by "L" has no headamp: a gain change stays where it was made.
    strip (1).config->insrc->parseValue ("L");
    settleDk16();

    int before[Cheadamp::numHeadamps];
    for (int h = 0; h < Cheadamp::numHeadamps; ++h)
        before[h] = headampGain (h + 1)->getStep();

    headampGain (1)->setStep (90);
    EXPECT_EQ (settleDk16(), 1);
    for (int h = 1; h < Cheadamp::numHeadamps; ++h)
        EXPECT_EQ (headampGain (h + 1)->getStep(), before[h]) << "headamp " << h + 1;

    // With "preamp" OFF headamps are independent.
    strip (1).config->insrc->parseValue ("In02");
    root->config->linkPreamp->setStep (0);
    settleDk16();
    headampGain (1)->setStep (70);
    settleDk16();
    EXPECT_NE (headampGain (2)->getStep(), 70);
}

TEST_F (CouplingTest, MirroringStopsAfterOneExchange)
{
    root->config->chlink[0]->setStep (1);
    root->config->buslink[0]->setStep (1);
    settle();

    // The changed value, the partner's copy, and the partner's record finding channel 1 equal.
    strip (0).gate->thr->setStep (33);
    EXPECT_EQ (settle(), 2);
    EXPECT_EQ (strip (1).gate->thr->getStep(), 33);

    strip (1).eq->bands[2]->g->setStep (11);
    EXPECT_EQ (settle(), 2);
    EXPECT_EQ (strip (0).eq->bands[2]->g->getStep(), 11);

    // Two links at once (channels 1-2 and buses 1-2) couple one send in four places and come to rest.
    sendLevel (0, 0)->setStep (140);
    settle();
    for (int s : { 0, 1 })
        for (int send : { 0, 1 })
            EXPECT_EQ (sendLevel (s, send)->getStep(), 140) << "strip " << s << " send " << send;
}

TEST_F (CouplingTest, RecordsThatAreNotLocalChangesOfThisTreeAreIgnored)
{
    root->config->chlink[0]->setStep (1);
    settle();
    root->config->chlink[0]->setStep (0);
    settle();

    // A received value ('I') is the mixer's own report: never coupled again.
    strip (0).gate->thr->setStep (12);
    root->config->chlink[0]->setStep (1);
    queue.pending.clear();
    coupling.apply (ChangeRecord::make ('I', NodeKind::linkPairs, 0, root->config->chlink[0]));
    EXPECT_NE (strip (1).gate->thr->getStep(), 12);

    // A record of another tree names parameters that are not ours.
    Croot other;
    other.config->chlink[0]->setStep (1);
    other.strips[0]->gate->thr->setStep (77);
    queue.pending.clear();
    const int partnerBefore = strip (1).gate->thr->getStep();
    coupling.apply (ChangeRecord::make ('N', NodeKind::linkPairs, 0, other.config->chlink[0]));
    coupling.apply (ChangeRecord::make ('N', NodeKind::gate, 0, other.strips[0]->gate->thr));
    EXPECT_EQ (strip (1).gate->thr->getStep(), partnerBefore);
    EXPECT_TRUE (queue.pending.empty());
}

//==============================================================================
TEST (EditorCoupling, RunsOnTheProcessTreeOnlyWhileNoMixerIsConnected)
{
    buildModel();
    Croot& root = *getMixerRoot();

    TestLinkStatus link;
    setLinkStatus (&link);
    CouplingQueue queue;
    auto settle = [&] { queue.settle ([] (const ChangeRecord& r) { applyOfflineCoupling (r); }); };

    loadFactoryDefaults();
    settle();

    link.connected = true;
    root.strips[0]->gate->thr->setStep (21);
    root.config->chlink[0]->setStep (1);
    settle();
    EXPECT_NE (root.strips[1]->gate->thr->getStep(), 21) << "the mixer couples while connected";

    link.connected = false;
    root.config->chlink[0]->setStep (0);
    root.config->chlink[0]->setStep (1);
    settle();
    EXPECT_EQ (root.strips[1]->gate->thr->getStep(), 21);

    root.config->chlink[0]->setStep (0);
    settle();
    setLinkStatus (nullptr);
}
