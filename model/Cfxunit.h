#pragma once

#include "model/Cparam.h"

/** One generic effect parameter "/fx/N/par/NN". Its definition follows the
    unit's effect type; a redefinition swaps an immutable definition record, so
    readers on other threads always see a consistent type, range and format
    (load it once per use: getDefinition()).

    Its index is unit + 256 × (parameter number − 1). Until the unit's type is
    first assigned it is an Int with the single value 0. */
class Cfxpar : public Cparam
{
public:
    Cfxpar (const char* name, int32_t index);

    /** Effect parameters inform no group hook (their records are still posted). */
    void changed() override {}

    /** Publishes definition (which must live for the whole run), step 0, not valid. */
    void define (const ParamDefinition* newDefinition) noexcept { redefine (newDefinition); }
};

/** Effect unit "/fx/N": type, insert and the 64 generic parameters "par/01" …
    "par/64". A change of the type redefines the parameter list for the new type
    (see redefineParameters).

    Built once by the tree and never destroyed; owns its children through the
    node ring, the member pointers below are shortcuts into it. The type may be
    changed by the GUI thread (user, files) or the queue thread (mixer), so the
    redefinition runs on either. */
class Cfxunit : public Cnode
{
public:
    static constexpr int numParams = 64;
    static constexpr int typeIndexBase = 100;   // the type parameter's index is unit + 100

    /** unitIndex 0-3; the node is named "1"-"4". */
    explicit Cfxunit (int unitIndex);

    /** The type parameter (index 100 and above) redefines the parameter list. */
    void childChanged (int id) override;
    /** A type change offline: parameters 1-64, which it resets to the new
        type's defaults. Connected, the mixer sends the new values and undo
        leaves them to it. */
    void collectRedefined (const Cparam& changed, std::vector<Cparam*>& out) const override;

    /** Gives parameters 1 … n the definitions of the current type (n its
        parameter count) and the rest the fixed "0" definition; all become step 0
        and not valid. Offline, parameters 1 … n are then set to the type's
        defaults (posting their records); while a mixer is connected nothing is
        set, because the mixer sends the new type's values. */
    void redefineParameters();

    /** Copies one half of a dual effect's list onto the other: for i below
        count / 2, parameter count/2 + i takes parameter i's value (toFirst
        false), or the reverse (toFirst true). Ordinary assignments, so each
        changed parameter posts its record. GUI thread. */
    void copyEffectHalves (int count, bool toFirst);

    /** The catalogue row of the current type (-1 only for a corrupt step). */
    int getTypeRow() const noexcept;

    /** Parameter number 1-64; nullptr outside. */
    Cfxpar* getParam (int parameterNumber) const noexcept;

    Cparam* type = nullptr;
    Cparam* insert = nullptr;
    Cnode* par = nullptr;
    Cfxpar* params[numParams] {};
};
