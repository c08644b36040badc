/*
 * Builds a working bullet from a constant row and the values of one shot. Spawn does everything in
 * a single call and uses RotationOf, Aim and Wire to turn the row's enum choices into an angle, a
 * flight direction and event handlers. Motion, multiplier, scale, life and stun come from the shot
 * when it sets them, else from the row; effect, facing, sounds and speed come from the row alone.
 */
#include "battle/bullet/BulletRecipe.h"

#include "battle/bullet/HeroBullet.h"
#include "battle/bullet/MoveToTransform.h"
#include "core/assets/AudioManager.h"
#include "core/assets/EffectPlayer.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace BulletRecipe {
namespace {

float RotationOf(const BulletRow& row, const BulletShot& shot) {
    switch (row.facing) {
    case Facing::Unrotated:
        return 0;
    case Facing::Aimed:
        return FacingAngle(shot.facingFrom, shot.facingTo);
    case Facing::Up:
        return 90;
    case Facing::Down:
        return -90;
    case Facing::Left:
        return 180;
    case Facing::Right:
        return 0;
    }
    return 0;
}

void Aim(MoveToTransform& mover, const BulletRow& row, const BulletShot& shot) {
    // The shot's motion wins over the row's. Stands makes no call, so the mover keeps the
    // direction it already has.
    switch (shot.motion.value_or(row.motion)) {
    case Motion::Stands:
        return;
    case Motion::Aimed:
        // The object wins over the point when a shot has both; its position is read once, now.
        if (shot.aimTarget)
            mover.SetMoveToTarget(*shot.aimTarget, false);
        else
            mover.SetMoveToPosition(shot.aimPoint);
        return;
    case Motion::Up:
        mover.SetMoveDirectionUp();
        return;
    case Motion::Down:
        mover.SetMoveDirectionDown();
        return;
    case Motion::Left:
        mover.SetMoveDirectionLeft();
        return;
    case Motion::Right:
        mover.SetMoveDirectionRight();
        return;
    }
}

// The shot's own action is moved in.
void Wire(HeroBullet& bullet, Action action, BulletAction&& custom, bool firstHit) {
    BulletAction callback;
    if (action == Action::Destroy)
        callback = DestroyBullet;
    else if (action == Action::Custom && custom)
        callback = std::move(custom);
    // Action::None, or Action::Custom with an empty shot action, ends here and leaves the event
    // without a handler.
    if (!callback)
        return;
    if (firstHit)
        bullet.SetTriggerMonsterAction(std::move(callback));
    else
        bullet.SetFinishDurationAction(std::move(callback));
}

} // namespace

float FacingAngle(engine::Vec3 begin, engine::Vec3 end) {
    // The range is -180 to 180: from (1, 1) to (1, 3) it is atan2(2, 0), about 90, the same as
    // Facing::Up. Equal points give 0.
    return std::atan2(end.y - begin.y, end.x - begin.x) * 57.29578f;
}

HeroBullet& Spawn(const BulletRow& row, BulletShot shot) {
    // 1. The copy, unrotated, under the parent.
    engine::GameObject& object =
        shot.parent.GetScene().Instantiate(shot.bulletTemplate, &shot.parent, shot.spawnPoint, 0);
    HeroBullet* found = object.GetComponent<HeroBullet>();
    // The copy is already in the scene, so it is destroyed before the throw; otherwise it would
    // stay there without an owner.
    if (!found) {
        object.Destroy();
        throw std::logic_error("BulletRecipe: the bullet template " + shot.bulletTemplate.Name() +
                               " has no HeroBullet");
    }
    HeroBullet& bullet = *found;
    // 2. The run's bullet registry owns it from now on (destroys it on OnDestroyMe and at the battle's end).
    if (::World* world = Game::TryWorld(); world && world->HasStage())
        world->Stage().HeroBulletManager.AddBulletList(bullet);
    // 3. Its look, 4. its sounds.
    if (::EffectPlayer* effects = bullet.EffectPlayer.Get())
        effects->PlayBulletEffect(row.effect, RotationOf(row, shot));
    // An empty slot is skipped and does not end the loop, so {kNoSound, 5} still plays 5.
    for (int sound : row.sounds)
        if (sound != kNoSound)
            Game::AudioManager().PlayMoves(sound);
    // 5. Armed with the firing unit's damage.
    bullet.Init(shot.combatUnit, shot.multiplier.value_or(row.multiplier), shot.combatHero);
    // 6. Aimed.
    if (MoveToTransform* mover = bullet.MoveToTransform.Get())
        Aim(*mover, row, shot);
    // 7. Size, speed, life; 8. stun.
    bullet.SetSpecialStats(shot.scale.value_or(row.scale), row.speed, shot.life.value_or(row.life));
    // With 0 the setter is not called, and the bullet keeps the stun time it already has.
    const float stun = shot.stun.value_or(row.stun);
    if (stun != 0)
        bullet.SetDizTime(stun);
    // 9. First hit, then end of life.
    Wire(bullet, row.firstHit, std::move(shot.onFirstHit), true);
    Wire(bullet, row.atEnd, std::move(shot.onEnd), false);
    return bullet;
}

void DestroyBullet(HeroBullet& heroBullet) {
    heroBullet.ToDestroyMe();
}

} // namespace BulletRecipe
