#include "link/Prompter.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

namespace
{
    std::atomic<Prompter*> installedPrompter { nullptr };

    /** Shared by the waiting thread and the answer, which may arrive after the
        waiter gave up. */
    struct PendingAnswer
    {
        juce::WaitableEvent ready;
        std::atomic<int> answer { -1 };
    };

    /** Wakes the waiting thread when it is asked to exit. */
    class ExitWaker : private juce::Thread::Listener
    {
    public:
        ExitWaker (juce::Thread* t, std::shared_ptr<PendingAnswer> p) : thread (t), pending (std::move (p))
        {
            if (thread != nullptr)
                thread->addListener (this);
        }

        ~ExitWaker() override
        {
            if (thread != nullptr)
                thread->removeListener (this);
        }

    private:
        void exitSignalSent() override { pending->ready.signal(); }

        juce::Thread* thread;
        std::shared_ptr<PendingAnswer> pending;
    };

    bool shouldStop (juce::Thread* thread)
    {
        return thread != nullptr && thread->threadShouldExit();
    }
}

void setPrompter (Prompter* prompter) noexcept { installedPrompter.store (prompter); }
Prompter* getPrompter() noexcept { return installedPrompter.load(); }

void askUser (const PromptQuestion& question, std::function<void (int)> answered)
{
    const int refusal = juce::jmax (0, question.buttons.size() - 1);

    // Whatever the prompter reports, the caller sees a button index.
    auto checked = [refusal, answered = std::move (answered)] (int index)
    {
        if (answered != nullptr)
            answered (index >= 0 && index <= refusal ? index : refusal);
    };

    if (auto* p = getPrompter())
        p->ask (question, std::move (checked));
    else
        checked (refusal);
}

int askUserAndWait (const PromptQuestion& question)
{
    jassert (! juce::MessageManager::getInstance()->isThisTheMessageThread());

    auto pending = std::make_shared<PendingAnswer>();
    auto* thread = juce::Thread::getCurrentThread();
    const ExitWaker waker (thread, pending);

    if (shouldStop (thread))
        return -1;

    juce::MessageManager::callAsync ([question, pending]
    {
        askUser (question, [pending] (int index)
        {
            pending->answer = index;
            pending->ready.signal();
        });
    });

    // The event is signalled by the answer or by an exit request; a thread that
    // is not a juce::Thread can only be woken by the answer.
    while (! shouldStop (thread))
        if (pending->ready.wait (-1) && pending->answer.load() >= 0)
            return pending->answer.load();

    return -1;
}
