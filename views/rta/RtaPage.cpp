/*
 * Runs the RTA window's page. It builds controls bound to the local RTA settings and the RTA
 * preferences, copies each spectrum meter record into its own buffer for the curve to draw, and
 * answers parameter change records by rescaling, re-laying out or refreshing the matching
 * controls. start() and stop() mark the time the window is open. The windowOpen flag decides
 * whether a change of the list's source or of the selected channel steers the analyser. The
 * compact parameter switches between the full layout and one with only the curve and the compact
 * switch; resized() applies that choice to every other child.
 */
#include "views/rta/RtaPage.h"
#include "views/rta/RtaAnalyser.h"
#include "app/controls/ControlArtwork.h"
#include "app/controls/DefaultLookAndFeel.h"
#include "model/MeterStreams.h"

#include "model/Cchannel.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Cparam.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/Cstate.h"
#include "model/Model.h"

#include <cmath>

namespace
{
    // Only a meter record of this kind whose index is MeterStream::rta carries a spectrum;
    // handleChange drops any other meter record.
    constexpr int meterRecordKind = 1;
    // For example, a page 439 px wide gets an 18 px switch and one 440 px wide gets a 36 px
    // switch.
    constexpr int compactSwitchLimit = 439;   // page width up to which the switch is small
    constexpr int fewLabelsBelow = 440;       // compact curve width below which every second label goes

    const juce::Colour pageColour { 0xff111111 };
    const juce::Colour frameColour { 0xff3e3e3e };
    const juce::Colour textColour { 0xffaaaaaa };

    // Step 0 of the range parameter means 30 dB and any other step means 60 dB, so the button
    // order matches isOn(settings.range) in applyScale.
    const char* const rangeLabels[] = { "30 dB", "60 dB" };
    const char* const tapLabels[] = { "Pre", "Post" };
    const char* const detectorLabels[] = { "Peak", "RMS" };

    const juce::StringArray decayLabels { "16s", "8s", "4s", "2s", "1s", "0.5s" };
    const juce::StringArray holdLabels { "8s", "7s", "6s", "5s", "4s", "3s", "2s", "1s" };
    // bindGainFader puts these under the gain fader while the range is off (bound to
    // settings.gain), and gainLabels60 while it is on (bound to settings.gain30).
    const juce::StringArray gainLabels30 { "60", "50", "40", "30", "20", "10" };
    const juce::StringArray gainLabels60 { "30", "25", "20", "15", "10", "5" };
    const juce::StringArray overlayLabels { "80%", "70%", "60%", "50%", "40%", "30%" };

    // A null parameter counts as off; any step other than 0 counts as on.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() != 0; }
    Croot& root() { return *getMixerRoot(); }

    // Builds 34 entries (1 + 16 + 1 + 4 + 6 + 4 + 2), matching numSources. Entry 0 follows the
    // selected channel, and entry i above 0 stands for analyser source i - 1, as steerSource and
    // showSource map it.
    juce::StringArray sourceItems()
    {
        juce::StringArray items { "Selected Ch" };
        for (int i = 1; i <= 16; ++i)
            items.add ("Chan " + juce::String (i).paddedLeft ('0', 2));
        items.add ("Aux");
        for (int i = 1; i <= 4; ++i)
            items.add ("FX " + juce::String (i));
        for (int i = 1; i <= 6; ++i)
            items.add ("Bus " + juce::String (i).paddedLeft ('0', 2));
        for (int i = 1; i <= 4; ++i)
            items.add ("Send " + juce::String (i));
        items.add ("Main LR");
        items.add ("Monitor");
        return items;
    }
}

//==============================================================================
RtaPage::RtaPage()
    : settings ((buildModel(), *getLocalRoot()->rta)),
      compactParam (root().localprefs->rtacompact),
      rangeButtons (2, true, rangeLabels, 20, textColour),
      tapButtons (2, true, tapLabels, 20, textColour),
      detectorButtons (2, true, detectorLabels, 20, textColour)
{
    // The settings initializer uses the comma operator so that buildModel() runs before
    // getLocalRoot()->rta is dereferenced.
    setName ("RtaPage");

    // The buffer is zeroed before the curve can read it. The data source returns the page's own
    // buffer, so the curve always draws whatever handleChange last copied in.
    RtaAnalyser::clearSpectrum (buffer);
    curve.setDataSource ([this] { return buffer; });
    curve.setOwnBackground (true);
    // Only the curve and the compact switch are made visible here; every other child is added
    // hidden, and resized() shows it in the full layout.
    addAndMakeVisible (curve);

    compactSwitch.setName ("compact");
    compactSwitch.setImages (ControlArtwork::switchPicture (36, 36, false), ControlArtwork::switchPicture (36, 36, true));
    compactSwitch.setParam (compactParam);
    addAndMakeVisible (compactSwitch);

    const auto items = sourceItems();
    // Item IDs are index + 1 because a ComboBox reserves ID 0 for "no item"; the code elsewhere
    // works only with item indices.
    for (int i = 0; i < items.size(); ++i)
        sourceList.addItem (items[i], i + 1);
    sourceList.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff464646));
    sourceList.setColour (juce::ComboBox::backgroundColourId, pageColour);
    sourceList.setColour (juce::ComboBox::textColourId, textColour);
    sourceList.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xfffc8000));
    sourceList.addListener (this);
    addChildComponent (sourceList);

    soloPriority.setParam (settings.soloprio);
    addChildComponent (soloPriority);

    // The order follows FaderIndex: decay, hold, gain, overlay. The gain slot starts on
    // settings.gain and is rebound by bindGainFader.
    Cparam* faderParams[numFaders] = { root().prefs->rta->decay, root().prefs->rta->peakhold,
                                       settings.gain, settings.visibility };
    const juce::StringArray* labelLists[numFaders] = { &decayLabels, &holdLabels, &gainLabels30, &overlayLabels };
    const char* names[numFaders] = { "decay", "peak hold", "rta gain", "eq overlay" };
    for (int k = 0; k < numFaders; ++k)
    {
        // The scale gets one division per label.
        scales[k] = std::make_unique<Cfaderscale> (*labelLists[k], labelLists[k]->size());
        addChildComponent (*scales[k]);

        faders[k].setName (names[k]);
        faders[k].setParam (faderParams[k]);
        addChildComponent (faders[k]);

        boxes[k].setName (juce::String (names[k]) + " box");
        boxes[k].setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff111111));
        boxes[k].setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        boxes[k].setParam (faderParams[k]);
        addChildComponent (boxes[k]);
    }
    // Only the gain fader is listened to, so sliderValueChanged can copy its step into both gain
    // parameters.
    faders[gainFader].addListener (this);

    autoGainButton.setParam (settings.autogain);
    spectrographButton.setName ("spectrograph");
    spectrographButton.setButtonText ("Spectrograph");
    spectrographButton.setParam (settings.mode);
    addChildComponent (autoGainButton);
    addChildComponent (spectrographButton);

    // The order follows the EqSwitch enum (peqMode, peqPre, geqMode, geqPost, useRtaSource), which
    // resized() uses to place each switch.
    Cparam* eqParams[numEqSwitches] = { settings.modeeq, settings.preeq, settings.modegeq, settings.geqpost, settings.srceq };
    const char* eqTexts[numEqSwitches] = { "Spectrograph", "Pre Eq", "Spectrograph", "Post Geq", "Use RTA Source" };
    for (int k = 0; k < numEqSwitches; ++k)
    {
        eqSwitches[k] = std::make_unique<tButton> (eqTexts[k]);
        eqSwitches[k]->setParam (eqParams[k]);
        addChildComponent (*eqSwitches[k]);
    }

    rangeButtons.setName ("range");
    rangeButtons.setParam (settings.range);
    tapButtons.setName ("tap");
    tapButtons.setParam (settings.pos);
    detectorButtons.setName ("detector");
    detectorButtons.setParam (root().prefs->rta->det);
    for (auto* r : { &rangeButtons, &tapButtons, &detectorButtons })
        addChildComponent (*r);

    // This runs after the loop has bound settings.gain, so the range in force picks gain or gain30
    // and the compact regime sets the fader's visibility.
    bindGainFader();
    // Setting the size triggers resized(), which lays out and shows or hides the children.
    setSize (780, 400);
}

RtaPage::~RtaPage()
{
    faders[gainFader].removeListener (this);
    sourceList.removeListener (this);
}

bool RtaPage::isCompact() const
{
    return isOn (compactParam);
}

//==============================================================================
void RtaPage::start()
{
    // The buffer and data source are set up again on each opening, so no spectrum from an earlier
    // opening is drawn.
    RtaAnalyser::clearSpectrum (buffer);
    curve.setDataSource ([this] { return buffer; });
    curve.setSpectrograph (isOn (settings.mode));
    layoutCurve();
    curve.setOpacity (0.7f);
    applyScale();
    curve.clearImage();
    curve.repaint();

    compactSwitch.update();
    shownCompact = isCompact();   // the window applied this regime as it opened
    // In compact mode the list and controls are hidden, so they are refreshed only when the full
    // layout is shown.
    if (! isCompact())
    {
        showSource();
        refreshControls();
    }

    // windowOpen is set before the analyser is told. From now on, a change of source or selection
    // in handleChange steers the analyser.
    windowOpen = true;
    RtaAnalyser::setWindowOpen (true);
    RtaAnalyser::subscribeSpectrum (true);
}

void RtaPage::stop()
{
    // Guards against a second stop, which would otherwise unsubscribe and post the selection
    // again.
    if (! windowOpen)
        return;

    windowOpen = false;
    RtaAnalyser::setWindowOpen (false);
    RtaAnalyser::subscribeSpectrum (false);
    // The channel page in front takes the analyser back (an EQ overlay steers it).
    postChange (getLocalRoot()->chan->selidx);
}

void RtaPage::applyScale()
{
    // A range that is on gives a 60 dB scale with gain30; a range that is off gives 30 dB with
    // gain. The automatic-gain switch is passed in both cases.
    if (isOn (settings.range))
        curve.setScale (60, isOn (settings.autogain), (int) settings.gain30->getValue(), true);
    else
        curve.setScale (30, isOn (settings.autogain), (int) settings.gain->getValue(), true);
}

void RtaPage::showSource()
{
    // s is the list's stored index (0 = selected channel) and a is the source the analyser
    // actually uses.
    const int s = settings.source->getStep();
    const int a = root().state->rta->source->getStep();
    // The list keeps its own entry when it agrees with the analyser: either s is 0 and the
    // analyser is on the selected channel, or s == a + 1. Otherwise it shows a + 1. For example,
    // with s = 0, a = 3 and selected channel 3 it shows 0; with s = 0 and a = 20 it shows 21; with
    // s = 5 and a = 4 it shows 5.
    const int shown = ((s < 1 && a == RtaAnalyser::selectedChannel()) || s == a + 1) ? juce::jmax (0, s) : a + 1;
    // The index is clamped to 0..33 and set without a notification, so comboBoxChanged does not
    // steer again.
    sourceList.setSelectedItemIndex (juce::jlimit (0, numSources - 1, shown), juce::dontSendNotification);
}

void RtaPage::steerSource()
{
    const int s = settings.source->getStep();
    // A stored index below 1 steers to the selected channel; otherwise to index - 1. For example,
    // 17 ("Aux") writes 16.
    RtaAnalyser::writeIfChanged (root().state->rta->source, s < 1 ? RtaAnalyser::selectedChannel() : s - 1);
}

void RtaPage::clearImageAndRepaint()
{
    curve.clearImage();
    curve.repaint();
}

void RtaPage::bindGainFader()
{
    // The wide range uses gain30 and the 60 dB labels, while the narrow range uses gain and the 30
    // dB labels. The fader and its box are bound to the same parameter.
    const bool wide = isOn (settings.range);
    Cparam* p = wide ? settings.gain30 : settings.gain;
    faders[gainFader].setParam (p);
    boxes[gainFader].setParam (p);
    scales[gainFader]->setLabels (wide ? gainLabels60 : gainLabels30);
    faders[gainFader].setVisible (! isCompact());
    boxes[gainFader].setVisible (! isCompact());
}

void RtaPage::refreshControls()
{
    // Re-reads every bound control from its parameter. This is needed after a compact period, when
    // the hidden controls may have missed updates.
    spectrographButton.update();
    tapButtons.update();
    rangeButtons.update();
    detectorButtons.update();
    autoGainButton.update();
    for (int k = 0; k < numFaders; ++k)
    {
        faders[k].update();
        boxes[k].update();
    }
    refreshEqSwitches();
}

void RtaPage::refreshEqSwitches()
{
    soloPriority.update();
    for (auto& t : eqSwitches)
        t->update();
}

//==============================================================================
void RtaPage::handleChange (const ChangeRecord& record)
{
    // A spectrum arrives as a meter record whose pointer holds the int16 columns; they are copied
    // so the curve does not keep the record's memory.
    if (record.code == RecordCode::meter)
    {
        if (record.kind != meterRecordKind || record.index != MeterStream::rta)
            return;
        RtaAnalyser::copySpectrum (buffer, static_cast<const int16_t*> (record.pointer));
        curve.markNewData();
        curve.repaint();
        return;
    }

    // Parameter changes are matched by their address against the bound parameters, so a record
    // with a null pointer is ignored.
    if ((record.code != RecordCode::local && record.code != RecordCode::received) || record.pointer == nullptr)
        return;

    const void* p = record.pointer;
    auto& stat = *root().state;
    auto& prefs = *root().prefs->rta;

    if (p == settings.autogain)
    {
        applyScale();
        autoGainButton.update();
    }
    else if (p == settings.range)
    {
        // A range change rebinds the gain fader before the scale is reapplied. repaint() redraws
        // the page as well as the curve.
        bindGainFader();
        rangeButtons.update();
        repaint();
        applyScale();
    }
    else if (p == settings.mode)
    {
        // Switching between bars and spectrograph changes the curve's layout and discards its
        // image.
        curve.setSpectrograph (isOn (settings.mode));
        layoutCurve();
        spectrographButton.update();
        clearImageAndRepaint();
    }
    else if (p == settings.preeq || p == settings.modeeq || p == settings.srceq || p == settings.soloprio
             || p == settings.modegeq || p == settings.geqpost)
    {
        refreshEqSwitches();
    }
    else if (p == settings.pos)
    {
        // Copies the page's tap setting into the analyser's tap state.
        RtaAnalyser::writeIfChanged (stat.rta->pos, settings.pos->getStep());
        tapButtons.update();
    }
    else if (p == settings.source || p == getLocalRoot()->chan->selidx)
    {
        // Closed, the page leaves the analyser to the EQ overlays.
        if (windowOpen)
        {
            // Steers only while the window is open.
            steerSource();
            clearImageAndRepaint();
        }
    }
    else if (p == stat.rta->source || p == stat.solo)
    {
        // The analyser's source or the solo state changed, possibly through an overlay, so the
        // list shows what is actually analysed and the old image is dropped.
        showSource();
        clearImageAndRepaint();
    }
    else if (p == stat.rta->pos)
    {
        curve.repaint();
    }
    else if (p == compactParam)
    {
        compactSwitch.update();
        // Once per switch: the window's regime remembers the size it leaves.
        if (shownCompact != isCompact())
        {
            // onCompactChanged fires only when the regime really changes, not for every record
            // about the compact parameter.
            shownCompact = isCompact();
            if (onCompactChanged)
                onCompactChanged();
        }
        // Re-layout shows or hides the children for the new regime before the controls are
        // refreshed.
        resized();
        if (! isCompact())
        {
            showSource();
            refreshControls();
        }
        repaint();
    }
    else if (p == prefs.det)
    {
        detectorButtons.update();
    }
    else
    {
        // Covers the decay, hold, gain and overlay faders. The gain slot compares against its
        // current binding, so a change to the gain parameter not bound at the moment refreshes
        // nothing.
        for (int k = 0; k < numFaders; ++k)
        {
            if (p == faders[k].getParam())
            {
                faders[k].update();
                boxes[k].update();
            }
        }
    }
}

//==============================================================================
void RtaPage::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &faders[gainFader])
        return;

    // The same step goes into gain and gain30, each clamped to its own limits. Switching the range
    // then keeps the fader near its position, and a step beyond one parameter's maximum stops at
    // that maximum.
    const int step = (int) slider->getValue();
    for (auto* p : { settings.gain, settings.gain30 })
        p->setStep (juce::jlimit (p->getMinStep(), p->getMaxStep(), step));
    applyScale();
}

void RtaPage::comboBoxChanged (juce::ComboBox*)
{
    const int index = sourceList.getSelectedItemIndex();
    // A negative index means nothing is selected, so nothing is stored or steered.
    if (index < 0)
        return;

    // A pick always steers, even when the stored source is already this one
    // (the list may have been showing the source an overlay chose).
    settings.source->setStep (index);
    steerSource();
    clearImageAndRepaint();
}

//==============================================================================
juce::StringArray RtaPage::frequencyLabels (bool compact, int curveWidth, juce::Array<int>* positions)
{
    // Seventeen label frequencies on a logarithmic axis from 20 Hz to 20 kHz.
    static const int freqs[] = { 20, 40, 60, 80, 100, 200, 400, 600, 800, 1000, 2000, 3000, 4000, 5000, 6000, 8000, 10000 };
    static const char* texts[] = { "20", "40", "60", "80", "100", "200", "400", "600", "800",
                                   "1k", "2k", "3k", "4k", "5k", "6k", "8k", "10k" };

    // A compact curve narrower than 440 px keeps only the even-indexed labels: nine frequencies
    // plus "Hz".
    const bool fewer = compact && curveWidth < fewLabelsBelow;
    auto xOf = [curveWidth] (double f)
    {
        // Maps ln(f / 20) over ln(1000) onto the width, so 20 kHz lands at curveWidth, then shifts
        // 9 px left. For example, 1000 Hz at width 650 gives 0.566 × 650 = 368, minus 9, which is
        // 359.
        return (int) ((std::log (f) - std::log (20.0)) / std::log (1000.0) * (double) curveWidth) - 9;
    };

    juce::StringArray labels;
    for (int i = 0; i < 17; ++i)
    {
        if (fewer && (i % 2) != 0)
            continue;
        labels.add (texts[i]);
        if (positions != nullptr)
            positions->add (i == 0 ? -4 : xOf (freqs[i]));
    }
    labels.add ("Hz  ");
    // The unit label sits at the 18 kHz position, to the right of "10k".
    if (positions != nullptr)
        positions->add (xOf (18000.0));
    return labels;
}

void RtaPage::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const bool compact = isCompact();

    g.fillAll (pageColour);
    g.setColour (frameColour);
    g.drawRect (getLocalBounds(), 2);
    g.setColour (juce::Colours::black);
    // A black margin 2 px wider than the curve frames it.
    g.fillRect (curve.getBounds().expanded (2));

    g.setColour (textColour);
    if (! compact)
    {
        g.setFont (DefaultLookAndFeel::arial (14.0f, true));
        g.drawText ("RTA Source", w - 110, 2, 100, 20, juce::Justification::centredLeft, false);
        g.drawText ("Channel EQ:", 6, h - 50, 80, 20, juce::Justification::centredLeft, false);
        g.drawText ("Graphic EQ:", 6, h - 28, 80, 20, juce::Justification::centredLeft, false);
        g.drawText ("Range:", w - 324, h - 48, 50, 20, juce::Justification::centred, false);

        g.setFont (DefaultLookAndFeel::arial (12.0f));
        g.drawText ("Decay", w - 120, 186, 50, 18, juce::Justification::centred, false);
        g.drawText ("Peak Hold", w - 65, 186, 50, 18, juce::Justification::centred, false);
        g.drawText ("RTA Gain", w - 120, 326, 50, 18, juce::Justification::centred, false);
        g.drawText ("EQ Overlay", w - 65, 326, 55, 18, juce::Justification::centred, false);
    }

    // These mirror layoutCurve: the width is w - 12 or w - 130, and the label row starts where the
    // curve ends (6 + h - 78 = h - 72 in full, 6 + h - 26 = h - 20 in compact).
    const int cw = compact ? w - 12 : w - 130;
    const int y = compact ? h - 20 : h - 72;
    juce::Array<int> xs;
    const auto labels = frequencyLabels (compact, cw, &xs);
    g.setFont (DefaultLookAndFeel::arial (12.0f));
    for (int i = 0; i < labels.size(); ++i)
        g.drawText (labels[i], xs[i], y, 30, 18, juce::Justification::centred, false);
}

void RtaPage::layoutCurve()
{
    const int w = getWidth(), h = getHeight();
    // jmax keeps the curve's size at 0 or more in a window smaller than the margins.
    if (isCompact())
        curve.setBounds (6, 6, juce::jmax (0, w - 12), juce::jmax (0, h - 26));
    else
        curve.setBounds (6, 6, juce::jmax (0, w - 130), juce::jmax (0, h - 78));
    curve.resized();   // the image again even when the size stayed
}

void RtaPage::resized()
{
    const int w = getWidth(), h = getHeight();
    const bool full = ! isCompact();

    // Every child except the curve and the compact switch follows the regime, including the source
    // list and the EQ switches.
    for (auto* c : getChildren())
        if (c != &curve && c != &compactSwitch)
            c->setVisible (full);

    layoutCurve();
    const int side = w <= compactSwitchLimit ? 18 : 36;
    compactSwitch.setBounds (6, 6, side, side);
    // The switch shares the curve's top-left corner, so it is brought above the curve without
    // taking focus.
    compactSwitch.toFront (false);

    sourceList.setBounds (w - 110, 20, 100, 22);
    soloPriority.setBounds (w - 111, 44, 100, 22);

    // The four faders form a 2 × 2 grid: decay and hold in the upper row at y 64, gain and overlay
    // in the lower row at y 204.
    const int columnX[numFaders] = { w - 110, w - 55, w - 110, w - 55 };
    const int rowY[numFaders] = { 64, 64, 204, 204 };
    for (int k = 0; k < numFaders; ++k)
    {
        boxes[k].setBounds (columnX[k], rowY[k], 52, 17);
        faders[k].setBounds (columnX[k], rowY[k] + 16, 32, 114);
        scales[k]->setBounds (columnX[k], rowY[k] + 20, 52, 106);
    }

    autoGainButton.setBounds (w - 111, 340, 100, 22);
    spectrographButton.setBounds (w - 110, 364, 100, 22);

    eqSwitches[peqMode]->setBounds (85, h - 50, 100, 20);
    eqSwitches[peqPre]->setBounds (190, h - 50, 100, 20);
    eqSwitches[geqMode]->setBounds (85, h - 28, 100, 20);
    eqSwitches[geqPost]->setBounds (190, h - 28, 100, 20);
    eqSwitches[useRtaSource]->setBounds (275, h - 28, 120, 20);

    rangeButtons.setBounds (w - 274, h - 47, 50, 47);
    tapButtons.setBounds (w - 220, h - 47, 50, 47);
    detectorButtons.setBounds (w - 170, h - 47, 50, 47);
}
