/*
 * Helpers that read a node tree as strings: a group's child names joined by single spaces, the
 * child at a position, a parameter's formatted text, and a word repeated with spaces, matching the
 * expected strings in the tests.
 */
#pragma once

// Helpers shared by the tests of the editor-local trees.
#include "model/Cparam.h"

#include <string>

namespace localtest
{
    inline std::string childNames (const Cnode* group)
    {
        std::string names;
        for (const Cnode* c = group->firstChildOrNull(); c != nullptr; c = c->nextSibling())
            names += (names.empty() ? "" : " ") + std::string (c->getName());
        return names;
    }

    // n = 0 gives the first child; the result is null once n passes the last child.
    inline Cnode* nthChild (Cnode* group, int n)
    {
        Cnode* c = group->firstChildOrNull();
        while (c != nullptr && n-- > 0)
            c = c->nextSibling();
        return c;
    }

    inline std::string shown (const Cparam* p)
    {
        char text[Cparam::maxTextLength];
        p->formatValue (text, (int) sizeof (text));
        return text;
    }

    inline std::string repeat (const std::string& word, int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += (i == 0 ? "" : " ") + word;
        return s;
    }
}
