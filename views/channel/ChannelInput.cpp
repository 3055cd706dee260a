/*
 * Shows a channel's input page between the input and output side fields. It holds the source, USB
 * return, preamp gain and phantom, trim, low cut, polarity, stereo link and insert. setChannel
 * uses hasPage to show or hide the whole page. bind then picks bindInput or bindReturn, which
 * attach each control to a parameter or hide it. handleChange passes meter records to the side
 * fields and rebinds when the model, the network status or the source changes. It redraws the
 * insert effect when the slot or that unit's type changes, and otherwise updates the matching
 * controls. paint and getCaptions both use captions(), so captions follow the controls'
 * visibility.
 */
#include "views/channel/ChannelInput.h"

#include "views/channel/ChannelIcons.h"
#include "views/channel/InsertAssignment.h"
#include "app/controls/EffectPictures.h"
#include "model/Cchannel.h"
#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/ClocalSetup.h"
#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/FxCatalogue.h"
#include "model/LinkStatus.h"
#include "model/Model.h"

namespace
{
    constexpr juce::uint32 background = 0xff3e3e3e;
    constexpr juce::uint32 panel = 0xff111111;
    constexpr juce::uint32 captionColour = 0xffaaaaaa;
    constexpr juce::uint32 boxOutline = 0xff111111;
    constexpr juce::uint32 gainColour = 0xfffb8c33;
    constexpr int auxLineHeadamp = 16;   // "/headamp/17", the aux line input's preamp
    // Strips from firstBus on never get this page.
    constexpr int lastChannelWithPage = Cchannel::firstBus - 1;

    const juce::Rectangle<int> effectNameArea { 640, 109, 200, 18 };
    const juce::Point<int> effectPictureAt { 530, 170 };

    // Model indices 0 and 1 count as 18-input models; sourceItems treats 2 and 3 as the smaller
    // ones.
    bool has18Inputs() { return currentModelIndex() <= 1; }

    void styleBox (xTextbox& box)
    {
        box.setColour (juce::TextEditor::outlineColourId, juce::Colour (boxOutline));
        box.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        box.setJustification (juce::Justification::centred);
    }
}

juce::StringArray ChannelInput::sourceItems (int modelIndex)
{
    juce::StringArray items;
    // Both lists have 19 items, so source steps line up: model 0 gives 16 inputs, two lines and
    // "OFF"; model 2 gives 12 inputs, four "[OFF]", two USB and "OFF".
    const bool small = modelIndex == 2 || modelIndex == 3;
    const int analog = small ? 12 : 16;
    for (int k = 1; k <= analog; ++k)
        items.add ("INP " + juce::String (k).paddedLeft ('0', 2));
    if (small)
        items.addArray ({ "[OFF]", "[OFF]", "[OFF]", "[OFF]", "USB L", "USB R" });
    else
        items.addArray ({ "LINE 17", "LINE 18" });
    items.add ("OFF");
    return items;
}

ChannelInput::ChannelInput()
{
    setName ("Input");

    using T = ChannelIcons::Toggle;
    // The link toggle starts with the "R" glyph; refreshLinkImages sets the right one for each
    // channel on bind.
    const std::pair<iButton*, T> toggles[] = { { &analogInput, T::analogInput }, { &usb, T::usb }, { &phantom, T::phantom },
                                               { &polarity, T::polarity }, { &link, T::linkRight }, { &lowCut, T::lowCut },
                                               { &insertOn, T::insert } };
    for (auto& t : toggles)
    {
        ChannelIcons::setImages (*t.first, t.second);
        // Added hidden; bindInput and bindReturn decide what shows.
        addChildComponent (*t.first);
    }
    // bindInput binds analogInput and usb to the same rtnsw parameter; only analogInput is
    // inverted.
    analogInput.setInverted (true);

    for (auto* box : { &sourceBox, &usbSourceBox, &insertBox, &stereoUsbSourceBox })
        addChildComponent (*box);
    insertBox.addListener (this);
    if (auto* r = getMixerRoot())
    {
        // The item lists are filled once, from strip 0 and the first return, and are reused for
        // every strip.
        insertBox.addParamItems (*r->strips[0]->insert->sel);
        usbSourceBox.addParamItems (*r->strips[0]->config->rtnsrc);
        stereoUsbSourceBox.addParamItems (*r->strips[Cchannel::firstReturn]->config->rtnsrc);
    }

    gain.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (gainColour));
    for (juce::Component* c : { (juce::Component*) &gain, (juce::Component*) &trim, (juce::Component*) &lowCutFrequency,
                                (juce::Component*) &gainScale, (juce::Component*) &trimScale, (juce::Component*) &lowCutScale })
        addChildComponent (*c);
    for (auto* box : { &gainBox, &trimBox, &lowCutBox })
    {
        styleBox (*box);
        addChildComponent (*box);
    }

    addAndMakeVisible (inputField);
    addAndMakeVisible (outputField);
}

ChannelInput::~ChannelInput()
{
    insertBox.removeListener (this);
}

Cchannel* ChannelInput::channel() const noexcept
{
    auto* r = getMixerRoot();
    // Null for indices outside 0 to numStrips - 1, and when there is no mixer root.
    return r != nullptr && index >= 0 && index < Cchannel::numStrips ? r->strips[index] : nullptr;
}

bool ChannelInput::hasPage() const noexcept
{
    // The returns of the smaller models have no preamp and no USB switch.
    return channel() != nullptr && index <= lastChannelWithPage && (isInput() || has18Inputs());
}

bool ChannelInput::isInFront() const
{
    auto* tabs = findParentComponentOfClass<juce::TabbedComponent>();
    // With no tabbed parent the page counts as in front.
    return tabs == nullptr || tabs->getCurrentContentComponent() == this;
}

//==============================================================================
void ChannelInput::setChannel (int newIndex)
{
    index = newIndex;
    if (! hasPage())
    {
        // Clears the inserted effect so nothing stale is painted if the page shows again before a
        // bind.
        insertedEffect = insertedUnit = -1;
        setVisible (false);
        return;
    }
    setVisible (true);
    inputField.setChannel (index);
    outputField.setChannel (index);
    bind();
}

void ChannelInput::bind()
{
    auto* ch = channel();
    if (ch == nullptr)
        return;
    if (isInput())
        bindInput (*ch);
    else
        bindReturn (*ch);
    refreshInsertedEffect();
    repaint();
}

void ChannelInput::bindFader (xFader& fader, xTextbox& box, Cparam* param)
{
    fader.setParam (param);
    // A null parameter hides the fader and its box; the box keeps its old parameter but stays
    // hidden.
    fader.setVisible (param != nullptr);
    if (param != nullptr)
        box.setParam (param);
    box.setVisible (param != nullptr);
}

void ChannelInput::bindInput (Cchannel& ch)
{
    auto& r = *getMixerRoot();
    const bool wide = has18Inputs();
    const int model = currentModelIndex();

    // The source's step selects the headamp; a result outside 0 to numHeadamps - 1 means no
    // preamp, so gain and phantom are hidden.
    const int headamp = headampForSource (ch.config->insrc->getStep());
    const bool preamp = headamp >= 0 && headamp < Cheadamp::numHeadamps;
    // Headamps at or past numLocalHeadamps use the line-gain scale; local ones use type 0.
    gainScale.setType (headamp >= Cheadamp::numLocalHeadamps ? (int) Cfaderscale::lineGain : 0);
    bindFader (gain, gainBox, preamp ? r.headamps[headamp]->gain : nullptr);
    gainScale.setVisible (preamp);

    Cparam* phantomParam = preamp ? r.headamps[headamp]->phantom : nullptr;
    phantom.setParam (phantomParam);
    phantom.setVisible (phantomParam != nullptr);

    // Trim and the analog/USB switches exist only on 18-input models.
    bindFader (trim, trimBox, wide ? ch.preamp->rtntrim : nullptr);
    trimScale.setVisible (wide);
    bindFader (lowCutFrequency, lowCutBox, ch.preamp->hpf);
    lowCutScale.setVisible (true);

    for (auto* t : { &analogInput, &usb })
    {
        t->setParam (wide ? ch.preamp->rtnsw : nullptr);
        t->setVisible (wide);
    }
    polarity.setParam (ch.preamp->invert);
    link.setParam (ch.link);
    link.setVisible (ch.link != nullptr);
    refreshLinkImages();
    lowCut.setParam (ch.preamp->hpon);
    insertOn.setParam (ch.insert->on);

    // The source list is rebuilt only when the model changes. Item IDs are i + 1 because JUCE
    // combo boxes reserve ID 0 for no selection.
    if (sourceListModel != model)
    {
        sourceBox.clear (juce::dontSendNotification);
        const auto items = sourceItems (model);
        for (int i = 0; i < items.size(); ++i)
            sourceBox.addItem (items[i], i + 1);
        sourceListModel = model;
    }
    sourceBox.setParam (ch.config->insrc);
    usbSourceBox.setParam (wide ? ch.config->rtnsrc : nullptr);
    usbSourceBox.setVisible (wide);
    insertBox.setParamWithoutListener (ch.insert->sel);
    stereoUsbSourceBox.setVisible (false);
}

void ChannelInput::bindReturn (Cchannel& ch)
{
    // Only the 18-input models get here (hasPage).
    auto& r = *getMixerRoot();
    // Only the first return, the aux input, has a preamp (headamp 16) and an analog input switch.
    const bool aux = index == Cchannel::firstReturn;

    gainScale.setType (Cfaderscale::lineGain);
    bindFader (gain, gainBox, aux ? r.headamps[auxLineHeadamp]->gain : nullptr);
    gainScale.setVisible (aux);
    bindFader (trim, trimBox, ch.preamp->rtntrim);
    trimScale.setVisible (true);
    bindFader (lowCutFrequency, lowCutBox, nullptr);
    lowCutScale.setVisible (false);

    analogInput.setParam (aux ? ch.preamp->rtnsw : nullptr);
    analogInput.setVisible (aux);
    usb.setParam (ch.preamp->rtnsw);

    for (auto* t : { &phantom, &polarity, &link, &lowCut, &insertOn })
    {
        t->setParam (nullptr);
        t->setVisible (false);
    }
    for (auto* box : { &sourceBox, &usbSourceBox, &insertBox })
    {
        box->setParamWithoutListener (nullptr);
        box->setVisible (false);
    }
    stereoUsbSourceBox.setParam (ch.config->rtnsrc);
}

void ChannelInput::refreshLinkImages()
{
    ChannelIcons::setImages (link, ChannelIcons::linkGlyph (index));
}

void ChannelInput::refreshInsertedEffect()
{
    insertedEffect = insertedUnit = -1;
    auto* ch = channel();
    if (ch == nullptr || ! isInput() || ch->insert == nullptr)
        return;
    // Slot 0 means no insert. Slots 1 and 2 map to unit 0, 3 and 4 to unit 1, and so on; for
    // example, slot 5 gives unit 2.
    const int slot = ch->insert->sel->getStep();
    const int unit = (slot - 1) / 2;
    // Slots beyond the last effect unit leave no effect shown.
    if (slot <= 0 || unit >= Croot::numFxUnits)
        return;
    insertedUnit = unit;
    insertedEffect = getMixerRoot()->fxunits[unit]->getTypeRow();
}

//==============================================================================
void ChannelInput::comboBoxChanged (juce::ComboBox* box)
{
    // Only input channels use the insert box; returns have it hidden and unbound.
    if (box == &insertBox && isInput())
        InsertAssignment::choose (insertBox, index, false);
}

void ChannelInput::handleChange (const ChangeRecord& record)
{
    auto* r = getMixerRoot();
    if (r == nullptr)
        return;

    // Meter records go to the side fields only while the page exists.
    if (record.code == 'M')
    {
        if (hasPage())
        {
            inputField.handleChange (record);
            outputField.handleChange (record);
        }
        return;
    }
    // Apart from meters, only 'N' records that carry a pointer go on.
    if (record.code != 'N' || record.pointer == nullptr)
        return;
    const void* p = record.pointer;

    // The model decides whether the page exists and which preamps there are.
    if (p == r->localprefs->xmodel || p == getLocalRoot()->setup->network->status)
    {
        // In front, setChannel may show or hide the page. Behind another tab, the controls are
        // only rebound, and only if the page exists.
        if (isInFront())
            setChannel (index);
        else if (hasPage())
            bind();
        return;
    }

    auto* ch = channel();
    if (ch == nullptr || ! hasPage())
        return;
    // The input field sees every parameter change, before any early return below.
    inputField.handleChange (record);

    // The source chooses the preamp: gain fader, scale and phantom follow.
    if (ch->config->insrc != nullptr && p == ch->config->insrc)
    {
        bind();
        return;
    }
    // A new slot, or a new effect on the unit the slot points at, redraws the effect.
    if (p == insertBox.getParam() || (insertedUnit >= 0 && p == r->fxunits[insertedUnit]->type))
    {
        insertBox.update();
        refreshInsertedEffect();
        repaint();
        return;
    }

    // The loops do not stop at the first match: analogInput and usb share rtnsw, so one change
    // updates both.
    for (auto* t : { &analogInput, &usb, &phantom, &polarity, &link, &lowCut, &insertOn })
        if (p == t->getParam())
            t->update();
    for (auto* f : { &gain, &trim, &lowCutFrequency })
        if (p == f->getParam())
            f->update();
    for (auto* b : { &gainBox, &trimBox, &lowCutBox })
        if (p == b->getParam())
            b->update();
    for (auto* b : { &usbSourceBox, &stereoUsbSourceBox })
        if (p == b->getParam())
            b->update();
}

//==============================================================================
std::vector<ChannelInput::Caption> ChannelInput::captions() const
{
    std::vector<Caption> list;
    if (! hasPage())
        return list;
    // Captions default to 100 x 18 and are not titles.
    auto add = [&list] (const char* text, int x, int y, int w = 100, int h = 18, bool title = false)
    {
        list.push_back ({ text, { x, y, w, h }, title });
    };
    const bool wide = has18Inputs();

    add ("Channel Source", 246, 16, 126, 18, true);
    if (isInput())
    {
        add ("Channel Insert", 540, 16, 126, 18, true);
        if (wide)
            add ("Mic/Line", 186, 48);
        add ("Analog Input", 218, 88);
        if (wide)
            add ("USB Return", 320, 88);
        add ("Low Cut", 442, 88, 80, 18);
        // Phantom and gain captions follow the controls' visibility, so the list is right only
        // after bind has run.
        if (phantom.isVisible())
            add ("Phantom", 128, 110);
        add ("Polarity", 128, 174);
        add ("Stereo Link", 128, 238);
        if (gain.isVisible())
            add ("Mic Gain", 230, 274, 56, 18);
        if (wide)
            add ("USB Trim", 330, 274, 56, 18);
        add ("Frequency", 440, 274, 80, 18);
    }
    else if (index == Cchannel::firstReturn)
    {
        // Under the title, where an input names its analog source.
        add ("Aux Input", 218, 88);
        add ("Gain", 186, 48);
        add ("USB Return", 320, 88);
        add ("USB Trim", 330, 274, 56, 18);
    }
    return list;
}

juce::StringArray ChannelInput::getCaptions() const
{
    juce::StringArray texts;
    for (const auto& c : captions())
        texts.add (c.text);
    return texts;
}

void ChannelInput::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
    // The panel starts 3 pixels right of the input field and ends at x 799, just before the output
    // field at 801.
    const int left = ChannelInputField::fieldWidth + 3;
    g.setColour (juce::Colour (panel));
    g.fillRoundedRectangle (juce::Rectangle<int> (left, 3, 801 - 2 - left, getHeight() - 6).toFloat(), 4.0f);

    g.setColour (juce::Colour (captionColour));
    for (const auto& c : captions())
    {
        g.setFont (juce::Font ("Arial", 14.0f, c.title ? juce::Font::bold : juce::Font::plain));
        g.drawText (c.text, c.area, juce::Justification::centredLeft, false);
    }

    if (insertedEffect >= 0)
    {
        g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
        // The last argument shortens a name too long for the area with an ellipsis.
        g.drawText (fxTypeName (insertedEffect), effectNameArea, juce::Justification::centredLeft, true);
        EffectPictures::draw (g, insertedEffect, effectPictureAt.x, effectPictureAt.y);
    }
}

void ChannelInput::resized()
{
    const int h = getHeight();
    // The output field starts at x 801, the right edge of the panel drawn in paint.
    inputField.setBounds (1, 1, ChannelInputField::fieldWidth, h - 2);
    outputField.setBounds (801, 1, ChannelOutputField::fieldWidth, h - 2);

    analogInput.setBounds (244, 44, 24, 24);
    usb.setBounds (342, 44, 24, 24);
    phantom.setBounds (96, 106, 24, 24);
    polarity.setBounds (96, 170, 24, 24);
    link.setBounds (96, 234, 24, 24);
    lowCut.setBounds (454, 106, 24, 24);
    insertOn.setBounds (530, 106, 24, 24);

    sourceBox.setBounds (215, 106, 78, 24);
    usbSourceBox.setBounds (315, 106, 78, 24);
    insertBox.setBounds (560, 106, 68, 24);
    stereoUsbSourceBox.setBounds (315, 106, 98, 24);

    gain.setBounds (241, 160, 32, 114);
    trim.setBounds (338, 160, 32, 114);
    lowCutFrequency.setBounds (450, 160, 32, 114);
    gainBox.setBounds (224, 142, 62, 17);
    trimBox.setBounds (322, 142, 62, 17);
    lowCutBox.setBounds (440, 142, 52, 17);
    gainScale.setBounds (230, 164, 42, 106);
    trimScale.setBounds (340, 164, 42, 106);
    lowCutScale.setBounds (450, 164, 60, 106);
}
