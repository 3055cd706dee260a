/*
 * Stores up to 64 snapshot texts and recalls them within a scope string. save writes the whole
 * tree as node text into a member buffer. recall first collects every parameter's step, or its
 * string for String parameters, skipping the root's children whose names start with '-'. It then
 * applies the stored text and restores each collected parameter that isInScope rejects. isInScope
 * walks from p up to the root's child and maps that top-level section, or the strip and its
 * section, to scope positions tested by isOn. kindPosition picks the position of a strip
 * parameter's kind.
 */
#include "sim/SimSnapshots.h"

#include "model/Croot.h"
#include "model/NodeText.h"

#include <cstring>

namespace
{
    // Character positions in the scope text; positions 0-31 are strip indices, so these bases
    // start after them.
    enum Scope
    {
        firstDca = 32, firstFxSlot = 36,
        source = 40, input = 41, configuration = 42, eq = 43, dynamics = 44,
        firstSend = 45, faderPan = 55, mute = 56, routing = 57, console = 58
    };

    // A position outside the string (negative or past its end) counts as on, so a short or empty
    // scope recalls everything; only the character '-' turns a position off, e.g. scope "--" is
    // off at 0 and 1 and on at 5.
    bool isOn (const std::string& scope, int position) noexcept
    {
        return position < 0 || static_cast<size_t> (position) >= scope.size() || scope[static_cast<size_t> (position)] != '-';
    }

    // A channel-kind node counts as a strip only when it hangs directly under a container or under
    // the root (as "/lr" does); channel-kind nodes anywhere else are not strips here.
    bool isStrip (const Cnode& n) noexcept
    {
        const int k = n.getKind();
        return k >= NodeKind::inputChannel && k <= NodeKind::mainStereo && n.getParent() != nullptr
            && (n.getParent()->getKind() == NodeKind::container || n.getParent()->getKind() == NodeKind::root);
    }

    /** The scope position of a strip parameter's kind; section is the strip's child on p's path. */
    int kindPosition (const Cnode& section, const Cparam& p, const Cchannel& strip) noexcept
    {
        // The section's kind decides first; insrc and rtnsrc are told apart from the other config
        // parameters by comparing addresses with the strip's own members.
        switch (section.getKind())
        {
            case NodeKind::stripConfig:
                return (&p == strip.config->insrc || &p == strip.config->rtnsrc) ? source : configuration;
            case NodeKind::preamp:
                return input;
            case NodeKind::eq:
            case NodeKind::geq:
                return eq;
            case NodeKind::gate:
            case NodeKind::dynamics:
            case NodeKind::insert:
            case NodeKind::automix:
                return dynamics;
            default:
                break;
        }

        // In the section named "grp", a parameter named "mute" maps to the mute position and any
        // other to fader/pan.
        if (std::strcmp (section.getName(), "grp") == 0)
            return std::strcmp (p.getName(), "mute") == 0 ? mute : faderPan;

        // A parameter directly inside a send maps to 45 plus that send's sendNumber, e.g.
        // sendNumber 3 gives position 48.
        if (p.getParent() != nullptr && p.getParent()->getKind() == NodeKind::send)
            return firstSend + static_cast<const Cchsend*> (p.getParent())->sendNumber;

        // Everything left, including parameters sitting directly in the strip, goes by name: "on"
        // is mute, any other name is fader/pan.
        return std::strcmp (p.getName(), "on") == 0 ? mute : faderPan;
    }
}

SimSnapshots::SimSnapshots (Croot& root, int modelFamily)
    : root (root), family (modelFamily)
{
}

const std::string& SimSnapshots::text (int n) const noexcept
{
    // A function-local static, so the reference returned for an out-of-range n stays valid after
    // the call.
    static const std::string none;
    return n >= 1 && n <= numSnapshots ? texts[n - 1] : none;
}

void SimSnapshots::setText (int n, std::string text)
{
    if (n >= 1 && n <= numSnapshots)
        texts[n - 1] = std::move (text);
}

void SimSnapshots::save (int n)
{
    if (n < 1 || n > numSnapshots)
        return;

    // The member buffer is sized to four tree buffers before every write and keeps its storage
    // between saves; writeText's returned length bounds the copy into the store.
    buffer.resize (4 * NodeText::treeBufferSize);
    const int size = writeText (&root, buffer.data(), 0, 0, static_cast<int> (buffer.size()));
    texts[n - 1].assign (buffer.data(), static_cast<size_t> (size));
}

void SimSnapshots::remove (int n)
{
    if (n >= 1 && n <= numSnapshots)
        texts[n - 1].clear();
}

void SimSnapshots::collect (Cnode& node, std::vector<SavedValue>& values) const
{
    // Depth-first in child order, so values come out in tree order, which the restore loop in
    // recall depends on.
    for (Cnode* c = node.firstChildOrNull(); c != nullptr; c = c->nextSibling())
    {
        // Only the root's own children are filtered; a '-' name deeper in the tree is still
        // collected.
        if (&node == &root && c->getName()[0] == '-')
            continue;   // preferences, status, snapshots, actions: not part of a snapshot

        if (c->isParam())
        {
            Cparam* p = c->asParam();
            values.push_back ({ p, p->getStep(), p->getType() == ParamType::String ? p->getString() : std::string() });
        }
        else
        {
            collect (*c, values);
        }
    }
}

bool SimSnapshots::recall (int n, const std::string& scope, std::unordered_set<const Cparam*>& untouched)
{
    if (! has (n))
        return false;

    std::vector<SavedValue> before;
    // Capacity reserved up front; collect still grows the vector past it if the tree is larger.
    before.reserve (8192);
    // The state is captured before applying, because applyText overwrites parameters whether the
    // scope includes them or not.
    collect (root, before);

    const std::string& stored = texts[n - 1];
    applyText (&root, stored.data(), static_cast<int> (stored.size()), TextOrigin::local);

    // Put back what the scope excludes, in tree order (an effect type before its parameters).
    for (const auto& saved : before)
    {
        // isInScope runs after applyText, so checks that read the tree (which inputs feed a
        // headamp) see the values the recall has left at that point.
        if (isInScope (*saved.param, scope))
            continue;

        if (saved.param->getType() == ParamType::String)
            saved.param->setString (saved.text.data(), static_cast<int> (saved.text.size()));
        else
            saved.param->setStep (saved.step);
    }

    // Whatever ends where it began is no change, however often it was assigned.
    for (const auto& saved : before)
    {
        // Compares the final value with the value before the recall, so a parameter the snapshot
        // changed and the scope then restored counts as untouched.
        const bool same = saved.param->getType() == ParamType::String ? saved.param->getString() == saved.text
                                                                      : saved.param->getStep() == saved.step;
        if (same)
            untouched.insert (saved.param);
    }
    return true;
}

bool SimSnapshots::isHeadampInScope (int headamp, const std::string& scope) const
{
    // A headamp needs the input kind on before its feeding strips are looked at.
    if (! isOn (scope, input))
        return false;

    // fed records whether any input selects this headamp. A headamp is in scope when some
    // selecting input is on, and also when no input selects it; when only off inputs select it, it
    // is not. Example: inputs 2 and 5 select it, scope off at 2 and on at 5, so it is in scope.
    bool fed = false;
    for (int c = 0; c < Cchannel::numInputs; ++c)
    {
        if (headampForSource (root.strips[c]->config->insrc->getStep(), family) != headamp)
            continue;
        if (isOn (scope, c))
            return true;
        fed = true;
    }
    return ! fed;
}

bool SimSnapshots::isInScope (const Cparam& p, const std::string& scope) const
{
    // The chain from the root's child down to p.
    const Cnode* chain[16] {};
    // chain[0] is p and chain[depth - 1] the root's child, at most 16 levels; depth 0 only when p
    // is the root itself, which counts as in scope.
    int depth = 0;
    for (const Cnode* n = &p; n != nullptr && n != &root && depth < 16; n = n->getParent())
        chain[depth++] = n;
    if (depth == 0)
        return true;

    const Cnode& top = *chain[depth - 1];
    const char* topName = top.getName();

    if (std::strcmp (topName, "config") == 0)
        return isOn (scope, console);
    if (std::strcmp (topName, "routing") == 0)
        return isOn (scope, routing);
    // The node under "dca" uses its own index as the scope position.
    if (std::strcmp (topName, "dca") == 0 && depth >= 2)
        return isOn (scope, chain[depth - 2]->getIndex());                       // DCA index 32-35
    // The effect node's index is masked to 0-3 and added to 36, e.g. index 5 gives 5 & 3 = 1, so
    // position 37.
    if (std::strcmp (topName, "fx") == 0 && depth >= 2)
        return isOn (scope, firstFxSlot + (chain[depth - 2]->getIndex() & 3));
    // Headamp node indices are compared one lower with headampForSource, e.g. node index 1 is
    // headamp 0.
    if (std::strcmp (topName, "headamp") == 0 && depth >= 2)
        return isHeadampInScope (chain[depth - 2]->getIndex() - 1, scope);

    // A strip: "/lr" directly, the others one level down.
    int stripLevel = depth - 1;
    // When the root's child is not a strip (a container), the strip is one level down; stripLevel
    // must stay at least 1 so chain[stripLevel - 1] exists as the section, which is p itself for a
    // parameter directly in the strip.
    if (! isStrip (*chain[stripLevel]))
        --stripLevel;
    if (stripLevel < 1 || ! isStrip (*chain[stripLevel]))
        return true;

    const auto& strip = static_cast<const Cchannel&> (*chain[stripLevel]);
    // Both the strip's index and the position of the parameter's kind must be on.
    return isOn (scope, strip.getIndex()) && isOn (scope, kindPosition (*chain[stripLevel - 1], p, strip));
}
