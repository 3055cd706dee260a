#pragma once

#include <cstdint>

class Cparam;

/** The tap-tempo record of one effect unit, and the blink of its "Tap"
    buttons.

    The tap parameter follows the unit's effect (tapParameterNumber); a
    parameter whose unit is not ms, s or Hz (and that is not a two-valued
    switch) gets no tap. Times are milliseconds of the caller's clock,
    compared as signed 32-bit differences. GUI thread only. */
class EffectTap
{
public:
    static constexpr int historySize = 4;
    static constexpr int maxRangeMs = 5000;
    static constexpr int minBlinkMs = 125;
    static constexpr int minTapRangeMs = 500;
    static constexpr int blinkTicks = 3;

    /** The number (1-3) of the tap parameter of an effect number; 0 for none. */
    static int tapParameterNumber (int effectNumber) noexcept;

    /** The parameter's range in ms: false when its unit has no time (ms, s, Hz). */
    static bool rangeInMs (const Cparam& p, int& minMs, int& maxMs) noexcept;
    /** The parameter's value in ms (0 for 0 Hz); false when its unit has no time. */
    static bool valueInMs (const Cparam& p, int& ms) noexcept;

    /** A new tap parameter (or none) after a type change; the history is cleared. */
    void setParameter (Cparam* p) noexcept;
    Cparam* getParameter() const noexcept { return param; }
    bool isActive() const noexcept { return param != nullptr; }
    /** A tap parameter with two values is shown (and toggled), never blinked. */
    bool isTwoValued() const noexcept;

    /** One tap at time now. */
    void tap (uint32_t now);

    /** Recomputes the blink interval from the parameter's value and range. */
    void refreshBlink() noexcept;
    int getBlinkInterval() const noexcept { return blinkInterval; }

    /** One tick at time now: true when the buttons' lit state changed. */
    bool tick (uint32_t now) noexcept;
    bool isLit() const noexcept { return lit; }

    int historyCount() const noexcept { return count; }

private:
    void clearHistory() noexcept { count = 0; }

    Cparam* param = nullptr;
    uint32_t lastTap = 0;
    bool tapped = false;
    int history[historySize] {};
    int count = 0;

    int blinkInterval = 0;
    uint32_t lastBlink = 0;
    int countdown = 0;
    bool lit = false;
};
