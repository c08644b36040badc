/*
 * Carries one monster bullet from arming to removal. Init fixes its damage, SetSpecialStats starts
 * its lifetime, and the two action setters decide what follows a contact or the end of that
 * lifetime. The bullet itself deals the damage and raises events; ToDestroyMe only announces the
 * removal, which the owner carries out.
 */
#include "battle/monsterbullet/MonsterBullet.h"

#include "battle/bullet/MoveToTransform.h"
#include "battle/bullet/MoverBatch.h"
#include "battle/hero/CombatHero.h"
#include "battle/machine/CombatMachine.h"
#include "battle/monster/CombatMonster.h"
#include "battle/stats/CombatUnit.h"
#include "battle/wall/GreatWall.h"
#include "core/assets/EffectPlayer.h"
#include "core/game/Game.h"
#include "core/gamemode/GameModeHandler.h"
#include "core/timers/Timer.h"
#include "engine/base/GameObject.h"
#include "engine/trigger2d/Collider.h"

void MonsterBullet::Awake() {
    MoveToTransform = Owner().GetComponent<::MoveToTransform>();
    EffectPlayer = Owner().GetComponent<::EffectPlayer>();
}

void MonsterBullet::Init(CombatMonster* combatMonster, float damageMultiply) {
    if (::MoveToTransform* mover = MoveToTransform.Get())
        Game::GameModeHandler().Batch<MoverBatch>().Add(*mover);
    _combatMonster = combatMonster;
    // A pooled monster can still exist as an object but has no CombatUnit, so both are tested
    // before its stats are read.
    if (combatMonster && combatMonster->CombatUnit) {
        _damageType = combatMonster->CombatUnit->DamageType;
        _bulletDamage = combatMonster->CombatUnit->GetBulletDamage(damageMultiply);
    } else {
        _damageType = ::DamageType::Physical;
        _bulletDamage = kPooledMonsterDamage;
    }
}

void MonsterBullet::SetSpecialStats(float scale, float moveSpeed, float duration) {
    Owner().GetTransform().SetLocalScale({scale, scale, 1});
    if (::MoveToTransform* mover = MoveToTransform.Get())
        mover->SetMoveSpeed(moveSpeed);
    Game::Timer().AddMonsterBulletTimers(*this, duration);
}

void MonsterBullet::SetFinishDurationAction(Action action) {
    OnFinishDuration.Subscribe(Life(), std::move(action)).Release();
}

void MonsterBullet::SetTriggerTargetAction(Action action) {
    // The first two events get copies and only the last takes the original, since moving it
    // earlier would leave the others an empty action.
    OnTriggerHero.Subscribe(Life(), action).Release();
    OnTriggerMachine.Subscribe(Life(), action).Release();
    OnTriggerGreatWall.Subscribe(Life(), std::move(action)).Release();
}

void MonsterBullet::InvokeFinishDuration() {
    OnFinishDuration.Raise(*this);
}

void MonsterBullet::ToDestroyMe() {
    OnDestroyMe.Raise(*this);
}

void MonsterBullet::PlayingUpdate() {
    if (::MoveToTransform* mover = MoveToTransform.Get())
        mover->Move();
}

void MonsterBullet::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.Owner();
    if (object.CompareTag("Hero")) {
        CombatHero* hero = object.GetComponentInParent<CombatHero>();
        if (!hero)
            return;
        // Damage comes before the event, because the subscribed action may remove the bullet.
        hero->TakeDamage(_damageType, _bulletDamage);
        OnTriggerHero.Raise(*this);
    } else if (object.CompareTag("Machine")) {
        CombatMachine* machine = object.GetComponentInParent<CombatMachine>();
        // A trap lets the bullet pass: without the event, a bullet that ends at its first hit
        // flies on.
        if (!machine || machine->MachineBaseInfo.IsXianJin)
            return;
        machine->TakeDamage(_damageType, _bulletDamage);
        OnTriggerMachine.Raise(*this);
    } else if (object.CompareTag("GreatWall")) {
        Game::GreatWall().TakeDamage(_damageType, _bulletDamage);
        OnTriggerGreatWall.Raise(*this);
    }
}
