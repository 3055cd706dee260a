// The desktop prompter: questions as alert windows with their exact texts,
// answers by button index, Escape as the refusal, and answers dropped once the
// prompter is gone.

#include "tests/shell/ShellTestSupport.h"

#include "app/controls/DefaultLookAndFeel.h"
#include "app/shell/GuiPrompter.h"

using namespace shelltest;

namespace
{
    // A three-button question with the question icon; the index test expects pressing button i to
    // answer i.
    PromptQuestion directionQuestion()
    {
        PromptQuestion q;
        q.icon = PromptQuestion::Icon::question;
        q.title = "Synchronize (recommended)";
        q.message = "Do you want to transfer current settings?";
        q.buttons = { "Mixer -> PC", "PC -> Mixer", "Cancel" };
        return q;
    }

    // Texts of the window's direct Button children in child order, which the test expects to equal
    // the question's button list.
    juce::StringArray buttonTexts (juce::AlertWindow& w)
    {
        juce::StringArray texts;
        for (auto* c : w.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (c))
                texts.add (b->getButtonText());
        return texts;
    }
}

TEST (GuiPrompter, EachButtonAnswersItsIndex)
{
    // The look and feel is made the default for this test only and reset to nullptr at the end,
    // before the local object is destroyed.
    DefaultLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    GuiPrompter prompter;
    const auto q = directionQuestion();

    // One question per button: each is asked, checked, answered by pressing that button, and
    // waited on until its window is gone, so findQuestion never finds the previous one.
    for (int expected = 0; expected < q.buttons.size(); ++expected)
    {
        int answer = -1;
        prompter.ask (q, [&answer] (int a) { answer = a; });

        auto* window = GuiPrompter::findQuestion (q.title);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getAlertType(), juce::MessageBoxIconType::QuestionIcon);
        EXPECT_EQ (buttonTexts (*window), q.buttons);
        EXPECT_EQ (prompter.getNumOpenQuestions(), 1);

        ASSERT_TRUE (GuiPrompter::pressButton (q.title, q.buttons[expected]));
        // The answer comes through the message loop, so the test pumps until it has arrived.
        ASSERT_TRUE (pumpUntil ([&answer] { return answer >= 0; }));
        EXPECT_EQ (answer, expected);
        EXPECT_TRUE (pumpUntil ([&] { return GuiPrompter::findQuestion (q.title) == nullptr; }));
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (GuiPrompter, EscapeAnswersTheRefusalAndADeletedPrompterAnswersNothing)
{
    DefaultLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    PromptQuestion q;
    q.icon = PromptQuestion::Icon::warning;
    q.title = "Incompatible Mixer Firmware!";
    q.message = "Please update to latest version";
    q.buttons = { "Ok" };

    {
        GuiPrompter prompter;
        int answer = -1;
        PromptQuestion two = directionQuestion();
        two.buttons = { "Try reconnect", "Cancel" };
        prompter.ask (two, [&answer] (int a) { answer = a; });
        auto* window = GuiPrompter::findQuestion (two.title);
        ASSERT_NE (window, nullptr);
        // Escape goes straight to the window's Component::keyPressed; with two buttons, the
        // expected refusal is index 1, the Cancel button.
        static_cast<juce::Component*> (window)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        ASSERT_TRUE (pumpUntil ([&answer] { return answer >= 0; }));
        EXPECT_EQ (answer, 1);
    }

    // This stays -1 only if destroying the prompter drops the pending answer.
    int late = -1;
    {
        GuiPrompter prompter;
        prompter.ask (q, [&late] (int a) { late = a; });
        auto* window = GuiPrompter::findQuestion (q.title);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getAlertType(), juce::MessageBoxIconType::WarningIcon);
    }
    // Pumping after the prompter's scope has ended gives any queued answer its chance to arrive.
    pumpFor (100);
    EXPECT_EQ (late, -1);
    EXPECT_EQ (GuiPrompter::findQuestion (q.title), nullptr);

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (GuiPrompter, WorkerThreadsWaitForTheAnswerThroughThePromptInterface)
{
    DefaultLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    GuiPrompter prompter;
    setPrompter (&prompter);

    PromptQuestion q;
    q.title = "       Lost connection!";
    q.message = "         Try to reconnect?";
    q.buttons = { "Try reconnect", "Cancel" };

    // -2 is a value no button index takes, so any change means the worker has returned.
    std::atomic<int> answer { -2 };
    struct Asker : juce::Thread
    {
        Asker (const PromptQuestion& question, std::atomic<int>& a) : juce::Thread ("asker"), q (question), result (a) {}
        // askUserAndWait blocks this worker thread; meanwhile the test thread keeps pumping
        // messages so the window can be shown and pressed.
        void run() override { result = askUserAndWait (q); }
        PromptQuestion q;
        std::atomic<int>& result;
    } asker (q, answer);

    asker.startThread();
    ASSERT_TRUE (pumpUntil ([&q] { return GuiPrompter::findQuestion (q.title) != nullptr; }));
    EXPECT_EQ (answer.load(), -2);   // still waiting
    ASSERT_TRUE (GuiPrompter::pressButton (q.title, "Try reconnect"));
    ASSERT_TRUE (pumpUntil ([&answer] { return answer.load() != -2; }));
    EXPECT_EQ (answer.load(), 0);
    // The worker has already returned by now; stopThread waits up to a second for the thread to
    // finish.
    asker.stopThread (1000);

    setPrompter (nullptr);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
