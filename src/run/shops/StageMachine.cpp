/*
 * Joins a machine's combat unit with its base information, both built from the same table row.
 */
#include "run/shops/StageMachine.h"

#include "battle/stats/CombatUnit.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <stdexcept>

namespace {

const MachineData& RowOf(int machineId) {
    const MachineData* row = Game::ConfigSO().MachineDataSO.GetMachineData(machineId);
    if (!row)
        throw std::out_of_range("StageMachine: the machine table has no machine " +
                                engine::FormatInt(machineId));
    return *row;
}

} // namespace

// An unknown id throws while the first member's arguments are worked out, before a unit is made.
StageMachine::StageMachine(int machineId, engine::IRandom& random)
    : CombatUnit(std::make_unique<::CombatUnit>(RowOf(machineId).ToCombatUnitData(), random)),
      MachineBaseInfo(MachineBaseInfo::From(RowOf(machineId))) {}

// Defined here because the header only declares CombatUnit, and unique_ptr needs the full type to
// delete it.
StageMachine::~StageMachine() = default;
