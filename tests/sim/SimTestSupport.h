/*
 * Provides the tools shared by the simulated mixer's tests. Osc builds an outbound OSC message
 * argument by argument, and parse turns received bytes back into a Message after a validity check.
 * Client sends and receives such bytes over a UDP socket on loopback; receiveMatching,
 * receiveAddress and collect are layered on receive and parse under one deadline. meterValues and
 * blobCount read the count-prefixed little-endian meter blobs. CollectingOut keeps every datagram
 * an in-process mixer hands to its output, and messagesTo parses the OSC ones sent to one
 * endpoint.
 */
#pragma once

// Helpers of the simulated mixer's tests: the program as a child process, a UDP
// test client on loopback, OSC building and reading, and an in-process output
// that keeps what the mixer sends.

#include "tests/support/SimProcess.h"

#include "model/OscValidate.h"
#include "sim/SimTransport.h"

#include <oscpack/osc/OscOutboundPacketStream.h>
#include <oscpack/osc/OscReceivedElements.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace simtest
{
    constexpr int oscPort = 10024;
    constexpr int firmwarePort = 10018;
    constexpr uint32_t loopback = 0x7f000001u;

    //==========================================================================
    /** An OSC message built argument by argument. */
    class Osc
    {
    public:
        // The message is built in the object's own 4096-byte buffer; oscpack throws when an
        // argument would not fit in it.
        explicit Osc (const char* address) : stream (buffer, sizeof (buffer)) { stream << osc::BeginMessage (address); }

        // Each setter returns *this so arguments can be chained; i writes its value as an OSC
        // int32.
        Osc& i (int v) { stream << static_cast<osc::int32> (v); return *this; }
        Osc& f (float v) { stream << v; return *this; }
        Osc& s (const char* v) { stream << v; return *this; }
        // The size is converted to oscpack's element size type before the blob is written.
        Osc& b (const void* data, int size) { stream << osc::Blob (data, static_cast<osc::osc_bundle_element_size_t> (size)); return *this; }

        std::string bytes()
        {
            // The ended flag makes only the first call append EndMessage; later calls return the
            // same bytes again.
            if (! ended)
                stream << osc::EndMessage;
            ended = true;
            return std::string (stream.Data(), stream.Size());
        }

    private:
        // The buffer is declared before stream, so it exists when stream is constructed over it,
        // since members are initialised in declaration order.
        char buffer[4096];
        osc::OutboundPacketStream stream;
        bool ended = false;
    };

    using Argument = std::variant<int, float, std::string, std::vector<uint8_t>>;

    /** A received message: address, type tags and arguments in order. */
    struct Message
    {
        std::string address;
        std::string tags;
        std::vector<Argument> args;

        // args.at throws std::out_of_range for a missing index, and std::get throws
        // std::bad_variant_access for another type. A wrong answer therefore fails the test with
        // an exception instead of reading a wrong value.
        int intAt (size_t k) const { return std::get<int> (args.at (k)); }
        float floatAt (size_t k) const { return std::get<float> (args.at (k)); }
        const std::string& textAt (size_t k) const { return std::get<std::string> (args.at (k)); }
        const std::vector<uint8_t>& blobAt (size_t k) const { return std::get<std::vector<uint8_t>> (args.at (k)); }
    };

    // Returns nullopt unless the bytes pass both isValidOscMessage and oscpack's own parsing.
    inline std::optional<Message> parse (const std::string& bytes)
    {
        // The checker wants a leading '/'; the mixer's "meters/N" and "node" have none.
        std::string checked = bytes;
        // Only the copy handed to the checker is rewritten; oscpack parses the original, so the
        // address keeps its real first character. For example, "node" is checked as "/ode" but
        // read back as "node".
        if (! checked.empty() && checked[0] != '/')
            checked[0] = '/';
        if (! isValidOscMessage (checked.data(), checked.size()))
            return std::nullopt;

        try
        {
            // oscpack throws on malformed packets, and the catch below turns that into nullopt.
            osc::ReceivedMessage m (osc::ReceivedPacket (bytes.data(), static_cast<osc::osc_bundle_element_size_t> (bytes.size())));
            Message out;
            out.address = m.AddressPattern();
            for (auto a = m.ArgumentsBegin(); a != m.ArgumentsEnd(); ++a)
            {
                // Every argument adds its tag, but only int32, float, string and blob add a value.
                // With any other tag, tags is longer than args and index k of the two no longer
                // lines up.
                out.tags += a->TypeTag();
                if (a->IsInt32())
                    out.args.emplace_back (static_cast<int> (a->AsInt32()));
                else if (a->IsFloat())
                    out.args.emplace_back (a->AsFloat());
                else if (a->IsString())
                    out.args.emplace_back (std::string (a->AsString()));
                else if (a->IsBlob())
                {
                    const void* data = nullptr;
                    osc::osc_bundle_element_size_t size = 0;
                    a->AsBlob (data, size);
                    const auto* p = static_cast<const uint8_t*> (data);
                    out.args.emplace_back (std::vector<uint8_t> (p, p + size));
                }
            }
            return out;
        }
        catch (const osc::Exception&)
        {
            return std::nullopt;
        }
    }

    /** A meter blob: little-endian count, then that many little-endian int16. */
    inline std::vector<int16_t> meterValues (const std::vector<uint8_t>& blob)
    {
        std::vector<int16_t> values;
        if (blob.size() < 4)
            return values;
        // Byte 3 is cast to uint32_t before the shift by 24, so the top bit never lands in a
        // signed int.
        const uint32_t count = blob[0] | (blob[1] << 8) | (blob[2] << 16) | (uint32_t (blob[3]) << 24);
        // Stops after count values or at the blob's end, whichever comes first. For example, a
        // 10-byte blob that claims 8 values yields 3.
        for (uint32_t i = 0; i < count && 4 + 2 * i + 1 < blob.size(); ++i)
            values.push_back (static_cast<int16_t> (blob[4 + 2 * i] | (blob[5 + 2 * i] << 8)));
        return values;
    }

    inline uint32_t blobCount (const std::vector<uint8_t>& blob)
    {
        // Gives only the count field; a blob under 4 bytes gives 0.
        return blob.size() < 4 ? 0 : blob[0] | (blob[1] << 8) | (blob[2] << 16) | (uint32_t (blob[3]) << 24);
    }

    //==========================================================================
    struct Datagram
    {
        std::string bytes;
        // The sender's port, in host byte order.
        uint16_t fromPort = 0;
    };

    /** A UDP socket on an ephemeral loopback port. */
    class Client
    {
    public:
        Client()
        {
            fd = ::socket (AF_INET, SOCK_DGRAM, 0);
            const int yes = 1;
            // The 8 MiB receive buffer lets a burst queue up while the test is not reading.
            const int bytes = 8 * 1024 * 1024;
            setsockopt (fd, SOL_SOCKET, SO_BROADCAST, &yes, sizeof (yes));
            // SO_RCVBUFFORCE may exceed the system limit but needs privilege; when it fails,
            // SO_RCVBUF asks for the same size within the limit.
            if (setsockopt (fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof (bytes)) != 0)
                setsockopt (fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof (bytes));
            sockaddr_in a = address (loopback, 0);
            ::bind (fd, reinterpret_cast<sockaddr*> (&a), sizeof (a));
        }

        ~Client() { ::close (fd); }

        Client (const Client&) = delete;
        Client& operator= (const Client&) = delete;

        static sockaddr_in address (uint32_t host, int port)
        {
            sockaddr_in a {};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl (host);
            a.sin_port = htons (static_cast<uint16_t> (port));
            return a;
        }

        // By default this sends to the mixer's OSC port on loopback; the result of sendto is not
        // checked.
        void send (const std::string& bytes, int port = oscPort, uint32_t host = loopback)
        {
            const sockaddr_in a = address (host, port);
            ::sendto (fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*> (&a), sizeof (a));
        }

        // Waits up to timeoutMs for one datagram; 0 only checks what is already queued, as drain
        // uses it. Returns nullopt on timeout or on a receive error.
        std::optional<Datagram> receive (int timeoutMs = 1000)
        {
            pollfd p { fd, POLLIN, 0 };
            if (::poll (&p, 1, timeoutMs) != 1)
                return std::nullopt;

            char data[65536];
            sockaddr_in from {};
            socklen_t length = sizeof (from);
            const ssize_t n = ::recvfrom (fd, data, sizeof (data), 0, reinterpret_cast<sockaddr*> (&from), &length);
            if (n < 0)
                return std::nullopt;
            return Datagram { std::string (data, static_cast<size_t> (n)), ntohs (from.sin_port) };
        }

        /** The first message for which match is true, skipping others, within timeoutMs. */
        std::optional<Message> receiveMatching (const std::function<bool (const Message&)>& match, int timeoutMs = 1000)
        {
            // One deadline covers the whole search, and each receive waits only for the time left.
            // Datagrams that fail to parse or do not match are consumed, so later calls never see
            // them.
            const int64_t end = nowMs() + timeoutMs;
            for (int64_t left = timeoutMs; left > 0; left = end - nowMs())
            {
                auto d = receive (static_cast<int> (left));
                if (! d)
                    break;
                auto m = parse (d->bytes);
                if (m && match (*m))
                    return m;
            }
            return std::nullopt;
        }

        std::optional<Message> receiveAddress (const std::string& address, int timeoutMs = 1000)
        {
            // The lambda captures address by reference, which holds because it is used only inside
            // this call.
            return receiveMatching ([&] (const Message& m) { return m.address == address; }, timeoutMs);
        }

        /** Every message arriving within ms. */
        std::vector<Message> collect (int ms)
        {
            std::vector<Message> all;
            // Collection ends early once no datagram arrives within the remaining time; datagrams
            // that fail to parse are skipped.
            const int64_t end = nowMs() + ms;
            for (int64_t left = ms; left > 0; left = end - nowMs())
            {
                auto d = receive (static_cast<int> (left));
                if (! d)
                    break;
                if (auto m = parse (d->bytes))
                    all.push_back (*m);
            }
            return all;
        }

        /** Throws away whatever is queued. */
        void drain() { while (receive (0)) {} }

    private:
        int fd = -1;
    };

    //==========================================================================
    /** Keeps what an in-process mixer sends. */
    struct SentDatagram
    {
        SimPort port;
        Endpoint to;
        std::string bytes;
    };

    class CollectingOut : public DatagramOut
    {
    public:
        // Keeps a copy of every datagram handed over, in call order, in sent.
        void send (SimPort port, const Endpoint& to, const char* data, size_t size) override
        {
            sent.push_back ({ port, to, std::string (data, size) });
        }

        /** The parsed OSC messages sent to one endpoint. */
        std::vector<Message> messagesTo (const Endpoint& to) const
        {
            // Returns, in send order, the datagrams on the OSC port addressed to this endpoint
            // that parse; firmware-port datagrams are skipped.
            std::vector<Message> out;
            for (const auto& d : sent)
                if (d.to == to && d.port == SimPort::osc)
                    if (auto m = parse (d.bytes))
                        out.push_back (*m);
            return out;
        }

        std::vector<SentDatagram> sent;
    };
}
