#pragma once

#include "battle/field/UnitRadar.h"
#include "engine/base/Event.h"

#include <vector>

class CombatMonster;
class ToBeMonsterTargetUnit;

// A monster's detection circle: lists the heroes and machines it touches (traps never), in order of entry,
// and turns to the wall for good once it touches the object tagged "GreatWall". Each entry keeps the
// subscriptions to its unit's OnDie and OnFeiJiangSkill; they end when the entry leaves the list, at
// InitSetRadar and when the copy is destroyed. An entry whose unit is gone counts as absent.
class MonsterRadar final : public UnitRadar {
public:
    // Radius := r x the radar object's world x-scale now; the range picture's local scale := 2 x radius.
    void InitMonsterRadar(float radius);
    // Radius 0, list emptied, the wall mark cleared (the pool's reset).
    void InitSetRadar();
    // Attack while a unit is listed, else Move; nothing without a live monster or once at the wall.
    void SetRadar();
    void RadarAdd(ToBeMonsterTargetUnit& target);
    void RadarRemove(ToBeMonsterTargetUnit& target);
    // The earliest listed live unit, or null.
    ToBeMonsterTargetUnit* GetTarget() const;
    std::size_t TargetCount() const;

    void SetCombatMonster(CombatMonster& combatMonster) { _combatMonster = &combatMonster; }
    bool IsAttackWall() const { return isAttackWall; }
    float ColliderRadius() const { return _colliderRadius; }

    std::string TypeName() const override { return "MonsterRadar"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneRadar<MonsterRadar>(); }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    struct Entry {
        engine::Handle<ToBeMonsterTargetUnit> unit;
        engine::Subscription onDie;
        engine::Subscription onFeiJiangSkill;
        ToBeMonsterTargetUnit* Get() const { return unit.Get(); }
        bool Alive() const { return unit.Alive(); }
    };
    static constexpr std::size_t kTargetRoom = 4;

    bool HasLiveMonster() const;
    // Drops entries whose unit is gone; true when one was dropped.
    bool DropStale();

    engine::Handle<CombatMonster> _combatMonster;
    std::vector<Entry> _targetList;
    float _colliderRadius = 0;
    bool isAttackWall = false;
};
