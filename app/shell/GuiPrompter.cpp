/*
 * Shows each prompt as an asynchronous alert window and maps the window's modal result back to a
 * button index for the caller. Each window's callback holds the shared Alive token weakly, which
 * lets the destructor switch answers off before it deletes the windows still open, so their
 * callbacks return without calling anything. openQuestions tracks the windows through safe
 * pointers that go null when a window is deleted.
 */
#include "app/shell/GuiPrompter.h"

struct GuiPrompter::Alive
{
    bool answering = true;
};

namespace
{
    juce::MessageBoxIconType iconFor (PromptQuestion::Icon icon)
    {
        switch (icon)
        {
            case PromptQuestion::Icon::warning: return juce::MessageBoxIconType::WarningIcon;
            case PromptQuestion::Icon::info:    return juce::MessageBoxIconType::InfoIcon;
            case PromptQuestion::Icon::question:
            default:                            return juce::MessageBoxIconType::QuestionIcon;
        }
    }
}

GuiPrompter::GuiPrompter() : alive (std::make_shared<Alive>())
{
}

GuiPrompter::~GuiPrompter()
{
    alive->answering = false;

    for (auto& question : openQuestions)
        if (auto* w = question.getComponent())
            delete w;   // the modal manager then reports 0, which is no longer answered
}

void GuiPrompter::ask (const PromptQuestion& question, std::function<void (int)> answered)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto buttons = question.buttons;
    if (buttons.isEmpty())
        buttons.add ("Ok");
    // The last button is the refusal: Escape, or any result outside the buttons, maps to it.
    const int refusal = buttons.size() - 1;

    auto* window = new juce::AlertWindow (question.title, question.message, iconFor (question.icon));

    // Button i reports i + 1, so that 0 (Escape, or a window closed by other
    // means) stays free for the refusal.
    for (int i = 0; i < buttons.size(); ++i)
        window->addButton (buttons[i], i + 1,
                           i == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress());

    openQuestions.removeIf ([] (const auto& q) { return q == nullptr; });
    openQuestions.add (window);

    std::weak_ptr<Alive> token = alive;
    // The final true asks the modal manager to delete the window when it is dismissed, so the
    // prompter never deletes an answered window itself.
    window->enterModalState (true, juce::ModalCallbackFunction::create (
        [token, refusal, answered = std::move (answered)] (int result)
        {
            const auto owner = token.lock();
            if (owner == nullptr || ! owner->answering || answered == nullptr)
                return;
            // With Yes, No and Cancel (refusal 2), No reports 2 and answers 1, and Escape reports
            // 0 and answers 2.
            answered (result >= 1 && result <= refusal + 1 ? result - 1 : refusal);
        }), true);
}

int GuiPrompter::getNumOpenQuestions() const
{
    int n = 0;
    for (const auto& q : openQuestions)
        if (q != nullptr)
            ++n;
    return n;
}

juce::AlertWindow* GuiPrompter::findQuestion (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    // Searches from the last desktop component down, across every alert window on screen, not only
    // this prompter's.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* w = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
            if (w->getName() == title && w->isCurrentlyModal (false))
                return w;
    return nullptr;
}

bool GuiPrompter::pressButton (const juce::String& title, const juce::String& buttonText)
{
    auto* window = findQuestion (title);
    if (window == nullptr)
        return false;

    for (auto* child : window->getChildren())
        if (auto* b = dynamic_cast<juce::Button*> (child))
            if (b->getButtonText() == buttonText)
            {
                b->triggerClick();
                return true;
            }

    return false;
}
