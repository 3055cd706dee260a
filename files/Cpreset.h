#pragma once

#include "files/FileDialogs.h"
#include "model/NodeText.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

class Cchannel;
class Clocal;
class Croot;
namespace SceneCompare { struct Difference; }

/** How a file operation ended; every outcome but done and cancelled has shown
    its alert through the prompter (FileAlerts.h). */
enum class FileOutcome
{
    done,           // written, or the text posted for loading
    cancelled,      // the chooser returned no file: nothing happens
    missing,        // a load whose file does not exist (scenes and effect presets: quietly)
    invalidFile,    // "This wasn't a valid file..." with the operation's message
    fileError,      // "FILE I/O ERROR!"
    noPresetData    // "Sorry, preset has no data!": the kind does not apply to the strip
};

/** The preset files object: the shared 4096-byte preset buffer and the
    scene, routing-scene, effect-preset and channel-preset operations.

    The GUI runs the file chooser described by the operation's FileDialogInfo
    (FileDialogs.h, ChannelPresets::saveDialog) and hands the chosen file
    (juce::File() when cancelled) to the operation, which checks it, writes or
    loads, and reports failures through the prompter. A save gets the
    dialog's extension; an open accepts only a file with it.

    The buffer holds whichever was written last: a channel preset, a routing
    scene or the strip copy of the copy-and-paste commands, which share it
    (StripCopyState tells a copy from the others by getBufferWrites).

    Created once by the main component; GUI thread only. The trees are not
    owned and outlive this object. */
class Cpreset
{
public:
    static constexpr int bufferSize = NodeText::stripBufferSize;

    Cpreset (Croot& mixerRoot, Clocal& localRoot);

    //==============================================================================
    // The preset buffer
    void clear() noexcept { length = 0; ++bufferWrites; }
    /** writeText of node with skip at the end of the buffer; returns the new length. */
    int append (const Cnode* node, int skip) noexcept;
    /** For writing in place: finish with setLength. */
    char* getBuffer() noexcept { return buffer; }
    const char* getText() const noexcept { return buffer; }
    int getLength() const noexcept { return length; }
    /** Clamped to 0 ... bufferSize. */
    void setLength (int newLength) noexcept;

    /** Counts every change of the buffer (clear, append, setLength and the
        saves that assemble their text in it), so that a holder of its text can
        tell whether the text is still the one it wrote. */
    juce::uint32 getBufferWrites() const noexcept { return bufferWrites; }

    //==============================================================================
    Croot& getRoot() const noexcept { return root; }
    Clocal& getLocal() const noexcept { return local; }

    /** The strip selected in "local/chan/selidx" (0-31). */
    int getSelectedStrip() const noexcept;
    Cchannel& getSelectedChannel() const noexcept;

    /** Where a scene load's effect-list requests go (OscCom::requestNode). Not
        set: the pause is kept and nothing is requested. */
    void setNodeRequester (std::function<void (const char* address)> requester);

    //==============================================================================
    FileOutcome saveScene (const juce::File& chosen);
    /** Loads, then pauses 500 ms and requests the four effect lists. */
    FileOutcome loadScene (const juce::File& chosen);
    /** Compares the scene file with the tree as it is now, changing nothing:
        differences gets each differing node (the tree's line old, the file's
        line new, SceneCompare), allLinesApplied whether every line of the
        file could be taken. A missing file is a file error here: the user
        asked to see something. */
    FileOutcome compareScene (const juce::File& chosen, std::vector<SceneCompare::Difference>& differences,
                              bool& allLinesApplied);

    /** unit 0-3 */
    FileOutcome saveEffectPreset (int unit, const juce::File& chosen);
    FileOutcome loadEffectPreset (int unit, const juce::File& chosen);

    /** kind 1-7 (any other number: the complete preset) of the selected strip. */
    FileOutcome saveChannelPreset (int kind, const juce::File& chosen);
    /** Applies to the selected strip; lines for sections it lacks are skipped. */
    FileOutcome loadChannelPreset (const juce::File& chosen);

    FileOutcome saveRoutingScene (const juce::File& chosen);
    /** Recalls the sections switched on in "local/routing/recalscope". */
    FileOutcome loadRoutingScene (const juce::File& chosen);

    //==============================================================================
    /** Where the choosers start: the user's home folder. */
    static juce::File getStartFolder();
    /** The file a channel-preset save dialog proposes for the selected strip. */
    juce::File proposedChannelPresetFile (int kind) const;

    /** Changes the pause after a scene load (tests). */
    void setEffectListPause (int milliseconds) noexcept { effectListPauseMs = milliseconds; }

private:
    FileOutcome chosenForSave (const FileDialogInfo& dialog, const juce::File& chosen, juce::File& target) const;
    FileOutcome chosenForOpen (const FileDialogInfo& dialog, const juce::File& chosen, juce::File& source) const;
    /** As chosenForOpen, with a missing file told as a file error. */
    FileOutcome chosenExistingForOpen (const FileDialogInfo& dialog, const juce::File& chosen, juce::File& source) const;
    FileOutcome writeBufferTo (const juce::File& target);

    Croot& root;
    Clocal& local;
    std::function<void (const char*)> nodeRequester;
    int effectListPauseMs;

    char buffer[bufferSize] {};
    int length = 0;
    juce::uint32 bufferWrites = 0;

    JUCE_DECLARE_NON_COPYABLE (Cpreset)
};
