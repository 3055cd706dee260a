/*
 * Implements the tree node: the ring of children and its ownership, the building of full path
 * strings, relative path lookup, and copying values between two subtrees of the same shape.
 * Children are appended with addChild. composePaths is then run once on a root, and it gives every
 * node below a heap copy of its full path. findNode follows names segment by segment from a
 * starting node. copyChildren walks two rings side by side. A process-wide atomic function pointer
 * decides which sections a linked copy includes.
 */
#include "model/Cnode.h"
#include "model/Cparam.h"

#include <atomic>
#include <cassert>
#include <cstring>

namespace
{
    // The pointer is atomic so that one thread can install it while others read it. While it is
    // null, isLinkSectionCopied returns true for every section.
    std::atomic<LinkSectionQuery> linkSectionQuery { nullptr };

    bool endsName (unsigned char c) noexcept { return c == 0 || c == '/' || c == ' '; }
}

// Both pointers start at this, which is the empty ring that firstChildOrNull and hasChildren test
// for.
Cnode::Cnode (const char* givenName, int32_t nodeKind, int32_t givenIndex) noexcept
    : next (this), firstChild (this), kind (nodeKind), nodeIndex (givenIndex), nodeName (givenName)
{
}

Cnode::~Cnode()
{
    // A parent owns its children (trees are only torn down in tests and at exit).
    for (Cnode* child = firstChildOrNull(); child != nullptr;)
    {
        // The next sibling is read before the delete, because the link is stored in the child that
        // is about to be freed.
        Cnode* following = child->nextSibling();
        delete child;
        child = following;
    }
}

void Cnode::childChanged (int) {}
void Cnode::changed() {}
void Cnode::collectRedefined (const Cparam&, std::vector<Cparam*>&) const {}

Cparam* Cnode::asParam() noexcept { return isParam() ? static_cast<Cparam*> (this) : nullptr; }
const Cparam* Cnode::asParam() const noexcept { return isParam() ? static_cast<const Cparam*> (this) : nullptr; }

void Cnode::appendChild (Cnode* child) noexcept
{
    // The child must not already belong to a tree, since a second parent would break both rings.
    assert (child != nullptr && child->parent == nullptr);
    child->parent = this;
    // The new child becomes the last one, so its next pointer closes the ring back to this parent.
    child->next = this;

    if (firstChild == this)
    {
        firstChild = child;
        return;
    }

    // Finding the last child walks the whole ring, so each append costs time in proportion to the
    // number of siblings.
    Cnode* last = firstChild;
    while (last->next != this)
        last = last->next;
    last->next = child;
}

void Cnode::composePaths()
{
    // Only a node that has no path yet copies its own name. A parent sets each child's path before
    // the recursive call, so children skip this step.
    if (pathLength == 0)
    {
        const auto n = std::strlen (nodeName);
        path.reset (new char[n + 1]);
        std::memcpy (path.get(), nodeName, n + 1);
        pathLength = static_cast<int32_t> (n);
    }

    for (Cnode* child = firstChildOrNull(); child != nullptr; child = child->nextSibling())
    {
        // A path that already ends in '/' gets no second slash. For example, a root "/" gives
        // "/dca", while a root "-localprefs" gives "-localprefs/xmodel", and an empty path gives
        // "/name".
        const bool needsSlash = pathLength == 0 || path[pathLength - 1] != '/';
        const auto nameLength = std::strlen (child->nodeName);
        const auto total = static_cast<size_t> (pathLength) + (needsSlash ? 1 : 0) + nameLength;
        assert (total <= maxPathLength); // the catalogue never builds a longer address

        child->path.reset (new char[total + 1]);
        char* out = child->path.get();
        std::memcpy (out, path.get(), static_cast<size_t> (pathLength));
        out += pathLength;
        if (needsSlash)
            *out++ = '/';
        // The copy includes the name's terminating NUL, which ends the new path.
        std::memcpy (out, child->nodeName, nameLength + 1);
        child->pathLength = static_cast<int32_t> (total);
        // The recursion runs after the child's path is stored, so the child's own children build
        // on it.
        child->composePaths();
    }
}

Cnode* Cnode::findNode (const char* text) noexcept
{
    // A null text has length 0, so the lookup returns this node.
    return findNode (text, text != nullptr ? static_cast<int> (std::strlen (text)) : 0);
}

Cnode* Cnode::findNode (const char* text, int length) noexcept
{
    Cnode* node = this;

    for (;;)
    {
        // Each '.' climbs one level, and "./" uses up both characters. For example, "../x" climbs
        // twice: once for the first '.', then once more for the following "./". At a root, a '.'
        // is not special and counts as part of a name.
        if (length > 0 && text[0] == '.' && node->parent != nullptr)
        {
            node = node->parent;
            const int skip = (length >= 2 && text[1] == '/') ? 2 : 1;
            text += skip;
            length -= skip;
            continue;
        }

        if (length <= 0)
            return node;

        int run = 0;
        while (run < length && ! endsName (static_cast<unsigned char> (text[run])))
            ++run;

        // A remainder that starts with '/' or a blank has no name, so the node reached so far is
        // returned.
        if (run == 0)
            return node;

        Cnode* found = nullptr;
        for (Cnode* child = node->firstChildOrNull(); child != nullptr; child = child->nextSibling())
        {
            // The child's name must match the run exactly, so "fade" does not find "fader".
            if (std::strncmp (child->nodeName, text, static_cast<size_t> (run)) == 0 && child->nodeName[run] == 0)
            {
                found = child;
                break;
            }
        }

        if (found == nullptr)
            return nullptr;

        // The walk goes on only when '/' follows the name. A name that ends in a blank returns the
        // match and ignores the rest, so "fader 0.5" yields the fader.
        if (run < length && text[run] == '/')
        {
            node = found;
            text += run + 1;
            length -= run + 1;
            continue;
        }

        return found;
    }
}

void Cnode::copyValuesFrom (const Cnode& source) { copyChildren (source, false); }
void Cnode::copyLinkedFrom (const Cnode& source) { copyChildren (source, true); }

void Cnode::copyChildren (const Cnode& source, bool linked)
{
    const Cnode* s = source.firstChildOrNull();
    Cnode* d = firstChildOrNull();

    // The walk stops at the end of the shorter ring, so extra children on either side are left
    // alone.
    for (; s != nullptr && d != nullptr; s = s->nextSibling(), d = d->nextSibling())
    {
        // A group paired with a parameter is skipped. Two groups are copied by recursion, with the
        // same linked flag.
        if (! d->isParam() || ! s->isParam())
        {
            if (! d->isParam() && ! s->isParam())
                d->copyChildren (*s, linked);
            continue;
        }

        auto* dp = static_cast<Cparam*> (d);
        auto* sp = static_cast<const Cparam*> (s);

        // The section test uses this destination group's kind, and noCopy is checked on the
        // destination parameter.
        if (linked && (dp->isNoCopy() || ! isLinkSectionCopied (kind.load (std::memory_order_relaxed))))
            continue;

        // The destination's type decides how the value is copied.
        if (dp->getType() == ParamType::String)
        {
            // A value, never a token: "\Kick" is copied as it is.
            const auto value = sp->getString();
            dp->setString (value.c_str(), static_cast<int> (value.size()));
        }
        else
        {
            // setStep clamps the value into the destination's range and records it as a local
            // change, with history and a posted record.
            dp->setStep (sp->getStep());
        }
    }
}

void setLinkSectionQuery (LinkSectionQuery query) noexcept { linkSectionQuery.store (query); }

bool isLinkSectionCopied (int32_t groupKind) noexcept
{
    auto query = linkSectionQuery.load();
    return query == nullptr || query (groupKind);
}
