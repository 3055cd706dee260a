#pragma once

#include "NodeText.h"

#include <algorithm>

/** Line cutting exactly as the node-text appliers do it, for the filters that
    read a text before it is applied. Pure. */
namespace TextLines
{
    inline bool isBlank (char c) noexcept { return c == ' '; }
    inline bool isLineEnd (char c) noexcept { return static_cast<unsigned char> (c) < 0x20; }

    /** The line at position: up to a byte below 0x20 or NodeText::maxLineLength
        bytes, blanks at its end left out (the returned length). position moves
        past the line and the control bytes that follow it. */
    inline int cutLine (const char* text, int length, int& position) noexcept
    {
        const int start = position;
        const int limit = std::min (length - start, NodeText::maxLineLength);
        int end = start;
        while (end - start < limit && ! isLineEnd (text[end]))
            ++end;

        position = end;
        while (position < length && isLineEnd (text[position]))
            ++position;

        int n = end - start;
        while (n > 0 && isBlank (text[start + n - 1]))
            --n;
        return n;
    }
}
