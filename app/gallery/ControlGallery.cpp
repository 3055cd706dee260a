/*
 * A panel that shows one of each control type, each bound to a mixer or local parameter and
 * labelled with a caption. The constructor adds the children, styles some buttons, adds captions,
 * binds everything through bindAll and lays it out. handleChange refreshes every binding whose
 * parameter pointer matches a change record. resized places the controls at fixed positions and
 * puts each caption just above its control.
 */
#include "app/gallery/ControlGallery.h"
#include "app/controls/ControlArtwork.h"

#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"

namespace
{
    constexpr int knobFrames = 41;
    constexpr int knobSize = 48;
    constexpr int captionHeight = 14;
    constexpr juce::uint32 panelColour = 0xff1b1b1b;

    // Five labels to match the five-button gateModes group built below.
    const char* const gateModeLabels[] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };
}

// The two knobs get separate strips of the same frame count and size.
ControlGallery::ControlGallery (Croot& mixerRoot, Clocal& localRoot)
    : panKnob (ControlArtwork::knobStrip (knobFrames, knobSize), knobFrames),
      rangeKnob (ControlArtwork::knobStrip (knobFrames, knobSize), knobFrames),
      dynButton (ControlArtwork::switchStrip (40, 24, true), FxButton::Split::leftRight),
      gateModes (5, true, gateModeLabels, 20, juce::Colour (0xffaaaaaa))
{
    setSize (galleryWidth, galleryHeight);

    // Captions are added later, so they are created after these controls.
    juce::Component* all[] = { &channelFader, &channelScale, &panFader, &stripFader, &gateThreshold,
                               &panKnob, &rangeKnob, &geqFader, &wideFader, &onButton, &gateButton,
                               &eqButton, &dynButton, &invertButton, &hotSpot, &gateModes, &ratioBox,
                               &channelBox, &fineButton, &selectOnMoveButton, &nameBox, &attackBox,
                               &plainRotary, &trimScale, &geqScale };
    for (auto* c : all)
        addAndMakeVisible (c);

    onButton.setButtonText ("ON");
    fineButton.setButtonText ("Fine");
    // The first picture is used for the off state and the second for the on state.
    eqButton.setImages (ControlArtwork::switchPicture (40, 24, false), ControlArtwork::switchPicture (40, 24, true));
    gateButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff3e3e3e));
    gateButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (ControlArtwork::accent));
    gateButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffaaaaaa));
    gateButton.setColour (juce::TextButton::textColourOnId, juce::Colours::black);

    addCaption (channelFader, "xFader");
    addCaption (stripFader, "mFader 0");
    addCaption (gateThreshold, "mFader 1");
    addCaption (panFader, "xFader (pan)");
    addCaption (panKnob, "FxRotary");
    addCaption (plainRotary, "jRotary");
    addCaption (trimScale, "scale 1");
    addCaption (geqFader, "FxFader");
    addCaption (onButton, "xButton");
    addCaption (gateButton, "gButton");
    addCaption (eqButton, "iButton");
    addCaption (dynButton, "FxButton");
    addCaption (hotSpot, "jButton");
    addCaption (gateModes, "rButton");
    addCaption (ratioBox, "xCombobox");
    addCaption (channelBox, "selected channel");
    addCaption (nameBox, "xTextbox (name)");
    addCaption (attackBox, "xTextbox (attack)");

    // Binding comes after the captions, and resized comes last, so captions are placed from the
    // final control bounds.
    bindAll (mixerRoot, localRoot);
    resized();
}

ControlGallery::~ControlGallery() = default;

void ControlGallery::bindAll (Croot& root, Clocal& local)
{
    // These two strips supply most bindings; the names are used as they stand.
    auto* ch1 = root.strips[0];
    auto* ch5 = root.strips[4];

    channelFader.setParam (ch1->mix->fader);
    track (channelFader, ch1->mix->fader);
    panFader.setParam (ch1->mix->pan);
    track (panFader, ch1->mix->pan);

    stripFader.setParam (ch5->mix->fader);
    stripFader.setSecondParam (ch5->automix->weight);
    stripFader.setSecondShown (true);
    stripFader.setMeterCount (2);
    // stripFader shows two parameters. Each gets its own entry, so a change to the fader refreshes
    // only update, and a change to the weight refreshes only updateSecond.
    bindings.push_back ({ &stripFader, ch5->mix->fader, [this] { stripFader.update(); } });
    bindings.push_back ({ &stripFader, ch5->automix->weight, [this] { stripFader.updateSecond(); } });
    gateThreshold.setParam (ch1->gate->thr);
    track (gateThreshold, ch1->gate->thr);

    panKnob.setParam (root.strips[1]->mix->pan);
    track (panKnob, root.strips[1]->mix->pan);
    rangeKnob.setParam (ch1->gate->range);
    track (rangeKnob, ch1->gate->range);

    auto* geqBand = root.strips[Cchannel::firstBus]->geq->bands[15];
    geqFader.setParam (geqBand);
    // The double-click value is the middle position; for example, 31 positions gives 15.
    geqFader.setDoubleClickValue (geqBand->numPositions() / 2);
    track (geqFader, geqBand);
    wideFader.setParam (ch1->dyn->mgain);
    track (wideFader, ch1->dyn->mgain);

    onButton.setParam (ch1->mix->on);
    track (onButton, ch1->mix->on);
    gateButton.setParam (ch1->gate->on);
    track (gateButton, ch1->gate->on);
    eqButton.setParam (ch1->eq->on);
    track (eqButton, ch1->eq->on);
    dynButton.setParam (ch1->dyn->on);
    track (dynButton, ch1->dyn->on);
    invertButton.setParam (ch1->preamp->invert);
    track (invertButton, ch1->preamp->invert);
    gateModes.setParam (ch1->gate->mode);
    track (gateModes, ch1->gate->mode);

    // Items are added before binding. Binding first would find no items, and update would select
    // id 0.
    ratioBox.addParamItems (*ch1->dyn->ratio);
    ratioBox.setParam (ch1->dyn->ratio);
    track (ratioBox, ch1->dyn->ratio);
    channelBox.addParamItems (*local.chan->selidx);
    channelBox.setParam (local.chan->selidx);
    track (channelBox, local.chan->selidx);

    // The pointer is kept so handleChange can recognise changes to this preference.
    finePreference = root.localprefs->fdrfine;
    fineButton.setParam (finePreference);
    track (fineButton, finePreference);
    selectOnMoveButton.setParam (root.localprefs->autosel[1]);
    track (selectOnMoveButton, root.localprefs->autosel[1]);

    nameBox.setParam (ch1->config->name);
    track (nameBox, ch1->config->name);
    attackBox.setParam (ch1->gate->attack);
    track (attackBox, ch1->gate->attack);
}

void ControlGallery::handleChange (const ChangeRecord& record)
{
    // Records are matched by pointer, and every binding for that parameter is refreshed.
    for (const auto& b : bindings)
        if (b.param == record.pointer)
            b.update();

    // A change to the fine preference also lays out stripFader again.
    if (record.pointer == finePreference)
        stripFader.resized();
}

void ControlGallery::addCaption (juce::Component& control, const juce::String& text)
{
    // The label is handed to captions, and a raw pointer is kept in captionOf.
    auto* label = captions.add (new juce::Label ({}, text));
    label->setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
    label->setColour (juce::Label::textColourId, juce::Colour (0xff848688));
    label->setJustificationType (juce::Justification::centredLeft);
    // Captions ignore the mouse, so a caption that overlaps a control does not take its clicks.
    label->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
    captionOf.emplace_back (&control, label);
}

void ControlGallery::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (panelColour));

    // The invisible hot spot is outlined so it can be found.
    g.setColour (juce::Colour (0xff464646));
    // The hot spot draws nothing itself, so the panel outlines its bounds.
    g.drawRect (hotSpot.getBounds(), 1);
}

void ControlGallery::resized()
{
    channelScale.setBounds (10, 40, 22, 210);
    channelFader.setBounds (32, 40, 24, 210);
    stripFader.setBounds (70, 30, 60, 300);
    gateThreshold.setBounds (145, 40, 60, 200);
    panFader.setBounds (220, 40, 160, 24);
    panKnob.setBounds (220, 90, knobSize, knobSize);
    rangeKnob.setBounds (280, 90, knobSize, knobSize);
    plainRotary.setBounds (340, 90, knobSize, knobSize);
    trimScale.setBounds (410, 40, 30, 150);
    geqScale.setBounds (450, 40, 26, 182);
    // The width and height come from FxFader's style 2 bounds; only the position is fixed here.
    geqFader.setBounds (juce::Rectangle<int> (478, 40, 0, 0).withSize (FxFader::getStyleBounds (2).getWidth(), FxFader::getStyleBounds (2).getHeight()));
    wideFader.setBounds (juce::Rectangle<int> (515, 40, 0, 0).withSize (FxFader::getStyleBounds (8).getWidth(), FxFader::getStyleBounds (8).getHeight()));

    onButton.setBounds (570, 40, 60, 24);
    gateButton.setBounds (640, 40, 24, 24);
    eqButton.setBounds (680, 40, 40, 24);
    dynButton.setBounds (730, 40, 40, 24);
    hotSpot.setBounds (790, 40, 60, 24);
    invertButton.setBounds (570, 80, 100, 24);
    fineButton.setBounds (680, 80, 60, 24);
    selectOnMoveButton.setBounds (570, 290, 200, 24);
    gateModes.setBounds (570, 130, 80, 100);
    ratioBox.setBounds (680, 130, 90, 24);
    channelBox.setBounds (780, 130, 80, 24);
    nameBox.setBounds (680, 180, 180, 24);
    attackBox.setBounds (680, 230, 180, 24);

    // Each caption sits captionHeight+1 pixels above its control and 2 pixels to the left, and is
    // 8 pixels wider than its text. For example, onButton at (570, 40) gets a caption at (568,
    // 25).
    for (auto& [control, label] : captionOf)
        label->setBounds (control->getX() - 2, control->getY() - captionHeight - 1,
                          label->getFont().getStringWidth (label->getText()) + 8, captionHeight);
}
