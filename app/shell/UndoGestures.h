#pragma once

#include "model/ChangeHistory.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's undo history and where its gestures come from.

    Owns the one ChangeHistory and installs it for the parameters; it records
    the message thread. Gestures are marked centrally, not by each view: a
    mouse listener on every window (PointerWatch) opens one at any mouse
    press and closes it at the release, so a drag, a knob turn or a click in any window is one step; a
    run of wheel moves is one step until the wheel rests for wheelRestMs.
    Changes outside a gesture (keys, typed values, menu picks, file choosers)
    end with the event that made them: the history asks, and the step ends on
    the next turn of the message loop. Loads and pastes posted as text jobs
    hold their step themselves (see postTextJob).

    GUI thread only. Must outlive the change queue (a queued job may hold a
    step): the main component deletes it after the queue. */
class UndoGestures : private juce::MouseListener,
                     private juce::AsyncUpdater,
                     private juce::Timer
{
public:
    static constexpr int wheelRestMs = 400;

    UndoGestures();
    ~UndoGestures() override;

    ChangeHistory& getHistory() noexcept { return history; }

    /** Undo and redo of one step, with a line in the log; false when there
        was nothing to do. */
    bool undo();
    bool redo();

    /** Forgets every step (a synchronisation, another mixer model). */
    void clear();

private:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

    void endMouseGesture();
    void endStaleMouseGesture();
    void endWheelGesture();
    void report (const char* what, bool done);

    ChangeHistory history;
    bool mouseGestureOpen = false;
    bool wheelGestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoGestures)
};
