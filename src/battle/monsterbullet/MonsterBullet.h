#pragma once

#include "battle/stats/DamageType.h"
#include "core/gamemode/IGameModeComponent.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"

#include <functional>

class CombatMonster;
class EffectPlayer;
class MoveToTransform;

// A monster's shot or short-lived hit area. It carries the damage and damage type of its monster, fixed when
// it is armed, moves in a straight line (or stays) in Playing frames and hurts every hero, non-trap machine
// and the wall whose shape it enters, once per contact. The run's monster-bullet registry owns it from its
// spawn on and destroys it on OnDestroyMe: from then on it gets no contact and its lifetime entry does
// nothing, so a bullet removed at its first hit hits one unit.
class MonsterBullet final : public IGameModeComponent {
public:
    using Action = std::function<void(MonsterBullet&)>;

    // Damage of a bullet whose monster has no stats (back in its pool).
    static constexpr int kPooledMonsterDamage = 10;

    // Its mover joins the game-mode loop (MoverBatch); damage := round-half-even(FinalDamage x multiplier) of
    // the monster now, or Physical 10 when the monster is pooled or gone.
    void Init(CombatMonster* combatMonster, float damageMultiply);
    // Local scale (scale, scale, 1), the mover's speed and a lifetime on the game's Timer.
    void SetSpecialStats(float scale, float moveSpeed, float duration);
    void SetFinishDurationAction(Action action);
    // The same action on a hit of a hero, a machine or the wall.
    void SetTriggerTargetAction(Action action);

    // The Timer's call when the lifetime ends.
    void InvokeFinishDuration();
    void ToDestroyMe();

    // One step of the mover. The loop does not call it: the mover is stepped by the loop's MoverBatch.
    void PlayingUpdate() override;

    engine::Event<MonsterBullet&> OnFinishDuration;
    engine::Event<MonsterBullet&> OnTriggerHero;
    engine::Event<MonsterBullet&> OnTriggerMachine;
    engine::Event<MonsterBullet&> OnTriggerGreatWall;
    engine::Event<MonsterBullet&> OnDestroyMe;

    engine::Handle<::MoveToTransform> MoveToTransform; // on the same object, bound at Awake
    engine::Handle<::EffectPlayer> EffectPlayer;

    ::DamageType DamageType() const { return _damageType; }
    int BulletDamage() const { return _bulletDamage; }
    // The monster of this life that fired it; null once that life has ended.
    CombatMonster* Monster() const { return _combatMonster.Get(); }

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "MonsterBullet"; }

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    ::DamageType _damageType = ::DamageType::Physical;
    int _bulletDamage = 0;
    engine::LifeHandle<CombatMonster> _combatMonster;
};
