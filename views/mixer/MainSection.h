#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/mixer/BusMasterViews.h"
#include "views/mixer/ChannelStrip.h"
#include "views/mixer/ClickArea.h"
#include "app/controls/iButton.h"
#include "app/controls/tButton.h"
#include "app/controls/xButton.h"
#include "app/controls/xFader.h"
#include "app/controls/xTextbox.h"
#include "model/ChangeRecord.h"
#include "model/TapeTransport.h"

class FaderSection;

/** The 166 x 712 panel at the right edge of the visible mixer page: window
    and file buttons, snapshot navigator and recorder transport (shown while
    connected), the automix groups, the bus-master choice with its strip and
    EQ, dynamics, pan and reduction views, Clear Solo and the mute groups.

    The bus master ("local/busmaster": 0-5 buses, 6-9 effect sends, 10 main
    LR, 11-14 DCAs) decides which channel the section's strip and views show
    (busMaster + 21) and which bus the mixer page's strips send to.

    Everything that reaches windows, files, the copy state or the meter
    subscriptions goes through the Owner (the main component). Created once
    with the main component and the mixer page (neither owned); GUI thread. */
class MainSection : public juce::Component,
                    public juce::Button::Listener
{
public:
    static constexpr int sectionWidth = 166;
    static constexpr int sectionHeight = 712;
    static constexpr int numSelectButtons = 15;
    static constexpr int mainBusMaster = 10;
    static constexpr int firstDcaMaster = 11;

    /** What the section asks of the main component. */
    class Owner
    {
    public:
        virtual ~Owner() = default;
        /** Window index of the window registry; show false closes it. */
        virtual void openWindow (int index, bool show) = 0;
        virtual bool isWindowOpen (int index) const = 0;
        virtual void closeAllWindows (bool reset) = 0;
        virtual void rebuildRoutingPages() = 0;
        virtual void subscribeMeters (int stream, bool on) = 0;
        /** The selector of the file operation 0 (save) or 1 (load), at the button. */
        virtual void showPresetSelector (int mode) = 0;
        /** Copies the selected strip; the paste state follows. */
        virtual void copyStrip() = 0;
        virtual bool isPasteArmed() const = 0;
        /** Paste off, no strip copied. */
        virtual void disarmPaste() = 0;
        /** The paste chooser at the Paste button (scopes preset by tab). */
        virtual void showPasteSelector() = 0;
        /** The utility chooser at the button's area (local to the section). */
        virtual void showUtilitySelector (juce::Rectangle<int> button) = 0;
        /** The GUI-scale chooser at the button's area (local to the section). */
        virtual void showGuiScaleSelector (juce::Rectangle<int> button) = 0;
        /** A GUI scale (a change of "/-localprefs/guiscale"). */
        virtual void applyGuiScale (float scale) = 0;
        /** The main window centred on its display at its standard size. */
        virtual void centreMainWindow() = 0;
        /** The main component at 1154 x 712, its position kept (not while full screen). */
        virtual void restoreStandardSize() = 0;
        /** The main component's size in physical pixels (desktop scale applied). */
        virtual juce::Point<float> physicalContentSize() const = 0;
    };

    enum FileButton { saveButton = 0, loadButton, copyButton, pasteButton, numFileButtons };

    MainSection (Owner& owner, FaderSection& mixerPage);
    ~MainSection() override;

    /** Shows bus master b (see the class comment): views, strip, stream 8. */
    void setBusMaster (int b);
    int getBusMaster() const noexcept { return busMaster; }
    /** The model family the routing pages were built for (they are rebuilt
        when the connected or chosen model differs). */
    void setRoutingModel (int model) noexcept { modelIndex = model; }

    /** Setup, In/Out, Snapshots or USB Recorder (window indexes 1-4) opened or
        closed as by its button, with the button's guards: Snapshots only while
        connected (otherwise the warning), the recorder only while connected
        to a model that has one. */
    void requestWindow (int windowIndex, bool show);

    /** Navigator: the snapshot number moved by delta, then showSnapshot(). */
    void stepSnapshot (int delta);
    /** Go: asks whether to load the navigator's snapshot (nothing for none or
        an unnamed one); "Ok" loads the snapshot asked about, only while
        connected and no load is pending. */
    void loadSnapshot();
    /** The navigator's snapshot: its name, in the accent colour when it is
        the mixer's current snapshot. */
    void showSnapshot();
    int getSnapIndex() const noexcept { return snapIndex; }

    /** A transport request (TapeTransport::Request) on "/-stat/tape/state". */
    void requestTransport (int request);
    /** The transport buttons' pictures and toggle states for a tape state. */
    void setTapeState (int state);
    const TapeTransport::FileCursor& getFileCursor() const noexcept { return files; }

    /** Change and meter records of the section (from the main component's dispatch). */
    void handleChange (const ChangeRecord& record);

    /** The default label of select button i ("Bus 1" ..., "FX 1" ...). */
    static juce::String defaultBusLabel (int i);
    /** Button i's label at construction ("Bus1" ..., "FX 1" ..., "Main LR", "1" ...). */
    static juce::String initialSelectLabel (int i);

    iButton& getFileButton (int k) noexcept { return fileButtons[k]; }
    iButton& getSetupButton() noexcept { return setupButton; }
    iButton& getInOutButton() noexcept { return inOutButton; }
    iButton& getSnapshotButton() noexcept { return snapshotButton; }
    iButton& getUtilityButton() noexcept { return utilityButton; }
    iButton& getRecorderButton() noexcept { return recorderButton; }
    iButton& getResizeButton() noexcept { return resizeButton; }
    xButton& getClearSolo() noexcept { return clearSolo; }
    xButton& getSelectButton (int i) noexcept { return selectButtons[i]; }
    xButton& getMuteGroupButton (int k) noexcept { return muteGroupButtons[k]; }
    xButton& getAutomixEnable (int k) noexcept { return automixEnable[k]; }
    tButton& getAutomixLock (int k) noexcept { return automixLock[k]; }
    ClickArea& getEqHotSpot() noexcept { return masterViews.getEqHotSpot(); }
    ClickArea& getDynHotSpot() noexcept { return masterViews.getDynHotSpot(); }
    ClickArea& getFxHotSpot (int k) noexcept { return fxHotSpots[k]; }
    CeqCurve& getEqCurve() noexcept { return masterViews.getEqCurve(); }
    GeqGraph& getGeqGraph() noexcept { return masterViews.getGeqGraph(); }
    Cdyngraph& getDynGraph() noexcept { return masterViews.getDynGraph(); }
    gMeter& getReductionMeter() noexcept { return masterViews.getReductionMeter(); }
    xFader& getPanBar() noexcept { return masterViews.getPanBar(); }
    BusMasterViews& getMasterViews() noexcept { return masterViews; }
    ChannelStrip& getMasterStrip() noexcept { return masterStrip; }
    juce::Component& getSnapshotName() noexcept { return snapshotName; }
    juce::Component& getRecorderFile() noexcept { return recorderFile; }
    juce::Label& getSnapshotNumber() noexcept { return snapshotNumber; }
    iButton& getSnapNav (int k) noexcept { return snapNav[k]; }
    iButton& getTransport (int k) noexcept { return transport[k]; }
    juce::Slider& getRecorderProgress() noexcept { return recorderProgress; }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int shownChannel() const noexcept { return busMaster + 21; }
    bool showsViews() const noexcept;
    void clickClearSolo();
    void clickSelect (int i);
    void selectFromHotSpot (bool eq);
    void clickFxHotSpot (int k);
    void clickWindowButton (iButton& button);
    bool hasRecorder() const noexcept;
    void clickFileButton (int k);
    void refreshSelectLabel (int channel);
    void refreshClearSolo();
    void showMeters (const ChangeRecord& record);
    void handleLocal (const void* p);
    void handlePrefs (const void* p);

    Owner& owner;
    FaderSection& mixerPage;
    int busMaster = mainBusMaster;
    int modelIndex = -1;
    bool constructed = false;
    int snapIndex = -1;
    TapeTransport::FileCursor files;
    bool dcaMeters = false;     // stream 8 asked for by the section (a DCA as master)   // no meter subscriptions before the main component is complete

    iButton fileButtons[numFileButtons];
    iButton snapNav[3];
    iButton transport[5];
    iButton inOutButton, setupButton, snapshotButton, utilityButton, recorderButton, resizeButton;
    xButton clearSolo { juce::Colour (0xfffed641) };
    xTextbox snapshotName;
    juce::Label snapshotNumber;
    xTextbox recorderFile;
    xFader recorderProgress { xFader::vertical };
    ClickArea fxHotSpots[4];
    xButton selectButtons[numSelectButtons];
    xButton muteGroupButtons[4];
    xButton automixEnable[2];
    tButton automixLock[2] { tButton (""), tButton ("") };
    BusMasterViews masterViews { 36, 72 };
    ChannelStrip masterStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainSection)
};
