/*
 * Writes routing scenes and picks out the lines of a routing-scene text that a recall scope
 * allows. writeRoutingScene appends the channel and return source nodes and the output groups to a
 * buffer through writeText. selectRoutingSceneLines cuts the text into lines and gives each one to
 * a LineSelector. The selector looks up the line's path in the tree and keeps only lines whose
 * node lies in a section switched on in the scope, re-emitting them as absolute lines in its out
 * string. A whole config line is split into value tokens, and only its insrc and rtnsrc values are
 * emitted, each as a line of its own.
 */
#include "files/RoutingScene.h"

#include "model/Clocal.h"
#include "model/Croot.h"
#include "files/TextLines.h"

#include <algorithm>

namespace
{
    using TextLines::isBlank;
    using TextLines::cutLine;

    // Walks up the parent chain, so a node counts as inside when it is the group itself or any
    // descendant; a null node is never inside.
    bool isInside (const Cnode* node, const Cnode* group) noexcept
    {
        for (; node != nullptr; node = node->getParent())
            if (node == group)
                return true;
        return false;
    }

    /** A value token as a text line reads it: a quoted run or a run to a blank. */
    struct Token
    {
        const char* text;
        int length;
        bool quoted;
    };

    // Skips blanks first and returns false when the line is used up. A quoted token excludes its
    // quotes, and p moves past the closing quote. An unclosed quote runs to the line end: a line
    // reading "Kick Drum with no closing quote gives the token Kick Drum, marked quoted.
    bool nextToken (const char* line, int n, int& p, Token& out) noexcept
    {
        while (p < n && isBlank (line[p]))
            ++p;
        if (p >= n)
            return false;

        if (line[p] == '"')
        {
            const int start = ++p;
            while (p < n && line[p] != '"')
                ++p;
            out = { line + start, p - start, true };
            if (p < n)
                ++p;
            return true;
        }

        const int start = p;
        while (p < n && ! isBlank (line[p]))
            ++p;
        out = { line + start, p - start, false };
        return true;
    }

    class LineSelector
    {
    public:
        LineSelector (Croot& r, const RoutingRecallScope& s) : root (r), scope (s) {}

        // Leading blanks and one optional '/' are skipped, and the path runs to the next blank. A
        // line with no path, an unknown path, or nothing after the path is dropped.
        void take (const char* line, int n)
        {
            int p = 0;
            while (p < n && isBlank (line[p]))
                ++p;
            if (p < n && line[p] == '/')
                ++p;

            const int pathStart = p;
            while (p < n && ! isBlank (line[p]))
                ++p;
            if (p == pathStart)
                return;

            Cnode* node = root.findNode (line + pathStart, p - pathStart);
            while (p < n && isBlank (line[p]))
                ++p;
            if (node == nullptr || p >= n)
                return;

            // The config test comes first, because a whole config line is split into its source
            // values rather than kept.
            if (const int strip = configStripOf (node); strip >= 0)
                takeSources (*root.strips[strip]->config, line + p, n - p);
            else if (isRecalledSource (node) || isRecalledOutput (node))
                emit (*node, line + p, n - p);
        }

        std::string out;

    private:
        int configStripOf (const Cnode* node) const noexcept
        {
            // Only strips below firstBus, the input channels and returns, are considered.
            for (int i = 0; i < Cchannel::firstBus; ++i)
                if (node == root.strips[i]->config)
                    return i;
            return -1;
        }

        bool isRecalledSource (const Cnode* node) const noexcept
        {
            for (int i = 0; i < Cchannel::firstBus; ++i)
            {
                const Cchconfig& c = *root.strips[i]->config;
                // The first strip whose insrc or rtnsrc is this node decides, by the matching
                // scope switch.
                if (node == c.insrc && c.insrc != nullptr)
                    return scope.inputSources;
                if (node == c.rtnsrc && c.rtnsrc != nullptr)
                    return scope.returnSources;
            }
            return false;
        }

        bool isRecalledOutput (const Cnode* node) const noexcept
        {
            // Each output section is identified by the parent of its first output, so any node
            // under that parent belongs to the section.
            const struct { int first; bool recalled; } sections[] = {
                { Croot::firstUsbOutput, scope.usbOutputs },
                { Croot::firstKesaOutput, scope.kesaOutputs },
                { Croot::firstAuxOutput, scope.auxOutputs },
                { Croot::firstMainOutput, scope.mainOutputs },
            };

            for (const auto& s : sections)
                if (isInside (node, root.outputs[s.first]->getParent()))
                    return s.recalled;
            return false;
        }

        /** The sources of a whole configuration line, as lines of their own. */
        void takeSources (const Cchconfig& config, const char* values, int n)
        {
            int p = 0;
            Token token {};
            // Tokens are paired with the config's children in order: the nth token is the nth
            // child's value. The loop stops when either the children or the tokens run out.
            for (const Cnode* c = config.firstChildOrNull(); c != nullptr && nextToken (values, n, p, token); c = c->nextSibling())
            {
                const bool recalled = (c == config.insrc && scope.inputSources)
                                   || (c == config.rtnsrc && scope.returnSources);
                if (recalled)
                    emitToken (*c, token);
            }
        }

        void emitToken (const Cnode& node, const Token& token)
        {
            std::string value;
            // The quotes are put back so the emitted value reads as it did in the file.
            if (token.quoted)
                value.push_back ('"');
            value.append (token.text, static_cast<size_t> (token.length));
            if (token.quoted)
                value.push_back ('"');
            emit (node, value.data(), static_cast<int> (value.size()));
        }

        /** One absolute line, cut where a text line is cut. */
        void emit (const Cnode& node, const char* values, int n)
        {
            std::string line (node.getPath(), static_cast<size_t> (node.getPathLength()));
            line.push_back (' ');
            line.append (values, static_cast<size_t> (n));
            // Lines longer than NodeText::maxLineLength are cut to that length before the line
            // feed is added.
            line.resize (std::min (line.size(), static_cast<size_t> (NodeText::maxLineLength)));
            out += line;
            out.push_back ('\n');
        }

        Croot& root;
        RoutingRecallScope scope;
    };
}

RoutingRecallScope RoutingRecallScope::fromLocal (const Clocal& local) noexcept
{
    // Entries 0 to 5 of recalscope fill the scope's fields in declaration order, and any nonzero
    // step switches a section on.
    const auto on = [&local] (int i) { return local.routing->recalscope[i]->getStep() != 0; };
    return { on (0), on (1), on (2), on (3), on (4), on (5) };
}

int writeRoutingScene (const Croot& root, char* buffer, int limit)
{
    int n = 0;
    // Each writeText continues at n and never writes past limit, so a full buffer simply stops
    // growing.
    for (int i = 0; i < Cchannel::numInputs; ++i)
        n = writeText (root.strips[i]->config->insrc, buffer, n, 0, limit);
    for (int i = 0; i < Cchannel::numInputs; ++i)
        n = writeText (root.strips[i]->config->rtnsrc, buffer, n, 0, limit);
    for (int i = Cchannel::firstReturn; i < Cchannel::firstBus; ++i)
        n = writeText (root.strips[i]->config->rtnsrc, buffer, n, 0, limit);
    for (const Coutputs* output : root.outputs)
        n = writeText (output, buffer, n, 0, limit);
    return n;
}

std::string selectRoutingSceneLines (Croot& root, const char* text, int length, const RoutingRecallScope& scope)
{
    LineSelector selector (root, scope);
    int position = 0;

    // A null text yields an empty selection.
    while (text != nullptr && position < length)
    {
        const int start = position;
        // cutLine moves position past the line it cuts and returns that line's length.
        const int n = cutLine (text, length, position);
        selector.take (text + start, n);
    }

    return selector.out;
}
