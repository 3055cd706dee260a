#include "model/TapeTransport.h"

#include "model/Cstate.h"

TapeTransport::Outcome TapeTransport::apply (int s, int request) noexcept
{
    const bool rolling = s == play || s == playPause;
    const bool recording = s == record || s == recordPause;

    int n = s;
    int fileStep = 0;
    switch (request)
    {
        case stopRequest:    n = stop; break;
        case playRequest:    n = s == play ? playPause : play; break;
        case rewindRequest:  if (rolling) n = rewind; else if (! recording) fileStep = -1; break;
        case forwardRequest: if (rolling) n = fastForward; else if (! recording) fileStep = 1; break;
        case recordRequest:  n = s == record ? recordPause : (s == stop || s == recordPause ? record : s); break;
        default: break;
    }

    // Recording: only stop and the pause/resume pair.
    if (s == recordPause && n != record && n != stop) n = s;
    if (s == record && n != recordPause && n != stop) n = s;
    return { n, fileStep };
}

void TapeTransport::FileCursor::listingChanged (const Cstate& state)
{
    const auto path = state.usbPath->getString();
    if (path != listingPath)
    {
        listingPath = path;
        fileIndex = -1;
    }
}

bool TapeTransport::FileCursor::step (Cstate& state, int direction)
{
    listingChanged (state);

    int count = state.usbCount->getStep();
    if (count > Cstate::numDirEntries) count = Cstate::numDirEntries;
    if (count < 0) count = 0;

    constexpr int fileType = 0;
    for (int i = fileIndex + direction; i >= 0 && i < count; i += direction)
    {
        auto* entry = state.dirEntries[i];
        if (entry->type->getStep() != fileType)
            continue;

        std::string joined = listingPath;
        if (! joined.empty() && joined.back() != '/')
            joined += '/';
        joined += entry->name->getString();

        constexpr std::size_t longestFile = 255;
        if (joined.size() > longestFile)
            continue;   // a cut name would name another file

        fileIndex = i;
        state.tape->file->parseValue (joined.c_str(), static_cast<int> (joined.size()));
        return true;
    }
    return false;
}
