#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The mouse events of the editor's own windows, for the few listeners that
    need every one of them (the undo gestures, the tool tips).

    The toolkit's global mouse listener would do the same, but while any is
    registered the desktop asks the X server where the pointer is ten times a
    second, for as long as the editor runs. Here each listener is attached to
    every registered window for the events of all its children, which costs
    nothing while the mouse rests.

    The windows register themselves when made (the main window, the utility
    windows, the compare window); a window that is deleted drops out on its
    own. Temporary windows (call-out boxes, menus, questions) are not
    registered: a click in them ends its change with the event, as a key does.

    GUI thread only. A listener must be removed before it is deleted. */
namespace PointerWatch
{
    void addWindow (juce::Component& window);
    void addListener (juce::MouseListener& listener);
    void removeListener (juce::MouseListener& listener);
}
