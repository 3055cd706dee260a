/*
 * Reads and writes node text lines against the parameter tree. writeNode and writeChild walk a
 * node depth-first through a bounded TextWriter. A line opens with the group's address before its
 * first parameter and closes when a child group follows. On the reading side, cutTextLine splits a
 * buffer into lines, and applyTextLine resolves each line's path against the base or the shared
 * context node. It hands the rest of the line to parseInto, which takes one token per parameter in
 * the same depth-first order the writer uses. Text jobs carry the position and context across
 * change-queue turns, so a long text can be applied one line per turn.
 */
#include "model/NodeText.h"
#include "model/ChangeSink.h"
#include "model/ConsoleNodes.h"
#include "model/FormatText.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
    // Recursive: a change hook may apply a text of its own on the same thread.
    std::recursive_mutex textLock;

    bool isBlank (char c) noexcept { return c == ' '; }
    // A tab is below 0x20, so it ends a line rather than separating values; only the space is a
    // blank.
    bool isLineEnd (char c) noexcept { return static_cast<unsigned char> (c) < 0x20; }

    //==========================================================================
    /** Appends to a caller's buffer, never past its limit. */
    struct TextWriter
    {
        char* buffer;
        // limit is the buffer size, not a remaining count, so limit - position is the room left.
        int position;
        int limit;

        void put (char c) noexcept
        {
            if (position < limit)
                buffer[position++] = c;
        }

        void put (const char* text, int length) noexcept
        {
            // A negative length or a full buffer gives n <= 0 and writes nothing; a longer text is
            // cut, e.g. 10 bytes with 4 bytes of room writes the first 4.
            const int n = std::min (length, limit - position);
            if (n > 0)
            {
                std::memcpy (buffer + position, text, static_cast<size_t> (n));
                position += n;
            }
        }

        void putValue (const Cparam& p)
        {
            if (p.getType() == ParamType::String)
            {
                // Formatted in place: one byte is kept free for the closing quote.
                put ('"');
                const int room = limit - position - 1;
                if (room > 0)
                {
                    const int start = position;
                    position += p.formatValue (buffer + position, room);

                    // The value itself stays exact; only its text form loses the
                    // bytes that would end the quoted value or the line early.
                    for (int i = start; i < position; ++i)
                        if (static_cast<unsigned char> (buffer[i]) < 0x20 || buffer[i] == '"')
                            buffer[i] = ' ';
                }
                // When the opening quote took the last byte, room was not positive and this
                // closing quote is dropped by put's limit check.
                put ('"');
                return;
            }

            // Non-string values are formatted into a local buffer first, then copied with their
            // length cut to the room left.
            char text[Cparam::maxTextLength];
            put (text, p.formatValue (text, (int) sizeof (text)));
        }

        void putAddress (const Cnode& node, int skip) noexcept
        {
            // skip is clamped at 0, and a skip at or past the path length writes nothing; e.g.
            // "/ch/01/gate" (11 bytes) with skip 1 writes "ch/01/gate".
            const int length = node.getPathLength();
            if (skip < length)
                put (node.getPath() + std::max (skip, 0), length - std::max (skip, 0));
        }
    };

    void writeNode (const Cnode& node, TextWriter& out, int skip);

    // lineOpen tracks whether the current line already carries owner's address. The first
    // parameter writes it, and each parameter adds a blank and its value. Any child group ends the
    // line, so parameters after it begin a new line with the address again. A group named with '-'
    // is not written but still ends the line.
    void writeChild (const Cnode& owner, const Cnode& child, TextWriter& out, int skip, bool& lineOpen)
    {
        if (child.isParam())
        {
            if (! lineOpen)
                out.putAddress (owner, skip);
            lineOpen = true;
            out.put (' ');
            out.putValue (static_cast<const Cparam&> (child));
            return;
        }

        if (lineOpen)
            out.put ('\n');
        lineOpen = false;

        if (child.getName()[0] != '-')
            writeNode (child, out, skip);
    }

    void writeNode (const Cnode& node, TextWriter& out, int skip)
    {
        // Checked at every node, including each recursive call, so once the room falls under
        // minWriteRoom the remaining groups are silently skipped.
        if (out.limit - out.position < NodeText::minWriteRoom)
            return;

        const int start = out.position;
        bool lineOpen = false;

        // A parameter passed directly is its own owner, so its line holds its own address followed
        // by its value.
        if (node.isParam())
            writeChild (node, node, out, skip, lineOpen);
        else
            for (const Cnode* c = node.firstChildOrNull(); c != nullptr; c = c->nextSibling())
                writeChild (node, *c, out, skip, lineOpen);

        // Closes only a line that wrote something and lacks a line feed; with no byte left the
        // feed is dropped rather than written past limit.
        if (out.position > start && out.position < out.limit && out.buffer[out.position - 1] != '\n')
            out.put ('\n');
    }

    //==========================================================================
    bool assignToken (Cparam& p, const char* token, int length, TextOrigin origin, bool quoted)
    {
        // Received text goes through the receive functions and local text through the parse
        // functions, each in a quoted and an unquoted variant.
        if (quoted)
            return origin == TextOrigin::received ? p.receiveQuotedValue (token, length)
                                                  : p.parseQuotedValue (token, length);

        return origin == TextOrigin::received ? p.receiveValue (token, length)
                                              : p.parseValue (token, length);
    }

    /** Nothing received may touch the editor's own preferences. */
    /** parseValues with one more switch: with apply clear, tokens are read but
        nothing is assigned (the parts of a received text meant for the editor's
        own preferences). */
    bool parseInto (Cnode& node, const char* text, int length, int& position, TextOrigin origin, bool apply)
    {
        if (position >= length)
            return true;

        if (node.isParam())
        {
            while (position < length && isBlank (text[position]))
                ++position;
            if (position >= length)
                return true;   // blanks at the end are the end

            int start = position;
            int tokenLength = 0;
            const bool quoted = text[position] == '"';

            // A quoted value runs to the next double quote, blanks included; with no closing quote
            // it takes the rest of the text, and "" gives a zero-length token.
            if (quoted)
            {
                start = ++position;
                while (position < length && text[position] != '"')
                    ++position;
                tokenLength = position - start;
                if (position < length)
                    ++position;   // past the closing quote
            }
            else
            {
                while (position < length && ! isBlank (text[position]))
                    ++position;
                tokenLength = position - start;
            }

            // With apply clear the token is still consumed, so the following parameters stay
            // aligned with their values.
            return ! apply || assignToken (static_cast<Cparam&> (node), text + start, tokenLength, origin, quoted);
        }

        // apply is a by-value copy, so clearing it covers only this group's subtree, not its later
        // siblings.
        if (origin == TextOrigin::received && isEditorOwned (node))
            apply = false;

        bool result = false;
        for (Cnode* c = node.firstChildOrNull(); c != nullptr; c = c->nextSibling())
        {
            // Every child reads from the shared position. A child that reaches the end of the text
            // returns true, so the remaining parameters keep their values, and the first failure
            // stops the walk.
            result = parseInto (*c, text, length, position, origin, apply);
            if (! result)
                break;
        }
        return result;
    }

    /** The length of the line at text: up to the first byte below 0x20 or
        available, blanks at its end left out. */
    int lineLength (const char* text, int available) noexcept
    {
        int n = 0;
        while (n < available && ! isLineEnd (text[n]))
            ++n;
        // Trailing blanks are dropped, e.g. "ab  " gives 2.
        while (n > 0 && isBlank (text[n - 1]))
            --n;
        return n;
    }

    bool applyText (Cnode* base, const char* text, int length, Cnode*& context, TextOrigin origin)
    {
        bool allSucceeded = true;
        int position = 0;

        while (position < length)
        {
            const int start = position;
            // context is passed by reference, so a path-only line changes the lookup for every
            // following line; a failing line is recorded but does not stop the rest.
            const int n = cutTextLine (text, length, position);
            if (! applyTextLine (text + start, n, base, context, origin))
                allSucceeded = false;
        }

        return allSucceeded;
    }
}

int cutTextLine (const char* text, int length, int& position) noexcept
{
    const int start = position;
    // A line longer than maxLineLength is cut there, and its remainder becomes the next line
    // because position stops at a byte that is not a line end; e.g. 600 bytes without a break
    // yield lines of 512 and 88 bytes.
    const int limit = std::min (length - start, NodeText::maxLineLength);
    int end = start;
    while (end - start < limit && ! isLineEnd (text[end]))
        ++end;

    position = end;
    // A run of control bytes, such as CR LF or blank lines, is skipped as one separator. Every
    // call with position below length advances position, so the callers' loops end.
    while (position < length && isLineEnd (text[position]))
        ++position;

    // The returned length excludes trailing blanks, while position has already moved past them.
    return lineLength (text + start, end - start);
}

//==============================================================================
int writeText (const Cnode* node, char* buffer, int position, int skip, int limit)
{
    // Invalid arguments return position unchanged, so a caller chaining writes keeps its current
    // end.
    if (node == nullptr || buffer == nullptr || position < 0)
        return position;

    TextWriter out { buffer, position, limit };
    writeNode (*node, out, skip);
    return out.position;
}

bool parseValues (Cnode* node, const char* text, int length, int& position, TextOrigin origin)
{
    if (node == nullptr || text == nullptr)
        return false;

    return parseInto (*node, text, length, position, origin, true);
}

bool parseValues (Cnode* node, const char* text, int& position, TextOrigin origin)
{
    if (text == nullptr)
        return false;

    return parseValues (node, text, static_cast<int> (std::strlen (text)), position, origin);
}

bool applyTextLine (const char* line, Cnode* base, Cnode*& context, TextOrigin origin)
{
    if (line == nullptr)
        return true;

    int n = 0;
    // A NUL terminator is below 0x20 too, so this scan stops at the end of a C string.
    while (! isLineEnd (line[n]))
        ++n;
    return applyTextLine (line, n, base, context, origin);
}

bool applyTextLine (const char* line, int length, Cnode* base, Cnode*& context, TextOrigin origin)
{
    if (line == nullptr)
        return true;

    length = lineLength (line, length);

    int position = 0;
    while (position < length && isBlank (line[position]))
        ++position;

    // Blank lines, lines of only blanks and comment lines succeed without touching context.
    if (position >= length || line[position] == '#')
        return true;

    const int pathStart = position;
    while (position < length && ! isBlank (line[position]))
        ++position;
    const int pathLength = position - pathStart;

    Cnode* node = nullptr;
    // An absolute path drops its leading slash before the lookup from base; a relative path is
    // found from context; either fails when its starting node is null.
    if (line[pathStart] == '/')
        node = base != nullptr ? base->findNode (line + pathStart + 1, pathLength - 1) : nullptr;
    else
        node = context != nullptr ? context->findNode (line + pathStart, pathLength) : nullptr;

    if (node == nullptr)
        return false;

    while (position < length && isBlank (line[position]))
        ++position;

    if (position >= length)
    {
        // Absolute paths set the context as well, so later relative lines are looked up from this
        // node.
        context = node;
        return true;
    }

    if (origin == TextOrigin::received && isUnderEditorOwned (node))
        return true;

    // position is at the first value; values beyond the last parameter under node are left unread.
    return parseInto (*node, line, length, position, origin, true);
}

bool applyText (Cnode* base, const char* text, int length, TextOrigin origin)
{
    if (text == nullptr || length <= 0)
        return true;

    // Only this entry takes the lock; applyTextLine, processTextJob and the immediate path in
    // postTextJob run without it.
    const std::lock_guard<std::recursive_mutex> lock (textLock);
    // Each call starts a fresh context at base, so relative paths never carry over from an earlier
    // text.
    Cnode* context = base;
    return applyText (base, text, length, context, origin);
}

bool applyTextLines (Cnode* root, std::string_view text)
{
    // Every line break (CR, LF, CR LF) is a run of bytes below 0x20, so the
    // buffer rules already read each convention.
    return applyText (root, text.data(), static_cast<int> (text.size()), TextOrigin::local);
}

//==============================================================================
void postTextJob (Cnode* base, char* text, int length, bool owned, TextOrigin origin, bool wholeInOneTurn)
{
    auto* job = new TextJob();
    job->wholeInOneTurn = wholeInOneTurn;
    job->text = text;
    job->ownsText = owned;
    // A null text or negative length gives an empty job, which is discarded on its first turn.
    job->length = text != nullptr ? std::max (length, 0) : 0;
    job->base = base;
    job->context = base;
    job->origin = origin;
    // The step is taken on the posting thread because the lines are later applied on the queue
    // thread, which rejoins it through StepScope.
    if (origin == TextOrigin::local)
        if (auto* history = getChangeHistory())
            job->historyStep = history->holdCurrentStep();

    if (getChangeSink() == nullptr)
    {
        // No queue to hand the lines to: apply them all now.
        while (job->position < job->length)
        {
            const int start = job->position;
            const int n = cutTextLine (job->text, job->length, job->position);
            applyTextLine (job->text + start, n, job->base, job->context, job->origin);
        }
        discardTextJob (job);
        return;
    }

    postRecord (ChangeRecord::make ('X', 0, 0, job), false);
}

void processTextJob (TextJob* job)
{
    if (job == nullptr)
        return;

    {
        // Rejoins the held undo step for this turn, so lines applied in different queue turns land
        // in one step.
        const ChangeHistory::StepScope recording (job->historyStep.get());

        // One line per turn, unless wholeInOneTurn makes the loop run until the text ends.
        do
        {
            if (job->position >= job->length)
                break;
            const int start = job->position;
            const int n = cutTextLine (job->text, job->length, job->position);
            applyTextLine (job->text + start, n, job->base, job->context, job->origin);
        }
        while (job->wholeInOneTurn);
    }

    // Without a sink (the queue is gone) a reposted job would be lost.
    if (job->position < job->length && getChangeSink() != nullptr)
        postRecord (ChangeRecord::make ('X', 0, 0, job), false);
    else
        discardTextJob (job);
}

void discardTextJob (TextJob* job) noexcept
{
    if (job == nullptr)
        return;

    // Freed with delete[] because owned texts come from new char[]; a borrowed text is left to its
    // owner.
    if (job->ownsText)
        delete[] job->text;
    delete job;
}
