/*
 * Tests for the node tree built by the test fixture Tree. They cover paths composed from child
 * names, lookup by absolute and relative path, change records posted to a RecordingSink, and
 * copying values between channel strips. Each test builds a fresh Tree. Tests that declare a
 * RecordingSink read the records it gathers while it exists. Posting with no sink must still be
 * harmless.
 */
#include "tests/support/SmallTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace testtree;

TEST (NodeTree, PathsAreComposedFromNames)
{
    Tree t;
    EXPECT_STREQ (t.root->getPath(), "/");
    EXPECT_STREQ (t.ch01.strip->getPath(), "/ch/01");
    EXPECT_STREQ (t.ch01.gateFilter->getPath(), "/ch/01/gate/filter");
    EXPECT_STREQ (t.bus2.fader->getPath(), "/bus/2/mix/fader");
    EXPECT_EQ (t.ch01.thr->getPathLength(), (int) std::strlen ("/ch/01/gate/thr"));

    // A root named without a leading slash gives child paths without one. composePaths runs after
    // addChild so the new child's path is built.
    Cnode local ("local", NodeKind::local);
    auto* setup = local.addChild (new Cnode ("setup", NodeKind::local));
    local.composePaths();
    EXPECT_STREQ (setup->getPath(), "local/setup");
}

TEST (NodeTree, LookupTable)
{
    Tree t;
    struct Case { const char* path; Cnode* expected; };
    // Empty and "/" both give the root, and a trailing slash is accepted. A space ends the path,
    // so " extra" is ignored. Names must match exactly, including case and zero padding: "ch/1" is
    // not "ch/01". Numbers the tree lacks, such as strip 17, give null.
    const Case cases[] = {
        { "", t.root.get() },                    { "/", t.root.get() },
        { "ch/01/", t.ch01.strip },              { "ch/01", t.ch01.strip },
        { "ch/01/gate/thr", t.ch01.thr },        { "ch/01/gate/thr extra", t.ch01.thr },
        { "ch/1", nullptr },                     { "ch/17", nullptr },
        { "ch/01/gate/thrx", nullptr },          { "CH/01", nullptr },
        { "bus/2/mix/fader", t.bus2.fader },
    };

    for (const auto& c : cases)
        EXPECT_EQ (t.root->findNode (c.path), c.expected) << "'" << c.path << "'";

    // With a length of 5, only "ch/01" of the string is read.
    EXPECT_EQ (t.root->findNode ("ch/01/gate/thr", 5), t.root->findNode ("ch/01")) << "length bounds the path";
}

TEST (NodeTree, RelativeLookup)
{
    Tree t;
    // From the gate, "." climbs one level to the strip, and a following name continues from there
    // into a sibling group.
    EXPECT_EQ (t.ch01.gate->findNode ("."), t.ch01.strip);
    EXPECT_EQ (t.ch01.gate->findNode ("./mix"), t.ch01.mix);
    EXPECT_EQ (t.ch01.gate->findNode ("./mix/fader"), t.ch01.fader);
    // From the gate filter, two dots climb two levels: filter, then gate, then the strip.
    EXPECT_EQ (t.ch01.gateFilter->findNode ("../"), t.ch01.strip);
    EXPECT_EQ (t.root->findNode ("."), nullptr) << "the root has no parent: '.' is then just an unknown name";
}

TEST (NodeTree, FirstAssignmentPostsThenOnlyChanges)
{
    Tree t;
    RecordingSink sink;

    // The first assignment posts even though it equals the initial step, because the parameter is
    // not yet valid. The repeated 0 posts nothing, and 5 posts again.
    t.ch01.thr->setStep (0);
    ASSERT_EQ (sink.records.size(), 1u);
    t.ch01.thr->setStep (0);
    EXPECT_EQ (sink.records.size(), 1u);
    t.ch01.thr->setStep (5);
    EXPECT_EQ (sink.records.size(), 2u);

    // Fader steps are clamped to 0..1023 in both directions.
    t.ch01.fader->setStep (5000);
    EXPECT_EQ (t.ch01.fader->getStep(), 1023);
    t.ch01.fader->setStep (-3);
    EXPECT_EQ (t.ch01.fader->getStep(), 0);
}

TEST (NodeTree, ChangeRecordWalk)
{
    Tree t;
    RecordingSink sink;

    auto ch3thr = t.ch02.thr;   // strip index 1
    ch3thr->setStep (10);
    ASSERT_EQ (sink.records.size(), 1u);
    // A local change has code 'N', the kind of the group that reports it, the strip index (1 for
    // ch02) and the parameter itself.
    EXPECT_EQ (sink.records[0], ChangeRecord::make ('N', NodeKind::gate, 1, ch3thr));

    // Side-chain filters are transparent: the dynamics group reports the change.
    auto* busFilterOn = t.bus2.dyn->findNode ("filter/on")->asParam();
    busFilterOn->setStep (1);
    EXPECT_EQ (sink.records.back(), ChangeRecord::make ('N', NodeKind::dynamics, 22, busFilterOn));

    // A node with its own code reports itself; received values turn 'N' into 'I'.
    t.link12->setStep (1);
    EXPECT_EQ (sink.records.back(), ChangeRecord::make ('N', NodeKind::linkPairs, 0, t.link12));
    t.link12->receiveStep (0);
    EXPECT_EQ (sink.records.back(), ChangeRecord::make ('I', NodeKind::linkPairs, 0, t.link12));

    // receiveStep marks the record 'I', here reported by the fader's mix group on strip 0.
    t.ch01.fader->receiveStep (700);
    EXPECT_EQ (sink.records.back(), ChangeRecord::make ('I', NodeKind::mix, 0, t.ch01.fader));
}

TEST (NodeTree, WithoutSinkPostingDoesNothing)
{
    Tree t;
    // No RecordingSink exists in this test.
    t.ch01.fader->setStep (100);   // must not crash
    EXPECT_TRUE (t.ch01.fader->isValid());
}

TEST (NodeTree, CopyValuesFromCopiesEverything)
{
    Tree t;
    t.ch01.name->parseValue ("Kick");
    t.ch01.thr->setStep (33);
    t.ch01.pan->setStep (10);
    t.ch01.gateFilter->findNode ("f")->asParam()->setStep (150);

    // The copy reaches strings, steps and parameters nested two groups deep, such as the gate
    // filter's "f".
    t.ch02.strip->copyValuesFrom (*t.ch01.strip);
    EXPECT_EQ (t.ch02.name->getString(), "Kick");
    EXPECT_EQ (t.ch02.thr->getStep(), 33);
    EXPECT_EQ (t.ch02.pan->getStep(), 10);
    EXPECT_EQ (t.ch02.gateFilter->findNode ("f")->asParam()->getStep(), 150);
}

namespace
{
    // Reports EQ, EQ band and graphic EQ kinds as not linked, which copyLinkedFrom honours below.
    bool eqOffQuery (int32_t kind)
    {
        return kind != NodeKind::eq && kind != NodeKind::eqBand && kind != NodeKind::geq;
    }
}

TEST (NodeTree, CopyLinkedFromHonoursNoCopyAndLinkSections)
{
    Tree t;
    // The query is global. It is reset to nullptr right after the copy so later tests see no link
    // query.
    setLinkSectionQuery (eqOffQuery);

    t.ch01.name->parseValue ("Left");
    t.ch01.pan->setStep (0);
    t.ch01.thr->setStep (40);
    t.ch01.eq->findNode ("1/g")->asParam()->setStep (90);
    t.ch01.gateFilter->findNode ("type")->asParam()->setStep (3);
    t.ch02.eq->findNode ("1/g")->asParam()->setStep (60);
    t.ch02.pan->setStep (50);

    // Name and pan are not copied, the gate threshold is copied, the EQ is skipped because the
    // query says so, and the side-chain filter is copied regardless.
    t.ch02.strip->copyLinkedFrom (*t.ch01.strip);
    setLinkSectionQuery (nullptr);

    EXPECT_EQ (t.ch02.name->getString(), "") << "names stay independent";
    EXPECT_EQ (t.ch02.pan->getStep(), 50) << "pans stay independent";
    EXPECT_EQ (t.ch02.thr->getStep(), 40);
    EXPECT_EQ (t.ch02.eq->findNode ("1/g")->asParam()->getStep(), 60) << "eq OFF leaves the bands";
    EXPECT_EQ (t.ch02.gateFilter->findNode ("type")->asParam()->getStep(), 3) << "side-chain filters are always copied";
}

TEST (NodeTree, NudgeAndToggle)
{
    Tree t;
    t.ch01.fader->setStep (1020);
    // Nudges clamp: 1020 + 10 stops at 1023, and a near-INT_MIN nudge stops at 0 rather than
    // wrapping.
    t.ch01.fader->nudge (10);
    EXPECT_EQ (t.ch01.fader->getStep(), 1023);
    t.ch01.fader->nudge (-2147483647);
    EXPECT_EQ (t.ch01.fader->getStep(), 0);

    auto* on = t.ch01.mix->findNode ("on")->asParam();
    // On a two-position switch, toggle flips between 0 and 1.
    on->toggle();
    EXPECT_EQ (on->getStep(), 1);
    on->toggle();
    EXPECT_EQ (on->getStep(), 0);
}

TEST (NodeTree, ReceivedTokensPostReceivedRecords)
{
    Tree t;
    RecordingSink sink;
    // The token is read with an explicit length of 3. "-10" dB on the fader law is step 512.
    EXPECT_TRUE (t.ch01.fader->receiveValue ("-10", 3));
    EXPECT_EQ (t.ch01.fader->getStep(), 512);
    ASSERT_EQ (sink.records.size(), 1u);
    EXPECT_EQ (sink.records[0].code, 'I');

    EXPECT_TRUE (t.ch01.name->receiveValue ("Bass", 4));
    EXPECT_EQ (sink.records.back().code, 'I');
}

TEST (NodeTree, InitialStepIsNotAnAssignment)
{
    Tree t;
    RecordingSink sink;
    // setInitialStep clamps like an assignment (5000 becomes 1023) but leaves the parameter
    // invalid and posts nothing.
    t.ch01.fader->setInitialStep (5000);
    EXPECT_EQ (t.ch01.fader->getStep(), 1023);
    EXPECT_FALSE (t.ch01.fader->isValid());
    EXPECT_TRUE (sink.records.empty());
    t.ch01.fader->setStep (1023);
    EXPECT_EQ (sink.records.size(), 1u) << "the first real assignment still counts as a change";
}
