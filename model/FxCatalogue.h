#pragma once

#include "model/Cparam.h"

class Cfxpar;

/** The effect type table and the parameter catalogue of the effect units.

    A type has two numbers: its value (the step of "/fx/N/type", the integer
    exchanged with the mixer, 0-60) and its row (its place in the catalogue,
    the effect number views use for names, pictures and editors). Everything
    below is indexed by row unless it says otherwise.

    The catalogue is built once, on first use (the effect units use it while the
    tree is built), and is never destroyed, so every pointer it hands out stays
    valid for the whole run. After that it is read-only: any thread. */

constexpr int numFxTypes = 61;
constexpr int maxFxParameters = 64;

/** One parameter of an effect type: what a unit's generic parameter becomes
    when the unit runs that type, and what the effect editors show. */
struct FxParameterDefinition
{
    const char* name;
    float low;                 // Linear, Log: value at the lowest step
    float high;                // Linear, Log: value at the highest step
    int count;                 // Linear: positions; Log: -positions; Enum: word count
    const char* format;        // display format; empty for an Enum
    int unit;                  // unit-suffix index
    float defaultValue;        // engineering value; Enum: the word index
    const char* const* words;  // Enum: the words; otherwise nullptr
    const ParamDefinition* definition;   // the value law, shared by every parameter with this definition
};

/** The row of a type value; -1 outside 0-60. */
int fxTypeRow (int typeValue) noexcept;
/** The type value of a row; -1 outside the table. */
int fxTypeValue (int row) noexcept;

/** Whether the type's parameters form two independent halves (A and B). */
bool isDualType (int row) noexcept;
/** The type's parameter count (1-64); 0 for a row outside the table. */
int fxParameterCount (int row) noexcept;
/** How many pages the type's editor has (1-3); on a dual type with 2 pages
    they are its A and B layers. 1 for a row outside the table. */
int fxPageCount (int row) noexcept;
/** The code used in texts ("HALL", "D/RV"); "" for a row outside the table. */
const char* fxTypeCode (int row) noexcept;
/** The long name views show ("Hall Reverb"); "" for a row outside the table. */
const char* fxTypeName (int row) noexcept;

/** The 61 type codes in type-value order: the words of "/fx/N/type". */
const char* const* fxTypeCodesByValue() noexcept;

/** Parameter parameterNumber (1-based) of the type in row; nullptr when the row
    is outside the table or the number is outside 1 … fxParameterCount (row). */
const FxParameterDefinition* fxParameterDefinition (int row, int parameterNumber) noexcept;

/** The definition of the parameters past a type's count: Linear, one position,
    value 0, shown as "0". */
const ParamDefinition* unusedFxParameterDefinition() noexcept;

/** Gives p the definition of parameter parameterNumber of the type in row
    (step 0, not valid). A number past the type's count gives the fixed "0"
    definition; a row outside the table is a programming error (asserted, and
    the fixed definition is used). Called by the unit on the thread that changed
    its type; readers on other threads see either the old or the new definition. */
void defineFxParameter (Cfxpar* p, int row, int parameterNumber) noexcept;
