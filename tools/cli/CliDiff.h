#pragma once

#include "tools/cli/CliOptions.h"

#include <iosfwd>
#include <string>

/** "diff A B": the scenes of two sides compared node by node through the
    editor's own comparison (files/SceneCompare.h). Each side is a scene file
    or "mixer" (the session pulls the mixer first, CliSession). */

/** Reads a file side into text, checking every line against a factory tree
    of modelFamily. A file that cannot be read, or any line of it that cannot
    be applied (each reported on err with its number), is trouble: false.
    Sets the change sink aside while checking (findBadLines): call it while
    no other thread posts records. */
bool readFileSide (const std::string& path, int modelFamily, std::string& text, std::ostream& err);

/** Prints the differing nodes of two scenes on out, "-" old then "+" new per
    node, and returns diff's status: 0 equal, 1 different, 2 when out fails. */
int printSceneDifferences (const std::string& oldScene, const std::string& newScene, std::ostream& out);

/** "diff" with two file sides: no socket is opened. */
int runDiff (const CliOptions& options, std::ostream& out, std::ostream& err);
