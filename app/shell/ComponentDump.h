#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** The inspectable window tree: with VORNA_DUMP_COMPONENTS=FILE in the
    environment the editor writes, each time a top-level window is first shown
    and again on request (the Ctrl+Alt+Shift+D command), every visible
    component of every shown top-level window to FILE, one JSON object a line:

        {"window":"Vorna Edit ","class":"mFader","name":"","id":"",
         "bounds":{"x":..,"y":..,"width":..,"height":..},"visible":true,
         "enabled":true,"address":"/ch/05/mix/fader","text":"-10.0"}

    bounds are in the window's own coordinates (its top-left corner is 0,0);
    "address" and "text" (the bound parameter's display text) are there for a
    control bound to a parameter. The file is replaced whole each time
    (through a temporary file), so a reader never sees half a dump and always
    finds the windows as they are now. Tests use it to find controls by
    parameter address instead of by pixel.

    New windows are noticed by a look at the desktop every pollIntervalMs; the
    dump is off (and no timer runs) without the variable. Message thread. */
class ComponentDump : private juce::Timer
{
public:
    static constexpr const char* environmentVariable = "VORNA_DUMP_COMPONENTS";
    static constexpr int pollIntervalMs = 200;

    /** A dump into the file the environment names; nullptr when it names none. */
    static std::unique_ptr<ComponentDump> fromEnvironment();

    explicit ComponentDump (const juce::File& target);
    ~ComponentDump() override;

    /** Writes every shown top-level window now; false when the file could
        not be written. */
    bool writeNow();

    /** The JSON lines of one window's visible components (the window itself
        first). */
    static juce::String describeWindow (juce::Component& window);

    const juce::File& getFile() const noexcept { return file; }

private:
    void timerCallback() override;

    const juce::File file;
    std::vector<juce::Component::SafePointer<juce::Component>> seen;   // windows already dumped

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentDump)
};
