/*
 * Turns the file a GUI chooser returned into a save or load of a scene, routing scene, effect
 * preset or channel preset, reporting failures through the file alerts. Each operation first
 * checks the chosen file with chosenForSave, chosenForOpen or chosenExistingForOpen, which handle
 * cancel, a wrong extension and folders. It then either writes or loads a node straight from the
 * tree, or assembles text in the shared buffer and writes that. The buffer, its length and the
 * bufferWrites counter are shared by channel-preset saves, routing-scene saves and outside callers
 * of append and setLength, and every change bumps the counter. told shows the alert that belongs
 * to an outcome and hands the outcome back, so a caller can return it in one expression.
 */
#include "files/Cpreset.h"

#include "files/ChannelPresetKinds.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "files/FileAlerts.h"
#include "files/SceneCompare.h"
#include "files/SceneFiles.h"

#include "model/Cfxunit.h"
#include "model/LinkStatus.h"

namespace
{
    /** Shows the alert that belongs to a failed outcome and passes it on. */
    FileOutcome told (FileOutcome outcome, const FileDialogInfo& dialog)
    {
        // done, cancelled and missing show nothing here; chosenExistingForOpen is where a missing
        // file becomes a file error with its alert.
        switch (outcome)
        {
            case FileOutcome::invalidFile:  showInvalidFile (dialog.invalidMessage); break;
            case FileOutcome::fileError:    showFileError(); break;
            case FileOutcome::noPresetData: showNoPresetData(); break;
            case FileOutcome::done:
            case FileOutcome::cancelled:
            case FileOutcome::missing:
                break;
        }
        return outcome;
    }

    // Maps a helper's success flag to done, or to fileError with its alert shown.
    FileOutcome doneOrError (bool ok, const FileDialogInfo& dialog)
    {
        return told (ok ? FileOutcome::done : FileOutcome::fileError, dialog);
    }
}

Cpreset::Cpreset (Croot& mixerRoot, Clocal& localRoot)
    : root (mixerRoot), local (localRoot), effectListPauseMs (SceneFiles::effectListPauseMs)
{
}

int Cpreset::append (const Cnode* node, int skip) noexcept
{
    // The current length is the position writeText starts at and bufferSize its limit, so the
    // node's text follows what is already there; the returned position becomes the new length.
    length = writeText (node, buffer, length, skip, bufferSize);
    // Bumped on every change so a holder of earlier text can tell it has been overwritten.
    ++bufferWrites;
    return length;
}

void Cpreset::setLength (int newLength) noexcept
{
    // Out-of-range lengths are pinned: -5 becomes 0 and bufferSize + 10 becomes bufferSize.
    length = juce::jlimit (0, bufferSize, newLength);
    ++bufferWrites;
}

int Cpreset::getSelectedStrip() const noexcept
{
    // The selidx step is clamped, so a step past the last strip gives the last strip and a
    // negative one gives strip 0; root.strips is never indexed out of range.
    return juce::jlimit (0, Cchannel::numStrips - 1, static_cast<int> (local.chan->selidx->getStep()));
}

Cchannel& Cpreset::getSelectedChannel() const noexcept
{
    return *root.strips[getSelectedStrip()];
}

void Cpreset::setNodeRequester (std::function<void (const char*)> requester)
{
    nodeRequester = std::move (requester);
}

juce::File Cpreset::getStartFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

juce::File Cpreset::proposedChannelPresetFile (int kind) const
{
    // The proposed name depends on both the kind and the selected channel, under the home folder.
    return getStartFolder().getChildFile (ChannelPresets::proposedFileName (kind, getSelectedChannel()));
}

//==============================================================================
FileOutcome Cpreset::chosenForSave (const FileDialogInfo& dialog, const juce::File& chosen, juce::File& target) const
{
    // A default-constructed juce::File is the chooser's cancel signal; nothing is shown for it.
    if (chosen == juce::File())
        return FileOutcome::cancelled;

    // withFileExtension replaces any extension the user typed, so "mix.txt" saved as a scene
    // becomes "mix.scn".
    target = chosen.withFileExtension (dialog.extension);
    // A folder, or a name with nothing before the extension, is refused with the dialog's
    // invalid-file message.
    if (target.isDirectory() || target.getFileNameWithoutExtension().isEmpty())
        return told (FileOutcome::invalidFile, dialog);
    return FileOutcome::done;
}

FileOutcome Cpreset::chosenForOpen (const FileDialogInfo& dialog, const juce::File& chosen, juce::File& source) const
{
    if (chosen == juce::File())
        return FileOutcome::cancelled;

    // The file the user chose or nothing: another extension is not swapped for ours.
    if (! chosen.hasFileExtension (dialog.extension))
        return told (FileOutcome::invalidFile, dialog);

    source = chosen;
    // existsAsFile is false for both a folder and a nonexistent path; missing is returned without
    // an alert.
    return source.existsAsFile() ? FileOutcome::done : FileOutcome::missing;   // a folder is no file
}

FileOutcome Cpreset::chosenExistingForOpen (const FileDialogInfo& dialog, const juce::File& chosen, juce::File& source) const
{
    const auto checked = chosenForOpen (dialog, chosen, source);
    // Only missing is turned into an alerted file error; every other outcome, already alerted
    // where needed, passes through.
    return checked == FileOutcome::missing ? told (FileOutcome::fileError, dialog) : checked;
}

FileOutcome Cpreset::writeBufferTo (const juce::File& target)
{
    // Writes the first length bytes of the buffer; the alert for a failure is left to the caller's
    // told.
    return writeTextFile (target, buffer, length) ? FileOutcome::done : FileOutcome::fileError;
}

//==============================================================================
FileOutcome Cpreset::saveScene (const juce::File& chosen)
{
    const auto& dialog = FileDialogs::saveScene;
    juce::File target;
    // Any outcome other than done goes back to the GUI as it is, since failures have already shown
    // their alerts.
    if (auto checked = chosenForSave (dialog, chosen, target); checked != FileOutcome::done)
        return checked;

    // The whole root tree is written with skip 0.
    return doneOrError (saveNodeFile (target, &root, 0), dialog);
}

FileOutcome Cpreset::loadScene (const juce::File& chosen)
{
    const auto& dialog = FileDialogs::loadScene;
    juce::File source;
    if (auto checked = chosenForOpen (dialog, chosen, source); checked != FileOutcome::done)
        return checked;

    // A scene that cannot be loaded gives the file-error alert, and no effect lists are requested.
    if (! loadSceneFile (source, root))
        return told (FileOutcome::fileError, dialog);

    // Only reached after a successful load.
    requestEffectListsAfterSceneLoad (nodeRequester, effectListPauseMs);
    return FileOutcome::done;
}

FileOutcome Cpreset::compareScene (const juce::File& chosen, std::vector<SceneCompare::Difference>& differences,
                                   bool& allLinesApplied)
{
    const auto& dialog = FileDialogs::compareScene;
    juce::File source;
    if (auto checked = chosenExistingForOpen (dialog, chosen, source); checked != FileOutcome::done)
        return checked;

    std::string fileScene;
    // The file is loaded into a private tree of the current model family and written back, so its
    // lines pair with the live tree's lines.
    if (! SceneCompare::sceneOfFile (source, currentModelIndex(), fileScene, &allLinesApplied))
        return told (FileOutcome::fileError, dialog);

    // The live tree is the old side and the file the new side of each difference.
    differences = SceneCompare::compare (SceneCompare::sceneOfTree (root), fileScene);
    return FileOutcome::done;
}

FileOutcome Cpreset::saveEffectPreset (int unit, const juce::File& chosen)
{
    const auto& dialog = FileDialogs::saveEffectPreset;
    juce::File target;
    if (auto checked = chosenForSave (dialog, chosen, target); checked != FileOutcome::done)
        return checked;

    // unit is clamped: -1 gives unit 0, and one past the last unit gives the last.
    const Cfxunit& fx = *root.fxunits[juce::jlimit (0, Croot::numFxUnits - 1, unit)];
    return doneOrError (saveEffectPresetFile (target, fx), dialog);
}

FileOutcome Cpreset::loadEffectPreset (int unit, const juce::File& chosen)
{
    const auto& dialog = FileDialogs::loadEffectPreset;
    juce::File source;
    if (auto checked = chosenForOpen (dialog, chosen, source); checked != FileOutcome::done)
        return checked;

    Cfxunit* fx = root.fxunits[juce::jlimit (0, Croot::numFxUnits - 1, unit)];
    return doneOrError (loadFileInto (source, fx), dialog);
}

FileOutcome Cpreset::saveChannelPreset (int kind, const juce::File& chosen)
{
    const FileDialogInfo dialog = ChannelPresets::saveDialog (kind);
    juce::File target;
    if (auto checked = chosenForSave (dialog, chosen, target); checked != FileOutcome::done)
        return checked;

    const Cchannel& strip = getSelectedChannel();
    // Checked before anything is written, so a kind that does not apply to the strip produces no
    // file and leaves the buffer as it was.
    if (! ChannelPresets::applies (kind, strip))
        return told (FileOutcome::noPresetData, dialog);

    // A single section is written straight from the tree and leaves the buffer alone.
    if (const Cnode* section = ChannelPresets::singleSection (kind, strip))
        return doneOrError (saveNodeFile (target, section, strip.getPathLength()), dialog);

    // setLength clamps the length and bumps bufferWrites, so a strip copy held in the buffer is
    // seen as replaced.
    setLength (ChannelPresets::write (kind, strip, buffer, bufferSize));
    return told (writeBufferTo (target), dialog);
}

FileOutcome Cpreset::loadChannelPreset (const juce::File& chosen)
{
    const auto& dialog = FileDialogs::loadChannelPreset;
    juce::File source;
    if (auto checked = chosenExistingForOpen (dialog, chosen, source); checked != FileOutcome::done)
        return checked;

    // The file's lines are applied to the selected strip's node.
    return doneOrError (loadFileInto (source, &getSelectedChannel()), dialog);
}

FileOutcome Cpreset::saveRoutingScene (const juce::File& chosen)
{
    const auto& dialog = FileDialogs::saveRoutingScene;
    juce::File target;
    if (auto checked = chosenForSave (dialog, chosen, target); checked != FileOutcome::done)
        return checked;

    // The routing scene replaces whatever the shared buffer held, including a strip copy.
    setLength (writeRoutingScene (root, buffer, bufferSize));
    return told (writeBufferTo (target), dialog);
}

FileOutcome Cpreset::loadRoutingScene (const juce::File& chosen)
{
    const auto& dialog = FileDialogs::loadRoutingScene;
    juce::File source;
    if (auto checked = chosenForOpen (dialog, chosen, source); checked != FileOutcome::done)
        return checked;

    // The global qualifier reaches the free function of the same name; the recall scope is read
    // from the local tree at the moment of loading.
    return doneOrError (::loadRoutingScene (source, root, RoutingRecallScope::fromLocal (local)), dialog);
}
