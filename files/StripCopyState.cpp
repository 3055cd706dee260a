/*
 * Arms Paste on a copy by recording the copied strip and the preset buffer's write count. Paste
 * and getCopiedStrip stay active only while a strip is recorded and that count is unchanged.
 */
#include "files/StripCopyState.h"

#include "files/Cpreset.h"
#include "files/StripCopyPaste.h"

StripCopyState::StripCopyState (Cpreset& p) noexcept
    : presets (p)
{
}

int StripCopyState::copy()
{
    const int length = copyStripSettings (presets);
    copiedStrip = presets.getSelectedStrip();
    writesAtCopy = presets.getBufferWrites();
    return length;
}

bool StripCopyState::paste()
{
    return isPasteArmed() && pasteStripSettings (presets);
}

void StripCopyState::disarm() noexcept
{
    copiedStrip = -1;
}

bool StripCopyState::isPasteArmed() const noexcept
{
    return copiedStrip >= 0 && presets.getBufferWrites() == writesAtCopy;
}

int StripCopyState::getCopiedStrip() const noexcept
{
    return isPasteArmed() ? copiedStrip : -1;
}
