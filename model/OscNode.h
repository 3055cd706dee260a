#pragma once

#include "model/Cparam.h"

namespace osc { class ReceivedMessage; }

/** Size of the buffers node messages are built into. */
constexpr int oscMessageBufferSize = 1496;

/** One message: the parameter's path and its value (Int, Enum: int32 step;
    String: string; others: float step / maxStep). Returns the size, 0 for a
    non-parameter or a buffer too small. */
int buildParamMessage (const Cparam* p, char* buffer, int capacity = oscMessageBufferSize);

/** The group's path, then one argument per child parameter in child order,
    stopping at the first child that is not a parameter. */
int buildNodeMessage (const Cnode* group, char* buffer, int capacity = oscMessageBufferSize);

/** Applies the message's arguments to target (a parameter, or a group's
    parameters in child order) as received values. Returns true when every
    argument found a parameter. Never throws. */
bool applyOscMessage (Cnode* target, const osc::ReceivedMessage& message) noexcept;

/** The entry for received messages: skips leading blanks; empty or '#' addresses
    are ignored; otherwise the node for the address (without its leading '/')
    below root gets the message. False if nothing matches. */
bool applyOscAddress (Cnode& root, const char* address, const osc::ReceivedMessage& message) noexcept;
