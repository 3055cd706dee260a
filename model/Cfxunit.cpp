// Provisional unit: the effect type catalogue replaces this file.
#include "Cfxunit.h"

namespace
{
    const char* const provisionalTypes[] = { "HALL" };
    const char* const onoff[] = { "OFF", "ON" };
    const char* const unitNames[] = { "1", "2", "3", "4" };
    const char* const parNames[] = {
        "01","02","03","04","05","06","07","08","09","10","11","12","13","14","15","16",
        "17","18","19","20","21","22","23","24","25","26","27","28","29","30","31","32",
        "33","34","35","36","37","38","39","40","41","42","43","44","45","46","47","48",
        "49","50","51","52","53","54","55","56","57","58","59","60","61","62","63","64" };
}

Cfxpar::Cfxpar (const char* name, int32_t index)
    : Cparam (name, index, ParamDefinition::integer (0, 0, "%d"))
{
}

Cfxunit::Cfxunit (int unitIndex)
    : Cnode (unitNames[unitIndex & 3], NodeKind::fxUnit, unitIndex)
{
    type = addChild (Cparam::newEnum ("type", unitIndex + 100, provisionalTypes));
    insert = addChild (Cparam::newEnum ("insert", unitIndex, onoff));
    par = addChild (new Cnode ("par", NodeKind::fxParList, unitIndex));
    for (int i = 0; i < numParams; ++i)
        params[i] = par->addChild (new Cfxpar (parNames[i], unitIndex + 256 * i));
}

void Cfxunit::childChanged (int id)
{
    if (id >= 100)
        redefineParameters();
}

void Cfxunit::redefineParameters() {}

void Cfxunit::copyEffectHalves (int, bool) {}
