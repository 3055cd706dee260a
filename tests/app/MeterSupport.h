#pragma once

// Helpers of the meter tests: a stand-in for the controller's connected flag,
// meter values in the mixer's 1/256-dB units, and meter records as the
// change queue delivers them.

#include "model/ChangeRecord.h"
#include "model/LinkStatus.h"

#include <cstdint>
#include <vector>

namespace metertest
{
    /** Tells the meters a mixer is connected (or not) while it lives. */
    struct LinkState : LinkStatus
    {
        bool connected;

        explicit LinkState (bool isConnected) : connected (isConnected) { setLinkStatus (this); }
        ~LinkState() override { setLinkStatus (nullptr); }

        bool isConnected() const override { return connected; }
        int modelIndex() const override { return 0; }
    };

    constexpr int16_t raw (float dB) { return static_cast<int16_t> (dB * 256.0f); }

    constexpr int16_t silence = INT16_MIN;   // -128 dB

    /** One block of the meter store: 100 values, all silent unless set. */
    struct Block
    {
        std::vector<int16_t> values = std::vector<int16_t> (100, silence);

        /** A block as the store holds it after a disconnect. */
        static Block zeroed() { Block b; b.values.assign (100, 0); return b; }

        ChangeRecord record (int stream) { return ChangeRecord::make ('M', 1, stream, values.data()); }
    };
}
