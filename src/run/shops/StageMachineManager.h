#pragma once

#include "run/shops/StageMachine.h"

#include <memory>
#include <vector>

namespace engine {
class IRandom;
}

class StageIndexCounter;

// The machine catalogue of the run: at most one entry per machine id, in the order added.
class StageMachineManager {
public:
    StageMachineManager(const StageIndexCounter& counter, engine::IRandom& random)
        : _counter(counter), _random(random) {}

    // Machines 1 to 5.
    void SetStageMachineList();
    // A new entry at its table price; an id already listed changes nothing.
    // "Stage_StageMachineManager_Update" when added.
    void AddStageMachineList(int machineId);
    // One of the first five becomes free (nothing once the war is won).
    void RandomSetFreeStageMachine();
    // Every entry back to its table price, none free (nothing once the war is won).
    void ResetStageMachinePrice();
    // The entry of that machine id, or null (for use within the step).
    StageMachine* GetStageMachine(int machineId) const;
    void ClearStageMachineList();

    const std::vector<std::unique_ptr<StageMachine>>& StageMachineList() const { return _stageMachineList; }

private:
    const StageIndexCounter& _counter;
    engine::IRandom& _random;
    std::vector<std::unique_ptr<StageMachine>> _stageMachineList;
};
