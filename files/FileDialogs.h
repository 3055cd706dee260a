#pragma once

/** What the GUI's file choosers show for each file operation, and the message
    of the alert shown when the chosen file cannot be used.

    The choosers themselves belong to the GUI (native dialogs, started in the
    user's home folder); the file operations of Cpreset take the file they
    return. Save dialogs ask before overwriting. Plain data, any thread. */
struct FileDialogInfo
{
    const char* title;
    const char* pattern;          // shown filter, "*.scn"
    const char* extension;        // without the dot: the file a save gets, the file an open accepts
    bool saving;
    const char* invalidMessage;   // body of the "This wasn't a valid file..." alert
};

namespace FileDialogs
{
    inline constexpr const char* invalidFileTitle = "This wasn't a valid file...";
    inline constexpr const char* failedToSave = "Failed to save file...";
    inline constexpr const char* failedToOpenScene = "Failed to open scene file...";
    inline constexpr const char* failedToOpen = "Failed to open file...";
    inline constexpr const char* failedToOpenUpdate = "Failed to open update file...";

    inline constexpr const char* sceneExtension = "scn";
    inline constexpr const char* effectPresetExtension = "efx";
    inline constexpr const char* channelPresetExtension = "chn";
    inline constexpr const char* updateExtension = "update";

    inline constexpr FileDialogInfo saveScene { "Save as scene file...", "*.scn", sceneExtension, true, failedToSave };
    inline constexpr FileDialogInfo loadScene { "Please select scene file...", "*.scn", sceneExtension, false, failedToOpenScene };
    inline constexpr FileDialogInfo compareScene { "Please select scene file to compare with...", "*.scn", sceneExtension, false, failedToOpenScene };

    inline constexpr FileDialogInfo saveEffectPreset { "Save as effects preset...", "*.efx", effectPresetExtension, true, failedToSave };
    // The scene wording is the one this dialog has always used.
    inline constexpr FileDialogInfo loadEffectPreset { "Please select effects preset...", "*.efx", effectPresetExtension, false, failedToOpenScene };

    // The save titles of the channel presets depend on the kind (ChannelPresetKinds.h).
    inline constexpr FileDialogInfo loadChannelPreset { "Please select preset...", "*.chn", channelPresetExtension, false, failedToOpen };

    inline constexpr FileDialogInfo saveRoutingScene { "Save as routing (scene) file...", "*.scn", sceneExtension, true, failedToSave };
    inline constexpr FileDialogInfo loadUpdateFile { "Please select update file...", "*.update", updateExtension, false, failedToOpenUpdate };

    inline constexpr FileDialogInfo loadRoutingScene { "Please select routing (scene) file...", "*.scn", sceneExtension, false, failedToOpenScene };
}
