/*
 * Spawns monster bullets from fixed rows, A1 to B3, that set their look, damage multiplier,
 * movement, life and removal. Fire ignores a monster that is not alive and otherwise passes the
 * row to Spawn with the spawner's own position. Spawn creates the object, registers it, arms it
 * and subscribes its removal. The bolt of A3 leaves a B3 burst through a Source, a set of handles
 * that does not refer to the spawner, so the burst does not need the spawner to exist.
 */
#include "battle/monsterbullet/MonsterBulletSpawner.h"
#include "battle/field/IFieldRun.h"
#include "battle/wave/StageHandler.h"

#include "battle/bullet/MoveToTransform.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monsterbullet/MonsterBullet.h"
#include "core/assets/AudioManager.h"
#include "core/assets/EffectPlayer.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/base/Scene.h"

#include <cmath>
#include <stdexcept>

using Removal = MonsterBulletSpawner::Removal;

// effect, faces the target, sound, multiplier, aimed, scale, speed, life, removal
const MonsterBulletSpawner::Row MonsterBulletSpawner::A1{61, true, 2, 1, true, 1, 0, 0.2f, Removal::AtEnd};
const MonsterBulletSpawner::Row MonsterBulletSpawner::A2{
    28, true, 0, 1, true, 0.1f, 2, 1.5f, Removal::FirstHitOrEnd};
// With multiplier 0 the bolt takes no damage value from its monster's stats; the B3 burst it
// leaves, with multiplier 1, does the harm.
const MonsterBulletSpawner::Row MonsterBulletSpawner::A3{
    2, true, 41, 0, true, 0.2f, 1, 2, Removal::BurstAtFirstHitOrEnd};
const MonsterBulletSpawner::Row MonsterBulletSpawner::A4{238,  false,         46, 1, false, 2, 0,
                                                         0.3f, Removal::AtEnd};
const MonsterBulletSpawner::Row MonsterBulletSpawner::A5{34, false, 11, 1, false, 3, 0, 1.5f, Removal::AtEnd};
// Multiplier 8: a monster with a FinalDamage of 50 gives this bullet 400.
const MonsterBulletSpawner::Row MonsterBulletSpawner::B1{60,   false,         8, 8, false, 1.5f, 0,
                                                         0.3f, Removal::AtEnd};
const MonsterBulletSpawner::Row MonsterBulletSpawner::B2{34, false, 11, 4, false, 3, 0, 1.5f, Removal::AtEnd};
const MonsterBulletSpawner::Row MonsterBulletSpawner::B3{195,  false,         10, 1, false, 2, 0,
                                                         0.3f, Removal::AtEnd};

float MonsterBulletSpawner::SetRotation(engine::Vec3 begin, engine::Vec3 end) {
    // The factor is 180/pi, so the angle is in degrees, counterclockwise from the positive x axis:
    // from (0, 0) to (0, 2) it is 90.
    return std::atan2(end.y - begin.y, end.x - begin.x) * 57.29578f;
}

void MonsterBulletSpawner::DestroyBullet(::MonsterBullet& monsterBullet) {
    monsterBullet.ToDestroyMe();
}

MonsterBulletSpawner::Source MonsterBulletSpawner::SourceOf(CombatMonster& combatMonster) const {
    // The life handle ties the source to this life of the monster, so a later reuse from the pool
    // is not taken for the one that fired.
    return Source{MonsterBullet, _parentTransform, engine::LifeHandle<CombatMonster>(combatMonster)};
}

::MonsterBullet* MonsterBulletSpawner::Spawn(const Row& row, const Source& source, engine::Vec3 start,
                                             const engine::GameObject* target) {
    const engine::GameObject* bulletTemplate = source.bulletTemplate.Get();
    engine::GameObject* parent = source.parent.Get();
    if (!bulletTemplate || !parent)
        throw std::logic_error("MonsterBulletSpawner: no bullet template or no monster-bullets parent");
    CombatMonster* monster = source.monster.Get();
    engine::GameObject& object = parent->GetScene().Instantiate(*bulletTemplate, parent, start, 0);
    ::MonsterBullet* found = object.GetComponent<::MonsterBullet>();
    if (!found) {
        // Removed before the throw, so that no unregistered object stays in the scene.
        object.Destroy();
        throw std::logic_error("MonsterBulletSpawner: the bullet template " + bulletTemplate->Name() +
                               " has no MonsterBullet");
    }
    ::MonsterBullet& bullet = *found;
    // Registered before it is armed, so that the owner is in place before an action can raise
    // OnDestroyMe.
    Game::StageHandler().Run().AddMonsterBullet(bullet);
    // The angle is measured from the monster's own position, not from the bullet's start; start
    // stands in once the monster's life has ended.
    const engine::Vec3 from = monster ? monster->Owner().GetTransform().Position() : start;
    const float rotation =
        row.faceTarget && target ? SetRotation(from, target->GetTransform().Position()) : 0;
    if (::EffectPlayer* effects = bullet.EffectPlayer.Get())
        effects->PlayBulletEffect(row.effect, rotation);
    Game::AudioManager().PlayMoves(row.sound);
    // For a burst whose monster's life has ended, monster is null here and Init falls back to its
    // fixed Physical damage.
    bullet.Init(monster, row.multiplier);
    if (row.aimed && target)
        if (MoveToTransform* mover = bullet.MoveToTransform.Get())
            mover->SetMoveToTarget(*target, false);
    bullet.SetSpecialStats(row.scale, row.speed, row.life);

    switch (row.removal) {
    case Removal::AtEnd:
        bullet.SetFinishDurationAction(DestroyBullet);
        break;
    case Removal::FirstHitOrEnd:
        bullet.SetTriggerTargetAction(DestroyBullet);
        bullet.SetFinishDurationAction(DestroyBullet);
        break;
    case Removal::BurstAtFirstHitOrEnd: {
        // Removed at once, so the engine gives it no later contact and its lifetime entry does nothing: one
        // burst per bolt.
        Source burst{source.bulletTemplate, source.parent, source.monster};
        // Captures burst by value, because the action runs long after this call's locals are gone.
        auto burstThenRemove = [burst](::MonsterBullet& bolt) {
            // The place is read first, since DestroyBullet gives the bolt up for removal. B3 is
            // removed AtEnd, so a burst never leaves another.
            const engine::Vec3 place = bolt.Owner().GetTransform().Position();
            DestroyBullet(bolt);
            SpawnBulletB3(burst, place);
        };
        bullet.SetTriggerTargetAction(burstThenRemove);
        bullet.SetFinishDurationAction(burstThenRemove);
        break;
    }
    }
    return &bullet;
}

void MonsterBulletSpawner::Fire(const Row& row, CombatMonster& combatMonster,
                                const engine::GameObject* target) {
    if (!combatMonster.IsAlive())
        return;
    Spawn(row, SourceOf(combatMonster), Owner().GetTransform().Position(), target);
}

void MonsterBulletSpawner::SpawnBulletA1(CombatMonster& m, const engine::GameObject& target) {
    Fire(A1, m, &target);
}
void MonsterBulletSpawner::SpawnBulletA2(CombatMonster& m, const engine::GameObject& target) {
    Fire(A2, m, &target);
}
void MonsterBulletSpawner::SpawnBulletA3(CombatMonster& m, const engine::GameObject& target) {
    Fire(A3, m, &target);
}
void MonsterBulletSpawner::SpawnBulletA4(CombatMonster& m) {
    // Without a target the rotation stays 0 and the mover is not aimed; A4, A5, B1 and B2 also
    // have speed 0, so they act as hit areas at the spawner's position.
    Fire(A4, m, nullptr);
}
void MonsterBulletSpawner::SpawnBulletA5(CombatMonster& m) {
    Fire(A5, m, nullptr);
}
void MonsterBulletSpawner::SpawnBulletB1(CombatMonster& m) {
    Fire(B1, m, nullptr);
}
void MonsterBulletSpawner::SpawnBulletB2(CombatMonster& m) {
    Fire(B2, m, nullptr);
}

// Returns quietly in the cases where Spawn would throw, as a bolt may end when the template or the
// parent is already gone.
void MonsterBulletSpawner::SpawnBulletB3(const Source& source, engine::Vec3 place) {
    // A burst outlives nothing it needs: template and parent are handles, the monster a life handle.
    if (!source.bulletTemplate.Get() || !source.parent.Get())
        return;
    Spawn(B3, source, place, nullptr);
}

std::unique_ptr<engine::Component> MonsterBulletSpawner::Clone() const {
    auto copy = std::make_unique<MonsterBulletSpawner>();
    // Only the template handle is carried over; _parentTransform is not, and Spawn throws while it
    // is empty.
    copy->MonsterBullet = MonsterBullet;
    return copy;
}

void MonsterBulletSpawner::RemapReferences(const engine::ReferenceMap& map) {
    MonsterBullet = map.Remap(MonsterBullet);
}
