#include "battle/hero/HeroRadar.h"

#include "battle/hero/CombatHero.h"
#include "engine/base/GameObject.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/util/Random.h"

namespace {
std::unique_ptr<engine::IRandom>& ClassRandom() {
    static std::unique_ptr<engine::IRandom> random;
    return random;
}
} // namespace

void HeroRadar::SetRandom(std::unique_ptr<engine::IRandom> random) {
    ClassRandom() = std::move(random);
}

engine::IRandom& HeroRadar::rand() {
    std::unique_ptr<engine::IRandom>& random = ClassRandom();
    if (!random)
        random = std::make_unique<engine::Random>(engine::EntropySeed());
    return *random;
}

void HeroRadar::Awake() {
    CircleCollider = Owner().GetComponent<engine::CircleCollider>();
}

void HeroRadar::Init(CombatHero& combatHero) {
    _combatHero = &combatHero;
}

void HeroRadar::SetHeroRadar(float heroRadarRadius) {
    if (engine::CircleCollider* circle = CircleCollider.Get())
        circle->SetRadius(heroRadarRadius);
    if (engine::GameObject* sprite = RadarSprite.Get())
        sprite->GetTransform().SetLocalScale({0.5f * heroRadarRadius, 0.5f * heroRadarRadius, 0});
}

void HeroRadar::RadarAdd(CombatMonster& monster) {
    (void)monster;
}

void HeroRadar::RadarRemove(CombatMonster& monster) {
    (void)monster;
}

void HeroRadar::BugFix() {}

CombatMonster* HeroRadar::GetTarget() {
    return nullptr;
}

CombatMonster* HeroRadar::GetTargetRandom() {
    return nullptr;
}

void HeroRadar::OnTriggerEnter(engine::Collider& other) {
    (void)other;
}

void HeroRadar::OnTriggerExit(engine::Collider& other) {
    (void)other;
}
