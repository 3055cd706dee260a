/*
 * Computes the simulated meter levels in dB for the mixer model from synthetic programme signals
 * and the parameters in root. update walks the signal path in a fixed order: inputs, channels, the
 * aux return, buses and effect sends with the effect returns they feed, main, then monitor and
 * DCAs, because each stage reads levels the earlier ones stored in the strips array during the
 * same pass. Gate, compressor, automix, faders, mutes and DCAs are modelled as dB offsets, levels
 * are clamped between silence and clipLevel, and signals are combined by power sum. outputSource
 * and spectrum read the stored levels afterwards without changing them.
 */
#include "sim/SimSignals.h"

#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/OfflineCoupling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
    constexpr float silence = SimSignals::silence;
    constexpr float clipLevel = 12.0f;
    constexpr double twoPi = 6.283185307179586;

    enum TapWord { tapIn = 0, tapPreEq = 1, tapPostEq = 2, tapPre = 3, tapPost = 4, tapGroup = 5 };
    enum EqType { lowCut = 0, lowShelf = 1, peq = 2, veq = 3, highShelf = 4, highCut = 5 };

    // A null parameter counts as off; any non-zero step counts as on.
    bool isOn (const Cparam* p) noexcept { return p != nullptr && p->getStep() != 0; }

    float clampLevel (float x) noexcept { return std::clamp (x, silence, clipLevel); }

    /** Power sum of two levels. */
    float addLevels (float a, float b) noexcept
    {
        // Example: -20 and -20 give 10·log10(0.01 + 0.01) ≈ -17, a 3 dB rise; a silent side
        // returns the other unchanged.
        if (a <= silence)
            return b;
        if (b <= silence)
            return a;
        return static_cast<float> (10.0 * std::log10 (std::pow (10.0, a / 10.0) + std::pow (10.0, b / 10.0)));
    }

    /** A fader or send level in dB, -oo as far below silence. */
    float gainOf (const Cparam* p) noexcept
    {
        // A missing parameter is unity gain, so the level passes unchanged.
        if (p == nullptr)
            return 0.0f;
        const float v = p->getValue();
        // -1000 pushes any sum it enters far below every real level.
        return v <= -89.0f ? -1000.0f : v;
    }

    /** Constant-power pan, +3 dB at the sides; pan -100 ... +100. */
    float panGain (const Cparam* pan, int side) noexcept
    {
        // Pan -100…+100 maps to 0…π/2; centre gives cos = sin = 0.707, times √2 = 1, i.e. 0 dB per
        // side; hard left gives +3 dB left and, since sin 0 is under 1e-4, -1000 right.
        const double p = pan != nullptr ? std::clamp (double (pan->getValue()), -100.0, 100.0) : 0.0;
        const double angle = (p + 100.0) / 200.0 * (twoPi / 4.0);
        const double g = side == 0 ? std::cos (angle) : std::sin (angle);
        return g < 1.0e-4 ? -1000.0f : static_cast<float> (20.0 * std::log10 (g * std::sqrt (2.0)));
    }

    /** The numeric value of an Enum word such as a ratio "3.0". */
    float wordValue (const Cparam* p)
    {
        // A word that is not a number reads as 0, which processStrip then lifts to a ratio of 1,
        // i.e. no compression.
        return p != nullptr ? static_cast<float> (std::atof (p->getString().c_str())) : 0.0f;
    }

    float maxOf (const float (&sides)[2]) noexcept { return std::max (sides[0], sides[1]); }
}

float SimSignals::programme (int n, double t) noexcept
{
    // Each source swings about -24 dB by ±7 and ±3, so between -34 and -14; n = 0 has a 2.3 s
    // period, n = 16 one of 2.3 + 6.56 = 8.86 s, and the phase 1.7·n keeps sources out of step.
    const double period = 2.3 + 0.41 * (n % 17);
    const double phase = 1.7 * n;
    const double v = -24.0 + 7.0 * std::sin (twoPi * t / period + phase)
                   + 3.0 * std::sin (twoPi * t / (period * 0.37) + 2.0 * phase);
    return static_cast<float> (v);
}

void SimSignals::update (int64_t nowMs)
{
    // One time for the whole pass, so every programme call in it sees the same instant.
    seconds = double (nowMs) / 1000.0;

    updateInputs();
    for (int s = 0; s < Cchannel::numInputs; ++s)
        updateChannel (s);
    updateReturns();     // aux return first: it feeds the buses
    updateMixBuses();
    updateMain();
    // Monitor is last because without solo it takes main's level.
    updateMonitorAndDcas();
}

void SimSignals::updateInputs()
{
    for (int h = 0; h < Cheadamp::numHeadamps; ++h)
    {
        // A missing headamp counts as 0 dB gain.
        const float gain = root.headamps[h] != nullptr ? root.headamps[h]->gain->getValue() : 0.0f;
        headampLevels[h] = clampLevel (programme (h, seconds) + gain);
    }

    for (int side = 0; side < 2; ++side)
        lineInput[side] = programme (30 + side, seconds);

    for (int u = 0; u < 16; ++u)
        usbLevels[u] = programme (40 + u, seconds) - 6.0f;

    // USB returns 17/18 carry the recorder's playback.
    for (int side = 0; side < 2; ++side)
        usbLevels[16 + side] = playbackLevel (side);
}

float SimSignals::analogInput (int k) const noexcept
{
    // Words 16 and 17 are the line input's two sides; the rest go through headampForSource for
    // this family, and anything outside the headamps is silent.
    if (k >= 16 && k < 18)
        return lineInput[k - 16];
    const int h = headampForSource (k, family);
    return h >= 0 && h < Cheadamp::numHeadamps ? headampLevels[h] : silence;
}

float SimSignals::usbReturn (int k) const noexcept
{
    return k >= 0 && k < 18 ? usbLevels[k] : silence;
}

float SimSignals::playbackLevel (int side) const noexcept
{
    return playback ? programme (60 + side, seconds) : silence;
}

float SimSignals::sourceOfChannel (Cchannel& strip, int) const
{
    // An enabled USB return with a source replaces the analogue input, with its trim added.
    if (strip.preamp != nullptr && isOn (strip.preamp->rtnsw) && strip.config->rtnsrc != nullptr)
        return clampLevel (usbReturn (strip.config->rtnsrc->getStep()) + strip.preamp->rtntrim->getValue());

    if (strip.config->insrc == nullptr)
        return silence;

    const int word = strip.config->insrc->getStep();
    return word < 18 ? analogInput (word) : silence;   // 18: "OFF"
}

void SimSignals::updateChannel (int s)
{
    Cchannel& strip = *root.strips[s];
    StripLevels& levels = strips[s];
    levels.input[0] = levels.input[1] = sourceOfChannel (strip, 0);

    // Automix: a channel in an enabled group gives way to the loudest member.
    float reduction = 0.0f;
    // Example: group X enabled, loudest member -14 dB, this channel -24, weight 2: behind = 10·0.5
    // - 2 = 3, so a 3 dB reduction, at most 20; the loop includes this channel itself.
    if (strip.automix != nullptr)
    {
        const int group = strip.automix->group->getStep();   // 0 OFF, 1 X, 2 Y
        const Cparam* enable = group == 1 ? root.config->amixEnableX : group == 2 ? root.config->amixEnableY : nullptr;
        if (isOn (enable))
        {
            float loudest = silence;
            for (int c = 0; c < Cchannel::numInputs; ++c)
                if (root.strips[c]->automix->group->getStep() == group)
                    loudest = std::max (loudest, sourceOfChannel (*root.strips[c], 0));
            const float behind = (loudest - levels.input[0]) * 0.5f - strip.automix->weight->getValue();
            reduction = -std::clamp (behind, 0.0f, 20.0f);
        }
    }

    processStrip (strip, levels, reduction);
}

// Example gate: threshold -40, input -46, range 10: 2 dB per dB below gives 12, capped to a 10 dB
// reduction.
void SimSignals::processStrip (Cchannel& strip, StripLevels& levels, float automixReduction)
{
    const float in = maxOf (levels.input);

    levels.gateReduction = 0.0f;
    if (strip.gate != nullptr && isOn (strip.gate->on) && in > silence)
    {
        const float thr = strip.gate->thr->getValue();
        if (in < thr)
            levels.gateReduction = -std::min (strip.gate->range->getValue(), (thr - in) * 2.0f);
    }

    levels.compReduction = 0.0f;
    float makeUp = 0.0f;
    if (strip.dyn != nullptr && isOn (strip.dyn->on) && in > silence)
    {
        // The compressor sees the level after the gate; 6 dB over at ratio "3.0" gives -6·(1 -
        // 1/3) = -4 dB, and make-up is added whenever it is on.
        const float over = in + levels.gateReduction - strip.dyn->thr->getValue();
        const float ratio = std::max (1.0f, wordValue (strip.dyn->ratio));
        if (over > 0.0f)
            levels.compReduction = -over * (1.0f - 1.0f / ratio);
        makeUp = strip.dyn->mgain->getValue();
    }

    levels.automixReduction = automixReduction;

    float gain = gainOf (strip.mix->fader);
    bool muted = ! isOn (strip.mix->on);

    // Bit d of the mask is DCA d: each assigned DCA adds its fader to the gain and mutes the strip
    // when switched off.
    if (strip.grp != nullptr && strip.grp->dca != nullptr)
    {
        const int mask = strip.grp->dca->getStep();
        for (int d = 0; d < Cdca::numDcas; ++d)
        {
            if ((mask & (1 << d)) == 0)
                continue;
            muted = muted || ! isOn (root.dcas[d]->on);
            gain += gainOf (root.dcas[d]->fader);
        }
    }

    for (int side = 0; side < 2; ++side)
    {
        const float x = levels.input[side];
        // A silent input stays silent, so make-up and fader gain never lift an absent signal.
        levels.preFader[side] = x <= silence ? silence
                              : clampLevel (x + levels.gateReduction + levels.compReduction + makeUp + automixReduction);
        levels.postFader[side] = muted || levels.preFader[side] <= silence ? silence
                               : clampLevel (levels.preFader[side] + gain);
    }
}

// Sends read only the left side; unknown or missing sends are silent.
float SimSignals::sendLevel (int stripIndex, int sendNumber) const
{
    const Cchannel& strip = *root.strips[stripIndex];
    if (strip.mix == nullptr || sendNumber >= strip.mix->numSends || strip.mix->sends[sendNumber] == nullptr)
        return silence;

    const Cchsend& send = *strip.mix->sends[sendNumber];
    const StripLevels& levels = strips[stripIndex];
    float tapped = levels.postFader[0];
    switch (send.tap->getStep())
    {
        case tapIn:    tapped = levels.input[0]; break;
        case tapPreEq:
        case tapPostEq:
        case tapPre:   tapped = levels.preFader[0]; break;
        default:       break;   // post fader, sub-group
    }

    const float level = tapped + gainOf (send.level);
    return level <= silence ? silence : clampLevel (level);
}

void SimSignals::updateMixBuses()
{
    // Buses 1-6 take sends 01-06, effect sends 1-4 take sends 07-10, of the
    // input channels and the aux return.
    for (int target = 0; target < 10; ++target)
    {
        const int s = target < 6 ? Cchannel::firstBus + target : Cchannel::firstFxSend + target - 6;
        float sum = silence;
        // Sources run up to and including firstReturn, i.e. the input channels plus the aux
        // return, which must already be computed.
        for (int source = 0; source <= Cchannel::firstReturn; ++source)
            sum = addLevels (sum, sendLevel (source, target));

        strips[s].input[0] = strips[s].input[1] = sum;
        processStrip (*root.strips[s], strips[s], 0.0f);
    }

    // Effect returns: each unit's output follows what its send feeds it.
    for (int unit = 0; unit < Croot::numFxUnits; ++unit)
    {
        const int s = Cchannel::firstReturn + 1 + unit;
        const float feed = strips[Cchannel::firstFxSend + unit].postFader[0];
        for (int side = 0; side < 2; ++side)
            strips[s].input[side] = feed <= silence ? silence
                                  : clampLevel (feed - 4.0f - float (side) + programme (70 + unit, seconds) * 0.05f);
        processStrip (*root.strips[s], strips[s], 0.0f);
    }
}

void SimSignals::updateReturns()
{
    // The aux return plays a pair of USB returns ("U0102" ... "U1718").
    const int s = Cchannel::firstReturn;
    Cchannel& aux = *root.strips[s];
    // The step picks a pair: 0 plays returns 0 and 1, and 8, also taken when the parameter is
    // missing, plays 16 and 17, the recorder's playback.
    const int pair = aux.config->rtnsrc != nullptr ? aux.config->rtnsrc->getStep() : 8;
    for (int side = 0; side < 2; ++side)
        strips[s].input[side] = usbReturn (2 * pair + side);
    processStrip (aux, strips[s], 0.0f);
}

void SimSignals::updateMain()
{
    float sum[2] = { silence, silence };

    // Every strip before the main one that is routed to LR adds its post-fader level, panned per
    // side.
    for (int s = 0; s < Cchannel::mainStrip; ++s)
    {
        const Cchannel& strip = *root.strips[s];
        if (strip.mix->lr == nullptr || ! isOn (strip.mix->lr))
            continue;
        for (int side = 0; side < 2; ++side)
            sum[side] = addLevels (sum[side], strips[s].postFader[side] + panGain (strip.mix->pan, side));
    }

    StripLevels& main = strips[Cchannel::mainStrip];
    for (int side = 0; side < 2; ++side)
        main.input[side] = sum[side] <= silence ? silence : clampLevel (sum[side]);
    processStrip (*root.mainStrip, main, 0.0f);
}

void SimSignals::updateMonitorAndDcas()
{
    const Csolo& solo = *root.config->solo;
    float sum[2] = { silence, silence };

    // With solo on, the monitor sums the post-fader levels of soloed strips; strips with no solo
    // switch (n < 0) are skipped.
    if (isOn (root.state->solo))
    {
        for (int s = 0; s < Cchannel::numStrips; ++s)
        {
            const int n = OfflineCoupling::soloSwitchOfStrip (s);
            if (n >= 0 && isOn (root.state->soloSwitches[n]))
                for (int side = 0; side < 2; ++side)
                    sum[side] = addLevels (sum[side], strips[s].postFader[side]);
        }
    }
    else
    {
        sum[0] = main (0);
        sum[1] = main (1);
    }

    for (int side = 0; side < 2; ++side)
        monitorLevels[side] = isOn (solo.mute) || sum[side] <= silence ? silence
                            : clampLevel (sum[side] + gainOf (solo.level));

    // A DCA meter shows the loudest post-fader side among its assigned strips, and silence when
    // the DCA is off.
    for (int d = 0; d < Cdca::numDcas; ++d)
    {
        float loudest = silence;
        for (int s = 0; s < Cchannel::mainStrip; ++s)
        {
            const Cgrpmap* grp = root.strips[s]->grp;
            if (grp != nullptr && grp->dca != nullptr && (grp->dca->getStep() & (1 << d)) != 0)
                loudest = std::max (loudest, maxOf (strips[s].postFader));
        }
        dcaLevels[d] = isOn (root.dcas[d]->on) ? loudest : silence;
    }
}

float SimSignals::outputSource (int word, int tap) const noexcept
{
    // Taps: AIN, AIN+M, IN, IN+M, PREEQ, PREEQ+M, POSTEQ, POSTEQ+M, PRE, PRE+M, POST.
    auto tapped = [tap] (const StripLevels& l, int side, bool muted) {
        // Odd taps below 10 are the "+M" forms, silent while the strip is muted; 0–3 read the
        // input, 4–9 the pre-fader level, 10 the post-fader level.
        if ((tap & 1) != 0 && tap < 10 && muted)
            return silence;
        if (tap < 4)
            return l.input[side];
        return tap < 10 ? l.preFader[side] : l.postFader[side];
    };
    auto stripAt = [&] (int s, int side) {
        return tapped (strips[s], side, ! isOn (root.strips[s]->mix->on));
    };

    // Word ranges: 0–15 channels, 16–17 aux return sides, 18–25 effect returns in pairs (21 is
    // unit 2, right), 26–31 buses, 32–35 effect sends, 36–37 main, then USB returns, range-checked
    // by usbReturn.
    if (word < 0)
        return silence;
    if (word < 16)
        return stripAt (word, 0);
    if (word < 18)
        return stripAt (Cchannel::firstReturn, word - 16);
    if (word < 26)
        return stripAt (Cchannel::firstReturn + 1 + (word - 18) / 2, (word - 18) % 2);
    if (word < 32)
        return stripAt (Cchannel::firstBus + word - 26, 0);
    if (word < 36)
        return stripAt (Cchannel::firstFxSend + word - 32, 0);
    if (word < 38)
        return stripAt (Cchannel::mainStrip, word - 36);
    return usbReturn (word - 38);
}

void SimSignals::spectrum (float out[numSpectrumBands]) const
{
    const int source = root.state->rta->source->getStep();   // 0-30 strips, 31 LR, 32 MON
    const bool post = root.state->rta->pos->getStep() != 0;

    // PRE: the strip's signal before any equaliser; POST: after the equaliser
    // its mode makes active (the graphic one in GEQ and ZEQ mode) and the fader.
    float level = silence;
    const Cchpeq* eq = nullptr;
    const Cgeq* geq = nullptr;
    bool eqOn = false;
    // Sources up to the main strip read strips; 32 reads the monitor; any other value stays silent
    // in every band.
    if (source >= 0 && source <= Cchannel::mainStrip)
    {
        const StripLevels& l = strips[source];
        level = post ? maxOf (l.postFader) : maxOf (l.input);
        if (post)
        {
            const Cchannel& strip = *root.strips[source];
            // A non-zero mode selects the graphic equaliser; either one is applied only when the
            // strip's eq is on.
            const bool graphic = strip.eq != nullptr && strip.eq->mode != nullptr && strip.eq->mode->getStep() != 0;
            eqOn = strip.eq != nullptr && isOn (strip.eq->on);
            if (graphic)
                geq = strip.geq;
            else
                eq = strip.eq;
        }
    }
    else if (source == 32)
    {
        level = std::max (monitorLevels[0], monitorLevels[1]);
    }

    for (int i = 0; i < numSpectrumBands; ++i)
    {
        if (level <= silence)
        {
            out[i] = silence;
            continue;
        }

        // Bands are log-spaced from 20 Hz to 20 kHz: the first is 20, the last 20000, the middle
        // of the range 20·√1000 ≈ 632 Hz.
        const double f = 20.0 * std::pow (1000.0, i / double (numSpectrumBands - 1));
        // Slope is -3 dB per octave about 1 kHz (100 Hz gets about +10 dB), with extra 12 dB per
        // octave below 40 Hz and 24 dB per octave above 16 kHz.
        double v = level - 6.0 - 3.0 * std::log2 (f / 1000.0);                 // programme falls to the treble
        if (f < 40.0)    v -= 12.0 * std::log2 (40.0 / f);
        if (f > 16000.0) v -= 24.0 * std::log2 (f / 16000.0);
        v += 2.0 * std::sin (seconds * (1.3 + i * 0.07) + i * 0.9);           // a little life in every band

        if (eqOn && geq != nullptr)
            v += geqResponse (*geq, f);
        else if (eqOn && eq != nullptr)
            v += peqResponse (*eq, f);

        out[i] = clampLevel (static_cast<float> (v));
    }
}

double SimSignals::peqResponse (const Cchpeq& eq, double f)
{
    double v = 0.0;
    for (int b = 0; b < eq.numBands; ++b)
    {
        const Cpeqband& band = *eq.bands[b];
        // f0 is at least 20 Hz, so the ratio and its log stay finite.
        const double f0 = std::max (20.0f, band.f->getValue());
        const double g = band.g->getValue();
        const double octaves = std::log2 (f / f0);
        // Cuts fall 12 dB per octave beyond f0; shelves give half their gain at f0; bells are
        // Gaussian in octaves scaled by q (at least 0.3): gain 6, q 2, one octave off gives 6·e⁻²
        // ≈ 0.8 dB.
        switch (band.type->getStep())
        {
            case lowCut:    if (octaves < 0) v += 12.0 * octaves; break;
            case lowShelf:  v += g / (1.0 + std::pow (f / f0, 2.0)); break;
            case highShelf: v += g / (1.0 + std::pow (f0 / f, 2.0)); break;
            case highCut:   if (octaves > 0) v -= 12.0 * octaves; break;
            default:
            {
                const double width = octaves * std::max (0.3f, band.q->getValue());
                v += g * std::exp (-width * width / 2.0);
                break;
            }
        }
    }
    return v;
}

double SimSignals::geqResponse (const Cgeq& geq, double f)
{
    // Bands a third of an octave apart from 20 Hz; each a bell one third wide.
    double v = 0.0;
    for (int b = 0; b < Cgeq::numBands; ++b)
    {
        // Band b is centred at 20·2^(b/3), e.g. b = 30 at 20480 Hz; at its centre a band adds its
        // full gain, one band away e^-0.5 ≈ 0.61 of it.
        const double f0 = 20.0 * std::pow (2.0, b / 3.0);
        const double width = std::log2 (f / f0) * 3.0;
        v += geq.bands[b]->getValue() * std::exp (-width * width / 2.0);
    }
    return v;
}
