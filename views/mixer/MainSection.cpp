/*
 * Builds the console's control panel: window and file buttons, snapshot navigation, recorder
 * transport, automix and mute group toggles, the bus, effect-send, main and DCA select buttons,
 * effect hot spots, and a master strip with its EQ and dynamics views. The selected button index,
 * busMaster, decides which channel the master strip and views show and which meter values reach
 * them. It is kept in step with local/busmaster in both directions. Clicks become owner requests,
 * parameter writes or prompts. handleChange sorts incoming records by node kind to refresh labels,
 * toggles, the recorder display and the snapshot name.
 */
#include "views/mixer/MainSection.h"

#include "views/mixer/FaderSection.h"
#include "views/mixer/MainSectionIcons.h"
#include "views/mixer/NameField.h"
#include "views/mixer/TapeButtons.h"
#include "app/controls/EffectPictures.h"
#include "app/controls/TreeText.h"
#include "link/Prompter.h"
#include "model/Cchannel.h"
#include "model/Cfxunit.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Csnapshot.h"
#include "model/LinkStatus.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/TapeTransport.h"

namespace
{
    constexpr juce::uint32 accent = 0xff42f2e8;
    constexpr juce::uint32 panelColour = 0xff2f2f2f;
    constexpr juce::uint32 darkColour = 0xff111111;
    constexpr juce::uint32 captionColour = 0xffaaaaaa;
    constexpr int firstBusChannel = 21;
    constexpr int firstFxSendChannel = 27;
    constexpr int mainChannel = 31;
    constexpr int numBusLabels = 10;   // buses 1-6 and effect sends 1-4 carry names

    // Window indices of the window registry.
    enum Window { setupWindow = 1, routingWindow = 2, scenesWindow = 3, recorderWindow = 4,
                  dcasWindow = 7, user1Window = 8, user2Window = 9, firstFxWindow = 10 };

    Croot& root() { return *getMixerRoot(); }
    Clocal& local() { return *getLocalRoot(); }
    // A parameter counts as on only when it exists and its step is exactly 1.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() == 1; }

    void makeTransparent (juce::Button& b)
    {
        // Clears the text and makes the fill and off-text colours transparent, so only what lies
        // beneath the button shows.
        b.setButtonText ({});
        for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId, juce::TextButton::textColourOffId })
            b.setColour (id, juce::Colours::transparentBlack);
    }

    juce::Font arial (float height, bool bold)
    {
        return juce::Font ("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
    }

    // Strip records carry the channel number in their index field.
    int channelOfRecord (const ChangeRecord& record) { return (int) record.index; }
}

//==============================================================================
juce::String MainSection::defaultBusLabel (int i)
{
    // Examples: 0 gives "Bus 1", 5 gives "Bus 6" and 7 gives "FX 2".
    return i < 6 ? "Bus " + juce::String (i + 1) : "FX " + juce::String (i - 5);
}

juce::String MainSection::initialSelectLabel (int i)
{
    // Unlike defaultBusLabel, the bus labels here have no space ("Bus1"). The buttons after
    // mainBusMaster read 1, 2 and so on, from i - mainBusMaster.
    if (i < 6)
        return "Bus" + juce::String (i + 1);
    if (i < mainBusMaster)
        return "FX " + juce::String (i - 5);
    if (i == mainBusMaster)
        return "Main LR";
    return juce::String (i - mainBusMaster);
}

// The master strip starts on mainChannel with the fader section passed in; setBusMaster later
// rebinds it to the shown channel.
MainSection::MainSection (Owner& o, FaderSection& page)
    : owner (o), mixerPage (page), masterStrip (mainChannel, &page)
{
    setName ("MainSection");
    using I = MainSectionIcons::Icon;
    using T = MainSectionIcons::Transport;

    const auto iconButton = [this] (iButton& b, I icon, bool togglesState)
    {
        b.setImages (MainSectionIcons::icon (icon, false), MainSectionIcons::icon (icon, true));
        b.setClickingTogglesState (togglesState);
        b.addListener (this);
        addAndMakeVisible (b);
    };
    const I files[numFileButtons] = { I::save, I::load, I::copy, I::paste };
    for (int k = 0; k < numFileButtons; ++k)
        iconButton (fileButtons[k], files[k], false);

    const T nav[3] = { T::previous, T::next, T::go };
    for (int k = 0; k < 3; ++k)
    {
        snapNav[k].setImages (MainSectionIcons::transport (nav[k], false), MainSectionIcons::transport (nav[k], true));
        snapNav[k].addListener (this);
        // The snapshot and transport buttons are added hidden. resized() shows them only when
        // connected, and the transport buttons only on recorder models.
        addChildComponent (snapNav[k]);
    }
    const T deck[5] = { T::stop, T::play, T::previous, T::next, T::record };
    // Previous and next light up with the rewind and fast-forward pictures, while stop, play and
    // record use the same picture in both states.
    const T deckOn[5] = { T::stop, T::play, T::rewind, T::fastForward, T::record };
    for (int k = 0; k < 5; ++k)
    {
        transport[k].setImages (MainSectionIcons::transport (deck[k], false), MainSectionIcons::transport (deckOn[k], true));
        transport[k].addListener (this);
        addChildComponent (transport[k]);
    }

    iconButton (inOutButton, I::inOut, true);
    iconButton (setupButton, I::setup, true);
    iconButton (snapshotButton, I::snapshot, true);
    iconButton (utilityButton, I::utility, false);
    iconButton (recorderButton, I::recorder, true);
    iconButton (resizeButton, I::resize, false);
    // Kept hidden until resized() finds a connection; the recorder button also needs model index 2
    // or 3.
    snapshotButton.setVisible (false);
    recorderButton.setVisible (false);

    clearSolo.setButtonText ("Clr Solo");
    clearSolo.setColour (juce::TextButton::textColourOffId, juce::Colour (captionColour));
    clearSolo.addListener (this);
    addAndMakeVisible (clearSolo);

    // Shows the navigator's snapshot, never the save name "/-snap/name".
    snapshotName.setReadOnly (true);
    snapshotName.setCaretVisible (false);
    addChildComponent (snapshotName);
    snapshotNumber.setFont (arial (16.0f, false));
    snapshotNumber.setJustificationType (juce::Justification::centred);
    snapshotNumber.setColour (juce::Label::textColourId, juce::Colour (0xffededed));
    snapshotNumber.setText ("1", juce::dontSendNotification);
    addChildComponent (snapshotNumber);
    recorderFile.setReadOnly (true);
    addChildComponent (recorderFile);
    recorderProgress.setSliderStyle (juce::Slider::LinearBar);
    recorderProgress.setPopupDisplayEnabled (false, false, nullptr);
    recorderProgress.setValue (0.0, juce::dontSendNotification);
    addChildComponent (recorderProgress);

    for (int k = 0; k < 4; ++k)
    {
        // Hot spot k stands for effect unit k; see clickFxHotSpot.
        fxHotSpots[k].onClick = [this, k] { clickFxHotSpot (k); };
        addAndMakeVisible (fxHotSpots[k]);
    }

    for (int i = 0; i < numSelectButtons; ++i)
    {
        auto& b = selectButtons[i];
        b.setButtonText (initialSelectLabel (i));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (accent));
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (darkColour));
        b.addListener (this);
        addAndMakeVisible (b);
    }
    for (int k = 0; k < 4; ++k)
    {
        auto& b = muteGroupButtons[k];
        b.setButtonText (juce::String (k + 1));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff4243));
        // These buttons are bound to parameters and have no listener here. handleChange calls
        // update() on them when their parameter changes.
        b.setParam (root().config->mute[k]);
        addAndMakeVisible (b);
    }
    Cparam* enables[2] = { root().config->amixEnableX, root().config->amixEnableY };
    Cparam* locks[2] = { root().config->amixLockX, root().config->amixLockY };
    for (int k = 0; k < 2; ++k)
    {
        auto& b = automixEnable[k];
        b.setButtonText (k == 0 ? "X" : "Y");
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (accent));
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (darkColour));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffededed));
        b.setParam (enables[k]);
        addAndMakeVisible (b);
        automixLock[k].setParam (locks[k]);
        addAndMakeVisible (automixLock[k]);
    }

    masterViews.onSelect = [this] (bool eq) { selectFromHotSpot (eq); };
    addAndMakeVisible (masterViews);

    addAndMakeVisible (masterStrip);

    // Main is lit first. setBusMaster then reads local/busmaster and the loop below lights the
    // button it chose, so the stored selection wins.
    selectButtons[mainBusMaster].setToggleState (true, juce::dontSendNotification);
    setSize (sectionWidth, sectionHeight);
    // constructed is still false here, so this first call never subscribes or unsubscribes the DCA
    // meter stream.
    setBusMaster (local().busmaster->getStep());
    for (int i = 0; i < numSelectButtons; ++i)
        selectButtons[i].setToggleState (i == busMaster, juce::dontSendNotification);
    constructed = true;
}

MainSection::~MainSection()
{
    // Removes the listener from every button registered in the constructor, including the hidden
    // ones.
    for (auto* b : { &inOutButton, &setupButton, &snapshotButton, &utilityButton, &recorderButton, &resizeButton })
        b->removeListener (this);
    for (auto& b : fileButtons) b.removeListener (this);
    for (auto& b : snapNav) b.removeListener (this);
    for (auto& b : transport) b.removeListener (this);
    for (auto& b : selectButtons) b.removeListener (this);
    clearSolo.removeListener (this);
}

//==============================================================================
bool MainSection::showsViews() const noexcept
{
    const int d = shownChannel();
    // The views are hidden for DCA selections and whenever the shown channel is an effect send,
    // channels 27 to 30.
    return busMaster < firstDcaMaster && ! (d >= firstFxSendChannel && d < mainChannel);
}

void MainSection::setBusMaster (int b)
{
    // Clamped to a valid button, e.g. 99 becomes the last index. busMaster is set before the write
    // below, so a busmaster record that comes back finds equal values in handleLocal and stops
    // there.
    busMaster = juce::jlimit (0, numSelectButtons - 1, b);
    if (local().busmaster->getStep() != busMaster)
        local().busmaster->setStep (busMaster);
    const int d = shownChannel();

    masterViews.setChannel (showsViews() ? d : -1);

    masterStrip.setChannel (d);
    // The strip is repositioned here as well as in resized().
    masterStrip.setBounds (getWidth() - ChannelStrip::stripWidth, 342, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
    repaint();

    // DCA levels: the section's strip needs stream 8, which the DCAs and User windows share.
    // Dropped only when this section asked for it: the records of the
    // master's own EQ and configuration come here too, and each would
    // otherwise send an unsubscription.
    if (constructed && d >= Cdca::firstIndex)
    {
        owner.subscribeMeters (MeterStream::dca, true);
        dcaMeters = true;
    }
    else if (constructed && dcaMeters)
    {
        dcaMeters = false;
        if (! owner.isWindowOpen (dcasWindow) && ! owner.isWindowOpen (user1Window) && ! owner.isWindowOpen (user2Window))
            owner.subscribeMeters (MeterStream::dca, false);
    }

    // Clears the meter display left over from the previously shown channel.
    masterStrip.getFader().resetMeters();
}

//==============================================================================
void MainSection::buttonClicked (juce::Button* button)
{
    // Dispatch ends at the first matching button. snapNav[2] is Go, and the utility and resize
    // buttons open their selectors at their own bounds.
    if (button == &clearSolo)
        return clickClearSolo();
    for (int i = 0; i < numSelectButtons; ++i)
        if (button == &selectButtons[i])
            return clickSelect (i);
    for (int k = 0; k < numFileButtons; ++k)
        if (button == &fileButtons[k])
            return clickFileButton (k);
    for (int k = 0; k < 2; ++k)
        if (button == &snapNav[k])
            return stepSnapshot (k == 0 ? -1 : 1);
    if (button == &snapNav[2])
        return loadSnapshot();
    for (int k = 0; k < 5; ++k)
        if (button == &transport[k])
            return requestTransport (k);
    for (auto* b : { &inOutButton, &setupButton, &snapshotButton, &recorderButton })
        if (button == b)
            return clickWindowButton (*b);
    if (button == &utilityButton)
        owner.showUtilitySelector (utilityButton.getBounds());
    else if (button == &resizeButton)
        owner.showGuiScaleSelector (resizeButton.getBounds());
}

void MainSection::clickWindowButton (iButton& button)
{
    // These buttons toggle on click, so their state already holds the requested visibility.
    const bool show = button.getToggleState();
    if (&button == &setupButton)
        owner.openWindow (setupWindow, show);
    else if (&button == &inOutButton)
        owner.openWindow (routingWindow, show);
    else if (! isMixerConnected())
    {
        // Offline, the snapshot and recorder buttons are switched back off. Only the snapshot
        // button warns; the recorder stays silent.
        button.setToggleState (false, juce::dontSendNotification);
        if (&button == &snapshotButton)
        {
            PromptQuestion q;
            q.icon = PromptQuestion::Icon::warning;
            q.title = "Snapshot control not available!";
            q.message = "Go online...";
            q.buttons = { "OK" };
            askUser (q, [] (int) {});
        }
    }
    else
    {
        owner.openWindow (&button == &snapshotButton ? scenesWindow : recorderWindow, show);
    }
}

bool MainSection::hasRecorder() const noexcept
{
    // The recorder needs a connected mixer of model index 2 or 3, the same test that paint() and
    // resized() make.
    return isMixerConnected() && (currentModelIndex() == 2 || currentModelIndex() == 3);
}

void MainSection::requestWindow (int windowIndex, bool show)
{
    iButton* button = nullptr;
    switch (windowIndex)
    {
        case setupWindow:    button = &setupButton; break;
        case routingWindow:  button = &inOutButton; break;
        case scenesWindow:   button = &snapshotButton; break;
        case recorderWindow: button = &recorderButton; break;
        // Only the four panel windows have buttons here; any other index is ignored.
        default: return;
    }
    // The button is set first so clickWindowButton reads it as the requested state.
    button->setToggleState (show, juce::dontSendNotification);
    // Opening goes through clickWindowButton and its connection checks. A recorder request on a
    // model without one is refused by turning the button back off.
    if (! show)
        owner.openWindow (windowIndex, false);   // closing needs no guard
    else if (windowIndex != recorderWindow || hasRecorder())
        clickWindowButton (*button);
    else
        button->setToggleState (false, juce::dontSendNotification);
}

//==============================================================================
void MainSection::stepSnapshot (int delta)
{
    // Only the navigator number changes here; nothing is loaded until Go.
    local().scenes->number->nudge (delta);
    showSnapshot();
}

void MainSection::showSnapshot()
{
    // The navigator number is 1-based, so number 1 is index 0. An out-of-range number keeps the
    // old name on screen but still stores the index, which loadSnapshot checks again.
    snapIndex = local().scenes->number->getStep() - 1;
    if (snapIndex < 0 || snapIndex >= Csnapshot::numSnapshots)
        return;

    // The snapshot the mixer reports as current is drawn in the accent colour, others in
    // 0xffededed.
    const bool current = snapIndex + 1 == root().snapshot->currentIndex->getStep();
    snapshotName.applyColourToAllText (juce::Colour (current ? accent : 0xffedededu));
    snapshotName.setColour (juce::TextEditor::textColourId, juce::Colour (current ? accent : 0xffedededu));
    snapshotName.setText (juce::String (root().snapshot->items[snapIndex]->name->getString()), false);
}

void MainSection::loadSnapshot()
{
    if (snapIndex < 0 || snapIndex >= Csnapshot::numSnapshots)
        return;
    const juce::String name (root().snapshot->items[snapIndex]->name->getString());
    // Empty slots are never offered for loading.
    if (name.isEmpty())
        return;

    PromptQuestion q;
    q.icon = PromptQuestion::Icon::question;
    q.title = "Load snapshot: ";
    q.message = juce::String (snapIndex + 1) + ": " + name;
    q.buttons = { "Ok", "Cancel" };
    // The snapshot asked about is loaded, whatever the navigator shows by the answer.
    const int asked = snapIndex + 1;
    // Loads only on the first answer (Ok), only while still connected and only while no load is
    // pending (step 0). The write sets the load parameter to the 1-based snapshot number.
    askUser (q, [asked] (int answer)
    {
        auto* load = root().snapshot->load;
        if (answer == 0 && isMixerConnected() && load->getStep() == 0)
            load->setStep (asked);
    });
}

//==============================================================================
void MainSection::requestTransport (int request)
{
    auto& state = *root().state;
    // The request index follows button order: stop, play, previous, next, record. apply gives the
    // new state and any file step, and the file step is applied before the state is written.
    const auto outcome = TapeTransport::apply (state.tape->state->getStep(), request);
    if (outcome.fileStep != 0)
        files.step (state, outcome.fileStep);
    state.tape->state->setStep (outcome.state);
    // The buttons are redrawn from the state read back, not from outcome.state.
    setTapeState (state.tape->state->getStep());
}

void MainSection::setTapeState (int s)
{
    TapeButtons::show (transport, s);
    // resized() then re-applies bounds and recorder visibility to the transport buttons.
    resized();
}

void MainSection::clickFileButton (int k)
{
    switch (k)
    {
        case saveButton:
            // Saving disarms any pending paste and turns off its button before the save selector
            // opens.
            owner.disarmPaste();
            fileButtons[pasteButton].setToggleState (false, juce::dontSendNotification);
            owner.showPresetSelector (saveButton);
            break;
        case loadButton:
            owner.showPresetSelector (loadButton);
            break;
        case copyButton:
            owner.copyStrip();
            // The paste button lights up only if the copy left the paste armed.
            fileButtons[pasteButton].setToggleState (owner.isPasteArmed(), juce::dontSendNotification);
            break;
        case pasteButton:
            // The copy state decides: any other write of the buffer disarmed it.
            fileButtons[pasteButton].setToggleState (owner.isPasteArmed(), juce::dontSendNotification);
            if (owner.isPasteArmed())
                owner.showPasteSelector();
            break;
        default:
            break;
    }
}

void MainSection::clickClearSolo()
{
    // Offline, every local solo switch is set to 0 instead.
    if (isMixerConnected())
    {
        // One datagram per press; the queue sets the one-shot back to 0 after sending.
        root().action->clearsolo->setStep (1);
        return;
    }
    for (auto* s : root().state->soloSwitches)
        s->setStep (0);
}

void MainSection::clickSelect (int i)
{
    setBusMaster (i);
    for (int k = 0; k < numSelectButtons; ++k)
        selectButtons[k].setToggleState (k == i, juce::dontSendNotification);
    // A bus, send or main choice moves the channel selection only when it already sits on channel
    // 21 or above. For example, choosing button 2 with channel 25 selected selects channel 23. DCA
    // choices never move it.
    if (i <= mainBusMaster && local().chan->selidx->getStep() >= firstBusChannel)
        local().chan->selidx->setStep (i + firstBusChannel);
}

void MainSection::selectFromHotSpot (bool eq)
{
    mixerPage.selectTab (eq ? FaderSection::eqTab : FaderSection::compTab);
    // A click on the views' EQ or dynamics part opens that tab and selects the master's channel.
    local().chan->selidx->setStep (shownChannel());
}

void MainSection::clickFxHotSpot (int k)
{
    // An edit click opens the FX tab instead of toggling the unit's window.
    if (fxHotSpots[k].wasEditClick())
    {
        mixerPage.selectTab (FaderSection::fxTab);
        return;
    }
    // Otherwise effect window 10 + k is toggled between open and closed.
    owner.openWindow (firstFxWindow + k, ! owner.isWindowOpen (firstFxWindow + k));
}

//==============================================================================
void MainSection::handleChange (const ChangeRecord& record)
{
    if (record.code == 'M')
        return showMeters (record);
    if (record.code != 'N' || record.pointer == nullptr)
        return;

    const void* p = record.pointer;
    const int kind = record.kind;
    // Marks records that concern the channel the master strip currently shows.
    const bool ofMaster = channelOfRecord (record) == shownChannel();
    // The strip and the views get every change record before the kind-specific handling below.
    masterStrip.handleChange (record);
    masterViews.handleChange (record);

    if (p == local().chan->selidx)
        repaint();
    // A configuration change on the shown channel re-runs setBusMaster, which rebinds the strip
    // and views to it.
    if (kind == NodeKind::stripConfig && ofMaster)
        setBusMaster (busMaster);

    switch (kind)
    {
        case NodeKind::local: handleLocal (p); break;
        case NodeKind::localPrefs: handlePrefs (p); break;
        case NodeKind::stripConfig:
        {
            const int c = channelOfRecord (record);
            // Only the bus and effect-send channels, 21 to 30, have select labels or painted
            // colour bars.
            if (c >= firstBusChannel && c < mainChannel)
            {
                auto* ch = root().strips[c];
                if (p == ch->config->name)
                    refreshSelectLabel (c);
                else if (p == ch->config->color)
                    repaint();
            }
            break;
        }
        case NodeKind::fxUnit: repaint(); break;
        case NodeKind::muteGroups:
            for (auto& b : muteGroupButtons)
                if (p == b.getParam())
                    b.update();
            break;
        case NodeKind::linkPairs:
            // These are the first channels of the bus pairs, whose link icons paint() draws.
            if (record.index == 21 || record.index == 23 || record.index == 25)
                repaint();
            break;
        case NodeKind::tape:
        {
            auto& tape = *root().state->tape;
            if (p == tape.file)
            {
                const auto title = TapeTransport::fileTitle (tape.file->getString());
                // The file label stays blank while usbmounted is off.
                recorderFile.setText (isOn (root().state->usbmounted) ? TreeText::toDisplay (title.c_str()) : juce::String(), false);
            }
            else if (p == tape.etime)
            {
                recorderProgress.setValue (tape.etime->getValue(), juce::dontSendNotification);
            }
            else if (p == tape.state)
            {
                setTapeState (tape.state->getStep());
            }
            else if (p == tape.rtime)
            {
                const double rtime = tape.rtime->getValue(), etime = tape.etime->getValue();
                // A negative remaining time fixes the range at 0 to 216000. Otherwise the range is
                // elapsed plus remaining, e.g. 30 and 90 give 0 to 120. Totals under 1 leave the
                // range as it was.
                if (rtime < 0)
                    recorderProgress.setRange (0.0, 216000.0, 1.0);
                else if (etime + rtime >= 1.0)
                    recorderProgress.setRange (0.0, etime + rtime, 1.0);
            }
            break;
        }
        case NodeKind::soloSwitches: refreshClearSolo(); break;
        case NodeKind::automixGroups:
            for (int k = 0; k < 2; ++k)
            {
                if (p == automixEnable[k].getParam()) automixEnable[k].update();
                if (p == automixLock[k].getParam()) automixLock[k].update();
            }
            break;
        case NodeKind::snapshot:
            // The navigator jumps to the snapshot the mixer reports as current, and every snapshot
            // record then refreshes the shown name.
            if (p == root().snapshot->currentIndex)
                local().scenes->number->setStep (root().snapshot->currentIndex->getStep());
            showSnapshot();
            break;
        case NodeKind::status:
            // Redrawn, never sent.
            if (p == root().state->usbmounted)
                postReceived (root().state->tape->file);
            break;
        case NodeKind::usbDirectory:
            // A new listing: Next starts again from its first file.
            if (p == root().state->usbPath)
                files.listingChanged (*root().state);
            break;
        default:
            break;
    }
}

void MainSection::handleLocal (const void* p)
{
    auto& l = local();
    if (p == l.busmaster)
    {
        // Acts only when the stored value differs, so the write that setBusMaster itself makes is
        // ignored.
        if (l.busmaster->getStep() != busMaster)
        {
            setBusMaster (l.busmaster->getStep());
            for (int k = 0; k < numSelectButtons; ++k)
                selectButtons[k].setToggleState (k == busMaster, juce::dontSendNotification);
        }
    }
    else if (p == l.setup->network->status)
    {
        // The connected mixer's model is remembered as the chosen one.
        auto* xmodel = root().localprefs->xmodel;
        if (isMixerConnected() && xmodel->getStep() != currentModelIndex())
            xmodel->setStep (currentModelIndex());
        // The routing pages are rebuilt only when the connected model differs from the one they
        // were last built for.
        if (isMixerConnected() && modelIndex != currentModelIndex())
        {
            modelIndex = currentModelIndex();
            owner.rebuildRoutingPages();
        }
        // The connection state decides which snapshot and recorder controls resized() shows and
        // what paint() draws.
        resized();
        repaint();
    }
    else if (p == l.scenes->number)
    {
        // The number label follows the navigator's parameter in its formatted form.
        snapshotNumber.setText (TreeText::formatParam (*l.scenes->number), juce::dontSendNotification);
    }
    else if (p == l.setup->closewindows && l.setup->closewindows->getStep() != 0)
    {
        // closewindows is a one-shot: it is reset first, then all windows close, the scale returns
        // to 1.0 and the main window is centred.
        l.setup->closewindows->setStep (0);
        owner.closeAllWindows (true);
        root().localprefs->guiscale->setValue (1.0f);
        owner.centreMainWindow();
    }
}

void MainSection::handlePrefs (const void* p)
{
    auto& prefs = *root().localprefs;
    if (p == prefs.xmodel)
    {
        // Offline the chosen model is the link's model at once (see the dispatch).
        if (currentModelIndex() != modelIndex)
        {
            modelIndex = currentModelIndex();
            owner.rebuildRoutingPages();
            resized();
        }
    }
    else if (p == prefs.busnames)
    {
        // Labels refresh through their own records, which are not sent.
        for (int c = firstBusChannel; c < mainChannel; ++c)
            postReceived (root().strips[c]->config->name);
    }
    else if (p == prefs.guiscale)
    {
        const float scale = prefs.guiscale->getValue();
        owner.applyGuiScale (scale);
        // The resize button stays lit while any scale other than 1.0 is in force.
        resizeButton.setToggleState (scale != 1.0f, juce::dontSendNotification);
    }
    else
    {
        // Window state entries 1 to 4 belong to the setup, routing, scenes and recorder windows in
        // that order, matching this array.
        iButton* windowButtons[] = { &setupButton, &inOutButton, &snapshotButton, &recorderButton };
        for (int k = 0; k < 4; ++k)
            if (p == prefs.windowState[setupWindow + k]->actpage)
                windowButtons[k]->setToggleState (prefs.windowState[setupWindow + k]->actpage->getStep() == 1, juce::dontSendNotification);
        // The effect hot spots stay invisible; their state says which effect window is open.
        for (int k = 0; k < 4; ++k)
            if (p == prefs.windowState[firstFxWindow + k]->actpage)
                fxHotSpots[k].setToggleState (prefs.windowState[firstFxWindow + k]->actpage->getStep() == 1, juce::dontSendNotification);
    }
}

void MainSection::refreshSelectLabel (int channel)
{
    const int i = channel - firstBusChannel;
    if (i < 0 || i >= numBusLabels)
        return;
    // For example, channel 23 is label index 2. With busnames on and a non-empty name, the name is
    // shown; otherwise the label is "Bus 3".
    const auto name = TreeText::formatParam (*root().strips[channel]->config->name);
    const bool useName = root().localprefs->busnames->getStep() != 0 && name.isNotEmpty();
    selectButtons[i].setButtonText (useName ? name : defaultBusLabel (i));
}

void MainSection::refreshClearSolo()
{
    bool any = false;
    for (auto* s : root().state->soloSwitches)
        any = any || s->getStep() != 0;
    clearSolo.setToggleState (any, juce::dontSendNotification);
}

void MainSection::showMeters (const ChangeRecord& record)
{
    const auto* v = static_cast<const int16_t*> (record.pointer);
    if (v == nullptr)
        return;
    auto& fader = masterStrip.getFader();
    if (record.index == MeterStream::mix && busMaster <= mainBusMaster)
    {
        // Bus and main levels start at value 26, e.g. bus 3 (busMaster 2) reads v[28]. The main
        // master also feeds v[37] to its second meter.
        fader.setLevel (0, v[busMaster + 26]);
        if (busMaster == mainBusMaster)
            fader.setLevel (1, v[37]);
    }
    else if (record.index == MeterStream::dca && busMaster >= firstDcaMaster)
    {
        // Each DCA master reads its own value of the DCA stream, counted from firstDcaMaster.
        fader.setLevel (0, v[busMaster - firstDcaMaster]);
    }
    else if (record.index == MeterStream::dynamics)
    {
        // Reduction for buses is read from v[32] on and for the main from v[38]. Effect sends and
        // DCAs get none.
        if (busMaster < 6)
            masterViews.setReduction (v[busMaster + 32]);
        else if (busMaster == mainBusMaster)
            masterViews.setReduction (v[38]);
    }
}

//==============================================================================
void MainSection::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    const bool connected = isMixerConnected();
    const bool recorderModel = connected && (currentModelIndex() == 2 || currentModelIndex() == 3);

    g.fillAll (juce::Colour (panelColour));
    g.drawImage (MainSectionIcons::logo(), W / 2 - 53 + 4, 2, 106, 33, 0, 0, 212, 66);

    const int selidx = local().chan->selidx->getStep();
    // A darker patch shows that the master's channel is not the selected one.
    if (shownChannel() != selidx)
    {
        g.setColour (juce::Colour (darkColour));
        g.fillRect (W - 47, 250, 47, 91);
    }
    g.setColour (juce::Colour (0xff8a8a8a));
    g.fillRect (0, 0, 2, H);

    // A selected master gets an accent frame. Otherwise only non-DCA selections get a plain
    // background.
    if (masterStrip.isSelected())
    {
        g.setColour (juce::Colour (0xff3e3e3e));
        g.fillRect (W - 46, 251, 45, 93);
        g.setColour (juce::Colour (accent));
        g.drawRect (W - 47, 250, 47, 94, 1);
    }
    else if (busMaster < firstDcaMaster)
    {
        g.setColour (juce::Colour (0xff212121));
        g.fillRect (W - 47, 250, 47, 94);
    }

    g.setColour (juce::Colour (captionColour));
    g.setFont (arial (14.0f, true));
    g.drawText ("DCA GROUPS", 4, 314, 112, 18, juce::Justification::centred);
    g.drawText ("MUTE GROUPS", 4, H - 19, 112, 18, juce::Justification::centred);
    g.drawText ("Select", 43, 358, 100, 18, juce::Justification::centredLeft);
    g.fillRect (8, 365, 30, 2);
    g.fillRect (W - 81, 365, 30, 2);

    g.setColour (juce::Colours::black);
    g.fillRect (9, 250, 102, 62);
    g.setColour (juce::Colour (0xff464646));
    g.drawRect (8, 249, 104, 64, 1);
    g.setColour (juce::Colour (captionColour));
    g.drawText ("AUTO MIX", 4, 252, 112, 18, juce::Justification::centred);

    g.setFont (arial (12.0f, false));
    g.drawText ("Active", 4, 274, 112, 18, juce::Justification::centred);
    g.drawText ("Last Gate", 4, 294, 112, 18, juce::Justification::centred);
    const char* top[4] = { "Setup", "In/Out", "Utility", "Resize" };
    const char* files[4] = { "Save", "Load", "Copy", "Paste" };
    for (int k = 0; k < 4; ++k)
    {
        g.drawText (top[k], 5 + 40 * k, 70, 36, 16, juce::Justification::centred);
        g.drawText (files[k], 5 + 40 * k, 122, 36, 16, juce::Justification::centred);
    }
    if (connected)
        g.drawText ("Snapshot", 118, 174, 46, 16, juce::Justification::centred);
    if (recorderModel)
        g.drawText ("Recorder", 118, 226, 46, 16, juce::Justification::centred);

    for (int k = 0; k < 4; ++k)
    {
        auto* fx = root().fxunits[k];
        // A missing unit or a negative type row falls back to picture row 0.
        const int row = fx != nullptr ? juce::jmax (0, fx->getTypeRow()) : 0;
        g.drawImage (EffectPictures::picture (row), 49, 544 + 30 * k, 64, 18, 0, 0, 240, 67);
    }

    for (int j = 0; j < 3; ++j)
    {
        const int y = 453 + 30 * j;
        auto* odd = root().strips[firstBusChannel + 2 * j];
        auto* even = root().strips[firstBusChannel + 2 * j + 1];
        // Colour steps are masked to 0-7 before a base colour is picked.
        g.setColour (NameField::baseColour (odd->config->color->getStep() & 7));
        g.fillRect (4, y, 3, 20);
        g.setColour (NameField::baseColour (even->config->color->getStep() & 7));
        g.fillRect (W - 52, y, 3, 20);
        // The link icon is drawn only for the first channel of each bus pair.
        if (isOn (odd->link))
            g.drawImage (MainSectionIcons::chainLink(), 48, y - 2, 24, 24, 0, 0, 48, 48);
    }
    for (int k = 0; k < 4; ++k)
    {
        g.setColour (NameField::baseColour (root().strips[firstFxSendChannel + k]->config->color->getStep() & 7));
        g.fillRect (4, 543 + 30 * k, 3, 20);
    }
}

void MainSection::resized()
{
    const int W = getWidth(), H = getHeight();
    setupButton.setBounds (5, 36, 36, 36);
    inOutButton.setBounds (45, 36, 36, 36);
    utilityButton.setBounds (85, 36, 36, 36);
    resizeButton.setBounds (125, 36, 36, 36);
    for (int k = 0; k < numFileButtons; ++k)
        fileButtons[k].setBounds (5 + 40 * k, 88, 36, 36);

    const bool connected = isMixerConnected();
    const bool recorderShown = connected && (currentModelIndex() == 2 || currentModelIndex() == 3);
    snapshotButton.setBounds (125, 140, 36, 36);
    snapshotName.setBounds (5, 140, 116, 19);
    snapNav[0].setBounds (5, 162, 20, 20);
    snapshotNumber.setBounds (26, 162, 24, 20);
    snapNav[1].setBounds (51, 162, 20, 20);
    snapNav[2].setBounds (76, 162, 40, 20);
    // The snapshot controls show only while connected; the recorder controls below also need model
    // index 2 or 3.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &snapshotButton, &snapshotName, &snapshotNumber,
                                                                       &snapNav[0], &snapNav[1], &snapNav[2] })
        c->setVisible (connected);

    recorderButton.setBounds (125, 192, 36, 36);
    recorderFile.setBounds (5, 192, 116, 19);
    recorderProgress.setBounds (5, 208, 116, 6);
    for (int k = 0; k < 5; ++k)
        transport[k].setBounds (5 + 23 * k, 218, 20, 20);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &recorderButton, &recorderFile, &recorderProgress })
        c->setVisible (recorderShown);
    for (auto& t : transport)
        t.setVisible (recorderShown);

    masterViews.setBounds (W - 45, 251, BusMasterViews::viewWidth, masterViews.getPreferredHeight());
    masterStrip.setBounds (W - 47, 342, 47, 370);

    automixEnable[0].setBounds (20, 272, 22, 22);
    automixEnable[1].setBounds (78, 272, 22, 22);
    automixLock[0].setBounds (19, 298, 12, 12);
    automixLock[1].setBounds (90, 298, 12, 12);
    for (int k = 0; k < 4; ++k)
        selectButtons[firstDcaMaster + k].setBounds (8 + 27 * k, 332, 24, 24);
    clearSolo.setBounds (26, 381, 70, 24);
    selectButtons[mainBusMaster].setBounds (8, 420, 105, 26);
    // Buses alternate between two columns by parity, e.g. i = 3 goes to x 72, y 480.
    for (int i = 0; i < 6; ++i)
        selectButtons[i].setBounds ((i & 1) == 0 ? 8 : 72, 450 + 30 * (i / 2), 41, 26);
    for (int k = 0; k < 4; ++k)
    {
        selectButtons[6 + k].setBounds (8, 540 + 30 * k, 40, 26);
        fxHotSpots[k].setBounds (48, 540 + 30 * k, 65, 26);
        muteGroupButtons[k].setBounds (8 + 27 * k, H - 44, 24, 24);
    }
}
