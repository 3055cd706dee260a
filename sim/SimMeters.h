#pragma once

#include <cstdint>
#include "model/MeterStreams.h"
#include <string>

class Croot;
class SimSignals;

/** The contents of the ten meter streams, taken from the simulated signals,
    and the datagram that carries one of them.

    Values are signed 16-bit levels in 1/256 dB; reductions are 0 or negative.
    Layouts (per stream, in value order):
    0  the subscribed strip: input L, R; gate reduction; compressor reduction;
       output L, R; gate key; compressor key
    1  inputs 1-16, aux L, R, effect returns 1-4 L, R, buses 1-6, effect sends
       1-4, main L, R, monitor L, R (post fader)
    2  analog inputs 1-16, line input L, R, USB returns 1-18
    3  per effect unit (14 each): input L, R; ten activity values (linear,
       2048 = full); output L, R
    4  the analyser's 100 bands, 20 Hz to 20 kHz
    5  aux outputs 1-6, main outputs L, R, the sixteen KESA outputs, USB outputs
       1-18, two unused
    6  gate reduction of inputs 1-16, compressor reduction of inputs 1-16,
       buses 1-6 and main
    7  automix reduction of inputs 1-16
    8  DCA 1-4
    9  recorder: record L, R (the two USB recorder sources), playback L, R */
class SimMeters
{
public:
    static constexpr int numStreams = MeterStream::numStreams;
    static constexpr int maxValues = 100;

    /** Number of values of stream n (0-9); 0 outside. */
    static int expectedCount (int stream) noexcept;

    /** A level in dB as a meter value (dB x 256, limited to 16 bits). */
    static int16_t toRaw (float dB) noexcept;

    SimMeters (Croot& root, const SimSignals& signals) noexcept : root (root), signals (signals) {}

    /** Fills the values of stream (0-9) for a subscription's channel index;
        returns their number. values must hold maxValues. */
    int fill (int stream, int channel, int16_t* values) const;

    /** The meter datagram: address alias, one blob of a little-endian int32
        count followed by the values as little-endian int16. Returns its size,
        0 when it does not fit. */
    static int buildDatagram (const std::string& alias, const int16_t* values, int count, char* buffer, int capacity);

private:
    void fillStrip (int channel, int16_t* v) const;
    void fillLevels (int16_t* v) const;
    void fillInputs (int16_t* v) const;
    void fillEffects (int16_t* v) const;
    void fillOutputs (int16_t* v) const;
    void fillReductions (int16_t* v) const;
    void fillRecorder (int16_t* v) const;
    float outputLevel (int tableIndex) const;

    Croot& root;
    const SimSignals& signals;
};
