/*
 * Shows the three file-operation alerts: each builds a one-button PromptQuestion with an icon,
 * title and message and hands it to askUser with nullptr as its second argument.
 */
#include "files/FileAlerts.h"
#include "files/FileDialogs.h"

#include "link/Prompter.h"

namespace
{
    void tell (PromptQuestion::Icon icon, const char* title, const char* message, const char* button)
    {
        PromptQuestion q;
        q.icon = icon;
        q.title = title;
        q.message = message;
        q.buttons.add (button);
        askUser (q, nullptr);
    }
}

void showFileError()
{
    tell (PromptQuestion::Icon::warning, "", "FILE I/O ERROR!", "Ok");
}

void showNoPresetData()
{
    tell (PromptQuestion::Icon::info, "", "Sorry, preset has no data!", "Ok");
}

void showInvalidFile (const char* message)
{
    tell (PromptQuestion::Icon::warning, FileDialogs::invalidFileTitle, message, "OK");
}
