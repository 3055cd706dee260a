/*
 * Thin wrappers over the Windows-1252 conversion, plus formatting of parameter values and unit
 * suffixes as displayable strings.
 */
#include "app/controls/TreeText.h"

#include "link/Windows1252.h"
#include "model/Cparam.h"
#include "model/NodeKinds.h"

#include <vector>

juce::String TreeText::toDisplay (const char* bytes, int length)
{
    return Windows1252::toString (bytes, length);
}

std::string TreeText::toBytes (const juce::String& text)
{
    return Windows1252::toBytes (text);
}

juce::String TreeText::formatParam (const Cparam& param, int capacity)
{
    return formatParamAt (param, param.getStep(), capacity);
}

juce::String TreeText::formatParamAt (const Cparam& param, int step, int capacity)
{
    // jmax keeps at least one byte, so a zero or negative capacity still gives formatStep writable
    // storage; the length it returns bounds the decode.
    std::vector<char> buffer (static_cast<size_t> (juce::jmax (1, capacity)), 0);
    const int length = param.formatStep (step, buffer.data(), static_cast<int> (buffer.size()));
    return toDisplay (buffer.data(), length);
}

juce::String TreeText::unitText (int unit)
{
    return toDisplay (unitSuffix (unit));
}
