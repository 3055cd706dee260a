/*
 * Brings a live tree and a scene file into the same written form and compares them line by line.
 * sceneOfTree writes a whole tree into a 1 MiB buffer. sceneOfText loads a file's text into a
 * newly built factory-default tree while posting is muted, then writes that tree. compare splits
 * both forms into lines and pairs them by index. unifiedLines turns the differing pairs into minus
 * and plus lines.
 */
#include "files/SceneCompare.h"

#include "files/SceneFiles.h"
#include "files/TextGuard.h"

#include "model/ScopedPostingMuted.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/NodeText.h"

#include <memory>

namespace
{
    /** Room for a whole scene with the longest values. */
    constexpr int sceneBufferSize = 1 << 20;

    std::vector<std::string_view> linesOf (std::string_view text)
    {
        std::vector<std::string_view> lines;
        std::size_t start = 0;
        // Empty lines are skipped, so "a\n\nb" gives two lines, and a last line without a line
        // feed is still kept.
        while (start < text.size())
        {
            auto end = text.find ('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            if (end > start)
                lines.push_back (text.substr (start, end - start));
            start = end + 1;
        }
        return lines;
    }
}

namespace SceneCompare
{
    std::string sceneOfTree (const Croot& root)
    {
        std::vector<char> buffer (static_cast<std::size_t> (sceneBufferSize));
        const int size = writeText (&root, buffer.data(), 0, 0, sceneBufferSize);
        return std::string (buffer.data(), static_cast<std::size_t> (size));
    }

    std::string sceneOfText (std::string_view fileText, int modelFamily, bool* allLinesApplied)
    {
        // The private tree's values never become records: the queue would send
        // them under the live tree's addresses.
        const ScopedPostingMuted muted;
        auto tree = std::make_unique<Croot>();
        // Factory values first, so nodes the file never names still have values to write.
        loadFactoryDefaults (*tree, modelFamily);

        const bool all = applyGuardedText (tree.get(), fileText.data(), static_cast<int> (fileText.size()),
                                           TextReach::wholeTree);
        if (allLinesApplied != nullptr)
            *allLinesApplied = all;
        return sceneOfTree (*tree);
    }

    bool sceneOfFile (const juce::File& file, int modelFamily, std::string& scene, bool* allLinesApplied)
    {
        juce::MemoryBlock contents;
        if (! readTextFile (file, contents))
            return false;

        scene = sceneOfText (std::string_view (static_cast<const char*> (contents.getData()), contents.getSize()),
                             modelFamily, allLinesApplied);
        return true;
    }

    std::vector<Difference> compare (std::string_view oldScene, std::string_view newScene)
    {
        const auto before = linesOf (oldScene);
        const auto after = linesOf (newScene);

        std::vector<Difference> differences;
        // Lines pair by index, and the longer side's extra lines face an empty line: with 3 old
        // and 5 new lines, indices 3 and 4 are differences with an empty old side.
        const auto count = std::max (before.size(), after.size());
        for (std::size_t i = 0; i < count; ++i)
        {
            const auto a = i < before.size() ? before[i] : std::string_view();
            const auto b = i < after.size() ? after[i] : std::string_view();
            if (a != b)
                differences.push_back ({ std::string (a), std::string (b) });
        }
        return differences;
    }

    std::string unifiedLines (const std::vector<Difference>& differences)
    {
        std::string text;
        for (const auto& d : differences)
        {
            // An empty side gives no line, so a difference with only a new line prints just the
            // plus line.
            if (! d.oldLine.empty())
                text += "-" + d.oldLine + "\n";
            if (! d.newLine.empty())
                text += "+" + d.newLine + "\n";
        }
        return text;
    }
}
