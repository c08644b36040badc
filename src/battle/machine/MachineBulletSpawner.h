#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"

#include <memory>

namespace engine {
class IRandom;
}
namespace BulletRecipe {
struct BulletRow;
}

class BulletSpawnerTimerTrigger;
class CombatMachine;
class CombatMonster;
class HeroBullet;

// Every shot of a machine, from its bullet point (this object's position). The nine patterns are rows of one
// table run through the player-side bullet recipe; each entry point adds its start point and its cost.
class MachineBulletSpawner final : public engine::Component {
public:
    static const BulletRecipe::BulletRow A0, A1, A2, B1, B2, B3, C1, C2, E1;

    MachineBulletSpawner();
    ~MachineBulletSpawner() override;

    // Parent := the hero-bullets parent; makes the clocks C1 and C2 when absent (30 / FinalAS now).
    void Init(CombatMachine& combatMachine);

    void SpawnBulletA0(CombatMachine& combatMachine, CombatMonster& target);
    void SpawnBulletA1(CombatMachine& combatMachine, CombatMonster& target);
    void SpawnBulletA2(CombatMachine& combatMachine, CombatMonster& target);
    void SpawnBulletB1(CombatMachine& combatMachine);
    void SpawnBulletB2(CombatMachine& combatMachine);
    void SpawnBulletB3(CombatMachine& combatMachine);
    void SpawnBulletC1(CombatMachine& combatMachine);
    void SpawnBulletC2(CombatMachine& combatMachine);
    void SpawnBulletE1(CombatMachine& combatMachine);
    // Raises the bullet's OnDestroyMe.
    static void DestroyBullet(::HeroBullet& heroBullet);

    std::unique_ptr<BulletSpawnerTimerTrigger> BulletSpawnerTimerTriggerC1;
    std::unique_ptr<BulletSpawnerTimerTrigger> BulletSpawnerTimerTriggerC2;
    engine::Handle<const engine::GameObject> HeroBullet; // the bullet template, bound by the template

    // Tests: the generator of the GunMu offsets.
    void SetRandom(std::unique_ptr<engine::IRandom> random);

    std::string TypeName() const override { return "MachineBulletSpawner"; }
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Vec3 BulletPoint() const;
    // The recipe from `start`, aimed at aimTarget (else at facingTo), the effect turned from the machine.
    ::HeroBullet& Fire(const BulletRecipe::BulletRow& row, CombatMachine& machine, engine::Vec3 start,
                       const engine::GameObject* aimTarget, engine::Vec3 facingTo);

    engine::Handle<engine::GameObject> _parentTransform;
    std::unique_ptr<engine::IRandom> _random;
};
