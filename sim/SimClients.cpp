/*
 * Keeps remote registrations in a map from endpoint to last renewal, and meter subscriptions in a
 * vector. isLive judges both against expiryMs. Registrations leave when registeredClients lists
 * them expired, while streams are dropped by dropExpired on subscribe and sendDue. sendDue and
 * msUntilNext together drive the meter timer.
 */
#include "sim/SimClients.h"

#include <algorithm>

int SimClients::periodForRate (int rate) noexcept
{
    // For example, rate 0 gives 50 ms, 4 gives 200 ms and 30 gives 1000 ms.
    return std::clamp (rate, 1, 20) * 50;
}

void SimClients::registerRemote (const Endpoint& client, int64_t nowMs)
{
    auto found = registrations.find (client);
    if (found != registrations.end())
    {
        // A known client only refreshes its time and never evicts anyone.
        found->second = nowMs;
        return;
    }

    if (static_cast<int> (registrations.size()) >= maxRegistrations)
    {
        // Room for the newcomer: the oldest registration goes.
        auto oldest = std::min_element (registrations.begin(), registrations.end(),
                                        [] (const auto& a, const auto& b) { return a.second < b.second; });
        registrations.erase (oldest);
    }
    registrations[client] = nowMs;
}

bool SimClients::isRegistered (const Endpoint& client, int64_t nowMs) const
{
    auto found = registrations.find (client);
    return found != registrations.end() && isLive (found->second, nowMs);
}

std::vector<Endpoint> SimClients::registeredClients (int64_t nowMs)
{
    std::vector<Endpoint> live;
    for (auto i = registrations.begin(); i != registrations.end();)
    {
        if (isLive (i->second, nowMs))
        {
            live.push_back (i->first);
            ++i;
        }
        else
        {
            // Expired registrations are erased while listing; apart from clear(), this is where
            // they leave the map.
            i = registrations.erase (i);
        }
    }
    return live;
}

bool SimClients::subscribe (const Endpoint& client, const std::string& alias, int stream, int channel, int rate, int64_t nowMs)
{
    if (stream < 0 || stream >= numStreams || alias.empty() || alias.size() > maxAliasLength)
        return false;

    // Expired streams are dropped before counting, so they hold no slot against maxSubscriptions.
    dropExpired (nowMs);

    auto found = std::find_if (streams.begin(), streams.end(),
                               [&] (const MeterSubscription& s) { return s.client == client && s.alias == alias; });
    if (found == streams.end())
    {
        if (static_cast<int> (streams.size()) >= maxSubscriptions)
            return false;
        streams.emplace_back();
        found = streams.end() - 1;
        found->client = client;
        found->alias = alias;
    }

    // An existing pair of client and alias is overwritten with the new arguments and restarts at
    // once.
    found->stream = stream;
    found->channel = channel;
    found->periodMs = periodForRate (rate);
    found->lastRenewMs = nowMs;
    found->nextSendMs = nowMs;
    return true;
}

bool SimClients::renew (const Endpoint& client, const std::string& alias, int64_t nowMs)
{
    for (auto& s : streams)
    {
        // An expired stream is not revived, even if dropExpired has not yet removed it.
        if (s.client == client && s.alias == alias && isLive (s.lastRenewMs, nowMs))
        {
            s.lastRenewMs = nowMs;
            return true;
        }
    }
    return false;
}

void SimClients::renewAll (const Endpoint& client, int64_t nowMs)
{
    for (auto& s : streams)
        if (s.client == client && isLive (s.lastRenewMs, nowMs))
            s.lastRenewMs = nowMs;
}

void SimClients::unsubscribe (const Endpoint& client, const std::string& alias)
{
    std::erase_if (streams, [&] (const MeterSubscription& s) { return s.client == client && s.alias == alias; });
}

void SimClients::unsubscribeAll (const Endpoint& client)
{
    std::erase_if (streams, [&] (const MeterSubscription& s) { return s.client == client; });
}

void SimClients::clear()
{
    registrations.clear();
    streams.clear();
}

void SimClients::dropExpired (int64_t nowMs)
{
    std::erase_if (streams, [&] (const MeterSubscription& s) { return ! isLive (s.lastRenewMs, nowMs); });
}

void SimClients::sendDue (int64_t nowMs, const std::function<void (const MeterSubscription&)>& send)
{
    dropExpired (nowMs);

    for (auto& s : streams)
    {
        if (s.nextSendMs > nowMs)
            continue;

        send (s);
        // Advancing from the previous due time keeps the period steady. With period 100 and due
        // 1000, a send at 1030 gives 1100, while a send at 1250 gives 1200, which is past, so the
        // next is 1350.
        s.nextSendMs += s.periodMs;
        if (s.nextSendMs <= nowMs)   // fell behind (a pause): keep the rate, skip the missed ones
            s.nextSendMs = nowMs + s.periodMs;
    }
}

int64_t SimClients::msUntilNext (int64_t nowMs) const
{
    int64_t next = -1;
    for (const auto& s : streams)
    {
        // A stream needs the timer when its next datagram is due or when it expires, whichever
        // comes first; overdue gives 0.
        const int64_t due = std::min (s.nextSendMs, s.lastRenewMs + expiryMs);
        const int64_t wait = std::max<int64_t> (0, due - nowMs);
        if (next < 0 || wait < next)
            next = wait;
    }
    return next;
}
