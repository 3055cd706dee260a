/*
 * Simulates a mixer on the network. Datagrams on the OSC port are checked, parsed and routed by
 * address to discovery answers, node text replies, meter subscriptions and unsubscriptions, client
 * registration or parameter handling; the firmware port feeds an updater that can start a timed
 * reboot. advance is the periodic tick: it clears the recorded changes, steps the recorder,
 * finishes a round and sends the meter streams that are due. msUntilNext tells the caller how long
 * it may wait. While a reboot lasts, the datagram handlers and advance return at once, and
 * afterwards every client has to register again.
 */
#include "sim/MixerSim.h"

#include "model/Croot.h"
#include "model/FactoryDefaults.h"
#include "model/OscNode.h"
#include "model/OscValidate.h"

#include <oscpack/osc/OscOutboundPacketStream.h>
#include <oscpack/osc/OscReceivedElements.h>

#include <cstring>

namespace
{
    constexpr size_t rawProbeSize = 6;   // "/xinfo" without terminator or type tags
    const char* const statusState = "active";   // the first text of the "/status" answer
}

// A model with a negative family from modelFamilyOf is treated as family 1, and that family is
// handed to the members that take one.
MixerSim::MixerSim (const SimOptions& o, int64_t nowMs)
    : options (o),
      family (modelFamilyOf (o.model) >= 0 ? modelFamilyOf (o.model) : 1),
      root (std::make_unique<Croot>()),
      linkStatus (family),
      changes (*root),
      coupling (*root, family),
      signals (*root, family),
      meters (*root, signals),
      snapshots (*root, family),
      recorder (*root, family >= 2),   // DK16, DK12 and PQ12 carry the recorder
      firmware (o),
      clients (o.expiryMs)
{
    // An unparsable bind address leaves 0, which reportedAddress takes to mean no fixed address,
    // so it reports the local one instead.
    if (! parseIpv4 (o.bindAddress.c_str(), boundAddress))
        boundAddress = 0;

    // The pointer is cleared again in the destructor, before linkStatus goes away with the object.
    setLinkStatus (&linkStatus);
    // This is installed before the defaults and the name are written, so those writes are among
    // the changes the first round below couples.
    changes.install();

    loadFactoryDefaults (*root, family);
    root->prefs->name->setString (o.name.data(), static_cast<int> (o.name.size()));
    recorder.start (nowMs);

    // Couple what the start-up set (nobody is registered yet, so nothing is sent).
    DiscardingOut nowhere;
    Round round;
    finishRound (round, nowMs, nowhere);
}

MixerSim::~MixerSim()
{
    setLinkStatus (nullptr);
}

//==============================================================================
void MixerSim::send (const Endpoint& to, const char* data, int size, DatagramOut& out)
{
    // A size of zero or less, as returned by a failed build, sends nothing.
    if (size > 0)
        out.send (SimPort::osc, to, data, static_cast<size_t> (size));
}

std::string MixerSim::reportedAddress (uint32_t localAddress) const
{
    if (boundAddress != 0)
        return Endpoint { boundAddress, 0 }.addressText();
    // Without a bound or a local address, the reply names the loopback address 127.0.0.1.
    return Endpoint { localAddress != 0 ? localAddress : 0x7f000001u, 0 }.addressText();
}

void MixerSim::handleOscDatagram (const char* data, size_t size, const Endpoint& sender, uint32_t localAddress,
                                  int64_t nowMs, DatagramOut& out)
{
    if (data == nullptr || isRebooting (nowMs))
        return;

    // The bare six bytes "/xinfo" have no terminator or padding, so they are not a valid OSC
    // message and must be matched before validation would drop them.
    if (size == rawProbeSize && std::memcmp (data, "/xinfo", rawProbeSize) == 0)
    {
        answerDiscovery ("/xinfo", sender, localAddress, out);
        return;
    }

    // The installed parser trusts lengths inside the datagram: check them first.
    if (! isValidOscMessage (data, size))
        return;

    try
    {
        osc::ReceivedPacket packet (data, static_cast<osc::osc_bundle_element_size_t> (size));
        // Bundles are ignored; only single messages are handled.
        if (! packet.IsMessage())
            return;
        osc::ReceivedMessage message (packet);
        handleMessage (message, sender, localAddress, nowMs, out);
    }
    catch (const osc::Exception&)
    {
        // malformed: dropped
    }
}

void MixerSim::handleMessage (const osc::ReceivedMessage& message, const Endpoint& sender, uint32_t localAddress,
                              int64_t nowMs, DatagramOut& out)
{
    const char* address = message.AddressPattern();
    if (address == nullptr || address[0] != '/')
        return;

    const bool noArguments = message.ArgumentCount() == 0;
    const Command command = commandOf (address);

    switch (command)
    {
        case Command::xinfo:
        case Command::status:
            if (noArguments)
                answerDiscovery (address, sender, localAddress, out);
            break;
        case Command::remote:
            // Both remote addresses register the sender the same way.
            clients.registerRemote (sender, nowMs);
            break;
        case Command::nodeText:
            answerNodeRequest (message, sender, out);
            break;
        case Command::subscribe:
            handleSubscribe (message, sender, nowMs);
            break;
        case Command::renew:
        case Command::unsubscribe:
            handleStreamRequest (command == Command::renew, message, sender, nowMs);
            break;
        case Command::none:
            // Any address not in the command table is treated as a parameter address.
            handleParameter (address, message, sender, nowMs, out);
            break;
    }
}

MixerSim::Command MixerSim::commandOf (const char* address) noexcept
{
    struct Entry { const char* address; Command command; };
    static const Entry table[] = {
        { "/xinfo", Command::xinfo }, { "/status", Command::status },
        { "/xremotenfb", Command::remote }, { "/xremote", Command::remote },
        { "/node", Command::nodeText },
        { "/batchsubscribe", Command::subscribe }, { "/renew", Command::renew }, { "/unsubscribe", Command::unsubscribe },
    };

    // Only exact matches count, so "/xremotenfb" needs its own entry beside "/xremote".
    for (const auto& e : table)
        if (std::strcmp (e.address, address) == 0)
            return e.command;
    return Command::none;
}

void MixerSim::answerNodeRequest (const osc::ReceivedMessage& message, const Endpoint& sender, DatagramOut& out)
{
    // The text form of a get: "/node" with the node's address as its one argument.
    auto arg = message.ArgumentsBegin();
    if (message.ArgumentCount() != 1 || ! arg->IsString())
        return;

    const char* path = arg->AsStringUnchecked();
    // A path without a leading slash gets one, so "ch/01/mix" is looked up as "/ch/01/mix"; an
    // unknown node gets no reply.
    const std::string address = path[0] == '/' ? std::string (path) : "/" + std::string (path);
    if (Cnode* node = findMixerNode (address.c_str()))
    {
        char buffer[oscMessageBufferSize];
        send (sender, buffer, buildNodeTextReply (*node, buffer, sizeof (buffer)), out);
    }
}

void MixerSim::handleStreamRequest (bool renew, const osc::ReceivedMessage& message, const Endpoint& sender, int64_t nowMs)
{
    auto arg = message.ArgumentsBegin();

    // With no arguments the request acts on all of the sender's subscriptions; one string argument
    // acts on that alias; any other argument list is ignored.
    if (message.ArgumentCount() == 0)
    {
        if (renew)
            clients.renewAll (sender, nowMs);
        else
            clients.unsubscribeAll (sender);
    }
    else if (message.ArgumentCount() == 1 && arg->IsString())
    {
        const std::string alias = arg->AsStringUnchecked();
        if (renew)
            clients.renew (sender, alias, nowMs);
        else
            clients.unsubscribe (sender, alias);
    }
}

void MixerSim::handleSubscribe (const osc::ReceivedMessage& message, const Endpoint& sender, int64_t nowMs)
{
    // alias, stream address "/meters/N", channel index, channel index, rate
    auto arg = message.ArgumentsBegin();
    const auto end = message.ArgumentsEnd();
    if (arg == end || ! arg->IsString())
        return;
    const std::string alias = (arg++)->AsStringUnchecked();
    if (arg == end || ! arg->IsString())
        return;
    const char* stream = (arg++)->AsStringUnchecked();

    // Missing trailing integers keep these defaults, so a rate that is not given stays 1; a
    // non-integer argument drops the whole request.
    int numbers[3] = { 0, 0, 1 };
    for (int& n : numbers)
    {
        if (arg == end)
            break;
        if (! arg->IsInt32())
            return;
        n = (arg++)->AsInt32Unchecked();
    }

    // The stream must be "/meters/" plus exactly one digit: "/meters/2" gives stream 2, and
    // "/meters/12" is rejected.
    if (std::strncmp (stream, "/meters/", 8) != 0 || stream[8] < '0' || stream[8] > '9' || stream[9] != 0)
        return;

    clients.subscribe (sender, alias, stream[8] - '0', numbers[0], numbers[2], nowMs);
}

void MixerSim::answerDiscovery (const char* address, const Endpoint& to, uint32_t localAddress, DatagramOut& out)
{
    const std::string ip = reportedAddress (localAddress);
    const std::string name = root->prefs->name->getString();
    char buffer[512];

    try
    {
        osc::OutboundPacketStream stream (buffer, sizeof (buffer));
        // Only "/xinfo" and "/status" reach this method, so any other address gets the status
        // form.
        if (std::strcmp (address, "/xinfo") == 0)
            stream << osc::BeginMessage ("/xinfo") << ip.c_str() << name.c_str() << options.model.c_str()
                   << options.firmware.c_str() << osc::EndMessage;
        else
            stream << osc::BeginMessage ("/status") << statusState << ip.c_str() << name.c_str() << osc::EndMessage;
        // If the answer outgrows the buffer, the stream throws and nothing is sent.
        send (to, stream.Data(), static_cast<int> (stream.Size()), out);
    }
    catch (const osc::Exception&)
    {
    }
}

//==============================================================================
void MixerSim::handleFirmwareDatagram (const char* data, size_t size, const Endpoint& sender, int64_t nowMs, DatagramOut& out)
{
    if (isRebooting (nowMs))
        return;

    // A true result from the updater starts the reboot window, measured from this datagram.
    if (firmware.handle (data, size, sender, nowMs, out))
    {
        // The reboot: silent for a while, and every client must register again.
        rebootEndMs = nowMs + options.rebootMs;
        clients.clear();
    }
}

void MixerSim::advance (int64_t nowMs, DatagramOut& out)
{
    if (isRebooting (nowMs))
        return;

    firmware.advance (nowMs, out);

    // Changes are cleared before the recorder steps, so this round couples what the recorder and
    // later inputs set.
    changes.clear();
    recorder.advance (nowMs);
    Round round;
    finishRound (round, nowMs, out);

    sendMeters (nowMs, out);
}

void MixerSim::sendMeters (int64_t nowMs, DatagramOut& out)
{
    bool levelsReady = false;
    int16_t values[SimMeters::maxValues];
    char buffer[512];

    // Levels are computed only when at least one stream is due, and at most once per call; every
    // due stream shares that update.
    clients.sendDue (nowMs, [&] (const MeterSubscription& s) {
        if (! levelsReady)
        {
            signals.setPlayback (recorder.isPlaying());
            signals.update (nowMs);
            levelsReady = true;
        }
        const int count = meters.fill (s.stream, s.channel, values);
        send (s.client, buffer, SimMeters::buildDatagram (s.alias, values, count, buffer, sizeof (buffer)), out);
    });
}

int64_t MixerSim::msUntilNext (int64_t nowMs) const
{
    if (isRebooting (nowMs))
        return rebootEndMs - nowMs;

    // -1 means nothing is scheduled; the smallest non-negative wait wins, so waits of -1, 40 and
    // 10 give 10.
    int64_t next = -1;
    for (const int64_t wait : { clients.msUntilNext (nowMs), recorder.msUntilNext (nowMs), firmware.msUntilNext (nowMs) })
        if (wait >= 0 && (next < 0 || wait < next))
            next = wait;
    return next;
}
