// The undo history: what makes one step, what is never recorded, the bound,
// clearing, text jobs holding their step across threads, and undo skipping
// what someone else changed since.
#include "tests/support/NodeTextSupport.h"

#include "model/ChangeHistory.h"
#include "model/Cfxunit.h"
#include "model/FxCatalogue.h"
#include "model/ScopedPostingMuted.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

using namespace nodetext;

namespace
{
    void setName (Cparam* p, const char* text) { p->setString (text, (int) std::strlen (text)); }

    class ChangeHistoryTest : public ::testing::Test
    {
    protected:
        MixerTree tree;
        RecordingSink sink;
        ChangeHistory history { 500, 100000 };
        int implicitSteps = 0;

        Cparam* fader1 = tree.param ("/ch/01/mix/fader");
        Cparam* fader2 = tree.param ("/ch/02/mix/fader");
        Cparam* name2 = tree.param ("/ch/02/config/name");

        void SetUp() override
        {
            setChangeHistory (&history);
            history.setImplicitStepHandler ([this] { ++implicitSteps; });
        }

        void TearDown() override { setChangeHistory (nullptr); }

        /** One gesture that sets p to s. */
        void gesture (Cparam* p, int s)
        {
            const ChangeHistory::Gesture g (&history);
            p->setStep (s);
        }
    };
}

TEST_F (ChangeHistoryTest, AGestureIsOneStepAndUndoRedoWalkIt)
{
    fader1->setStep (100);
    setName (name2, "Vox");
    history.endImplicitStep();
    history.clear();
    implicitSteps = 0;

    {
        const ChangeHistory::Gesture drag (&history);
        for (int s = 110; s <= 300; s += 10)   // a drag: many values, one step
            fader1->setStep (s);
        setName (name2, "Lead");
    }

    ASSERT_EQ (history.getNumUndoSteps(), 1);
    EXPECT_EQ (history.getNewestStepSize(), 2);
    EXPECT_EQ (implicitSteps, 0);

    sink.records.clear();
    ASSERT_TRUE (history.undo());
    EXPECT_EQ (fader1->getStep(), 100);
    EXPECT_EQ (name2->getString(), "Vox");
    EXPECT_EQ (sink.count ('N'), 2);   // local changes: a connected mixer gets them
    EXPECT_EQ (history.getNumUndoSteps(), 0);
    EXPECT_FALSE (history.undo());

    ASSERT_TRUE (history.redo());
    EXPECT_EQ (fader1->getStep(), 300);
    EXPECT_EQ (name2->getString(), "Lead");
    EXPECT_FALSE (history.redo());

    // The undo and redo themselves were not recorded.
    EXPECT_EQ (history.getNumUndoSteps(), 1);
}

TEST_F (ChangeHistoryTest, AnEffectTypeUndoneBringsBackTheEarlierEffectWithItsValues)
{
    auto typeValue = [] (const char* code)
    {
        for (int v = 0; v < numFxTypes; ++v)
            if (std::string (fxTypeCodesByValue()[v]) == code)
                return v;
        return -1;
    };
    auto steps = [] (const Cfxunit& fx)
    {
        std::vector<int> s;
        for (int k = 1; k <= Cfxunit::numParams; ++k)
            s.push_back (fx.getParam (k)->getStep());
        return s;
    };

    // Offline: a stereo delay with its time and feedback tuned.
    Cfxunit& fx = *tree.root->fxunits[1];
    fx.type->setStep (typeValue ("DLY"));
    fx.getParam (2)->setValue (740.0f);
    fx.getParam (4)->setStep (fx.getParam (4)->getStep() + 7);
    history.endImplicitStep();
    history.clear();
    const auto tuned = steps (fx);

    gesture (fx.type, typeValue ("HALL"));
    const auto hall = steps (fx);
    ASSERT_NE (hall, tuned) << "the hall's defaults replaced the delay's values";
    ASSERT_EQ (history.getNumUndoSteps(), 1);

    ASSERT_TRUE (history.undo());
    EXPECT_EQ (fx.type->getStep(), typeValue ("DLY"));
    EXPECT_EQ (steps (fx), tuned) << "the delay as it was, not at its defaults";
    EXPECT_EQ (history.getLastSkipped(), 0);

    ASSERT_TRUE (history.redo());
    EXPECT_EQ (fx.type->getStep(), typeValue ("HALL"));
    EXPECT_EQ (steps (fx), hall);

    // A type that stays where it was keeps no parameter in the step.
    history.clear();
    gesture (fx.type, typeValue ("HALL"));
    EXPECT_EQ (history.getNumUndoSteps(), 0);
}

TEST_F (ChangeHistoryTest, ChangesOutsideAGestureGroupUntilTheEventEnds)
{
    fader1->setStep (10);
    fader2->setStep (20);
    EXPECT_EQ (implicitSteps, 1);          // the shell is asked once to end the step
    EXPECT_EQ (history.getNumUndoSteps(), 0);

    history.beginGesture();                 // a mouse press after the control's own: taken in
    fader2->setStep (30);
    history.endGesture();
    EXPECT_EQ (history.getNumUndoSteps(), 1);
    EXPECT_EQ (history.getNewestStepSize(), 2);

    fader1->setStep (40);
    history.endImplicitStep();
    fader1->setStep (50);
    history.endImplicitStep();
    EXPECT_EQ (history.getNumUndoSteps(), 3);
    EXPECT_EQ (implicitSteps, 3);

    // Nested gestures end with the outermost; extra ends do nothing.
    history.beginGesture();
    history.beginGesture();
    fader1->setStep (60);
    history.endGesture();
    fader2->setStep (70);
    history.endGesture();
    history.endGesture();
    EXPECT_EQ (history.getNumUndoSteps(), 4);
    EXPECT_EQ (history.getNewestStepSize(), 2);
}

TEST_F (ChangeHistoryTest, WhatIsNeverRecorded)
{
    struct Row { const char* what; std::function<void()> change; };
    const Row rows[] = {
        { "a received value", [this] { fader1->receiveStep (700); } },
        { "a received name", [this] { name2->receiveString ("Far", 3); } },
        { "a status switch", [this] { tree.param ("/-stat/solosw/01")->setStep (1); } },
        { "an editor preference", [this] { std::vector<Cparam*> prefs; collectParams (tree.localprefs, prefs); prefs.front()->nudge (1); } },
        { "another thread's change", [this] { std::thread ([this] { fader1->setStep (5); }).join(); } },
        { "a scratch tree's change (posting muted)", [this] { const ScopedPostingMuted muted; fader1->setStep (fader1->getStep() + 3); } },
        { "a value brought back", [this] { const ChangeHistory::Gesture g (&history); fader2->setStep (fader2->getStep() + 9); fader2->setStep (fader2->getStep() - 9); } },
        { "a received text job", [this] {
              const char* text = "/ch/01/mix ON -20\n";
              postTextJob (tree.root.get(), ownedCopy (text), (int) std::strlen (text), true, TextOrigin::received);
              processTextJob (static_cast<TextJob*> (sink.records.back().pointer)); } },
    };

    for (const auto& row : rows)
    {
        history.clear();
        row.change();
        history.endImplicitStep();
        EXPECT_EQ (history.getNumUndoSteps(), 0) << row.what;
    }

    // Parameters under a '-' group or outside the mixer tree, by address.
    std::vector<Cparam*> all;
    collectParams (tree.localprefs, all);
    ASSERT_FALSE (all.empty());
    for (auto* p : all)
        EXPECT_FALSE (ChangeHistory::isRecorded (*p)) << p->getPath();
    EXPECT_TRUE (ChangeHistory::isRecorded (*fader1));
}

TEST_F (ChangeHistoryTest, ALocalTextJobIsOneStepAppliedOnTheQueueThread)
{
    fader1->setStep (100);
    setName (name2, "Old");
    tree.param ("/ch/03/mix/on")->setStep (1);
    history.endImplicitStep();
    history.clear();

    // Posted inside a click; the queue thread applies it a line at a time,
    // after the click has long ended.
    TextJob* job = nullptr;
    {
        const ChangeHistory::Gesture click (&history);
        const char* text = "/ch/01/mix ON -10\n/ch/02/config \"New\" 1 YE 1\n/ch/03/mix OFF\n";
        postTextJob (tree.root.get(), ownedCopy (text), (int) std::strlen (text), true, TextOrigin::local);
        job = static_cast<TextJob*> (sink.records.back().pointer);
    }
    EXPECT_EQ (history.getNumUndoSteps(), 0);   // held open by the job

    fader2->setStep (fader2->getStep() + 1);    // a change of the user's meanwhile: a step of its own
    history.endImplicitStep();
    EXPECT_EQ (history.getNumUndoSteps(), 1);

    std::thread queue ([&]
    {
        for (;;)
        {
            const size_t before = sink.records.size();
            processTextJob (job);
            if (sink.records.size() == before || sink.records.back().pointer != job)
                break;   // freed: the last line ran
        }
    });
    queue.join();

    ASSERT_EQ (history.getNumUndoSteps(), 2);
    EXPECT_GE (history.getNewestStepSize(), 3);
    EXPECT_EQ (fader1->getStep(), tree.param ("/ch/01/mix/fader")->getStep());

    ASSERT_TRUE (history.undo());
    EXPECT_EQ (fader1->getStep(), 100);
    EXPECT_EQ (name2->getString(), "Old");
    EXPECT_EQ (tree.param ("/ch/03/mix/on")->getStep(), 1);
}

TEST_F (ChangeHistoryTest, UndoSkipsWhatSomeoneElseChangedSince)
{
    fader1->setStep (100);
    fader2->setStep (100);
    history.clear();

    {
        const ChangeHistory::Gesture g (&history);
        fader1->setStep (200);
        fader2->setStep (200);
    }
    fader2->receiveStep (900);    // another client moved it

    ASSERT_TRUE (history.undo());
    EXPECT_EQ (fader1->getStep(), 100);
    EXPECT_EQ (fader2->getStep(), 900);
    EXPECT_EQ (history.getLastApplied(), 1);
    EXPECT_EQ (history.getLastSkipped(), 1);

    // A value reported back a step away that reads the same is no change.
    gesture (fader1, 1000);
    fader1->receiveStep (1001);
    char a[32], b[32];
    fader1->formatStep (1000, a, 32);
    fader1->formatStep (1001, b, 32);
    ASSERT_STREQ (a, b);
    ASSERT_TRUE (history.undo());
    EXPECT_EQ (fader1->getStep(), 100);
}

TEST_F (ChangeHistoryTest, BoundedOldestFirstAndANewStepDropsRedo)
{
    ChangeHistory small (3, 100000);
    setChangeHistory (&small);

    for (int s = 1; s <= 5; ++s)
    {
        const ChangeHistory::Gesture g (&small);
        fader1->setStep (s * 10);
    }
    EXPECT_EQ (small.getNumUndoSteps(), 3);

    EXPECT_TRUE (small.undo());
    EXPECT_TRUE (small.undo());
    EXPECT_TRUE (small.undo());
    EXPECT_FALSE (small.undo());
    EXPECT_EQ (fader1->getStep(), 20);   // steps 1 and 2 were dropped
    EXPECT_EQ (small.getNumRedoSteps(), 3);

    {
        const ChangeHistory::Gesture g (&small);
        fader2->setStep (fader2->getStep() + 3);
    }
    EXPECT_EQ (small.getNumRedoSteps(), 0);

    // The change bound: steps of 16 parameters in a history of at most 50
    // changes; the oldest go until the rest fit.
    ChangeHistory byChanges (500, 50);
    setChangeHistory (&byChanges);
    for (int round = 0; round < 3; ++round)
    {
        const ChangeHistory::Gesture g (&byChanges);
        for (int ch = 1; ch <= 16; ++ch)
        {
            char path[32];
            std::snprintf (path, sizeof (path), "/ch/%02d/mix/fader", ch);
            auto* p = tree.param (path);
            p->setStep (p->getStep() + 7);
        }
    }
    EXPECT_EQ (byChanges.getNumUndoSteps(), 3);   // 48 changes fit
    {
        const ChangeHistory::Gesture g (&byChanges);
        name2->setString ("X", 1);
    }
    EXPECT_EQ (byChanges.getNumUndoSteps(), 4);   // 49
    {
        const ChangeHistory::Gesture g (&byChanges);
        for (int ch = 1; ch <= 16; ++ch)
        {
            char path[32];
            std::snprintf (path, sizeof (path), "/ch/%02d/mix/on", ch);
            tree.param (path)->toggle();
        }
    }
    EXPECT_EQ (byChanges.getNumUndoSteps(), 4);   // 65 > 50: the oldest 16 went
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (byChanges.undo());
    EXPECT_FALSE (byChanges.undo());
    setChangeHistory (&history);
}

TEST_F (ChangeHistoryTest, ClearForgetsEverythingAndStepsStillOpen)
{
    gesture (fader1, 300);
    gesture (fader1, 400);
    ASSERT_TRUE (history.undo());
    ASSERT_EQ (history.getNumRedoSteps(), 1);

    // A load still being applied when the history is cleared (a
    // synchronisation starts) is dropped when it ends.
    TextJob* job = nullptr;
    {
        const ChangeHistory::Gesture click (&history);
        const char* text = "/ch/05/mix OFF\n";
        postTextJob (tree.root.get(), ownedCopy (text), (int) std::strlen (text), true, TextOrigin::local);
        job = static_cast<TextJob*> (sink.records.back().pointer);
    }

    // A gesture open across the clear goes on in a new step.
    history.beginGesture();
    fader2->setStep (fader2->getStep() + 11);

    history.clear();
    EXPECT_EQ (history.getNumUndoSteps(), 0);
    EXPECT_EQ (history.getNumRedoSteps(), 0);
    EXPECT_FALSE (history.undo());
    EXPECT_FALSE (history.redo());

    processTextJob (job);
    EXPECT_EQ (history.getNumUndoSteps(), 0);

    fader1->setStep (fader1->getStep() + 5);
    history.endGesture();
    ASSERT_EQ (history.getNumUndoSteps(), 1);
    EXPECT_EQ (history.getNewestStepSize(), 1);
}
