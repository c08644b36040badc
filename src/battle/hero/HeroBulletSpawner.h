#pragma once

#include "battle/bullet/BulletRecipe.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"

#include <array>
#include <memory>

namespace engine {
class GameObject;
class IRandom;
} // namespace engine

class BulletSpawnerTimerTrigger;
class CombatHero;
class CombatMonster;
class HeroBullet;

// The hero's bullet factory: every normal attack, follow-up, skill bullet and equipment passive under its
// name. Each hands its constant row of HeroBulletRows to BulletRecipe::Spawn with only what a row cannot hold
// (spawn point, aim, skill numbers). Follow-ups capture the template, the parent, the hero's handle and the
// run hero's id, never the spawner: a blast after its hero died still fires with the run hero's numbers and
// credits no hero.
class HeroBulletSpawner final : public engine::Component {
public:
    // The equipment ids with a passive, in the order their clocks are made and advanced.
    static constexpr std::array<int, 14> kPassiveIds = {205, 305, 401, 501, 402, 502, 403,
                                                        503, 404, 504, 505, 506, 509, 513};

    HeroBulletSpawner();
    HeroBulletSpawner(const HeroBulletSpawner& other);
    ~HeroBulletSpawner() override;

    // Parent := the hero-bullet scene parent; the fourteen passive clocks are made.
    void Init(CombatHero& combatHero);

    // ---- normal attacks ----
    void SpawnBulletA1(CombatHero& combatHero, CombatMonster& combatMonster);
    void SpawnBulletA2(CombatHero& combatHero, CombatMonster& combatMonster);
    void SpawnBulletA3(CombatHero& combatHero);
    void SpawnBulletA4(CombatHero& combatHero); // without target: on the fixed line
    void SpawnBulletA4(CombatHero& combatHero, CombatMonster& combatMonster);
    void SpawnBulletA6(CombatHero& combatHero, CombatMonster& combatMonster);
    void SpawnBulletA7(CombatHero& combatHero, CombatMonster& combatMonster);
    void SpawnBulletA9(CombatHero& combatHero, CombatMonster& combatMonster);
    void SpawnBulletA10(CombatHero& combatHero, CombatMonster& combatMonster);
    void SpawnBulletA11(CombatHero& combatHero, CombatMonster& combatMonster);
    void SpawnBulletA12(CombatHero& combatHero, CombatMonster& combatMonster);
    // Returns at once without a target.
    void SpawnBulletA13(CombatHero& combatHero, CombatMonster* combatMonster);

    // ---- follow-ups, at the ending bullet's position ----
    void SpawnBulletDA3(CombatHero& combatHero, const engine::GameObject& parentBulletTra);
    void SpawnBulletDA10(CombatHero& combatHero, const engine::GameObject& parentBulletTra);
    void SpawnBulletDB3(CombatHero& combatHero, const engine::GameObject& parentBulletTra,
                        float damgeMultipleSkill, float bulletDuration);
    void SpawnBulletDB10(CombatHero& combatHero, const engine::GameObject& parentBulletTra,
                         float damageMultiple, float duration);
    // Destroy the bullet, then the follow-up at its last position (DA6/DB6 spawn DA3/DB3).
    void DestroyAndSpawnNewBulletDA6(CombatHero& combatHero, ::HeroBullet& heroBullet);
    void DestroyAndSpawnNewBulletDB6(CombatHero& combatHero, ::HeroBullet& heroBullet,
                                     float damgeMultipleSkill, float bulletDuration);
    void DestroyAndSpawnNewBulletDA10(CombatHero& combatHero, ::HeroBullet& heroBullet);
    void DestroyAndSpawnNewBulletDB10(CombatHero& combatHero, ::HeroBullet& heroBullet, float damageMultiple,
                                      float duration);

    // ---- skill bullets ----
    void SpawnBulletB1(CombatHero& combatHero);
    void SpawnBulletB2(CombatHero& combatHero, float damageMultiple);
    void SpawnBulletB3(CombatHero& combatHero);
    void SpawnBulletB04(CombatHero& combatHero);
    void SpawnBulletB5(CombatHero& combatHero);
    void SpawnBulletB6(CombatHero& combatHero, float damageMultiple, float bulletDuration);
    void SpawnBulletB07(CombatHero& combatHero);
    void SpawnBulletB7(CombatHero& combatHero, engine::Vec3 position, float damageMultiple,
                       float bulletDuration);
    void SpawnBulletB8(CombatHero& combatHero, int spawnTimes, float damageMultiple);
    void SpawnBulletB9(CombatHero& combatHero, float damageMultiple);
    void SpawnBulletB010(CombatHero& combatHero);
    void SpawnBulletB10(CombatHero& combatHero, engine::Vec3 position, float damageMultiple, float duration);
    void SpawnBulletB011(CombatHero& combatHero);
    void SpawnBulletB11(CombatHero& combatHero, CombatMonster& combatMonster, float damageMultiple);
    void SpawnBulletB012(CombatHero& combatHero);
    void SpawnBulletB12(CombatHero& combatHero);
    void SpawnBulletB13(CombatHero& combatHero, float damageMultiple);
    void SpawnBulletB014(CombatHero& combatHero);
    void SpawnBulletB14(CombatHero& combatHero, float damageMultiple, float bulletDuration);
    void SpawnBulletB20(CombatHero& combatHero);
    void SpawnBulletB21(CombatHero& combatHero);
    void SpawnBulletB22(CombatHero& combatHero);
    void SpawnBulletB23(CombatHero& combatHero);

    // ---- equipment passives: each clock is made once, with the id's speed ----
    void TimerTriggerSpawnBulletC205(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC305(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC401(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC501(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC402(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC502(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC403(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC503(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC404(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC504(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC505(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC506(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC509(CombatHero& combatHero);
    void TimerTriggerSpawnBulletC513(CombatHero& combatHero);
    void SpawnBulletC205(CombatHero& combatHero);
    void SpawnBulletC305(CombatHero& combatHero);
    void SpawnBulletC401(CombatHero& combatHero);
    void SpawnBulletC501(CombatHero& combatHero);
    void SpawnBulletC402(CombatHero& combatHero);
    void SpawnBulletC502(CombatHero& combatHero);
    void SpawnBulletC403(CombatHero& combatHero);
    void SpawnBulletC503(CombatHero& combatHero);
    void SpawnBulletC404(CombatHero& combatHero);
    void SpawnBulletC504(CombatHero& combatHero);
    // Both bullets: (-1, 0, left), then (1, 0, right).
    void SpawnBulletC505(CombatHero& combatHero);
    // Facing toward (dx, dy); moveDirection 1 left, 2 right, 3 up, 4 down, other values none.
    void SpawnBulletC505(CombatHero& combatHero, int dx, int dy, int moveDirection);
    void SpawnBulletC506(CombatHero& combatHero);
    void SpawnBulletC509(CombatHero& combatHero);
    void SpawnBulletC513(CombatHero& combatHero);

    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC205() const { return Clock(0); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC305() const { return Clock(1); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC401() const { return Clock(2); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC501() const { return Clock(3); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC402() const { return Clock(4); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC502() const { return Clock(5); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC403() const { return Clock(6); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC503() const { return Clock(7); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC404() const { return Clock(8); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC504() const { return Clock(9); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC505() const { return Clock(10); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC506() const { return Clock(11); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC509() const { return Clock(12); }
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTriggerC513() const { return Clock(13); }
    // The clock of a passive id (null for an id without a passive).
    ::BulletSpawnerTimerTrigger* PassiveClock(int eqId) const;
    // The id's place in kPassiveIds, or -1 for an id without a passive.
    static int PassiveIndexOf(int eqId);
    // The clock at a place of kPassiveIds (0 .. 13), or null while it is not made.
    ::BulletSpawnerTimerTrigger* PassiveClockAt(int index) const { return Clock(index); }

    // ---- helpers ----
    // atan2(end.y - begin.y, end.x - begin.x) in degrees about the depth axis.
    static float SetRotation(engine::Vec3 begin, engine::Vec3 end);
    // (p.x + a / 200, p.y + b / 200, p.z), a and b drawn from -n .. n - 1.
    engine::Vec3 RandomSetPosition(engine::Vec3 p, int n);
    // (a / 200, -106.5, spawner z - 0.2), a drawn from -400 .. 399.
    engine::Vec3 RandomSetPositionX();
    static void DestroyBullet(::HeroBullet& heroBullet);

    // The template of every bullet (shared with machines), set by the hero template.
    engine::Handle<const engine::GameObject> HeroBullet;
    // The spawner's own generator: the scene set-up gives the PlayerSpawner's fork of the scene's random.
    void SetRandom(std::unique_ptr<engine::IRandom> random);

    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    std::string TypeName() const override { return "HeroBulletSpawner"; }

private:
    // A shot of the hero at a point; at the spawner; facing and aimed from the hero toward a point.
    BulletRecipe::BulletShot Shot(CombatHero& combatHero, engine::Vec3 at) const;
    BulletRecipe::BulletShot AtSpawner(CombatHero& combatHero) const;
    BulletRecipe::BulletShot FacingTarget(CombatHero& combatHero, engine::Vec3 at, engine::Vec3 target) const;
    static engine::Vec3 SkillTargetPosition();
    engine::IRandom& Random();
    // The id's clock, made once, whose action fires the passive while spawner and hero live.
    void MakeClock(int eqId, CombatHero& combatHero, void (HeroBulletSpawner::*fire)(CombatHero&));
    void FirePassive(int eqId, CombatHero& combatHero);
    ::BulletSpawnerTimerTrigger* Clock(int index) const { return _passiveClocks[index].get(); }

    engine::Handle<engine::GameObject> _parentTransform;
    std::unique_ptr<engine::IRandom> _random;
    std::array<std::unique_ptr<::BulletSpawnerTimerTrigger>, 14> _passiveClocks;
};
