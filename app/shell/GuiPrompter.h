#pragma once

#include "link/Prompter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The desktop side of the prompt interface: each question becomes one of the
    framework's alert windows, shown asynchronously (no modal loop), with the
    question's icon, title, message and buttons from left to right. The
    answer is the index of the button pressed; Escape answers the last
    button (the refusal).

    Installed by the main component for its whole life. Questions still open
    when the prompter is deleted are closed and their answers dropped, so no
    answer reaches objects that are shutting down.

    GUI thread only. The windows are owned by the framework's modal manager. */
class GuiPrompter : public Prompter
{
public:
    GuiPrompter();
    ~GuiPrompter() override;

    void ask (const PromptQuestion& question, std::function<void (int)> answered) override;

    /** The number of questions on screen. */
    int getNumOpenQuestions() const;

    /** The open question with this title (the window's name), or nullptr. */
    static juce::AlertWindow* findQuestion (const juce::String& title);

    /** Presses the button with this text on the open question with this title,
        as a click would. False when there is no such question or button. */
    static bool pressButton (const juce::String& title, const juce::String& buttonText);

private:
    struct Alive;
    std::shared_ptr<Alive> alive;
    juce::Array<juce::Component::SafePointer<juce::AlertWindow>> openQuestions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiPrompter)
};
