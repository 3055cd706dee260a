#pragma once

#include "sim/SimOptions.h"
#include "sim/SimTransport.h"

#include <csignal>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

class MixerSim;

/** The simulated mixer's sockets and its loop: plain POSIX UDP sockets served
    by one poll() loop on the calling thread, which sleeps until a datagram
    arrives or the mixer has timed work.

    Sockets: the OSC port on the bound address (127.0.0.1 unless told
    otherwise), the firmware port on the same address, and - unless bound to
    all addresses - a second OSC-port socket on 255.255.255.255, so that
    discovery broadcasts are heard too. Every answer leaves from the OSC (or
    firmware) socket to the sender's address and port.

    With a drop fraction, incoming and outgoing datagrams are dropped at random
    (a seeded generator, so runs repeat). With a latency, every outgoing
    datagram is held that long before it is written, in the order it was
    made; a jitter adds a random part to each, so later ones may overtake.
    With verbose set, one line per datagram goes to standard error. */
class SimServer : public DatagramOut
{
public:
    explicit SimServer (const SimOptions& options);
    ~SimServer() override;

    /** Binds the sockets; false with a reason in error. */
    bool open (std::string& error);

    /** Serves sim until stop becomes non-zero (set by a signal handler). */
    void run (MixerSim& sim, const volatile std::sig_atomic_t& stop);

    void send (SimPort port, const Endpoint& to, const char* data, size_t size) override;

    /** Milliseconds of the monotonic clock the server gives the mixer. */
    static int64_t nowMs() noexcept;
    static int64_t nowUs() noexcept;

private:
    int openSocket (uint32_t address, int port, std::string& error);
    void drain (int socket, SimPort port, MixerSim& sim);
    bool shouldDrop();
    void log (const char* direction, SimPort port, const Endpoint& peer, const char* data, size_t size) const;
    void write (SimPort port, const Endpoint& to, const char* data, size_t size) const;
    void writeDue (int64_t nowUs);
    int64_t usUntilDue (int64_t nowUs) const;

    /** An answer on its way: written when due. */
    struct Delayed
    {
        int64_t dueUs;
        uint64_t order;            // keeps equal due times in the order they were made
        SimPort port;
        Endpoint to;
        std::vector<char> bytes;

        bool operator> (const Delayed& other) const noexcept
        {
            return dueUs != other.dueUs ? dueUs > other.dueUs : order > other.order;
        }
    };

    SimOptions options;
    uint32_t bindAddress = 0;
    int oscSocket = -1;
    int broadcastSocket = -1;
    int firmwareSocket = -1;
    std::mt19937 random;
    std::uniform_real_distribution<double> chance { 0.0, 1.0 };
    std::vector<char> datagram;   // receive buffer, larger than any datagram taken
    std::priority_queue<Delayed, std::vector<Delayed>, std::greater<Delayed>> delayed;
    uint64_t delayedCount = 0;
};
