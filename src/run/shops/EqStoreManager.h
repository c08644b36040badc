#pragma once

#include "run/roster/Equipment.h"

#include <vector>

namespace engine {
class IRandom;
}

// The equipment store: three offers drawn by weight from the whole equipment table.
class EqStoreManager {
public:
    explicit EqStoreManager(engine::IRandom& random) : _random(random) {}

    // Three new offers, each its own draw; "Stage_EqStore_Set".
    void SetList();
    // Takes out the first equal offer; "Stage_EqStore_Set".
    void RemoveEq(const Equipment& eq);
    // One piece drawn by weight; InvalidOperationError when the weights add up to 0.
    Equipment GetEq();

    std::vector<Equipment> EqStoreList;

private:
    engine::IRandom& _random;
};
