/*
 * Keeps a list of windows and a list of listeners, and attaches every listener to every window for
 * the events of all its children. Windows are held by SafePointer and pruned on each call. A
 * window or listener already in its list is not added again.
 */
#include "app/shell/PointerWatch.h"

#include <algorithm>
#include <vector>

namespace
{
    std::vector<juce::Component::SafePointer<juce::Component>> windows;
    std::vector<juce::MouseListener*> listeners;

    void forgetDeletedWindows()
    {
        windows.erase (std::remove_if (windows.begin(), windows.end(), [] (const auto& w) { return w == nullptr; }),
                       windows.end());
    }
}

void PointerWatch::addWindow (juce::Component& window)
{
    // Pruning first means the duplicate check and the loop below see only live windows.
    forgetDeletedWindows();
    for (const auto& w : windows)
        if (w == &window)
            return;
    windows.emplace_back (&window);
    for (auto* l : listeners)
        window.addMouseListener (l, true);
}

void PointerWatch::addListener (juce::MouseListener& listener)
{
    // An early return keeps a listener from being attached to the windows a second time.
    if (std::find (listeners.begin(), listeners.end(), &listener) != listeners.end())
        return;
    // The list is pruned before the loop, so w is never null when it is dereferenced.
    forgetDeletedWindows();
    listeners.push_back (&listener);
    for (const auto& w : windows)
        w->addMouseListener (&listener, true);
}

void PointerWatch::removeListener (juce::MouseListener& listener)
{
    // The listener leaves the list and is detached from every live window.
    listeners.erase (std::remove (listeners.begin(), listeners.end(), &listener), listeners.end());
    forgetDeletedWindows();
    for (const auto& w : windows)
        w->removeMouseListener (&listener);
}
