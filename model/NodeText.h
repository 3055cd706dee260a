#pragma once

#include "model/ChangeHistory.h"
#include "model/Cparam.h"

#include <memory>

#include <string_view>

/** Node text lines: the one text form of scene, preset and state files, built-in
    presets, the copy buffer and the mixer's "node" replies.

    A line is an address followed by blank-separated values for the parameters
    under that node, depth-first in child order:

        /ch/01/gate ON GATE -32.5 60.0 8 12.6 116 SELF

    A line ends at any byte below 0x20 (a run of them is one separator) or after
    maxLineLength bytes; blanks at its end count as its end. A value starting
    with a double quote runs to the next double quote. A path starting with '/'
    is looked up from the base node, any other from the context node, which a
    line holding only a path sets. Empty lines and lines starting with '#' are
    ignored.

    Bytes are compared as unsigned characters; 0x80-0xFF are ordinary. No
    function here allocates on the heap except postTextJob. */

/** Where the values of a text come from, which decides how they are assigned. */
enum class TextOrigin
{
    /** Files, presets, the copy buffer, the user: each value is assigned through
        parseValue (local changes, 'N' records, sent to the mixer when connected). */
    local,
    /** The mixer's own "node" replies: each value is assigned through the receive
        path ('I' records, never sent back), and nothing under "/-localprefs"
        (the editor's own preferences) is touched. */
    received
};

namespace NodeText
{
    constexpr int maxLineLength = 512;
    /** writeText writes nothing into less room than this. */
    constexpr int minWriteRoom = 512;
    /** Buffer sizes that hold a whole strip and the whole tree. */
    constexpr int stripBufferSize = 4096;
    constexpr int treeBufferSize = 100000;
}

/** Cuts the line at position the way the appliers read a text: up to a byte
    below 0x20 or NodeText::maxLineLength bytes, blanks at its end left out
    (the returned length). position moves past the line and the control bytes
    that follow it. Pure. */
int cutTextLine (const char* text, int length, int& position) noexcept;

/** Appends the written form of node to buffer at position and returns the new
    position: one line per group with the group's address and the values of the
    parameters before its first child group, then each child group the same way;
    parameters after a child group start a new line with the group's address.
    String values are written in double quotes, a double quote or control byte
    inside one as a blank (the value itself is left as it is). Child groups
    whose name starts with '-' are left out. Each line ends with one line feed.

    skip leaves out that many leading characters of every address (0: absolute;
    1: without the leading '/'; an ancestor's path length: relative to it).
    limit is the buffer size; if fewer than NodeText::minWriteRoom bytes remain,
    nothing is written. Never writes past limit; no NUL is added.
    Any thread (reads values only). */
int writeText (const Cnode* node, char* buffer, int position, int skip, int limit);

/** Assigns the values of text, from position up to length, to the parameters
    under node (depth-first, child order), and advances position. Stops at the
    first value that cannot be read (false); values before it stay. True when the
    text ends first (the remaining parameters keep their values). */
bool parseValues (Cnode* node, const char* text, int length, int& position,
                  TextOrigin origin = TextOrigin::local);
/** The same on a NUL-terminated text. */
bool parseValues (Cnode* node, const char* text, int& position,
                  TextOrigin origin = TextOrigin::local);

/** Applies one line (it ends at its first byte below 0x20). A path alone makes
    the found node the context. False for an unknown path or a value that cannot
    be read. Does not take the text lock. */
bool applyTextLine (const char* line, Cnode* base, Cnode*& context,
                    TextOrigin origin = TextOrigin::local);
bool applyTextLine (const char* line, int length, Cnode* base, Cnode*& context,
                    TextOrigin origin = TextOrigin::local);

/** Applies every line of a buffer, with one context starting at base. A failing
    line makes the result false and the next line is still applied. Holds the
    process-wide text lock for the whole run, so two texts never interleave;
    the lock is recursive, so a change hook that applies a text of its own on
    the same thread does not deadlock. GUI thread or queue thread. */
bool applyText (Cnode* base, const char* text, int length,
                TextOrigin origin = TextOrigin::local);

/** The state file's entry: applies a text of any line-break convention (CR,
    LF, CR LF) as applyText does, with root as base and first context. */
bool applyTextLines (Cnode* root, std::string_view text);

//==============================================================================
/** A long text applied a line at a time by the change-queue thread, so other
    records are handled between its lines. Created by postTextJob; owned by the
    record that carries it until processTextJob frees it. */
struct TextJob
{
    const char* text = nullptr;
    bool ownsText = false;      // text was allocated with new[] and is freed with the job
    int length = 0;
    int position = 0;
    Cnode* base = nullptr;
    Cnode* context = nullptr;   // persists from line to line
    TextOrigin origin = TextOrigin::received;
    bool wholeInOneTurn = false;   // a short reply: all lines in one queue turn, in order with the records around it
    std::shared_ptr<ChangeHistory::Hold> historyStep;   // a local text: the undo step its lines go into
};

/** Creates a job for text and posts it as an 'X' record (pointer = the job),
    without duplicate suppression. With owned set, the job takes the text
    (allocated with new char[]) and frees it. A local text posted from the
    thread the undo history records holds that thread's current step open
    until its last line, so the whole text is one step. Without a change sink installed
    (no queue to run it), the whole text is applied at once and the job freed.
    Texts posted this way are normally the mixer's replies, hence the default. */
void postTextJob (Cnode* base, char* text, int length, bool owned,
                  TextOrigin origin = TextOrigin::received, bool wholeInOneTurn = false);

/** Applies the job's next line (every line, for a job whole in one turn;
    without the text lock), then posts the job again if text remains, or frees
    it. Queue thread. */
void processTextJob (TextJob* job);

/** Frees a job that will not be processed (a queue shutting down with records
    left), and its text if it owns it. */
void discardTextJob (TextJob* job) noexcept;
