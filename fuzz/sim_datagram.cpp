// Arbitrary datagrams to the simulated mixer: the first byte picks the port, the
// sending client and how far the clock moves; the rest is the datagram. Every
// answer is discarded; the mixer's timers run after each datagram.
#include "sim/MixerSim.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
    SimOptions fuzzOptions()
    {
        SimOptions o;
        o.model = "DK16";          // with the recorder
        o.reply = ReplyForm::mixed;
        o.rebootMs = 0;            // a reboot must not silence the rest of the run
        o.programMs = 0;
        o.unansweredBlockSends = 1;
        return o;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static int64_t clock = 0;
    static MixerSim sim (fuzzOptions(), clock);
    static DiscardingOut out;

    if (size == 0)
        return 0;

    const uint8_t selector = data[0];
    const size_t length = size - 1;

    // An exact copy, so that any read past the datagram is caught.
    std::unique_ptr<char[]> datagram (new char[length > 0 ? length : 1]);
    std::memcpy (datagram.get(), data + 1, length);

    const Endpoint sender { 0x7f000001u, static_cast<uint16_t> (5000 + (selector & 3)) };
    clock += 1 + (selector >> 4) * 40;

    if ((selector & 4) != 0)
        sim.handleFirmwareDatagram (datagram.get(), length, sender, clock, out);
    else
        sim.handleOscDatagram (datagram.get(), length, sender, 0x7f000001u, clock, out);

    sim.advance (clock, out);
    return 0;
}
