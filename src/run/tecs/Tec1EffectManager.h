#pragma once

class StageTecManager;

// The limit of player machines on the field (tech 1) and the count of them there; map machines never count.
class Tec1EffectManager {
public:
    explicit Tec1EffectManager(const StageTecManager& stageTecManager) : _stageTecManager(stageTecManager) {}

    int MachineLimit = 0;
    int MachineCount = 0;
    bool IsTecLimit = false; // MachineCount >= MachineLimit

    // MachineLimit := tech 1's TecEffectA (nothing when tech 1 is not unlocked);
    // "Stage_TecMachineManager_MachineLimit_Update".
    void SetTecEffect();
    void SetMachineCount(int machineCount); // "Stage_TecMachineManager_MachineCount_Update"
    void Reset() { SetTecEffect(); }

private:
    const StageTecManager& _stageTecManager;
};
