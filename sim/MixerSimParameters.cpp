/*
 * Answers the OSC addresses that name mixer parameters or groups. findMixerNode resolves an
 * address, and handleParameter either answers a get through answerGet or applies a set: it clears
 * the change log, applies the message, remembers what the sender wrote, and lets finishRound
 * couple, react and report. setName follows the same clear-then-finish order without a sender.
 */
#include "sim/MixerSim.h"

#include "model/Croot.h"
#include "model/NodeText.h"
#include "model/OscNode.h"

#include <oscpack/osc/OscOutboundPacketStream.h>
#include <oscpack/osc/OscReceivedElements.h>

#include <cstring>

namespace
{
    // True when the node is a parameter or its first child is one, so a group that opens with a
    // sub-group is not addressable.
    bool hasDirectParameters (const Cnode& node) noexcept
    {
        if (node.isParam())
            return true;
        const Cnode* first = node.firstChildOrNull();
        return first != nullptr && first->isParam();
    }
}

Cnode* MixerSim::findMixerNode (const char* address) const
{
    // findNode gets the address without its first character, and the strcmp accepts only a node
    // whose own path is exactly the address.
    Cnode* node = root->findNode (address + 1);
    if (node == nullptr || node == root.get() || std::strcmp (node->getPath(), address) != 0)
        return nullptr;   // unknown, or reached through '.' or a blank

    // Walks up to the root, so anything below the local preferences is refused, not only that
    // group.
    for (const Cnode* n = node; n != nullptr; n = n->getParent())
        if (n->getKind() == NodeKind::localPrefs)
            return nullptr;   // the editor's own preferences are not the mixer's

    return hasDirectParameters (*node) ? node : nullptr;
}

void MixerSim::handleParameter (const char* address, const osc::ReceivedMessage& message, const Endpoint& sender,
                                int64_t nowMs, DatagramOut& out)
{
    Cnode* node = findMixerNode (address);
    if (node == nullptr)
        return;

    // No arguments means a get: the node is answered and nothing changes.
    if (static_cast<int> (message.ArgumentCount()) == 0)
    {
        answerGet (*node, sender, out);
        return;
    }

    // Clearing first leaves in the log only what this message causes, which finishRound then
    // walks.
    changes.clear();
    applyOscMessage (node, message);

    // What the sender set, as it stands before coupling: it is not echoed back
    // unless the mixer changed it again.
    Round round;
    round.sender = &sender;
    auto remember = [&round] (const Cparam* p) {
        round.setBySender[p] = { p->getStep(), p->getType() == ParamType::String ? p->getString() : std::string() };
    };

    if (node->isParam())
    {
        remember (node->asParam());
    }
    else
    {
        // Arguments fill a group's leading parameters in order. For example, three arguments on a
        // group of five parameters remember only the first three, and the walk also stops at a
        // sub-group.
        int k = static_cast<int> (message.ArgumentCount());
        for (Cnode* c = node->firstChildOrNull(); c != nullptr && c->isParam() && k > 0; c = c->nextSibling(), --k)
            remember (c->asParam());
    }

    finishRound (round, nowMs, out);

    // A group set is echoed to its sender after coupling, with the values as they now stand.
    if (! node->isParam())
    {
        char buffer[oscMessageBufferSize];
        send (sender, buffer, buildNodeMessage (node, buffer, sizeof (buffer)), out);
    }
}

void MixerSim::answerGet (Cnode& node, const Endpoint& to, DatagramOut& out)
{
    // In mixed mode the count's low bit alternates. The first get (count 0) takes the message
    // form, the second takes node text, and so on.
    const bool asText = options.reply == ReplyForm::node
                     || (options.reply == ReplyForm::mixed && (replyCount++ & 1) != 0);

    char buffer[oscMessageBufferSize];
    // Size 0 from the text builder falls back to the message form.
    int size = asText ? buildNodeTextReply (node, buffer, sizeof (buffer)) : 0;
    if (size == 0)
        size = node.isParam() ? buildParamMessage (node.asParam(), buffer, sizeof (buffer))
                              : buildNodeMessage (&node, buffer, sizeof (buffer));
    send (to, buffer, size, out);
}

int MixerSim::buildNodeTextReply (Cnode& node, char* buffer, int capacity) const
{
    // The node's own line: its address and the parameters before its first sub-group.
    char text[4096];
    const int length = writeText (&node, text, 0, 0, static_cast<int> (sizeof (text)));
    const auto* lineEnd = static_cast<const char*> (std::memchr (text, '\n', static_cast<size_t> (length)));
    const std::string line (text, lineEnd != nullptr ? static_cast<size_t> (lineEnd - text + 1) : static_cast<size_t> (length));
    if (line.empty())
        return 0;

    try
    {
        osc::OutboundPacketStream stream (buffer, static_cast<std::size_t> (capacity));
        stream << osc::BeginMessage ("node") << line.c_str() << osc::EndMessage;
        return static_cast<int> (stream.Size());
    }
    catch (const osc::Exception&)
    {
        return 0;   // too long for one datagram: the message form is sent instead
    }
}

void MixerSim::setName (const std::string& name, int64_t nowMs, DatagramOut& out)
{
    changes.clear();
    root->prefs->name->setString (name.data(), static_cast<int> (name.size()));
    Round round;
    finishRound (round, nowMs, out);
}

