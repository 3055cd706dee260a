/*
 * Lays out four channel strips bound to the DCA channels 32 to 35 and routes records to them. DCA
 * meter records set each strip's fader level. Change records of four node kinds go to every strip,
 * and all other records are dropped.
 */
#include "views/mixer/DcaSection.h"

#include "model/MeterStreams.h"
#include "model/NodeKinds.h"

DcaSection::DcaSection()
{
    setName ("DCA Section");
    for (int k = 0; k < numDcas; ++k)
    {
        // Created on the last bus-like index, then bound to its DCA.
        strips[(size_t) k] = std::make_unique<ChannelStrip> (31, nullptr);
        strips[(size_t) k]->setChannel (firstDcaChannel + k);
        addAndMakeVisible (*strips[(size_t) k]);
    }
    setSize (sectionWidth, sectionHeight);
}

void DcaSection::handleChange (const ChangeRecord& record)
{
    if (record.code == RecordCode::meter)
    {
        const auto* v = static_cast<const int16_t*> (record.pointer);
        if (record.index != MeterStream::dca || v == nullptr)
            return;
        // Value k of the DCA stream feeds strip k, so the record must hold at least numDcas
        // values.
        for (int k = 0; k < numDcas; ++k)
            strips[(size_t) k]->getFader().setLevel (0, v[k]);
        return;
    }

    switch (record.kind)
    {
        case NodeKind::stripConfig:
        case NodeKind::dca:
        case NodeKind::soloSwitches:
        case NodeKind::localPrefs:
            for (auto& s : strips)
                s->handleChange (record);
            break;
        default:
            break;
    }
}

void DcaSection::paint (juce::Graphics& g)
{
    // The grey fill followed by a black body inset by 2 leaves a 2-pixel grey frame, matching the
    // 2-pixel margins in sectionWidth and sectionHeight.
    g.fillAll (juce::Colour (0xff606060));
    g.setColour (juce::Colours::black);
    g.fillRect (getLocalBounds().reduced (2));
}

void DcaSection::resized()
{
    for (int k = 0; k < numDcas; ++k)
        strips[(size_t) k]->setBounds (2 + ChannelStrip::stripWidth * k, 2, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
}
