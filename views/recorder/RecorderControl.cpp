/*
 * Builds the recorder page: a USB file list with its path box, plus the tape transport in either a
 * full layout (cassette picture, six slot keys under one hot spot, meters and USB output routing
 * boxes) or a compact one (small transport buttons and a folder switch). The compact preference
 * chooses the layout. handleChange routes tape, directory, routing and preference records to the
 * show and refresh helpers, while meter records feed the meters and advance the reel animation.
 * User actions write the tape state, tape file or USB path params, then redraw from the model.
 * resized sets what is visible, so it runs again each time the compact flag changes.
 */
#include "views/recorder/RecorderControl.h"

#include "views/mixer/MainSectionIcons.h"
#include "views/mixer/TapeButtons.h"
#include "views/recorder/RecorderArtwork.h"
#include "app/controls/DefaultLookAndFeel.h"
#include "app/controls/NumberedList.h"
#include "app/controls/TreeText.h"

#include "model/Clocalprefs.h"
#include "model/ConsoleNodes.h"
#include "model/Cprefs.h"
#include "model/Croot.h"
#include "model/Cstate.h"
#include "model/MeterStreams.h"
#include "model/Model.h"
#include "model/NodeKinds.h"

namespace
{
    const juce::Colour accent (0xff42f2e8);
    const juce::Colour captionGrey (0xffaaaaaa);
    const juce::Colour pageColour (0xff111111);
    const juce::Colour frameColour (0xff464646);

    // Values of a directory entry's type step.
    constexpr int fileType = 0, folderType = 1;
    constexpr int rowHeight = 20;
    // The file list is shortened in the compact layout to leave room for the progress bar and
    // small transport underneath.
    constexpr int compactListHeight = 222, fullListHeight = 340;
    // Six 53-pixel slot keys from x 470 make up the 318-pixel hot spot; clickSlotsAt maps a press
    // back to a slot with the same numbers.
    constexpr int slotsX = 470, slotsY = 278, slotWidth = 53, slotHeight = 68;
    // Indices within transport[] that step through files instead of writing a tape state.
    constexpr int smallPrevious = 5, smallNext = 6;
    // Progress bar range used while the remaining time is negative.
    constexpr int dropoutRange = 216000;

    // Where the painted parts go (normal layout).
    const juce::Rectangle<int> reelArea (536, 128, 184, 42);

    // A null param counts as off.
    bool isOn (const Cparam* p) { return p != nullptr && p->getStep() != 0; }

    juce::String display (const std::string& bytes) { return TreeText::toDisplay (bytes.data(), (int) bytes.size()); }

    void writeText (Cparam& p, const std::string& text)
    {
        p.parseValue (text.c_str(), (int) text.size());
    }
}

//==============================================================================
juce::StringArray RecorderControl::sourceNames()
{
    // Builds 38 names in order: 16 channels, Aux In L/R, four FX pairs, six buses, four FX sends
    // and Main L/R.
    juce::StringArray names;
    for (int i = 1; i <= 16; ++i)
        names.add ("Channel " + juce::String (i).paddedLeft ('0', 2));
    names.add ("Aux In L");
    names.add ("Aux In R");
    for (int i = 1; i <= 4; ++i)
    {
        names.add ("FX " + juce::String (i) + " L");
        names.add ("FX " + juce::String (i) + " R");
    }
    for (int i = 1; i <= 6; ++i)
        names.add ("Bus " + juce::String (i));
    for (int i = 1; i <= 4; ++i)
        names.add ("FX Send " + juce::String (i));
    names.add ("Main L");
    names.add ("Main R");
    return names;
}

juce::StringArray RecorderControl::tapNames()
{
    // Eleven tap points.
    return { "Analog", "Analog + Mute", "Input", "Input + Mute", "Pre EQ", "Pre EQ + Mute",
             "Post EQ", "Post EQ + Mute", "Pre Fader", "Pre Fader + Mute", "Post Fader" };
}

// The comma expression runs buildModel() before getMixerRoot()->state is dereferenced to bind the
// state reference.
RecorderControl::RecorderControl()
    : state ((buildModel(), *getMixerRoot()->state)),
      compactParam (getMixerRoot()->localprefs->reccompact),
      playNext (getMixerRoot()->prefs->playnext)
{
    setName ("RecorderControl");

    NumberedList::style (fileList, "Title", rowHeight, frameColour);
    auto& header = fileList.getHeader();
    header.setColour (juce::TableHeaderComponent::outlineColourId, frameColour);
    header.setColour (juce::TableHeaderComponent::backgroundColourId, juce::Colour (0xff212121));
    header.setColour (juce::TableHeaderComponent::textColourId, captionGrey);
    addAndMakeVisible (fileList);

    pathBox.setName ("path");
    pathBox.setFont (DefaultLookAndFeel::arial (15.0f));
    pathBox.setColour (juce::TextEditor::backgroundColourId, pageColour);
    pathBox.setColour (juce::TextEditor::outlineColourId, frameColour);
    // The path box is bound to the USB path param; handleChange calls its update when that param
    // changes.
    pathBox.setParam (state.usbPath);
    addAndMakeVisible (pathBox);

    folderUpButton.setName ("folder up");
    folderUpButton.setImages (RecorderArtwork::folderUp(), RecorderArtwork::folderUp());
    folderUpButton.addListener (this);
    addAndMakeVisible (folderUpButton);

    // Both time boxes only display values that come from the tape's time params.
    for (auto* box : { &elapsedBox, &remainingBox })
    {
        box->setReadOnly (true);
        box->setCaretVisible (false);
        box->setFont (DefaultLookAndFeel::arial (15.0f));
        box->setColour (juce::TextEditor::backgroundColourId, pageColour);
        box->setColour (juce::TextEditor::outlineColourId, frameColour);
        addAndMakeVisible (*box);
    }
    elapsedBox.setName ("elapsed");
    remainingBox.setName ("remaining");

    progressBar.setSliderStyle (juce::Slider::LinearBar);
    progressBar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    progressBar.setPopupDisplayEnabled (false, false, nullptr);
    // A placeholder range; showRemaining sets the real one from the tape times.
    progressBar.setRange (0.0, 1.0, 1.0);
    progressBar.setValue (0.0, juce::dontSendNotification);
    progressBar.setInterceptsMouseClicks (false, false);   // shows the time; the mixer moves it
    addAndMakeVisible (progressBar);

    prevTrackButton.setButtonText ("Prev. Track");
    nextTrackButton.setButtonText ("Next Track");
    playFolderButton.setButtonText ("Play Folder");
    // The previous and next buttons act on press, like the small transport buttons.
    for (auto* b : { &prevTrackButton, &nextTrackButton })
    {
        b->setTriggeredOnMouseDown (true);
        b->addListener (this);
        // Parts added with addChildComponent start hidden; resized shows those that belong to the
        // current layout.
        addChildComponent (*b);
    }
    // playFolderButton and folderButton share the playNext param, one for each layout, so both are
    // updated together in handleChange.
    playFolderButton.setParam (playNext);
    addChildComponent (playFolderButton);

    folderButton.setName ("play folder");
    folderButton.setImages (RecorderArtwork::folderSwitch (false), RecorderArtwork::folderSwitch (true));
    folderButton.setParam (playNext);
    addChildComponent (folderButton);

    compactButton.setName ("compact");
    compactButton.setImages (RecorderArtwork::compactSwitch (false), RecorderArtwork::compactSwitch (true));
    compactButton.setParam (compactParam);
    addAndMakeVisible (compactButton);

    // Each slot key gets its normal and lit images; showTapeState sets which one shows through the
    // toggle state.
    for (int k = 0; k < TapeTransport::numSlots; ++k)
    {
        tapeSlots[k].setImages (RecorderArtwork::slot (k, false), RecorderArtwork::slot (k, true));
        tapeSlots[k].setInterceptsMouseClicks (false, false);   // the hot spot above takes the clicks
        addChildComponent (tapeSlots[k]);
    }
    tapeHotSpot.setName ("slots");
    tapeHotSpot.setWantsKeyboardFocus (false);   // only a press says which slot
    tapeHotSpot.addListener (this);
    addChildComponent (tapeHotSpot);

    using T = MainSectionIcons::Transport;
    for (int k = 0; k < numSmallTransport; ++k)
    {
        transport[k].addListener (this);
        addChildComponent (transport[k]);
    }
    transport[smallPrevious].setImages (MainSectionIcons::transport (T::previous, false), MainSectionIcons::transport (T::previous, true));
    transport[smallNext].setImages (MainSectionIcons::transport (T::next, false), MainSectionIcons::transport (T::next, true));

    const auto sources = sourceNames();
    const auto taps = tapNames();
    for (int k = 0; k < 2; ++k)
    {
        // The two USB outputs follow each other, starting at Croot::firstUsbOutput; box k routes
        // output k.
        auto* output = getMixerRoot()->outputs[Croot::firstUsbOutput + k];
        for (auto* box : { &sourceBoxes[k], &tapBoxes[k] })
        {
            box->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff515050));
            box->setColour (juce::ComboBox::outlineColourId, frameColour);
            box->setColour (juce::ComboBox::textColourId, juce::Colour (0xffededed));
            box->setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffededed));
        }
        // Item IDs start at 1, so the name at list index i gets ID i + 1.
        sourceBoxes[k].addItemList (sources, 1);
        tapBoxes[k].addItemList (taps, 1);
        sourceBoxes[k].setName ("source " + juce::String (k + 1));
        tapBoxes[k].setName ("tap " + juce::String (k + 1));
        sourceBoxes[k].setParam (output->src);
        tapBoxes[k].setParam (output->pos);
        sourceBoxes[k].setVisible (false);
        tapBoxes[k].setVisible (false);
        addChildComponent (sourceBoxes[k]);
        addChildComponent (tapBoxes[k]);
    }

    for (auto* m : { &recMeter, &playMeter })
    {
        m->setMeterCount (2);
        m->setLightBackground (true);
        addChildComponent (*m);
    }

    // The page shows the model's current tape state, times and label before any change record
    // arrives.
    showTapeState (tapeState());
    showElapsed();
    showRemaining();
    refreshCassetteLabel();
    // Setting the size runs resized, which lays out and shows the parts for the current compact
    // setting.
    setSize (pageWidth, pageHeight);
}

RecorderControl::~RecorderControl()
{
    // These are the buttons the constructor registered with addListener; the param-bound switches
    // were not registered.
    for (auto* b : std::initializer_list<juce::Button*> { &folderUpButton, &prevTrackButton, &nextTrackButton, &tapeHotSpot })
        b->removeListener (this);
    for (auto& b : transport)
        b.removeListener (this);
}

//==============================================================================
bool RecorderControl::isCompact() const noexcept { return isOn (compactParam); }
int RecorderControl::tapeState() const noexcept { return state.tape->state->getStep(); }
bool RecorderControl::isRecording() const noexcept { return TapeTransport::isRecording (tapeState()); }

int RecorderControl::listedCount() const noexcept
{
    // Clamping to Cstate::numDirEntries keeps every listed row a valid index into dirEntries.
    return juce::jlimit (0, Cstate::numDirEntries, state.usbCount->getStep());
}

juce::String RecorderControl::remainingCaption() const
{
    // While recording, the right-hand box is captioned Dropouts instead of Remaining.
    return isRecording() ? "Dropouts" : "Remaining";
}

//==============================================================================
void RecorderControl::handleChange (const ChangeRecord& record)
{
    // Meter records carry values, not a model node, so they are handled before the node checks
    // below.
    if (record.code == RecordCode::meter)
    {
        if (record.index == MeterStream::recorder && record.pointer != nullptr)
        {
            // feedMeters reads four values from the pointer: two recording bars, then two playback
            // bars.
            feedMeters (static_cast<const int16_t*> (record.pointer));
            turnReels();
        }
        return;
    }

    // Apart from meters, only local records that name a node are handled.
    if (record.code != RecordCode::local || record.pointer == nullptr)
        return;

    const void* p = record.pointer;
    switch (record.kind)
    {
        case NodeKind::tape:
            handleTape (p);
            break;
        case NodeKind::usbDirectory:
            if (p == state.usbPath)
            {
                pathBox.update();
                refreshSelection();
            }
            else if (p == state.usbCount)
            {
                // A new count changes the number of rows, so the table is rebuilt before the
                // current file is looked up again.
                fileList.updateContent();
                refreshSelection();
                fileList.repaint();
            }
            else
            {
                // An entry's name or type: a listing of the same length also
                // finds the current file again.
                fileList.updateContent();
                refreshSelection();
                fileList.repaint();
            }
            break;
        case NodeKind::outputRouting:
            // A routing record can concern either USB output or any other output; only a box bound
            // to that exact param is updated.
            for (int k = 0; k < 2; ++k)
            {
                if (p == sourceBoxes[k].getParam()) sourceBoxes[k].update();
                if (p == tapBoxes[k].getParam()) tapBoxes[k].update();
            }
            break;
        default:
            // Params with no kind of their own are told apart by pointer.
            if (p == state.usbmounted)
            {
                refreshCassetteLabel();
            }
            else if (p == playNext)
            {
                playFolderButton.update();
                folderButton.update();
            }
            else if (p == compactParam)
            {
                compactButton.update();
                // The callback runs before resized, so the owner can react to the new layout
                // before this page relays out.
                if (onCompactChanged)
                    onCompactChanged();
                resized();
                repaint();
            }
            break;
    }
}

void RecorderControl::handleTape (const void* p)
{
    auto& tape = *state.tape;
    // Only the part of the page that depends on the changed tape param is refreshed.
    if (p == tape.state)
    {
        showTapeState (tapeState());
        repaint();
    }
    else if (p == tape.file)
    {
        refreshCassetteLabel();
        refreshSelection();
    }
    else if (p == tape.etime)
    {
        showElapsed();
    }
    else if (p == tape.rtime)
    {
        showRemaining();
    }
}

//==============================================================================
void RecorderControl::refreshCassetteLabel()
{
    // With no USB medium mounted the label is empty, whatever the tape file holds.
    const auto title = isOn (state.usbmounted) ? display (TapeTransport::fileTitle (state.tape->file->getString())) : juce::String();
    if (title != cassetteLabel)
    {
        cassetteLabel = title;
        // Only the label's rectangle is repainted, matching the text area that paint draws it
        // into.
        repaint (506, 86, 244, 20);
    }
}

void RecorderControl::refreshSelection()
{
    // A negative result means the tape file is not in the current listing.
    const int entry = TapeTransport::FileCursor::entryOfTapeFile (state);
    if (entry >= 0)
    {
        files.place (state, entry);
        fileList.selectRow (entry, true, true);
    }
    else
    {
        // Placing the cursor at listedCount, one past the last row, leaves no file chosen in the
        // listing.
        files.place (state, listedCount());
        fileList.deselectAllRows();
    }
}

void RecorderControl::showElapsed()
{
    const int etime = state.tape->etime->getStep();
    elapsedBox.setText (TapeTransport::elapsedText (etime), false);
    progressBar.setValue (etime, juce::dontSendNotification);
}

void RecorderControl::showRemaining()
{
    const int rtime = state.tape->rtime->getStep();
    remainingBox.setText (TapeTransport::remainingText (rtime), false);

    const int etime = state.tape->etime->getStep();
    // A negative remaining time uses the fixed range; otherwise the range is elapsed plus
    // remaining, so 30 and 90 give 0 to 120 with the bar at 30. When both are 0 the previous range
    // stays.
    if (rtime < 0)
        progressBar.setRange (0.0, dropoutRange, 1.0);
    else if (etime + rtime > 0)
        progressBar.setRange (0.0, etime + rtime, 1.0);
    progressBar.setValue (etime, juce::dontSendNotification);
}

void RecorderControl::showTapeState (int s)
{
    using namespace TapeTransport;
    // The stop key is never lit; stopping shows as every other key dark.
    tapeSlots[stopSlot].setToggleState (false, juce::dontSendNotification);
    tapeSlots[playSlot].setToggleState (s == play || s == playPause, juce::dontSendNotification);
    tapeSlots[pauseSlot].setToggleState (s == playPause || s == recordPause, juce::dontSendNotification);
    tapeSlots[rewindSlot].setToggleState (s == TapeTransport::rewind, juce::dontSendNotification);
    tapeSlots[forwardSlot].setToggleState (s == fastForward, juce::dontSendNotification);
    tapeSlots[recordSlot].setToggleState (TapeTransport::isRecording (s), juce::dontSendNotification);

    TapeButtons::show (transport, s);
}

//==============================================================================
void RecorderControl::chooseFile (int row, bool play)
{
    // Choosing a file is refused during recording.
    if (isRecording())
        return;   // the recording keeps its file
    if (! files.choose (state, row))
        return;   // a folder, an entry past the listing or a path too long for the tape file
    if (play)
        writeState (TapeTransport::play);
}

void RecorderControl::nextFile()
{
    if (! isRecording())
        files.step (state, 1);
}

void RecorderControl::previousFile()
{
    if (! isRecording())
        files.step (state, -1);
}

void RecorderControl::writeState (int n)
{
    // The page redraws its keys straight away instead of waiting for the change record.
    state.tape->state->setStep (n);
    showTapeState (tapeState());
}

void RecorderControl::clickSlotsAt (int pageX)
{
    // For a press at page x 600, (600 - 470) / 53 gives slot 2; the clamp maps presses near the
    // hot spot's right edge, such as 318 / 53 = 6, onto slot 5.
    const int slot = juce::jlimit (0, TapeTransport::numSlots - 1, (pageX - slotsX) / slotWidth);
    // slotState decides the new state from the pressed slot and the current state.
    writeState (TapeTransport::slotState (slot, tapeState()));
    repaint();
}

void RecorderControl::clickSmallTransport (int k)
{
    // The previous and next indices step through files; the other indices go through
    // smallTransportState.
    if (k == smallPrevious)
        previousFile();
    else if (k == smallNext)
        nextFile();
    else
        writeState (TapeTransport::smallTransportState (tapeState(), k));
}

void RecorderControl::enterFolder (int row)
{
    std::string path;
    // If joinPath fails the path is left as it was, but the selection is still refreshed.
    if (TapeTransport::joinPath (state.usbPath->getString(), state.dirEntries[row]->name->getString(), path))
        writeText (*state.usbPath, path);
    refreshSelection();
}

void RecorderControl::folderUp()
{
    // The path is written even when folderOf returns it unchanged, and the param's own change
    // record then updates the path box.
    writeText (*state.usbPath, TapeTransport::folderOf (state.usbPath->getString()));
    refreshSelection();
}

//==============================================================================
int RecorderControl::getNumRows()
{
    return listedCount();
}

void RecorderControl::paintRowBackground (juce::Graphics& g, int, int, int, bool rowIsSelected)
{
    if (rowIsSelected)
        g.fillAll (juce::Colour (0xff3e3e3e));
}

void RecorderControl::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool rowIsSelected)
{
    // The list can ask for rows beyond the count while it catches up, so those are skipped.
    if (row < 0 || row >= listedCount())
        return;

    const auto& entry = *state.dirEntries[row];
    if (columnId == 1)
    {
        // The 32 x 32 sign is scaled to the row height less 6 pixels, at least 1; a 20-pixel row
        // gives a 14-pixel icon.
        const int size = juce::jmax (1, height - 6);
        g.drawImage (RecorderArtwork::entrySign (entry.type->getStep() == folderType), 8, 3, size, size,
                     0, 0, 32, 32);
    }
    else
    {
        g.setColour (rowIsSelected ? accent : captionGrey);
        g.setFont (DefaultLookAndFeel::arial (14.0f));
        g.drawText (display (entry.name->getString()), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
    }

    // A right and a bottom rule on every cell draw the grid lines.
    g.setColour (juce::Colour (0xff8a8a8a));
    g.fillRect (width - 1, 0, 1, height);
    g.fillRect (0, height - 1, width, 1);
}

void RecorderControl::cellClicked (int row, int, const juce::MouseEvent&)
{
    // The list has selected the row already; a folder only stays selected.
    if (tapeState() == TapeTransport::stop && row >= 0 && row < listedCount()
        && state.dirEntries[row]->type->getStep() == fileType)
        chooseFile (row, false);
}

void RecorderControl::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    if (row < 0 || row >= listedCount() || isRecording())
        return;

    // A double click opens a folder or chooses a file and plays it.
    if (state.dirEntries[row]->type->getStep() == folderType)
        enterFolder (row);
    else
        chooseFile (row, true);
}

//==============================================================================
void RecorderControl::buttonClicked (juce::Button* button)
{
    if (button == &folderUpButton)
        folderUp();
    else if (button == &prevTrackButton)
        previousFile();
    else if (button == &nextTrackButton)
        nextFile();
    else if (button == &tapeHotSpot)
    {
        // The hot spot fires on the press; where it was pressed picks the slot.
        const auto down = juce::Desktop::getInstance().getMainMouseSource().getLastMouseDownPosition();
        clickSlotsAt (getLocalPoint (nullptr, down).toInt().x);
    }
    else
        for (int k = 0; k < numSmallTransport; ++k)
            if (button == &transport[k])
                clickSmallTransport (k);
}

//==============================================================================
void RecorderControl::feedMeters (const int16_t* v)
{
    for (int bar = 0; bar < 2; ++bar)
    {
        // Values 0 and 1 drive the recording meter's two bars, values 2 and 3 the playback
        // meter's.
        recMeter.setValue (v[bar], bar);
        playMeter.setValue (v[2 + bar], bar);
    }
}

void RecorderControl::turnReels()
{
    using namespace TapeTransport;
    // reelCounter advances by 2 on each recorder meter record. In play or record it runs 0 to 16,
    // showing frame 0 for three ticks, frame 1 for three and frame 2 for two, then wraps. In fast
    // forward it shows one frame per tick.
    const int s = tapeState();
    int frame = 0;
    if (s == play || s == record)
    {
        reelCounter += 2;
        if (reelCounter > 15) reelCounter = 0;
        frame = reelCounter > 10 ? 2 : reelCounter > 5 ? 1 : 0;
    }
    else if (s == fastForward)
    {
        reelCounter += 2;
        if (reelCounter > 6) reelCounter = 0;
        frame = reelCounter > 4 ? 2 : reelCounter > 2 ? 1 : 0;
    }
    else if (s == TapeTransport::rewind)
    {
        // Rewind counts down from 7: 5, 3 and 1 give frames 2, 1 and 0, so the reels turn
        // backward. Reaching 0 or below resets the counter to 7 and shows frame 0 on that tick.
        reelCounter -= 2;
        if (reelCounter <= 0)
            reelCounter = 7;
        else
            frame = reelCounter > 4 ? 2 : reelCounter > 2 ? 1 : 0;
    }

    // Only the reel window changes; the rest of the page stays as painted.
    if (frame != reelFrame)
    {
        reelFrame = frame;
        if (! isCompact())
            repaint (reelArea);
    }
}

//==============================================================================
void RecorderControl::paint (juce::Graphics& g)
{
    g.fillAll (pageColour);
    // The compact layout paints only the background; all its parts are child components.
    if (isCompact())
        return;

    g.setColour (juce::Colour (0xff1a1a1a));
    g.fillRoundedRectangle (450.0f, 52.0f, 355.0f, 295.0f, 4.0f);
    g.drawImageAt (RecorderArtwork::cassette(), 470, 60);
    g.drawImageAt (RecorderArtwork::labelStrip(), 476, 260);
    // The record dot shows only in the record state itself.
    if (tapeState() == TapeTransport::record)
        g.drawImageAt (RecorderArtwork::recordDot(), 774, 261);
    g.drawImageAt (RecorderArtwork::reelWindow (reelFrame), reelArea.getX(), reelArea.getY());

    g.setColour (juce::Colour (0xff1c1c1c));
    g.setFont (juce::Font ("Arial", 16.0f, juce::Font::bold | juce::Font::italic));
    // The cassette label is drawn over the cassette picture in the same rectangle that
    // refreshCassetteLabel repaints.
    g.drawText (cassetteLabel, 506, 86, 244, 20, juce::Justification::centredLeft, true);

    g.setColour (captionGrey);
    g.setFont (DefaultLookAndFeel::arial (15.0f));
    g.drawText ("Rec", 396, 340, 47, 20, juce::Justification::centred, false);
    g.drawText ("Play", 812, 340, 47, 20, juce::Justification::centred, false);
    g.drawText ("Rec Left", 470, 374, 100, 20, juce::Justification::centredLeft, false);
    g.drawText ("Rec Right", 470, 404, 100, 20, juce::Justification::centredLeft, false);
    g.drawText ("Elapsed", 410, 34, 100, 20, juce::Justification::centredLeft, false);
    // The right-hand caption follows isRecording.
    g.drawText (remainingCaption(), 790, 34, 90, 20, juce::Justification::centredLeft, false);
}

void RecorderControl::resized()
{
    const bool compact = isCompact();

    // The list, path and compact controls keep the same place in both layouts.
    compactButton.setBounds (15, 8, 36, 36);
    folderUpButton.setBounds (56, 16, 34, 20);
    pathBox.setBounds (90, 16, 275, 20);
    fileList.setBounds (15, 52, 350, compact ? compactListHeight : fullListHeight);

    if (compact)
    {
        progressBar.setBounds (15, 278, 350, 12);
        elapsedBox.setBounds (15, 294, 68, 20);
        remainingBox.setBounds (297, 294, 68, 20);
        for (int k = 0; k < numSmallTransport; ++k)
            transport[k].setBounds ((k < 5 ? 94 : 104) + 23 * k, 294, 20, 20);
        folderButton.setBounds (270, 294, 20, 20);
    }
    else
    {
        prevTrackButton.setBounds (15, 400, 78, 26);
        nextTrackButton.setBounds (115, 400, 78, 26);
        playFolderButton.setBounds (267, 400, 98, 26);
        for (int k = 0; k < TapeTransport::numSlots; ++k)
            tapeSlots[k].setBounds (slotsX + slotWidth * k, slotsY, slotWidth, slotHeight);
        // The hot spot covers all six slot keys, 6 times 53 = 318 pixels, and takes their clicks.
        tapeHotSpot.setBounds (slotsX, slotsY, 318, slotHeight);
        progressBar.setBounds (470, 16, 315, 19);
        elapsedBox.setBounds (400, 16, 68, 19);
        remainingBox.setBounds (787, 16, 68, 19);
        for (int k = 0; k < 2; ++k)
        {
            sourceBoxes[k].setBounds (546, 370 + 30 * k, 100, 24);
            tapBoxes[k].setBounds (666, 370 + 30 * k, 120, 24);
        }
        recMeter.setBounds (396, 80, 47, 255);
        playMeter.setBounds (812, 80, 47, 255);
    }

    // Visibility is set after the bounds, so only the current layout's parts are shown.
    for (auto& b : transport)
        b.setVisible (compact);
    folderButton.setVisible (compact);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &prevTrackButton, &nextTrackButton, &playFolderButton,
                                                                       &tapeHotSpot, &recMeter, &playMeter })
        c->setVisible (! compact);
    for (auto& s : tapeSlots)
        s.setVisible (! compact);
    for (int k = 0; k < 2; ++k)
    {
        sourceBoxes[k].setVisible (! compact);
        tapBoxes[k].setVisible (! compact);
    }
}
