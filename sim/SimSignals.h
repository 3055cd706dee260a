#pragma once

#include <cstdint>

class Cchannel;
class Cchpeq;
class Cgeq;
class Croot;

/** Levels of one channel strip at one moment, in dB (SimSignals::silence when
    nothing sounds). Gain reductions are 0 or negative. */
struct StripLevels
{
    float input[2] {};            // at the strip's input (left, right; mono strips use both the same)
    float preFader[2] {};         // after gate and compressor
    float postFader[2] {};        // after fader, mute and DCAs
    float gateReduction = 0.0f;
    float compReduction = 0.0f;
    float automixReduction = 0.0f;
};

/** The simulated mixer's audio: a slow synthetic programme on every input,
    carried through the tree's current settings (headamp gains, sources, gates,
    compressors, faders, mutes, DCAs, sends, pans, returns and the main bus), so
    the meters move the way the controls suggest. Nothing is stored in the tree.

    update() reads the tree and computes every level for one moment; the getters
    then return them. The mixer's one thread. */
class SimSignals
{
public:
    static constexpr float silence = -100.0f;
    static constexpr int numSpectrumBands = 100;

    SimSignals (Croot& root, int modelFamily) noexcept : root (root), family (modelFamily) {}

    /** Computes all levels for the moment nowMs (milliseconds of any clock). */
    void update (int64_t nowMs);
    /** Whether the recorder plays (stream 9 playback levels, USB returns 17/18). */
    void setPlayback (bool playing) noexcept { playback = playing; }

    const StripLevels& strip (int stripIndex) const noexcept { return strips[stripIndex]; }
    /** Analog input k (0-15 sources "In01"..."In16", 16 and 17 the line input L and R). */
    float analogInput (int k) const noexcept;
    /** USB return 0-17. */
    float usbReturn (int k) const noexcept;
    float dca (int d) const noexcept { return dcaLevels[d]; }
    float main (int side) const noexcept { return strips[31].postFader[side]; }
    float monitor (int side) const noexcept { return monitorLevels[side]; }
    float playbackLevel (int side) const noexcept;
    /** Level of an output source word (the list of "/routing/.../src", "Ch01" ... "U18") at a tap. */
    float outputSource (int word, int tap) const noexcept;
    /** Level of an effect unit's output side (0-3, left/right). */
    float fxOutput (int unit, int side) const noexcept { return strips[17 + unit].input[side]; }

    /** The analyser's spectrum: 100 levels from 20 Hz to 20 kHz of the source and
        tap chosen by "/-stat/rta". PRE is the strip's input, before any
        equaliser; POST is after the fader and after the equaliser that the
        strip's "eq/mode" makes active (parametric, or the 31 graphic bands in
        GEQ and ZEQ mode). */
    void spectrum (float out[numSpectrumBands]) const;

    /** The gain in dB at f of a parametric EQ's bands, and of a graphic EQ's. */
    static double peqResponse (const Cchpeq& eq, double f);
    static double geqResponse (const Cgeq& geq, double f);

    /** The synthetic programme of source number n at time seconds, in dB. */
    static float programme (int n, double seconds) noexcept;

private:
    void updateInputs();
    void updateChannel (int s);
    void updateMixBuses();
    void updateReturns();
    void updateMain();
    void updateMonitorAndDcas();
    void processStrip (Cchannel& strip, StripLevels& levels, float automixReduction);
    float sourceOfChannel (Cchannel& strip, int side) const;
    float sendLevel (int stripIndex, int sendNumber) const;

    Croot& root;
    int family;
    bool playback = false;
    double seconds = 0.0;

    float headampLevels[24] {};
    float lineInput[2] {};
    float usbLevels[18] {};
    StripLevels strips[32] {};
    float dcaLevels[4] {};
    float monitorLevels[2] {};
};
