#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** One question for the user: a title, a message and the buttons to answer it.

    Every dialog of the link layer (the synchronisation direction, the lost
    connection, the firmware warnings) is a PromptQuestion handed to the
    installed Prompter, so the desktop shows it as an alert window while
    tests and the command-line tool answer it themselves. */
struct PromptQuestion
{
    enum class Icon
    {
        question,
        warning,
        info
    };

    Icon icon = Icon::question;
    juce::String title;
    juce::String message;
    juce::StringArray buttons;   // left to right; the last one is the refusal ("Cancel")
};

/** What shows questions and reports the button chosen.

    Answers are asynchronous so that the desktop can use the framework's
    asynchronous alert windows (modal loops are off); a prompter that knows the
    answer at once (tests, the command-line tool) may call back before ask()
    returns. */
class Prompter
{
public:
    virtual ~Prompter() = default;

    /** Message thread only. Shows the question and later calls answered exactly
        once, on the message thread, with the index of the button chosen (0 =
        first). A box closed without a choice answers the last button. */
    virtual void ask (const PromptQuestion& question, std::function<void (int)> answered) = 0;
};

/** The process-wide prompter (not owned; it must outlive its use). nullptr
    removes it. Any thread. */
void setPrompter (Prompter* prompter) noexcept;
Prompter* getPrompter() noexcept;

/** Asks through the installed prompter. Without one the question is refused at
    once (the last button), so nothing acts without a user. Message thread. */
void askUser (const PromptQuestion& question, std::function<void (int)> answered);

/** Asks from a worker thread and waits for the answer: the question is shown on
    the message thread, and the calling juce::Thread sleeps on an event that the
    answer signals and that a request to stop the thread (stopThread,
    signalThreadShouldExit) signals too. Returns the button index, or -1 when
    the thread was asked to exit first (the question may stay on screen; its
    late answer is dropped). Never call it on the message thread. */
int askUserAndWait (const PromptQuestion& question);
