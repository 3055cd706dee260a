#pragma once

// Shared pieces of the controller and command-line tests: a scripted mixer on
// loopback, stand-ins for the prompt, the connection page, the subscriptions
// and the progress window, a fixture with a controller on its own trees, and
// child processes (the simulated mixer, vorna-cli). Everything opens sockets:
// run only inside the loopback-only network namespace.

#include "tests/link/MessageLoopSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SimProcess.h"

#include "link/CmessageQueue.h"
#include "link/OscCom.h"
#include "link/OscComHooks.h"
#include "link/Prompter.h"

#include "model/Clocal.h"
#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/NodeText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace comtest
{
    inline juce::uint32 nowMs() { return juce::Time::getMillisecondCounter(); }

    /** A program's output, line by line. */
    inline std::vector<std::string> linesOf (const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in (text);
        for (std::string line; std::getline (in, line);)
            lines.push_back (line);
        return lines;
    }

    using linktest::oscMessage;
    using linktest::pumpFor;
    using linktest::pumpUntil;

    /** The address pattern at the start of a datagram. */
    inline std::string addressOf (const std::string& datagram)
    {
        return std::string (datagram.c_str());
    }

    //==============================================================================
    /** A scripted mixer: a socket on port 10024 of one loopback address that
        records every datagram and answers as answer() says. The default answers
        every message with an argument-less message of the same address, which
        completes a get and a whole-node set. */
    class FakeMixer
    {
    public:
        using Answer = std::function<std::vector<std::string> (const std::string& datagram)>;

        explicit FakeMixer (const juce::String& address = "127.0.0.1")
        {
            socket.setEnablePortReuse (true);
            bound = socket.bindToPort (10024, address);
            thread = std::thread ([this] { run(); });
        }

        ~FakeMixer()
        {
            stopping = true;
            thread.join();
        }

        void setAnswer (Answer a)
        {
            const std::lock_guard<std::mutex> guard (mutex);
            answer = std::move (a);
        }

        static std::vector<std::string> echo (const std::string& datagram)
        {
            return { oscMessage (addressOf (datagram).c_str()) };
        }

        /** Every address received so far, in order. */
        std::vector<std::string> addresses()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            std::vector<std::string> out;
            for (const auto& d : received)
                out.push_back (addressOf (d));
            return out;
        }

        std::vector<std::string> datagrams()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return received;
        }

        int count (const std::string& address)
        {
            int n = 0;
            for (const auto& a : addresses())
                n += a == address ? 1 : 0;
            return n;
        }

        void clear()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            received.clear();
        }

        /** Sends datagram to the last client that wrote to this mixer. */
        void sendToClient (const std::string& datagram)
        {
            juce::String host;
            int port = 0;
            {
                const std::lock_guard<std::mutex> guard (mutex);
                host = clientHost;
                port = clientPort;
            }
            socket.write (host, port, datagram.data(), static_cast<int> (datagram.size()));
        }

        bool bound = false;

    private:
        void run()
        {
            char buffer[2048];

            while (! stopping)
            {
                if (socket.waitUntilReady (true, 20) != 1)
                    continue;

                juce::String from;
                int fromPort = 0;
                const int n = socket.read (buffer, sizeof (buffer), false, from, fromPort);
                if (n <= 0)
                    continue;

                const std::string datagram (buffer, static_cast<std::size_t> (n));
                Answer a;
                {
                    const std::lock_guard<std::mutex> guard (mutex);
                    received.push_back (datagram);
                    clientHost = from;
                    clientPort = fromPort;
                    a = answer;
                }

                if (a != nullptr)
                    for (const auto& reply : a (datagram))
                        socket.write (from, fromPort, reply.data(), static_cast<int> (reply.size()));
            }
        }

        juce::DatagramSocket socket { false };
        std::thread thread;
        std::atomic<bool> stopping { false };
        std::mutex mutex;
        Answer answer = &FakeMixer::echo;
        std::vector<std::string> received;
        juce::String clientHost;
        int clientPort = 0;
    };

    //==============================================================================
    /** Answers every question from a script and keeps the titles asked. */
    class ScriptedPrompter : public Prompter
    {
    public:
        void ask (const PromptQuestion& question, std::function<void (int)> answered) override
        {
            titles.push_back (question.title);
            int a = question.buttons.size() - 1;
            if (! answers.empty())
            {
                a = answers.front();
                answers.pop_front();
            }
            answered (a);
        }

        std::deque<int> answers;
        std::vector<juce::String> titles;
    };

    /** What the controller asked of the subscription thread. */
    class RecordingSubscriptions : public osc::MeterSubscriptions
    {
    public:
        void subscribeMeters (int stream) override { const std::lock_guard<std::mutex> g (mutex); subscribed.push_back (stream); }
        void unsubscribeAll() override { ++unsubscribed; }
        void markActivity() override { ++activity; }
        void clearActivity() override { ++cleared; }
        void resetStatusTimer() override { ++statusTimerResets; }

        std::vector<int> getSubscribed() { const std::lock_guard<std::mutex> g (mutex); return subscribed; }

        std::atomic<int> unsubscribed { 0 }, activity { 0 }, cleared { 0 }, statusTimerResets { 0 };

    private:
        std::mutex mutex;
        std::vector<int> subscribed;
    };

    /** The connection page's side: discovery and status answers. */
    class RecordingConnectionEvents : public osc::ConnectionEvents
    {
    public:
        void deviceAnswered (const juce::String& model, const juce::String& ip,
                             const juce::String& name, const juce::String& firmware) override
        {
            devices.push_back ({ model, ip, name, firmware });
        }

        void statusAnswered (const juce::String& ip, const juce::String& name) override
        {
            statuses.push_back ({ ip, name });
        }

        std::vector<std::vector<juce::String>> devices;
        std::vector<std::vector<juce::String>> statuses;
    };

    /** The progress window's side. */
    class RecordingProgress : public osc::SyncProgressListener
    {
    public:
        void synchronisationStarted() override { ++started; }
        void synchronisationFinished (bool wasCancelled) override { ++finished; cancelled = wasCancelled; }

        int started = 0;
        int finished = 0;
        bool cancelled = false;
    };

    //==============================================================================
    /** A controller on trees of its own, with the queue thread running and the
        stand-ins installed. The test thread is the message thread. */
    class ControllerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            com = std::make_unique<osc::OscCom> (*root, *local);
            queue = std::make_unique<CmessageQueue> (*root);
            queue->setSender (com.get());
            com->setQueue (queue.get());
            com->setConnectionEvents (&events);
            com->setSubscriptions (&subscriptions);
            com->setProgressListener (&progress);
            setPrompter (&prompter);
            queue->startThread();
        }

        void TearDown() override
        {
            setPrompter (nullptr);
            com->cancelSynchronisation();
            com->stopThread (osc::OscCom::stopTimeoutMs);
            queue->stopThread (2000);
            com.reset();
            queue.reset();
        }

        Csetnetwork& network() { return *local->setup->network; }

        static void setText (Cparam* p, const char* text)
        {
            p->setString (text, static_cast<int> (std::strlen (text)));
        }

        /** Connects to 127.0.0.1 as the connection page would, answering the
            questions with answers, and waits for the synchronisation to end. */
        bool connectAndSynchronise (const char* model, std::deque<int> answers, int timeoutMs = 20000)
        {
            setText (network().ipaddr, "127.0.0.1");
            setText (network().xmodel, model);
            network().connect->setStep (1);
            prompter.answers = std::move (answers);

            const int finishedBefore = progress.finished;
            com->startConnection();
            return pumpUntil ([&] { return progress.finished > finishedBefore; }, timeoutMs);
        }

        Cparam* param (const char* path) { return root->findNode (path)->asParam(); }

        juce::ScopedJuceInitialiser_GUI framework;
        std::unique_ptr<Croot> root = std::make_unique<Croot>();
        std::unique_ptr<Clocal> local = std::make_unique<Clocal>();
        ScriptedPrompter prompter;
        RecordingSubscriptions subscriptions;
        RecordingConnectionEvents events;
        RecordingProgress progress;
        std::unique_ptr<osc::OscCom> com;
        std::unique_ptr<CmessageQueue> queue;
    };

    //==============================================================================
    /** A program run as a child process with its standard streams in files. */
    class ChildProgram : public testsupport::ChildProcess
    {
    public:
        ChildProgram (const std::string& program, std::vector<std::string> arguments, const std::string& input = {})
            : ChildProcess (program, std::move (arguments), { input, {}, false })
        {
        }
    };

    struct ProgramResult
    {
        int status;
        std::string out, err;
    };

    inline ProgramResult runCli (std::vector<std::string> arguments, const std::string& input = {}, int timeoutMs = 60000)
    {
        ChildProgram p (VORNA_CLI_PROGRAM, std::move (arguments), input);
        const int status = p.wait (timeoutMs);
        return { status, p.out(), p.err() };
    }

    using testsupport::SimProcess;

    //==============================================================================
    /** The tree part of a state file of the simulated mixer: its lines up to
        the first one of a '-' group (the preferences follow the mixing state). */
    inline std::string mixingStateOf (const std::string& stateFile)
    {
        std::istringstream in (stateFile);
        std::string line, text;
        while (std::getline (in, line))
        {
            if (line.empty() || line[0] == '#')
                continue;
            if (line.rfind ("/-", 0) == 0)
                break;
            text += line + "\n";
        }
        return text;
    }

    /** Sets count random values in the groups a scene carries, away from the
        console configuration and the effect units (whose couplings and type
        changes would move other values as a side effect). */
    inline void setRandomValues (Croot& root, int count, unsigned seed)
    {
        std::vector<Cparam*> candidates;
        for (auto* node : root.getSyncNodes())
        {
            const std::string path = node->getPath();
            if (path.rfind ("/config", 0) == 0 || path.rfind ("/fx", 0) == 0)
                continue;
            for (Cnode* c = node->firstChildOrNull(); c != nullptr; c = c->nextSibling())
                if (auto* p = c->asParam())
                    candidates.push_back (p);
        }

        std::mt19937 random (seed);
        for (int i = 0; i < count; ++i)
        {
            auto* p = candidates[random() % candidates.size()];
            if (p->getType() == ParamType::String)
            {
                const std::string text = "N" + std::to_string (random() % 100000);
                p->setString (text.data(), static_cast<int> (text.size()));
            }
            else
            {
                const int range = p->getMaxStep() - p->getMinStep() + 1;
                p->setStep (p->getMinStep() + static_cast<int> (random() % static_cast<unsigned> (range)));
            }
        }
    }

    inline std::string sceneOf (const Cnode& root)
    {
        std::vector<char> buffer (1 << 20);
        const int n = writeText (&root, buffer.data(), 0, 0, static_cast<int> (buffer.size()));
        return std::string (buffer.data(), static_cast<std::size_t> (n));
    }
}
