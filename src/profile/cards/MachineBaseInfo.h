#pragma once

#include "core/data/DataEnums.h"

#include <string>

struct MachineData;
class MachineDataSO;

// A machine's fixed description with its current in-run price.
class MachineBaseInfo {
public:
    MachineBaseInfo(int machineId, std::string name, int cardSpriteId, int combatSpriteId,
                    ::CombatMachineClass combatMachineClass, bool isXianJin, int stagePrice, bool hasSkill);
    // Built from the machine's table row (a trap is a row whose IsNoneMonsterTarget is set).
    static MachineBaseInfo From(const MachineData& row);

    // StagePrice := the StagePrice of this machine's row; throws std::out_of_range when the row is missing.
    void ResetMachinePrice(const MachineDataSO& machines);
    void SetMachinePriceFree() { StagePrice = 0; }

    int MachineId;
    std::string Name;
    int CardSpriteId;
    int CombatSpriteId;
    ::CombatMachineClass CombatMachineClass;
    bool IsXianJin;
    int StagePrice;
    bool HasSkill;
};
