#pragma once

#include "views/effects/FxPanelEditor.h"

#include <array>
#include <memory>

class Ccombimtr;

/** 59, 60: the combinator. Ten knobs and the switches of the processor shown
    (layer B 29 parameters on), the selected band's threshold, gain and lock,
    five band meters, the band list, the meter-mode area, the solo, mode and
    reset-band buttons on the unit's flags 2, 0, 1 and 4.

    show() takes the selected band from the solo band while solo is on (and
    from fxcombisel otherwise) and only sets flags: it never writes the solo
    or the mode. Only clicks write: a band picked in the list (which moves a
    running solo with it), the mode area, and the flag buttons. */
class Cfxcombi : public FxPanelEditor
{
public:
    explicit Cfxcombi (int unit);
    ~Cfxcombi() override;

    void show (int unitIndex, int page, int effectNumber) override;

    static constexpr int numBands = 5;
    static constexpr int soloParameter = 2, slopeParameter = 10, modeParameter = 29;   // on layer 0
    static constexpr int gr = 0, peak = 1, sbc = 2;
    static constexpr int bandListTop = 118, bandRow = 13;

    int getBand() const noexcept { return band; }
    const Ccombimtr& getMeter (int k) const noexcept { return *meters[(size_t) juce::jlimit (0, numBands - 1, k)]; }
    /** The band list and the meter-mode area, for clicks. */
    juce::Component& getBandList() noexcept { return *bandList; }
    juce::Component& getModeArea() noexcept { return *modeArea; }

    /** Band k's threshold, gain and lock on layer 0 (1-based). */
    static constexpr int thresholdOf (int k) { return 14 + 3 * k; }
    static constexpr int gainOf (int k) { return 15 + 3 * k; }
    static constexpr int lockOf (int k) { return 16 + 3 * k; }

private:
    class BandList;
    class ModeArea;

    int parameterFor (int controlIndex, int number) const override;
    void afterShow() override;
    void afterChange (const ChangeRecord& record) override;
    void flagClicked (int k) override;
    void metersArrived (const int16_t* entries, bool atRest) override;

    int stepOf (int par) const noexcept;
    void setStepOf (int par, int step) const;
    void showModeFlags() const;
    void resetMeters();
    void bandPicked (int y);
    void modeClicked();

    int band = 0;
    std::array<std::unique_ptr<Ccombimtr>, numBands> meters;
    std::unique_ptr<juce::Component> bandList, modeArea;
};
