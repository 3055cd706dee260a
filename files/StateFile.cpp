/*
 * Keeps the editor's state between runs. The folder comes from VORNA_CONFIG_DIR when it is set and
 * not empty, else from the user's application-data folder. writeStateText writes the mixer tree
 * and then the local preferences into one reused buffer, and writeStateFile puts that text in
 * place through a temporary file. loadInitFile applies an existing file with coupling paused, or
 * else falls back to the factory state and saves it at once. loadEditorState wraps the load and
 * then refreshes the strip names and colours.
 */
#include "files/StateFile.h"
#include "files/AtomicFileWrite.h"

#include "model/Cchannel.h"
#include "model/ChangeSink.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/Model.h"
#include "model/NodeText.h"
#include "model/StripSections.h"

#include <memory>
#include <string_view>

namespace
{
    constexpr const char* folderName = "Vorna-Edit";
    constexpr const char* fileName = "VornaEdit.init";
    constexpr const char* folderVariable = "VORNA_CONFIG_DIR";

    /** Every address is written without its leading '/'. */
    constexpr int skipLeadingSlash = 1;

    /** The process-wide text buffer of the whole-tree write: allocated on its
        first use (at start-up), then reused; GUI thread only. */
    char* textBuffer()
    {
        // A function-local static: it is created on the first call and lives until the program
        // exits.
        static const std::unique_ptr<char[]> buffer (new char[NodeText::treeBufferSize]);
        return buffer.get();
    }

    void postNamesAndColours (Croot& root)
    {
        for (auto* strip : root.strips)
        {
            if (strip == nullptr || strip->config == nullptr)
                continue;
            postChange (strip->config->name);
            postChange (strip->config->color);
        }
    }
}

juce::File getStateFolder()
{
    const auto overridden = juce::SystemStats::getEnvironmentVariable (folderVariable, {});
    const auto base = overridden.isNotEmpty() ? juce::File (overridden)
                                              : juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    return base.getChildFile (folderName);
}

juce::File getStateFile()
{
    return getStateFolder().getChildFile (fileName);
}

juce::MemoryBlock writeStateText()
{
    auto* root = getMixerRoot();
    // A missing root gives an empty block, which writeStateFile refuses, so the existing file is
    // kept.
    if (root == nullptr)
        return {};

    auto* text = textBuffer();
    int length = writeText (root, text, 0, skipLeadingSlash, NodeText::treeBufferSize);
    // The preferences are appended at the length where the tree ended, so they follow it in the
    // same buffer under the same limit.
    length = writeText (root->localprefs, text, length, skipLeadingSlash, NodeText::treeBufferSize);
    return juce::MemoryBlock (text, (size_t) length);
}

bool writeStateFile (const juce::File& target, const void* text, size_t size,
                     const std::function<void()>& betweenSteps)
{
    if (text == nullptr || size == 0)
        return false;

    AtomicFileWrite write (target);
    if (! write.writeTemporary (text, size))
        return false;

    if (betweenSteps)
        betweenSteps();

    return write.replaceTarget();
}

bool saveInitFile()
{
    const auto text = writeStateText();
    return getStateFolder().createDirectory() && writeStateFile (getStateFile(), text.getData(), text.getSize());
}

bool loadInitFile()
{
    auto* root = getMixerRoot();
    const auto file = getStateFile();

    if (root == nullptr || ! file.existsAsFile())
    {
        loadFactoryDefaults();
        // The factory state is saved straight away, so the next start finds a file.
        saveInitFile();
        return false;
    }

    // An empty or unreadable file applies as an empty text: nothing changes.
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    // The saved state is already coupled (a linked pair's pans, a mute group's
    // mutes): coupling it again would change what was saved.
    postCouplingPaused (true);
    applyTextLines (root, std::string_view (static_cast<const char*> (bytes.getData()), bytes.getSize()));
    postCouplingPaused (false);
    return true;
}

bool loadEditorState()
{
    // Called first so the buffer is allocated at start-up rather than on the first save.
    textBuffer();
    const bool found = loadInitFile();

    if (auto* root = getMixerRoot())
        postNamesAndColours (*root);

    // loadInitFile reports whether a file was found; the result is inverted to mean a first start.
    return ! found;
}
