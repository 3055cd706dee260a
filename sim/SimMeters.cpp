/*
 * Builds the values of each meter stream from the simulated signals and the mixer tree, and packs
 * them into an OSC datagram. fill first sets all maxValues slots of the caller's buffer to
 * silence, then dispatches on the stream number to the filler that writes that stream's layout,
 * and returns the stream's count so the caller knows how many values to send. buildDatagram is
 * static and takes those values and that count. Every level passes through toRaw, which scales dB
 * by 256 and saturates to 16 bits.
 */
#include "sim/SimMeters.h"
#include "model/MeterStreams.h"

#include "model/Cchannel.h"
#include "model/Croot.h"
#include "sim/SimSignals.h"

#include <oscpack/osc/OscOutboundPacketStream.h>

#include <algorithm>
#include <cmath>

namespace
{
    // Two input values, ten activity values and two output values.
    constexpr int valuesPerFxUnit = 14;

    void putLittle16 (char* out, int16_t v) noexcept
    {
        // Low byte first whatever the host's order: -1 becomes ff ff.
        const auto u = static_cast<uint16_t> (v);
        out[0] = static_cast<char> (u & 0xff);
        out[1] = static_cast<char> (u >> 8);
    }
}

int SimMeters::expectedCount (int stream) noexcept
{
    // A stream outside 0-9 gives 0, so fill reports no values.
    return MeterStream::isStream (stream) ? MeterStream::valueCounts[stream] : 0;
}

int16_t SimMeters::toRaw (float dB) noexcept
{
    // -6 dB becomes -1536; -200 dB would be -51200 and is held at -32768.
    const float x = std::round (dB * 256.0f);
    return static_cast<int16_t> (std::clamp (x, -32768.0f, 32767.0f));
}

int SimMeters::fill (int stream, int channel, int16_t* v) const
{
    const int n = expectedCount (stream);
    // Slots a filler leaves alone read as silence, such as the two unused values at the end of
    // stream 5.
    std::fill (v, v + maxValues, toRaw (SimSignals::silence));

    switch (stream)
    {
        case 0: fillStrip (channel, v); break;
        case 1: fillLevels (v); break;
        case 2: fillInputs (v); break;
        case 3: fillEffects (v); break;
        case 4:
        {
            float bands[SimSignals::numSpectrumBands];
            signals.spectrum (bands);
            for (int i = 0; i < n; ++i)
                v[i] = toRaw (bands[i]);
            break;
        }
        case 5: fillOutputs (v); break;
        case 6: fillReductions (v); break;
        case 7:
            for (int c = 0; c < Cchannel::numInputs; ++c)
                v[c] = toRaw (signals.strip (c).automixReduction);
            break;
        case 8:
            for (int d = 0; d < Cdca::numDcas; ++d)
                v[d] = toRaw (signals.dca (d));
            break;
        case 9: fillRecorder (v); break;
        default: break;
    }
    return n;
}

void SimMeters::fillStrip (int channel, int16_t* v) const
{
    // The subscription's channel is held inside the strip range, so an out-of-range index meters
    // the first or last strip.
    const StripLevels& l = signals.strip (std::clamp (channel, 0, Cchannel::numStrips - 1));
    v[0] = toRaw (l.input[0]);
    v[1] = toRaw (l.input[1]);
    v[2] = toRaw (l.gateReduction);
    v[3] = toRaw (l.compReduction);
    v[4] = toRaw (l.postFader[0]);
    v[5] = toRaw (l.postFader[1]);
    v[6] = toRaw (l.input[0]);
    // The compressor key is input L after the gate's reduction, which is 0 or negative: input -10
    // dB with -6 dB reduction gives -16 dB, floored at silence.
    v[7] = toRaw (std::max (l.input[0] + l.gateReduction, SimSignals::silence));
}

void SimMeters::fillLevels (int16_t* v) const
{
    for (int c = 0; c < Cchannel::numInputs; ++c)
        v[c] = toRaw (signals.strip (c).postFader[0]);
    for (int r = 0; r < 5; ++r)   // aux and effect returns, stereo
        for (int side = 0; side < 2; ++side)
            v[16 + 2 * r + side] = toRaw (signals.strip (Cchannel::firstReturn + r).postFader[side]);
    // Slots 16-25 hold the five stereo returns; from slot 26, one post-fader value per strip from
    // firstBus up to mainStrip; then main and monitor at 36-39.
    for (int s = Cchannel::firstBus; s < Cchannel::mainStrip; ++s)
        v[26 + s - Cchannel::firstBus] = toRaw (signals.strip (s).postFader[0]);
    for (int side = 0; side < 2; ++side)
    {
        v[36 + side] = toRaw (signals.main (side));
        v[38 + side] = toRaw (signals.monitor (side));
    }
}

void SimMeters::fillInputs (int16_t* v) const
{
    for (int k = 0; k < 18; ++k)
    {
        // Analog input k lands at slot k and USB return k at 18 + k.
        v[k] = toRaw (signals.analogInput (k));
        v[18 + k] = toRaw (signals.usbReturn (k));
    }
}

void SimMeters::fillEffects (int16_t* v) const
{
    for (int u = 0; u < Croot::numFxUnits; ++u)
    {
        // Unit u takes the 14 slots starting at 14 * u.
        int16_t* unit = v + valuesPerFxUnit * u;
        const float in = signals.strip (Cchannel::firstFxSend + u).postFader[0];
        unit[0] = unit[1] = toRaw (in);

        // Activity lamps and needles: more signal, more movement.
        const float activity = std::clamp ((in + 40.0f) / 100.0f, 0.0f, 0.4f);
        for (int k = 0; k < 10; ++k)
            unit[2 + k] = static_cast<int16_t> (activity * (1.0f - 0.05f * float (k)) * 2048.0f);

        unit[12] = toRaw (signals.fxOutput (u, 0));
        unit[13] = toRaw (signals.fxOutput (u, 1));
    }
}

float SimMeters::outputLevel (int tableIndex) const
{
    const Coutputs* out = root.outputs[tableIndex];
    // An empty output slot meters as silence.
    if (out == nullptr)
        return SimSignals::silence;

    // Without a position parameter the tap is taken as step 10.
    const int tap = out->pos != nullptr ? out->pos->getStep() : 10;
    if (tableIndex < Croot::firstAuxOutput)
    {
        // Main outputs: "LR" or "MON" (else a USB pair, not metered).
        const int side = tableIndex - Croot::firstMainOutput;
        switch (out->src->getStep())
        {
            case 0: return signals.main (side);
            case 1: return signals.monitor (side);
            default: return SimSignals::silence;
        }
    }
    // Every other output is metered from its source step and tap.
    return signals.outputSource (out->src->getStep(), tap);
}

void SimMeters::fillOutputs (int16_t* v) const
{
    for (int k = 0; k < 6; ++k)
        v[k] = toRaw (outputLevel (Croot::firstAuxOutput + k));
    for (int k = 0; k < 2; ++k)
        v[6 + k] = toRaw (outputLevel (Croot::firstMainOutput + k));
    for (int k = 0; k < 16; ++k)
        v[8 + k] = toRaw (outputLevel (Croot::firstKesaOutput + k));
    for (int k = 0; k < 18; ++k)
        v[24 + k] = toRaw (outputLevel (Croot::firstUsbOutput + k));
}

void SimMeters::fillReductions (int16_t* v) const
{
    for (int c = 0; c < Cchannel::numInputs; ++c)
    {
        v[c] = toRaw (signals.strip (c).gateReduction);
        v[16 + c] = toRaw (signals.strip (c).compReduction);
    }
    for (int b = 0; b < 6; ++b)
        v[32 + b] = toRaw (signals.strip (Cchannel::firstBus + b).compReduction);
    v[38] = toRaw (signals.strip (Cchannel::mainStrip).compReduction);
}

void SimMeters::fillRecorder (int16_t* v) const
{
    // The two record values follow the first two USB outputs only while a stick is mounted.
    const bool mounted = root.state->usbmounted->getStep() != 0;
    for (int side = 0; side < 2; ++side)
    {
        v[side] = toRaw (mounted ? outputLevel (Croot::firstUsbOutput + side) : SimSignals::silence);
        v[2 + side] = toRaw (signals.playbackLevel (side));
    }
}

int SimMeters::buildDatagram (const std::string& alias, const int16_t* values, int count, char* buffer, int capacity)
{
    // The count must fit the blob buffer below.
    if (count < 0 || count > maxValues)
        return 0;

    char blob[4 + 2 * maxValues];
    const auto n = static_cast<uint32_t> (count);
    for (int i = 0; i < 4; ++i)
        blob[i] = static_cast<char> ((n >> (8 * i)) & 0xff);
    for (int i = 0; i < count; ++i)
        putLittle16 (blob + 4 + 2 * i, values[i]);

    try
    {
        // oscpack throws when the buffer is too small; that is caught and reported as size 0.
        osc::OutboundPacketStream stream (buffer, static_cast<std::size_t> (capacity));
        stream << osc::BeginMessage (alias.c_str())
               << osc::Blob (blob, static_cast<osc::osc_bundle_element_size_t> (4 + 2 * count))
               << osc::EndMessage;
        return static_cast<int> (stream.Size());
    }
    catch (const osc::Exception&)
    {
        return 0;
    }
}
