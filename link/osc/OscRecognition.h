#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/** Recognition of the datagrams a mixer sends, before anything reaches the
    tree. Pure functions of the bytes: called on the GUI thread by the
    controller, and by tests and the fuzzer. Uses oscpack only.

    Every datagram is parsed as one OSC message first; anything malformed, any
    bundle, any datagram of a kind not taken in the current state and any
    argument list of the wrong shape is reported as ignored. No exception leaves
    these functions. */

enum class DatagramKind
{
    ignored,          // dropped without effect
    discoveryReply,   // "/xinf..." with four strings, while not connected
    statusReply,      // "/status..." with three strings, while not connected
    parameter,        // any other '/' address while connected: queue the datagram whole
    meters,           // "meters/..." with exactly one argument, while connected: a sign of life
    nodeText          // "node..." with exactly one string, while connected
};

/** What a datagram was recognised as. The views point into the datagram's
    bytes and are valid only as long as those bytes are. */
struct RecognisedDatagram
{
    DatagramKind kind = DatagramKind::ignored;

    /** The address pattern (every kind but ignored). */
    std::string_view address;

    /** discoveryReply: IP address, name, model, firmware version;
        statusReply: state, IP address, name; nodeText: the node text lines. */
    std::array<std::string_view, 4> texts {};

    /** meters: stream number 0-9, or -1 when the address names no stream. */
    int meterStream = -1;
    /** meters: the number of 16-bit values when the blob's count field is
        consistent with its length and equals the stream's expected count;
        0 when the data are not to be stored. */
    int meterCount = 0;
    /** meters with meterCount > 0: the values, little-endian, after the count field. */
    const unsigned char* meterValues = nullptr;
};

/** Largest datagram accepted; anything longer is dropped, never truncated. */
constexpr int maxDatagramSize = 1500;

/** Whether a received length can be a datagram of the editor's protocol: 1-1500
    bytes and a multiple of four. Everything else is dropped unread. */
bool isAcceptableDatagramSize (int size) noexcept;

/** Recognises one datagram. connected selects the rules: while not connected
    only discovery and status answers are taken; while connected every other '/'
    address is a parameter datagram (so an "/xinfo" answer then matches no
    parameter), and "meters/" and "node" datagrams are taken.
    The caller still decides whether a status answer is wanted (the local
    connect flag). */
RecognisedDatagram recogniseDatagram (const void* data, int size, bool connected) noexcept;

/** Copies the meter values of an accepted meters datagram (meterCount of them,
    at most capacity) into out in host order; returns how many were copied. */
int copyMeterValues (const RecognisedDatagram& datagram, int16_t* out, int capacity) noexcept;
