#pragma once

/** The mixer's ten meter streams ("/meters/0" ... "/meters/9"): what each
    carries and how many 16-bit values one blob of it holds. Views subscribe
    by these numbers; the link, the meter store and the simulated mixer size
    their blobs by them. */
namespace MeterStream
{
    enum : int
    {
        channel = 0,       // the selected channel's page: levels, gate and compressor
        mix = 1,           // every strip's level (subscribed by each synchronisation)
        input = 2,         // analog inputs and USB returns
        fx = 3,            // effect units
        rta = 4,           // spectrum
        sends = 5,         // the sixteen personal-monitor sends
        dynamics = 6,      // gate and compressor reductions of every strip (each synchronisation)
        automix = 7,       // automix gains
        dca = 8,           // DCA levels (DCA and user sections)
        recorder = 9       // USB recorder
    };

    constexpr int numStreams = 10;
    constexpr int valueCounts[numStreams] = { 8, 40, 36, 56, 100, 44, 39, 16, 4, 4 };

    constexpr bool isStream (int n) noexcept { return n >= 0 && n < numStreams; }
}
