/*
 * Runs the simulated mixer's UDP side: open binds the sockets, and run waits on them with ppoll,
 * reads each ready socket in drain and hands every datagram to MixerSim together with the time.
 * The mixer answers through send, which either writes at once or pushes a copy onto a min-heap
 * ordered by due time and creation order. The loop's timeout is the sooner of the mixer's next
 * timed work and the heap's next due answer, and every turn then calls sim.advance and writeDue in
 * that order. Drops and jitter draw from one seeded generator, and everything runs on the thread
 * that calls run.
 */
#include "sim/SimServer.h"

#include "sim/MixerSim.h"
#include "sim/SimDatagramText.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
    constexpr int socketBufferBytes = 8 * 1024 * 1024;   // room for bursts of thousands of datagrams
    constexpr size_t maxDatagram = 65536;
    constexpr int maxReadsPerTurn = 512;                 // then the other sockets and the timers get a turn
    constexpr int idlePollMs = 1000;

    sockaddr_in socketAddress (uint32_t address, int port)
    {
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl (address);
        a.sin_port = htons (static_cast<uint16_t> (port));
        return a;
    }

    // If both calls fail, the socket keeps the system's default buffer size and opening goes on
    // regardless.
    void setBufferSize (int socket, int option, int forcedOption)
    {
        // The forced form passes the system limit where the process may; otherwise take what is allowed.
        if (setsockopt (socket, SOL_SOCKET, forcedOption, &socketBufferBytes, sizeof (socketBufferBytes)) != 0)
            setsockopt (socket, SOL_SOCKET, option, &socketBufferBytes, sizeof (socketBufferBytes));
    }

}

// The generator is seeded from the options, so drop and jitter draws follow the same sequence for
// the same seed.
SimServer::SimServer (const SimOptions& o)
    : options (o), random (o.seed), datagram (maxDatagram)
{
}

SimServer::~SimServer()
{
    // Sockets that never opened hold -1 and are skipped; when open fails partway, the sockets
    // already bound are closed here.
    for (int s : { oscSocket, broadcastSocket, firmwareSocket })
        if (s >= 0)
            ::close (s);
}

// Steady clock, so wall-clock changes never move the mixer's timers; nowUs reads the same clock
// for the delay queue.
int64_t SimServer::nowMs() noexcept
{
    using namespace std::chrono;
    return duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count();
}

int64_t SimServer::nowUs() noexcept
{
    using namespace std::chrono;
    return duration_cast<microseconds> (steady_clock::now().time_since_epoch()).count();
}

int SimServer::openSocket (uint32_t address, int port, std::string& error)
{
    const int s = ::socket (AF_INET, SOCK_DGRAM, 0);
    if (s < 0)
    {
        error = std::string ("socket: ") + std::strerror (errno);
        return -1;
    }

    const int yes = 1;
    setsockopt (s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof (yes));
    // IP_PKTINFO makes recvmsg report the local address each datagram was sent to, which drain
    // passes to the mixer.
    setsockopt (s, IPPROTO_IP, IP_PKTINFO, &yes, sizeof (yes));
    // Larger buffers let bursts wait in the kernel while the loop serves another socket or its
    // timers.
    setBufferSize (s, SO_RCVBUF, SO_RCVBUFFORCE);
    setBufferSize (s, SO_SNDBUF, SO_SNDBUFFORCE);

    const sockaddr_in a = socketAddress (address, port);
    if (::bind (s, reinterpret_cast<const sockaddr*> (&a), sizeof (a)) != 0)
    {
        // On failure the socket is closed before returning, so a failed open leaves nothing
        // behind; the message names the address and port tried.
        error = "bind " + Endpoint { address, static_cast<uint16_t> (port) }.text() + ": " + std::strerror (errno);
        ::close (s);
        return -1;
    }
    return s;
}

// Order matters only for errors: the first socket that fails sets error and returns false, and the
// rest are not tried.
bool SimServer::open (std::string& error)
{
    if (! parseIpv4 (options.bindAddress.c_str(), bindAddress))
    {
        error = "not an IPv4 address: " + options.bindAddress;
        return false;
    }

    oscSocket = openSocket (bindAddress, options.port, error);
    if (oscSocket < 0)
        return false;

    firmwareSocket = openSocket (bindAddress, options.firmwarePort, error);
    if (firmwareSocket < 0)
        return false;

    if (bindAddress != 0 && bindAddress != INADDR_BROADCAST)
    {
        std::string ignored;
        broadcastSocket = openSocket (INADDR_BROADCAST, options.port, ignored);
        if (broadcastSocket < 0)
            std::fprintf (stderr, "vorna-mixer-sim: broadcasts are not heard (%s)\n", ignored.c_str());
    }
    return true;
}

bool SimServer::shouldDrop()
{
    // A fraction of 0 draws nothing from the generator; 0.1 drops about one datagram in ten.
    return options.dropFraction > 0.0 && chance (random) < options.dropFraction;
}

void SimServer::log (const char* direction, SimPort port, const Endpoint& peer, const char* data, size_t size) const
{
    if (! options.verbose)
        return;

    // The size goes on the first line; a node answer's text follows on its own lines.
    std::string text = describeDatagram (port, data, size);
    // Without a newline find gives npos, and the min turns that into the end of the text, so the
    // byte count is appended there.
    const auto firstLineEnd = std::min (text.find ('\n'), text.size());
    text.insert (firstLineEnd, " (" + std::to_string (size) + " bytes)");
    std::fprintf (stderr, "%s %s %s%s\n", direction, peer.text().c_str(),
                  port == SimPort::firmware ? "[firmware] " : "", text.c_str());
}

void SimServer::send (SimPort port, const Endpoint& to, const char* data, size_t size)
{
    if (shouldDrop())
    {
        log ("x>", port, to, data, size);
        return;
    }

    // Jitter alone, with no latency, still sends through the queue.
    if (options.latencyMs <= 0 && options.jitterMs <= 0)
    {
        write (port, to, data, size);
        return;
    }

    // Example: latency 20 ms, jitter 10 ms and a draw of 0.35 give 20000 + 3500 = 23500 us.
    int64_t delayUs = int64_t (options.latencyMs) * 1000;
    if (options.jitterMs > 0)
        delayUs += static_cast<int64_t> (chance (random) * options.jitterMs * 1000.0);

    // The bytes are copied so the queue owns them; delayedCount numbers entries so equal due times
    // leave in creation order.
    delayed.push ({ nowUs() + delayUs, delayedCount++, port, to, std::vector<char> (data, data + size) });
}

void SimServer::write (SimPort port, const Endpoint& to, const char* data, size_t size) const
{
    log ("->", port, to, data, size);
    const sockaddr_in a = socketAddress (to.address, to.port);
    const int s = port == SimPort::firmware ? firmwareSocket : oscSocket;
    ::sendto (s, data, size, 0, reinterpret_cast<const sockaddr*> (&a), sizeof (a));   // losses are the network's
}

void SimServer::writeDue (int64_t now)
{
    // The top is written before pop because d refers into the queue and pop would destroy it.
    while (! delayed.empty() && delayed.top().dueUs <= now)
    {
        const auto& d = delayed.top();
        write (d.port, d.to, d.bytes.data(), d.bytes.size());
        delayed.pop();
    }
}

int64_t SimServer::usUntilDue (int64_t now) const
{
    // Overdue answers give 0, so ppoll returns at once.
    return delayed.empty() ? -1 : std::max<int64_t> (0, delayed.top().dueUs - now);
}

void SimServer::drain (int socket, SimPort port, MixerSim& sim)
{
    // Reading stops after maxReadsPerTurn datagrams or at the first failing recvmsg; MSG_DONTWAIT
    // makes an empty socket fail instead of blocking.
    char* data = datagram.data();

    for (int turn = 0; turn < maxReadsPerTurn; ++turn)
    {
        sockaddr_in from {};
        iovec io { data, datagram.size() };
        alignas (cmsghdr) char control[CMSG_SPACE (sizeof (in_pktinfo))];
        msghdr message {};
        message.msg_name = &from;
        message.msg_namelen = sizeof (from);
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof (control);

        const ssize_t n = ::recvmsg (socket, &message, MSG_DONTWAIT);
        if (n < 0)
            return;   // nothing more now (or an error the next poll reports again)

        const Endpoint sender { ntohl (from.sin_addr.s_addr), ntohs (from.sin_port) };
        // Truncated datagrams are skipped before logging and before the drop draw.
        if ((message.msg_flags & MSG_TRUNC) != 0)
            continue;   // larger than any datagram the mixer takes

        // Stays 0 if no packet-info message arrived.
        uint32_t local = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR (&message); c != nullptr; c = CMSG_NXTHDR (&message, c))
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO)
                local = ntohl (reinterpret_cast<const in_pktinfo*> (CMSG_DATA (c))->ipi_spec_dst.s_addr);

        const auto size = static_cast<size_t> (n);
        if (shouldDrop())
        {
            log ("<x", port, sender, data, size);
            continue;
        }
        log ("<-", port, sender, data, size);

        // Each datagram is stamped with its own read time.
        const int64_t now = nowMs();
        if (port == SimPort::firmware)
            sim.handleFirmwareDatagram (data, size, sender, now, *this);
        else
            sim.handleOscDatagram (data, size, sender, local, now, *this);
    }
}

void SimServer::run (MixerSim& sim, const volatile std::sig_atomic_t& stop)
{
    struct Source { int socket; SimPort port; };
    Source sources[3];
    pollfd fds[3];
    int count = 0;
    // Only opened sockets are polled; sources[i] and fds[i] share an index so a ready fd maps back
    // to its socket and port.
    for (const Source s : { Source { oscSocket, SimPort::osc }, Source { broadcastSocket, SimPort::osc },
                            Source { firmwareSocket, SimPort::firmware } })
    {
        if (s.socket < 0)
            continue;
        sources[count] = s;
        fds[count] = { s.socket, POLLIN, 0 };
        ++count;
    }

    while (stop == 0)
    {
        // Timed work in milliseconds; held answers to the microsecond.
        const int64_t wait = sim.msUntilNext (nowMs());
        // Example: the mixer wants 250 ms and an answer is due in 3200 us, so the timeout is 3200
        // us, i.e. {0 s, 3200000 ns}; with no timed work and no queue it is 1 s.
        int64_t timeoutUs = wait < 0 ? int64_t (idlePollMs) * 1000 : std::min<int64_t> (wait, idlePollMs) * 1000;
        if (const int64_t due = usUntilDue (nowUs()); due >= 0)
            timeoutUs = std::min (timeoutUs, due);

        const timespec timeout { static_cast<time_t> (timeoutUs / 1000000), static_cast<long> ((timeoutUs % 1000000) * 1000) };
        // A signal interrupts ppoll with EINTR and the loop re-checks stop; any other error ends
        // run.
        if (::ppoll (fds, static_cast<nfds_t> (count), &timeout, nullptr) < 0 && errno != EINTR)
            break;

        for (int i = 0; i < count && stop == 0; ++i)
            if ((fds[i].revents & POLLIN) != 0)
                drain (sources[i].socket, sources[i].port, sim);

        // Advance runs every turn, even after a timeout with nothing read; writeDue follows so
        // answers advance has just queued without delay... are queued can leave in the same turn.
        sim.advance (nowMs(), *this);
        writeDue (nowUs());
    }
}
