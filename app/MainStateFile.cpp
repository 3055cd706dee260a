/*
 * Reads the editor's state once at start-up and writes it once at quit. The state lives in one
 * text file: the mixer tree's node text followed by the "/-localprefs" node text. The folder is
 * taken from an environment variable or else from the user's application-data directory.
 * loadAtStart applies that file, or loads factory defaults and writes them at once when no file
 * exists. saveAtQuit renders both trees into one shared static buffer and replaces the file in a
 * single step.
 */
#include "MainStateFile.h"

#include "files/AtomicFileWrite.h"
#include "model/Cchannel.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/Model.h"
#include "model/NodeText.h"

#include <memory>
#include <string_view>

namespace
{
    /** The text buffer of the whole-tree write, allocated once. */
    char* textBuffer()
    {
        // Allocated on the first call and kept until the program exits; every save writes into
        // this buffer, which is treeBufferSize bytes long.
        static const std::unique_ptr<char[]> buffer (new char[NodeText::treeBufferSize]);
        return buffer.get();
    }

    void postNamesAndColours (Croot& root)
    {
        for (auto* strip : root.strips)
        {
            // A missing strip or a strip without a config is skipped, so a partly built tree does
            // not stop the other strips from being posted.
            if (strip == nullptr || strip->config == nullptr)
                continue;
            postChange (strip->config->name);
            postChange (strip->config->color);
        }
    }
}

juce::File MainStateFile::getFolder()
{
    // An empty or unset variable falls back to the application-data directory.
    const auto overridden = juce::SystemStats::getEnvironmentVariable ("VORNA_CONFIG_DIR", {});
    const auto base = overridden.isNotEmpty() ? juce::File (overridden)
                                              : juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    return base.getChildFile ("Vorna-Edit");
}

juce::File MainStateFile::getStateFile()
{
    return getFolder().getChildFile ("VornaEdit.init");
}

juce::File MainStateFile::getKeysFile()
{
    return getFolder().getChildFile ("VornaEdit.keys");
}

bool MainStateFile::loadAtStart()
{
    auto* root = getMixerRoot();
    if (root == nullptr)
        return false;

    const auto file = getStateFile();
    bool firstStart = false;

    if (file.existsAsFile())
    {
        // An unreadable or empty file applies as an empty text: nothing changes.
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        applyTextLines (root, std::string_view (static_cast<const char*> (bytes.getData()), bytes.getSize()));
    }
    else
    {
        loadFactoryDefaults();
        // Writing the factory state straight away means the next start finds a file and takes the
        // other branch.
        saveAtQuit();
        firstStart = true;
    }

    // Runs on both paths, so the views pick up names and colours whether they came from the file
    // or from the factory defaults.
    postNamesAndColours (*root);
    return firstStart;
}

bool MainStateFile::saveAtQuit()
{
    auto* root = getMixerRoot();
    if (root == nullptr)
        return false;

    auto* text = textBuffer();
    // The returned length becomes the start offset of the next write, so the localprefs text is
    // appended right after the tree text in the same buffer.
    int length = writeText (root, text, 0, 1, NodeText::treeBufferSize);
    length = writeText (root->localprefs, text, length, 1, NodeText::treeBufferSize);

    // The file is written only when the folder already exists or could be created.
    return getFolder().createDirectory() && writeFileAtomically (getStateFile(), text, (size_t) length);
}
