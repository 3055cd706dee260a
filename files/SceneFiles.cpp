/*
 * Moves node text between files and the model. Saves write a node, or an effect unit's children,
 * into a SceneFiles::nodeBufferSize buffer and pass the written length to writeTextFile. Loads go
 * through withFileText, which reads the whole file and hands its bytes to a callback. The callback
 * guards the text and then posts it as a job or, in applySceneFile, applies it at once.
 * loadRoutingScene first narrows the lines to the recall scope.
 */
#include "files/SceneFiles.h"

#include "files/AtomicFileWrite.h"
#include "model/Cfxunit.h"
#include "model/Croot.h"
#include "files/TextGuard.h"

#include <vector>

namespace
{
    /** Reads file and hands its bytes to use; false when it cannot be read. */
    template <typename Use>
    bool withFileText (const juce::File& file, Use&& use)
    {
        // The block lives only until use returns, so a callback that needs the text later must
        // copy it, as postGuardedText does.
        juce::MemoryBlock contents;
        if (! readTextFile (file, contents))
            return false;

        use (static_cast<const char*> (contents.getData()), static_cast<int> (contents.getSize()));
        return true;
    }
}

bool saveNodeFile (const juce::File& file, const Cnode* node, int skip)
{
    if (node == nullptr)
        return false;

    std::vector<char> buffer (static_cast<size_t> (SceneFiles::nodeBufferSize));
    const int length = writeText (node, buffer.data(), 0, skip, SceneFiles::nodeBufferSize);
    return writeTextFile (file, buffer.data(), length);
}

bool writeTextFile (const juce::File& file, const char* text, int length)
{
    // A negative length becomes 0 rather than wrapping to a huge size_t.
    return writeFileAtomically (file, text, static_cast<size_t> (juce::jmax (0, length)));
}

bool readTextFile (const juce::File& file, juce::MemoryBlock& contents)
{
    // existsAsFile is false for a folder, and the size is checked before opening, so an oversized
    // file is never read.
    if (! file.existsAsFile() || file.getSize() > SceneFiles::maxFileSize)
        return false;

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;

    contents.reset();
    in.readIntoMemoryBlock (contents, SceneFiles::maxFileSize);
    return in.getStatus().wasOk();
}

int writeEffectPreset (const Cfxunit& unit, char* buffer, int position, int limit)
{
    // Each child with the unit's address and its '/' cut off: "type ...",
    // "insert ...", "par ..." (the unit's own line would have no name left).
    const int skip = unit.getPathLength() + 1;
    // Each child is written at the position where the previous one ended, so the whole preset is
    // one contiguous text bounded by limit.
    for (const Cnode* c = unit.firstChildOrNull(); c != nullptr; c = c->nextSibling())
        position = writeText (c, buffer, position, skip, limit);
    return position;
}

bool saveEffectPresetFile (const juce::File& file, const Cfxunit& unit)
{
    std::vector<char> buffer (static_cast<size_t> (SceneFiles::nodeBufferSize));
    const int length = writeEffectPreset (unit, buffer.data(), 0, SceneFiles::nodeBufferSize);
    return writeTextFile (file, buffer.data(), length);
}

bool loadSceneFile (const juce::File& file, Croot& root)
{
    return withFileText (file, [&root] (const char* text, int length)
    {
        postGuardedText (&root, text, length, TextReach::wholeTree);
    });
}

bool applySceneFile (const juce::File& file, Croot& root, bool* allLinesApplied)
{
    return withFileText (file, [&root, allLinesApplied] (const char* text, int length)
    {
        const bool all = applyGuardedText (&root, text, length, TextReach::wholeTree);
        // The flag is written only after a successful read; when the file cannot be read it keeps
        // the caller's value.
        if (allLinesApplied != nullptr)
            *allLinesApplied = all;
    });
}

bool loadFileInto (const juce::File& file, Cnode* base)
{
    if (base == nullptr)
        return false;

    return withFileText (file, [base] (const char* text, int length)
    {
        postGuardedText (base, text, length, TextReach::insideBase);
    });
}

bool loadRoutingScene (const juce::File& file, Croot& root, const RoutingRecallScope& scope)
{
    return withFileText (file, [&root, &scope] (const char* text, int length)
    {
        // The selection works on the raw text, and the guard then runs on what is kept.
        const std::string kept = selectRoutingSceneLines (root, text, length, scope);
        postGuardedText (&root, kept.data(), static_cast<int> (kept.size()), TextReach::wholeTree);
    });
}

void requestEffectListsAfterSceneLoad (const std::function<void (const char*)>& requestNode, int pauseMs)
{
    static const char* const lists[] = { "/fx/1/par", "/fx/2/par", "/fx/3/par", "/fx/4/par" };

    // The sleep runs even when requestNode is empty.
    if (pauseMs > 0)
        juce::Thread::sleep (pauseMs);

    if (requestNode != nullptr)
        for (const char* address : lists)
            requestNode (address);
}
