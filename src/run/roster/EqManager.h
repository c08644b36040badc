#pragma once

#include "run/roster/Equipment.h"

#include <vector>

// The equipment one roster hero holds, in the order received.
class EqManager {
public:
    // Appends a copy of that id's row; "Stage_StageCardEqManager_Update".
    void AddEqList(int id);
    // Takes out the first piece equal to it (nothing when none); "Stage_StageCardEqManager_Update".
    void RemoveEqList(const Equipment& equipment);
    bool Holds(int eqId) const;

    std::vector<Equipment> List;
};
