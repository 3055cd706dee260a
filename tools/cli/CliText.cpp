/*
 * Helpers for the command-line tool: they split text into numbered lines, find the node a line
 * addresses, render a node as text, read files, and check a scene's lines before anything is sent.
 * findBadLines replays each line on a private factory tree while the process-wide change sink is
 * set aside, so checking posts no change records. For scene files it also asks the text guard
 * whether the line would be dropped, given the context lines before it. describeBadLine turns a
 * refused line into a message.
 */
#include "tools/cli/CliText.h"

#include "files/TextGuard.h"

#include "model/ChangeSink.h"
#include "model/Cnode.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/NodeText.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
    /** Larger than any scene: the tree as text with the longest values. */
    constexpr int textBufferSize = 1 << 20;

    // Any control byte ends a line. For "\r\n" the '\r' ends the line and the '\n' then gives an
    // empty span, which forEachLine skips.
    bool isLineEnd (char c) noexcept { return static_cast<unsigned char> (c) < 0x20; }

    /** The longest part of a bad line quoted in a message. */
    constexpr std::size_t quotedLineLimit = 200;

    /** A line holding a path and nothing else: it sets the context. */
    bool isPathOnly (std::string_view line)
    {
        // Example: "  /ch/01  " is path-only, while "/ch/01 mix" and a blank or '#' line are not.
        std::size_t p = 0;
        while (p < line.size() && line[p] == ' ')
            ++p;
        if (p >= line.size() || line[p] == '#')
            return false;
        while (p < line.size() && line[p] != ' ')
            ++p;
        while (p < line.size() && line[p] == ' ')
            ++p;
        return p >= line.size();
    }

    int droppedLines (Cnode& base, const std::string& text)
    {
        // How many lines the guard drops when the text is checked against the whole tree.
        return guardText (&base, text.data(), static_cast<int> (text.size()), TextReach::wholeTree).dropped;
    }

    /** Sets the process-wide change sink aside while it lives. */
    class SinkSetAside
    {
    public:
        // Saves the current sink and clears it; the destructor puts the saved one back, even when
        // the check leaves early.
        SinkSetAside() : saved (getChangeSink()) { setChangeSink (nullptr); }
        ~SinkSetAside() { setChangeSink (saved); }

    private:
        ChangeSink* const saved;
    };
}

// Returns the number of the line where apply returned false, or 0 when every line was taken. Empty
// lines are skipped but still counted.
int forEachLine (std::string_view text, const std::function<bool (int, std::string_view)>& apply)
{
    int lineNumber = 1;
    std::size_t start = 0;

    while (start < text.size())
    {
        std::size_t end = start;
        while (end < text.size() && ! isLineEnd (text[end]))
            ++end;

        if (end > start && ! apply (lineNumber, text.substr (start, end - start)))
            return lineNumber;

        // Only '\n' advances the number, so "a\r\nb" gives b the number 2, not 3.
        if (end < text.size() && text[end] == '\n')
            ++lineNumber;
        start = end + 1;
    }

    return 0;
}

Cnode* addressedNode (std::string_view line, Cnode& root, Cnode* context)
{
    std::size_t start = 0;
    while (start < line.size() && line[start] == ' ')
        ++start;
    if (start >= line.size() || line[start] == '#')
        return nullptr;

    std::size_t end = start;
    while (end < line.size() && line[end] != ' ')
        ++end;

    const auto path = line.substr (start, end - start);
    // path is never empty here, because start points at a character that is not a blank. An
    // absolute path is looked up from root without its '/'; a relative one needs a context.
    if (path[0] == '/')
        return root.findNode (path.data() + 1, static_cast<int> (path.size() - 1));
    return context != nullptr ? context->findNode (path.data(), static_cast<int> (path.size())) : nullptr;
}

std::string writtenText (const Cnode& node)
{
    std::vector<char> buffer (textBufferSize);
    // The length writeText returns is the only part of the buffer kept.
    const int size = writeText (&node, buffer.data(), 0, 0, textBufferSize);
    return std::string (buffer.data(), static_cast<std::size_t> (size));
}

bool readWholeFile (const std::string& path, std::string& text)
{
    std::ifstream file (path, std::ios::binary);
    if (! file)
        return false;

    text.assign (std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>());
    // Reaching the end of the file is not a failure; only a read error is.
    return ! file.bad();
}

juce::File fileOfArgument (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

std::vector<BadLine> findBadLines (std::string_view text, int modelFamily, bool asSceneFile)
{
    const SinkSetAside noRecords;
    auto tree = std::make_unique<Croot>();
    loadFactoryDefaults (*tree, modelFamily);

    std::vector<BadLine> bad;
    Cnode* context = tree.get();

    // The guard resolves a relative line from the context lines before it: the
    // last one it kept (as an absolute path) and a refused one after that.
    std::string keptContext, refusedContext;

    // Every line is tried, so all bad lines are reported together, not just the first.
    forEachLine (text, [&] (int number, std::string_view line)
    {
        bool good = true;
        const bool setsContext = isPathOnly (line);

        if (asSceneFile)
        {
            const auto before = keptContext + refusedContext;
            // Example: if the context lines alone drop 0 lines but drop 1 once this line is added,
            // the guard refuses the line and it is bad.
            good = droppedLines (*tree, before + std::string (line) + "\n") == droppedLines (*tree, before);
            // A refused context line is kept, so the relative lines after it are judged against it
            // and refused too.
            if (setsContext && ! good)
                refusedContext = std::string (line) + "\n";
        }

        if (good)
            good = applyTextLine (line.data(), static_cast<int> (line.size()), tree.get(), context, TextOrigin::local);

        if (asSceneFile && setsContext && good && context != nullptr)
        {
            // After an accepted context line, the context node's absolute path replaces the kept
            // one and clears any refused one.
            keptContext = std::string (context->getPath()) + "\n";
            refusedContext.clear();
        }

        if (! good)
            bad.push_back ({ number, std::string (line) });
        return true;
    });

    return bad;
}

std::string describeBadLine (const std::string& name, const BadLine& line)
{
    std::string quoted;
    for (std::size_t i = 0; i < line.text.size() && i < quotedLineLimit; ++i)
    {
        const auto c = static_cast<unsigned char> (line.text[i]);
        if (c >= 0x20 && c < 0x7f)
        {
            quoted += static_cast<char> (c);
        }
        else
        {
            char escaped[8];
            // Non-printing bytes are shown as hex, so a tab becomes \x09. At most 200 bytes are
            // quoted, followed by "..." when the line is longer.
            std::snprintf (escaped, sizeof (escaped), "\\x%02x", c);
            quoted += escaped;
        }
    }
    if (line.text.size() > quotedLineLimit)
        quoted += "...";

    return name + ":" + std::to_string (line.number) + ": cannot apply \"" + quoted + "\"";
}
