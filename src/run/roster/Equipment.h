#pragma once

#include "core/data/DesignRecords.h"

// One piece of equipment: a copy of its equipment-table row. Offers of one id are interchangeable (==
// compares ids); a held piece also carries the serial its hero's EqManager gave it.
struct Equipment : EqData {
    Equipment() = default;
    explicit Equipment(const EqData& row) : EqData(row) {}
    // A copy of the row of that id; std::out_of_range when the table has none.
    static Equipment FromId(int eqId);

    int Serial = 0; // 0: not held (a store offer, a table copy)

    friend bool operator==(const Equipment& a, const Equipment& b) { return a.EqId == b.EqId; }
};
