// The controller against the simulated mixer: what one editor pushes, another
// pulls back with the same steps, because steps travel exactly on the wire.

#include "tests/link/OscComTestSupport.h"

using namespace comtest;

namespace
{
    /** One editor's controller, queue and trees, built and torn down on demand
        so that two editors can follow each other in one test. */
    struct Editor
    {
        Editor()
        {
            com = std::make_unique<osc::OscCom> (*root, *local);
            queue = std::make_unique<CmessageQueue> (*root);
            queue->setSender (com.get());
            com->setQueue (queue.get());
            com->setProgressListener (&progress);
            com->setConnectionEvents (&events);
            queue->startThread();
        }

        ~Editor()
        {
            com->cancelSynchronisation();
            com->stopThread (osc::OscCom::stopTimeoutMs);
            queue->stopThread (2000);
            com.reset();
            queue.reset();
        }

        bool synchronise (std::deque<int> answers)
        {
            auto& network = *local->setup->network;
            network.ipaddr->setString ("127.0.0.1", 9);
            network.xmodel->setString ("DK18", 4);
            prompter.answers = std::move (answers);
            setPrompter (&prompter);

            com->startConnection();
            const bool ended = pumpUntil ([&] { return progress.finished > 0; }, 30000);
            setPrompter (nullptr);
            return ended && ! progress.cancelled && com->waitUntilRepliesApplied (5000);
        }

        std::unique_ptr<Croot> root = std::make_unique<Croot>();
        std::unique_ptr<Clocal> local = std::make_unique<Clocal>();
        ScriptedPrompter prompter;
        RecordingProgress progress;
        RecordingConnectionEvents events;
        std::unique_ptr<osc::OscCom> com;
        std::unique_ptr<CmessageQueue> queue;
    };

    /** Every parameter of the synchronised groups whose step differs, as text. */
    std::vector<std::string> differingSteps (Croot& a, Croot& b)
    {
        std::vector<std::string> out;
        const auto& nodesA = a.getSyncNodes();
        const auto& nodesB = b.getSyncNodes();

        for (std::size_t i = 0; i < nodesA.size(); ++i)
        {
            Cnode* pa = nodesA[i]->firstChildOrNull();
            Cnode* pb = nodesB[i]->firstChildOrNull();
            for (; pa != nullptr && pb != nullptr; pa = pa->nextSibling(), pb = pb->nextSibling())
            {
                if (! pa->isParam())
                    continue;
                const auto* x = pa->asParam();
                const auto* y = pb->asParam();
                if (x->getStep() != y->getStep() || x->getString() != y->getString())
                    out.push_back (std::string (x->getPath()) + " " + std::to_string (x->getStep()) + " != "
                                   + std::to_string (y->getStep()));
            }
        }
        return out;
    }
}

TEST (OscComSimTest, WhatOneEditorPushesAnotherPullsWithTheSameSteps)
{
    SimProcess sim ({ "--model", "DK18" });
    ASSERT_TRUE (sim.ready);

    const juce::ScopedJuceInitialiser_GUI framework;

    auto pusher = std::make_unique<Editor>();
    loadFactoryDefaults (*pusher->root, 1);
    setRandomValues (*pusher->root, 300, 7);
    ASSERT_TRUE (pusher->com->waitUntilRepliesApplied (5000));   // offline records handled
    ASSERT_TRUE (pusher->synchronise ({ 1, 0 }));
    const auto pushedScene = sceneOf (*pusher->root);

    // The pushing editor stays alive as the reference; the puller replaces it
    // on the network.
    auto reference = std::move (pusher->root);
    auto referenceLocal = std::move (pusher->local);
    pusher->com->disconnect();
    pusher.reset();

    Editor puller;
    ASSERT_TRUE (puller.synchronise ({ 0 }));

    EXPECT_EQ (differingSteps (*reference, *puller.root), std::vector<std::string>());
    EXPECT_EQ (sceneOf (*puller.root), pushedScene);
    EXPECT_EQ (puller.local->setup->network->sync->getStep(), 1);
}

TEST (OscComSimTest, DatagramsFromASecondPeerDoNotReachTheTree)
{
    SimProcess sim ({ "--model", "DK18" });
    ASSERT_TRUE (sim.ready);

    const juce::ScopedJuceInitialiser_GUI framework;
    Editor editor;

    // A second peer on another loopback address; while no mixer is connected
    // its discovery answer is taken like any other.
    juce::DatagramSocket peer (false);
    ASSERT_TRUE (peer.bindToPort (0, "127.0.0.2"));
    const auto xinfo = oscMessage ("/xinfo", [] (osc::OutboundPacketStream& s) { s << "127.0.0.2" << "Other" << "DK18" << "1.12"; });
    ASSERT_EQ (peer.write ("127.0.0.1", editor.com->getConnection()->getLocalPort(), xinfo.data(), static_cast<int> (xinfo.size())),
               static_cast<int> (xinfo.size()));
    ASSERT_TRUE (pumpUntil ([&] { return editor.events.devices.size() == 1; }));

    ASSERT_TRUE (editor.synchronise ({ 2 }));

    // Connected: what it writes into the editor's port is dropped.
    const auto set = oscMessage ("/ch/07/mix/fader", [] (osc::OutboundPacketStream& s) { s << 1.0f; });
    ASSERT_EQ (peer.write ("127.0.0.1", editor.com->getConnection()->getLocalPort(), set.data(), static_cast<int> (set.size())),
               static_cast<int> (set.size()));

    // The mixer's own answer, sent after it, arrives and is applied; the
    // stranger's full-scale fader never does.
    juce::Thread::sleep (50);
    editor.com->requestNode ("/ch/07/mix");
    ASSERT_TRUE (pumpUntil ([&] { return ! editor.com->isAwaitingReply(); }));
    ASSERT_TRUE (editor.com->waitUntilRepliesApplied (2000));
    EXPECT_NE (editor.root->strips[6]->mix->fader->getStep(), 1023);
    EXPECT_TRUE (editor.root->strips[6]->mix->fader->isValid());
}

TEST (OscComSimTest, EveryRecallReachesAMixerThatNeverReportsTheOneShotsBack)
{
    // The mixer leaves "/-snap/save" and "/-snap/load" where the editor put
    // them; only the queue's own reset lets the next recall through.
    SimProcess sim ({ "--model", "DK18", "--quiet-one-shots" });
    ASSERT_TRUE (sim.ready);

    const juce::ScopedJuceInitialiser_GUI framework;
    Editor editor;
    auto& snap = *editor.root->snapshot;
    for (auto* command : { snap.load, snap.save, snap.remove })
        ASSERT_TRUE (editor.queue->addOneShot (command));
    ASSERT_TRUE (editor.synchronise ({ 0 }));

    auto& fader = *editor.root->strips[0]->mix->fader;
    auto faderOnMixer = [&]
    {
        // Asked once the queue has sent what came before.
        EXPECT_TRUE (pumpUntil ([&] { return editor.queue->getNumUnread() == 0; }));
        pumpFor (50);
        editor.com->requestNode ("/ch/01/mix");
        EXPECT_TRUE (pumpUntil ([&] { return ! editor.com->isAwaitingReply(); }));
        EXPECT_TRUE (editor.com->waitUntilRepliesApplied (2000));
        return fader.getStep();
    };

    fader.setStep (100);
    snap.save->setStep (5);
    ASSERT_TRUE (pumpUntil ([&] { return snap.save->getStep() == 0; }));

    for (int recall = 0; recall < 2; ++recall)
    {
        fader.setStep (900);
        ASSERT_EQ (faderOnMixer(), 900);
        snap.load->setStep (5);
        ASSERT_TRUE (pumpUntil ([&] { return snap.load->getStep() == 0; })) << "recall " << recall;
        EXPECT_EQ (faderOnMixer(), 100) << "recall " << recall << " did not reach the mixer";
    }
}
