/*
 * Builds outgoing OSC datagrams with oscpack into caller-owned buffers. Each builder validates its
 * arguments, then writes the address and arguments through an OutboundPacketStream. Any oscpack
 * exception becomes a size of 0. Parameter and node messages are written by buildParamMessage and
 * buildNodeMessage, after a check that the path is a mixer address.
 */
#include "link/osc/OscMessages.h"

#include "model/Cparam.h"
#include "model/OscNode.h"

#include <oscpack/osc/OscOutboundPacketStream.h>

#include <cstdio>

namespace
{
    /** A whole-node message must fit one datagram of at most 1500 bytes. */
    constexpr int largestNodeMessage = 1499;

    bool isStream (int stream) noexcept
    {
        return MeterStream::isStream (stream);
    }

    /** "meters/N" (the name the mixer streams under) or "/meters/N" (the stream itself). */
    struct StreamNames
    {
        explicit StreamNames (int stream) noexcept
        {
            // "/meters/9" plus its NUL fits the 16 bytes. Callers check the stream before
            // constructing.
            std::snprintf (address, sizeof (address), "/meters/%d", stream);
        }

        // Points one character past the '/' of the same buffer, so the alias lives only as long as
        // this object. Callers pass a temporary, which lasts until the builder returns.
        const char* alias() const noexcept { return address + 1; }
        char address[16] {};
    };

    bool usable (const char* buffer, int capacity) noexcept
    {
        return buffer != nullptr && capacity > 0;
    }

    /** Builds address plus at most one string argument; oscpack's exceptions end here. */
    int buildWithOptionalText (const char* address, const char* text, char* buffer, int capacity) noexcept
    {
        if (address == nullptr || ! usable (buffer, capacity))
            return 0;

        try
        {
            osc::OutboundPacketStream stream (buffer, static_cast<std::size_t> (capacity));
            stream << osc::BeginMessage (address);
            // A null text gives an address-only message, as for requests and for "/unsubscribe"
            // without arguments.
            if (text != nullptr)
                stream << text;
            stream << osc::EndMessage;
            // The size includes the NUL padding and the type tag string.
            return static_cast<int> (stream.Size());
        }
        catch (const osc::Exception&)
        {
            return 0;   // out of buffer memory
        }
    }

    bool isMixerAddress (const char* path) noexcept
    {
        // Editor-local paths lack the leading '/' and are never sent.
        return path != nullptr && path[0] == '/';
    }
}

int meterStreamValueCount (int stream) noexcept
{
    // The table is indexed only after the 0-9 check.
    return isStream (stream) ? MeterStream::valueCounts[stream] : 0;
}

int buildRequest (const char* address, char* buffer, int capacity) noexcept
{
    return buildWithOptionalText (address, nullptr, buffer, capacity);
}

int buildBatchSubscribe (int stream, int firstChannel, int secondChannel, int rate,
                         char* buffer, int capacity) noexcept
{
    if (! isStream (stream) || ! usable (buffer, capacity))
        return 0;

    const StreamNames names (stream);

    try
    {
        osc::OutboundPacketStream out (buffer, static_cast<std::size_t> (capacity));
        // Arguments are written in the order alias, address, first channel, second channel, rate.
        // The casts make each number an 'i' argument.
        out << osc::BeginMessage ("/batchsubscribe")
            << names.alias() << names.address
            << static_cast<osc::int32> (firstChannel)
            << static_cast<osc::int32> (secondChannel)
            << static_cast<osc::int32> (rate)
            << osc::EndMessage;
        return static_cast<int> (out.Size());
    }
    catch (const osc::Exception&)
    {
        return 0;
    }
}

int buildRenew (int stream, char* buffer, int capacity) noexcept
{
    if (! isStream (stream))
        return 0;

    return buildWithOptionalText ("/renew", StreamNames (stream).alias(), buffer, capacity);
}

int buildUnsubscribe (int stream, char* buffer, int capacity) noexcept
{
    if (! isStream (stream))
        return 0;

    return buildWithOptionalText ("/unsubscribe", StreamNames (stream).alias(), buffer, capacity);
}

int buildUnsubscribeAll (char* buffer, int capacity) noexcept
{
    return buildWithOptionalText ("/unsubscribe", nullptr, buffer, capacity);
}

int buildParameterSet (const Cparam& parameter, char* buffer, int capacity) noexcept
{
    if (! isMixerAddress (parameter.getPath()) || ! usable (buffer, capacity))
        return 0;

    const int type = parameter.getType();
    // Only types ordered from ParamType::Int through ParamType::Level are sent.
    if (type < ParamType::Int || type > ParamType::Level)
        return 0;

    return buildParamMessage (&parameter, buffer, capacity);
}

int buildNodeSet (const Cnode& node, char* buffer, int capacity) noexcept
{
    if (! isMixerAddress (node.getPath()) || ! usable (buffer, capacity))
        return 0;

    const int size = buildNodeMessage (&node, buffer, capacity);
    // A result of 0 or below, or of 1500 bytes or more, returns 0, so nothing over the datagram
    // limit is sent.
    return size >= 1 && size <= largestNodeMessage ? size : 0;
}
