/*
 * Keeps a machine's targets in order of entry and switches the machine's state by them. The enter
 * and exit callbacks find the monster above the touching collider and pass it to RadarAdd or
 * RadarRemove, which edit the list and then set the state. Until Init has bound a machine,
 * entering monsters are ignored.
 */
#include "battle/machine/MachineRadar.h"

#include "battle/machine/CombatMachine.h"
#include "battle/monster/CombatMonster.h"
#include "battle/states/MachineStates.h"
#include "engine/base/GameObject.h"
#include "engine/trigger2d/Collider.h"

#include <algorithm>

void MachineRadar::Init(CombatMachine& combatMachine) {
    _combatMachine = &combatMachine;
    // Room for a crowd in range, made with the unit rather than while the crowd walks in.
    _targetList.reserve(kTargetRoom);
}

void MachineRadar::SetMachineRadar(float radius) {
    SetCircle(radius, radius * 0.5f);
}

void MachineRadar::RadarAdd(CombatMonster& monster) {
    _targetList.emplace_back(monster);
    if (CombatMachine* machine = _combatMachine.Get())
        machine->SetStateAttack();
}

void MachineRadar::RadarRemove(const CombatMonster& monster) {
    auto it = std::find_if(_targetList.begin(), _targetList.end(),
                           [&monster](const auto& entry) { return entry.Key() == &monster; });
    if (it == _targetList.end())
        return;
    _targetList.erase(it);
    // The list may still hold monsters that have died, so live ones are counted, not entries. If
    // three are listed, one leaves and the other two are dead, the count is 0: the stale entries
    // are cleared and the machine goes idle.
    if (TargetCount() > 0)
        return;
    _targetList.clear();
    if (CombatMachine* machine = _combatMachine.Get())
        machine->SetStateIdle();
}

CombatMonster* MachineRadar::GetTarget() const {
    return EarliestLive(_targetList);
}

std::size_t MachineRadar::TargetCount() const {
    return CountLive(_targetList);
}

void MachineRadar::OnTriggerEnter(engine::Collider& other) {
    CombatMachine* machine = _combatMachine.Get();
    if (!machine || machine->IsDead())
        return;
    CombatMonster* monster = other.Owner().GetComponentInParent<CombatMonster>();
    if (monster && monster->IsAlive() && !monster->MonsterBaseInfo.IsYinShen)
        RadarAdd(*monster);
}

void MachineRadar::OnTriggerExit(engine::Collider& other) {
    if (CombatMonster* monster = other.Owner().GetComponentInParent<CombatMonster>())
        RadarRemove(*monster);
}
