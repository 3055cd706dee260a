// The prompt interface the controller asks its questions through: answers on
// the message thread, refusal without a prompter, and a worker thread waiting
// for an answer that a stop request also ends.

#include "tests/link/OscComTestSupport.h"

using namespace comtest;

namespace
{
    PromptQuestion question()
    {
        PromptQuestion q;
        q.title = "Lost connection";
        q.message = "Try to reconnect?";
        q.buttons = { "Try reconnect", "Cancel" };
        return q;
    }

    /** Keeps the callback and answers only when told to. */
    class LatePrompter : public Prompter
    {
    public:
        void ask (const PromptQuestion& q, std::function<void (int)> answered) override
        {
            asked = q.title;
            pending = std::move (answered);
        }

        juce::String asked;
        std::function<void (int)> pending;
    };

    /** A worker thread that asks once and keeps the answer. */
    class Asker : public juce::Thread
    {
    public:
        Asker() : juce::Thread ("asker") {}
        void run() override { answer = askUserAndWait (question()); }
        std::atomic<int> answer { -2 };
    };

    class PromptTest : public ::testing::Test
    {
    protected:
        void TearDown() override { setPrompter (nullptr); }
        juce::ScopedJuceInitialiser_GUI framework;
    };
}

TEST_F (PromptTest, WithoutAPrompterTheQuestionIsRefused)
{
    int answer = -1;
    askUser (question(), [&] (int a) { answer = a; });
    EXPECT_EQ (answer, 1);
}

TEST_F (PromptTest, AnswersOutsideTheButtonsCountAsTheLastButton)
{
    ScriptedPrompter prompter;
    setPrompter (&prompter);

    for (const auto& [given, seen] : std::vector<std::pair<int, int>> { { 0, 0 }, { 1, 1 }, { 2, 1 }, { -1, 1 } })
    {
        prompter.answers = { given };
        int answer = -5;
        askUser (question(), [&] (int a) { answer = a; });
        EXPECT_EQ (answer, seen) << given;
    }
    EXPECT_EQ (prompter.titles.size(), 4u);
}

TEST_F (PromptTest, AWorkerThreadWaitsForTheAnswerOnTheMessageThread)
{
    LatePrompter prompter;
    setPrompter (&prompter);

    Asker asker;
    asker.startThread();
    ASSERT_TRUE (pumpUntil ([&] { return prompter.pending != nullptr; }));
    EXPECT_EQ (prompter.asked, juce::String ("Lost connection"));

    juce::Thread::sleep (50);
    EXPECT_EQ (asker.answer.load(), -2);   // still waiting, without a time-out

    prompter.pending (0);
    EXPECT_TRUE (asker.waitForThreadToExit (2000));
    EXPECT_EQ (asker.answer.load(), 0);
}

TEST_F (PromptTest, AStopRequestEndsTheWaitWithoutAnAnswer)
{
    LatePrompter prompter;
    setPrompter (&prompter);

    Asker asker;
    asker.startThread();
    ASSERT_TRUE (pumpUntil ([&] { return prompter.pending != nullptr; }));

    const auto start = nowMs();
    EXPECT_TRUE (asker.stopThread (2000));
    EXPECT_LT (nowMs() - start, 500u);
    EXPECT_EQ (asker.answer.load(), -1);

    prompter.pending (0);   // a late answer finds nobody waiting
}
