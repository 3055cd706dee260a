#pragma once

#include <cstddef>

/** The effect parameter catalogue as written data: the shared numeric
    definitions (labels D1-D103), the parameter lists of the effect types and the
    type table. Read only by FxCatalogue.cpp, which turns it into the immortal
    definition records the units and views use. Constant data: any thread. */
namespace FxCatalogueData
{
    enum class Scale { lin, log };

    /** Labels of the numeric definitions; Dn is numberDefinitions[n - 1]. */
    enum Label : int
    {
        D1 = 1, D2, D3, D4, D5, D6, D7, D8, D9, D10, D11, D12, D13, D14, D15, D16, D17, D18, D19, D20,
        D21, D22, D23, D24, D25, D26, D27, D28, D29, D30, D31, D32, D33, D34, D35, D36, D37, D38, D39, D40,
        D41, D42, D43, D44, D45, D46, D47, D48, D49, D50, D51, D52, D53, D54, D55, D56, D57, D58, D59, D60,
        D61, D62, D63, D64, D65, D66, D67, D68, D69, D70, D71, D72, D73, D74, D75, D76, D77, D78, D79, D80,
        D81, D82, D83, D84, D85, D86, D87, D88, D89, D90, D91, D92, D93, D94, D95, D96, D97, D98, D99, D100,
        D101, D102, D103
    };

    constexpr int numNumberDefinitions = 103;

    /** A numeric definition shared by every parameter that names its label. */
    struct NumberDefinition
    {
        Label label;       // repeated in the row so the table can be checked by eye
        float low;
        float high;
        int positions;
        Scale scale;
        const char* format;
        int unit;
    };

    extern const NumberDefinition numberDefinitions[numNumberDefinitions];

    /** One parameter of an effect type: a number (definition label and default
        engineering value) or an Enum (its words separated by blanks, and the
        default word). */
    struct Entry
    {
        constexpr Entry (const char* parameterName, Label definitionLabel, float defaultNumber) noexcept
            : name (parameterName), label (definitionLabel), defaultValue (defaultNumber) {}

        constexpr Entry (const char* parameterName, const char* blankSeparatedWords, const char* defaultChoice) noexcept
            : name (parameterName), words (blankSeparatedWords), defaultWord (defaultChoice) {}

        bool isEnum() const noexcept { return words != nullptr; }

        const char* name;
        int label = 0;
        float defaultValue = 0.0f;
        const char* words = nullptr;
        const char* defaultWord = nullptr;
    };

    /** How a type's parameter list is formed from its entries. */
    enum class Layout
    {
        plain,          // the entries as written
        sidesAB,        // the entries twice: every name with "A" appended, then with "B"
        bandSidesAB     // the entries twice, names unchanged except the last one (the level), which gets "A", then "B"
    };

    /** One effect type. The table is in type-value order; row is the type's
        place in the catalogue order the views use. */
    struct TypeRecord
    {
        template <size_t N>
        constexpr TypeRecord (int typeValue, const char* typeCode, const char* longName, int typeRow,
                              bool isDual, int parameterCount, Layout listLayout, const Entry (&list)[N]) noexcept
            : value (typeValue), code (typeCode), name (longName), row (typeRow), dual (isDual),
              count (parameterCount), layout (listLayout), entries (list), numEntries (static_cast<int> (N)) {}

        int value;
        const char* code;
        const char* name;
        int row;
        bool dual;
        int count;
        Layout layout;
        const Entry* entries;
        int numEntries;
    };

    constexpr int numTypes = 61;

    extern const TypeRecord typeTable[numTypes];
}
