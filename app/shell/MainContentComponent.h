#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "views/mixer/FaderSection.h"

#include "app/controls/Cpresetselect.h"
#include "model/ChangeRecord.h"

#include <memory>

class BusSection;
class ComponentDump;
class SceneCompareWindow;
class TooltipDisplay;
class Clocal;
class CmessageQueue;
class ConnectPage;
class MixerFinder;
class Cpreset;
class StripCopyState;
class Croot;
class Csnapshotcontrol;
class DcaSection;
class DefaultLookAndFeel;
class FaderSection;
class GuiPrompter;
class GuiSetup;
class LanSetup;
class MainContentViewport;
class MainSection;
class MainSectionHost;
class MainSoloMeter;
class MixerSetup;
class MonitorSetup;
class OscSub;
class PresetFileChooser;
class RecorderControl;
class Routing;
class RoutingModule;
class RtaPage;
class SceneModule;
class SetupModule;
class SyncProgressWindow;
class UndoGestures;
class UserSection;
class WindowRegistry;

namespace osc { class OscCom; }

/** The main window's content: it creates and owns every long-lived object of
    the editor, in this order: the look and feel, the connection page, the
    communication controller (with its UDP connection), the subscription
    thread, the preset files, the trees, the mixer page, its viewport and the
    main section, the network, audio/MIDI, GUI and monitor setup pages, the
    snapshot page, the change queue (whose thread starts here with the
    subscription thread); then the state file is loaded and the model family
    set, and the routing pages, the page sets of the Setup, In/Out and
    Snapshots windows, the recorder page, the RTA page and the main meter
    follow. Nothing connects to a mixer until the user does.

    Every change record reaches the views through handleMessage, which hands
    it to each receiver in a fixed order (see dispatch).

    Shut-down (destructor): the process-wide pointers are cleared; the
    synchronisation (and firmware) thread, then the subscription thread
    (500 ms), then the queue thread (2000 ms) are stopped; only then are the
    queue, the subscription thread and the controller deleted, then the
    windows, the page sets and pages, and last the look and feel.

    One exists while the main window does; GUI thread only. */
class MainContentComponent : public juce::Component,
                             public juce::ChangeListener,
                             public juce::MessageListener,
                             public juce::ApplicationCommandTarget
{
public:
    static constexpr int pageWidth = FaderSection::pageWidth;     // the main window shows the mixer page
    static constexpr int pageHeight = FaderSection::pageHeight;
    static constexpr int subscriptionStopMs = 500;
    static constexpr int queueStopMs = 2000;
    static constexpr int syncStopMs = 2000;

    /** The commands other code names; all forty and the two edit commands
        (undo, redo) are in MainCommandTable. */
    enum CommandIds
    {
        toggleSetupWindow = 0x2010,
        toggleRtaWindow = 0x2018,
        openSaveDialog = 0x2030,
        openLoadDialog = 0x2031
    };

    MainContentComponent();
    ~MainContentComponent() override;

    /** The one main component while it exists (nullptr otherwise). */
    static MainContentComponent* getInstance() noexcept;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    /** The viewport fills the component; the main section stays at the right
        edge of the visible part of the mixer page, never past its end. */
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    /** A MyMessage of type change record: dispatched to the views. */
    void handleMessage (const juce::Message& message) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

    //==============================================================================
    /** Hands one record to every receiver: mixer page, main section, connection
        page, the three network-setup pages, mixer setup, GUI setup, monitor
        setup, snapshot page, recorder page, RTA page, main meter; then, while
        the In/Out window is open, the routing pages; then the sections of the
        open Buses, DCAs, User 1 and User 2 windows. */
    void dispatch (const ChangeRecord& record);

    /** Called once after the main window's first layout: the window restore,
        then the first discovery probe. */
    void restoreWindowsAtStart();

    /** A new model family: closes Snapshots, In/Out and USB Recorder where
        open, rebuilds the six routing pages and their page set, and
        unsubscribes meter stream 9. */
    void rebuildRoutingPages();

    /** Shows the preset selector (Cpresetselect::save or ::load) for the
        mixer page's current tab in a call-out box at the main section's Save
        or Load button. A click in it closes the box and runs the file chooser
        of the operation. */
    void showPresetSelector (int mode);

    /** The read-only window of "Compare with file..." for a compared file;
        it replaces one still open. */
    void showSceneComparison (const juce::File& file, const std::vector<SceneCompare::Difference>& differences,
                              bool allLinesApplied);
    /** The open comparison window, or nullptr. */
    SceneCompareWindow* getSceneComparison() noexcept { return compareWindow.get(); }

    /** The window-tree dump VORNA_DUMP_COMPONENTS asked for, or nullptr. */
    ComponentDump* getComponentDump() noexcept { return componentDump.get(); }

    /** The paste chooser (Cpasteselect) for the copied strip in a call-out
        box at the main section's Paste button, its scopes first set by the
        mixer page's tab: the overview and tabs 8-9 all six, tabs 1-5 the
        section of the tab, the sends and main-output tabs "Sends/Out".
        Nothing while Paste is not armed. */
    void showPasteSelector();

    /** The file chooser the preset selector runs; nullptr restores the
        platform's dialog (PresetFileChooser). Tests answer the dialogs here. */
    void setFileChooser (Cpresetselect::Chooser newChooser);

    /** True when this start found no state file. */
    bool isFirstStart() const noexcept { return firstStart; }

    //==============================================================================
    WindowRegistry& getWindows() noexcept { return *windows; }
    osc::OscCom& getController() noexcept { return *com; }
    CmessageQueue& getQueue() noexcept { return *queue; }
    OscSub& getSubscriptions() noexcept { return *oscSub; }
    TooltipDisplay& getTooltips() noexcept { return *tooltips; }
    Cpreset& getPresets() noexcept { return *presets; }
    StripCopyState& getStripCopies() noexcept { return *stripCopies; }
    ConnectPage& getConnectPage() noexcept { return *connectPage; }
    MixerFinder& getMixerFinder() noexcept { return *finder; }
    SyncProgressWindow& getSyncProgress() noexcept { return *syncProgress; }
    GuiPrompter& getPrompter() noexcept { return *prompter; }
    UndoGestures& getUndo() noexcept { return *undoGestures; }

    FaderSection& getMixerPage() noexcept { return *mixerPage; }
    MainSection& getMainSection() noexcept { return *mainSection; }
    MainContentViewport& getViewport() noexcept { return *viewport; }
    SetupModule& getSetupModule() noexcept { return *setupModule; }
    RoutingModule& getRoutingModule() noexcept { return *routingModule; }
    Routing& getRoutingPage (int index) noexcept { return *routingPages[index]; }
    SceneModule& getSceneModule() noexcept { return *sceneModule; }
    Csnapshotcontrol& getSnapshotControl() noexcept { return *snapshotControl; }
    RecorderControl& getRecorderControl() noexcept { return *recorderControl; }
    RtaPage& getRtaPage() noexcept { return *rtaPage; }
    MainSoloMeter& getMainSoloMeter() noexcept { return *mainSoloMeter; }

    /** High-resolution ticks at the first paint of any main component in this
        process (0 before it): the start-up benchmark reads it. */
    static juce::int64 getFirstPaintTicks() noexcept;

    static constexpr int numRoutingPages = 6;

private:
    void createRoutingPages();
    /** Opens a closed window, closes an open one (Setup, In/Out, Snapshots
        and the recorder through the main section's guards). */
    void toggleWindow (int index);
    void closePresetSelectors();
    void stopThreads();

    Croot& root;
    Clocal& local;
    bool firstStart = false;

    std::unique_ptr<DefaultLookAndFeel> lookAndFeel;
    std::unique_ptr<GuiPrompter> prompter;
    std::unique_ptr<TooltipDisplay> tooltips;
    std::unique_ptr<MixerFinder> finder;
    std::unique_ptr<ConnectPage> connectPage;
    std::unique_ptr<osc::OscCom> com;
    std::unique_ptr<SyncProgressWindow> syncProgress;
    std::unique_ptr<OscSub> oscSub;
    std::unique_ptr<Cpreset> presets;
    std::unique_ptr<StripCopyState> stripCopies;
    std::unique_ptr<PresetFileChooser> nativeChooser;
    Cpresetselect::Chooser fileChooser;
    std::unique_ptr<FaderSection> mixerPage;
    std::unique_ptr<MainContentViewport> viewport;
    std::unique_ptr<MainSectionHost> sectionHost;
    std::unique_ptr<MainSection> mainSection;
    std::unique_ptr<LanSetup> lanSetup[3];
    std::unique_ptr<MixerSetup> mixerSetup;
    std::unique_ptr<GuiSetup> guiSetup;
    std::unique_ptr<MonitorSetup> monitorSetup;
    std::unique_ptr<Csnapshotcontrol> snapshotControl;
    std::unique_ptr<UndoGestures> undoGestures;   // before the queue: deleted after it (jobs hold steps)
    std::unique_ptr<CmessageQueue> queue;
    std::unique_ptr<Routing> routingPages[numRoutingPages];
    std::unique_ptr<SetupModule> setupModule;
    std::unique_ptr<RoutingModule> routingModule;
    std::unique_ptr<SceneModule> sceneModule;
    std::unique_ptr<RecorderControl> recorderControl;
    std::unique_ptr<RtaPage> rtaPage;
    std::unique_ptr<MainSoloMeter> mainSoloMeter;
    std::unique_ptr<WindowRegistry> windows;
    std::unique_ptr<SceneCompareWindow> compareWindow;
    std::unique_ptr<ComponentDump> componentDump;

    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
};
