#pragma once

#include "model/MeterStreams.h"

class Cnode;
class Cparam;

/** The messages the editor sends to a mixer, built with oscpack into a buffer
    the caller owns. Every builder returns the message size in bytes, or 0 when
    nothing is to be sent (an argument out of range, a buffer too small).
    Plain functions of their arguments: any thread. */

/** The mixer's listening port; every message of the editor goes there. */
constexpr int mixerPort = 10024;

/** Requests (an address and no arguments) are built into buffers of this size. */
constexpr int requestBufferSize = 128;
/** Parameter, whole-node and subscription messages are built into buffers of this size. */
constexpr int messageBufferSize = 1500;

/** The discovery probe in its short form: the six bytes of the address alone,
    without terminator, padding or type tags. The only datagram the editor sends
    whose length is not a multiple of four. */
constexpr char rawProbe[] = "/xinfo";
constexpr int rawProbeSize = 6;

/** Addresses of the argument-less messages. */
namespace OscAddress
{
    constexpr const char* xinfo = "/xinfo";             // discovery, sent while not connected
    constexpr const char* status = "/status";           // asked of the chosen mixer before connecting
    constexpr const char* xremotenfb = "/xremotenfb";   // keeps remote updates coming while connected
}

/** The meter streams are numbered 0-9. */
constexpr int numMeterStreams = MeterStream::numStreams;

/** Number of 16-bit values in one datagram of stream 0-9; 0 for any other number. */
int meterStreamValueCount (int stream) noexcept;

/** A request: the address, NUL-padded to a multiple of four, then ',' 0 0 0.
    Used for gets of a node and for "/xinfo", "/status" and "/xremotenfb". */
int buildRequest (const char* address, char* buffer, int capacity) noexcept;

/** "/batchsubscribe" with the alias "meters/N", the address "/meters/N", the two
    channel indices and the rate. 0 for a stream outside 0-9. */
int buildBatchSubscribe (int stream, int firstChannel, int secondChannel, int rate,
                         char* buffer, int capacity) noexcept;

/** "/renew" with the alias "meters/N"; keeps stream N flowing. */
int buildRenew (int stream, char* buffer, int capacity) noexcept;

/** "/unsubscribe" with the alias "meters/N"; stops stream N. */
int buildUnsubscribe (int stream, char* buffer, int capacity) noexcept;

/** "/unsubscribe" without arguments; stops every stream. */
int buildUnsubscribeAll (char* buffer, int capacity) noexcept;

/** Sets one parameter on the mixer: its address and its value (Int and Enum as
    'i' with the step, String as 's', every other type as 'f' step / maxStep).
    0 for an editor-local parameter (address not beginning with '/') and for a
    type the mixer does not know. Reads the tree without a lock (single stores). */
int buildParameterSet (const Cparam& parameter, char* buffer, int capacity) noexcept;

/** Sets a whole node: its address and one value per parameter, in order.
    0 for an editor-local node and unless the message is 1-1499 bytes long. */
int buildNodeSet (const Cnode& node, char* buffer, int capacity) noexcept;
