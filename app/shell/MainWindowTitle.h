#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The main window's title, which shows the connection.

    The main window registers itself here while it exists; the main component
    calls refresh() on every change of the editor-local network `status`,
    and the title becomes "Vorna Edit [<name>, IP: <address>]" while a mixer is
    connected and "Vorna Edit [Device: (Not Connected)]" otherwise.

    GUI thread only. The window is not owned. */
namespace MainWindowTitle
{
    /** "Vorna Edit " with the trailing blank: the title before the first status change. */
    juce::String initial();

    /** The title for a connection state; name and address are shown only when connected. */
    juce::String forConnection (bool connected, const juce::String& mixerName, const juce::String& address);

    /** The title from the controller's connected flag and the network node's
        `xname` and `ipaddr` texts. */
    juce::String current();

    /** The window whose name refresh() sets; nullptr when it goes away. */
    void setWindow (juce::Component* mainWindow) noexcept;
    juce::Component* getWindow() noexcept;

    /** Renames the registered window (nothing without one). */
    void refresh();
}
