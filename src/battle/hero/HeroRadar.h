#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class CircleCollider;
class IRandom;
class GameObject;
} // namespace engine

class CombatHero;
class CombatMonster;

// A hero's range: a circle trigger on the same object listing the monsters in range in order of entry (a
// monster once per shape of it that enters; stealthy monsters never). Entries are held per monster life, so a
// monster destroyed or back in its pool without a leave notice is dropped before every choice of target.
class HeroRadar final : public engine::Component {
public:
    void Init(CombatHero& combatHero);
    // Circle radius := r; RadarSprite's local scale := (0.5 r, 0.5 r, 0). Also called when equipment changes
    // the range of a hero on the field.
    void SetHeroRadar(float heroRadarRadius);

    // Appends (no duplicate test) and sets the attack state, which keeps a running clock.
    void RadarAdd(CombatMonster& monster);
    // Removes the first entry of the monster (nothing when absent); an empty list then sets the idle state.
    void RadarRemove(CombatMonster& monster);
    // Drops the entries whose monster no longer exists in the life it was listed in.
    void BugFix();
    // The earliest-entered boss, else chief, else monster; null when none is usable.
    CombatMonster* GetTarget();
    // A uniformly drawn entry (the radar class's generator); null when none is usable.
    CombatMonster* GetTargetRandom();

    const std::vector<engine::LifeHandle<CombatMonster>>& TargetList() const { return _targetList; }

    // The class-wide generator of GetTargetRandom; the scene set-up seeds it (a fork of the scene's random).
    static void SetRandom(std::unique_ptr<engine::IRandom> random);
    static engine::IRandom& rand();

    engine::Handle<engine::GameObject> RadarSprite;
    engine::Handle<engine::CircleCollider> CircleCollider; // on the same object

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
    std::string TypeName() const override { return "HeroRadar"; }

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static constexpr std::size_t kTargetRoom = 256; // the field holds up to 300 monsters

    engine::Handle<CombatHero> _combatHero;
    std::vector<engine::LifeHandle<CombatMonster>> _targetList;
};
