#include "link/UdpConnection.h"

#include "link/osc/Ipv4Address.h"
#include "link/MyMessage.h"
#include "link/osc/OscMessages.h"
#include "link/osc/OscRecognition.h"

namespace
{
    std::atomic<UdpConnection*> instance { nullptr };

    /** Larger than any UDP payload, so an oversized datagram is seen whole and
        dropped rather than cut to a deliverable length. */
    constexpr int receiveBufferSize = 65536;
}

UdpConnection::UdpConnection (juce::MessageListener* messageListener)
    : juce::Thread ("UDP connection"), listener (messageListener)
{
    receiveBuffer.malloc (receiveBufferSize);
}

UdpConnection::~UdpConnection()
{
    close();
}

void UdpConnection::setInstance (UdpConnection* connection) noexcept { instance.store (connection); }
UdpConnection* UdpConnection::getInstance() noexcept { return instance.load(); }

void UdpConnection::open (const juce::String& host)
{
    if (isOpen())
        return;

    stopThread (stopTimeoutMs);   // a receive thread that ended on an error: join it

    auto newSocket = std::make_unique<juce::DatagramSocket> (true);   // broadcast, 64 KiB buffers, address reuse
    newSocket->setEnablePortReuse (true);

    // An unbound socket could send but never receive: without a bound port
    // the connection stays closed (silently, like every link failure).
    if (! newSocket->bindToPort (0))
        newSocket.reset();

    {
        const juce::ScopedLock sl (sendLock);
        remotePort = mixerPort;
        remoteHost = host;
        socket = std::move (newSocket);   // a failed old socket is deleted here, under the lock
    }

    if (isOpen())
    {
        receiving.reset();
        startThread();
    }
}

void UdpConnection::close()
{
    // The receive thread sleeps in the readiness wait with no time limit: the
    // shutdown makes the socket readable and wakes it.
    signalThreadShouldExit();
    {
        const juce::ScopedLock sl (sendLock);
        if (socket != nullptr)
            socket->shutdown();
    }

    stopThread (stopTimeoutMs);
    receiving.reset();

    const juce::ScopedLock sl (sendLock);
    socket.reset();
}

bool UdpConnection::send (const void* data, int size)
{
    const juce::ScopedLock sl (sendLock);

    if (socket == nullptr || socket->getRawSocketHandle() < 0 || size <= 0)
        return size == 0;

    return writeLocked (remoteHost, data, size);
}

bool UdpConnection::sendTo (const juce::String& host, const void* data, int size)
{
    const juce::ScopedLock sl (sendLock);

    if (socket == nullptr || socket->getRawSocketHandle() < 0 || size <= 0)
        return false;

    return writeLocked (host, data, size);
}

bool UdpConnection::writeLocked (const juce::String& host, const void* data, int size)
{
    // The socket caches the resolved destination and frees it on a change of
    // host, so writes must never overlap: callers hold the send lock.
    return socket->write (host, remotePort, data, size) == size;
}

bool UdpConnection::waitUntilReceiving (int timeoutMs)
{
    return isOpen() && receiving.wait (timeoutMs) && isThreadRunning();
}

void UdpConnection::probe (const juce::String& host)
{
    datagramAccepted.reset();

    if (isOpen() && sendTo (host, rawProbe, rawProbeSize))
        datagramAccepted.wait (probePauseMs);
    else
        juce::Thread::sleep (probePauseMs);
}

bool UdpConnection::setConnectedPeer (const juce::String& ipAddress)
{
    const auto address = parseIpv4Address (ipAddress.toRawUTF8());
    connectedPeer.store (address.has_value() ? static_cast<int64_t> (*address) : noPeer);
    return address.has_value();
}

void UdpConnection::clearConnectedPeer() noexcept
{
    connectedPeer.store (anyPeer);
}

bool UdpConnection::isOpen() const
{
    const juce::ScopedLock sl (sendLock);
    return socket != nullptr && socket->getRawSocketHandle() >= 0;
}

int UdpConnection::getLocalPort() const
{
    const juce::ScopedLock sl (sendLock);
    return socket != nullptr ? socket->getBoundPort() : -1;
}

juce::String UdpConnection::getRemoteHost() const
{
    const juce::ScopedLock sl (sendLock);
    return remoteHost;
}

int UdpConnection::getRemotePort() const
{
    const juce::ScopedLock sl (sendLock);
    return remotePort;
}

void UdpConnection::run()
{
    // The socket is replaced or deleted only while this thread is stopped, so
    // the pointer taken here stays valid for the whole run.
    juce::DatagramSocket* s = nullptr;
    {
        const juce::ScopedLock sl (sendLock);
        s = socket.get();
    }

    receiving.signal();

    while (! threadShouldExit())
    {
        if (s == nullptr || s->getRawSocketHandle() < 0)
            return;

        const int ready = s->waitUntilReady (true, -1);

        if (ready < 0)
        {
            if (! threadShouldExit())   // else close() shut it down on purpose
                shutDownAfterError();
            return;
        }

        if (ready > 0 && ! threadShouldExit())
            receiveOne (*s);
    }
}

void UdpConnection::receiveOne (juce::DatagramSocket& socketToRead)
{
    juce::String senderAddress;
    int senderPort = 0;

    const int received = socketToRead.read (receiveBuffer.get(), receiveBufferSize, false, senderAddress, senderPort);

    if (! isAcceptableDatagramSize (received) || ! acceptsSender (senderAddress) || listener == nullptr)
        return;

    listener->postMessage (new MyMessage (MyMessage::datagram,
                                          juce::MemoryBlock (receiveBuffer.get(), static_cast<size_t> (received)),
                                          senderAddress, senderPort));
    datagramAccepted.signal();
}

bool UdpConnection::acceptsSender (const juce::String& senderAddress) const
{
    const auto peer = connectedPeer.load();

    if (peer == anyPeer)
        return true;

    const auto sender = parseIpv4Address (senderAddress.toRawUTF8());
    return sender.has_value() && static_cast<int64_t> (*sender) == peer;
}

void UdpConnection::shutDownAfterError()
{
    // Closing the handle (not deleting the object) makes every later write fail
    // quietly; the next open() replaces the socket.
    const juce::ScopedLock sl (sendLock);

    if (socket != nullptr)
        socket->shutdown();
}
