/*
 * Copies a machine's table row into an object of its own, whose methods afterwards change only
 * StagePrice. A price reset looks the row up again by MachineId, so a price set to zero can return
 * to the table's value.
 */
#include "profile/cards/MachineBaseInfo.h"

#include "core/data/DataTables.h"
#include "engine/util/NumberText.h"

#include <stdexcept>
#include <utility>

MachineBaseInfo::MachineBaseInfo(int machineId, std::string name, int cardSpriteId, int combatSpriteId,
                                 ::CombatMachineClass combatMachineClass, bool isXianJin, int stagePrice,
                                 bool hasSkill)
    : MachineId(machineId), Name(std::move(name)), CardSpriteId(cardSpriteId), CombatSpriteId(combatSpriteId),
      CombatMachineClass(combatMachineClass), IsXianJin(isXianJin), StagePrice(stagePrice),
      HasSkill(hasSkill) {}

MachineBaseInfo MachineBaseInfo::From(const MachineData& row) {
    // The arguments are matched by position and several neighbours are ints, so swapping two of
    // them would still compile.
    return MachineBaseInfo(row.MachineId, row.Name, row.CardSpriteId, row.CombatSpriteId,
                           row.CombatMachineClass, row.IsNoneMonsterTarget, row.StagePrice, row.HasSkill);
}

void MachineBaseInfo::ResetMachinePrice(const MachineDataSO& machines) {
    const MachineData* row = machines.GetMachineData(MachineId);
    // The check comes before the write, so a missing row leaves the old price in place.
    if (!row)
        throw std::out_of_range("MachineBaseInfo.ResetMachinePrice: no machine " +
                                engine::FormatInt(MachineId));
    StagePrice = row->StagePrice;
}
