#pragma once

#include <juce_core/juce_core.h>

#include <string>

class Cparam;

/** Text of the parameter trees as the GUI shows it.

    The trees hold 8-bit text (names, enum words, formatted values); bytes
    0x80-0xFF are Windows-1252 characters. JUCE strings are Unicode and assert
    on raw bytes above 127, so every text that goes from the tree to a widget
    passes through toDisplay(), and typed text goes back through toBytes().
    Pure functions; any thread. */
namespace TreeText
{
    /** Decodes length bytes (up to the first NUL when length < 0) as Windows-1252. */
    juce::String toDisplay (const char* bytes, int length = -1);

    /** Encodes as Windows-1252; characters it cannot hold become '?'. */
    std::string toBytes (const juce::String& text);

    /** The parameter's formatValue text, written into a buffer of capacity bytes
        (NUL included), so a String value is cut to capacity - 1 bytes. */
    juce::String formatParam (const Cparam& param, int capacity = 128);
    /** The text the parameter would show at another step; nothing is assigned. */
    juce::String formatParamAt (const Cparam& param, int step, int capacity = 128);

    /** The unit suffix of a unit index (" dB", " ms", ...; " " for none). */
    juce::String unitText (int unit);
}
