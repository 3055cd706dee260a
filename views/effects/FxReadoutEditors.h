#pragma once

#include "views/effects/FxPanelEditor.h"

#include <array>
#include <memory>

class Cvntroommtr;
class Cledrnd;
class SevenSegmentDisplay;
class gui_meter_led;

/** 8: twelve value readouts (par 1-12) dragged like knobs, the input and
    output level meters (stream-3 entries 0, 1 and 12, 13). */
class Cfxvntroom : public FxPanelEditor
{
public:
    explicit Cfxvntroom (int unit);
    ~Cfxvntroom() override;

    const Cvntroommtr& getMeter (int i) const noexcept { return *meters[(size_t) juce::jlimit (0, 1, i)]; }

private:
    void metersArrived (const int16_t* entries, bool atRest) override;
    std::array<std::unique_ptr<Cvntroommtr>, 2> meters;   // input, output
};

/** 9: four faders per page (page 0 par 2, 9, 10, 3; page 1 par 1, 7, 8, 6),
    the Vintage switch and two Output switches, eight lamp columns showing
    where the eight parameters stand, three input lamps. */
class Cfxvntrev : public FxPanelEditor
{
public:
    explicit Cfxvntrev (int unit);
    ~Cfxvntrev() override;

    static constexpr int numColumns = 8;
    /** The parameter each column shows. */
    static constexpr int columnParameter[numColumns] = { 2, 1, 9, 7, 10, 8, 3, 6 };

    /** The lit lamp of column c for a value of parameter p (-1: none):
        the first threshold the value reaches, within a thousandth of a step. */
    static int columnLamp (int column, const Cparam& p) noexcept;

    const Cledrnd& getColumn (int c) const noexcept { return *columns[(size_t) juce::jlimit (0, numColumns - 1, c)]; }
    bool isInputLampLit (int i) const noexcept;

private:
    int parameterFor (int controlIndex, int number) const override;
    void afterShow() override;
    void afterChange (const ChangeRecord& record) override;
    void metersArrived (const int16_t* entries, bool atRest) override;
    void showColumn (int c);

    std::array<std::unique_ptr<Cledrnd>, numColumns> columns;
    std::array<std::unique_ptr<gui_meter_led>, 3> inputLamps;
};

/** 17, 18: twelve knobs and a green readout of the last of par 1-11 bound or changed. */
class Cfxdualfx : public FxPanelEditor
{
public:
    explicit Cfxdualfx (int unit);
    ~Cfxdualfx() override;

    const SevenSegmentDisplay& getReadout() const noexcept { return *readout; }

private:
    void afterShow() override;
    void afterChange (const ChangeRecord& record) override;
    std::unique_ptr<SevenSegmentDisplay> readout;
};

/** 19: ten knobs, eight buttons on the unit's flags selecting Factor
    (buttons 0-3: "1", "1/2", "2/3", "3/2"), Serial (4, lit for SER) and Rtype
    (5-7: "AMB", "CLUB", "HALL"), and a readout of par 1, 7 or 10, whichever
    was bound or moved last. show() and received values only set the flags;
    only clicks on the buttons write the parameters. */
class Cfxmoddelay : public FxPanelEditor
{
public:
    explicit Cfxmoddelay (int unit);
    ~Cfxmoddelay() override;

    static constexpr int factorParameter = 2, serialParameter = 8, rtypeParameter = 9;

    const SevenSegmentDisplay& getReadout() const noexcept { return *readout; }

private:
    void afterShow() override;
    void afterChange (const ChangeRecord& record) override;
    void flagClicked (int k) override;
    void showButtons() const;
    std::unique_ptr<SevenSegmentDisplay> readout;
};
