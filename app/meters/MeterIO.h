#pragma once

#include "app/meters/gMeter.h"

#include "model/ChangeRecord.h"

#include <memory>

/** The "Meter" page of the mixer page and the meter window's content: every
    input, USB return, effect return and send, bus output, KESA STRABO send,
    and the monitor/solo and main meters, titled by group.

    It shows three meter streams: 1 (returns, buses, effect sends, main,
    monitor/solo), 2 (analog inputs and USB returns) and 5 (KESA STRABO sends).
    Its owner subscribes streams 2 and 5 while the page shows (stream 1 runs
    for the whole connection) and forwards records only while it shows.

    GUI thread only. Owns its meters. */
class MeterIO : public juce::Component
{
public:
    static constexpr int numInputs = 17;       // 1-16 and the stereo 17/18
    static constexpr int numUsbReturns = 17;   // 1-16 and the stereo 17/18
    static constexpr int numFxReturns = 4;
    static constexpr int numBusOutputs = 6;
    static constexpr int numFxSends = 4;
    static constexpr int numKesaSends = 16;

    static constexpr int topRowY = 30;
    static constexpr int bottomRowY = 185;
    static constexpr int rowHeight = 100;
    static constexpr int pageWidth = 965;
    static constexpr int pageHeight = 295;

    MeterIO();
    ~MeterIO() override;

    /** Meter records ('M') of streams 1, 2 and 5 move the meters; every other
        record is ignored. */
    void handleChange (const ChangeRecord& record);

    /** Every meter to its floor (the page is shown, or not connected). */
    void resetAll();

    gMeter& getInput (int k) { return *inputs[k]; }
    gMeter& getUsbReturn (int k) { return *usbReturns[k]; }
    gMeter& getFxReturn (int k) { return *fxReturns[k]; }
    gMeter& getBusOutput (int k) { return *busOutputs[k]; }
    gMeter& getFxSend (int k) { return *fxSends[k]; }
    gMeter& getKesaSend (int k) { return *kesaSends[k]; }
    gMeter& getMain() { return *main; }
    gMeter& getMonSolo() { return *monSolo; }

    /** The group titles, in painting order. */
    static juce::StringArray groupTitles();

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    gMeter& add (std::unique_ptr<gMeter>& slot, int type, int meterCount);
    template <typename Fn> void forEachMeter (Fn&& fn);

    void showMixStream (const int16_t* v);
    void showInputStream (const int16_t* v);
    void showKesaStream (const int16_t* v);

    std::unique_ptr<gMeter> inputs[numInputs];
    std::unique_ptr<gMeter> usbReturns[numUsbReturns];
    std::unique_ptr<gMeter> fxReturns[numFxReturns];
    std::unique_ptr<gMeter> busOutputs[numBusOutputs];
    std::unique_ptr<gMeter> fxSends[numFxSends];
    std::unique_ptr<gMeter> kesaSends[numKesaSends];
    std::unique_ptr<gMeter> main;
    std::unique_ptr<gMeter> monSolo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterIO)
};
