#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Cnode;

/** Node text helpers shared by the commands of vorna-cli. Plain functions;
    the tree functions run on whichever thread owns the tree at that moment. */

/** Calls apply for each line of text. A line feed ends a line and counts it;
    any other byte below 0x20 (a carriage return, a tab) also ends a line,
    which keeps the number of the line it came from. Stops at the first line
    apply refuses and returns its number; 0 when every line was taken. */
int forEachLine (std::string_view text, const std::function<bool (int lineNumber, std::string_view line)>& apply);

/** The node a text line names, resolved the way a line is applied: a path
    starting with '/' from root, any other from context. nullptr for an empty
    line, a comment, or a path that names nothing. */
Cnode* addressedNode (std::string_view line, Cnode& root, Cnode* context);

/** The written form of node with absolute addresses (the scene form for the
    mixer root); a parameter gives its address and value. */
std::string writtenText (const Cnode& node);

/** The whole file, or false. */
bool readWholeFile (const std::string& path, std::string& text);

/** The file a command-line argument names: a relative path is taken from the
    current working directory. */
juce::File fileOfArgument (const std::string& path);

/** A line that cannot be applied: its number (line feeds counted from 1) and
    its text. */
struct BadLine
{
    int number = 0;
    std::string text;
};

/** Every line of text that cannot be applied, in order, found by applying the
    whole text to a private factory tree of the model family. asSceneFile
    judges each line as a scene file is loaded: a line the file guard drops
    (it names nothing or reaches a '-' group) is bad, as is a kept line whose
    values do not fit. Otherwise a line is bad when applyTextLine refuses it.
    Nothing is posted while checking (the change sink is set aside), so call it
    only while no other thread changes the tree or posts records. */
std::vector<BadLine> findBadLines (std::string_view text, int modelFamily, bool asSceneFile);

/** "NAME:NUMBER: cannot apply "TEXT"" with bytes outside printable ASCII shown
    as \xNN and a long text cut short. */
std::string describeBadLine (const std::string& name, const BadLine& line);
