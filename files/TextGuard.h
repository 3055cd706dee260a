#pragma once

#include "model/NodeText.h"

#include <string>

/** The gate between a text the editor reads locally (a scene or preset file, a
    built-in preset, the paste buffer) and the tree.

    Such texts may only set mixer parameters. They never reach a group whose
    name begins with '-' ("/-prefs", "/-stat", "/-snap", "/-action",
    "/-localprefs"): a line addressed to or below one is dropped, and so is a
    line whose values would flow into one (a line with values addressed to an
    ancestor of such a group, the root for example). With TextReach::insideBase
    every line must also address the base node or a node below it, so a
    channel or effect preset cannot climb out of its strip or unit with ".".
    After a dropped context line (a path alone), relative lines are dropped too
    until a kept context line: they were meant for the refused context.
    The writers never produce a line that is dropped here.

    Lines are cut and resolved exactly as NodeText applies them (the same line
    ends, the 512-byte cut, the context set by a line holding only a path), so
    the kept text applies as the original would have, minus the dropped lines.
    Any thread that may read the tree (lookups only). */
enum class TextReach
{
    wholeTree,
    insideBase
};

struct GuardedText
{
    std::string text;   // the kept lines, each ended by one line feed
    int dropped = 0;    // lines that were refused or name no node
};

GuardedText guardText (Cnode* base, const char* text, int length, TextReach reach);

/** applyText of the guarded text (on the calling thread, under the text lock).
    False when a line was dropped or a kept line failed. */
bool applyGuardedText (Cnode* base, const char* text, int length, TextReach reach);

/** Posts the guarded text as a text job with local origin (postTextJob): the
    change-queue thread applies it a line at a time, every changed value going
    to the mixer when connected. Nothing is posted when no line is kept.
    Returns the number of lines dropped. GUI thread. */
int postGuardedText (Cnode* base, const char* text, int length, TextReach reach);
