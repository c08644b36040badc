/*
 * Copies a machine's trap flag and raises the two events on which monster radars drop this unit.
 */
#include "battle/monster/ToBeMonsterTargetUnit.h"

#include "battle/machine/CombatMachine.h"

void ToBeMonsterTargetUnit::SetMachineUnit(const CombatMachine& combatMachine) {
    _isXianJin = combatMachine.MachineBaseInfo.IsXianJin;
}

void ToBeMonsterTargetUnit::RemoveTargetList() {
    OnDie.Raise(*this);
}

void ToBeMonsterTargetUnit::FeiJiangSkill() {
    OnFeiJiangSkill.Raise(*this);
}
