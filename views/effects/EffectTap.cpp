/*
 * Tap tempo for one effect unit. tap() measures the interval since the previous tap and averages
 * the last four intervals that stay within 10% of the running average. It then writes that period
 * into the parameter in the parameter's own unit. refreshBlink and tick turn the parameter's
 * current period into a short blink of the Tap buttons. A two-valued parameter is toggled by a tap
 * instead, and is shown lit while on rather than blinking.
 */
#include "views/effects/EffectTap.h"

#include "model/Cparam.h"
#include "model/NodeKinds.h"

#include <cmath>

int EffectTap::tapParameterNumber (int e) noexcept
{
    switch (e)
    {
        case 10: case 11: case 14: case 15: case 16: case 17: case 18: case 19:
        case 21: case 22: case 27: case 28: case 40:
            return 1;
        case 20:
            return 2;
        case 41:
            return 1;   // Mood Filter: its Speed (Hz); parameter 3 is a resonance in %
        default:
            return 0;
    }
}

bool EffectTap::rangeInMs (const Cparam& p, int& minMs, int& maxMs) noexcept
{
    const auto& d = p.getDefinition();
    // The two ends are the definition's values at its lowest and highest steps.
    const double low = d.valueOf (d.minStep);
    const double high = d.valueOf (d.maxStep);

    switch (d.unit)
    {
        case Unit::ms:
            minMs = (int) std::lround (low);
            maxMs = (int) std::lround (high);
            break;
        case Unit::s:
            minMs = (int) std::lround (low * 1000.0);
            maxMs = (int) std::lround (high * 1000.0);
            break;
        // A frequency range inverts: 0.2-10 Hz gives 100-5000 ms, and a zero end falls back to a
        // fixed value.
        case Unit::Hz:
            minMs = high > 0.0 ? (int) std::lround (1000.0 / high) : 99999;
            maxMs = low > 0.0 ? (int) std::lround (1000.0 / low) : 100000;
            break;
        default:
            return false;
    }
    if (maxMs > maxRangeMs)
        maxMs = maxRangeMs;
    return true;
}

bool EffectTap::valueInMs (const Cparam& p, int& ms) noexcept
{
    const double v = p.getValue();
    switch (p.getUnit())
    {
        case Unit::ms: ms = (int) std::lround (v); return true;
        case Unit::s:  ms = (int) std::lround (v * 1000.0); return true;
        case Unit::Hz: ms = v > 0.0 ? (int) std::lround (1000.0 / v) : 0; return true;
        default:       return false;
    }
}

void EffectTap::setParameter (Cparam* p) noexcept
{
    param = p;
    if (param != nullptr && ! isTwoValued())
    {
        int lo = 0, hi = 0;
        if (! rangeInMs (*param, lo, hi))
            param = nullptr;   // a parameter without a time unit: no tap, no blink
    }
    clearHistory();
    refreshBlink();
}

bool EffectTap::isTwoValued() const noexcept
{
    return param != nullptr && param->numPositions() == 2;
}

void EffectTap::tap (uint32_t now)
{
    // Casting the unsigned difference to signed survives clock wrap. Before any tap, d exceeds
    // every range, so the next in-range tap starts a fresh history.
    const int d = tapped ? (int) (int32_t) (now - lastTap) : maxRangeMs + 1;   // the first tap counts as late
    lastTap = now;
    tapped = true;

    if (param == nullptr)
        return;

    if (isTwoValued())
    {
        param->toggle();
        return;
    }

    int minMs = 0, maxMs = 0;
    if (! rangeInMs (*param, minMs, maxMs) || maxMs < minTapRangeMs)
        return;

    // Taps faster than the range are dropped, but lastTap has already moved on.
    if (d < minMs)
        return;
    if (d > maxMs)
    {
        clearHistory();
        return;
    }

    // The first in-range tap after a reset seeds all four slots with its interval, so the average
    // equals d and the tap is accepted at once.
    if (count == 0)
    {
        for (auto& h : history)
            h = d;
        count = historySize;
    }

    int sum = 0;
    for (int h : history)
        sum += h;
    const int v = sum / historySize;

    // With an average of 500 ms, taps 450..550 ms apart are accepted; any other interval restarts
    // the history.
    if (0.9 * v <= d && d <= 1.1 * v)
    {
        for (int k = 0; k < historySize - 1; ++k)
            history[k] = history[k + 1];
        history[historySize - 1] = d;

        sum = 0;
        for (int h : history)
            sum += h;
        const int u = sum / historySize;

        if (u >= minMs && u <= maxMs && u > 0)
        {
            switch (param->getUnit())
            {
                case Unit::ms: param->setValue ((float) u); break;
                case Unit::s:  param->setValue ((float) u / 1000.0f); break;
                // Hz is written back as 1000/u, so 400 ms becomes 2.5 Hz.
                case Unit::Hz: param->setValue (1000.0f / (float) u); break;
                default: break;
            }
        }
    }
    else
    {
        clearHistory();
    }
}

void EffectTap::refreshBlink() noexcept
{
    blinkInterval = 0;
    if (param != nullptr && ! isTwoValued())
    {
        int minMs = 0, maxMs = 0, value = 0;
        // Blinking needs a time range reaching at least 500 ms and a current value of at least 125
        // ms.
        if (rangeInMs (*param, minMs, maxMs) && valueInMs (*param, value)
            && maxMs >= minTapRangeMs && value >= minBlinkMs)
            blinkInterval = value;
    }

    if (blinkInterval == 0)
    {
        countdown = 0;
        // Without blinking, only a two-valued parameter at a nonzero step is shown lit.
        lit = isTwoValued() && param->getStep() > 0;
    }
}

bool EffectTap::tick (uint32_t now) noexcept
{
    if (blinkInterval <= 0)
        return false;

    const bool before = lit;
    // Each interval lights the buttons and starts a three-tick countdown that turns them off
    // again; the return value reports only changes.
    if ((int32_t) (now - lastBlink) >= blinkInterval)
    {
        lastBlink = now;
        lit = true;
        countdown = blinkTicks;
    }
    else if (countdown > 0 && --countdown == 0)
    {
        lit = false;
    }
    return lit != before;
}
