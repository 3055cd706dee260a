#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** The trees hold 8-bit text (names, enum words, formatted values) in
    Windows-1252; every byte round-trips. Text shown or typed goes through these
    two. Any thread. */
namespace Windows1252
{
    /** The bytes as text; length -1 reads up to the first NUL. */
    juce::String toString (const char* bytes, int length = -1);

    /** The text as bytes; a character Windows-1252 has no byte for becomes '?'. */
    std::string toBytes (const juce::String& text);
}
