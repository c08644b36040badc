#include "battle/machine/MachineRadar.h"

#include "battle/machine/CombatMachine.h"
#include "battle/monster/CombatMonster.h"
#include "battle/states/MachineStates.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/trigger2d/CircleCollider.h"

#include <algorithm>

void MachineRadar::Init(CombatMachine& combatMachine) {
    _combatMachine = &combatMachine;
}

void MachineRadar::SetMachineRadar(float radius) {
    if (engine::CircleCollider* circle = _circleCollider2D.Get())
        circle->SetRadius(radius);
    if (engine::GameObject* sprite = RadarSprite.Get()) {
        const engine::Vec3 scale = sprite->GetTransform().LocalScale();
        sprite->GetTransform().SetLocalScale({radius * 0.5f, radius * 0.5f, scale.z});
    }
}

void MachineRadar::RadarAdd(CombatMonster& monster) {
    _targetList.emplace_back(monster);
    if (CombatMachine* machine = _combatMachine.Get())
        machine->SetState(std::make_unique<StateMachineAttack>(*machine));
}

void MachineRadar::RadarRemove(const CombatMonster& monster) {
    auto it = std::find_if(_targetList.begin(), _targetList.end(),
                           [&monster](const auto& entry) { return entry.Key() == &monster; });
    if (it == _targetList.end())
        return;
    _targetList.erase(it);
    if (TargetCount() > 0)
        return;
    _targetList.clear();
    if (CombatMachine* machine = _combatMachine.Get())
        machine->SetState(std::make_unique<StateMachineIdle>(*machine));
}

CombatMonster* MachineRadar::GetTarget() const {
    for (const auto& entry : _targetList)
        if (CombatMonster* monster = entry.Get())
            return monster;
    return nullptr;
}

std::size_t MachineRadar::TargetCount() const {
    return static_cast<std::size_t>(
        std::count_if(_targetList.begin(), _targetList.end(), [](const auto& e) { return e.Alive(); }));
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

std::unique_ptr<engine::Component> MachineRadar::Clone() const {
    auto copy = std::make_unique<MachineRadar>();
    copy->_circleCollider2D = _circleCollider2D;
    copy->RadarSprite = RadarSprite;
    return copy;
}

void MachineRadar::RemapReferences(const engine::ReferenceMap& map) {
    _circleCollider2D = map.Remap(_circleCollider2D);
    RadarSprite = map.Remap(RadarSprite);
}
