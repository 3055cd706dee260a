#include "sim/MixerSim.h"

#include "model/Croot.h"
#include "model/NodeText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    const char* const stateHeader = "# vorna-mixer-sim state: the mixer tree as node text, then the stored snapshots\n";
    const char* const snapshotMarker = "#snapshot ";
    constexpr std::streamoff maxStateFileSize = 64 * 1024 * 1024;

    /** The state holds Wi-Fi keys: the file is readable by its owner only, from
        the moment it exists (a file left by an earlier run is narrowed too). */
    bool writeOwnerOnly (const std::string& path, const std::string& text)
    {
        const int fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return false;

        bool ok = ::fchmod (fd, S_IRUSR | S_IWUSR) == 0;
        size_t done = 0;
        while (ok && done < text.size())
        {
            const ssize_t n = ::write (fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            if (ok)
                done += static_cast<size_t> (n);
        }

        return ::close (fd) == 0 && ok;
    }

    void appendText (std::string& out, const Cnode& node, std::vector<char>& buffer)
    {
        const int size = writeText (&node, buffer.data(), 0, 0, static_cast<int> (buffer.size()));
        out.append (buffer.data(), static_cast<size_t> (size));
    }
}

bool MixerSim::saveState (const std::string& path, std::string& error)
{
    std::vector<char> buffer (4 * NodeText::treeBufferSize);
    std::string text = stateHeader;
    appendText (text, *root, buffer);   // the mixing state ("-" groups are left out)
    appendText (text, *root->prefs, buffer);
    appendText (text, *root->snapshot, buffer);

    for (int n = 1; n <= SimSnapshots::numSnapshots; ++n)
    {
        if (! snapshots.has (n))
            continue;
        text += snapshotMarker + std::to_string (n) + "\n";
        text += snapshots.text (n);
    }

    const std::string temporary = path + ".tmp";
    if (! writeOwnerOnly (temporary, text))
    {
        std::remove (temporary.c_str());
        error = "cannot write " + temporary;
        return false;
    }

    if (std::rename (temporary.c_str(), path.c_str()) != 0)
    {
        error = "cannot replace " + path;
        return false;
    }
    return true;
}

bool MixerSim::loadState (const std::string& path, std::string& error)
{
    std::ifstream file (path, std::ios::binary | std::ios::ate);
    if (! file)
    {
        error = "cannot read " + path;
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > maxStateFileSize)
    {
        error = path + " is not a state file";
        return false;
    }
    file.seekg (0);
    std::string text (static_cast<size_t> (size), '\0');
    file.read (text.data(), size);

    // The tree part runs up to the first snapshot; each snapshot up to the next.
    const std::string marker = std::string ("\n") + snapshotMarker;
    size_t end = text.find (marker);
    const size_t treeLength = end == std::string::npos ? text.size() : end + 1;

    changes.clear();
    applyText (root.get(), text.data(), static_cast<int> (treeLength), TextOrigin::local);

    while (end != std::string::npos)
    {
        const size_t numberStart = end + marker.size();
        const size_t lineEnd = text.find ('\n', numberStart);
        if (lineEnd == std::string::npos)
            break;
        const int n = std::atoi (text.substr (numberStart, lineEnd - numberStart).c_str());
        end = text.find (marker, lineEnd);
        const size_t bodyEnd = end == std::string::npos ? text.size() : end + 1;
        snapshots.setText (n, text.substr (lineEnd + 1, bodyEnd - lineEnd - 1));
    }

    // The file holds a state the mixer had already coupled: coupling it again
    // would re-spread linked pairs and mute groups over what it kept.
    DiscardingOut nowhere;
    Round round;
    finishRound (round, 0, nowhere, false);
    return true;
}
