#pragma once

#include "model/ChangeRecord.h"

/** The change queue hands a received value ('I') to the views as 'N', with
    this mark in the record's otherwise zero `reserved` field, so that a view
    which must not echo what the mixer reported (a linked copy) can tell. */
namespace ReceivedMark
{
    constexpr uint32_t mark = 1;

    inline void set (ChangeRecord& record) noexcept { record.reserved = mark; }
    inline bool isSet (const ChangeRecord& record) noexcept { return record.reserved == mark; }
}
