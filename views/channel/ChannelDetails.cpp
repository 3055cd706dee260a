/*
 * A one-page summary of a single mixer strip. The constructor creates every child hidden, and
 * setChannel decides which ones apply to the chosen input, return, bus or main strip, hiding the
 * page for effect sends. handleChange splits records: 'M' records feed the meters, and 'N' records
 * update the matching control. A change that alters the layout reruns bindInputSide, refreshSends,
 * refreshEqCurve, refreshGroups or the dynamics graphs. The methods share the stored index and the
 * groupButtons pointer table that GroupAssign works on.
 */
#include "views/channel/ChannelDetails.h"

#include "views/channel/ChannelIcons.h"
#include "views/channel/InsertAssignment.h"
#include "views/channel/GroupAssign.h"
#include "app/controls/LinearBar.h"
#include "views/mixer/NameField.h"
#include "model/Cchannel.h"
#include "model/Cconfig.h"
#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/LinkStatus.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/NodeKinds.h"

namespace
{
    constexpr juce::uint32 background = 0xff212121;
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr juce::uint32 panOutline = 0xff3e3e3e;
    constexpr juce::uint32 sendBackground = 0xff111111;
    constexpr juce::uint32 groupOff = 0xff2d2d2d;
    constexpr juce::uint32 groupTextOff = 0xff8a8a8a;
    // Used as the exclusive upper bound for a valid headamp index.
    constexpr int noHeadamp = Cheadamp::numHeadamps;
    // Headamps from this index on are line preamps and get the line-gain scale.
    constexpr int firstLineHeadamp = Cheadamp::numLocalHeadamps;
    constexpr int auxLineHeadamp = 16;   // "/headamp/17", the aux line input's preamp

    // Butterworth sections of the fourth-order low cut are drawn by CeqCurve.

    Croot& root() { return *getMixerRoot(); }

    // True for model indices 0 and 1; it gates the aux-line preamp of the first return and the USB
    // return trim and switch.
    bool has18Inputs() { return currentModelIndex() <= 1; }

    void show (juce::Component& c, bool shown) { c.setVisible (shown); }

    void styleGroupButton (gButton& b, juce::Colour on, juce::Colour textOn)
    {
        GroupAssign::colour (b, juce::Colour (groupOff), juce::Colour (groupTextOff), on, textOn);
    }

    void styleBar (xFader& f, bool centred)
    {
        LinearBar::style (f, centred ? juce::Colours::transparentBlack : juce::Colour (sendBackground), juce::Colour (panOutline));
    }
}

// Only the low three bits are used, so any step maps onto the eight base colours; for example, 11
// gives colour 3.
juce::Colour ChannelDetails::tableColour (int colourIndex) noexcept
{
    return NameField::baseColour (colourIndex & 7);
}

// Every child except the input and output fields is added hidden; setChannel shows the ones that
// apply.
ChannelDetails::ChannelDetails()
{
    setName ("Channel");

    using T = ChannelIcons::Toggle;
    const std::pair<iButton*, T> toggles[] = { { &usb, T::usb }, { &phantom, T::phantom }, { &polarity, T::polarity },
                                               { &link, T::linkRight }, { &insertOn, T::insert }, { &lowCut, T::lowCut },
                                               { &mainAssign, T::mainAssign } };
    for (auto& t : toggles)
    {
        ChannelIcons::setImages (*t.first, t.second);
        addChildComponent (*t.first);
    }

    for (auto* box : { &insertBox, &mainInsertBox })
    {
        box->addListener (this);
        addChildComponent (*box);
    }
    // Both insert boxes take their items from the insert selectors of strip 0 and the main strip,
    // and only when a mixer root exists.
    if (auto* r = getMixerRoot())
    {
        insertBox.addParamItems (*r->strips[0]->insert->sel);
        mainInsertBox.addParamItems (*r->mainStrip->insert->sel);
    }

    for (juce::Component* c : { (juce::Component*) &gain, (juce::Component*) &trim, (juce::Component*) &lowCutFrequency,
                                (juce::Component*) &gainScale, (juce::Component*) &trimScale, (juce::Component*) &lowCutScale,
                                (juce::Component*) &gateThreshold, (juce::Component*) &compThreshold,
                                (juce::Component*) &gateReduction, (juce::Component*) &compReduction,
                                (juce::Component*) &gateGraph, (juce::Component*) &compGraph, (juce::Component*) &eqCurve })
        addChildComponent (*c);
    gain.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0xfffb8c33));
    // The curve here is display only: no band handles and no mouse clicks.
    eqCurve.setHandlesVisible (false);
    eqCurve.setInterceptsMouseClicks (false, false);

    gateOn.setButtonText ("Noise Gate");
    eqOn.setButtonText ("Equalizer");
    compOn.setButtonText ("Compressor");
    for (auto* b : { &gateOn, &eqOn, &compOn })
        addChildComponent (*b);

    for (int k = 0; k < numSends; ++k)
    {
        styleBar (sends[k], false);
        addChildComponent (sends[k]);
    }
    for (int k = 0; k < numBusSends; ++k)
    {
        subGroups[k].setButtonText (juce::String (k + 1));
        addChildComponent (subGroups[k]);
    }
    for (auto& p : linkedPans)
    {
        styleBar (p, true);
        addChildComponent (p);
    }
    styleBar (pan, true);
    addChildComponent (pan);
    panBox.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff111111));
    panBox.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    panBox.setShowUnit (false);
    panBox.setJustification (juce::Justification::centred);
    addChildComponent (panBox);

    for (auto* b : { &automixX, &automixY })
    {
        styleGroupButton (*b, juce::Colour (accent), juce::Colour (0xff111111));
        b->addListener (this);
        addChildComponent (*b);
    }
    for (int k = 0; k < numGroups; ++k)
    {
        dcaButtons[k].setButtonText (juce::String (k + 1));
        styleGroupButton (dcaButtons[k], juce::Colour (accent), juce::Colour (0xff111111));
        dcaButtons[k].addListener (this);
        addChildComponent (dcaButtons[k]);
        muteButtons[k].setButtonText (juce::String (k + 1));
        styleGroupButton (muteButtons[k], juce::Colour (0xffff4242), juce::Colour (0xff111111));
        muteButtons[k].addListener (this);
        addChildComponent (muteButtons[k]);
    }

    addAndMakeVisible (inputField);
    addAndMakeVisible (outputField);

    // GroupAssign reaches the automix, DCA and mute buttons only through this table.
    groupButtons.automix[0] = &automixX;
    groupButtons.automix[1] = &automixY;
    for (int k = 0; k < numGroups; ++k)
    {
        groupButtons.dca[k] = &dcaButtons[k];
        groupButtons.mute[k] = &muteButtons[k];
    }
}

// Removes each listener the constructor registered.
ChannelDetails::~ChannelDetails()
{
    insertBox.removeListener (this);
    mainInsertBox.removeListener (this);
    for (auto* b : { &automixX, &automixY })
        b->removeListener (this);
    for (int k = 0; k < numGroups; ++k)
    {
        dcaButtons[k].removeListener (this);
        muteButtons[k].removeListener (this);
    }
}

// Returns null when there is no mixer root or the index is outside 0 to numStrips-1.
Cchannel* ChannelDetails::channel() const noexcept
{
    auto* r = getMixerRoot();
    return r != nullptr && index >= 0 && index < Cchannel::numStrips ? r->strips[index] : nullptr;
}

//==============================================================================
void ChannelDetails::setChannel (int newIndex)
{
    // The index is stored before the check so that channel() and the is... helpers already see the
    // new strip. Effect sends, from firstFxSend up to mainStrip-1, hide the page.
    index = newIndex;
    auto* ch = channel();
    if (ch == nullptr || (index >= Cchannel::firstFxSend && index < Cchannel::mainStrip))
    {
        setVisible (false);
        return;
    }
    setVisible (true);
    inputField.setChannel (index);
    outputField.setChannel (index);

    bindInputSide();

    eqOn.setParam (ch->eq->on);
    LinearBar::bindPan (pan, ch->mix->pan);
    panBox.setParam (ch->mix->pan);

    refreshSends();

    // The meters drop to the floor so values from the previous strip do not linger until the next
    // meter record.
    gateReduction.resetToFloor();
    compReduction.resetToFloor();
    gateThreshold.resetMeters();
    compThreshold.resetMeters();
    refreshDynamics();

    show (automixX, isInput());
    show (automixY, isInput());
    for (int k = 0; k < numGroups; ++k)
    {
        // The main strip has no DCA or mute assignment.
        show (dcaButtons[k], ! isMain());
        show (muteButtons[k], ! isMain());
    }
    refreshGroups();
    postGroupRecords();

    refreshEqCurve();
    repaint();
}

// Picks the preamp behind the strip. An input uses the headamp its source step maps to, and the
// first return on an 18-input model uses the aux-line headamp. Every other strip gets -1, which
// leaves gain and phantom unbound and hidden. Phantom power is offered only for inputs.
void ChannelDetails::bindInputSide()
{
    auto* ch = channel();
    auto& r = root();
    const bool wide = has18Inputs();

    Cparam* gainParam = nullptr;
    Cparam* phantomParam = nullptr;
    int headamp = -1;
    if (isInput())
        headamp = headampForSource (ch->config->insrc->getStep());
    else if (index == Cchannel::firstReturn && wide)
        headamp = auxLineHeadamp;
    if (headamp >= 0 && headamp < noHeadamp)
    {
        gainParam = r.headamps[headamp]->gain;
        if (isInput())
            phantomParam = r.headamps[headamp]->phantom;
    }
    gainScale.setType (headamp >= firstLineHeadamp ? (int) Cfaderscale::lineGain : 0);

    // Trim and the USB switch need both a preamp node and an 18-input model.
    const bool hasPreamp = ch->preamp != nullptr;
    const bool usbReturn = hasPreamp && wide;

    gain.setParam (gainParam);
    show (gain, gainParam != nullptr);
    show (gainScale, gainParam != nullptr);
    phantom.setParam (phantomParam);
    show (phantom, phantomParam != nullptr);

    trim.setParam (usbReturn ? ch->preamp->rtntrim : nullptr);
    show (trim, usbReturn);
    show (trimScale, usbReturn);
    usb.setParam (usbReturn ? ch->preamp->rtnsw : nullptr);
    show (usb, usbReturn);

    // Polarity and the low cut exist only for inputs and read ch->preamp, so inputs are expected
    // to have one.
    polarity.setParam (isInput() ? ch->preamp->invert : nullptr);
    show (polarity, isInput());
    lowCut.setParam (isInput() ? ch->preamp->hpon : nullptr);
    show (lowCut, isInput());
    lowCutFrequency.setParam (isInput() ? ch->preamp->hpf : nullptr);
    show (lowCutFrequency, isInput());
    show (lowCutScale, isInput());

    link.setParam (ch->link);
    // The link toggle needs a link parameter and shows only for inputs and buses.
    show (link, ch->link != nullptr && (isInput() || isBus()));
    refreshLinkImages();

    gateThreshold.setParam (isInput() ? ch->gate->thr : nullptr);
    show (gateThreshold, isInput());
    gateOn.setParam (isInput() ? ch->gate->on : nullptr);
    show (gateOn, isInput());

    const bool dynamics = ch->dyn != nullptr;
    compThreshold.setParam (dynamics ? ch->dyn->thr : nullptr);
    show (compThreshold, dynamics);
    compOn.setParam (dynamics ? ch->dyn->on : nullptr);
    show (compOn, dynamics);

    const bool insert = ch->insert != nullptr;
    insertOn.setParam (insert ? ch->insert->on : nullptr);
    show (insertOn, insert);
    // The two insert boxes share the same bounds. The main strip uses mainInsertBox and every
    // other strip uses insertBox, so at most one is visible.
    insertBox.setParamWithoutListener (insert && ! isMain() ? ch->insert->sel : nullptr);
    show (insertBox, insert && ! isMain());
    mainInsertBox.setParamWithoutListener (isMain() ? ch->insert->sel : nullptr);
    show (mainInsertBox, isMain());

    mainAssign.setParam (ch->mix->lr);
    show (mainAssign, ch->mix->lr != nullptr);
}

void ChannelDetails::refreshLinkImages()
{
    ChannelIcons::setImages (link, ChannelIcons::linkGlyph (index));
}

// Send bars are shown only for inputs and returns whose mix has exactly numSends sends. A bus send
// whose tap equals sendGroupTap shows its subgroup toggle in place of the level bar. The bar
// colour comes from the destination strip: send k below numBusSends goes to firstBus + k, and send
// numBusSends + 1 goes to the second effect send.
void ChannelDetails::refreshSends()
{
    auto* ch = channel();
    auto& r = root();
    const bool hasSends = ch != nullptr && ch->mix->numSends == numSends && (isInput() || isReturn());

    for (int k = 0; k < numSends; ++k)
    {
        auto* send = hasSends ? ch->mix->sends[k] : nullptr;
        const bool followsGroup = send != nullptr && k < numBusSends && send->tap->getStep() == sendGroupTap;
        if (send == nullptr || followsGroup)
        {
            show (sends[k], false);
            if (k < numBusSends)
            {
                subGroups[k].setParam (send != nullptr ? send->grpon : nullptr);
                show (subGroups[k], send != nullptr);
            }
            continue;
        }
        sends[k].setParam (send->level);
        const int destination = k < numBusSends ? Cchannel::firstBus + k : Cchannel::firstFxSend + k - numBusSends;
        sends[k].setColour (juce::Slider::rotarySliderFillColourId,
                            tableColour (r.strips[destination]->config->color->getStep()));
        show (sends[k], true);
        if (k < numBusSends)
            show (subGroups[k], false);
    }

    // Runs after the send loop so it can override it. When bus pair j, meaning sends 2j and 2j+1,
    // is linked, the odd send and its subgroup are hidden and a pan bar for the even send is
    // shown. For example, j = 1 covers sends 2 and 3.
    for (int j = 0; j < numBusSends / 2; ++j)
    {
        const bool linked = hasSends && r.config->buslink[j] != nullptr && r.config->buslink[j]->getStep() == 1;
        if (linked)
        {
            show (sends[2 * j + 1], false);
            show (subGroups[2 * j + 1], false);
            linkedPans[j].setParam (ch->mix->sends[2 * j]->pan);
        }
        show (linkedPans[j], linked);
    }
}

// The gate applies only to inputs; the compressor applies to any strip with a dyn node except
// returns.
void ChannelDetails::refreshDynamics()
{
    auto* ch = channel();
    const bool gate = isInput();
    const bool comp = ch != nullptr && ch->dyn != nullptr && ! isReturn();
    show (gateGraph, gate);
    show (gateReduction, gate);
    show (compGraph, comp);
    show (compReduction, comp);
    if (gate)
        gateGraph.computeGate (index);
    if (comp)
        compGraph.computeCompressor (index);
}

void ChannelDetails::refreshEqCurve()
{
    auto* ch = channel();
    auto* eq = ch != nullptr ? ch->eq : nullptr;
    show (eqCurve, eq != nullptr);
    show (eqOn, eq != nullptr);
    if (eq == nullptr)
        return;

    // Inputs and returns (indices below firstBus) draw 4 bands, all others 6. An input whose EQ
    // and low cut are both on ends with state 3.
    int state = eq->on->getStep() == 1 ? CeqCurve::eqOnBit : 0;
    const int count = index < Cchannel::firstBus ? 4 : CeqCurve::numSlots;
    eqCurve.setBandCount (count);
    if (isInput())
    {
        eqCurve.setLowCut (ch->preamp->hpf->getValue());
        if (ch->preamp->hpon->getStep() == 1)
            state |= CeqCurve::lowCutOnBit;
    }
    else
    {
        eqCurve.clearLowCut();
    }
    // The band loop is capped by the node's band count as well, so a shorter EQ leaves the
    // remaining records untouched. The state is set only after all records are in.
    for (int b = 0; b < juce::jmin (count, eq->numBands); ++b)
    {
        auto* band = eq->bands[b];
        eqCurve.setBand (index, b, band->type->getStep(), band->f->getValue(), band->g->getValue(), band->q->getValue());
    }
    eqCurve.setState (state);
    eqCurve.repaint();
}

void ChannelDetails::refreshGroups()
{
    if (auto* ch = channel())
        GroupAssign::show (*ch, groupButtons);
}

void ChannelDetails::postGroupRecords()
{
    // Refreshes through the records, as the strips do.
    if (auto* ch = channel())
        GroupAssign::postRecords (*ch, isInput(), ! isMain());
}

//==============================================================================
void ChannelDetails::buttonClicked (juce::Button* button)
{
    auto* ch = channel();
    if (ch == nullptr)
        return;

    // Every button this page listens to is a group button, so all clicks go to GroupAssign.
    GroupAssign::click (*ch, groupButtons, button);
}

void ChannelDetails::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &insertBox || box == &mainInsertBox)
        insertChosen (static_cast<xCombobox&> (*box));
}

void ChannelDetails::insertChosen (xCombobox& box)
{
    const bool mainBox = &box == &mainInsertBox;
    // The main box always targets the main strip, whatever strip the page shows.
    InsertAssignment::choose (box, mainBox ? (int) Cchannel::mainStrip : index, mainBox);
}

//==============================================================================
bool ChannelDetails::isSendLayoutChange (const void* p) const
{
    // True for any send tap or bus link, or for the colour of any strip from firstBus up to
    // mainStrip-1, since send bars take their colours from those strips.
    auto* ch = channel();
    auto& r = root();
    if (ch == nullptr || ch->mix->numSends != numSends)
        return false;
    for (auto* s : ch->mix->sends)
        if (s != nullptr && p == s->tap)
            return true;
    for (auto* l : r.config->buslink)
        if (p == l)
            return true;
    for (int s = Cchannel::firstBus; s < Cchannel::mainStrip; ++s)
        if (p == r.strips[s]->config->color)
            return true;
    return false;
}

void ChannelDetails::feedMeters (const ChangeRecord& record)
{
    // Only channel-stream records are used. The payload is read as int16 values: entries 2 and 6
    // feed the gate, and entries 3 and 7 feed the compressor's reduction and threshold meters.
    if (record.index != MeterStream::channel || record.pointer == nullptr)
        return;
    const auto* v = static_cast<const int16_t*> (record.pointer);
    if (isInput())
    {
        gateReduction.setValue (v[2], 0);
        gateThreshold.setLevel (0, v[6]);
    }
    if (isInput() || isBus() || isMain())
    {
        compReduction.setValue (v[3], 0);
        compThreshold.setLevel (0, v[7]);
    }
    inputField.handleChange (record);
    outputField.handleChange (record);
}

void ChannelDetails::handleChange (const ChangeRecord& record)
{
    auto* ch = channel();
    if (ch == nullptr || (index >= Cchannel::firstFxSend && index < Cchannel::mainStrip))
        return;

    // Meter records never reach the parameter checks below.
    if (record.code == 'M')
    {
        feedMeters (record);
        return;
    }
    if (record.code != 'N' || record.pointer == nullptr)
        return;

    const void* p = record.pointer;
    auto& r = root();
    inputField.handleChange (record);

    // The source, the model or a connection change which preamp feeds the channel.
    if ((ch->config->insrc != nullptr && p == ch->config->insrc) || p == r.localprefs->xmodel
        || p == getLocalRoot()->setup->network->status)
    {
        bindInputSide();
        return;
    }

    if (p == gateOn.getParam())
        gateOn.update();
    if (p == compOn.getParam())
        compOn.update();
    if (p == pan.getParam())
    {
        pan.update();
        panBox.update();
    }
    if (p == eqOn.getParam())
    {
        eqOn.update();
        refreshEqCurve();
    }
    if (p == insertBox.getParam())
        insertBox.update();
    if (p == mainInsertBox.getParam())
        mainInsertBox.update();

    for (auto& d : r.dcas)
        if (p == d->config->color)
            refreshGroups();

    for (auto* t : { &usb, &phantom, &polarity, &link, &insertOn, &lowCut, &mainAssign })
        if (p == t->getParam())
            t->update();
    // Toggling the low cut changes state bit 2 of the curve.
    if (p == lowCut.getParam())
        refreshEqCurve();

    for (auto* f : { &gain, &trim, &lowCutFrequency })
        if (p == f->getParam())
            f->update();
    // The low-cut frequency moves the curve's low-cut sections.
    if (p == lowCutFrequency.getParam())
        refreshEqCurve();

    for (auto& s : sends)
        if (p == s.getParam())
            s.update();

    if (isInput() && ch->gate != nullptr
        && (p == ch->gate->on || p == ch->gate->mode || p == ch->gate->thr || p == ch->gate->range))
    {
        gateGraph.computeGate (index);
        gateThreshold.update();
    }
    if (ch->dyn != nullptr && ! isReturn()
        && (p == ch->dyn->on || p == ch->dyn->mode || p == ch->dyn->thr || p == ch->dyn->ratio || p == ch->dyn->knee))
    {
        compGraph.computeCompressor (index);
        compThreshold.update();
    }

    // EQ nodes are matched by kind and strip index rather than by pointer.
    if ((record.kind == NodeKind::eqBand || record.kind == NodeKind::eq) && record.index == index)
        refreshEqCurve();

    if ((ch->automix != nullptr && p == ch->automix->group)
        || (ch->grp != nullptr && ch->grp->dca != nullptr && (p == ch->grp->dca || p == ch->grp->mute)))
        refreshGroups();

    for (auto& g : subGroups)
        if (p == g.getParam())
            g.update();
    for (auto& l : linkedPans)
        if (p == l.getParam())
            l.update();

    // Checked last, because a layout change rebuilds every send control.
    if (isSendLayoutChange (p))
        refreshSends();
}

//==============================================================================
void ChannelDetails::paint (juce::Graphics& g)
{
    // The dark panels sit exactly under the gate graph, the EQ curve (100 by 73) and the
    // compressor graph.
    g.fillAll (juce::Colour (background));
    g.setColour (juce::Colour (0xff111111));
    g.fillRect (209, 30, 100, 100);
    g.fillRect (328, 30, 100, 73);
    g.fillRect (447, 30, 100, 100);
}

void ChannelDetails::resized()
{
    const int h = getHeight();
    inputField.setBounds (1, 1, ChannelInputField::fieldWidth, h - 2);
    outputField.setBounds (801, 1, ChannelOutputField::fieldWidth, h - 2);

    usb.setBounds (155, 28, 24, 24);
    phantom.setBounds (98, 53, 24, 24);
    polarity.setBounds (98, 80, 24, 24);
    link.setBounds (98, 107, 24, 24);
    insertOn.setBounds (98, 134, 24, 24);
    insertBox.setBounds (125, 134, 68, 24);
    mainInsertBox.setBounds (125, 134, 68, 24);
    gain.setBounds (94, 160, 32, 114);
    trim.setBounds (152, 160, 32, 114);
    gainScale.setBounds (82, 164, 42, 106);
    trimScale.setBounds (154, 164, 42, 106);

    gateThreshold.setBounds (208, 160, 42, 114);
    gateReduction.setBounds (268, 169, 42, 102);
    gateOn.setBounds (218, 134, 82, 24);
    gateGraph.setBounds (209, 30, 100, 100);

    eqCurve.setBounds (328, 30, 100, 73);
    eqOn.setBounds (337, 107, 82, 24);
    lowCut.setBounds (344, 134, 24, 24);
    lowCutFrequency.setBounds (340, 160, 32, 114);
    lowCutScale.setBounds (340, 164, 60, 106);

    compThreshold.setBounds (444, 160, 42, 114);
    compReduction.setBounds (504, 169, 42, 102);
    compOn.setBounds (456, 134, 82, 24);
    compGraph.setBounds (447, 30, 100, 100);

    for (int k = 0; k < numSends; ++k)
        sends[k].setBounds (560, (k < numBusSends ? 26 : 194 - 25 * numBusSends) + 25 * k, 110, 24);
    for (int k = 0; k < numBusSends; ++k)
        subGroups[k].setBounds (603, 26 + 25 * k, 24, 24);
    // Send 2j+1 sits at y 51 + 50j, so each pan bar at 50 + 50j takes the row of the send it hides
    // when linked.
    for (int j = 0; j < numBusSends / 2; ++j)
        linkedPans[j].setBounds (569, 50 + 50 * j, 92, 22);

    mainAssign.setBounds (688, 28, 24, 24);
    panBox.setBounds (714, 86, 43, 19);
    pan.setBounds (694, 110, 86, 32);
    automixX.setBounds (704, 170, 20, 20);
    automixY.setBounds (744, 170, 20, 20);
    for (int k = 0; k < numGroups; ++k)
    {
        dcaButtons[k].setBounds (684 + 26 * k, 220, 20, 20);
        muteButtons[k].setBounds (684 + 26 * k, 270, 22, 22);
    }
}
