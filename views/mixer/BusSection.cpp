/*
 * Lays out the bus columns. Each column has a BusMasterViews above a ChannelStrip bound to the
 * same channel. handleChange sends meter records to showMeters and local change records to every
 * column's views and, for the kinds the strips use, to every strip. The last column is treated as
 * the main one: it gets two fader levels and different meter entries.
 */
#include "views/mixer/BusSection.h"

#include "views/mixer/FaderSection.h"
#include "model/Clocal.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/NodeKinds.h"

namespace
{
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr int dynamicsRow = 35, panRow = 71;
}

BusSection::BusSection (FaderSection& page) : mixerPage (page)
{
    setName ("Bus Section");
    for (int c = 0; c < numColumns; ++c)
    {
        auto& col = columns[(size_t) c];
        const int ch = channelOfColumn (c);

        col.views = std::make_unique<BusMasterViews> (dynamicsRow, panRow);
        col.views->setChannel (ch);
        // ch is captured by value, so each column selects its own channel. A plain click opens the
        // EQ or compressor tab and then makes this channel the selected one.
        col.views->onSelect = [this, ch] (bool eq)
        {
            mixerPage.selectTab (eq ? FaderSection::eqTab : FaderSection::compTab);
            getLocalRoot()->chan->selidx->setStep (ch);
        };
        addAndMakeVisible (*col.views);

        col.strip = std::make_unique<ChannelStrip> (ch, nullptr);
        col.strip->setChannel (ch);
        addAndMakeVisible (*col.strip);
    }
    setSize (sectionWidth, sectionHeight);
}

void BusSection::handleChange (const ChangeRecord& record)
{
    if (record.code == RecordCode::meter)
        return showMeters (record);
    if (record.code != RecordCode::local || record.pointer == nullptr)
        return;

    // Every column gets the record, and each one ignores records for other channels.
    for (auto& col : columns)
        col.views->handleChange (record);

    switch (record.kind)
    {
        case NodeKind::stripConfig:
        case NodeKind::mix:
        case NodeKind::dca:
        case NodeKind::muteGroups:
        case NodeKind::soloSwitches:
        case NodeKind::localPrefs:
            for (auto& col : columns)
                col.strip->handleChange (record);
            break;
        case NodeKind::local:
            // Only a change of the selected channel affects the strips among local nodes, and it
            // also moves the frame painted in paint().
            if (record.pointer == getLocalRoot()->chan->selidx)
            {
                for (auto& col : columns)
                    col.strip->handleChange (record);
                repaint();   // the selection frame moves
            }
            break;
        default:
            break;
    }
}

void BusSection::showMeters (const ChangeRecord& record)
{
    const auto* v = static_cast<const int16_t*> (record.pointer);
    if (v == nullptr)
        return;
    // Columns before the last take consecutive entries: mix levels from 26 and reductions from 32.
    // The last column reads 36 and 37 for its two levels and 38 for its reduction.
    const int main = numColumns - 1;
    if (record.index == MeterStream::mix)
    {
        for (int c = 0; c < main; ++c)
            columns[(size_t) c].strip->getFader().setLevel (0, v[26 + c]);
        columns[(size_t) main].strip->getFader().setLevel (0, v[36]);
        columns[(size_t) main].strip->getFader().setLevel (1, v[37]);
    }
    else if (record.index == MeterStream::dynamics)
    {
        for (int c = 0; c < main; ++c)
            columns[(size_t) c].views->setReduction (v[32 + c]);
        columns[(size_t) main].views->setReduction (v[38]);
    }
}

void BusSection::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff606060));
    g.setColour (juce::Colours::black);
    g.fillRect (getLocalBounds().reduced (2));

    // Frames only the first selected column and stops there.
    for (int c = 0; c < numColumns; ++c)
        if (columns[(size_t) c].strip->isSelected())
        {
            g.setColour (juce::Colour (accent));
            g.drawRect (columnX (c), 2, ChannelStrip::stripWidth, 100, 1);
            break;
        }
}

void BusSection::resized()
{
    for (int c = 0; c < numColumns; ++c)
    {
        const int x0 = columnX (c);
        auto& col = columns[(size_t) c];
        // The views sit 2 pixels inside the column, above the strip, which starts at y 94.
        col.views->setBounds (x0 + 2, 4, BusMasterViews::viewWidth, col.views->getPreferredHeight());
        col.strip->setBounds (x0, 94, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
    }
}
