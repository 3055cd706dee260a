/*
 * Starts an asynchronous file dialog in save or open mode and passes the chosen file to the
 * caller's callback.
 */
#include "app/shell/PresetFileChooser.h"

PresetFileChooser::PresetFileChooser() = default;
PresetFileChooser::~PresetFileChooser() = default;

void PresetFileChooser::launch (const FileDialogInfo& dialog, const juce::File& proposed,
                                std::function<void (const juce::File&)> chosen)
{
    using Browser = juce::FileBrowserComponent;
    // Both modes select files; save mode also warns before overwriting an existing file.
    const int flags = Browser::canSelectFiles
                    | (dialog.saving ? Browser::saveMode | Browser::warnAboutOverwriting
                                     : Browser::openMode);

    // Replacing the member ends any dialog still open. The chooser must stay alive while its
    // dialog runs, which is why it is a member.
    chooser = std::make_unique<juce::FileChooser> (dialog.title, proposed, dialog.pattern);
    // The callback is moved into the completion lambda, so it lives exactly as long as the dialog.
    chooser->launchAsync (flags, [chosen = std::move (chosen)] (const juce::FileChooser& finished)
    {
        // An empty result is a cancelled dialog.
        if (chosen != nullptr)
            chosen (finished.getResult());
    });
}
