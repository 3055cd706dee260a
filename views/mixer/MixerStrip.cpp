/*
 * Shows one channel of the process-wide mixer tree as a compact strip. setChannel() stores the
 * channel number and calls each refresh method. The refresh methods look up the channel's nodes
 * again through channel() on every call, then bind or hide the switches, gain control, dynamics
 * graphs and equaliser pictures. handleChange() sends dynamics meter records straight to the two
 * reduction meters and matches node change records, by pointer or node kind, to the refresh that
 * covers them. Clicks reach clicked() through click areas laid over the switches and pictures; a
 * click either toggles the area's parameter or selects the channel and asks the owner for a tab.
 */
#include "views/mixer/MixerStrip.h"
#include "model/MeterStreams.h"

#include "views/mixer/MixerIcons.h"
#include "views/mixer/NameField.h"
#include "app/controls/TreeText.h"
#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/NodeKinds.h"

#include <initializer_list>

namespace
{
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr juce::uint32 gainColour = 0xfffb8c33;
    // Upper bound for headamp indices. A mapped headamp at or above this bound, or -1, gives no
    // phantom switch and no headamp gain.
    constexpr int noHeadamp = 24;
    constexpr juce::uint32 curveOn = 0xff2e79ff;
    constexpr juce::uint32 curveOff = 0xff808080;
    constexpr float strokeOn = 2.2f;
    constexpr float strokeOff = 1.0f;

    // A missing parameter counts as off, and only step 1 counts as on.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() == 1; }

    // An active section's curve gets the blue colour and a 2.2-pixel stroke; an inactive one gets
    // grey and 1 pixel.
    void colourCurve (Cdyngraph& graph, bool on)
    {
        graph.setCurveColour (juce::Colour (on ? curveOn : curveOff));
        graph.setStrokeWidth (on ? strokeOn : strokeOff);
    }
}

MixerStrip::MixerStrip()
{
    setName ("MixerStrip");

    for (int k = 0; k < 3; ++k)
    {
        // The switches only show state. Clicks pass through them to the click areas, which
        // resized() gives the same bounds.
        switches[k].setInterceptsMouseClicks (false, false);
        addAndMakeVisible (switches[k]);
    }
    // Only the polarity and phantom images are fixed here. The link image depends on the channel's
    // parity, so setChannel() sets it.
    switches[0].setImages (MixerIcons::switchIcon (MixerIcons::Switch::polarity, false),
                           MixerIcons::switchIcon (MixerIcons::Switch::polarity, true));
    switches[1].setImages (MixerIcons::switchIcon (MixerIcons::Switch::phantom, false),
                           MixerIcons::switchIcon (MixerIcons::Switch::phantom, true));

    addAndMakeVisible (gain);
    gainBox.setShowUnit (false);
    addAndMakeVisible (gainBox);
    addAndMakeVisible (gateMeter);
    addAndMakeVisible (compMeter);
    eqCurve.setHandlesVisible (false);
    eqCurve.setInterceptsMouseClicks (false, false);
    // These are added hidden; refreshDynamics() and refreshEq() decide which of them show for the
    // channel.
    for (juce::Component* graph : std::initializer_list<juce::Component*> { &gateGraph, &compGraph, &eqCurve, &geqGraph })
        addChildComponent (graph);

    // The click areas lie over the pictures.
    for (int a = 0; a < numAreas; ++a)
    {
        // Each area captures its own index, so one handler serves all of them.
        areas[a].onClick = [this, a] { clicked ((Area) a); };
        addAndMakeVisible (areas[a]);
    }
    setSize (stripWidth, stripHeight);
}

MixerStrip::~MixerStrip() = default;

Cchannel* MixerStrip::channel() const noexcept
{
    auto* r = getMixerRoot();
    // Returns null when the mixer root is missing or the index is outside the strip table, so
    // every caller must check the result.
    return r != nullptr && index >= 0 && index < Cchannel::numStrips ? r->strips[index] : nullptr;
}

int MixerStrip::mappedHeadamp() const noexcept
{
    auto* ch = channel();
    // Without a channel or an input source parameter there is no headamp to map.
    if (ch == nullptr || ch->config->insrc == nullptr)
        return -1;
    return headampForSource (ch->config->insrc->getStep());   // the connected or chosen model's wiring
}

Cparam* MixerStrip::areaParam (Area a) const noexcept
{
    auto* ch = channel();
    if (ch == nullptr)
        return nullptr;
    switch (a)
    {
        case polarityArea: return ch->preamp != nullptr ? ch->preamp->invert : nullptr;
        case phantomArea:
        {
            const int h = mappedHeadamp();
            // Returns the mapped headamp's phantom switch, or null when no headamp is mapped.
            return h >= 0 && h < noHeadamp ? getMixerRoot()->headamps[h]->phantom : nullptr;
        }
        case linkArea:     return ch->link;
        case gateArea:     return ch->gate != nullptr ? ch->gate->on : nullptr;
        case eqArea:       return ch->eq != nullptr ? ch->eq->on : nullptr;
        case compArea:     return ch->dyn != nullptr ? ch->dyn->on : nullptr;
        // numAreas is a count rather than an area, so it gives null like any unknown value.
        case numAreas:
        default:           return nullptr;
    }
}

bool MixerStrip::isSelected() const noexcept
{
    auto* local = getLocalRoot();
    // A strip counts as selected when the local selection step equals its channel number.
    return local != nullptr && local->chan->selidx->getStep() == index;
}

//==============================================================================
void MixerStrip::setChannel (int channelIndex)
{
    index = channelIndex;
    // The link picture points to the pair's other strip; drawn once per channel,
    // not on every status record.
    const auto link = (index & 1) != 0 ? MixerIcons::Switch::linkRight : MixerIcons::Switch::linkLeft;
    switches[2].setImages (MixerIcons::switchIcon (link, false), MixerIcons::switchIcon (link, true));
    // Drops both meters to their floor, so the previous channel's levels do not stay on screen
    // until the next meter record.
    gateMeter.resetToFloor();
    compMeter.resetToFloor();
    refreshSwitches();
    refreshGain();
    refreshDynamics();
    refreshEq();
    repaint();
}

void MixerStrip::refreshSwitches()
{
    auto* ch = channel();
    const bool input = index < Cchannel::numInputs;

    const Area areaOf[3] = { polarityArea, phantomArea, linkArea };
    for (int k = 0; k < 3; ++k)
    {
        auto* p = areaParam (areaOf[k]);
        // Polarity shows on any strip that has the parameter; phantom and link show only on input
        // channels. The toggle state is still written for switches that are hidden.
        const bool shown = p != nullptr && (input || k == 0);
        switches[k].setVisible (shown);
        areas[areaOf[k]].setVisible (shown);
        switches[k].setToggleState (isOn (p), juce::dontSendNotification);
    }
    // Each picture's click area shows only when the channel has that section, and the reduction
    // meters follow their graphs.
    areas[gateArea].setVisible (ch != nullptr && ch->gate != nullptr);
    areas[compArea].setVisible (ch != nullptr && ch->dyn != nullptr);
    areas[eqArea].setVisible (ch != nullptr && ch->eq != nullptr);
    gateMeter.setVisible (ch != nullptr && ch->gate != nullptr);
    compMeter.setVisible (ch != nullptr && ch->dyn != nullptr);
}

void MixerStrip::refreshGain()
{
    auto* ch = channel();
    auto* r = getMixerRoot();
    Cparam* target = nullptr;
    juce::Colour fill (gainColour);

    // With the return switch on, the knob edits the return trim in the accent colour. Otherwise,
    // input channels edit their mapped headamp's gain in the gain colour.
    if (ch != nullptr && ch->preamp != nullptr && isOn (ch->preamp->rtnsw))
    {
        target = ch->preamp->rtntrim;
        fill = juce::Colour (accent);
    }
    else if (ch != nullptr && index < Cchannel::numInputs)
    {
        const int h = mappedHeadamp();
        if (h >= 0 && h < noHeadamp)
            target = r->headamps[h]->gain;
    }

    gain.setColour (juce::Slider::rotarySliderFillColourId, fill);
    gain.setColour (juce::Slider::trackColourId, fill);
    // With no target, both controls are hidden and keep whatever parameter they were bound to
    // before.
    gain.setVisible (target != nullptr);
    gainBox.setVisible (target != nullptr);
    if (target != nullptr)
    {
        gain.setParam (target);
        gainBox.setParam (target);
    }
}

void MixerStrip::refreshDynamics()
{
    auto* ch = channel();
    gateGraph.setVisible (ch != nullptr && ch->gate != nullptr);
    compGraph.setVisible (ch != nullptr && ch->dyn != nullptr);
    // The visibility set just above also guards the dereferences below, because a graph is visible
    // only when its section exists.
    if (gateGraph.isVisible())
    {
        colourCurve (gateGraph, isOn (ch->gate->on));
        gateGraph.computeGate (index);
    }
    if (compGraph.isVisible())
    {
        colourCurve (compGraph, isOn (ch->dyn->on));
        compGraph.computeCompressor (index);
    }
}

void MixerStrip::refreshEq()
{
    auto* ch = channel();
    auto* eq = ch != nullptr ? ch->eq : nullptr;
    // Graphic mode needs the graphic equaliser node and a non-zero eq mode step. In that mode the
    // curve is hidden, the bars take its place and nothing below runs.
    const bool graphic = eq != nullptr && ch->geq != nullptr && eq->mode != nullptr && eq->mode->getStep() != 0;
    eqCurve.setVisible (eq != nullptr && ! graphic);
    geqGraph.setVisible (graphic);
    if (graphic)
    {
        geqGraph.setChannel (index);
        geqGraph.repaint();
        return;
    }
    if (eq == nullptr)
        return;

    // The low cut first: on buses and main the same records then take bands 5 and 6.
    int state = isOn (eq->on) ? CeqCurve::eqOnBit : 0;
    if (ch->preamp != nullptr && ch->preamp->hpf != nullptr)
    {
        eqCurve.setLowCut (ch->preamp->hpf->getValue());
        if (isOn (ch->preamp->hpon))
            state |= CeqCurve::lowCutOnBit;
    }
    else
    {
        eqCurve.clearLowCut();
    }

    // Channels below the first bus draw 4 bands; buses and later strips use every slot. The loop
    // stops at the smaller of that count and the node's band count, so it never reads past the
    // node's band table.
    const int count = index < Cchannel::firstBus ? 4 : CeqCurve::numSlots;
    eqCurve.setBandCount (count);
    for (int b = 0; b < juce::jmin (count, eq->numBands); ++b)
    {
        auto* band = eq->bands[b];
        eqCurve.setBand (index, b, band->type->getStep(), band->f->getValue(), band->g->getValue(), band->q->getValue());
    }
    // The state is set last, after the low cut and bands it describes.
    eqCurve.setState (state);
}

juce::String MixerStrip::getSourceText() const
{
    auto* ch = channel();
    if (ch == nullptr)
        return {};
    // The input source takes priority; the return source is shown only when there is no input
    // source.
    if (ch->config->insrc != nullptr)
        return TreeText::formatParam (*ch->config->insrc);
    if (ch->config->rtnsrc != nullptr)
        return TreeText::formatParam (*ch->config->rtnsrc);
    return {};
}

//==============================================================================
void MixerStrip::handleChange (const ChangeRecord& record)
{
    auto* ch = channel();
    if (ch == nullptr)
        return;

    if (record.code == 'M')
    {
        // Only the dynamics meter stream is used, and its payload is read as a table of 16-bit
        // values.
        if (record.index != MeterStream::dynamics || record.pointer == nullptr)
            return;
        const auto* v = static_cast<const int16_t*> (record.pointer);
        // Input channels read the gate at their own index and the compressor 16 entries further
        // on; for example, channel 3 reads entries 3 and 19. Buses read index + 11, main reads
        // entry 38, and other strips leave the meters alone.
        if (index < Cchannel::numInputs)
        {
            gateMeter.setValue (v[index], 0);
            compMeter.setValue (v[16 + index], 0);
        }
        else if (index >= Cchannel::firstBus && index < Cchannel::firstFxSend)
        {
            compMeter.setValue (v[index + 11], 0);
        }
        else if (index == Cchannel::mainStrip)
        {
            compMeter.setValue (v[38], 0);
        }
        return;
    }
    if (record.code != 'N' || record.pointer == nullptr)
        return;

    const void* p = record.pointer;
    // The gain controls reread their value when the record names the parameter they are bound to.
    if (p == gain.getParam())
    {
        gain.update();
        gainBox.update();
    }

    // The model (chosen offline, or the connected mixer's) decides which headamp
    // feeds the strip: a connection's status record may change it.
    bool switchesChanged = p == ch->link || p == ch->config->insrc
                           || p == getMixerRoot()->localprefs->xmodel || p == getLocalRoot()->setup->network->status;
    // Also matches the current polarity, phantom and link parameters, looked up again for this
    // record.
    for (int a = polarityArea; a <= linkArea; ++a)
        switchesChanged = switchesChanged || p == areaParam ((Area) a);
    // A change to the source, model, network status or a switch can move the headamp, so the
    // switches and gain are rebound together. The return switch changes only the gain target but
    // takes the same path.
    if (switchesChanged || (ch->preamp != nullptr && p == ch->preamp->rtnsw))
    {
        refreshSwitches();
        refreshGain();
    }

    // The equaliser and dynamics refreshes are keyed on the record's node kind alone, without
    // checking which channel the node belongs to. Preamp records are included because the low cut
    // lives on the preamp.
    if (record.kind == NodeKind::eq || record.kind == NodeKind::eqBand || record.kind == NodeKind::preamp
        || record.kind == NodeKind::geq)
        refreshEq();
    if (record.kind == NodeKind::gate || record.kind == NodeKind::dynamics)
        refreshDynamics();
    auto* local = getLocalRoot();
    // The repaint covers what paint() draws from the model: name, colour, source text, fader value
    // and selection frame.
    if (p == ch->config->name || p == ch->config->color || p == ch->config->insrc || p == ch->config->rtnsrc
        || p == ch->mix->fader || (local != nullptr && p == local->chan->selidx))
        repaint();
}

void MixerStrip::clicked (Area a)
{
    // An edit click toggles the area's parameter and skips selection; an area without a parameter
    // does nothing.
    if (areas[a].wasEditClick())
    {
        if (auto* p = areaParam (a))
            p->toggle();
        return;
    }

    if (auto* local = getLocalRoot())
        local->chan->selidx->setStep (index);
    // The three switch areas lead to the input tab; the gate, EQ and compressor pictures lead to
    // their own tabs.
    if (onSelectTab)
        onSelectTab (a <= linkArea ? inputTab : a == gateArea ? gateTab : a == eqArea ? eqTab : compTab);
}

//==============================================================================
void MixerStrip::paint (juce::Graphics& g)
{
    const bool selected = isSelected();
    g.fillAll (juce::Colour (selected ? 0xff3e3e3e : 0xff212121));
    auto* ch = channel();
    if (ch == nullptr)
        return;

    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    auto name = TreeText::toDisplay (ch->config->name->getString().c_str());
    if (name.isEmpty())
        name = NameField::defaultLabel (index);
    // The colour step is clamped to the field's palette. Colours from 8 up are drawn inverted and
    // get a frame in the base colour around the fill.
    const int colour = juce::jlimit (0, NameField::numColours - 1, (int) ch->config->color->getStep());
    g.setColour (NameField::fillColour (colour));
    g.fillRect (2, 1, 43, 17);
    if (colour >= 8)
    {
        g.setColour (NameField::baseColour (colour));
        g.drawRect (2, 1, 43, 17, 1);
    }
    g.setColour (NameField::textColourFor (colour));
    g.drawFittedText (name, 2, 1, 43, 19, juce::Justification::centred, 1, 0.7f);

    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));
    g.drawFittedText (getSourceText(), 2, 19, 43, 17, juce::Justification::centred, 1, 0.7f);

    g.setColour (juce::Colour (0xff111111));
    // Draws dark wells behind the gate, EQ and compressor pictures. The gate and compressor wells
    // are 39 pixels wide, leaving x 41 to 45 for the reduction meters.
    g.fillRect (2, 178, 39, 32);
    g.fillRect (2, 214, 43, 32);
    g.fillRect (2, 250, 39, 32);

    g.setColour (juce::Colour (0xffaaaaaa));
    g.drawFittedText (TreeText::formatParam (*ch->mix->fader), 2, 286, 43, 19, juce::Justification::centred, 1, 0.7f);

    if (selected)
    {
        g.setColour (juce::Colour (accent));
        g.drawRect (getLocalBounds(), 1);
    }
}

void MixerStrip::resized()
{
    for (int k = 0; k < 3; ++k)
        switches[k].setBounds (2 + 14 * k + (k == 2 ? 1 : 0), 41, 14, 14);
    areas[polarityArea].setBounds (switches[0].getBounds());
    areas[phantomArea].setBounds (switches[1].getBounds());
    areas[linkArea].setBounds (switches[2].getBounds());
    gain.setBounds (12, 58, 22, 96);
    gainBox.setBounds (2, 156, 43, 18);
    gateMeter.setBounds (41, 178, 4, 32);
    compMeter.setBounds (41, 250, 4, 32);
    gateGraph.setBounds (2, 178, 39, 32);
    compGraph.setBounds (2, 250, 39, 32);
    eqCurve.setBounds (2, 214, 43, 32);
    geqGraph.setBounds (2, 214, 43, 32);
    // The gate and compressor click areas are 43 pixels wide, so they cover both the graph and its
    // meter.
    areas[gateArea].setBounds (2, 178, 43, 32);
    areas[eqArea].setBounds (2, 214, 43, 32);
    areas[compArea].setBounds (2, 250, 43, 32);
}
