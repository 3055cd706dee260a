/*
 * Builds the mixer and local trees, then creates, wires and owns the editor's long-lived objects:
 * the mixer finder and controller, the subscription and queue threads, the preset files, the pages
 * and the window registry. Change records arrive as messages from the queue and are fanned out by
 * dispatch to every view in a fixed order. The command-target methods map the IDs of
 * MainCommandTable to actions on the pages, the strip selection and the undo history. All file
 * dialogs go through the fileChooser member, read at the moment of each request, so a replacement
 * installed later takes effect everywhere. Shut-down stops every thread before deleting anything
 * those threads use. Two process-wide atomics hold the live instance and the first-paint time.
 */
#include "app/shell/MainContentComponent.h"
#include "model/MeterStreams.h"
#include "app/controls/DefaultLookAndFeel.h"
#include "app/shell/ComponentDump.h"
#include "app/shell/GuiPrompter.h"
#include "app/shell/TooltipDisplay.h"
#include "app/shell/MainCommandManager.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/MainContentViewport.h"
#include "app/shell/MainSectionHost.h"
#include "app/shell/MainWindowTitle.h"
#include "app/meters/MainSoloMeter.h"
#include "app/shell/PresetFileChooser.h"
#include "app/shell/SceneCompareWindow.h"
#include "app/controls/Cpasteselect.h"
#include "link/OscSub.h"
#include "views/setup/ConnectPage.h"
#include "app/shell/StripCommands.h"
#include "app/shell/SyncProgressWindow.h"
#include "app/shell/UndoGestures.h"
#include "app/shell/WindowRegistry.h"

#include "link/CmessageQueue.h"
#include "link/MixerFinder.h"
#include "link/MyMessage.h"
#include "link/OscCom.h"

#include "files/Cpreset.h"
#include "files/StripCopyState.h"
#include "files/StateFile.h"
#include "model/Clocal.h"
#include "model/Clocalprefs.h"
#include "model/Croot.h"
#include "model/Csnapshot.h"
#include "model/Model.h"

#include "views/mixer/BusSection.h"
#include "views/mixer/DcaSection.h"
#include "views/mixer/FaderSection.h"
#include "views/mixer/MainSection.h"
#include "views/mixer/UserSection.h"
#include "views/recorder/RecorderControl.h"
#include "views/routing/Routing.h"
#include "views/routing/RoutingModule.h"
#include "views/rta/RtaAnalyser.h"
#include "views/rta/RtaPage.h"
#include "views/setup/GuiSetup.h"
#include "views/setup/LanSetup.h"
#include "views/setup/MixerSetup.h"
#include "views/setup/MonitorSetup.h"
#include "views/setup/SetupModule.h"
#include "views/snapshots/Csnapshotcontrol.h"
#include "views/snapshots/SceneModule.h"

#include <atomic>
#include <cstring>

namespace
{
    // Set as the constructor's last step and cleared as the destructor's first, so getInstance
    // never returns a half-built or half-destroyed component; atomic so a load from any thread is
    // free of a data race.
    std::atomic<MainContentComponent*> instance { nullptr };
    // Zero means no main component has painted yet; the first paint stores its ticks once and
    // later paints leave them alone.
    std::atomic<juce::int64> firstPaintTicks { 0 };

    // Indices into lanSetup: each LanSetup is built with its own index, and SetupModule takes them
    // in the order AP, WLAN, LAN.
    enum LanPage { lanPage = 0, wlanPage = 1, apPage = 2 };

    // Runs inside the member initialiser list, so buildModel has run before root binds; local is
    // read from getLocalRoot only afterwards because root is declared before local.
    Croot& builtMixerRoot()
    {
        // The controller and the preset files bind to the trees, so they are
        // built before anything else (a second call does nothing).
        buildModel();
        return *getMixerRoot();
    }
}

//==============================================================================
MainContentComponent::MainContentComponent()
    : root (builtMixerRoot()), local (*getLocalRoot())
{
    setName ("MainContentComponent");

    // Installed as the default before any other component is created, so every page and window
    // picks it up; the destructor clears the default before deleting it.
    lookAndFeel = std::make_unique<DefaultLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    prompter = std::make_unique<GuiPrompter>();
    setPrompter (prompter.get());
    tooltips = std::make_unique<TooltipDisplay>();   // every registered window's controls

    // The finder and the controller point at each other: the controller is handed over through
    // setController, and the controller reports connection events back to the finder.
    finder = std::make_unique<MixerFinder> (*local.setup->network, *root.localprefs);
    connectPage = std::make_unique<ConnectPage> (*finder);

    com = std::make_unique<osc::OscCom> (root, local);
    finder->setController (com.get());
    syncProgress = std::make_unique<SyncProgressWindow> (*com);
    syncProgress->setCentreComponent (connectPage.get());
    com->setProgressListener (syncProgress.get());
    com->setConnectionEvents (finder.get());

    // The cast picks the MessageListener base out of this class's several bases, so the
    // subscription object posts its messages to handleMessage.
    oscSub = std::make_unique<OscSub> (static_cast<juce::MessageListener*> (this));
    com->setSubscriptions (oscSub.get());

    presets = std::make_unique<Cpreset> (root, local);
    stripCopies = std::make_unique<StripCopyState> (*presets);
    nativeChooser = std::make_unique<PresetFileChooser>();
    // Installs the platform dialog as the default chooser; it must follow the creation of
    // nativeChooser, which that default calls.
    setFileChooser (nullptr);
    // The lambda reads fileChooser when the page asks, not when the lambda was made, so a chooser
    // installed later by setFileChooser is the one used; with an empty chooser the request is
    // dropped and chosen never runs.
    connectPage->setFileChooser ([this] (const FileDialogInfo& dialog, const juce::File& proposed,
                                         std::function<void (const juce::File&)> chosen)
    {
        if (fileChooser != nullptr)
            fileChooser (dialog, proposed, std::move (chosen));
    });
    presets->setNodeRequester ([c = com.get()] (const char* address) { c->requestNode (address); });

    mixerPage = std::make_unique<FaderSection>();
    mixerPage->setSubscriptions (oscSub.get());
    {
        auto& effects = mixerPage->getEffectUnits();
        effects.setPresets (presets.get());
        effects.setNodeRequester ([c = com.get()] (const char* address) { c->requestNode (address); });
        effects.setFileChooser ([this] (const FileDialogInfo& dialog, const juce::File& proposed,
                                        std::function<void (const juce::File&)> chosen)
        {
            if (fileChooser != nullptr)
                fileChooser (dialog, proposed, std::move (chosen));
        });
    }
    // The viewport shows the mixer page without owning it (false); the main section is a child of
    // the mixer page, and resized keeps it at the visible right edge.
    viewport = std::make_unique<MainContentViewport> (*this);
    viewport->setViewedComponent (mixerPage.get(), false);
    addAndMakeVisible (*viewport);
    sectionHost = std::make_unique<MainSectionHost> (*this);
    mainSection = std::make_unique<MainSection> (*sectionHost, *mixerPage);
    mixerPage->addAndMakeVisible (*mainSection);

    for (int i = 0; i < 3; ++i)
        lanSetup[i] = std::make_unique<LanSetup> (i);
    mixerSetup = std::make_unique<MixerSetup>();
    guiSetup = std::make_unique<GuiSetup>();
    // A changed rate makes the subscription thread renew the streams it has active.
    guiSetup->onRatesChanged = [s = oscSub.get()] { s->resubscribeActive(); };
    guiSetup->setKeyMappings (MainCommandManager::get().getKeyMappings());
    monitorSetup = std::make_unique<MonitorSetup>();
    snapshotControl = std::make_unique<Csnapshotcontrol>();

    // The queue reads the trees, posts its records to this listener and sends through the
    // controller; its thread starts only after all of this wiring and the one-shot commands are in
    // place.
    queue = std::make_unique<CmessageQueue> (root);
    queue->setListener (this);
    queue->setSender (com.get());
    for (auto* command : { root.snapshot->load, root.snapshot->save, root.snapshot->remove, root.action->clearsolo })
        queue->addOneShot (command);
    com->setQueue (queue.get());
    // Each change broadcast from the queue only triggers a repaint.
    queue->addChangeListener (this);
    oscSub->startThread();
    queue->startThread();

    mixerPage->setSize (pageWidth, pageHeight);
    setSize (pageWidth, pageHeight);
    mainSection->setSize (MainSection::sectionWidth, MainSection::sectionHeight);

    // Loads the saved editor state, which returns true when there was no state file; the
    // controller's model index is set afterwards so that it follows the restored model choice.
    firstStart = loadEditorState();
    com->setModelIndex (root.localprefs->xmodel->getStep());
    undoGestures = std::make_unique<UndoGestures>();   // after the saved state: that is no step

    // The routing pages are built for com->modelIndex(), so they must come after setModelIndex.
    createRoutingPages();
    mainSection->setRoutingModel (com->modelIndex());
    setupModule = std::make_unique<SetupModule> (*connectPage, *lanSetup[apPage], *lanSetup[wlanPage], *lanSetup[lanPage],
                                                 *mixerSetup, *monitorSetup, *guiSetup);
    sceneModule = std::make_unique<SceneModule> (*snapshotControl);
    recorderControl = std::make_unique<RecorderControl>();
    rtaPage = std::make_unique<RtaPage>();
    mainSoloMeter = std::make_unique<MainSoloMeter>();

    // Created after all the pages it shows; the compact-mode callbacks make it resize the affected
    // windows.
    windows = std::make_unique<WindowRegistry> (*this);
    snapshotControl->onCompactChanged = [this] { windows->reapplyWindowSizes(); };
    recorderControl->onCompactChanged = [this] { windows->reapplyWindowSizes(); };
    rtaPage->onCompactChanged = [this] { windows->applyRtaCompact(); };
    // The analyser subscribes or unsubscribes a meter stream as an RTA display turns on or off;
    // the destructor removes this callback before the subscription object goes.
    RtaAnalyser::setSubscriber ([s = oscSub.get()] (int stream, bool on)
    {
        if (on)
            s->subscribeMeters (stream);
        else
            s->unsubscribeMeters (stream);
    });
    // Each of these five windows is deleted right after the registry exists, leaving
    // restoreWindowsAtStart to decide what opens.
    for (int index : { WindowIndex::setup, WindowIndex::routing, WindowIndex::scenes, WindowIndex::recorder, WindowIndex::rta })
        windows->deleteWindow (index);

    componentDump = ComponentDump::fromEnvironment();
    instance = this;
}

MainContentComponent::~MainContentComponent()
{
    // Cleared first, so nothing reaches this component through getInstance while its members are
    // being torn down.
    instance = nullptr;
    setPrompter (nullptr);   // no new questions while shutting down
    componentDump.reset();
    compareWindow.reset();

    // Callbacks into the subscription object are removed before its thread stops and the object is
    // deleted.
    RtaAnalyser::setSubscriber (nullptr);
    RtaAnalyser::setWindowOpen (false);
    guiSetup->onRatesChanged = nullptr;
    // Every thread stops before the objects it uses (controller, queue, subscriptions) are
    // detached or deleted.
    stopThreads();

    // The controller is detached from the queue, the subscriptions, the finder and the progress
    // window, all of which are deleted before the controller itself.
    com->setQueue (nullptr);
    com->setSubscriptions (nullptr);
    com->setConnectionEvents (nullptr);
    com->setProgressListener (nullptr);
    queue->removeChangeListener (this);
    queue.reset();
    undoGestures.reset();     // after the queue: its jobs may hold a step
    if (mixerPage != nullptr)
        mixerPage->setSubscriptions (nullptr);   // its effect units give back their ticks as windows close
    oscSub.reset();
    syncProgress.reset();
    com.reset();              // closes the UDP connection

    windows.reset();          // windows show pages: they go first
    sceneModule.reset();
    routingModule.reset();
    setupModule.reset();
    recorderControl.reset();
    rtaPage.reset();
    mainSoloMeter.reset();
    connectPage.reset();
    finder.reset();
    for (auto& page : lanSetup)
        page.reset();
    mixerSetup.reset();
    guiSetup.reset();
    monitorSetup.reset();
    snapshotControl.reset();
    for (auto& page : routingPages)
        page.reset();
    // Hides any call-out box still holding a preset or paste selector before the preset files and
    // strip copies it refers to are deleted.
    closePresetSelectors();
    fileChooser = nullptr;
    nativeChooser.reset();    // closes a dialog still open
    stripCopies.reset();
    presets.reset();

    mainSection.reset();
    sectionHost.reset();
    // The viewport lets go of the mixer page before that page is deleted.
    viewport->setViewedComponent (nullptr, false);
    mixerPage.reset();
    viewport.reset();
    tooltips.reset();

    prompter.reset();         // closes questions still on screen
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    lookAndFeel.reset();
}

// Stop order: the firmware update and synchronisation first, then the subscription thread (500
// ms), then the queue thread (2000 ms), because the earlier ones use the later ones.
void MainContentComponent::stopThreads()
{
    // The synchronisation and firmware threads first: they use the
    // connection, the queue and the subscriptions.
    connectPage->stopFirmwareUpdate();
    com->cancelSynchronisation();
    com->stopThread (syncStopMs);

    oscSub->stopThread (subscriptionStopMs);
    queue->stopThread (queueStopMs);
}

MainContentComponent* MainContentComponent::getInstance() noexcept
{
    return instance.load();
}

juce::int64 MainContentComponent::getFirstPaintTicks() noexcept
{
    return firstPaintTicks.load();
}

// Builds the six routing pages for the current model index; routingPages keeps ownership and the
// RoutingModule gets raw pointers to them, so it has to be deleted before the pages are replaced.
void MainContentComponent::createRoutingPages()
{
    for (int i = 0; i < numRoutingPages; ++i)
        routingPages[i] = std::make_unique<Routing> (i, com->modelIndex());

    Routing* pages[numRoutingPages];
    for (int i = 0; i < numRoutingPages; ++i)
        pages[i] = routingPages[i].get();
    // Through the chooser installed at the moment of the click (tests install their own).
    auto chooser = [this] (const FileDialogInfo& dialog, const juce::File& proposed,
                           std::function<void (const juce::File&)> chosen)
    {
        if (fileChooser != nullptr)
            fileChooser (dialog, proposed, std::move (chosen));
    };
    routingModule = std::make_unique<RoutingModule> (pages, com->modelIndex(), presets.get(), chooser);
}

//==============================================================================
void MainContentComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    // compare_exchange writes only while the value is still 0: the first paint stores its ticks
    // (say 5000), and a later paint finds 5000, not 0, and changes nothing.
    juce::int64 none = 0;
    firstPaintTicks.compare_exchange_strong (none, juce::Time::getHighResolutionTicks());
}

void MainContentComponent::resized()
{
    // Skips layout while the pieces do not exist yet or are gone, and while a layout is already
    // running, since setBounds on the viewport can call back into resized.
    if (viewport == nullptr || mainSection == nullptr || mixerPage == nullptr || layingOut)
        return;

    const juce::ScopedValueSetter<bool> guard (layingOut, true);
    viewport->setBounds (getLocalBounds());

    const float globalScale = juce::Desktop::getInstance().getGlobalScaleFactor();
    // Only a global scale above 3 divides the page width. For example, a view position of 300, a
    // width of 1200 and a section 400 wide give a visible edge of 1100; a page 2000 wide at scale
    // 1 ends at 1600, so the section goes to x = 1100.
    const float s = globalScale > 3.0f ? globalScale : 1.0f;
    const int atVisibleEdge = viewport->getViewPositionX() + getWidth() - mainSection->getWidth();
    const int atPageEnd = (int) ((float) mixerPage->getWidth() / s) - mainSection->getWidth();
    mainSection->setTopLeftPosition (juce::jmin (atVisibleEdge, atPageEnd), 0);
}

void MainContentComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint();
}

void MainContentComponent::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const MyMessage*> (&message);
    // Other message types, and buffers whose size does not match a ChangeRecord, are ignored.
    if (m == nullptr || m->type != MyMessage::changeRecord || m->data.getSize() != sizeof (ChangeRecord))
        return;

    ChangeRecord record;
    // Copies the bytes into a typed local rather than reading the record in place in the message
    // buffer.
    std::memcpy (&record, m->data.getData(), sizeof (ChangeRecord));
    dispatch (record);
}

void MainContentComponent::dispatch (const ChangeRecord& record)
{
    if (record.pointer == local.setup->network->status)
        MainWindowTitle::refresh();
    // The model chosen offline takes effect at once: headamp wiring, request
    // lists and the factory state of "Initialize" follow it.
    if (record.pointer == root.localprefs->xmodel)
    {
        // While connected the model index is left unchanged here; the undo history is cleared
        // either way.
        if (! com->isConnected())
            com->setModelIndex (root.localprefs->xmodel->getStep());
        // Steps recorded for one model are not to be replayed on another.
        if (undoGestures != nullptr)
            undoGestures->clear();
    }
    mixerPage->handleChange (record);
    mainSection->handleChange (record);
    connectPage->handleChange (record);
    for (auto& page : lanSetup)
        page->handleChange (record);
    mixerSetup->handleChange (record);
    guiSetup->handleChange (record);
    monitorSetup->handleChange (record);
    snapshotControl->handleChange (record);
    if (recorderControl != nullptr)   // the pages after the routing pages exist once construction ends
    {
        recorderControl->handleChange (record);
        rtaPage->handleChange (record);
        mainSoloMeter->handleChange (record);
    }

    // The registry does not exist until late in the constructor, so records dispatched before that
    // reach only the pages above.
    if (windows == nullptr)
        return;

    if (record.code == RecordCode::local && record.kind == NodeKind::localPrefs)
        windows->applyOnTopSwitch (record.pointer);

    // Routing pages hear only records with code 'N', and only while the In/Out window is open; a
    // routing change takes precedence over a tap-selection change.
    if (windows->isOpen (WindowIndex::routing) && record.code == 'N')
    {
        auto* param = static_cast<Cnode*> (record.pointer);
        const bool routingChange = record.kind == NodeKind::stripConfig || record.kind == NodeKind::outputRouting;
        const bool tapSelection = record.kind == NodeKind::local && param != nullptr && param == local.routing->routtapsel;

        for (auto& page : routingPages)
        {
            if (routingChange)
                page->routingChanged (record.pointer);
            else if (tapSelection)
                page->refreshTapSelection();
        }
    }

    // Each section gets records only while its window is open and the registry returns a section
    // for it.
    if (windows->isOpen (WindowIndex::buses))
        if (auto* s = windows->getBusSection())
            s->handleChange (record);

    if (windows->isOpen (WindowIndex::dcas))
        if (auto* s = windows->getDcaSection())
            s->handleChange (record);

    for (int list = 0; list < WindowRegistry::numUserLists; ++list)
        if (windows->isOpen (WindowIndex::user1 + list))
            if (auto* s = windows->getUserSection (list))
                s->handleChange (record);
}

//==============================================================================
void MainContentComponent::restoreWindowsAtStart()
{
    // The window restore runs first, then the first discovery probe.
    windows->restoreWindowsAtStart();
    connectPage->scanNetwork();
}

void MainContentComponent::rebuildRoutingPages()
{
    // Windows that show routing pages or their page sets close first; the module is deleted before
    // createRoutingPages replaces the pages it points to.
    for (int index : { WindowIndex::scenes, WindowIndex::routing, WindowIndex::recorder })
        windows->closeWindow (index);

    routingModule.reset();
    createRoutingPages();
    oscSub->unsubscribeMeters (MeterStream::recorder);
}

//==============================================================================
juce::ApplicationCommandTarget* MainContentComponent::getNextCommandTarget()
{
    // Commands this component does not handle go to the nearest parent component that is a command
    // target.
    return findFirstTargetParentComponent();
}

void MainContentComponent::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    // The forty table rows come first and the edit rows after them, which is the order the
    // key-mapping editor lists.
    for (const auto& row : MainCommandTable::rows())
        commands.add (row.id);
    for (const auto& row : MainCommandTable::editRows())
        commands.add (row.id);
}

void MainContentComponent::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    // For an unknown ID describe returns false and leaves result as it was.
    MainCommandTable::describe (commandID, result);
}

void MainContentComponent::toggleWindow (int index)
{
    // Setup, In/Out, Snapshots and the recorder go through the main section, which asks for the
    // opposite of the current state; the other windows open or close directly in the registry.
    const bool open = windows->isOpen (index);
    switch (index)
    {
        case WindowIndex::setup:
        case WindowIndex::routing:
        case WindowIndex::scenes:
        case WindowIndex::recorder:
            mainSection->requestWindow (index, ! open);   // the section's buttons and guards
            break;
        default:
            if (open)
                windows->closeWindow (index);
            else
                windows->openWindow (index);
            break;
    }
}

bool MainContentComponent::perform (const InvocationInfo& info)
{
    using namespace MainCommandTable;
    // Built fresh for each command over the current trees.
    StripCommands strip (root, local);
    const auto id = info.commandID;

    // Four consecutive IDs map to effect units 0-3: 0x2003 gives 0x2003 - 0x2001 = unit 2.
    if (id >= toggleFx1 && id < toggleFx1 + 4)
    {
        mixerPage->getEffectUnits().openEffectWindow (id - toggleFx1, true);
        return true;
    }
    // Five IDs map to transport buttons 0-4 in the order STOP, PLAY, REW, FF, REC: 0x2045 gives 2,
    // REW.
    if (id >= transportStop && id <= transportRecord)
    {
        mainSection->requestTransport (id - transportStop);
        return true;
    }

    switch (id)
    {
        case openMixerTab:     mixerPage->selectTab (0); return true;
        case openSaveDialog:   showPresetSelector (Cpresetselect::save); return true;
        case openLoadDialog:   showPresetSelector (Cpresetselect::load); return true;
        case toggleSetup:      toggleWindow (WindowIndex::setup); return true;
        case toggleInOut:      toggleWindow (WindowIndex::routing); return true;
        case toggleSnapshots:  toggleWindow (WindowIndex::scenes); return true;
        case toggleRecorder:   toggleWindow (WindowIndex::recorder); return true;
        case toggleMeter:      toggleWindow (WindowIndex::meter); return true;
        case toggleRta:        toggleWindow (WindowIndex::rta); return true;
        case toggleBuses:      toggleWindow (WindowIndex::buses); return true;
        case toggleDcas:       toggleWindow (WindowIndex::dcas); return true;
        case toggleUser1:      toggleWindow (WindowIndex::user1); return true;
        case toggleUser2:      toggleWindow (WindowIndex::user2); return true;
        case nextTab:
            // Tabs stop at either end and do not wrap around.
            if (mixerPage->getCurrentTab() < FaderSection::numTabs - 1)
                mixerPage->selectTab (mixerPage->getCurrentTab() + 1);
            return true;
        case previousTab:
            if (mixerPage->getCurrentTab() > 0)
                mixerPage->selectTab (mixerPage->getCurrentTab() - 1);
            return true;
        case nextChannel:      strip.stepSelection (1); return true;
        case previousChannel:  strip.stepSelection (-1); return true;
        case firstChannel:     strip.selectFirst(); return true;
        case lastChannel:      strip.selectLast(); return true;
        case toggleMute:       strip.toggleMute(); return true;
        case toggleSolo:       strip.toggleSolo(); return true;
        case editName:         root.action->editname->setStep (1); return true;   // editor-local: never sent
        case toggleEq:         strip.toggleEq(); return true;
        case toggleGate:       strip.toggleGate(); return true;
        case toggleDyn:        strip.toggleDyn(); return true;
        case faderUp:          strip.stepFader (1); return true;
        case faderDown:        strip.stepFader (-1); return true;
        case standardSize:     root.localprefs->guiscale->setValue (1.0f); return true;
        case nextSnapshot:     mainSection->stepSnapshot (1); return true;
        case previousSnapshot: mainSection->stepSnapshot (-1); return true;
        case loadSnapshot:     mainSection->loadSnapshot(); return true;
        case undo:             undoGestures->undo(); return true;
        case redo:             undoGestures->redo(); return true;
        // Reports the command as handled even when no dump was configured.
        case dumpComponents:
            if (componentDump != nullptr)
                componentDump->writeNow();
            return true;
        // False lets the framework try the next command target.
        default:               return false;
    }
}

//==============================================================================
void MainContentComponent::setFileChooser (Cpresetselect::Chooser newChooser)
{
    // A non-null chooser replaces the current one; nullptr installs a lambda that launches the
    // platform dialog through nativeChooser.
    if (newChooser != nullptr)
    {
        fileChooser = std::move (newChooser);
        return;
    }

    fileChooser = [this] (const FileDialogInfo& dialog, const juce::File& proposed,
                          std::function<void (const juce::File&)> chosen)
    {
        nativeChooser->launch (dialog, proposed, std::move (chosen));
    };
}

void MainContentComponent::closePresetSelectors()
{
    // A box left open would hold a selector bound to the preset files that
    // are about to go; hidden and out of its modal state it takes no clicks,
    // and the modal manager deletes it.
    auto& desktop = juce::Desktop::getInstance();
    // Walks the desktop's top-level components from last to first; a box is handled once its first
    // selector child is found.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
            for (auto* child : box->getChildren())
                if (dynamic_cast<Cpresetselect*> (child) != nullptr || dynamic_cast<Cpasteselect*> (child) != nullptr)
                {
                    box->exitModalState (0);
                    box->setVisible (false);
                    break;
                }
}

void MainContentComponent::showPresetSelector (int mode)
{
    // The button's bounds are in the main section's coordinates and are converted to screen
    // coordinates for the call-out box.
    const auto button = mainSection->getFileButton (mode == Cpresetselect::load ? MainSection::loadButton
                                                                                  : MainSection::saveButton).getBounds();

    auto selector = std::make_unique<Cpresetselect> (*presets, mode, mixerPage->getCurrentTab());

    // The box goes away once the user has picked an operation; the chooser
    // answers later and acts on the strip selected by then.
    juce::Component::SafePointer<Cpresetselect> shown (selector.get());
    // The SafePointer becomes null if the selector is deleted before the chooser fires, in which
    // case only the file chooser runs.
    selector->setChooser ([this, shown] (const FileDialogInfo& dialog, const juce::File& proposed,
                                         std::function<void (const juce::File&)> chosen)
    {
        if (shown != nullptr)
            if (auto* box = shown->findParentComponentOfClass<juce::CallOutBox>())
                box->dismiss();
        if (fileChooser != nullptr)
            fileChooser (dialog, proposed, std::move (chosen));
    });

    selector->onComparison = [this] (const juce::File& file, const std::vector<SceneCompare::Difference>& differences,
                                     bool allLinesApplied)
    {
        showSceneComparison (file, differences, allLinesApplied);
    };

    // The box takes ownership of the selector and shows it asynchronously.
    juce::CallOutBox::launchAsynchronously (std::move (selector), mainSection->localAreaToGlobal (button), nullptr);
}

void MainContentComponent::showSceneComparison (const juce::File& file,
                                                const std::vector<SceneCompare::Difference>& differences,
                                                bool allLinesApplied)
{
    // Assigning deletes a comparison window that is still open.
    compareWindow = std::make_unique<SceneCompareWindow> (file, differences, allLinesApplied);
    // Closed from its own button: deleted once that click has finished.
    compareWindow->onClose = [this]
    {
        // Deleting the window inside its own button callback would destroy the object that is
        // still running; the deferred call runs after the click, and the SafePointer skips it if
        // this component is gone first.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<MainContentComponent> (this)]
        {
            if (safe != nullptr)
                safe->compareWindow.reset();
        });
    };
    compareWindow->setVisible (true);
    compareWindow->toFront (true);
}

void MainContentComponent::showPasteSelector()
{
    const int source = stripCopies->getCopiedStrip();
    // A negative source means no strip is copied, and no chooser appears.
    if (source < 0)
        return;

    // The scopes the chooser starts with follow the page the user looks at.
    int scope = -1;   // all six
    switch (mixerPage->getCurrentTab())
    {
        case FaderSection::channelTab: scope = StripCopyPaste::config; break;
        case FaderSection::inputTab:   scope = StripCopyPaste::input; break;
        case FaderSection::gateTab:    scope = StripCopyPaste::gate; break;
        case FaderSection::eqTab:      scope = StripCopyPaste::eq; break;
        case FaderSection::compTab:    scope = StripCopyPaste::comp; break;
        case FaderSection::sendsTab:
        case FaderSection::mainTab:    scope = StripCopyPaste::sendsOut; break;
        default:                       break;
    }
    for (int k = 0; k < StripCopyPaste::numScopes; ++k)
        local.chan->pastescope[k]->setStep (scope < 0 || scope == k ? 1 : 0);

    const auto button = mainSection->getFileButton (MainSection::pasteButton).getBounds();
    juce::CallOutBox::launchAsynchronously (std::make_unique<Cpasteselect> (*stripCopies, source),
                                            mainSection->localAreaToGlobal (button), nullptr);
}
