/*
 * Lays out the 21 compact strips left to right, each bound to its own channel index, and routes
 * change records to them. A strip's tab request is passed on through onSelectTab.
 */
#include "views/mixer/ChannelMixer.h"

#include "model/NodeKinds.h"

ChannelMixer::ChannelMixer()
{
    setName ("Mixer");
    for (int k = 0; k < numStrips; ++k)
    {
        strips[k].setChannel (k);
        strips[k].setBounds (MixerStrip::stripWidth * k, 0, MixerStrip::stripWidth, MixerStrip::stripHeight);
        // onSelectTab is checked when the strip fires, so the section can set it after
        // construction.
        strips[k].onSelectTab = [this] (int tab) { if (onSelectTab) onSelectTab (tab); };
        addAndMakeVisible (strips[k]);
    }
    setSize (MixerStrip::stripWidth * numStrips, MixerStrip::stripHeight);
}

void ChannelMixer::setChannel (int)
{
    for (auto& s : strips)
        s.setChannel (s.getIndex());
}

void ChannelMixer::handleChange (const ChangeRecord& record)
{
    // Node kinds from inputChannel to automix, except stripConfig, belong to one strip. An index
    // of 21 or more is dropped rather than sent to every strip.
    const bool stripKind = record.code == 'N' && record.kind >= NodeKind::inputChannel && record.kind <= NodeKind::automix
                           && record.kind != NodeKind::stripConfig;
    if (stripKind)
    {
        if (record.index < numStrips)
            strips[record.index].handleChange (record);
        return;
    }
    for (auto& s : strips)
        s.handleChange (record);
}
