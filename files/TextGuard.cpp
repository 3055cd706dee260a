/*
 * Screens node text line by line before it reaches the appliers. LineGate resolves each line the
 * way the applier does: absolute paths from base, relative ones from the last value-less context
 * line. It drops lines that name nothing, lie in or under a '-' group, leave base under
 * insideBase, or give values to a group holding a '-' group. Kept lines are copied with one line
 * feed each, while comments and blank lines vanish uncounted. applyGuardedText applies the result
 * now, and postGuardedText posts it as a job.
 */
#include "files/TextGuard.h"

#include "files/TextLines.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace
{
    using TextLines::isBlank;
    using TextLines::cutLine;

    bool isEditorOnlyName (const Cnode& node) noexcept { return node.getName()[0] == '-'; }

    bool isInOrUnderDashGroup (const Cnode* node) noexcept
    {
        for (; node != nullptr; node = node->getParent())
            if (isEditorOnlyName (*node))
                return true;
        return false;
    }

    bool isInside (const Cnode* node, const Cnode* base) noexcept
    {
        for (; node != nullptr; node = node->getParent())
            if (node == base)
                return true;
        return false;
    }

    /** Whether values given to node would flow into a '-' group below it.
        Remembers its answers: the same large groups come up line after line. */
    class DashDescendants
    {
    public:
        bool below (const Cnode* node)
        {
            if (node->isParam())
                return false;

            // Answers are cached per node for the life of this object, which is one guardText
            // call.
            if (auto it = known.find (node); it != known.end())
                return it->second;

            bool found = false;
            for (const Cnode* c = node->firstChildOrNull(); c != nullptr && ! found; c = c->nextSibling())
                found = isEditorOnlyName (*c) || below (c);

            known[node] = found;
            return found;
        }

    private:
        std::unordered_map<const Cnode*, bool> known;
    };

    /** Resolves one line as applyTextLine would; keeps it when it may apply. */
    class LineGate
    {
    public:
        // The context starts at base, so relative lines before any context line resolve from base.
        LineGate (Cnode* b, TextReach r) : base (b), context (b), reach (r) {}

        enum class Verdict { ignore, keep, drop };

        Verdict judge (const char* line, int n)
        {
            int p = 0;
            while (p < n && isBlank (line[p]))
                ++p;
            if (p >= n || line[p] == '#')
                return Verdict::ignore;

            const int pathStart = p;
            while (p < n && ! isBlank (line[p]))
                ++p;
            const int pathLength = p - pathStart;

            // A leading '/' resolves from base with the slash removed; any other path resolves
            // from the current context.
            Cnode* node = line[pathStart] == '/'
                              ? (base != nullptr ? base->findNode (line + pathStart + 1, pathLength - 1) : nullptr)
                              : (context != nullptr ? context->findNode (line + pathStart, pathLength) : nullptr);

            while (p < n && isBlank (line[p]))
                ++p;
            // A line with no values is a context line for the relative lines after it.
            const bool hasValues = p < n;

            if (! mayApply (node, hasValues))
            {
                // The relative lines below a refused context were meant for it:
                // none may act on an older context the applier still holds.
                if (! hasValues)
                    context = nullptr;
                return Verdict::drop;
            }

            if (! hasValues)
                context = node;
            return Verdict::keep;
        }

    private:
        bool mayApply (const Cnode* node, bool hasValues)
        {
            if (node == nullptr || isInOrUnderDashGroup (node))
                return false;
            if (reach == TextReach::insideBase && ! isInside (node, base))
                return false;
            // Context lines pass even above a '-' group: they carry no values and only set where
            // later lines resolve.
            return ! (hasValues && dashes.below (node));
        }

        Cnode* base;
        Cnode* context;
        TextReach reach;
        DashDescendants dashes;
    };
}

GuardedText guardText (Cnode* base, const char* text, int length, TextReach reach)
{
    GuardedText result;
    if (text == nullptr || length <= 0)
        return result;

    result.text.reserve (static_cast<size_t> (length) + 1);
    LineGate gate (base, reach);
    int position = 0;

    while (position < length)
    {
        const int start = position;
        const int n = cutLine (text, length, position);

        switch (gate.judge (text + start, n))
        {
            case LineGate::Verdict::keep:
                result.text.append (text + start, static_cast<size_t> (n));
                result.text.push_back ('\n');
                break;
            case LineGate::Verdict::drop:
                ++result.dropped;
                break;
            case LineGate::Verdict::ignore:
                break;
        }
    }

    return result;
}

bool applyGuardedText (Cnode* base, const char* text, int length, TextReach reach)
{
    const GuardedText kept = guardText (base, text, length, reach);
    const bool applied = applyText (base, kept.text.data(), static_cast<int> (kept.text.size()), TextOrigin::local);
    // True only when applyText succeeded and the guard dropped no line; applyText runs even when
    // nothing was kept.
    return applied && kept.dropped == 0;
}

int postGuardedText (Cnode* base, const char* text, int length, TextReach reach)
{
    const GuardedText kept = guardText (base, text, length, reach);
    // When nothing is kept, no job is posted, but the drop count is still returned.
    if (kept.text.empty())
        return kept.dropped;

    const int n = static_cast<int> (kept.text.size());
    // kept.text is destroyed when this function returns, so the job gets its own copy, released
    // from the unique_ptr to postTextJob.
    auto copy = std::make_unique<char[]> (static_cast<size_t> (n));
    std::memcpy (copy.get(), kept.text.data(), static_cast<size_t> (n));
    postTextJob (base, copy.release(), n, true, TextOrigin::local);
    return kept.dropped;
}
