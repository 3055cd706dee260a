#pragma once

#include "Cparam.h"

/** One generic effect parameter "/fx/N/par/NN". Its definition follows the
    unit's effect type; a redefinition swaps an immutable definition record, so
    readers on other threads always see a consistent type, range and format. */
class Cfxpar : public Cparam
{
public:
    Cfxpar (const char* name, int32_t index);

    /** Effect parameters inform no group hook (their records are still posted). */
    void changed() override {}

    /** Publishes definition (which must live for the whole run), step 0, not valid. */
    void define (const ParamDefinition* definition) noexcept { redefine (definition); }
};

/** Effect unit "/fx/N": type, insert and the 64 generic parameters. A change of
    the type redefines the parameter list for the new type. */
class Cfxunit : public Cnode
{
public:
    static constexpr int numParams = 64;

    /** unitIndex 0-3; the node is named "1"-"4". */
    explicit Cfxunit (int unitIndex);

    void childChanged (int id) override;

    /** Redefines the parameter list for the current type (offline: loads the type's defaults). */
    void redefineParameters();

    /** Copies one half of a dual effect's list onto the other. */
    void copyEffectHalves (int count, bool toFirst);

    Cparam* type = nullptr;
    Cparam* insert = nullptr;
    Cnode* par = nullptr;
    Cfxpar* params[numParams] {};
};
