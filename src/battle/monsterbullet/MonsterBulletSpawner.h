#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"

class CombatMonster;
class MonsterBullet;

// A monster's attack and death bullets, made at its bullet point (this object's position). The eight
// patterns are rows of one table run through one recipe.
class MonsterBulletSpawner final : public engine::Component {
public:
    // How a pattern's bullet is removed: at the end of its life, at its first hit too, or at either with a
    // B3 burst where it was.
    enum class Removal { AtEnd, FirstHitOrEnd, BurstAtFirstHitOrEnd };

    struct Row {
        int effect;
        bool faceTarget; // the effect turned from the monster toward the target; else unrotated
        int sound;
        float multiplier;
        bool aimed; // the mover aimed at the target (no follow); else it stays
        float scale;
        float speed;
        float life; // seconds
        Removal removal;
    };

    static const Row A1, A2, A3, A4, A5, B1, B2, B3;

    // What a pattern needs and nothing else: the template, the parent and the monster's life. An A3 bolt
    // keeps a copy for its burst instead of its spawner.
    struct Source {
        engine::Handle<const engine::GameObject> bulletTemplate;
        engine::Handle<engine::GameObject> parent;
        engine::LifeHandle<CombatMonster> monster;
    };

    // The recipe: nothing without a live monster (or, for a burst, without template or parent); else a copy
    // under the parent at `start`, registered with the run, its effect and sound, armed, aimed, sized, wired.
    // Returns the bullet, or null when nothing was made.
    static ::MonsterBullet* Spawn(const Row& row, const Source& source, engine::Vec3 start,
                                  const engine::GameObject* target);

    void SpawnBulletA1(CombatMonster& combatMonster, const engine::GameObject& target);
    void SpawnBulletA2(CombatMonster& combatMonster, const engine::GameObject& target);
    void SpawnBulletA3(CombatMonster& combatMonster, const engine::GameObject& target);
    void SpawnBulletA4(CombatMonster& combatMonster);
    void SpawnBulletA5(CombatMonster& combatMonster);
    void SpawnBulletB1(CombatMonster& combatMonster);
    void SpawnBulletB2(CombatMonster& combatMonster);
    // The burst of an A3 bolt at `place`; a monster whose life has ended gives Physical 10.
    static void SpawnBulletB3(const Source& source, engine::Vec3 place);
    // Raises the bullet's OnDestroyMe: the registry drops and destroys it.
    static void DestroyBullet(::MonsterBullet& monsterBullet);
    // The effect's rotation about the depth axis from begin toward end, in degrees.
    static float SetRotation(engine::Vec3 begin, engine::Vec3 end);

    engine::Handle<const engine::GameObject> MonsterBullet; // the template, bound by the template
    engine::Handle<engine::GameObject>
        _parentTransform; // the monster-bullets parent, set by CombatMonster::Init

    std::string TypeName() const override { return "MonsterBulletSpawner"; }
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    Source SourceOf(CombatMonster& combatMonster) const;
    void Fire(const Row& row, CombatMonster& combatMonster, const engine::GameObject* target);
};
