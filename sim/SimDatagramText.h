#pragma once

#include "sim/SimTransport.h"

#include <cstddef>
#include <string>

/** What the verbose log prints of one datagram.

    OSC port: the address, the type tags and every argument: strings quoted,
    integers in decimal, floats with four significant digits, blobs as their
    size and first bytes in hex. A "node" answer's node text follows on its
    own indented lines; a bundle lists its elements the same way. Firmware
    port: the four-byte command, a block's offset and first bytes, an answer's
    letter. Anything that does not parse is shown as its size and first bytes.

    Every line is cut at maxLineLength characters with "..." at the end, and
    bytes outside printable ASCII are shown as '.', so a hostile datagram
    cannot flood or garble the terminal. Pure: tests call it directly. */
std::string describeDatagram (SimPort port, const char* data, size_t size);

constexpr size_t maxLineLength = 160;
