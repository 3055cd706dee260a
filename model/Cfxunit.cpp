/*
 * Builds an effect unit's type, insert and 64 parameter children and keeps the parameters'
 * definitions matched to the type. A type change reaches childChanged, which calls
 * redefineParameters to look up the type's catalogue row and give each parameter its definition
 * and, offline, its default. collectRedefined tells the undo history which parameters such a
 * change rewrites. copyEffectHalves and getParam work on the same params array.
 */
#include "model/Cfxunit.h"
#include "model/FxCatalogue.h"
#include "model/LinkStatus.h"

#include <algorithm>
#include <string>

namespace
{
    const char* const onoff[] = { "OFF", "ON" };
    const char* const unitNames[] = { "1", "2", "3", "4" };
    const char* const parNames[] = {
        "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
        "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32",
        "33", "34", "35", "36", "37", "38", "39", "40", "41", "42", "43", "44", "45", "46", "47", "48",
        "49", "50", "51", "52", "53", "54", "55", "56", "57", "58", "59", "60", "61", "62", "63", "64" };

    // String parameters are copied as text, all others by step index.
    void copyParameterValue (const Cparam& source, Cparam& destination)
    {
        if (source.getType() == ParamType::String)
        {
            const auto text = source.getString();
            destination.setString (text.data(), static_cast<int> (text.size()));
        }
        else
        {
            destination.setStep (source.getStep());
        }
    }
}

Cfxpar::Cfxpar (const char* name, int32_t index)
    : Cparam (name, index, ParamDefinition::integer (0, 0, "%d"))
{
}

//==============================================================================
Cfxunit::Cfxunit (int unitIndex)
    : Cnode (unitNames[unitIndex & 3], NodeKind::fxUnit, unitIndex)
{
    // The base of 100 keeps the type's index apart from the insert's index, which is 0-3.
    type = addChild (Cparam::newEnum ("type", unitIndex + typeIndexBase, fxTypeCodesByValue(), numFxTypes));
    insert = addChild (Cparam::newEnum ("insert", unitIndex, onoff));
    par = addChild (new Cnode ("par", NodeKind::fxParList, unitIndex));

    for (int i = 0; i < numParams; ++i)
        params[i] = par->addChild (new Cfxpar (parNames[i], unitIndex + 256 * i));
}

void Cfxunit::childChanged (int id)
{
    // Among type and insert, only the type's index reaches 100.
    if (id >= typeIndexBase)
        redefineParameters();
}

void Cfxunit::collectRedefined (const Cparam& changed, std::vector<Cparam*>& out) const
{
    if (&changed != type || isMixerConnected())
        return;
    for (auto* p : params)
        out.push_back (p);
}

void Cfxunit::redefineParameters()
{
    const int row = getTypeRow();
    // A negative row leaves every definition as it was.
    if (row < 0)
        return;

    const int count = fxParameterCount (row);

    // All 64 parameters are redefined, so those left over from a longer previous type get the
    // unused definition. For example, with count 12, parameters 1-12 take the type's definitions
    // and 13-64 take the fixed one.
    for (int number = 1; number <= numParams; ++number)
    {
        if (number <= count)
            defineFxParameter (params[number - 1], row, number);
        else
            params[number - 1]->define (unusedFxParameterDefinition());
    }

    if (isMixerConnected())
        return;

    for (int number = 1; number <= count; ++number)
        params[number - 1]->setValue (fxParameterDefinition (row, number)->defaultValue);
}

void Cfxunit::copyEffectHalves (int count, bool toFirst)
{
    // The count is clamped to 0-64 and then halved. Count 10 gives the pairs (0,5) to (4,9); an
    // odd count 7 gives half 3, and the parameter at index 6 takes part in no pair.
    const int half = std::clamp (count, 0, numParams) / 2;

    for (int i = 0; i < half; ++i)
    {
        Cfxpar* first = params[i];
        Cfxpar* second = params[half + i];

        if (toFirst)
            copyParameterValue (*second, *first);
        else
            copyParameterValue (*first, *second);
    }
}

int Cfxunit::getTypeRow() const noexcept
{
    return fxTypeRow (type->getStep());
}

Cfxpar* Cfxunit::getParam (int parameterNumber) const noexcept
{
    // Parameter numbers start at 1, so array slot n − 1 holds number n.
    if (parameterNumber < 1 || parameterNumber > numParams)
        return nullptr;
    return params[parameterNumber - 1];
}
