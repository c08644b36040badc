#include "battle/hero/HeroBulletSpawner.h"

#include "battle/bullet/BulletRecipe.h"
#include "battle/bullet/HeroBullet.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/util/Random.h"

HeroBulletSpawner::HeroBulletSpawner() = default;
HeroBulletSpawner::HeroBulletSpawner(const HeroBulletSpawner& other)
    : engine::Component(other), HeroBullet(other.HeroBullet) {}
HeroBulletSpawner::~HeroBulletSpawner() = default;

std::unique_ptr<engine::Component> HeroBulletSpawner::Clone() const {
    return CloneAs(*this);
}

void HeroBulletSpawner::Init(CombatHero& combatHero) {
    (void)combatHero;
}

void HeroBulletSpawner::SetRandom(std::unique_ptr<engine::IRandom> random) {
    _random = std::move(random);
}

float HeroBulletSpawner::SetRotation(engine::Vec3 begin, engine::Vec3 end) {
    return BulletRecipe::FacingAngle(begin, end);
}

void HeroBulletSpawner::DestroyBullet(::HeroBullet& heroBullet) {
    BulletRecipe::DestroyBullet(heroBullet);
}
