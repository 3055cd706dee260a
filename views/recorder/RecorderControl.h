#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/controls/iButton.h"
#include "app/controls/jButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xCombobox.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"
#include "app/meters/gMeter.h"
#include "model/ChangeRecord.h"
#include "model/TapeTransport.h"

#include <functional>

class Cparam;
class Cstate;

/** The USB Recorder window's page: the stick's directory ("/-stat/usb") as a
    list with its path and a folder-up button, the recorder's times and
    progress, a cassette whose reels turn while the tape moves, six slots as
    the big transport, the two recorded signals' sources and taps
    ("/routing/usb/01", "/02"), their meters (stream 9) and the playback
    meters. Compact ("/-localprefs/reccompact"): list, times and a small
    transport only.

    Every action is a parameter change; the mixer answers with the new state,
    file, times and listing. A recording is never disturbed from here: while
    recording or record-paused only the transport's stop and pause/resume
    act, and the list and the track buttons only select rows. Only FILE
    entries ever become the tape file.

    GUI thread only. Tree nodes are not owned (they live for the whole run). */
class RecorderControl : public juce::Component,
                        public juce::TableListBoxModel,
                        public juce::Button::Listener
{
public:
    static constexpr int pageWidth = 880, pageHeight = 436;
    static constexpr int numSmallTransport = 7;   // Stop, Play, Rewind, Fast-forward, Record, Previous, Next
    static constexpr int numSources = 38, numTaps = 11;

    RecorderControl();
    ~RecorderControl() override;

    /** The page's share of the dispatch of change and meter records. */
    void handleChange (const ChangeRecord& record);

    /** Called after the compact switch changed, so the window can take its
        new size (the shell sets it). */
    std::function<void()> onCompactChanged;

    //==============================================================================
    /** Entry row becomes the tape file (only a FILE entry whose joined path
        fits; never while recording); with play the recorder then plays. */
    void chooseFile (int row, bool play);
    /** The next / previous FILE entry becomes the tape file (not while recording). */
    void nextFile();
    void previousFile();
    /** Slots and small transport for tape state s. */
    void showTapeState (int s);
    /** A click on the slots at page x: the slot's rule, then the state is written. */
    void clickSlotsAt (int pageX);

    bool isCompact() const noexcept;
    int getFileIndex() const noexcept { return files.index(); }
    int getReelFrame() const noexcept { return reelFrame; }
    juce::String getCassetteLabel() const { return cassetteLabel; }
    /** "Dropouts" while recording or record-paused, else "Remaining". */
    juce::String remainingCaption() const;

    /** The source list's texts ("Channel 01" ... "Main R") and the taps'. */
    static juce::StringArray sourceNames();
    static juce::StringArray tapNames();

    // The parts, for the window and the tests.
    juce::TableListBox& getFileList() noexcept { return fileList; }
    xTextbox& getPathBox() noexcept { return pathBox; }
    iButton& getFolderUpButton() noexcept { return folderUpButton; }
    xTextbox& getElapsedBox() noexcept { return elapsedBox; }
    xTextbox& getRemainingBox() noexcept { return remainingBox; }
    juce::Slider& getProgressBar() noexcept { return progressBar; }
    xButton& getPrevTrackButton() noexcept { return prevTrackButton; }
    xButton& getNextTrackButton() noexcept { return nextTrackButton; }
    xButton& getPlayFolderButton() noexcept { return playFolderButton; }
    iButton& getFolderButton() noexcept { return folderButton; }
    iButton& getCompactButton() noexcept { return compactButton; }
    iButton& getTapeSlot (int k) noexcept { return tapeSlots[k]; }
    jButton& getTapeHotSpot() noexcept { return tapeHotSpot; }
    iButton& getTransport (int k) noexcept { return transport[k]; }
    xCombobox& getSourceBox (int k) noexcept { return sourceBoxes[k]; }
    xCombobox& getTapBox (int k) noexcept { return tapBoxes[k]; }
    gMeter& getRecMeter() noexcept { return recMeter; }
    gMeter& getPlayMeter() noexcept { return playMeter; }

    //==============================================================================
    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool rowIsSelected) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent& event) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent& event) override;

    void buttonClicked (juce::Button* button) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int tapeState() const noexcept;
    bool isRecording() const noexcept;
    int listedCount() const noexcept;
    void enterFolder (int row);
    void folderUp();
    void refreshSelection();
    void refreshCassetteLabel();
    void showElapsed();
    void showRemaining();
    void clickSmallTransport (int k);
    void writeState (int n);
    void feedMeters (const int16_t* values);
    void turnReels();
    void handleTape (const void* p);

    Cstate& state;
    Cparam* compactParam;      // "/-localprefs/reccompact"
    Cparam* playNext;          // "/-prefs/playnext"

    juce::TableListBox fileList { "recorder entries", this };
    xTextbox pathBox;
    iButton folderUpButton;
    xTextbox elapsedBox, remainingBox;
    xFader progressBar { xFader::horizontal };
    xButton prevTrackButton { juce::Colour (0xff42f2e8) }, nextTrackButton { juce::Colour (0xff42f2e8) },
            playFolderButton { juce::Colour (0xff42f2e8) };
    iButton folderButton, compactButton;
    iButton tapeSlots[TapeTransport::numSlots];
    jButton tapeHotSpot;
    iButton transport[numSmallTransport];
    xCombobox sourceBoxes[2], tapBoxes[2];
    gMeter recMeter { 0 }, playMeter { 0 };

    TapeTransport::FileCursor files;   // fileIndex: the entry of the current file
    juce::String cassetteLabel;
    int reelFrame = 0;
    int reelCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecorderControl)
};
