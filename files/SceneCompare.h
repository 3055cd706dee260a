#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>
#include <vector>

class Croot;

/** Comparing scenes: the one place that decides what differs between two
    mixer states, used by "vorna-cli diff" and the editor's "Compare with
    file...".

    Each side is first brought to the written scene form (writeText of a whole
    mixer tree, absolute addresses, no '-' groups): a live tree is written as
    it stands; a scene file is loaded as the editor loads one (text guard, line
    by line) into a private factory tree of a model family and then written.
    Both forms come from trees of the same shape, so their lines pair up one
    to one in tree order; a pair that differs is one differing node.

    Plain functions. The file form builds and fills a private tree on the
    calling thread with that thread's change records muted, so nothing of it
    reaches the live queue or the mixer; call it on a thread that may apply
    texts (the GUI thread in the editor, the main thread in the tool). */
namespace SceneCompare
{
    /** One differing node: its line in the old and in the new scene, without
        the line feed. One side is empty only for texts of different shape. */
    struct Difference
    {
        std::string oldLine;
        std::string newLine;
    };

    /** The written scene of a live tree. */
    std::string sceneOfTree (const Croot& root);

    /** The written scene a file's text gives when loaded into a factory tree
        of modelFamily (0-3). allLinesApplied, when given, tells whether every
        line of the text was kept and applied. */
    std::string sceneOfText (std::string_view fileText, int modelFamily, bool* allLinesApplied = nullptr);

    /** The same for a file; false (scene untouched) when it cannot be read. */
    bool sceneOfFile (const juce::File& file, int modelFamily, std::string& scene, bool* allLinesApplied = nullptr);

    /** The differing nodes of two written scenes, in tree order. */
    std::vector<Difference> compare (std::string_view oldScene, std::string_view newScene);

    /** The unified form: for each difference "-" and the old line, then "+"
        and the new line, each ended by a line feed (a missing side gives no
        line). Bytes are kept as they are (8-bit node text). */
    std::string unifiedLines (const std::vector<Difference>& differences);
}
