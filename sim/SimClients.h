#pragma once

#include "sim/SimTransport.h"
#include "model/MeterStreams.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

/** One meter stream a client asked for with "/batchsubscribe". */
struct MeterSubscription
{
    Endpoint client;
    std::string alias;        // address of the datagrams sent, e.g. "meters/1"
    int stream = 0;           // 0-9
    int channel = 0;          // the subscription's channel index (stream 0: the strip shown)
    int periodMs = 50;
    int64_t lastRenewMs = 0;  // last "/batchsubscribe" or "/renew"
    int64_t nextSendMs = 0;
};

/** The clients of the simulated mixer: "/xremotenfb" registrations, which
    receive the remote updates, and meter subscriptions. Both end expiryMs after
    their last renewal. Bounded: a flood of clients or aliases cannot grow it
    without limit. The mixer's one thread; times are milliseconds of one clock. */
class SimClients
{
public:
    static constexpr int maxRegistrations = 64;
    static constexpr int maxSubscriptions = 256;
    static constexpr size_t maxAliasLength = 63;
    static constexpr int numStreams = MeterStream::numStreams;

    /** Rate 1 sends every 50 ms, 2 every 100 ms, n every n x 50 ms (1-20;
        anything outside counts as the nearest end). */
    static int periodForRate (int rate) noexcept;

    explicit SimClients (int expiryMs) noexcept : expiryMs (expiryMs) {}

    void registerRemote (const Endpoint& client, int64_t nowMs);
    bool isRegistered (const Endpoint& client, int64_t nowMs) const;
    /** The clients whose registration is younger than the expiry. */
    std::vector<Endpoint> registeredClients (int64_t nowMs);

    /** Starts (or restarts with new arguments) the client's stream under alias;
        the first datagram is due at once. False for a bad stream or alias. */
    bool subscribe (const Endpoint& client, const std::string& alias, int stream, int channel, int rate, int64_t nowMs);
    /** False when the client has no live stream under alias. */
    bool renew (const Endpoint& client, const std::string& alias, int64_t nowMs);
    /** Renews every live stream of the client. */
    void renewAll (const Endpoint& client, int64_t nowMs);
    void unsubscribe (const Endpoint& client, const std::string& alias);
    void unsubscribeAll (const Endpoint& client);
    /** Forgets every registration and stream (a reboot). */
    void clear();

    /** Calls send for every live stream that is due and schedules its next
        datagram; drops the expired ones first. */
    void sendDue (int64_t nowMs, const std::function<void (const MeterSubscription&)>& send);
    /** Milliseconds until the next stream is due or expires; -1 with none. */
    int64_t msUntilNext (int64_t nowMs) const;

    const std::vector<MeterSubscription>& subscriptions() const noexcept { return streams; }

private:
    bool isLive (int64_t lastMs, int64_t nowMs) const noexcept { return nowMs - lastMs < expiryMs; }
    void dropExpired (int64_t nowMs);

    int expiryMs;
    std::map<Endpoint, int64_t> registrations;
    std::vector<MeterSubscription> streams;
};
