#pragma once

#include "battle/bullet/BulletAction.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"

#include <optional>

namespace engine {
class GameObject;
}
class CombatHero;
class CombatUnit;
class HeroBullet;

// The one recipe every player-side bullet pattern runs (heroes' attacks, skills and passives, machines'
// shots): copy the bullet template, register it, play its look and sounds, arm it, aim it, size it, stun, and
// wire its first hit and end of life. A pattern is one constant BulletRow; the numbers a row cannot hold
// (spawn point, aim, skill numbers) come with the BulletShot.
namespace BulletRecipe {

// The effect's rotation: none, toward the shot's facing points, or fixed (up 90, down -90, left 180, right
// 0).
enum class Facing { Unrotated, Aimed, Up, Down, Left, Right };
// Stands: no direction; Aimed: toward the shot's aim (a scene object's position, or a point); the rest fixed.
enum class Motion { Stands, Aimed, Up, Down, Left, Right };
// What the first monster hit and the end of life do: nothing, destroy the bullet, or the shot's own action.
enum class Action { None, Destroy, Custom };

inline constexpr int kNoSound = -1;

struct BulletRow {
    int effect;
    Facing facing;
    int sounds[2]; // move sounds in order; kNoSound for none
    float multiplier;
    Motion motion;
    float speed;
    float scale;
    float life; // seconds
    float stun; // seconds before the cap; 0: none
    Action firstHit;
    Action atEnd;
};

struct BulletShot {
    // The spawner's bullet template, the scene parent of new bullets, the firing unit and its hero (none for
    // machines).
    BulletShot(const engine::GameObject& bulletTemplate, engine::GameObject& parent, CombatUnit& combatUnit,
               CombatHero* combatHero = nullptr)
        : bulletTemplate(bulletTemplate), parent(parent), combatUnit(combatUnit), combatHero(combatHero) {}

    const engine::GameObject& bulletTemplate;
    engine::GameObject& parent;
    CombatUnit& combatUnit;
    CombatHero* combatHero = nullptr;
    engine::Vec3 spawnPoint{};
    // Facing::Aimed turns the effect from facingFrom toward facingTo.
    engine::Vec3 facingFrom{};
    engine::Vec3 facingTo{};
    // Motion::Aimed flies toward this object's position, else toward aimPoint.
    const engine::GameObject* aimTarget = nullptr;
    engine::Vec3 aimPoint{};
    // What replaces the pattern's own numbers (skill numbers, a passive's direction, a random scale).
    std::optional<Motion> motion;
    std::optional<float> multiplier;
    std::optional<float> scale;
    std::optional<float> life;
    std::optional<float> stun;
    // Run by Action::Custom: the first hit and the end of life.
    BulletAction onFirstHit;
    BulletAction onEnd;
};

// The rotation about the depth axis from begin toward end, in degrees: atan2(dy, dx) x 57.29578.
float FacingAngle(engine::Vec3 begin, engine::Vec3 end);

// Runs the nine steps; returns the new bullet (already owned by the run's bullet registry).
HeroBullet& Spawn(const BulletRow& row, BulletShot shot);

// Raises the bullet's OnDestroyMe: the registry drops and destroys it.
void DestroyBullet(HeroBullet& heroBullet);

} // namespace BulletRecipe
