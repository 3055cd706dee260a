// Arbitrary bytes as value tokens for every parameter type, and as format input
// to the token readers.
#include "model/Cparam.h"
#include "model/FormatText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
    const char* const onoff[] = { "OFF", "ON" };

    // One parameter of each kind the token readers handle: an integer, an enum, linear and
    // logarithmic numbers, the "#f" and "#l" formats, and a string.
    std::vector<std::unique_ptr<Cparam>> makeParams()
    {
        std::vector<std::unique_ptr<Cparam>> p;
        p.emplace_back (Cparam::newInt ("int", 0, -1, 64, "%02d"));
        p.emplace_back (Cparam::newEnum ("enum", 0, onoff));
        p.emplace_back (Cparam::newNumber ("linear", 0, -18, 18, 145, "%+.1f", Unit::dB));
        p.emplace_back (Cparam::newNumber ("log", 0, 20, 20000, -201, "%k1f", Unit::Hz));
        p.emplace_back (Cparam::newNumber ("fader", 0, 0, 0, 1024, "#f"));
        p.emplace_back (Cparam::newNumber ("level", 0, 0, 0, 161, "#l"));
        p.emplace_back (Cparam::newString ("name", 0, 16));
        return p;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Built once and reused, so each parameter starts from the value the previous input left.
    static auto params = makeParams();
    const auto* text = reinterpret_cast<const char*> (data);
    const int length = static_cast<int> (size);

    // Exact-size copies so any read past the token is caught.
    std::unique_ptr<char[]> exact (new char[size > 0 ? size : 1]);
    for (size_t i = 0; i < size; ++i)
        exact[i] = text[i];

    float f = 0;
    int n = 0;
    // Both readers get the same bytes; their results are discarded, since only out-of-bounds reads
    // and crashes matter here.
    parseNumber (exact.get(), length, &f);
    parseInteger (exact.get(), length, &n);

    // formatValue is given this buffer's size as its limit.
    char out[Cparam::maxTextLength];
    for (auto& p : params)
    {
        // Each parameter parses the token and then writes its value back as text, so a value that
        // parses but formats badly is exercised too.
        p->parseValue (exact.get(), length);
        p->formatValue (out, sizeof (out));
    }
    return 0;
}
