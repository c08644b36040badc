#pragma once

#include "profile/cards/MachineBaseInfo.h"

#include <memory>

class CombatUnit;

namespace engine {
class IRandom;
}

// A machine of the run's catalogue, with its in-run price and whether it is the round's free offer.
class StageMachine {
public:
    // From the machine's table row; std::out_of_range when missing.
    StageMachine(int machineId, engine::IRandom& random);
    ~StageMachine();
    StageMachine(const StageMachine&) = delete;
    StageMachine& operator=(const StageMachine&) = delete;

    std::unique_ptr<::CombatUnit> CombatUnit;
    ::MachineBaseInfo MachineBaseInfo;
    bool IsFree = false;
};
