#pragma once

#include "model/NodeText.h"
#include "files/RoutingScene.h"

#include <juce_core/juce_core.h>

#include <functional>

class Cfxunit;
class Cnode;
class Croot;

/** Scene, effect-preset and channel-preset files: 8-bit node text, one line
    feed after each line, no header. A write goes through a temporary file that
    then replaces the target (AtomicFileWrite); an empty text deletes the file.
    A load reads the whole file, passes it through the text guard (TextGuard.h)
    and posts what is kept as a text job with local origin, so the change-queue
    thread applies it a line at a time and every changed value goes to the
    mixer when connected; lines that name nothing are skipped quietly.

    GUI thread (the command-line tool calls them on its main thread). The trees
    are not owned; their nodes live for the whole run. */
namespace SceneFiles
{
    /** Room for the written whole tree or one effect unit. */
    constexpr int nodeBufferSize = NodeText::treeBufferSize;
    /** Larger files are not read at all (a scene is about 40 kB). */
    constexpr juce::int64 maxFileSize = 4 * 1024 * 1024;
    /** The pause after a scene load before the effect lists are requested. */
    constexpr int effectListPauseMs = 500;
}

/** writeText of node with skip into a buffer of SceneFiles::nodeBufferSize
    bytes, then writeTextFile. Scenes: the mixer root, skip 0 (the groups whose
    names begin with '-' are left out); single-section channel presets: the
    section, skip = the strip's address length. */
bool saveNodeFile (const juce::File& file, const Cnode* node, int skip);

/** Writes text as it is (AtomicFileWrite; length 0 deletes the file). */
bool writeTextFile (const juce::File& file, const char* text, int length);

/** Reads a whole file of at most SceneFiles::maxFileSize bytes. False for a
    missing file, a folder, a larger file or a read error. */
bool readTextFile (const juce::File& file, juce::MemoryBlock& contents);

/** The effect-preset form of a unit, relative to it: "type HALL", "insert OFF",
    then "par" followed by the unit's 64 parameter values. Appends at position,
    never past limit; returns the new position. */
int writeEffectPreset (const Cfxunit& unit, char* buffer, int position, int limit);

/** writeEffectPreset into a SceneFiles::nodeBufferSize buffer, then writeTextFile. */
bool saveEffectPresetFile (const juce::File& file, const Cfxunit& unit);

/** Reads file and posts its guarded text as a job based on the mixer root. */
bool loadSceneFile (const juce::File& file, Croot& root);

/** As loadSceneFile, but the guarded text is applied at once on the calling
    thread (applyText) instead of as a job: for the command-line tool, which
    has no views to keep responsive. Each changed value still posts its
    record, so a running queue sends it to a connected mixer. allLinesApplied,
    when given, tells whether every line applied (no line refused or failed). */
bool applySceneFile (const juce::File& file, Croot& root, bool* allLinesApplied = nullptr);

/** The same with base as base and first context, every line kept inside
    base: a channel preset on a strip ("/gate ..." resolves below it), an effect
    preset on a unit ("type HALL" resolves from it). */
bool loadFileInto (const juce::File& file, Cnode* base);

/** Reads file and posts, as a job based on the mixer root, the lines the
    scope recalls (selectRoutingSceneLines). */
bool loadRoutingScene (const juce::File& file, Croot& root, const RoutingRecallScope& scope);

/** What follows a scene load: the effect types may have changed, and with
    them the meaning of the effect parameters, so after a pause of
    SceneFiles::effectListPauseMs (blocking the calling thread) the four lists
    "/fx/1/par" ... "/fx/4/par" are requested through requestNode (the
    controller's OscCom::requestNode, which sends nothing while offline). */
void requestEffectListsAfterSceneLoad (const std::function<void (const char* address)>& requestNode,
                                       int pauseMs = SceneFiles::effectListPauseMs);
