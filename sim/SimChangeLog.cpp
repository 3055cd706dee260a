/*
 * Collects the mixer tree's parameters once at construction. While installed as the change sink,
 * it keeps only 'N' and 'I' records about them, up to maxRecords between clears.
 */
#include "sim/SimChangeLog.h"

#include "model/Cparam.h"

SimChangeLog::SimChangeLog (Cnode& root)
{
    collect (root);
    records.reserve (4096);
}

SimChangeLog::~SimChangeLog()
{
    // Detaches only when it is still the current sink, so a sink installed later stays in place.
    if (installed && getChangeSink() == this)
        setChangeSink (nullptr);
}

void SimChangeLog::install() noexcept
{
    setChangeSink (this);
    installed = true;
}

void SimChangeLog::collect (Cnode& node)
{
    if (node.getKind() == NodeKind::localPrefs)
        return;

    if (node.isParam())
    {
        params.insert (static_cast<const void*> (node.asParam()));
        return;
    }

    for (Cnode* c = node.firstChildOrNull(); c != nullptr; c = c->nextSibling())
        collect (*c);
}

void SimChangeLog::postRecord (const ChangeRecord& record, bool)
{
    // Other codes and pointers outside the collected set, such as local preferences, are dropped.
    if ((record.code != 'N' && record.code != 'I') || ! isMixerParam (record.pointer))
        return;

    if (records.size() < maxRecords)
        records.push_back (record);
}

Cparam* SimChangeLog::paramOf (const ChangeRecord& record) noexcept
{
    return static_cast<Cparam*> (record.pointer);   // parameters post themselves as the pointer
}
