/*
 * Turns pointer events into ChangeHistory gestures. A press and its release bracket one mouse
 * gesture. A run of wheel moves is one gesture, closed by a timer that restarts with each move.
 * Changes made outside a gesture are closed as an implicit step by an async update on the next
 * message loop turn. Two flags keep every beginGesture paired with exactly one endGesture.
 */
#include "app/shell/UndoGestures.h"

#include "app/shell/PointerWatch.h"

UndoGestures::UndoGestures()
{
    // Recording is bound to the constructing thread, so this object must be created on the message
    // thread.
    history.recordOnCallingThread();
    // The history calls this when a change opens an implicit step; the async update then closes it
    // after the current event.
    history.setImplicitStepHandler ([this] { triggerAsyncUpdate(); });
    setChangeHistory (&history);
    PointerWatch::addListener (*this);
}

UndoGestures::~UndoGestures()
{
    PointerWatch::removeListener (*this);
    stopTimer();
    // Cancelling the pending update stops handleAsyncUpdate from running on a destroyed object.
    cancelPendingUpdate();
    setChangeHistory (nullptr);
}

//==============================================================================
bool UndoGestures::undo()
{
    const bool done = history.undo();
    report ("Undo", done);
    return done;
}

bool UndoGestures::redo()
{
    const bool done = history.redo();
    report ("Redo", done);
    return done;
}

void UndoGestures::clear()
{
    history.clear();
}

void UndoGestures::report (const char* what, bool done)
{
    if (! done)
    {
        juce::Logger::writeToLog (juce::String (what) + ": nothing to do");
        return;
    }

    // Example line: "Undo: 3 parameter(s) set, 1 left as changed since".
    auto line = juce::String (what) + ": " + juce::String (history.getLastApplied()) + " parameter(s) set";
    if (history.getLastSkipped() > 0)
        line << ", " << history.getLastSkipped() << " left as changed since";
    juce::Logger::writeToLog (line);
}

//==============================================================================
void UndoGestures::mouseDown (const juce::MouseEvent&)
{
    // Called after the pressed component's own mouseDown: what it changed is
    // in the open implicit step, which the gesture takes over.
    endStaleMouseGesture();
    // A second press while a gesture is open does not nest another one.
    if (! mouseGestureOpen)
    {
        mouseGestureOpen = true;
        history.beginGesture();
    }
}

void UndoGestures::mouseUp (const juce::MouseEvent&)
{
    endMouseGesture();
}

void UndoGestures::mouseMove (const juce::MouseEvent&)
{
    endStaleMouseGesture();
}

void UndoGestures::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    if (! wheelGestureOpen)
    {
        wheelGestureOpen = true;
        history.beginGesture();
    }
    // Each wheel move restarts the timer, so the gesture ends wheelRestMs after the last move.
    startTimer (wheelRestMs);
}

void UndoGestures::handleAsyncUpdate()
{
    // A stale mouse gesture is closed before the implicit step is ended.
    endStaleMouseGesture();
    history.endImplicitStep();
}

void UndoGestures::timerCallback()
{
    endWheelGesture();
}

void UndoGestures::endMouseGesture()
{
    if (! mouseGestureOpen)
        return;
    mouseGestureOpen = false;
    history.endGesture();
}

void UndoGestures::endStaleMouseGesture()
{
    // A release that never reached us (its component went away during the
    // press) must not keep the gesture open for good.
    if (mouseGestureOpen && ! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        endMouseGesture();
}

void UndoGestures::endWheelGesture()
{
    stopTimer();
    if (! wheelGestureOpen)
        return;
    wheelGestureOpen = false;
    history.endGesture();
}
