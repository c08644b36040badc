/*
 * Carries a bullet from arming to its hits and its end. Awake finds the sibling components, Init
 * fixes the damage and hands the mover to the batch, and SetSpecialStats starts the lifetime. From
 * then on collisions and the timer drive it: each raises an event, and the handlers added by the
 * spawner decide what follows.
 */
#include "battle/bullet/HeroBullet.h"

#include "battle/bullet/MoveToTransform.h"
#include "battle/bullet/MoverBatch.h"
#include "battle/hero/CombatHero.h"
#include "battle/monster/CombatMonster.h"
#include "battle/stats/CombatUnit.h"
#include "core/assets/EffectPlayer.h"
#include "core/game/Game.h"
#include "core/gamemode/GameModeHandler.h"
#include "core/timers/Timer.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/trigger2d/Collider.h"

void HeroBullet::Awake() {
    MoveToTransform = Owner().GetComponent<::MoveToTransform>();
    EffectPlayer = Owner().GetComponent<::EffectPlayer>();
}

void HeroBullet::Init(CombatUnit& combatUnit, float damageMultipleSkill, CombatHero* combatHero) {
    // Joining before speed and direction are set is fine: later changes reach the batch through
    // the mover's MotionChanged.
    if (::MoveToTransform* mover = MoveToTransform.Get())
        Game::GameModeHandler().Batch<MoverBatch>().Add(*mover);
    _damageType = combatUnit.DamageType;
    _bulletDamage = combatUnit.GetBulletDamage(damageMultipleSkill);
    _combatHero = combatHero;
}

void HeroBullet::SetSpecialStats(float scale, float moveSpeed, float duration) {
    Owner().GetTransform().SetLocalScale({scale, scale, 1});
    if (::MoveToTransform* mover = MoveToTransform.Get())
        mover->SetMoveSpeed(moveSpeed);
    Game::Timer().AddInvokeTimers(*this, duration);
}

void HeroBullet::SetMoveToTarget(const engine::GameObject& target, bool isFollowTarget) {
    if (::MoveToTransform* mover = MoveToTransform.Get())
        mover->SetMoveToTarget(target, isFollowTarget);
}

void HeroBullet::SetMoveDirectionUp() {
    if (::MoveToTransform* mover = MoveToTransform.Get())
        mover->SetMoveDirectionUp();
}

void HeroBullet::SetFinishDurationAction(Action action) {
    AddAction(OnFinishDuration, _onFinishDuration, std::move(action));
}

void HeroBullet::SetTriggerMonsterAction(Action action) {
    AddAction(OnTriggerMonster, _onTriggerMonster, std::move(action));
}

void HeroBullet::AddAction(engine::Event<HeroBullet&>& event, KeptAction& kept, Action action) {
    // The first action is kept in the bullet, its handler a plain call of it; later ones go to the event.
    if (!action)
        return;
    // Adding A, B and C puts A in the bullet and B and C in the event; A's handler was subscribed
    // first, so they run as A, B, C.
    if (kept.action) {
        event.Subscribe(Life(), std::move(action)).Release();
        return;
    }
    kept.action = std::move(action);
    // The handler refers to this bullet's own member, so it must not outlive the bullet; hence the
    // tie to Life().
    event.Subscribe(Life(), [&kept](HeroBullet& b) { kept.action(b); }).Release();
}

void HeroBullet::InvokeFinishDuration() {
    OnFinishDuration.Raise(*this);
}

void HeroBullet::ToDestroyMe() {
    OnDestroyMe.Raise(*this);
}

void HeroBullet::RestoreHeroHp(int damage) {
    // The hero may have gone since the shot was fired, and a machine's bullet never had one; both
    // read as null here.
    CombatHero* hero = _combatHero.Get();
    if (!hero || !hero->CombatUnit)
        return;
    hero->CombatUnit->AddHp(damage);
    engine::Log::Info(engine::Log::Format("{0}获得血量{1}", hero->Owner().Name() + " (CombatHero)", damage));
}

void HeroBullet::PlayingUpdate() {
    // Calling this while the batch also steps the mover would move the bullet twice in that frame.
    if (::MoveToTransform* mover = MoveToTransform.Get())
        mover->Move();
}

void HeroBullet::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Monster"))
        return;
    CombatMonster* monster = other.Owner().GetComponentInParent<CombatMonster>();
    if (!monster)
        return;
    // The stun lands before the damage; the monster keeps a running stun and is never stunned at the wall.
    if (_dizTime != 0)
        monster->Stun(_dizTime);
    const int removed = monster->TakeDamage(_damageType, _bulletDamage, _combatHero);
    // The damage is already dealt when these handlers run. Nothing here ends the bullet, so
    // without an action that destroys it, it can go on to hit further monsters.
    OnTriggerMonster.Raise(*this);
    OnMakeDamage.Raise(removed);
}
