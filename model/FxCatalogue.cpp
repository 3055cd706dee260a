/*
 * Builds, once, the lookup structures that the exported functions read from the static tables in
 * FxCatalogueData. A Catalogue is constructed on the first call to catalogue(). It turns each
 * numeric definition into one shared ParamDefinition, splits each distinct word text into one
 * shared word list, expands every type's entries into its row's parameter list (adding A/B
 * suffixes for the two dual layouts), and maps type value to row and back. Any inconsistency in
 * the tables aborts the process through require. After construction nothing changes the Catalogue,
 * and the pointers the exported functions hand out point into it.
 */
#include "model/FxCatalogue.h"
#include "model/Cfxunit.h"
#include "model/FxCatalogueData.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace
{
    using namespace FxCatalogueData;

    /** A fault in the written catalogue data: found on first use (every test run
        builds the catalogue), never caused by input. */
    void require (bool condition, const char* what, const char* where)
    {
        // The message names the broken rule and the table record it was found in, such as a type
        // code or a parameter name, so a faulty record can be located from the abort output alone.
        if (! condition)
        {
            std::fprintf (stderr, "effect catalogue: %s (%s)\n", what, where);
            std::abort();
        }
    }

    /** An Enum word list split into words, with the definition that uses it. */
    struct WordList
    {
        std::vector<const char*> words;
        ParamDefinition definition;
    };

    /** The catalogue in the form the units and views read: one definition record
        per numeric definition and per word list, shared by every parameter that
        uses it, and the expanded parameter list of every row. */
    class Catalogue
    {
    public:
        Catalogue()
        {
            for (int i = 0; i < numNumberDefinitions; ++i)
            {
                const auto& d = numberDefinitions[i];
                // Labels must run 1, 2, 3 … in table order, because makeParameter finds a
                // definition by indexing numberDefinitions[label - 1]; writing D2 before D1 aborts
                // here.
                require (d.label == i + 1, "numeric definitions out of order", d.format);
                // Lin keeps its position count and Log is stored as a negative count: D1 (0-200,
                // 101, lin) gives 101, and D2 (0.2-5, 51, log) gives -51.
                numbers[static_cast<size_t> (i)] = ParamDefinition::number (d.low, d.high, signedCount (d), d.format, d.unit);
            }

            // -1 marks a slot no type has claimed yet; the check after the loop looks for such
            // slots in valueOfRow.
            rowOfValue.fill (-1);
            valueOfRow.fill (-1);

            for (int value = 0; value < numTypes; ++value)
                addType (typeTable[value], value);

            for (int row = 0; row < numTypes; ++row)
                require (valueOfRow[static_cast<size_t> (row)] >= 0, "a row has no type", "type table");

            // Given to parameters past a type's count: for example, parameters 13-64 of HALL,
            // whose count is 12, get this definition through defineFxParameter.
            unused = ParamDefinition::number (0.0f, 0.0f, 1, "0", Unit::none);
        }

        std::array<int, numTypes> rowOfValue {};
        std::array<int, numTypes> valueOfRow {};
        std::array<const char*, numTypes> codesByValue {};
        std::array<const TypeRecord*, numTypes> typeOfRow {};
        std::array<std::vector<FxParameterDefinition>, numTypes> parameters;
        ParamDefinition unused;

    private:
        static int signedCount (const NumberDefinition& d) noexcept
        {
            return d.scale == Scale::lin ? d.positions : -d.positions;
        }

        void addType (const TypeRecord& type, int value)
        {
            require (type.value == value, "type table out of value order", type.code);
            require (type.row >= 0 && type.row < numTypes, "row outside the table", type.code);

            const auto row = static_cast<size_t> (type.row);
            // Rows must be distinct; together with the range check, numTypes values then fill
            // every row exactly once.
            require (typeOfRow[row] == nullptr, "two types share a row", type.code);

            typeOfRow[row] = &type;
            rowOfValue[static_cast<size_t> (value)] = type.row;
            valueOfRow[row] = value;
            codesByValue[static_cast<size_t> (value)] = type.code;

            auto& list = parameters[row];

            switch (type.layout)
            {
                case Layout::plain:
                    for (int i = 0; i < type.numEntries; ++i)
                        list.push_back (makeParameter (type.entries[i], type.entries[i].name));
                    break;

                // The whole entry list is written twice, first side A, then side B.
                case Layout::sidesAB:
                case Layout::bandSidesAB:
                    for (const char* side : { "A", "B" })
                        for (int i = 0; i < type.numEntries; ++i)
                        {
                            // sidesAB suffixes every name, e.g. LEC2's five entries become OnA …
                            // OutGainA, then OnB … OutGainB (10). bandSidesAB suffixes only the
                            // last entry, so GEQ2 gives the 31 band names, LvlA, the same 31 names
                            // again, then LvlB (64).
                            const bool suffixed = type.layout == Layout::sidesAB || i == type.numEntries - 1;
                            const char* name = type.entries[i].name;
                            list.push_back (makeParameter (type.entries[i], suffixed ? storeName (name, side) : name));
                        }
                    break;
            }

            // The written count is checked against the expanded list, e.g. CMB2: 29 entries × 2
            // sides = 58.
            require (static_cast<int> (list.size()) == type.count, "parameter list does not match the count", type.code);
            require (type.count >= 1 && type.count <= maxFxParameters, "parameter count outside 1-64", type.code);
        }

        FxParameterDefinition makeParameter (const Entry& e, const char* name)
        {
            if (e.isEnum())
            {
                const WordList& list = wordList (e.words);
                const int count = static_cast<int> (list.words.size());
                // Only the first exact match counts: strcmp makes "1" match the word "1" in a list
                // that also contains "1X", never "1X".
                int defaultIndex = -1;
                for (int i = 0; i < count && defaultIndex < 0; ++i)
                    if (std::strcmp (list.words[static_cast<size_t> (i)], e.defaultWord) == 0)
                        defaultIndex = i;
                require (defaultIndex >= 0, "default word not in its list", name);

                // An Enum record has low and high 0 and an empty format, and it carries its
                // default as a word index: LIM's STLink defaults to "ON" in "OFF ON", giving 1.0f.
                return { name, 0.0f, 0.0f, count, "", Unit::none, static_cast<float> (defaultIndex),
                         list.words.data(), &list.definition };
            }

            require (e.label >= 1 && e.label <= numNumberDefinitions, "unknown definition label", name);
            const auto& d = numberDefinitions[e.label - 1];
            // The definition pointer goes into numbers, so every entry with the same label, such
            // as all D19 parameters, shares one record.
            return { name, d.low, d.high, signedCount (d), d.format, d.unit, e.defaultValue,
                     nullptr, &numbers[static_cast<size_t> (e.label - 1)] };
        }

        /** The shared list for a blank-separated word text, split on first use. */
        const WordList& wordList (const char* text)
        {
            // The lookup uses the text's content, not its pointer: "FEM MALE", written four times
            // in the tables, yields one shared list.
            auto found = wordListsByText.find (text);
            if (found != wordListsByText.end())
                return *found->second;

            auto& list = wordLists.emplace_back();
            for (const char* p = text; *p != 0;)
            {
                // Trace for "OFF ON": strchr finds the blank after "OFF" (length 3). The loop
                // skips the blank, and strchr then returns nullptr, so strlen gives "ON" (length
                // 2). After that p reaches the NUL and the loop ends. Runs of blanks between words
                // are skipped as one.
                const char* end = std::strchr (p, ' ');
                const size_t length = end != nullptr ? static_cast<size_t> (end - p) : std::strlen (p);
                // strings is a deque, so each stored std::string stays in place as more are added,
                // and the c_str pointer kept in words stays valid.
                list.words.push_back (strings.emplace_back (p, length).c_str());
                p += length;
                while (*p == ' ')
                    ++p;
            }

            require (! list.words.empty(), "empty word list", text);
            // The words vector is complete here and never grows afterwards, so the data() pointer
            // given to this definition and to every parameter stays valid.
            list.definition = ParamDefinition::enumeration (list.words.data(), static_cast<int> (list.words.size()));
            wordListsByText.emplace (text, &list);
            return list;
        }

        const char* storeName (const char* name, const char* suffix)
        {
            return strings.emplace_back (std::string (name) + suffix).c_str();
        }

        std::array<ParamDefinition, numNumberDefinitions> numbers;
        std::deque<WordList> wordLists;          // deque: records never move once handed out
        std::map<std::string, WordList*> wordListsByText;
        std::deque<std::string> strings;         // words and suffixed names
    };

    // Built by the first caller; the initialisation of a function-local static runs once, even
    // when several threads call at the same time.
    const Catalogue& catalogue()
    {
        // Never destroyed: units keep pointers into it until the process ends,
        // past the destruction of ordinary statics.
        static const Catalogue* const instance = new Catalogue();
        return *instance;
    }

    const TypeRecord* typeAt (int row) noexcept
    {
        if (row < 0 || row >= numTypes)
            return nullptr;
        return catalogue().typeOfRow[static_cast<size_t> (row)];
    }
}

//==============================================================================
int fxTypeRow (int typeValue) noexcept
{
    if (typeValue < 0 || typeValue >= numFxTypes)
        return -1;
    return catalogue().rowOfValue[static_cast<size_t> (typeValue)];
}

int fxTypeValue (int row) noexcept
{
    if (row < 0 || row >= numFxTypes)
        return -1;
    return catalogue().valueOfRow[static_cast<size_t> (row)];
}

bool isDualType (int row) noexcept
{
    const auto* type = typeAt (row);
    return type != nullptr && type->dual;
}

int fxParameterCount (int row) noexcept
{
    const auto* type = typeAt (row);
    return type != nullptr ? type->count : 0;
}

// Fixed by row, without reading the catalogue. Row 1 (CHAM, 16 parameters) gives 3 and row 0
// (HALL) gives 2; any other row, including a negative one, gives 1 through default.
int fxPageCount (int row) noexcept
{
    switch (row)
    {
        case 1: case 2: case 3:
            return 3;
        case 0: case 5: case 9: case 24: case 26: case 32: case 34: case 36: case 38:
        case 45: case 47: case 49: case 50: case 52: case 54: case 60:
            return 2;
        default:
            return 1;
    }
}

const char* fxTypeCode (int row) noexcept
{
    const auto* type = typeAt (row);
    return type != nullptr ? type->code : "";
}

const char* fxTypeName (int row) noexcept
{
    const auto* type = typeAt (row);
    return type != nullptr ? type->name : "";
}

const char* const* fxTypeCodesByValue() noexcept
{
    return catalogue().codesByValue.data();
}

const FxParameterDefinition* fxParameterDefinition (int row, int parameterNumber) noexcept
{
    if (row < 0 || row >= numFxTypes)
        return nullptr;

    const auto& list = catalogue().parameters[static_cast<size_t> (row)];
    // Numbers are 1-based: for HALL (row 0, 12 parameters) 1-12 are found, while 0 and 13 give
    // nullptr.
    if (parameterNumber < 1 || parameterNumber > static_cast<int> (list.size()))
        return nullptr;

    return &list[static_cast<size_t> (parameterNumber - 1)];
}

const ParamDefinition* unusedFxParameterDefinition() noexcept
{
    return &catalogue().unused;
}

void defineFxParameter (Cfxpar* p, int row, int parameterNumber) noexcept
{
    assert (row >= 0 && row < numFxTypes);

    if (p == nullptr)
        return;

    const auto* d = fxParameterDefinition (row, parameterNumber);
    // A nullptr here, either from a number past the count or from an out-of-range row when asserts
    // are compiled out, falls back to the fixed definition.
    p->define (d != nullptr ? d->definition : unusedFxParameterDefinition());
}
