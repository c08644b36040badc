#include "battle/monster/MonsterRadar.h"

#include "battle/monster/CombatMonster.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/states/MonsterStates.h"
#include "engine/base/GameObject.h"
#include "engine/trigger2d/CircleCollider.h"

#include <algorithm>
#include <cmath>

void MonsterRadar::InitMonsterRadar(float radius) {
    _colliderRadius = radius * Owner().GetTransform().LossyScale().x;
    SetCircle(_colliderRadius, 2 * _colliderRadius);
    // Room for the units a monster usually meets at once, made at its spawn rather than at its first
    // meeting in a frame (the room is kept across the pool's reuses).
    _targetList.reserve(kTargetRoom);
}

void MonsterRadar::InitSetRadar() {
    _colliderRadius = 0;
    if (engine::CircleCollider* circle = _circleCollider2D.Get())
        circle->SetRadius(0);
    _targetList.clear();
    isAttackWall = false;
}

bool MonsterRadar::HasLiveMonster() const {
    const CombatMonster* monster = _combatMonster.Get();
    return monster && monster->IsAlive();
}

bool MonsterRadar::DropStale() {
    const auto removed = std::erase_if(_targetList, [](const Entry& e) { return !e.unit.Alive(); });
    return removed > 0;
}

void MonsterRadar::SetRadar() {
    CombatMonster* monster = _combatMonster.Get();
    if (!monster || !monster->IsAlive() || isAttackWall)
        return;
    if (TargetCount() > 0)
        monster->SetStateAttack();
    else
        monster->SetStateMove();
}

void MonsterRadar::RadarAdd(ToBeMonsterTargetUnit& target) {
    Entry entry;
    entry.unit = &target;
    auto remove = [this](ToBeMonsterTargetUnit& unit) { RadarRemove(unit); };
    entry.onDie = target.OnDie.Subscribe(Life(), remove);
    entry.onFeiJiangSkill = target.OnFeiJiangSkill.Subscribe(Life(), remove);
    _targetList.push_back(std::move(entry));
    SetRadar();
}

void MonsterRadar::RadarRemove(ToBeMonsterTargetUnit& target) {
    if (!_combatMonster.Alive())
        return;
    auto it = std::find_if(_targetList.begin(), _targetList.end(),
                           [&target](const Entry& e) { return e.unit.Key() == &target && e.unit.Alive(); });
    if (it == _targetList.end())
        return;
    // The entry's subscriptions end here; this may run inside the unit's own OnDie raise, which skips a
    // handler removed during it.
    _targetList.erase(it);
    SetRadar();
}

ToBeMonsterTargetUnit* MonsterRadar::GetTarget() const {
    return EarliestLive(_targetList);
}

std::size_t MonsterRadar::TargetCount() const {
    return CountLive(_targetList);
}

void MonsterRadar::OnTriggerEnter(engine::Collider& other) {
    if (!HasLiveMonster())
        return;
    engine::GameObject& object = other.Owner();
    if (object.CompareTag("Hero") || object.CompareTag("Machine")) {
        ToBeMonsterTargetUnit* unit = object.GetComponentInParent<ToBeMonsterTargetUnit>();
        if (unit && !unit->IsXianJin())
            RadarAdd(*unit);
    } else if (object.CompareTag("GreatWall")) {
        CombatMonster& monster = *_combatMonster.Get();
        monster.SetStateAttackGreatWall();
        isAttackWall = true;
    }
}

void MonsterRadar::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& object = other.Owner();
    if (!object.CompareTag("Hero") && !object.CompareTag("Machine"))
        return;
    if (ToBeMonsterTargetUnit* unit = object.GetComponentInParent<ToBeMonsterTargetUnit>()) {
        RadarRemove(*unit);
        return;
    }
    // A unit destroyed in another way (sold, called back, cleared): its entry is stale now.
    if (DropStale())
        SetRadar();
}
