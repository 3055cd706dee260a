// Arbitrary bytes applied as node text to a full mixer tree. The first byte
// chooses how: bit 0 received values, bit 1 through a text job (applied at once,
// as no queue is installed), bit 2 the tree written back afterwards (writing is
// the slow part, so not every time).
#include "tests/support/NodeTextSupport.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static nodetext::MixerTree tree;
    static std::vector<char> buffer (NodeText::treeBufferSize);

    const int length = static_cast<int> (size < INT_MAX ? size : INT_MAX);
    const uint8_t mode = size > 0 ? data[0] : 0;
    const TextOrigin origin = (mode & 1) != 0 ? TextOrigin::received : TextOrigin::local;
    const char* text = reinterpret_cast<const char*> (data);

    if ((mode & 2) != 0)
    {
        // An exact-size copy, so reading past the end is caught.
        char* copy = new char[size > 0 ? size : 1];
        std::memcpy (copy, data, size);
        postTextJob (tree.root.get(), copy, length, true, origin);
    }
    else
    {
        applyText (tree.root.get(), text, length, origin);
    }

    if ((mode & 4) != 0)
    {
        const int n = writeText (tree.root.get(), buffer.data(), 0, 0, static_cast<int> (buffer.size()));
        writeText (tree.localprefs, buffer.data(), n, 1, static_cast<int> (buffer.size()));
    }
    return 0;
}
