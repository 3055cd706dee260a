#pragma once

#include "model/NodeText.h"

/** Line cutting exactly as the node-text appliers do it, for the filters that
    read a text before it is applied. Pure. */
namespace TextLines
{
    inline bool isBlank (char c) noexcept { return c == ' '; }
    inline bool isLineEnd (char c) noexcept { return static_cast<unsigned char> (c) < 0x20; }

    /** The line at position, cut as the appliers cut it (cutTextLine). */
    inline int cutLine (const char* text, int length, int& position) noexcept
    {
        return cutTextLine (text, length, position);
    }
}
