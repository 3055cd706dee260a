/*
 * Shared base for the gate and compressor tabs. The constructor builds and styles every shared
 * control from a Setup, and derived pages supply their processor through the pure virtual hooks.
 * setChannel hides the page when the channel lacks the processor; otherwise it binds each shared
 * control to the Parts from parts(), calls bindOwn, and refreshes the transfer and filter curves.
 * handleChange sends meter records to the meters at Setup's entries. It matches parameter records
 * by pointer against the bound parameters, so only the affected controls update. Preset buttons go
 * through buttonClicked to a confirmation prompt.
 */
#include "views/channel/DynamicsPage.h"

#include "files/BuiltinPresets.h"
#include "link/Prompter.h"
#include "model/Cchannel.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/StripSections.h"

namespace
{
    constexpr juce::uint32 background = 0xff3e3e3e;
    constexpr juce::uint32 panel = 0xff111111;
    constexpr juce::uint32 graphFrame = 0xff464646;
    constexpr juce::uint32 boxOutline = 0xff111111;

    // Each frame is its graph area grown by two pixels on every side; paint fills the frames grey
    // and the areas black.
    const juce::Rectangle<int> transferFrame { 213, 30, 114, 80 };
    const juce::Rectangle<int> envelopeFrame { 430, 30, 160, 80 };
    const juce::Rectangle<int> filterFrame { 620, 30, 160, 80 };
    const juce::Rectangle<int> transferArea { 215, 32, 110, 76 };
    const juce::Rectangle<int> envelopeArea { 432, 32, 156, 76 };
    const juce::Rectangle<int> filterArea { 622, 32, 156, 76 };

    // A switch parameter counts as on only at step 1, and a missing parameter counts as off.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() == 1; }
}

//==============================================================================
void DynamicsPage::FaderColumn::bind (Cparam* p)
{
    fader.setParam (p);
    box.setParam (p);
    // A null parameter hides the whole column, so a processor without hold or filter parameters
    // simply loses those columns.
    show (p != nullptr);
}

void DynamicsPage::FaderColumn::show (bool shown)
{
    fader.setVisible (shown);
    scale.setVisible (shown);
    box.setVisible (shown);
}

void DynamicsPage::FaderColumn::update()
{
    fader.update();
    box.update();
}

//==============================================================================
DynamicsPage::DynamicsPage (const Setup& setup)
    : threshold (setup.thresholdType),
      reduction (setup.reductionType),
      envelope (setup.envelopeKind),
      questionTitle (setup.questionTitle),
      reductionEntry (setup.reductionEntry),
      levelEntry (setup.levelEntry),
      gatePresets (setup.gate)
{
    setName (setup.name);

    addAndMakeVisible (inputField);
    addAndMakeVisible (outputField);

    onButton.setButtonText (setup.onText);
    addChildComponent (onButton);
    for (int k = 0; k < numPresets; ++k)
    {
        auto& b = presets[(size_t) k];
        b.setButtonText (setup.presetNames[k]);
        b.setName (setup.presetNames[k]);
        b.addListener (this);
        addAndMakeVisible (b);
    }

    // The three graphs let clicks pass through to the page.
    for (juce::Component* c : { (juce::Component*) &transfer, (juce::Component*) &envelope, (juce::Component*) &filterCurve })
    {
        c->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*c);
    }

    addChildComponent (threshold);
    styleBox (thresholdBox);
    addChildComponent (thresholdBox);
    addAndMakeVisible (reduction);

    for (auto* column : { &attack, &hold, &release, &filterType, &filterFrequency })
        addColumn (*column);

    filterOn.setButtonText ("Filter");
    addChildComponent (filterOn);

    // Item IDs: Self gets 1, channels 1-16 get 2-17 and buses 1-6 get 18-23, which is
    // numKeySources. The IDs start at 1 because a JUCE combo box reserves 0 for no selection.
    keySource.addItem ("Self", 1);
    for (int c = 1; c <= 16; ++c)
        keySource.addItem (setup.channelKeyPrefix + juce::String (c).paddedLeft ('0', 2), c + 1);
    for (int b = 1; b <= 6; ++b)
        keySource.addItem ("Bus " + juce::String (b).paddedLeft ('0', 2), 17 + b);
    addChildComponent (keySource);
}

DynamicsPage::~DynamicsPage()
{
    // The buttons are destroyed only after this body runs, so each one is detached from the page
    // first.
    for (auto& b : presets)
        b.removeListener (this);
}

void DynamicsPage::styleBox (xTextbox& box)
{
    box.setColour (juce::TextEditor::outlineColourId, juce::Colour (boxOutline));
    box.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    box.setJustification (juce::Justification::centred);
}

void DynamicsPage::addColumn (FaderColumn& column)
{
    addChildComponent (column.scale);
    addChildComponent (column.fader);
    styleBox (column.box);
    addChildComponent (column.box);
}

Cchannel* DynamicsPage::channel() const noexcept
{
    auto* r = getMixerRoot();
    // Returns null when there is no tree or the index is outside 0 to numStrips - 1; every entry
    // point bails out on that.
    return r != nullptr && index >= 0 && index < Cchannel::numStrips ? r->strips[index] : nullptr;
}

//==============================================================================
void DynamicsPage::setChannel (int newIndex)
{
    // The index is stored before the check, so getChannel reports it even while the page is
    // hidden.
    index = newIndex;
    if (channel() == nullptr || ! hasProcessor (index))
    {
        setVisible (false);
        return;
    }
    setVisible (true);
    inputField.setChannel (index);
    outputField.setChannel (index);
    // Meters drop to the floor so the previous channel's values do not linger until the next meter
    // record.
    reduction.resetToFloor();
    threshold.resetMeters();

    const auto p = parts();
    onButton.setParam (p.on);
    threshold.setParam (p.thr);
    thresholdBox.setParam (p.thr);
    attack.bind (p.attack);
    hold.bind (p.hold);
    release.bind (p.release);
    // Without a side-chain filter, the filter switch and both filter columns are unbound and the
    // columns hidden.
    filterOn.setParam (p.filter != nullptr ? p.filter->on : nullptr);
    filterType.bind (p.filter != nullptr ? p.filter->type : nullptr);
    filterFrequency.bind (p.filter != nullptr ? p.filter->f : nullptr);

    keySource.setParam (p.keysrc);
    keySource.setVisible (p.keysrc != nullptr);

    envelope.setChannel (index);
    envelope.setVisible (true);

    // bindOwn runs after the shared bindings, and the curves are refreshed after it, so the
    // derived controls are bound before the curves are recomputed.
    bindOwn();
    refreshCurve();
    refreshFilter();
    repaint();
}

void DynamicsPage::refreshCurve()
{
    computeCurve();
    // Shape and colour are set apart: computeCurve only reshapes, and the on switch picks the
    // colour.
    transfer.setCurveColour (juce::Colour (isOn (parts().on) ? curveOnColour : curveOffColour));
    transfer.repaint();
}

void DynamicsPage::refreshFilter()
{
    auto* filter = parts().filter;
    // Processors without a side-chain filter leave the filter curve as it was.
    if (filter == nullptr)
        return;
    filterCurve.setLineColour (juce::Colour (isOn (filter->on) ? filterOnColour : filterOffColour));
    filterCurve.setFilter (filter->type->getStep(), filter->f->getValue());
}

//==============================================================================
void DynamicsPage::handleChange (const ChangeRecord& record)
{
    if (channel() == nullptr || ! hasProcessor (index))
        return;

    if (record.code == 'M')
    {
        // Only the page in front shows meters; it resets them when it comes to the front.
        if (! isVisible() || record.index != MeterStream::channel || record.pointer == nullptr)
            return;
        // Reads Setup's reductionEntry and levelEntry from the same int16 array that the side
        // strips read at 0 and 4.
        const auto* v = static_cast<const int16_t*> (record.pointer);
        reduction.setValue (v[reductionEntry], 0);
        threshold.setLevel (0, v[levelEntry]);
        inputField.handleChange (record);
        outputField.handleChange (record);
        return;
    }
    // Only 'N' records with a pointer go on. The pointer is compared by identity with the bound
    // parameters and is not dereferenced here.
    if (record.code != 'N' || record.pointer == nullptr)
        return;

    const void* p = record.pointer;
    // The input strip sees every parameter record before the derived page, so name and colour
    // changes show even when handleOwnChange returns early.
    inputField.handleChange (record);
    // True means the derived page rebound itself, so the shared checks below are skipped.
    if (handleOwnChange (p))
        return;

    // parts() is read once per record. Several checks can match the same pointer: an attack change
    // updates its column and also repaints the envelope.
    const auto pr = parts();
    if (p == pr.on)
        onButton.update();
    if (reshapesCurve (p))
        refreshCurve();
    if (p == pr.thr)
    {
        threshold.update();
        thresholdBox.update();
    }
    for (auto* column : { &attack, &hold, &release, &filterType, &filterFrequency })
        if (p == column->fader.getParam())
            column->update();
    if (p == pr.attack || p == pr.hold || p == pr.release)
        envelope.repaint();
    if (pr.filter != nullptr && (p == pr.filter->on || p == pr.filter->type || p == pr.filter->f))
    {
        filterOn.update();
        refreshFilter();
    }
    if (p == pr.keysrc)
        keySource.update();
}

//==============================================================================
void DynamicsPage::buttonClicked (juce::Button* button)
{
    for (int k = 0; k < numPresets; ++k)
        if (button == &presets[(size_t) k])
            askPreset (k);
}

void DynamicsPage::askPreset (int preset)
{
    if (channel() == nullptr || ! hasProcessor (index))
        return;

    PromptQuestion q;
    q.title = questionTitle;
    q.message = presets[(size_t) preset].getButtonText();
    q.buttons = { "Ok", "Cancel" };

    // The answer comes later: it acts on the channel selected now.
    const int askedFor = index;
    // The lambda captures only these values and no pointer to the page.
    const bool gate = gatePresets;
    askUser (q, [preset, askedFor, gate] (int answer)
    {
        // Answer 0 is the first button, "Ok"; Cancel or any other answer does nothing.
        if (answer == 0)
            applyDynamicsPreset (preset, askedFor, gate);
    });
}

//==============================================================================
void DynamicsPage::caption (juce::Graphics& g, const char* text, int x, int y, int w, int h)
{
    g.drawText (text, x, y, w, h, juce::Justification::centredLeft, false);
}

void DynamicsPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
    g.setColour (juce::Colour (panel));
    // The panel spans x 82 to 794, between the side strips placed at 1 and 801, with 3 pixels left
    // at top and bottom.
    g.fillRect (82, 3, 712, getHeight() - 6);

    g.setColour (juce::Colour (graphFrame));
    for (const auto& frame : { transferFrame, envelopeFrame, filterFrame })
        g.fillRect (frame);

    // A hidden envelope graph leaves a black box.
    g.setColour (juce::Colours::black);
    g.fillRect (envelopeArea);
    g.fillRect (filterArea);

    g.setColour (juce::Colour (captionColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    caption (g, "Gain", 256, 10, 116);
    caption (g, "Gain Envelope", 460, 10, 116);
    caption (g, "Side Chain Filter", 640, 10, 136);
    caption (g, "Presets", 110, 92, 95);
    caption (g, "Type", 640, 274, 50);
    caption (g, "Frequency", 680, 274, 80);
    // Derived captions are drawn last, in the font and colour set above.
    paintCaptions (g);
}

void DynamicsPage::resized()
{
    const int h = getHeight();
    inputField.setBounds (1, 1, ChannelInputField::fieldWidth, h - 2);
    outputField.setBounds (801, 1, ChannelOutputField::fieldWidth, h - 2);

    onButton.setBounds (100, 30, 78, 26);
    for (int k = 0; k < numPresets; ++k)
        presets[(size_t) k].setBounds (100, 110 + 30 * k, 68, 24);

    transfer.setBounds (transferArea);
    envelope.setBounds (envelopeArea);
    filterCurve.setBounds (filterArea);

    // Columns run attack, hold, release, filter type, filter frequency. The i-th entries of
    // columnX and boxes belong to the i-th column of this list, which matches the constructor and
    // handleChange.
    const int columnX[] = { 450, 500, 550, 650, 700 };
    const juce::Rectangle<int> boxes[] = { { 440, 144, 52, 17 }, { 492, 144, 59, 17 }, { 550, 144, 62, 17 },
                                           { 648, 144, 42, 17 }, { 695, 144, 62, 17 } };
    int i = 0;
    for (auto* column : { &attack, &hold, &release, &filterType, &filterFrequency })
    {
        column->fader.setBounds (columnX[i], 160, 32, 114);
        // The scale sits 4 pixels inside the fader at top and bottom.
        column->scale.setBounds (columnX[i], 164, 32, 106);
        column->box.setBounds (boxes[i]);
        ++i;
    }

    filterOn.setBounds (620, 114, 43, 24);
    keySource.setBounds (712, 114, 68, 24);
    // layoutOwn runs last, so derived controls can be placed over the shared bounds.
    layoutOwn();
}
