#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

/** The editor's single UDP socket and the thread ("UDP connection") that reads it.

    Every datagram to a mixer leaves through send() (or sendTo() for discovery
    probes) and every datagram that arrives on the socket's system-chosen local
    port is posted to the listener, on the GUI thread, as one MyMessage of type
    MyMessage::datagram carrying the bytes and the sender's address and port.
    The class knows nothing of OSC: it drops only datagrams whose length cannot
    belong to the protocol (0, over 1500 bytes, not a multiple of four).

    Peer check: while a connected peer is set, datagrams from any other source
    address are dropped on the receive thread, so a foreign host cannot write
    into the tree of a connected editor. Discovery and status answers arrive
    while no peer is set and are accepted from any address.

    Threads: open(), close(), setConnectedPeer() and clearConnectedPeer() on the
    GUI thread; send() from any thread (GUI, change queue, synchronisation,
    subscriptions); sendTo() and probe() from the GUI thread. The one send lock
    makes each write atomic and guards the socket: it is created, replaced and
    deleted only under that lock, after the receive thread has stopped, so a
    sender never writes through a deleted socket. The receive thread never
    deletes the socket; on a readiness error it shuts it down (under the lock)
    and ends, which leaves the connection closed until the next open().

    The receive thread sleeps in the socket's readiness wait without a time
    limit: a datagram or the shutdown that close() does first wakes it, so an
    idle connection costs no CPU. */
class UdpConnection : public juce::Thread
{
public:
    /** listener receives the posted datagrams (the controller); not owned, it must
        outlive this object. Opens nothing. */
    explicit UdpConnection (juce::MessageListener* listener);

    /** Stops the receive thread (at most 2000 ms) and deletes the socket. */
    ~UdpConnection() override;

    /** Unless a working socket exists: sets the destination to host:10024, creates
        a broadcasting socket (64 KiB buffers, address reuse) bound to a
        system-chosen port on all local addresses, and starts the receive thread.
        A failure to create or bind the socket is not reported: the connection
        then stays closed until the next open(). */
    void open (const juce::String& host);

    /** Shuts the socket down (which wakes the receive thread), stops the thread
        (at most 2000 ms) and deletes the socket. The destination stays as it was. */
    void close();

    /** Blocks until the receive thread of the current socket is waiting for
        datagrams, or timeoutMs pass. True when it is; false when closed or on
        time-out. Any thread but the receive thread. */
    bool waitUntilReceiving (int timeoutMs);

    /** Writes one datagram to the destination under the send lock. True when all
        size bytes were written; with no working socket, true only for size 0. */
    bool send (const void* data, int size);

    /** Writes one datagram to host at the destination port (discovery probes).
        False with no working socket, on a write error or when not all bytes were
        written. Takes the send lock like send(). */
    bool sendTo (const juce::String& host, const void* data, int size);

    /** The short discovery probe: the six bytes "/xinfo" to host, if a socket
        exists; then waits until a datagram is accepted or probePauseMs pass
        (the whole pause when nothing could be sent). */
    void probe (const juce::String& host);

    /** Accepts datagrams only from this dotted IPv4 address until cleared. A text
        that is not such an address makes the filter drop everything (and returns
        false): a connection must be set up with the mixer's numeric address. */
    bool setConnectedPeer (const juce::String& ipAddress);
    /** Accepts datagrams from any address again (when not connected). */
    void clearConnectedPeer() noexcept;

    /** True while a socket exists and has not failed. */
    bool isOpen() const;
    /** The local port the system chose, or -1 when closed. */
    int getLocalPort() const;
    juce::String getRemoteHost() const;
    int getRemotePort() const;

    /** The process-wide connection: set by its creator (the controller) and
        cleared before it is deleted; every sender tests it for null. */
    static void setInstance (UdpConnection* connection) noexcept;
    static UdpConnection* getInstance() noexcept;

    static constexpr int stopTimeoutMs = 2000;
    static constexpr int probePauseMs = 20;

private:
    void run() override;
    void receiveOne (juce::DatagramSocket& socketToRead);
    bool acceptsSender (const juce::String& senderAddress) const;
    void shutDownAfterError();
    bool writeLocked (const juce::String& host, const void* data, int size);

    juce::MessageListener* const listener;

    juce::CriticalSection sendLock;               // one datagram = one locked write; guards the members below
    std::unique_ptr<juce::DatagramSocket> socket; // owned; null while closed
    int remotePort = 0;
    juce::String remoteHost;

    static constexpr int64_t anyPeer = -1;        // no filter
    static constexpr int64_t noPeer = -2;         // filter that matches nothing
    std::atomic<int64_t> connectedPeer { anyPeer }; // else the IPv4 address datagrams must come from

    juce::HeapBlock<char> receiveBuffer;          // receive thread only; large enough for any datagram

    juce::WaitableEvent receiving { true };       // set once the receive thread of the current socket runs
    juce::WaitableEvent datagramAccepted;         // ends a probe's pause early

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UdpConnection)
};
