/*
 * The "Main" tab page binds one strip's main-mix assignment, pan or balance, group buttons and
 * automix weight to its controls, and shows or hides each one by the channel kind that the index
 * gives: inputs 0-15, effect sends 27-30, main 31. setChannel does the binding and must run first,
 * since every later lookup goes through the stored index. handleChange sends meter records to the
 * side fields and the gain-reduction meter, and matches change records against the bound parameter
 * pointers. paint and captions() both read captionsFor, so the captions that tests read are the
 * ones drawn. groupButtons holds pointers to the member buttons so that GroupAssign can show and
 * click them as one set.
 */
#include "views/channel/ChannelOutput.h"

#include "views/channel/ChannelIcons.h"
#include "app/controls/LinearBar.h"
#include "model/Cchannel.h"
#include "model/Cconfig.h"
#include "model/ConsoleNodes.h"
#include "model/Croot.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/StripMix.h"
#include "model/StripSections.h"

#include <vector>

namespace
{
    constexpr juce::uint32 background = 0xff3e3e3e;
    constexpr juce::uint32 panel = 0xff111111;
    constexpr juce::uint32 labelColour = 0xffaaaaaa;
    constexpr juce::uint32 groupOff = 0xff515050;
    constexpr juce::uint32 groupTextOff = 0xffededed;
    constexpr juce::uint32 groupTextOn = 0xff111111;

    // A caption placed at a fixed pixel rectangle; bold marks a section title, and centred picks
    // centred rather than left-centred text.
    struct Caption
    {
        const char* text;
        int x, y, w, h;
        bool bold;
        bool centred;
    };

    void styleBox (xTextbox& box)
    {
        box.setColour (juce::TextEditor::outlineColourId, juce::Colour (panel));
        box.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        box.setJustification (juce::Justification::centred);
    }

    // A missing parameter counts as off, and only step 1 counts as on.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() == 1; }
}

ChannelOutput::ChannelOutput()
{
    setName ("Main");
    addAndMakeVisible (inputField);
    addAndMakeVisible (outputField);

    mainAssign.setImages (ChannelIcons::image (ChannelIcons::Toggle::mainAssign, false),
                          ChannelIcons::image (ChannelIcons::Toggle::mainAssign, true));
    // Added hidden; setChannel makes it visible only for kinds that have a main assignment.
    addChildComponent (mainAssign);

    styleBox (panBox);
    panBox.setShowUnit (false);
    addChildComponent (panBox);
    LinearBar::stylePan (panBar, *this);
    addChildComponent (panBar);

    // The automix and DCA buttons share the same off and on colours, with the accent colour when
    // lit.
    const auto off = juce::Colour (groupOff), textOff = juce::Colour (groupTextOff);
    for (auto* b : { &automixX, &automixY })
    {
        GroupAssign::colour (*b, off, textOff, juce::Colour (ControlArtwork::accent), juce::Colour (groupTextOn));
        b->addListener (this);
        addChildComponent (*b);
    }
    for (int k = 0; k < numGroups; ++k)
    {
        GroupAssign::colour (dcaButtons[k], off, textOff, juce::Colour (ControlArtwork::accent), juce::Colour (groupTextOn));
        dcaButtons[k].addListener (this);
        addChildComponent (dcaButtons[k]);
        muteButtons[k].setButtonText (juce::String (k + 1));
        muteButtons[k].addListener (this);
        addChildComponent (muteButtons[k]);
    }

    addChildComponent (weightScale);   // under the fader
    addChildComponent (weightFader);
    styleBox (weightBox);
    addChildComponent (weightBox);
    addChildComponent (reductionMeter);

    // The pointers stay valid for the page's whole life because the buttons are members;
    // GroupAssign reads and clicks through this set.
    groupButtons.automix[0] = &automixX;
    groupButtons.automix[1] = &automixY;
    for (int k = 0; k < numGroups; ++k)
    {
        groupButtons.dca[k] = &dcaButtons[k];
        groupButtons.mute[k] = &muteButtons[k];
    }
    // paint fills the whole area with the background first, so nothing behind the page needs
    // drawing.
    setOpaque (true);
}

ChannelOutput::~ChannelOutput()
{
    // Each listener added in the constructor is removed here.
    for (auto* b : { &automixX, &automixY })
        b->removeListener (this);
    for (int k = 0; k < numGroups; ++k)
    {
        dcaButtons[k].removeListener (this);
        muteButtons[k].removeListener (this);
    }
}

Cchannel* ChannelOutput::channel() const noexcept
{
    auto* r = getMixerRoot();
    // Null when there is no root or the index is outside 0 ... numStrips-1; every caller treats
    // null as nothing to show.
    return r != nullptr && index >= 0 && index < Cchannel::numStrips ? r->strips[index] : nullptr;
}

//==============================================================================
void ChannelOutput::setChannel (int newIndex)
{
    // The index is stored before the check, so a later handleChange also sees the new index.
    index = newIndex;
    auto* ch = channel();
    if (ch == nullptr)
    {
        setVisible (false);
        return;
    }
    setVisible (true);
    inputField.setChannel (index);
    outputField.setChannel (index);

    // The main bus and effect sends have no assignment; a null parameter unbinds the button and
    // hides it.
    const bool assign = ! isMain() && ! isFxSend() && ch->mix->lr != nullptr;
    mainAssign.setParam (assign ? ch->mix->lr : nullptr);
    mainAssign.setVisible (assign);

    // The main bus keeps its pan parameter here and paint captions it "Balance"; effect sends get
    // no pan.
    const bool pan = ! isFxSend() && ch->mix->pan != nullptr;
    LinearBar::bindPan (panBar, pan ? ch->mix->pan : nullptr);
    panBox.setParam (pan ? ch->mix->pan : nullptr);
    panBar.setVisible (pan);
    panBox.setVisible (pan);

    // Only inputs that have an automix section get weight and reduction controls; other kinds
    // unbind the weight.
    const bool automix = isInput() && ch->automix != nullptr;
    automixX.setVisible (automix);
    automixY.setVisible (automix);
    weightFader.setParam (automix ? ch->automix->weight : nullptr);
    weightBox.setParam (automix ? ch->automix->weight : nullptr);
    for (juce::Component* c : { (juce::Component*) &weightFader, (juce::Component*) &weightBox,
                                (juce::Component*) &weightScale, (juce::Component*) &reductionMeter })
        c->setVisible (automix);
    // Drops the previous channel's reduction so that it does not stay shown on the new channel.
    reductionMeter.resetToFloor();

    for (int k = 0; k < numGroups; ++k)
    {
        dcaButtons[k].setVisible (hasGroups());
        muteButtons[k].setVisible (hasGroups());
    }
    refreshGroups();
    // Posts the current group records so that the buttons follow them through the usual record
    // path.
    GroupAssign::postRecords (*ch, automix, hasGroups());

    repaint();
}

void ChannelOutput::refreshGroups()
{
    if (auto* ch = channel())
        GroupAssign::show (*ch, groupButtons);
}

//==============================================================================
void ChannelOutput::buttonClicked (juce::Button* button)
{
    auto* ch = channel();
    // Clicks on any other button, or clicks that GroupAssign::click does not take, change nothing
    // here.
    if (ch == nullptr || ! GroupAssign::click (*ch, groupButtons, button))
        return;
    // The buttons show the parameters, not the clicks, until the records come.
    refreshGroups();
}

//==============================================================================
bool ChannelOutput::isAutomixActive() const
{
    auto* ch = channel();
    auto* r = getMixerRoot();
    if (! isInput() || ch == nullptr || ch->automix == nullptr || r == nullptr)
        return false;
    // Step 1 is group X and step 2 is group Y; any other step is never active. For example, group
    // 2 with amixEnableY at step 1 gives true.
    const int group = ch->automix->group->getStep();
    return (group == 1 && isOn (r->config->amixEnableX)) || (group == 2 && isOn (r->config->amixEnableY));
}

void ChannelOutput::feedReduction (const ChangeRecord& record)
{
    if (! isInput())
        return;
    // The record carries one 16-bit value per channel, so input 5 reads element 5.
    if (isAutomixActive())
        reductionMeter.setValue (static_cast<const int16_t*> (record.pointer)[index], 0);
    else if (reductionMeter.getStoredValue (0) != reductionMeter.getFloor())
        reductionMeter.resetToFloor();
}

void ChannelOutput::handleChange (const ChangeRecord& record)
{
    auto* ch = channel();
    if (ch == nullptr || record.pointer == nullptr)
        return;

    if (record.code == 'M')
    {
        // Meters are skipped while the page is hidden, but change records below are still handled,
        // so the controls stay current behind other tabs.
        if (! isVisible())
            return;
        if (record.index == MeterStream::channel)
        {
            inputField.handleChange (record);
            outputField.handleChange (record);
        }
        else if (record.index == MeterStream::automix)
        {
            feedReduction (record);
        }
        return;
    }
    // Tick records and any other codes are ignored.
    if (record.code != 'N')
        return;

    const void* p = record.pointer;
    // The input field takes every change record; the output field gets only meter records here.
    inputField.handleChange (record);

    // p is never null here, so an unbound control, whose getParam is null, never matches.
    if (p == mainAssign.getParam())
        mainAssign.update();
    if (p == panBar.getParam())
    {
        panBar.update();
        panBox.update();
    }
    if (p == weightFader.getParam())
    {
        weightFader.update();
        weightBox.update();
    }

    // Changes to the automix group, the DCA group or the mute group all redraw the group buttons.
    if ((isInput() && ch->automix != nullptr && p == ch->automix->group)
        || (hasGroups() && ch->grp != nullptr && ch->grp->dca != nullptr && (p == ch->grp->dca || p == ch->grp->mute)))
        refreshGroups();

    // channel() returned non-null above, and that needs a root, so the dereference has a root to
    // use.
    auto& r = *getMixerRoot();
    // A DCA's colour change recolours the DCA buttons, whichever DCA the channel is in.
    for (auto* d : r.dcas)
        if (p == d->config->color)
            refreshGroups();

    // Leaving the group or disabling it drops the reduction at once, even
    // before (or without) the next automix meter record.
    const bool automixChange = p == r.config->amixEnableX || p == r.config->amixEnableY
                               || (isInput() && ch->automix != nullptr && p == ch->automix->group);
    if (automixChange && ! isAutomixActive())
        reductionMeter.resetToFloor();
}

//==============================================================================
namespace
{
    /** The captions of a channel kind and where they go. */
    std::vector<Caption> captionsFor (bool input, bool fxSend, bool main)
    {
        // Effect sends drop "Main Output", the main bus drops the DCA and Mute captions, and only
        // inputs add the automix captions. For an effect send this yields five captions: "Group
        // Assignments", "DCA", "Mute" and two "Group".
        std::vector<Caption> list;
        if (! fxSend)
            list.push_back ({ "Main Output", 206, 16, 122, 18, true, true });
        list.push_back ({ "Group Assignments", 546, 16, 140, 18, true, true });
        if (! main)
        {
            list.push_back ({ "DCA", 452, 70, 60, 18, true, true });
            list.push_back ({ "Mute", 522, 70, 60, 18, true, true });
            list.push_back ({ "Group", 452, 84, 60, 18, true, true });
            list.push_back ({ "Group", 522, 84, 60, 18, true, true });
        }
        if (input)
            list.push_back ({ "Auto Mix", 662, 70, 80, 18, true, true });
        if (main)
            list.push_back ({ "Balance", 236, 124, 100, 18, false, false });
        else if (! fxSend)
        {
            list.push_back ({ "Main Stereo", 232, 56, 120, 18, false, false });
            list.push_back ({ "Panorama", 236, 124, 100, 18, false, false });
        }
        if (input)
        {
            list.push_back ({ "Assign", 662, 98, 80, 18, false, true });
            list.push_back ({ "Weight", 650, 274, 60, 18, false, false });
            list.push_back ({ "GR", 728, 274, 40, 18, false, false });
        }
        return list;
    }
}

juce::StringArray ChannelOutput::captions() const
{
    juce::StringArray texts;
    // Uses the same list and order as paint.
    for (const auto& c : captionsFor (isInput(), isFxSend(), isMain()))
        texts.add (c.text);
    return texts;
}

void ChannelOutput::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (background));
    const int h = getHeight();
    g.setColour (juce::Colour (panel));
    // The left panel holds the main-output section, which effect sends lack; the group panel is
    // always drawn.
    if (! isFxSend())
        g.fillRect (82, 3, 354, h - 6);
    g.fillRect (440, 3, 354, h - 6);

    g.setColour (juce::Colour (labelColour));
    for (const auto& c : captionsFor (isInput(), isFxSend(), isMain()))
    {
        // The bold or plain weight is set per caption, because titles and labels mix in one list.
        g.setFont (juce::Font ("Arial", 14.0f, c.bold ? juce::Font::bold : juce::Font::plain));
        g.drawText (c.text, c.x, c.y, c.w, c.h,
                    c.centred ? juce::Justification::centred : juce::Justification::centredLeft, false);
    }
}

void ChannelOutput::resized()
{
    const int h = getHeight();
    // The side fields take the left and right edges, and the two panels sit between them.
    inputField.setBounds (1, 1, ChannelInputField::fieldWidth, h - 2);
    outputField.setBounds (801, 1, ChannelOutputField::fieldWidth, h - 2);

    mainAssign.setBounds (250, 78, 24, 24);
    panBox.setBounds (240, 150, 43, 19);
    panBar.setBounds (154, 174, 215, 60);
    automixX.setBounds (656, 110, 24, 24);
    automixY.setBounds (724, 110, 24, 24);
    for (int k = 0; k < numGroups; ++k)
    {
        // Rows are 34 px apart, so group 4 (k = 3) sits at y = 212.
        dcaButtons[k].setBounds (470, 110 + 34 * k, 24, 24);
        muteButtons[k].setBounds (540, 110 + 34 * k, 24, 24);
    }
    weightFader.setBounds (652, 160, 32, 114);
    weightScale.setBounds (652, 164, 47, 106);
    weightBox.setBounds (642, 144, 62, 17);
    reductionMeter.setBounds (720, 168, 42, 102);
}
