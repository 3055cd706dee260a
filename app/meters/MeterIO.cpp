/*
 * Builds every meter of the meter page, feeds them from three meter streams, and lays them out in
 * two rows under group titles. The constructor makes each gMeter through add(), which sets its bar
 * count and shows it. forEachMeter walks all groups in a fixed order to apply a setting or a
 * reset. handleChange keeps only meter records and picks a show function by stream; each function
 * reads fixed offsets of the stream's int16 block. resized and paint share inputX, inputWidth and
 * the row constants, so titles sit over their groups.
 */
#include "app/meters/MeterIO.h"
#include "model/MeterStreams.h"

namespace
{
    constexpr int meterRecordKind = 1;

    // gMeter types: 1 for the small window meters, 0 for the two tall meters.
    constexpr int windowMeterType = 1;
    constexpr int mainMeterType = 0;

    // Stream 1 entries.
    constexpr int firstFxReturnValue = 18;
    // Stream 1 layout, traced from showMixStream: returns use 18-25 as four left/right pairs,
    // buses 26-31, sends 32-35, main 36/37, monitor/solo 38/39.
    constexpr int firstBusValue = 26;
    constexpr int firstFxSendValue = 32;
    constexpr int mainValue = 36;
    constexpr int monSoloValue = 38;
    // Stream 2 entries.
    constexpr int stereoInputValue = 16;
    // Stream 2 layout: mono inputs 0-15, stereo input 16/17, mono USB 18-33, stereo USB 34/35.
    constexpr int firstUsbValue = 18;
    constexpr int stereoUsbValue = 34;
    // Stream 5 entries.
    constexpr int firstKesaValue = 8;

    constexpr int tallMeterWidth = 47;
    // 255 px spans both rows: from topRowY 30 down to 285, where the bottom row (185 + 100) ends.
    constexpr int tallMeterHeight = 255;
    constexpr int monSoloX = 850;
    constexpr int mainX = 910;

    const juce::Colour pageColour { 0xff3e3e3e };
    const juce::Colour titleColour { 0xffaaaaaa };

    // Meter 0 is 36 px wide because it carries the left scale. Meters 1-15 step by 24 px (k 15
    // gives x 380, ending at 404), and the stereo meter 16 sits at 408 with width 25.
    int inputX (int k) { return k == 0 ? 8 : (k < 16 ? 44 + 24 * (k - 1) : 408); }
    int inputWidth (int k) { return k == 0 ? 36 : (k < 16 ? 24 : 25); }
}

MeterIO::MeterIO()
{
    for (int k = 0; k < numInputs; ++k)
    {
        // One loop fills both arrays, so numInputs and numUsbReturns must stay equal (both 17).
        // Only the last meter of each group has two bars, and only the first has a scale.
        add (inputs[k], windowMeterType, k == numInputs - 1 ? 2 : 1).setScaleLeft (k == 0);
        add (usbReturns[k], windowMeterType, k == numUsbReturns - 1 ? 2 : 1).setScaleLeft (k == 0);
    }
    for (auto& m : fxReturns)  add (m, windowMeterType, 2);
    for (auto& m : busOutputs) add (m, windowMeterType, 1);
    for (auto& m : fxSends)    add (m, windowMeterType, 1);
    for (auto& m : kesaSends)  add (m, windowMeterType, 1);

    add (monSolo, mainMeterType, 2).setScaleLeft (true);
    add (main, mainMeterType, 2).setScaleLeft (true);

    // This has to run after every add(), because forEachMeter dereferences every slot.
    forEachMeter ([] (gMeter& m) { m.setLightBackground (true); });
    setSize (pageWidth, pageHeight);
}

MeterIO::~MeterIO() = default;

// Replaces whatever the slot held and returns the meter, so the caller can chain a setter such as
// setScaleLeft.
gMeter& MeterIO::add (std::unique_ptr<gMeter>& slot, int type, int meterCount)
{
    slot = std::make_unique<gMeter> (type);
    slot->setMeterCount (meterCount);
    addAndMakeVisible (*slot);
    return *slot;
}

template <typename Fn>
void MeterIO::forEachMeter (Fn&& fn)
{
    for (auto& m : inputs)     fn (*m);
    for (auto& m : usbReturns) fn (*m);
    for (auto& m : fxReturns)  fn (*m);
    for (auto& m : busOutputs) fn (*m);
    for (auto& m : fxSends)    fn (*m);
    for (auto& m : kesaSends)  fn (*m);
    fn (*monSolo);
    fn (*main);
}

//==============================================================================
void MeterIO::handleChange (const ChangeRecord& record)
{
    if (record.code != 'M' || record.kind != meterRecordKind || record.pointer == nullptr)
        return;

    // The record points at the stream's block of 100 values in the meter store.
    const auto* values = static_cast<const int16_t*> (record.pointer);

    switch (record.index)
    {
        case MeterStream::mix:   showMixStream (values); break;
        case MeterStream::input: showInputStream (values); break;
        case MeterStream::sends:  showKesaStream (values); break;
        default: break;
    }
}

void MeterIO::showMixStream (const int16_t* v)
{
    // i runs over 0..7: i / 2 picks the return and i % 2 the side. For example, i 5 is return 2's
    // right bar, read from value 23.
    for (int i = 0; i < 2 * numFxReturns; ++i)
        fxReturns[i / 2]->setValue (v[firstFxReturnValue + i], i % 2);
    for (int k = 0; k < numBusOutputs; ++k)
        busOutputs[k]->setValue (v[firstBusValue + k], 0);
    for (int k = 0; k < numFxSends; ++k)
        fxSends[k]->setValue (v[firstFxSendValue + k], 0);
    for (int side = 0; side < 2; ++side)
    {
        main->setValue (v[mainValue + side], side);
        monSolo->setValue (v[monSoloValue + side], side);
    }
}

void MeterIO::showInputStream (const int16_t* v)
{
    // Only the 16 mono meters of each group are filled here; the stereo meters are filled by the
    // loop below.
    for (int k = 0; k < numInputs - 1; ++k)
    {
        inputs[k]->setValue (v[k], 0);
        usbReturns[k]->setValue (v[firstUsbValue + k], 0);
    }
    for (int side = 0; side < 2; ++side)
    {
        inputs[numInputs - 1]->setValue (v[stereoInputValue + side], side);
        usbReturns[numUsbReturns - 1]->setValue (v[stereoUsbValue + side], side);
    }
}

void MeterIO::showKesaStream (const int16_t* v)
{
    // Stream 5 holds the 16 sends at values 8-23.
    for (int k = 0; k < numKesaSends; ++k)
        kesaSends[k]->setValue (v[firstKesaValue + k], 0);
}

void MeterIO::resetAll()
{
    forEachMeter ([] (gMeter& m) { m.resetToFloor(); });
}

//==============================================================================
void MeterIO::resized()
{
    for (int k = 0; k < numInputs; ++k)
    {
        inputs[k]->setBounds (inputX (k), topRowY, inputWidth (k), rowHeight);
        usbReturns[k]->setBounds (inputX (k), bottomRowY, inputWidth (k), rowHeight);
    }
    for (int k = 0; k < numFxSends; ++k)
        fxSends[k]->setBounds (450 + 24 * k, topRowY, 24, rowHeight);
    for (int k = 0; k < numFxReturns; ++k)
        fxReturns[k]->setBounds (560 + 28 * k, topRowY, 25, rowHeight);
    for (int k = 0; k < numBusOutputs; ++k)
        busOutputs[k]->setBounds (690 + 24 * k, topRowY, 24, rowHeight);
    for (int k = 0; k < numKesaSends; ++k)
        kesaSends[k]->setBounds (450 + 24 * k, bottomRowY, 24, rowHeight);

    monSolo->setBounds (monSoloX, topRowY, tallMeterWidth, tallMeterHeight);
    main->setBounds (mainX, topRowY, tallMeterWidth, tallMeterHeight);
}

// The order must match the places array in paint, which is indexed in step with it.
juce::StringArray MeterIO::groupTitles()
{
    return { "Analog Inputs", "USB Returns", "Effects Sends", "Effects Returns",
             "Bus Outputs", "KESA STRABO Sends", "Mon/Solo", "Main" };
}

void MeterIO::paint (juce::Graphics& g)
{
    g.fillAll (pageColour);
    g.setColour (titleColour);
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));

    const auto titles = groupTitles();
    const int titleHeight = 18;
    // Titles end 2 px above their row: 30 - 18 - 2 gives y 10 on top, and 185 - 20 gives y 165
    // below.
    const int aboveTop = topRowY - titleHeight - 2;
    const int aboveBottom = bottomRowY - titleHeight - 2;

    // Each title sits over the first meter of its group.
    const juce::Rectangle<int> places[] = {
        { inputX (0), aboveTop, 300, titleHeight },
        { inputX (0), aboveBottom, 300, titleHeight },
        { 450, aboveTop, 100, titleHeight },
        { 560, aboveTop, 120, titleHeight },
        { 690, aboveTop, 150, titleHeight },
        { 450, aboveBottom, 380, titleHeight },
        { monSoloX - 6, aboveTop, tallMeterWidth + 12, titleHeight },
        { mainX, aboveTop, tallMeterWidth, titleHeight },
    };

    // Both lists have eight entries. The first six titles are left-aligned at the start of their
    // group; Mon/Solo and Main (i 6 and 7) are centred over the tall meters.
    for (int i = 0; i < titles.size(); ++i)
        g.drawText (titles[i], places[i], i >= 6 ? juce::Justification::centred : juce::Justification::centredLeft, false);
}
