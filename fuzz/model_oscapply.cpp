// Arbitrary datagrams parsed as OSC and applied to a small tree.
#include "model/OscNode.h"
#include "model/OscValidate.h"
#include "tests/support/SmallTree.h"

#include <oscpack/osc/OscReceivedElements.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Static, so one tree serves every run and the values applied by earlier inputs stay in it.
    static testtree::Tree tree;

    // An exact-size copy of at least one byte, so any read past the datagram is caught.
    std::unique_ptr<char[]> exact (new char[size > 0 ? size : 1]);
    std::memcpy (exact.get(), data, size);

    // The OSC parser trusts blob lengths, so only a datagram that passes the whole-message check
    // is parsed.
    if (! isValidOscMessage (exact.get(), size))
        return 0;

    try
    {
        osc::ReceivedPacket packet (exact.get(), static_cast<osc::osc_bundle_element_size_t> (size));
        // Bundles are skipped; only a single message reaches applyOscAddress.
        if (! packet.IsMessage())
            return 0;
        osc::ReceivedMessage message (packet);
        applyOscAddress (*tree.root, message.AddressPattern(), message);
    }
    catch (const osc::Exception&)
    {
        // malformed: dropped
    }
    return 0;
}
