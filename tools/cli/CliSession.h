#pragma once

#include "tools/cli/CliOptions.h"
#include "tools/cli/CliProgress.h"
#include "tools/cli/CliText.h"

#include "link/CmessageQueue.h"
#include "link/MixerFinder.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/Prompter.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class Croot;
class Clocal;

/** One run of an online command (pull, push, get, set, watch, scene save,
    scene load, diff with the mixer) against one mixer, on the editor's own controller, change
    queue and trees, without a window. Scene files go through the editor's
    own scene-file code (SceneFiles.h) on the message thread.

    Threads: the main thread is the message thread. run() builds everything
    there, starts a command thread that drives the steps (connect, transfer,
    print) and runs the framework's dispatch loop until the command thread
    stops it; datagrams are routed and records delivered on the main thread as
    in the editor. The command thread reaches the tree and the controller's
    message-thread calls through onMessageThread(). The session answers the
    controller's questions itself (Prompter) and prints progress
    (SyncProgress). The editor's own subscription thread (OscSub) runs from
    the start of the first exchange with the mixer: it renews the streams the
    synchronisation subscribes, keeps the registration for remote updates
    alive while a command runs, and watches the meter data; when it reports
    the mixer lost, the session answers "Cancel" and the command fails.

    Ownership: owns the controller, the queue and the subscription thread;
    the trees are the process-wide ones (buildModel). */
class CliSession : private MixerFinder::Listener,
                   private osc::SyncProgressListener,
                   private Prompter,
                   private juce::MessageListener
{
public:
    /** mixerAddress: the mixer's dotted IPv4 address (already resolved). */
    CliSession (const CliOptions& options, const std::string& mixerAddress);
    ~CliSession() override;

    /** Runs the command; returns the exit status. Main thread; the framework
        must be initialised. */
    int run();

    /** Set by a signal handler: pull and push stop with a failure, watch ends. */
    static void requestStop() noexcept;

private:
    class CommandThread;

    // Command thread.
    void runCommand();
    bool connect (int answer);
    bool findMixer();
    bool exchangeStatus();
    bool synchronise (int answer);
    bool waitForApplied();
    bool writeScene (const std::string& path);
    bool pull();
    bool push();
    bool get();
    bool set();
    bool watch();
    bool saveScene();
    bool loadScene();
    bool diff();
    bool fetchEffectTypes (const std::vector<Cnode*>& nodes);
    bool fetchAll (const std::vector<Cnode*>& nodes);
    bool checkLines (const std::string& name, std::string_view text, bool asSceneFile);
    bool reportBadLines (const std::string& name, const std::vector<BadLine>& bad);
    bool resolveAddresses (const std::vector<std::string>& addresses, std::vector<Cnode*>& nodes);
    void startThreads();
    bool fail (const std::string& message);
    void finish (int status);

    template <typename Function>
    void onMessageThread (Function&& function);


    void sendRequest (const char* address);

    // Prompter
    void ask (const PromptQuestion& question, std::function<void (int)> answered) override;

    // MixerFinder::Listener (message thread)
    void devicesChanged() override;
    void connectionStarting() override;

    // SyncProgressListener (message thread)
    void synchronisationStarted() override;
    void synchronisationFinished (bool cancelled) override;

    // Change records from the queue (message thread): printed while watching.
    void handleMessage (const juce::Message& message) override;

    const CliOptions options;
    const std::string mixerAddress;
    Croot& root;
    Clocal& local;

    std::unique_ptr<osc::OscCom> com;
    std::unique_ptr<MixerFinder> finder;
    std::unique_ptr<CmessageQueue> queue;
    std::unique_ptr<OscSub> subscriptions;
    std::unique_ptr<CommandThread> commandThread;
    CliProgress progress;

    int directionAnswer = 2;                         // how the direction question is answered

    // Written on the message thread, read by the command thread under the lock.
    std::mutex stateMutex;
    std::condition_variable stateChanged;
    int deviceRow = -1;                              // the mixer's record in the finder's list
    bool statusConfirmed = false;
    bool syncRunning = false;
    bool syncCancelled = false;
    juce::String deviceModel, deviceName, deviceFirmware;
    juce::uint32 syncStartTime = 0;

    std::atomic<bool> printing { false };            // watch: print received changes
    std::atomic<bool> mixerLost { false };           // the subscription thread asked the lost-connection question

    int exitStatus = 1;
    int diffStatus = diffTroubleStatus;              // diff: 0 equal, 1 different
    std::string failure;

    JUCE_DECLARE_NON_COPYABLE (CliSession)
};
