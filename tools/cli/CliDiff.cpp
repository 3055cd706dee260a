/*
 * Compares two scene files for the offline "diff" command. Each side is read whole and checked
 * line by line against the chosen model family. Only when both sides pass are they turned into
 * scenes and compared. readFileSide reports every line that cannot be applied before it fails,
 * printSceneDifferences turns the comparison into diff-style statuses, and runDiff chains the two,
 * returning diffTroubleStatus on any read or check failure.
 */
#include "tools/cli/CliDiff.h"
#include "tools/cli/CliText.h"

#include "files/SceneCompare.h"
#include "files/SceneFiles.h"

#include <iostream>

bool readFileSide (const std::string& path, int modelFamily, std::string& text, std::ostream& err)
{
    juce::MemoryBlock contents;
    if (! readTextFile (fileOfArgument (path), contents))
    {
        err << "vorna-cli: cannot read " << path << " (a missing file, a folder or more than 4 MiB)\n";
        return false;
    }

    text.assign (static_cast<const char*> (contents.getData()), contents.getSize());

    // A line the load would skip makes the comparison one of a different
    // scene than the file says: trouble, not a quiet "equal".
    const auto bad = findBadLines (text, modelFamily, true);
    for (const auto& line : bad)
        err << "vorna-cli: " << describeBadLine (path, line) << "\n";
    if (! bad.empty())
    {
        err << "vorna-cli: " << path << ": " << bad.size() << (bad.size() == 1 ? " line" : " lines")
            << " cannot be applied; nothing was compared\n";
        return false;
    }
    return true;
}

int printSceneDifferences (const std::string& oldScene, const std::string& newScene, std::ostream& out)
{
    const auto differences = SceneCompare::compare (oldScene, newScene);
    out << SceneCompare::unifiedLines (differences) << std::flush;
    // The flush above makes a write error show up here, so a failing output gives status 2 rather
    // than a misleading 0 or 1.
    if (! out.good())
        return diffTroubleStatus;
    return differences.empty() ? 0 : 1;
}

int runDiff (const CliOptions& options, std::ostream& out, std::ostream& err)
{
    const int family = modelFamilyOfText (options.model);
    std::string before, after;
    // The || stops at the first side that fails, so the second file is then neither read nor
    // checked, and its bad lines go unreported.
    if (! readFileSide (options.arguments[0], family, before, err)
        || ! readFileSide (options.arguments[1], family, after, err))
        return diffTroubleStatus;

    return printSceneDifferences (SceneCompare::sceneOfText (before, family),
                                  SceneCompare::sceneOfText (after, family), out);
}
