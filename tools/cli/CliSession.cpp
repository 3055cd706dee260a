#include "tools/cli/CliSession.h"
#include "tools/cli/CliDiff.h"
#include "tools/cli/CliText.h"

#include "link/Discovery.h"
#include "link/MixerFinder.h"
#include "link/MyMessage.h"
#include "link/osc/OscMessages.h"

#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/Model.h"
#include "model/NodeText.h"
#include "model/SyncNodeList.h"

#include "files/SceneCompare.h"
#include "files/SceneFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

namespace
{
    constexpr int pullAnswer = 0;          // buttons of the direction question
    constexpr int pushAnswer = 1;
    constexpr int noTransferAnswer = 2;

    constexpr int resendIntervalMs = 500;  // discovery and status are asked again this often
    constexpr int pollIntervalMs = 50;     // the command thread's look at progress and signals

    std::atomic<bool> stopRequested { false };

    juce::uint32 now() { return juce::Time::getMillisecondCounter(); }

    bool isUnderLocalPrefs (const Cnode* node)
    {
        for (; node != nullptr; node = node->getParent())
            if (node->getKind() == NodeKind::localPrefs)
                return true;
        return false;
    }

    /** Whether the mixer answers a request for node: a parameter, or a group
        with parameters of its own. */
    bool holdsValues (const Cnode& node)
    {
        if (node.isParam())
            return true;
        for (const Cnode* c = node.firstChildOrNull(); c != nullptr; c = c->nextSibling())
            if (c->isParam())
                return true;
        return false;
    }

    /** The lines of the written form of node that carry its own address: what
        the mixer's answer for node holds, without the child groups below it. */
    std::string ownLines (const Cnode& node)
    {
        const std::string prefix = std::string (node.getPath()) + " ";
        const auto text = writtenText (node);
        std::string result;
        std::size_t start = 0;
        while (start < text.size())
        {
            auto end = text.find ('\n', start);
            end = end == std::string::npos ? text.size() : end + 1;
            if (text.compare (start, prefix.size(), prefix) == 0)
                result.append (text, start, end - start);
            start = end;
        }
        return result;
    }

    /** "/fx/N/type" for a node in or below "/fx/N/par"; otherwise nullptr. */
    Cnode* effectTypeOf (const Cnode& node)
    {
        const std::string path = node.getPath();
        if (path.size() < 9 || path.compare (0, 4, "/fx/") != 0 || path.compare (5, 4, "/par") != 0
            || (path.size() > 9 && path[9] != '/'))
            return nullptr;

        Cnode* root = getMixerRoot();
        const std::string type = std::string ("fx/") + path[4] + "/type";
        return root != nullptr ? root->findNode (type.c_str()) : nullptr;
    }

    /** A value as one node-text token: texts with blanks go in double quotes. */
    std::string asToken (const std::string& value)
    {
        if (value.find (' ') == std::string::npos || (! value.empty() && value[0] == '"'))
            return value;
        return "\"" + value + "\"";
    }
}

//==============================================================================
class CliSession::CommandThread : public juce::Thread
{
public:
    explicit CommandThread (CliSession& s) : juce::Thread ("command"), session (s) {}
    void run() override { session.runCommand(); }

private:
    CliSession& session;
};

//==============================================================================
CliSession::CliSession (const CliOptions& o, const std::string& address)
    : options (o), mixerAddress (address),
      root ((buildModel(), *getMixerRoot())), local (*getLocalRoot()),
      progress (o.quiet)
{
}

CliSession::~CliSession() = default;

void CliSession::requestStop() noexcept
{
    stopRequested = true;
}

int CliSession::run()
{
    com = std::make_unique<osc::OscCom> (root, local);
    com->setPullWindow (options.window);
    queue = std::make_unique<CmessageQueue> (root);
    queue->setListener (this);
    queue->setSender (com.get());
    com->setQueue (queue.get());
    finder = std::make_unique<MixerFinder> (*local.setup->network, *root.localprefs);
    finder->setController (com.get());
    finder->setListener (this);
    com->setConnectionEvents (finder.get());
    com->setProgressListener (this);
    subscriptions = std::make_unique<OscSub> (*com, root, local);
    // A pull (also a scene's) takes the changes made while it runs; "watch"
    // prints them. The other commands read nothing unasked.
    subscriptions->setRemoteUpdates (options.command == "watch" || options.command == "pull" || options.command == "scene"
                                     || options.command == "diff");
    com->setSubscriptions (subscriptions.get());
    setPrompter (this);

    // The queue thread starts once any offline work on the tree is done (push).
    commandThread = std::make_unique<CommandThread> (*this);
    commandThread->startThread();

    juce::MessageManager::getInstance()->runDispatchLoop();

    commandThread->stopThread (-1);
    subscriptions->stopThread (OscSub::stopTimeoutMs);
    setPrompter (nullptr);
    queue->stopThread (2000);
    com->setSubscriptions (nullptr);
    subscriptions.reset();   // unsubscribes through the controller's connection
    com.reset();
    finder.reset();
    queue.reset();

    if (exitStatus != 0)
        std::cerr << "vorna-cli: " << failure << std::endl;
    return exitStatus;
}

template <typename Function>
void CliSession::onMessageThread (Function&& function)
{
    juce::WaitableEvent done;
    juce::MessageManager::callAsync ([&function, &done]
    {
        function();
        done.signal();
    });
    done.wait (-1);
}

void CliSession::finish (int status)
{
    exitStatus = status;
    juce::MessageManager::getInstance()->stopDispatchLoop();
}

bool CliSession::fail (const std::string& message)
{
    if (failure.empty())
        failure = message;
    return false;
}

//==============================================================================
void CliSession::runCommand()
{
    const auto& c = options.command;
    bool ok = false;

    if (c == "pull")
        ok = pull();
    else if (c == "push")
        ok = push();
    else if (c == "get")
        ok = get();
    else if (c == "set")
        ok = set();
    else if (c == "watch")
        ok = watch();
    else if (c == "scene")
        ok = options.arguments[0] == "save" ? saveScene() : loadScene();
    else if (c == "diff")
        ok = diff();

    onMessageThread ([this]
    {
        if (com->isConnected())
            com->disconnect();
        com->cancelSynchronisation();
    });
    com->stopThread (osc::OscCom::stopTimeoutMs);

    if (c == "diff")
        finish (ok ? diffStatus : diffTroubleStatus);
    else
        finish (ok ? 0 : 1);
}

bool CliSession::connect (int answer)
{
    startThreads();
    return findMixer() && synchronise (answer);
}

void CliSession::startThreads()
{
    onMessageThread ([this]
    {
        queue->startThread();
        subscriptions->startThread();
    });
}

void CliSession::sendRequest (const char* address)
{
    char buffer[requestBufferSize];
    const int size = buildRequest (address, buffer, sizeof (buffer));
    if (auto* c = com->getConnection(); c != nullptr && size > 0)
        c->send (buffer, size);
}

bool CliSession::findMixer()
{
    bool refused = false;
    onMessageThread ([this, &refused] { refused = ! finder->selectAddress (mixerAddress); });
    if (refused)
        return fail ("not a mixer address: " + mixerAddress + " (broadcast, multicast and 0.0.0.0 are refused)");

    const auto deadline = now() + static_cast<juce::uint32> (options.timeoutSeconds * 1000);

    for (;;)
    {
        if (stopRequested)
            return fail ("interrupted");
        if (now() > deadline)
            return fail ("no answer from the mixer at " + options.mixer + " after "
                         + std::to_string (options.timeoutSeconds) + " seconds");

        onMessageThread ([this] { finder->requestInfo(); });

        std::unique_lock<std::mutex> lock (stateMutex);
        if (stateChanged.wait_for (lock, std::chrono::milliseconds (resendIntervalMs), [this] { return deviceRow >= 0; }))
            break;
    }

    onMessageThread ([this]
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        finder->select (deviceRow);
        deviceModel = finder->getSelectedModel();
        deviceName = finder->getSelectedName();
        deviceFirmware = finder->getSelectedFirmware();
    });

    if (! Discovery::isCompatibleFirmware (deviceFirmware))
        return fail ("incompatible mixer firmware " + deviceFirmware.toStdString()
                     + " (version 1.09 or later is needed)");

    progress.note ("mixer " + deviceModel.toStdString() + " \"" + deviceName.toStdString() + "\" firmware "
                   + deviceFirmware.toStdString() + " at " + mixerAddress);
    return true;
}

bool CliSession::exchangeStatus()
{
    // The finder starts the connection (and with it the synchronisation in the
    // direction the prompter answers) as soon as the mixer answers "/status".
    onMessageThread ([this] { finder->requestStatus(); });

    const auto deadline = now() + static_cast<juce::uint32> (options.timeoutSeconds * 1000);

    for (;;)
    {
        if (stopRequested)
            return fail ("interrupted");
        if (now() > deadline)
            return fail ("no status answer from the mixer at " + options.mixer + " after "
                         + std::to_string (options.timeoutSeconds) + " seconds");

        {
            std::unique_lock<std::mutex> lock (stateMutex);
            if (stateChanged.wait_for (lock, std::chrono::milliseconds (resendIntervalMs), [this] { return statusConfirmed; }))
                break;
        }
        onMessageThread ([this] { finder->sendStatusRequest(); });
    }

    onMessageThread ([] {});   // the connection start that followed the answer has run
    return true;
}

bool CliSession::synchronise (int answer)
{
    directionAnswer = answer;
    const bool transfers = answer == pullAnswer || answer == pushAnswer;
    if (transfers)
        progress.begin (answer == pullAnswer ? "pull" : "push");

    if (! exchangeStatus())
    {
        if (transfers)
            progress.end (false);
        return false;
    }

    const auto silenceLimit = static_cast<juce::uint32> (options.timeoutSeconds * 1000);
    bool timedOut = false;
    bool interrupted = false;

    for (;;)
    {
        {
            std::unique_lock<std::mutex> lock (stateMutex);
            if (stateChanged.wait_for (lock, std::chrono::milliseconds (pollIntervalMs), [this] { return ! syncRunning; }))
                break;

            if (! timedOut && ! interrupted)
            {
                const auto lastSign = juce::jmax (com->getLastReplyTime(), syncStartTime);
                timedOut = now() - lastSign > silenceLimit;
                interrupted = stopRequested.load();
                if (timedOut || interrupted)
                    com->cancelSynchronisation();
            }
        }

        if (transfers)
            progress.update (com->getProgressCount() * 100 / syncNodeCount);
    }

    const bool cancelled = [this] { const std::lock_guard<std::mutex> lock (stateMutex); return syncCancelled; }();
    if (transfers)
        progress.end (! cancelled);

    if (timedOut)
        return fail ("no answer from the mixer at " + options.mixer + " after "
                     + std::to_string (options.timeoutSeconds) + " seconds");
    if (interrupted)
        return fail ("interrupted");
    if (cancelled)
        return fail ("synchronisation cancelled");

    return waitForApplied();
}

bool CliSession::waitForApplied()
{
    // Coupling and received values may queue further records while the marker
    // travels: repeat until the ring was empty behind one. Local changes leave
    // at one a millisecond, so a scene that changes thousands of values takes
    // longer than one timeout: waiting goes on while the queue keeps shrinking.
    int left = queue->getNumUnread();
    for (;;)
    {
        if (com->waitUntilRepliesApplied (options.timeoutSeconds * 1000))
        {
            left = queue->getNumUnread();
            if (left == 0)
                return true;
            continue;
        }

        const int nowLeft = queue->getNumUnread();
        if (nowLeft >= left)
            return fail ("the received values were not applied in time");
        left = nowLeft;
    }
}

bool CliSession::writeScene (const std::string& path)
{
    bool written = false;
    onMessageThread ([&] { written = saveNodeFile (fileOfArgument (path), &root, 0); });
    return written || fail ("cannot write " + path);
}

//==============================================================================
bool CliSession::pull()
{
    if (! connect (pullAnswer))
        return false;

    const auto& file = options.arguments[0];
    if (file != "-")
        return writeScene (file);

    std::cout << writtenText (root) << std::flush;
    return std::cout.good() || fail ("cannot write the scene to standard output");
}

bool CliSession::push()
{
    const auto& file = options.arguments[0];
    std::string text;
    if (! readWholeFile (file, text))
        return fail ("cannot read " + file);

    // Every bad line is known before the mixer hears anything of this file;
    // like a scene file, the push never reaches the editor's '-' groups.
    if (! checkLines (file, text, true))
        return false;

    if (! findMixer())
        return false;

    // A fresh factory tree of the mixer's family takes the file, coupled as
    // the editor couples offline, before the queue thread starts.
    std::vector<BadLine> badLines;

    onMessageThread ([&]
    {
        const int family = osc::OscCom::modelIndexForText (deviceModel, osc::OscCom::initialModelIndex);
        com->setModelIndex (family);
        loadFactoryDefaults (root, family);

        auto drain = [this] { while (queue->getNumUnread() > 0) queue->runTurn(); };
        drain();

        Cnode* context = &root;
        forEachLine (text, [&] (int number, std::string_view line)
        {
            if (! applyTextLine (line.data(), static_cast<int> (line.size()), &root, context, TextOrigin::local))
                badLines.push_back ({ number, std::string (line) });
            drain();
            return true;
        });
    });

    if (! badLines.empty())
        return reportBadLines (file, badLines);

    startThreads();
    return synchronise (pushAnswer);
}

bool CliSession::checkLines (const std::string& name, std::string_view text, bool asSceneFile)
{
    // On the message thread, where records are posted; the queue thread has
    // not started, so nothing else posts while the check sets the sink aside.
    std::vector<BadLine> bad;
    onMessageThread ([&] { bad = findBadLines (text, osc::OscCom::initialModelIndex, asSceneFile); });
    return bad.empty() || reportBadLines (name, bad);
}

bool CliSession::reportBadLines (const std::string& name, const std::vector<BadLine>& bad)
{
    for (const auto& line : bad)
        std::cerr << "vorna-cli: " << describeBadLine (name, line) << "\n";

    return fail (name + ": " + std::to_string (bad.size()) + (bad.size() == 1 ? " line" : " lines")
                 + " cannot be applied; nothing was sent");
}

bool CliSession::resolveAddresses (const std::vector<std::string>& addresses, std::vector<Cnode*>& nodes)
{
    for (const auto& a : addresses)
    {
        const char* path = a.c_str();
        Cnode* node = root.findNode (*path == '/' ? path + 1 : path);
        if (node == nullptr || node == &root || isUnderLocalPrefs (node))
            return fail ("unknown mixer address \"" + a + "\"");
        if (! holdsValues (*node))
            return fail ("\"" + a + "\" holds no values of its own; name a node below it");
        nodes.push_back (node);
    }
    return true;
}

bool CliSession::fetchAll (const std::vector<Cnode*>& nodes)
{
    for (auto* node : nodes)
        if (! com->fetchNode (node->getPath(), options.timeoutSeconds * 1000))
            return fail (std::string ("no answer from the mixer for ") + node->getPath() + " after "
                         + std::to_string (options.timeoutSeconds) + " seconds");

    return waitForApplied();
}

bool CliSession::fetchEffectTypes (const std::vector<Cnode*>& nodes)
{
    // An effect's parameter values mean what the unit's type defines: the
    // mixer's type is read (and applied) before values are read or parsed.
    std::vector<Cnode*> types;
    for (auto* node : nodes)
        if (auto* type = effectTypeOf (*node); type != nullptr && std::find (types.begin(), types.end(), type) == types.end())
            types.push_back (type);
    return fetchAll (types);
}

bool CliSession::get()
{
    std::vector<Cnode*> nodes;
    if (! resolveAddresses (options.arguments, nodes))
        return false;

    if (! connect (noTransferAnswer) || ! fetchEffectTypes (nodes) || ! fetchAll (nodes))
        return false;

    for (auto* node : nodes)
        std::cout << ownLines (*node);
    std::cout << std::flush;
    return true;
}

bool CliSession::set()
{
    // Each argument starting with '/' begins a node; the values follow it.
    std::vector<std::string> addresses;
    std::vector<std::string> lines;

    for (const auto& a : options.arguments)
    {
        if (! a.empty() && a[0] == '/')
        {
            addresses.push_back (a);
            lines.push_back (a);
        }
        else if (lines.empty())
        {
            return fail ("set needs an address before \"" + a + "\"");
        }
        else
        {
            lines.back() += " " + asToken (a);
        }
    }

    std::vector<Cnode*> nodes;
    if (! resolveAddresses (addresses, nodes))
        return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == addresses[i])
            return fail ("no value for " + addresses[i]);

    // The mixer's current values first, so that only real changes are sent
    // and a value equal to a stale local one is not lost; an effect's values
    // are parsed by the unit's type on the mixer.
    if (! connect (noTransferAnswer) || ! fetchEffectTypes (nodes) || ! fetchAll (nodes))
        return false;

    std::string badLine;
    onMessageThread ([&]
    {
        Cnode* context = &root;
        for (const auto& line : lines)
            if (! applyTextLine (line.c_str(), static_cast<int> (line.size()), &root, context, TextOrigin::local))
                if (badLine.empty())
                    badLine = line;
    });

    if (! badLine.empty())
        return fail ("cannot set \"" + badLine + "\"");
    if (! waitForApplied())
        return false;

    for (auto* node : nodes)
        std::cout << writtenText (*node);
    std::cout << std::flush;
    return true;
}

bool CliSession::watch()
{
    if (! connect (noTransferAnswer))
        return false;

    // The subscription thread renews the registration every 2 s; the first
    // one goes out now, so that no change made from here on is missed.
    sendRequest (OscAddress::xremotenfb);
    printing = true;
    progress.note ("watching the mixer's changes; interrupt to stop");

    while (! stopRequested && ! mixerLost)
        juce::Thread::sleep (pollIntervalMs);

    printing = false;

    if (mixerLost)
        return fail ("lost the mixer at " + options.mixer + ": no meter data for "
                     + std::to_string (OscSub::lossTimeoutMs / 1000) + " seconds");
    return true;
}

bool CliSession::saveScene()
{
    return connect (pullAnswer) && writeScene (options.arguments[1]);
}

bool CliSession::loadScene()
{
    const auto& path = options.arguments[1];
    const auto file = fileOfArgument (path);
    juce::MemoryBlock contents;
    if (! readTextFile (file, contents))
        return fail ("cannot read " + path);

    const std::string_view text (static_cast<const char*> (contents.getData()), contents.getSize());
    if (! checkLines (path, text, true))
        return false;

    // The mixer's values first: the file then changes only what differs, and
    // each change goes out through the running queue as in the editor.
    if (! connect (pullAnswer))
        return false;

    bool read = false;
    bool allApplied = true;
    onMessageThread ([&] { read = applySceneFile (file, root, &allApplied); });
    if (! read)
        return fail ("cannot read " + path);
    if (! waitForApplied())
        return false;

    // The effect types may have changed, and with them what the mixer holds
    // in each unit's parameter list.
    bool fetched = true;
    requestEffectListsAfterSceneLoad ([&] (const char* address)
    {
        if (fetched && ! com->fetchNode (address, options.timeoutSeconds * 1000))
            fetched = fail (std::string ("no answer from the mixer for ") + address + " after "
                            + std::to_string (options.timeoutSeconds) + " seconds");
    });
    if (! fetched || ! waitForApplied())
        return false;

    return allApplied || fail ("not every line of " + path + " was applied");
}

bool CliSession::diff()
{
    // The files are read and checked before the mixer hears anything.
    const int checkFamily = options.modelGiven ? modelFamilyOfText (options.model) : osc::OscCom::initialModelIndex;
    std::string fileTexts[2];
    bool readable = true;
    onMessageThread ([&]
    {
        for (int side = 0; side < 2 && readable; ++side)
            if (options.arguments[(size_t) side] != diffMixerSide)
                readable = readFileSide (options.arguments[(size_t) side], checkFamily, fileTexts[side], std::cerr);
    });
    if (! readable)
        return fail ("nothing was compared");

    if (! connect (pullAnswer))
        return false;

    // Without --model the files meet a factory tree of the mixer's model, as
    // a push of them would.
    std::string scenes[2];
    onMessageThread ([&]
    {
        const int family = options.modelGiven ? modelFamilyOfText (options.model) : com->modelIndex();
        for (int side = 0; side < 2; ++side)
            scenes[side] = options.arguments[(size_t) side] == diffMixerSide ? SceneCompare::sceneOfTree (root)
                                                                             : SceneCompare::sceneOfText (fileTexts[side], family);
    });

    diffStatus = printSceneDifferences (scenes[0], scenes[1], std::cout);
    return diffStatus != diffTroubleStatus || fail ("cannot write the differences to standard output");
}

//==============================================================================
void CliSession::ask (const PromptQuestion& question, std::function<void (int)> answered)
{
    // The tool does not reconnect to a lost mixer: "Cancel", and the command fails.
    if (question.title == OscSub::lostConnectionQuestion().title)
        mixerLost = true;

    // The tool knows what it wants; any other question is refused.
    if (question.title == "Synchronize (recommended)")
        answered (directionAnswer);
    else if (question.title == "Synchronize from PC")
        answered (0);
    else
        answered (question.buttons.size() - 1);
}

void CliSession::devicesChanged()
{
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        if (deviceRow >= 0)
            return;
        deviceRow = finder->getDevices().findRow (mixerAddress);
    }
    stateChanged.notify_all();
}

void CliSession::connectionStarting()
{
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        statusConfirmed = true;
    }
    stateChanged.notify_all();
}

void CliSession::synchronisationStarted()
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    syncRunning = true;
    syncCancelled = false;
    syncStartTime = now();
}

void CliSession::synchronisationFinished (bool cancelled)
{
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        syncRunning = false;
        syncCancelled = cancelled;
    }
    stateChanged.notify_all();
}

//==============================================================================
void CliSession::handleMessage (const juce::Message& message)
{
    const auto* m = dynamic_cast<const MyMessage*> (&message);
    if (! printing || m == nullptr || m->type != MyMessage::changeRecord || m->data.getSize() != sizeof (ChangeRecord))
        return;

    ChangeRecord record;
    std::memcpy (&record, m->data.getData(), sizeof (record));

    // 'N' records carry a tree node; only the mixer's own parameters are changes
    // the mixer reported.
    const auto* node = static_cast<const Cnode*> (record.pointer);
    if (record.code != 'N' || node == nullptr || ! node->isParam() || node->getPath()[0] != '/')
        return;

    std::cout << writtenText (*node) << std::flush;
}
