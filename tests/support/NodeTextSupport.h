#pragma once

// Shared by the node-text tests, the file tests, the text fuzz target and the
// text benchmark.
#include "model/ChangeSink.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/NodeText.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace nodetext
{
    /** A new[]-allocated copy of text without its terminator, as a text job owns its text. */
    inline char* ownedCopy (const char* text)
    {
        const size_t n = std::strlen (text);
        char* copy = new char[n];
        std::memcpy (copy, text, n);
        return copy;
    }

    /** A complete mixer tree; "/-localprefs" is its last child. */
    struct MixerTree
    {
        std::unique_ptr<Croot> root { new Croot() };
        Cnode* localprefs = root->localprefs;

        Cparam* param (const char* path) const
        {
            Cnode* n = root->findNode (path[0] == '/' ? path + 1 : path);
            return n != nullptr ? n->asParam() : nullptr;
        }
    };

    /** The written form of node (with skip) as a string. */
    inline std::string written (const Cnode* node, int skip = 0, int capacity = NodeText::treeBufferSize)
    {
        std::vector<char> buffer (static_cast<size_t> (capacity));
        const int n = writeText (node, buffer.data(), 0, skip, capacity);
        return std::string (buffer.data(), static_cast<size_t> (n));
    }

    /** The whole state-file form: the mixer tree (groups starting with '-' are
        left out by writeText) followed by the given '-' groups written explicitly. */
    inline std::string writtenTree (const MixerTree& tree, const std::vector<const char*>& dashGroups)
    {
        std::vector<char> buffer (4 << 20);
        const int limit = static_cast<int> (buffer.size());
        int n = writeText (tree.root.get(), buffer.data(), 0, 0, limit);
        for (const char* name : dashGroups)
            n = writeText (tree.root->findNode (name), buffer.data(), n, 0, limit);
        return std::string (buffer.data(), static_cast<size_t> (n));
    }

    inline std::string shown (const Cparam* p)
    {
        char text[Cparam::maxTextLength];
        p->formatValue (text, (int) sizeof (text));
        return text;
    }

    /** Every parameter below node, in child order. */
    inline void collectParams (Cnode* node, std::vector<Cparam*>& out)
    {
        if (node->isParam())
        {
            out.push_back (node->asParam());
            return;
        }
        for (Cnode* c = node->firstChildOrNull(); c != nullptr; c = c->nextSibling())
            collectParams (c, out);
    }

    /** Keeps every record posted while it is installed. */
    struct RecordingSink : ChangeSink
    {
        RecordingSink()  { setChangeSink (this); }
        ~RecordingSink() override { setChangeSink (nullptr); }

        void postRecord (const ChangeRecord& r, bool suppress) override
        {
            records.push_back (r);
            suppressed.push_back (suppress);
        }

        int count (char code) const
        {
            int n = 0;
            for (const auto& r : records)
                n += r.code == code ? 1 : 0;
            return n;
        }

        std::vector<ChangeRecord> records;
        std::vector<bool> suppressed;
    };
}
