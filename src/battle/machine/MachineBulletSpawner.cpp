#include "battle/machine/MachineBulletSpawner.h"

#include "battle/machine/CombatMachine.h"
#include "battle/monster/CombatMonster.h"
#include "battle/stats/CombatUnit.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/util/Random.h"

MachineBulletSpawner::MachineBulletSpawner() = default;
MachineBulletSpawner::~MachineBulletSpawner() = default;

void MachineBulletSpawner::SetRandom(std::unique_ptr<engine::IRandom> random) {
    _random = std::move(random);
}

void MachineBulletSpawner::Init(CombatMachine& combatMachine) {
    if (!_random)
        _random = std::make_unique<engine::Random>(engine::EntropySeed());
    const float speed = combatMachine.CombatUnit->AttackSpeed.FinalAS();
    engine::Handle<CombatMachine> machine(combatMachine);
    engine::Handle<MachineBulletSpawner> self(this);
    if (!BulletSpawnerTimerTriggerC1)
        BulletSpawnerTimerTriggerC1 = std::make_unique<BulletSpawnerTimerTrigger>(speed, [self, machine] {
            if (self && machine && !machine->IsDead())
                self->SpawnBulletC1(*machine.Get());
        });
    if (!BulletSpawnerTimerTriggerC2)
        BulletSpawnerTimerTriggerC2 = std::make_unique<BulletSpawnerTimerTrigger>(speed, [self, machine] {
            if (self && machine && !machine->IsDead())
                self->SpawnBulletC2(*machine.Get());
        });
}

// Until the shared bullet recipe lands, a pattern applies only its cost to the machine.
void MachineBulletSpawner::SpawnBulletA0(CombatMachine& combatMachine, CombatMonster&) {
    combatMachine.TakeDamageBySelf(3);
}
void MachineBulletSpawner::SpawnBulletA1(CombatMachine& combatMachine, CombatMonster&) {
    combatMachine.TakeDamageBySelf(3);
}
void MachineBulletSpawner::SpawnBulletA2(CombatMachine&, CombatMonster&) {}
void MachineBulletSpawner::SpawnBulletB1(CombatMachine& combatMachine) {
    combatMachine.TakeDamageBySelf(3);
}
void MachineBulletSpawner::SpawnBulletB2(CombatMachine& combatMachine) {
    combatMachine.TakeDamageBySelf(-100);
}
void MachineBulletSpawner::SpawnBulletB3(CombatMachine& combatMachine) {
    combatMachine.TakeDamageBySelf(-20);
}
void MachineBulletSpawner::SpawnBulletC1(CombatMachine&) {}
void MachineBulletSpawner::SpawnBulletC2(CombatMachine&) {}
void MachineBulletSpawner::SpawnBulletE1(CombatMachine&) {}

std::unique_ptr<engine::Component> MachineBulletSpawner::Clone() const {
    auto copy = std::make_unique<MachineBulletSpawner>();
    copy->HeroBullet = HeroBullet;
    return copy;
}

void MachineBulletSpawner::RemapReferences(const engine::ReferenceMap& map) {
    HeroBullet = map.Remap(HeroBullet);
}
