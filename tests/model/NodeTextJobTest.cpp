#include "tests/support/NodeTextSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace nodetext;

namespace
{
    /** Runs the job carried by the newest record, as the queue thread does. */
    TextJob* lastJob (const RecordingSink& sink)
    {
        return sink.records.empty() || sink.records.back().code != 'X'
                   ? nullptr
                   : static_cast<TextJob*> (sink.records.back().pointer);
    }

    class NodeTextJobTest : public ::testing::Test
    {
    protected:
        MixerTree tree;
        RecordingSink sink;

        int step (const char* path) { return tree.param (path)->getStep(); }

        /** Processes the pending job once and returns whether it was posted again. */
        bool turn (TextJob* job)
        {
            const size_t before = sink.records.size();
            processTextJob (job);
            for (size_t i = before; i < sink.records.size(); ++i)
                if (sink.records[i].code == 'X' && sink.records[i].pointer == job)
                    return true;
            return false;
        }
    };
}

TEST_F (NodeTextJobTest, AThreeLineJobTakesThreeTurns)
{
    const char* text = "/ch/01\nmix ON -10\r\n\r\n/ch/01/config \"Lead\"\n\n";
    postTextJob (tree.root.get(), ownedCopy (text), (int) std::strlen (text), true);

    // Posted once, as 'X' with zeros after the code and without duplicate suppression.
    ASSERT_EQ (sink.records.size(), 1u);
    EXPECT_EQ (sink.records[0], ChangeRecord::make ('X', 0, 0, sink.records[0].pointer));
    EXPECT_FALSE (sink.suppressed[0]);
    TextJob* job = lastJob (sink);
    ASSERT_NE (job, nullptr);
    EXPECT_EQ (step ("/ch/01/mix/on"), 0);

    // First line: only the context.
    EXPECT_TRUE (turn (job));
    EXPECT_EQ (job->context, tree.root->findNode ("ch/01"));

    // Second line, relative to the context kept in the job; received values.
    sink.records.clear();
    EXPECT_TRUE (turn (job));
    EXPECT_EQ (step ("/ch/01/mix/on"), 1);
    EXPECT_EQ (step ("/ch/01/mix/fader"), 512);
    EXPECT_EQ (sink.count ('I'), 2);
    EXPECT_EQ (sink.count ('N'), 0);

    // Third line ends the text (trailing separators included): the job is freed
    // together with its text (checked by the leak and address sanitizers).
    EXPECT_FALSE (turn (job));
    EXPECT_EQ (tree.param ("/ch/01/config/name")->getString(), "Lead");
}

TEST_F (NodeTextJobTest, LocalJobsAndTextsTheJobDoesNotOwn)
{
    const std::string text = "/ch/02/mix ON\n/-localprefs/xmodel 2";
    postTextJob (tree.root.get(), const_cast<char*> (text.data()), (int) text.size(), false, TextOrigin::local);
    TextJob* job = lastJob (sink);
    ASSERT_NE (job, nullptr);

    sink.records.clear();
    EXPECT_TRUE (turn (job));
    EXPECT_FALSE (turn (job));
    EXPECT_EQ (step ("/ch/02/mix/on"), 1);
    EXPECT_EQ (step ("/-localprefs/xmodel"), 2);
    EXPECT_EQ (sink.count ('N'), 2);
    EXPECT_EQ (text, "/ch/02/mix ON\n/-localprefs/xmodel 2");   // untouched, still ours
}

TEST_F (NodeTextJobTest, ReceivedJobsLeaveTheEditorsPreferences)
{
    const char* text = "/-localprefs 3\n/ch/03/mix ON";
    postTextJob (tree.root.get(), ownedCopy (text), (int) std::strlen (text), true);
    TextJob* job = lastJob (sink);
    EXPECT_TRUE (turn (job));
    EXPECT_FALSE (turn (job));
    EXPECT_EQ (step ("/-localprefs/xmodel"), 1);
    EXPECT_EQ (step ("/ch/03/mix/on"), 1);
}

TEST_F (NodeTextJobTest, DiscardingFreesAPendingJob)
{
    const char* text = "/ch/04/mix ON\n/ch/05/mix ON";
    postTextJob (tree.root.get(), ownedCopy (text), (int) std::strlen (text), true);
    discardTextJob (lastJob (sink));
    EXPECT_EQ (step ("/ch/04/mix/on"), 0);

    // An empty text still travels as a job, which the first turn frees.
    postTextJob (tree.root.get(), nullptr, 0, false);
    EXPECT_FALSE (turn (lastJob (sink)));
}

TEST (NodeTextJobWithoutQueueTest, IsAppliedAtOnce)
{
    MixerTree tree;
    ASSERT_EQ (getChangeSink(), nullptr);

    const char* text = "/ch/06\nmix ON\n/ch/07/mix ON";
    postTextJob (tree.root.get(), ownedCopy (text), (int) std::strlen (text), true);
    EXPECT_EQ (tree.param ("/ch/06/mix/on")->getStep(), 1);
    EXPECT_EQ (tree.param ("/ch/07/mix/on")->getStep(), 1);
}
