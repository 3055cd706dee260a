#pragma once

#include "model/NodeKinds.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class Cparam;

/** A node of a parameter tree: a group mirroring one level of the mixer's
    address space, or (as Cparam) a typed parameter.

    Children form a ring: the last child's next points back to the parent, and a
    node without children has firstChild == this. A parent owns its children.
    The trees are built once and never change shape, so raw pointers to nodes
    may be kept anywhere for the whole run, and lookups need no lock. */
class Cnode
{
public:
    Cnode (const char* name, int32_t kind, int32_t index = 0) noexcept;
    virtual ~Cnode();

    /** A child of this group reported a change; id is the child's index. */
    virtual void childChanged (int id);
    /** This node changed (for parameters: tells the parent, see Cparam). */
    virtual void changed();
    /** The parameters that a change of `changed` (a child of this group)
        redefines and resets without a change of their own, so that an undo of
        that change can bring their earlier values back. None here. */
    virtual void collectRedefined (const Cparam& changed, std::vector<Cparam*>& out) const;

    /** Appends child at the end of the ring and takes ownership; returns child. */
    template <typename T>
    T* addChild (T* child) noexcept { appendChild (child); return child; }

    /** Builds the full path of every node below (and of this node, if empty).
        Called once on each root after construction. */
    void composePaths();

    /** Looks a relative path up below this node ('.' climbs to the parent; a name
        ends at NUL, '/' or blank). Returns nullptr when nothing matches. */
    Cnode* findNode (const char* path, int length) noexcept;
    Cnode* findNode (const char* path) noexcept;

    bool isParam() const noexcept { return getKind() >= ParamType::firstParam; }
    Cparam* asParam() noexcept;
    const Cparam* asParam() const noexcept;

    Cnode* getParent() const noexcept { return parent; }
    int32_t getKind() const noexcept { return kind.load (std::memory_order_relaxed); }
    int32_t getIndex() const noexcept { return nodeIndex; }
    const char* getName() const noexcept { return nodeName; }
    const char* getPath() const noexcept { return path.get() != nullptr ? path.get() : ""; }
    int32_t getPathLength() const noexcept { return pathLength; }

    /** Child iteration: firstChildOrNull() then nextSibling() until nullptr. */
    Cnode* firstChildOrNull() const noexcept { return firstChild == this ? nullptr : firstChild; }
    Cnode* nextSibling() const noexcept { return parent != nullptr && next == parent ? nullptr : next; }
    bool hasChildren() const noexcept { return firstChild != this; }

    /** 0: default record; transparentNotify: changes are reported by the parent;
        anything else: the first four bytes of this node's own records. */
    static constexpr uint32_t transparentNotify = 0xFFFFFFFFu;
    void setNotify (uint32_t code, void* payload) noexcept { notifyCode = code; notifyPayload = payload; }
    uint32_t getNotifyCode() const noexcept { return notifyCode; }
    void* getNotifyPayload() const noexcept { return notifyPayload; }

    /** Whole-node copies: walk two subtrees of the same shape child by child,
        stopping at the shorter ring. */
    void copyValuesFrom (const Cnode& source);
    /** As copyValuesFrom, but skips noCopy parameters and the sections the link
        configuration excludes (see setLinkSectionQuery). */
    void copyLinkedFrom (const Cnode& source);

    static constexpr int maxPathLength = 63;

protected:
    Cnode* next;
    Cnode* firstChild;
    Cnode* parent = nullptr;
    std::atomic<int32_t> kind;   // atomic: an effect parameter's type changes while views read it
    int32_t nodeIndex;
    uint32_t notifyCode = 0;
    void* notifyPayload = nullptr;
    const char* nodeName;
    std::unique_ptr<char[]> path;
    int32_t pathLength = 0;

private:
    void appendChild (Cnode* child) noexcept;
    void copyChildren (const Cnode& source, bool linked);

    Cnode (const Cnode&) = delete;
    Cnode& operator= (const Cnode&) = delete;
};

/** Whether copyLinkedFrom copies parameters whose parent group has this kind.
    The catalogue installs a lookup of "/config/linkcfg"; without one every
    section is copied. */
using LinkSectionQuery = bool (*) (int32_t groupKind);
void setLinkSectionQuery (LinkSectionQuery query) noexcept;
bool isLinkSectionCopied (int32_t groupKind) noexcept;
