#pragma once

#include "battle/bullet/BulletAction.h"
#include "battle/stats/DamageType.h"
#include "core/gamemode/IGameModeComponent.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"

class CombatHero;
class CombatUnit;
class EffectPlayer;
class MoveToTransform;

// Every shot and hit area of the player's side (heroes, machines, traps). It carries a damage fixed when it
// is armed, an optional stun time, a size, a speed and a lifetime, and hits every monster whose body it
// enters, once per contact. Its spawner decides what its first hit and the end of its life do; the run's
// bullet registry owns it from its spawn on and destroys it on OnDestroyMe.
class HeroBullet final : public IGameModeComponent {
public:
    using Action = BulletAction;

    // Its mover joins the game-mode loop (MoverBatch); damage := round-half-even(FinalDamage x multiplier) of
    // the unit, fixed now; the hero (none for machine shots) is credited with the hits.
    void Init(CombatUnit& combatUnit, float damageMultipleSkill, CombatHero* combatHero);
    // Local scale (scale, scale, 1), the mover's speed and a lifetime on the game's Timer.
    void SetSpecialStats(float scale, float moveSpeed, float duration);
    // Forwarded to the mover (machine spawners use these).
    void SetMoveToTarget(const engine::GameObject& target, bool isFollowTarget);
    void SetMoveDirectionUp();

    // The spawner's end and first-hit actions: each runs at every raise of its event, in the order added.
    // The first of each is kept in the bullet (its event holds a plain call of it).
    void SetFinishDurationAction(Action action);
    void SetTriggerMonsterAction(Action action);

    // The Timer's call when the lifetime ends.
    void InvokeFinishDuration();
    void ToDestroyMe();
    // Life-steal: heals the firing hero, when it is still on the field.
    void RestoreHeroHp(int damage);

    // One step of the mover. The loop does not call it: the mover is stepped by the loop's MoverBatch.
    void PlayingUpdate() override;

    engine::Event<HeroBullet&> OnFinishDuration;
    engine::Event<HeroBullet&> OnTriggerMonster;
    engine::Event<int> OnMakeDamage; // hit points the hit removed
    engine::Event<HeroBullet&> OnDestroyMe;

    engine::Handle<::MoveToTransform> MoveToTransform; // on the same object, bound at Awake
    engine::Handle<::EffectPlayer> EffectPlayer;

    ::DamageType DamageType() const { return _damageType; }
    int BulletDamage() const { return _bulletDamage; }
    float DizTime() const { return _dizTime; }
    void SetDizTime(float dizTime) { _dizTime = dizTime; }
    CombatHero* Hero() const { return _combatHero.Get(); }

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    std::string TypeName() const override { return "HeroBullet"; }

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // An action kept in the bullet; a copied bullet starts without one, as its events start without handlers.
    struct KeptAction {
        Action action;
        KeptAction() = default;
        KeptAction(const KeptAction&) {}
        KeptAction& operator=(const KeptAction&) = delete;
    };

    void AddAction(engine::Event<HeroBullet&>& event, KeptAction& kept, Action action);

    ::DamageType _damageType = ::DamageType::Physical;
    int _bulletDamage = 0;
    float _dizTime = 0;
    engine::Handle<CombatHero> _combatHero;
    KeptAction _onFinishDuration;
    KeptAction _onTriggerMonster;
};
