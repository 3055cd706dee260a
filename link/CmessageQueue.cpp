#include "link/CmessageQueue.h"
#include "model/ReceivedMark.h"
#include "link/MixerSender.h"
#include "link/MyMessage.h"

#include "model/ConsoleNodes.h"
#include "model/Cparam.h"
#include "model/LinkStatus.h"
#include "model/OfflineCoupling.h"
#include "model/OscNode.h"
#include "model/OscValidate.h"

#include <oscpack/osc/OscReceivedElements.h>

#include <algorithm>
#include <cstring>

namespace
{
    constexpr int duplicateWindow = 4;      // newest unread records compared for duplicates
    constexpr int stopTimeoutMs = 2000;
    constexpr int meterRecordKind = 1;

    /** The queue whose turn is running on this thread: its own posts must not wait. */
    thread_local const CmessageQueue* runningReader = nullptr;

    struct ReaderScope
    {
        explicit ReaderScope (const CmessageQueue* q) noexcept : previous (runningReader) { runningReader = q; }
        ~ReaderScope() { runningReader = previous; }
        const CmessageQueue* previous;
    };

    /** The node a received datagram addresses, or nullptr when it is ignored:
        empty or '#' addresses (bundles), unknown paths and the editor's own nodes. */
    Cnode* findReceivedTarget (Cnode& root, const char* address) noexcept
    {
        while (*address == ' ' || *address == '\t')
            ++address;

        if (*address == 0 || *address == '#')
            return nullptr;

        if (*address == '/')
            ++address;

        Cnode* node = root.findNode (address);
        return isUnderEditorOwned (node) ? nullptr : node;
    }
}

//==============================================================================
CmessageQueue::CmessageQueue (Cnode& mixerRoot, int capacity)
    : juce::Thread ("messagequeue"),
      root (mixerRoot),
      ring (static_cast<std::size_t> (std::max (capacity, 2)))
{
    offlineHandler = &applyOfflineCoupling;
    setChangeSink (this);
    addListener (this);
}

CmessageQueue::~CmessageQueue()
{
    stopThread (stopTimeoutMs);
    removeListener (this);

    if (getChangeSink() == this)
        setChangeSink (nullptr);

    discardAll();
}

void CmessageQueue::setListener (juce::MessageListener* newListener) noexcept { listener = newListener; }
void CmessageQueue::setSender (MixerSender* newSender) noexcept { sender = newSender; }
void CmessageQueue::setOfflineHandler (OfflineHandler handler) noexcept { offlineHandler = handler; }

//==============================================================================
void CmessageQueue::post (const ChangeRecord& record, bool dropDuplicate)
{
    const bool isReader = isReaderThread();

    while (! tryStore (record, dropDuplicate, isReader))
    {
        if (threadShouldExit())
        {
            releasePayload (record);
            return;
        }

        juce::Thread::yield();
    }
}

bool CmessageQueue::tryStore (const ChangeRecord& record, bool dropDuplicate, bool isReader)
{
    const juce::ScopedLock sl (lock);

    // The reader's records join the overflow list while it has any, so they
    // keep their order among themselves.
    if (isReader && (! overflow.empty() || isRingFull()))
    {
        if (! (dropDuplicate && isDuplicateInOverflow (record)))
            overflow.push_back (record);
        return true;
    }

    if (dropDuplicate && isDuplicateInRing (record))
        return true;

    if (isRingFull())
        return false;

    ring[static_cast<std::size_t> (writeIndex)] = record;
    writeIndex = (writeIndex + 1) % static_cast<int> (ring.size());

    if (! isReader)
        notify();   // wakes an idle reader at once
    return true;
}

bool CmessageQueue::isRingFull() const noexcept
{
    return (writeIndex + 1) % static_cast<int> (ring.size()) == readIndex;
}

bool CmessageQueue::isDuplicateInRing (const ChangeRecord& record) const noexcept
{
    const int size = static_cast<int> (ring.size());
    int i = writeIndex;

    for (int n = 0; n < duplicateWindow && i != readIndex; ++n)
    {
        i = (i + size - 1) % size;
        if (ring[static_cast<std::size_t> (i)] == record)
            return true;
    }

    return false;
}

bool CmessageQueue::isDuplicateInOverflow (const ChangeRecord& record) const noexcept
{
    const auto n = std::min (overflow.size(), static_cast<std::size_t> (duplicateWindow));
    return std::find (overflow.end() - static_cast<std::ptrdiff_t> (n), overflow.end(), record) != overflow.end();
}

bool CmessageQueue::pop (ChangeRecord& out)
{
    const juce::ScopedLock sl (lock);

    if (! overflow.empty())
    {
        out = overflow.front();
        overflow.pop_front();
        return true;
    }

    if (readIndex == writeIndex)
        return false;

    out = ring[static_cast<std::size_t> (readIndex)];
    readIndex = (readIndex + 1) % static_cast<int> (ring.size());
    return true;
}

int CmessageQueue::getNumUnread() const
{
    const juce::ScopedLock sl (lock);
    const int size = static_cast<int> (ring.size());
    return (writeIndex - readIndex + size) % size + static_cast<int> (overflow.size());
}

void CmessageQueue::postRecord (const ChangeRecord& record, bool suppressDuplicates)
{
    if (record.code == RecordCode::local && record.pointer != nullptr)
        if (auto* s = sender.load())
            s->localChangePosted (*static_cast<const Cnode*> (record.pointer));
    post (record, suppressDuplicates);
}

bool CmessageQueue::isReaderThread() const noexcept
{
    return runningReader == this;
}

//==============================================================================
void CmessageQueue::postText (Cnode* textRoot, char* text, int length, bool ownsText, TextOrigin origin,
                              bool wholeInOneTurn)
{
    // The job posts its 'X' record through the change sink, which is this queue
    // whenever one exists.
    jassert (getChangeSink() == this);
    postTextJob (textRoot, text, length, ownsText, origin, wholeInOneTurn);
}

bool CmessageQueue::postDatagram (const void* data, int size)
{
    if (data == nullptr || size <= 0 || size > maxDatagramLength)
        return false;

    auto* copy = new char[static_cast<std::size_t> (size)];
    std::memcpy (copy, data, static_cast<std::size_t> (size));
    post (ChangeRecord::make ('O', 0, size, copy), false);
    return true;
}

void CmessageQueue::releasePayload (const ChangeRecord& record) noexcept
{
    if (record.code == 'O')
        delete[] static_cast<char*> (record.pointer);
    else if (record.code == 'X')
        discardTextJob (static_cast<TextJob*> (record.pointer));
}

//==============================================================================
void CmessageQueue::clearMeters()
{
    meters.clear();

    for (int stream = 0; stream < MeterStore::numStreams; ++stream)
        post (ChangeRecord::make ('M', meterRecordKind, stream, meters.getBlock (stream)), false);
}

void CmessageQueue::storeMeters (int stream, int count, const int16_t* values)
{
    if (meters.store (stream, count, values))
        deliver (ChangeRecord::make ('M', meterRecordKind, stream, meters.getBlock (stream)));
}

//==============================================================================
void CmessageQueue::run()
{
    while (! threadShouldExit())
        runTurn();
}

void CmessageQueue::exitSignalSent()
{
    notify();   // an idle reader sees the request to stop at once
}

void CmessageQueue::runTurn()
{
    const ReaderScope reader (this);

    ChangeRecord record;
    const bool taken = pop (record);

    // A short reply applied whole keeps its place among the records around it.
    if (taken && record.code == 'X' && record.pointer != nullptr
        && static_cast<TextJob*> (record.pointer)->wholeInOneTurn)
    {
        if (threadShouldExit())
            releasePayload (record);
        else
            processTextJob (static_cast<TextJob*> (record.pointer));
        return;
    }

    if (taken && record.code != 'X')
    {
        if (threadShouldExit())
            releasePayload (record);
        else
            handleRecord (record);
        return;
    }

    const bool ranTextLine = holdingText;
    if (holdingText)
    {
        holdingText = false;
        processTextJob (static_cast<TextJob*> (heldText.pointer));   // reposts or frees the job
    }

    if (taken)
    {
        heldText = record;
        holdingText = true;
    }
    else if (! ranTextLine)
    {
        // Idle: sleep until a producer posts (notify) or the thread is stopped;
        // the timeout is only a bound. Not after a
        // text line: the job has reposted itself, and the reader's own posts
        // do not wake it, so waiting here would cost every line of a scene
        // the whole timeout.
        wait (idleWaitMs);
    }
}

void CmessageQueue::handleRecord (ChangeRecord record)
{
    switch (record.code)
    {
        case 'I':
            record.code = 'N';   // shown like a local change, but never sent back
            ReceivedMark::set (record);
            break;

        case 'N':
            if (isMixerConnected())
                sendParameter (static_cast<Cnode*> (record.pointer));
            break;

        case 'O':
            applyDatagram (record);
            releasePayload (record);
            return;

        case RecordCode::couplingPause:
            couplingPaused = record.index != 0;
            return;

        default:
            break;
    }

    hand (record);
    settleOneShot (record);
}

void CmessageQueue::settleOneShot (const ChangeRecord& record)
{
    // Only after the send: the message carries the value the parameter holds
    // when it goes out, so an earlier reset would send 0.
    if (record.code != 'N' || ! oneShots.contains (record.pointer))
        return;

    auto* p = static_cast<Cnode*> (record.pointer)->asParam();
    if (p != nullptr && p->getStep() != 0)
        p->receiveStep (0);
}

void CmessageQueue::sendParameter (Cnode* node)
{
    // 'N' records carry the changed parameter or a node's own payload, always a
    // tree node; only parameters with a mixer address travel.
    if (node == nullptr || ! node->isParam() || node->getPath()[0] != '/' || isUnderEditorOwned (node))
        return;

    const int size = buildParamMessage (node->asParam(), sendBuffer, sendBufferSize);

    if (size > 0 && isMixerConnected())
        if (auto* s = sender.load())
            s->sendToMixer (sendBuffer, size);

    juce::Thread::sleep (1);   // keeps outgoing parameter messages at least 1 ms apart
}

void CmessageQueue::applyDatagram (const ChangeRecord& record)
{
    const auto* data = static_cast<const char*> (record.pointer);
    const auto size = static_cast<std::size_t> (record.index);

    // The parser trusts blob lengths: only a datagram checked whole is parsed.
    if (data == nullptr || ! isValidOscMessage (data, size))
        return;

    try
    {
        const osc::ReceivedPacket packet (data, size);
        if (packet.IsBundle())
            return;

        const osc::ReceivedMessage message (packet);

        if (auto* target = findReceivedTarget (root, message.AddressPattern()))
            applyOscMessage (target, message);
    }
    catch (const osc::Exception&)
    {
        // malformed: dropped
    }
}

void CmessageQueue::hand (const ChangeRecord& record)
{
    deliver (record);

    if (! isMixerConnected() && ! couplingPaused)
        if (auto handler = offlineHandler.load())
            handler (record);
}

void CmessageQueue::deliver (const ChangeRecord& record)
{
    if (auto* l = listener.load())
        l->postMessage (new MyMessage (MyMessage::changeRecord, juce::MemoryBlock (&record, sizeof (record))));
}

void CmessageQueue::discardAll()
{
    if (holdingText)
    {
        holdingText = false;
        releasePayload (heldText);
    }

    ChangeRecord record;
    while (pop (record))
        releasePayload (record);
}
