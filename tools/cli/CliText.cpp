#include "tools/cli/CliText.h"

#include "model/Cnode.h"
#include "model/NodeText.h"

#include <fstream>
#include <vector>

namespace
{
    /** Larger than any scene: the tree as text with the longest values. */
    constexpr int textBufferSize = 1 << 20;

    bool isLineEnd (char c) noexcept { return static_cast<unsigned char> (c) < 0x20; }
}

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
    if (path[0] == '/')
        return root.findNode (path.data() + 1, static_cast<int> (path.size() - 1));
    return context != nullptr ? context->findNode (path.data(), static_cast<int> (path.size())) : nullptr;
}

std::string writtenText (const Cnode& node)
{
    std::vector<char> buffer (textBufferSize);
    const int size = writeText (&node, buffer.data(), 0, 0, textBufferSize);
    return std::string (buffer.data(), static_cast<std::size_t> (size));
}

bool readWholeFile (const std::string& path, std::string& text)
{
    std::ifstream file (path, std::ios::binary);
    if (! file)
        return false;

    text.assign (std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>());
    return ! file.bad();
}

juce::File fileOfArgument (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}
