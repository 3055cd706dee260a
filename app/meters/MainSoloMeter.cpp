/*
 * Drives the two stereo meters of the monitor/solo and main display from meter records, and paints
 * their frame and captions. The constructor gives both meters two bars, a light background and a
 * left scale. handleChange sends meter records of the mix stream straight to the meters, and
 * repaints for node records that isWatchedSwitch matches against the tree. refreshMeters drops
 * both meters to their floor. The fixed bounds in resized line up with the captions in paint.
 */
#include "app/meters/MainSoloMeter.h"
#include "model/MeterStreams.h"

#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/NodeKinds.h"

namespace
{
    constexpr int meterRecordKind = 1;
    // Offsets into the stream's block of int16 values: each is the left side, with the right side
    // next (36/37 main, 38/39 monitor/solo).
    constexpr int mainValue = 36;
    constexpr int monSoloValue = 38;

    const juce::Colour background { 0xff111111 };
    const juce::Colour frame { 0xff606060 };
    const juce::Colour text { 0xffaaaaaa };
    constexpr float frameThickness = 2.0f;
}

MainSoloMeter::MainSoloMeter()
{
    for (auto* m : { &monSolo, &main })
    {
        m->setMeterCount (2);
        m->setLightBackground (true);
        m->setScaleLeft (true);
        addAndMakeVisible (*m);
    }
    setSize (contentWidth, contentHeight);
}

void MainSoloMeter::handleChange (const ChangeRecord& record)
{
    if (record.code == 'M')
    {
        // Other meter kinds, other streams and records with no data block are dropped, and a meter
        // record never reaches the switch check below.
        if (record.kind != meterRecordKind || record.index != MeterStream::mix || record.pointer == nullptr)
            return;

        // Raw values are in 1/256 dB, and gMeter::setValue converts them; side 0 is left and side
        // 1 is right.
        const auto* v = static_cast<const int16_t*> (record.pointer);
        for (int side = 0; side < 2; ++side)
        {
            main.setValue (v[mainValue + side], side);
            monSolo.setValue (v[monSoloValue + side], side);
        }
        return;
    }

    if (isWatchedSwitch (record))
        repaint();
}

bool MainSoloMeter::isWatchedSwitch (const ChangeRecord& record) const
{
    // The index range check runs before strips[record.index] is read, so only indices from
    // firstFxSend to mainStrip are ever looked up.
    if (record.code != 'N' || record.kind != NodeKind::mix
        || record.index < Cchannel::firstFxSend || record.index > Cchannel::mainStrip)
        return false;

    const auto* root = getMixerRoot();
    const auto* strip = root != nullptr ? root->strips[record.index] : nullptr;
    // A null root, strip or mix gives false; a match needs the record's pointer to be the very
    // `on` node of that strip.
    return strip != nullptr && strip->mix != nullptr && record.pointer == strip->mix->on;
}

void MainSoloMeter::refreshMeters()
{
    monSolo.resetToFloor();
    main.resetToFloor();
    repaint();
}

void MainSoloMeter::resized()
{
    // Each meter is 47 px wide and 200 px high starting at y 20, so it ends at y 220, where paint
    // puts the "L R" captions.
    monSolo.setBounds (14, 20, 47, 200);
    main.setBounds (68, 20, 47, 200);
}

void MainSoloMeter::paint (juce::Graphics& g)
{
    g.fillAll (background);
    g.setColour (frame);
    g.drawRect (getLocalBounds().toFloat(), frameThickness);

    g.setColour (text);
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    // The 67 px title box from x 4 has the same centre (37.5) as the monitor/solo meter at 14..61,
    // so the wider text stays centred over it.
    g.drawText ("Mon/Solo", 4, 6, 67, 20, juce::Justification::centred, false);
    g.drawText ("Main", 68, 6, 47, 20, juce::Justification::centred, false);
    g.drawText ("L R", 15, 220, 47, 20, juce::Justification::centred, false);
    g.drawText ("L R", 69, 220, 47, 20, juce::Justification::centred, false);
}
