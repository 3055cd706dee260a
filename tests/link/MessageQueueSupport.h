#pragma once

// Shared pieces of the change-queue tests: a real message manager on the test
// thread, a listener that collects the records, a stand-in for the controller
// (connected flag and sender), a recording offline handler and a full tree.

#include "tests/link/MessageLoopSupport.h"

#include "link/CmessageQueue.h"
#include "link/MixerSender.h"
#include "link/MyMessage.h"

#include "model/Croot.h"
#include "model/LinkStatus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace queuetest
{
    /** The views' side: every record that reached the GUI thread, in order. */
    class RecordCollector : public juce::MessageListener
    {
    public:
        void handleMessage (const juce::Message& message) override
        {
            auto* m = dynamic_cast<const MyMessage*> (&message);
            ASSERT_NE (m, nullptr);
            ASSERT_EQ (m->type, MyMessage::changeRecord);
            ASSERT_EQ (m->data.getSize(), sizeof (ChangeRecord));

            ChangeRecord r;
            std::memcpy (&r, m->data.getData(), sizeof (r));
            records.push_back (r);
        }

        std::vector<ChangeRecord> records;
    };

    /** The controller's side: the connected flag and the datagrams sent. */
    class FakeController : public LinkStatus, public MixerSender
    {
    public:
        bool isConnected() const override { return connected.load(); }
        int modelIndex() const override { return 0; }

        bool sendToMixer (const void* data, int size) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            sent.emplace_back (static_cast<const char*> (data), static_cast<std::size_t> (size));
            return true;
        }

        std::vector<std::string> getSent()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return sent;
        }

        std::atomic<bool> connected { false };

    private:
        std::mutex mutex;
        std::vector<std::string> sent;
    };

    /** What the queue handed to the offline coupling. */
    struct OfflineLog
    {
        static void handle (const ChangeRecord& r)
        {
            const std::lock_guard<std::mutex> guard (mutex());
            records().push_back (r);
        }

        static std::vector<ChangeRecord> take()
        {
            const std::lock_guard<std::mutex> guard (mutex());
            auto copy = records();
            records().clear();
            return copy;
        }

        static std::mutex& mutex() { static std::mutex m; return m; }
        static std::vector<ChangeRecord>& records() { static std::vector<ChangeRecord> r; return r; }
    };

    using linktest::oscMessage;

    /** A parameter of the tree by its address (without the leading '/'). */
    inline Cparam* param (Croot& root, const char* path)
    {
        Cnode* node = root.findNode (path);
        return node != nullptr ? node->asParam() : nullptr;
    }

    class QueueTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            setLinkStatus (&controller);
            OfflineLog::take();
        }

        void TearDown() override
        {
            queue.reset();
            setLinkStatus (nullptr);
            OfflineLog::take();
        }

        /** A queue on the fixture's tree, wired to the collector and the fake controller. */
        CmessageQueue& makeQueue (int capacity = CmessageQueue::defaultCapacity)
        {
            queue = std::make_unique<CmessageQueue> (*root, capacity);
            queue->setListener (&collector);
            queue->setSender (&controller);
            queue->setOfflineHandler (&OfflineLog::handle);
            return *queue;
        }

        /** Runs queued messages until done() holds or timeoutMs pass. */
        static bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 3000)
        {
            return linktest::pumpUntil (done, timeoutMs);
        }

        /** Waits until the record for p has reached the GUI thread. The queue is
            first in, first out, so everything posted before it has been handled. */
        bool pumpUntilRecordFor (const Cparam* p)
        {
            return pumpUntil ([this, p] { return indexOfRecordFor (p) >= 0; });
        }

        int indexOfRecordFor (const Cparam* p) const
        {
            for (std::size_t i = 0; i < collector.records.size(); ++i)
                if (collector.records[i].pointer == p)
                    return static_cast<int> (i);
            return -1;
        }

        juce::ScopedJuceInitialiser_GUI framework;
        RecordCollector collector;
        FakeController controller;
        std::unique_ptr<Croot> root = std::make_unique<Croot>();
        std::unique_ptr<CmessageQueue> queue;
    };
}
