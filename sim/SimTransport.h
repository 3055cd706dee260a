#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/** An IPv4 address and UDP port, both in host byte order. */
struct Endpoint
{
    uint32_t address = 0;
    uint16_t port = 0;

    bool operator== (const Endpoint& other) const noexcept { return address == other.address && port == other.port; }
    bool operator!= (const Endpoint& other) const noexcept { return ! (*this == other); }
    bool operator< (const Endpoint& other) const noexcept
    {
        return address != other.address ? address < other.address : port < other.port;
    }

    /** "a.b.c.d". */
    std::string addressText() const;
    /** "a.b.c.d:port". */
    std::string text() const;
};

/** The two ports the simulated mixer serves. */
enum class SimPort
{
    osc,        // parameters, discovery, subscriptions
    firmware    // the update transfer
};

/** Where the simulated mixer's datagrams go. The socket server sends them; tests,
    the fuzz target and the benchmark collect or discard them. Called on the
    mixer's one thread. */
class DatagramOut
{
public:
    virtual ~DatagramOut() = default;
    virtual void send (SimPort port, const Endpoint& to, const char* data, size_t size) = 0;
};

/** A DatagramOut that drops everything (start-up work, fuzzing). */
class DiscardingOut : public DatagramOut
{
public:
    void send (SimPort, const Endpoint&, const char*, size_t) override {}
};

/** Parses "a.b.c.d" into a host-order address; false for anything else. */
bool parseIpv4 (const char* text, uint32_t& address) noexcept;
