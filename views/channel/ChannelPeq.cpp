/*
 * The PEQ tab binds the selected strip's equaliser bands, on switch and mode, and for inputs the
 * preamp low cut, to text boxes and buttons, and mirrors each band's values into the curve view. A
 * band bypass moves the band's gain into a per-band store under the local root (cheqgain) and back
 * again. The band selection lives in the local "eqband" parameter, so both come back through
 * change records. setChannel clears that store when the channel changes, then binds and refreshes
 * the curve, state, selection and bypass lights. handleChange offers each record to the analyser
 * overlay first, then updates the controls whose parameter pointer matches.
 */
#include "views/channel/ChannelPeq.h"

#include "views/channel/ChannelIcons.h"
#include "files/BuiltinPresets.h"
#include "link/Prompter.h"
#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/Model.h"
#include "model/StripEq.h"
#include "model/StripSections.h"

#include <cmath>

namespace
{
    constexpr juce::uint32 background = 0xff3e3e3e;
    constexpr juce::uint32 panel = 0xff111111;
    constexpr juce::uint32 frame = 0xff464646;
    constexpr juce::uint32 caption = 0xffaaaaaa;
    // Band k's column starts at x = 220 + 82·k; for example, band 5 starts at 630.
    constexpr int columnPitch = 82;
    constexpr int firstColumn = 220;
    constexpr int overlayTop = 16;   // the analyser overlay leaves the handle row free
    constexpr int overlayHeight = 164;

    // The labels of the three mode buttons, one per mode step.
    const char* const modeLabels[3] = { "PEQ", "GEQ", "ZEQ" };

    void show (juce::Component& c, bool shown) { c.setVisible (shown); }

    // A missing parameter counts as zero; the tolerance treats float residue near 0 dB as zero.
    bool isZero (const Cparam* p) { return p == nullptr || std::abs (p->getValue()) < 1.0e-4f; }

    /** The disc of a bypassed band: the band's disc in grey, dimmed. */
    juce::Image bypassedImage (int band)
    {
        // A juce::Image shares its pixels, so the copy keeps the band's own disc in colour.
        auto image = filter_drag::discImage (band).createCopy();
        image.desaturate();
        image.multiplyAllAlphas (0.6f);
        return image;
    }
}

// At the full band count the six names are used, otherwise the four; a band outside that range
// gets an empty name. With count 4, band 3 gives "High" and band 4 gives "".
juce::String ChannelPeq::bandName (int band, int count)
{
    static const char* const four[4] = { "Low", "LoMid", "HiMid", "High" };
    static const char* const six[6] = { "Low", "Low2", "LoMid", "HiMid", "High2", "High" };
    if (band < 0 || band >= (count >= numBands ? numBands : 4))
        return {};
    return count >= numBands ? six[band] : four[band];
}

ChannelPeq::ChannelPeq()
    : modeGroup (3, true, modeLabels, 20, juce::Colour (caption))
{
    setName ("PEQ");

    addAndMakeVisible (inputField);
    addAndMakeVisible (outputField);
    addAndMakeVisible (curve);

    // Behind the handles, transparent to the mouse: the analyser overlay's place.
    rtaSlot.setName ("RTA overlay");
    rtaSlot.setInterceptsMouseClicks (false, false);
    curve.addAndMakeVisible (rtaSlot, 0);

    for (int k = 0; k < numBands; ++k)
    {
        const auto colour = CeqCurve::bandColour (k);
        // Each band's select button takes the band's curve colour.
        bandSelect[(size_t) k] = std::make_unique<xButton> (colour);
        auto& select = *bandSelect[(size_t) k];
        select.setButtonText (bandName (k, numBands));
        select.addListener (this);
        addChildComponent (select);

        auto& bypass = bandBypass[(size_t) k];
        bypass.setImages (filter_drag::discImage (k), bypassedImage (k));
        bypass.setTooltip ("Bypass");
        bypass.addListener (this);
        addChildComponent (bypass);

        addChildComponent (bandType[(size_t) k]);
        for (auto* box : { &bandGain[(size_t) k], &bandFrequency[(size_t) k], &bandQ[(size_t) k] })
        {
            box->setShowUnit (false);
            box->setJustification (juce::Justification::centred);
            box->setColour (juce::TextEditor::textColourId, colour);
            addChildComponent (*box);
        }
    }
    // Every band's type box gets its items from strip 0's first band, so all bands share one list;
    // with no root the boxes stay empty.
    if (auto* r = getMixerRoot())
        for (auto& box : bandType)
            box.addParamItems (*r->strips[0]->eq->bands[0]->type);

    lowCut.setImages (ChannelIcons::image (ChannelIcons::Toggle::lowCut, false),
                      ChannelIcons::image (ChannelIcons::Toggle::lowCut, true));
    addChildComponent (lowCut);
    lowCutFrequency.setShowUnit (false);
    lowCutFrequency.setJustification (juce::Justification::centred);
    addChildComponent (lowCutFrequency);
    addChildComponent (modeGroup);

    eqOn.setButtonText ("EQ");
    reset.setButtonText ("RESET");
    reset.addListener (this);
    rtaOn.setButtonText ("RTA");
    rtaPre.setButtonText ("Pre");
    rtaSpec.setButtonText ("Spec");
    for (auto* b : { &eqOn, &reset, &rtaOn, &rtaPre, &rtaSpec })
        addAndMakeVisible (*b);
    // The analyser's spectrum, in the slot under the handles; it binds the three switches.
    rtaOverlay = std::make_unique<RtaOverlay> (RtaOverlay::Kind::parametric, rtaSlot, &rtaOn, &rtaPre, &rtaSpec);
}

ChannelPeq::~ChannelPeq()
{
    reset.removeListener (this);
    for (int k = 0; k < numBands; ++k)
    {
        bandSelect[(size_t) k]->removeListener (this);
        bandBypass[(size_t) k].removeListener (this);
    }
}

Cchannel* ChannelPeq::channel() const noexcept
{
    auto* r = getMixerRoot();
    return r != nullptr && index >= 0 && index < Cchannel::numStrips ? r->strips[index] : nullptr;
}

int ChannelPeq::bandCount() const noexcept
{
    auto* ch = channel();
    return ch != nullptr && ch->eq != nullptr ? ch->eq->numBands : 0;
}

//==============================================================================
void ChannelPeq::setChannel (int newIndex)
{
    // The store is cleared only on a real channel change, so gains bypassed on the previous
    // channel are not restored onto this one; rebinding the same channel keeps them.
    if (newIndex != index)
        clearGainStore();
    index = newIndex;
    auto* ch = channel();
    // No equaliser (effect sends): the frame shows no tab for this page, and
    // its visibility belongs to the tabs, so it is left alone here.
    if (ch == nullptr || ch->eq == nullptr)
        return;
    inputField.setChannel (index);
    outputField.setChannel (index);
    rtaOverlay->setChannel (index);

    auto* eq = ch->eq;
    const int count = bandCount();
    // Low cut applies only to inputs whose preamp has a low-cut frequency; for other kinds both
    // controls are unbound and hidden.
    const bool input = isInput() && ch->preamp != nullptr && ch->preamp->hpf != nullptr;

    lowCut.setParam (input ? ch->preamp->hpon : nullptr);
    lowCutFrequency.setParam (input ? ch->preamp->hpf : nullptr);
    show (lowCut, input);
    show (lowCutFrequency, input);
    modeGroup.setParam (eq->mode);
    show (modeGroup, eq->mode != nullptr);
    eqOn.setParam (eq->on);

    for (int k = 0; k < numBands; ++k)
    {
        // Bands beyond the strip's count are unbound and hidden, and their names follow the count.
        const bool shown = k < count;
        auto* band = shown ? eq->bands[k] : nullptr;
        bandSelect[(size_t) k]->setButtonText (bandName (k, count));
        bandType[(size_t) k].setParam (shown ? band->type : nullptr);
        bandGain[(size_t) k].setParam (shown ? band->g : nullptr);
        bandFrequency[(size_t) k].setParam (shown ? band->f : nullptr);
        bandQ[(size_t) k].setParam (shown ? band->q : nullptr);
        for (juce::Component* c : { (juce::Component*) bandSelect[(size_t) k].get(), (juce::Component*) &bandBypass[(size_t) k],
                                    (juce::Component*) &bandType[(size_t) k], (juce::Component*) &bandGain[(size_t) k],
                                    (juce::Component*) &bandFrequency[(size_t) k], (juce::Component*) &bandQ[(size_t) k] })
            show (*c, shown);
    }

    curve.setBandCount (count);
    // The curve draws the low cut only for inputs; for other kinds it is cleared, so no previous
    // input's cut stays drawn.
    if (input)
        curve.setLowCut (ch->preamp->hpf->getValue());
    else
        curve.clearLowCut();
    // Bands go to the curve first, then the on and low-cut state, the selected band and the bypass
    // lights.
    for (int k = 0; k < count; ++k)
        refreshBand (k);
    refreshState();
    refreshSelection();
    refreshBypass();
    repaint();
}

void ChannelPeq::refreshBand (int k)
{
    auto* ch = channel();
    if (ch == nullptr || ch->eq == nullptr || k < 0 || k >= ch->eq->numBands)
        return;
    auto* band = ch->eq->bands[k];
    // The curve takes the type as a step and frequency, gain and Q as values.
    curve.setBand (index, k, band->type->getStep(), band->f->getValue(), band->g->getValue(), band->q->getValue());
}

void ChannelPeq::refreshLowCut()
{
    auto* ch = channel();
    if (ch != nullptr && isInput() && ch->preamp != nullptr && ch->preamp->hpf != nullptr)
        curve.setLowCut (ch->preamp->hpf->getValue());
}

void ChannelPeq::refreshState()
{
    auto* ch = channel();
    if (ch == nullptr || ch->eq == nullptr)
        return;
    // The state is a bit mask: the EQ on bit, plus the low-cut bit for an input with low cut on.
    int state = ch->eq->on->getStep() == 1 ? CeqCurve::eqOnBit : 0;
    if (isInput() && ch->preamp != nullptr && ch->preamp->hpon != nullptr && ch->preamp->hpon->getStep() == 1)
        state |= CeqCurve::lowCutOnBit;
    curve.setState (state);
}

void ChannelPeq::refreshSelection()
{
    auto* l = getLocalRoot();
    // Band 0 is selected when there is no local root.
    const int selected = l != nullptr ? l->chan->eqband->getStep() : 0;
    curve.selectBand (selected);
    for (int k = 0; k < numBands; ++k)
        bandSelect[(size_t) k]->setToggleState (k == selected, juce::dontSendNotification);
}

void ChannelPeq::refreshBypass()
{
    auto* l = getLocalRoot();
    // A button is lit while its band's stored gain is non-zero, which means the band is bypassed.
    for (int k = 0; k < numBands; ++k)
        bandBypass[(size_t) k].setToggleState (l != nullptr && ! isZero (l->chan->cheqgain[k]), juce::dontSendNotification);
}

void ChannelPeq::clearGainStore()
{
    // Only non-zero entries are written, so entries already at zero post no change.
    if (auto* l = getLocalRoot())
        for (auto* kept : l->chan->cheqgain)
            if (kept != nullptr && ! isZero (kept))
                kept->setValue (0.0f);
}

void ChannelPeq::toggleBypass (int k)
{
    auto* ch = channel();
    auto* l = getLocalRoot();
    if (ch == nullptr || ch->eq == nullptr || l == nullptr || k >= ch->eq->numBands)
        return;
    auto* gain = ch->eq->bands[k]->g;
    auto* kept = l->chan->cheqgain[k];
    // A non-zero gain moves into the store and the band goes to 0 dB; otherwise a non-zero stored
    // gain comes back and the store is zeroed; if both are zero nothing changes. For example, gain
    // step 80 becomes stored 80 and gain 0, and a second click gives gain step 80 and stored 0.
    if (! isZero (gain))
    {
        kept->setStep (gain->getStep());   // same scale: -15 ... +15 dB in 121 steps
        gain->setValue (0.0f);
    }
    else if (! isZero (kept))
    {
        gain->setStep (kept->getStep());
        kept->setValue (0.0f);
    }
    refreshBypass();
}

void ChannelPeq::askReset()
{
    // The index and count are copied now because the answer arrives later.
    const int asked = index;
    const int count = bandCount();
    // A strip without an equaliser gets no question.
    if (count == 0)
        return;
    PromptQuestion q;
    q.title = "Reset all bands and ";
    q.message = "lose current settings?";
    q.buttons = { "Ok", "Cancel" };
    // The answer resets the channel shown when asking, whatever is selected by then.
    askUser (q, [asked, count] (int answer)
    {
        // Answer 0 is the first button, "Ok"; "Cancel" resets nothing.
        if (answer == 0)
            applyEqInit (asked, count);
    });
}

//==============================================================================
void ChannelPeq::buttonClicked (juce::Button* button)
{
    if (button == &reset)
    {
        askReset();
        return;
    }
    for (int k = 0; k < numBands; ++k)
    {
        if (button == bandSelect[(size_t) k].get())
        {
            // The selection is written to the local parameter and the buttons are refreshed at
            // once, without waiting for its record.
            if (auto* l = getLocalRoot())
                l->chan->eqband->setStep (k);
            refreshSelection();
        }
        if (button == &bandBypass[(size_t) k])
            toggleBypass (k);
    }
}

void ChannelPeq::handleChange (const ChangeRecord& record)
{
    // Records that the analyser overlay takes go no further.
    if (rtaOverlay->handleChange (record))
        return;

    auto* ch = channel();
    if (ch == nullptr || ch->eq == nullptr)
        return;

    if (record.code == 'M')
    {
        // Unlike the Main tab, meters go to the side fields here even while the page is hidden.
        inputField.handleChange (record);
        outputField.handleChange (record);
        return;
    }
    if (record.code != 'N' || record.pointer == nullptr)
        return;

    const void* p = record.pointer;
    inputField.handleChange (record);
    auto* eq = ch->eq;

    // A change to any of a band's four parameters updates all four of its boxes and redraws that
    // band on the curve.
    for (int k = 0; k < eq->numBands; ++k)
    {
        auto* band = eq->bands[k];
        if (p != band->type && p != band->f && p != band->g && p != band->q)
            continue;
        bandType[(size_t) k].update();
        bandGain[(size_t) k].update();
        bandFrequency[(size_t) k].update();
        bandQ[(size_t) k].update();
        refreshBand (k);
    }

    if (p == eq->on)
    {
        eqOn.update();
        refreshState();
    }
    // Some strips have no mode parameter, and the mode group is hidden for them.
    if (eq->mode != nullptr && p == eq->mode)
        modeGroup.update();
    if (p == lowCut.getParam())
    {
        lowCut.update();
        refreshState();
    }
    if (p == lowCutFrequency.getParam())
    {
        lowCutFrequency.update();
        refreshLowCut();
    }

    if (auto* l = getLocalRoot())
    {
        if (p == l->chan->eqband)
            refreshSelection();
        // A change to any band's stored gain refreshes every bypass light.
        for (auto* kept : l->chan->cheqgain)
            if (p == kept)
                refreshBypass();
    }
    for (auto* b : { &rtaOn, &rtaPre, &rtaSpec })
        if (p == b->getParam())
            b->update();
}

//==============================================================================
void ChannelPeq::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
    g.setColour (juce::Colour (panel));
    // A dark panel between the side fields, and a frame behind the curve and its handles.
    g.fillRect (81, 2, 720, getHeight() - 4);
    g.setColour (juce::Colour (frame));
    g.fillRect (88, 8, 704, 184);

    g.setColour (juce::Colour (caption));
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    // These rows match the y of each band's type, gain, frequency and Q boxes in resized.
    const int rows[4] = { 218, 239, 258, 277 };
    const char* const labels[4] = { "Mode", "Gain", "Freq", "Qual" };
    const char* const units[4] = { "", "dB", "Hz", "" };
    for (int r = 0; r < 4; ++r)
    {
        g.drawText (labels[r], 160, rows[r], 34, 18, juce::Justification::centredLeft, false);
        g.drawText (units[r], 194, rows[r], 24, 18, juce::Justification::centredLeft, false);
    }
    // The low-cut captions appear only with the low-cut controls, which means only for inputs.
    if (lowCut.isVisible())
    {
        g.drawText ("Low Cut", 92, 277, 50, 18, juce::Justification::centredLeft, false);
        g.drawText ("Hz", 142, 258, 18, 17, juce::Justification::centredLeft, false);
    }
}

void ChannelPeq::resized()
{
    const int h = getHeight();
    inputField.setBounds (0, 0, ChannelInputField::fieldWidth, h);
    outputField.setBounds (800, 0, ChannelOutputField::fieldWidth, h);
    curve.setBounds (curveX, curveY, curveWidth, curveHeight);
    // rtaSlot is a child of the curve, so its bounds are relative to the curve.
    rtaSlot.setBounds (0, overlayTop, curveWidth, overlayHeight);
    rtaOverlay->placeOver (rtaSlot);

    for (int k = 0; k < numBands; ++k)
    {
        // All rows of a band share its column x, and the bypass disc sits 50 px to the right of
        // the select button.
        const int x = firstColumn + columnPitch * k;
        bandSelect[(size_t) k]->setBounds (x, 196, 50, 20);
        bandBypass[(size_t) k].setBounds (x + 50, 196, 20, 20);
        bandType[(size_t) k].setBounds (x, 218, 60, 19);
        bandGain[(size_t) k].setBounds (x, 239, 50, 17);
        bandFrequency[(size_t) k].setBounds (x, 258, 50, 17);
        bandQ[(size_t) k].setBounds (x, 277, 50, 17);
    }
    lowCut.setBounds (102, 230, 24, 24);
    lowCutFrequency.setBounds (90, 258, 50, 17);
    modeGroup.setBounds (100, 240, 50, 58);
    eqOn.setBounds (90, 196, 50, 20);
    reset.setBounds (150, 196, 50, 20);
    rtaOn.setBounds (740, 196, 50, 20);
    rtaPre.setBounds (740, 220, 50, 20);
    rtaSpec.setBounds (740, 244, 50, 20);
}
