/*
 * Fires the machine patterns. Each entry point picks a start point and an aim, hands them with its
 * fixed BulletRow to Fire, and then charges the machine what the shot costs, if anything. Radar
 * and skill shots are called from outside; C1 and C2 also run on two clocks made in Init. Init
 * must come before the first shot, as it sets the bullets' parent, the generator and the clocks,
 * and it needs the machine's stats to be built already.
 */
#include "battle/machine/MachineBulletSpawner.h"

#include "battle/bullet/BulletRecipe.h"
#include "battle/bullet/HeroBullet.h"
#include "battle/field/FieldRandom.h"
#include "battle/machine/CombatMachine.h"
#include "battle/monster/CombatMonster.h"
#include "battle/stats/CombatUnit.h"
#include "core/game/Game.h"
#include "core/pools/TransParManager.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/util/Random.h"

#include <stdexcept>

using BulletRecipe::Action;
using BulletRecipe::BulletRow;
using BulletRecipe::Facing;
using BulletRecipe::kNoSound;
using BulletRecipe::Motion;

// The nine machine patterns: effect, facing, sounds, multiplier, motion, speed, scale, life, stun, first hit,
// end of life. Start points and costs are in the entry points below.
const BulletRow MachineBulletSpawner::A2{28, Facing::Aimed,   {0, kNoSound},  1, Motion::Aimed, 3, 0.1f, 2,
                                         0,  Action::Destroy, Action::Destroy};
// Speed 0 keeps the aimed motion in place, and Action::None on the first hit lets the effect last
// its full 0.3 of life.
const BulletRow MachineBulletSpawner::A0{35, Facing::Unrotated, {26, kNoSound}, 1, Motion::Aimed, 0, 1, 0.3f,
                                         0,  Action::None,      Action::Destroy};
// Differs from A0 in two values: multiplier 0 instead of 1 and stun 1 instead of 0, so it holds
// its target and adds no damage of its own.
const BulletRow MachineBulletSpawner::A1{35, Facing::Unrotated, {26, kNoSound}, 0, Motion::Aimed, 0, 1, 0.3f,
                                         1,  Action::None,      Action::Destroy};
const BulletRow MachineBulletSpawner::B1{
    28, Facing::Aimed, {1, kNoSound}, 1, Motion::Aimed, 5, 0.1f, 0.35f, 0, Action::Destroy, Action::Destroy};
const BulletRow MachineBulletSpawner::B2{40, Facing::Unrotated, {8, kNoSound},  1, Motion::Stands, 0, 1, 0.5f,
                                         0,  Action::None,      Action::Destroy};
const BulletRow MachineBulletSpawner::B3{83, Facing::Unrotated, {34, kNoSound}, 1, Motion::Up, 0.5f, 0.5f, 20,
                                         3,  Action::None,      Action::Destroy};
const BulletRow MachineBulletSpawner::C1{70, Facing::Unrotated, {36, kNoSound}, 1, Motion::Stands, 0, 2, 1.5f,
                                         5,  Action::None,      Action::Destroy};
// Flies straight up and needs no target. It is the one row with a fractional multiplier, 0.3 of
// the usual hit.
const BulletRow MachineBulletSpawner::C2{28, Facing::Up, {1, kNoSound},   0.3f,           Motion::Up, 3, 0.1f,
                                         3,  0,          Action::Destroy, Action::Destroy};
// Same values as B2 except for the motion, which is Up at speed 0 and so doesn't move either.
const BulletRow MachineBulletSpawner::E1{40, Facing::Unrotated, {8, kNoSound},  1, Motion::Up, 0, 1, 0.5f,
                                         0,  Action::None,      Action::Destroy};

MachineBulletSpawner::MachineBulletSpawner() = default;
MachineBulletSpawner::~MachineBulletSpawner() = default;

void MachineBulletSpawner::SetRandom(std::unique_ptr<engine::IRandom> random) {
    _random = std::move(random);
}

void MachineBulletSpawner::Init(CombatMachine& combatMachine) {
    if (!_random)
        _random = NewFieldRandom();
    _parentTransform = Game::TransParManager().HeroBulletTransPar;
    // Read once: both clocks keep this value, and a later change of the attack speed doesn't reach
    // them from here.
    const float speed = combatMachine.CombatUnit->AttackSpeed.FinalAS();
    engine::Handle<CombatMachine> machine(combatMachine);
    engine::Handle<MachineBulletSpawner> self(this);
    // A second Init keeps the clocks that exist, and with them the machine they were bound to.
    if (!BulletSpawnerTimerTriggerC1)
        BulletSpawnerTimerTriggerC1 = std::make_unique<BulletSpawnerTimerTrigger>(speed, [self, machine] {
            // Handles instead of raw pointers, so a tick after the spawner or the machine is gone
            // does nothing; a dead machine that still exists is skipped too.
            if (self && machine && !machine->IsDead())
                self->SpawnBulletC1(*machine.Get());
        });
    if (!BulletSpawnerTimerTriggerC2)
        BulletSpawnerTimerTriggerC2 = std::make_unique<BulletSpawnerTimerTrigger>(speed, [self, machine] {
            if (self && machine && !machine->IsDead())
                self->SpawnBulletC2(*machine.Get());
        });
}

HeroBullet& MachineBulletSpawner::Fire(const BulletRow& row, CombatMachine& machine, engine::Vec3 start,
                                       const engine::GameObject* aimTarget, engine::Vec3 facingTo) {
    const engine::GameObject* bulletTemplate = HeroBullet.Get();
    engine::GameObject* parent = _parentTransform.Get();
    // Checked before the shot is built, because all three are dereferenced below.
    if (!bulletTemplate || !parent || !machine.CombatUnit)
        throw std::logic_error("MachineBulletSpawner: no bullet template, bullets parent or machine stats");
    BulletRecipe::BulletShot shot(*bulletTemplate, *parent, *machine.CombatUnit);
    shot.spawnPoint = start;
    // The angle is measured from the machine's own position, not from `start`, which can be the
    // spawner's point or one shifted from it.
    shot.facingFrom = machine.Owner().GetTransform().Position();
    shot.facingTo = facingTo;
    shot.aimTarget = aimTarget;
    // One point serves for facing and aim. Patterns without a target pass nullptr and a zero
    // vector, and their rows face Up or stay Unrotated.
    shot.aimPoint = facingTo;
    return BulletRecipe::Spawn(row, std::move(shot));
}

engine::Vec3 MachineBulletSpawner::BulletPoint() const {
    // The spawner's own node marks the muzzle. A0 and A1 don't use it and start at the machine's
    // position.
    return Owner().GetTransform().Position();
}

void MachineBulletSpawner::SpawnBulletA0(CombatMachine& combatMachine, CombatMonster& target) {
    const engine::Vec3 at = target.Owner().GetTransform().Position();
    Fire(A0, combatMachine, combatMachine.Owner().GetTransform().Position(), &target.Owner(), at);
    // Paid after the shot, which reads the machine's stats; the cost may kill the machine within
    // this call.
    combatMachine.TakeDamageBySelf(3);
}

void MachineBulletSpawner::SpawnBulletA1(CombatMachine& combatMachine, CombatMonster& target) {
    const engine::Vec3 at = target.Owner().GetTransform().Position();
    Fire(A1, combatMachine, combatMachine.Owner().GetTransform().Position(), &target.Owner(), at);
    combatMachine.TakeDamageBySelf(3);
}

void MachineBulletSpawner::SpawnBulletA2(CombatMachine& combatMachine, CombatMonster& target) {
    Fire(A2, combatMachine, BulletPoint(), &target.Owner(), target.Owner().GetTransform().Position());
}

void MachineBulletSpawner::SpawnBulletB1(CombatMachine& combatMachine) {
    // Aims at the shared skill marker instead of a monster, at the place where it stands when the
    // shot is fired.
    const engine::GameObject& marker = Game::SkillTarget();
    Fire(B1, combatMachine, BulletPoint(), &marker, marker.GetTransform().Position());
    combatMachine.TakeDamageBySelf(3);
}

void MachineBulletSpawner::SpawnBulletB2(CombatMachine& combatMachine) {
    Fire(B2, combatMachine, BulletPoint(), nullptr, {});
    // A negative cost is a percentage, so -100 takes the whole maximum and the machine is used up
    // by its one blast.
    combatMachine.TakeDamageBySelf(-100);
}

void MachineBulletSpawner::SpawnBulletB3(CombatMachine& combatMachine) {
    engine::Vec3 start = BulletPoint();
    // Spreads the logs sideways by up to 1 either way: a roll of -200 gives -1, a roll of 50 gives
    // 0.25. Without the cast the integer division would turn 50 / 200 into 0.
    start.x += static_cast<float>(_random->Next(-200, 200)) / 200;
    start.z -= 0.2f;
    Fire(B3, combatMachine, start, nullptr, {});
    // A fifth of the maximum for each log, so a series of five costs 5 x 20 = 100 percent.
    combatMachine.TakeDamageBySelf(-20);
}

void MachineBulletSpawner::SpawnBulletC1(CombatMachine& combatMachine) {
    engine::Vec3 start = BulletPoint();
    // The C1 row stands still, so the effect stays 7 above the spawner for its whole life.
    start.y += 7;
    Fire(C1, combatMachine, start, nullptr, {});
}

void MachineBulletSpawner::SpawnBulletC2(CombatMachine& combatMachine) {
    Fire(C2, combatMachine, BulletPoint(), nullptr, {});
}

void MachineBulletSpawner::SpawnBulletE1(CombatMachine& combatMachine) {
    // Called from the death check with the machine already marked dead, so there is no cost to
    // charge.
    Fire(E1, combatMachine, BulletPoint(), nullptr, {});
}

void MachineBulletSpawner::DestroyBullet(::HeroBullet& heroBullet) {
    BulletRecipe::DestroyBullet(heroBullet);
}

std::unique_ptr<engine::Component> MachineBulletSpawner::Clone() const {
    auto copy = std::make_unique<MachineBulletSpawner>();
    // Only the bullet template is carried over. The clocks are bound to the source and its
    // machine, so the copy has to make its own in Init.
    copy->HeroBullet = HeroBullet;
    return copy;
}

void MachineBulletSpawner::RemapReferences(const engine::ReferenceMap& map) {
    HeroBullet = map.Remap(HeroBullet);
}
