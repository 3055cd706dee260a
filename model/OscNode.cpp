/*
 * Converts tree nodes to and from OSC messages with oscpack. Outgoing, buildParamMessage and
 * buildNodeMessage open a message at the node's path and add values through appendValue. They
 * return the packet size, or 0 when the stream throws because the buffer is too small. Incoming,
 * applyOscAddress trims the address and finds the node below root. applyOscMessage then walks the
 * arguments alongside that parameter, or along a group's parameters, and applyArgument applies
 * each one as a received value.
 */
#include "model/OscNode.h"

#include <oscpack/osc/OscOutboundPacketStream.h>
#include <oscpack/osc/OscReceivedElements.h>

#include <cstring>

namespace
{
    // Int and Enum go out as their integer step, String as text, and every other type as the
    // normalised float, which are the forms applyArgument reads back.
    void appendValue (osc::OutboundPacketStream& stream, const Cparam& p)
    {
        switch (p.getType())
        {
            case ParamType::Int:
            case ParamType::Enum:
                stream << static_cast<osc::int32> (p.getStep());
                break;

            case ParamType::String:
            {
                // Declaring with auto makes a local copy, so c_str() points at storage that lives
                // until the stream has taken the text.
                const auto text = p.getString();
                stream << text.c_str();
                break;
            }

            default:
                stream << p.getNormalised();
                break;
        }
    }

    /** Applies one argument to p as a received value; false for an unknown tag. */
    bool applyArgument (Cparam& p, const osc::ReceivedMessageArgument& arg)
    {
        // The argument's own type tag, not the parameter's type, picks the receive call: an int32
        // sets the step, a float the normalised value.
        switch (arg.TypeTag())
        {
            case osc::INT32_TYPE_TAG:
                p.receiveStep (arg.AsInt32Unchecked());
                return true;

            case osc::FLOAT_TYPE_TAG:
                p.receiveNormalised (arg.AsFloatUnchecked());
                return true;

            // A string sent to a non-string parameter is skipped but still counts as applied, so
            // the rest of a group message goes on.
            case osc::STRING_TYPE_TAG:
                if (p.getType() == ParamType::String)
                {
                    const char* s = arg.AsStringUnchecked();   // NUL-terminated inside the packet: checked by the parser
                    p.receiveString (s, static_cast<int> (std::strlen (s)));
                }
                return true;

            // An unknown tag returns false, which stops applyOscMessage at this argument.
            default:
                return false;
        }
    }
}

int buildParamMessage (const Cparam* p, char* buffer, int capacity)
{
    // Non-parameters and a missing or empty buffer give 0 before any stream is built.
    if (p == nullptr || ! p->isParam() || buffer == nullptr || capacity <= 0)
        return 0;

    // The stream throws when the message outgrows capacity; the catch turns that into a size of 0.
    try
    {
        osc::OutboundPacketStream stream (buffer, static_cast<std::size_t> (capacity));
        stream << osc::BeginMessage (p->getPath());
        appendValue (stream, *p);
        stream << osc::EndMessage;
        return static_cast<int> (stream.Size());
    }
    catch (const osc::Exception&)
    {
        return 0;
    }
}

int buildNodeMessage (const Cnode* group, char* buffer, int capacity)
{
    if (group == nullptr || buffer == nullptr || capacity <= 0)
        return 0;

    try
    {
        osc::OutboundPacketStream stream (buffer, static_cast<std::size_t> (capacity));
        stream << osc::BeginMessage (group->getPath());

        // Only the leading run of parameter children is sent. A gate's message ends at keysrc,
        // because its filter group comes after it.
        for (const Cnode* child = group->firstChildOrNull(); child != nullptr && child->isParam(); child = child->nextSibling())
            appendValue (stream, *child->asParam());

        stream << osc::EndMessage;
        return static_cast<int> (stream.Size());
    }
    catch (const osc::Exception&)
    {
        return 0;
    }
}

bool applyOscMessage (Cnode* target, const osc::ReceivedMessage& message) noexcept
{
    if (target == nullptr)
        return false;

    try
    {
        // A parameter target takes exactly one argument; for a group the walk starts at its first
        // child, which must be a parameter.
        Cnode* node = target->isParam() ? target : target->firstChildOrNull();
        if (node == nullptr || ! node->isParam())
            return false;

        auto arg = message.ArgumentsBegin();
        const auto end = message.ArgumentsEnd();
        // A message without arguments applies nothing and counts as a failure.
        if (arg == end)
            return false;

        // Arguments are applied as they are read, so a failure part-way leaves the earlier
        // parameters already changed.
        for (;;)
        {
            if (! applyArgument (*node->asParam(), *arg))
                return false;

            // Success needs only that every argument was placed; a group with more parameters than
            // arguments keeps the rest unchanged.
            if (++arg == end)
                return true;

            if (node == target)
                return false;   // more arguments than parameters

            // As in buildNodeMessage, a non-parameter sibling ends the list, and an argument still
            // left for it fails the message.
            node = node->nextSibling();
            if (node == nullptr || ! node->isParam())
                return false;
        }
    }
    catch (const osc::Exception&)
    {
        // Reading an argument can throw on malformed data; the function is noexcept, so the
        // exception must end here as false.
        return false;
    }
}

bool applyOscAddress (Cnode& root, const char* address, const osc::ReceivedMessage& message) noexcept
{
    if (address == nullptr)
        return false;

    // Leading spaces and tabs are skipped, so an indented line is accepted.
    while (*address == ' ' || *address == '\t')
        ++address;

    // This test comes after the blanks are skipped, so "  #x" is refused as well.
    if (*address == 0 || *address == '#')
        return false;

    // Only one leading '/' is dropped, because findNode takes paths relative to root: "/a/b" is
    // looked up as "a/b".
    if (*address == '/')
        ++address;

    Cnode* node = root.findNode (address);
    if (node == nullptr)
        return false;

    return applyOscMessage (node, message);
}
