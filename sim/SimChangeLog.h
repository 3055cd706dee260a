#pragma once

#include "model/ChangeSink.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

class Cnode;
class Cparam;

/** The simulated mixer's change sink: keeps the records its tree posts while a
    datagram or a timer step is handled, so that the mixer can couple them and
    report the changed parameters afterwards.

    Only records of the mixer tree's own parameters are kept (the editor's
    preferences under "/-localprefs" are not the mixer's). The sink is
    process-wide, so one simulated mixer exists per process; install() makes
    this log the sink, the destructor removes it again. One thread. */
class SimChangeLog : public ChangeSink
{
public:
    /** The most records one step keeps; a runaway coupling stops here. */
    static constexpr size_t maxRecords = 400000;

    explicit SimChangeLog (Cnode& root);
    ~SimChangeLog() override;

    void install() noexcept;

    void postRecord (const ChangeRecord& record, bool suppressDuplicates) override;

    size_t size() const noexcept { return records.size(); }
    const ChangeRecord& operator[] (size_t i) const noexcept { return records[i]; }
    /** The parameter a kept record is about. */
    static Cparam* paramOf (const ChangeRecord& record) noexcept;
    void clear() noexcept { records.clear(); }

    /** True for every parameter of the mixer tree. */
    bool isMixerParam (const void* node) const noexcept { return params.count (node) != 0; }

private:
    void collect (Cnode& node);

    std::unordered_set<const void*> params;
    std::vector<ChangeRecord> records;
    bool installed = false;
};
