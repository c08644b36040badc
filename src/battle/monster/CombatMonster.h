#pragma once

#include "battle/monster/MonsterBaseInfo.h"
#include "battle/states/ActivityStateMachine.h"
#include "battle/states/MonsterStates.h"
#include "battle/stats/DamageType.h"
#include "core/pools/PooledUnits.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class IRandom;
class SpriteRenderer;
} // namespace engine

class CoinSpawner;
class CombatHero;
class CombatUnit;
class DeathWordsSpawner;
class FigureController;
class HealthBarController;
class IActivityState;
class ItemSpawner;
class MonsterAniController;
class MonsterBulletSpawner;
class MonsterRadar;
class MonsterSpawner;
class MoveToTransform;
class TombSpawner;
class WordsController;
class YellController;

// A pooled enemy unit. The pool initialises it for a monster id at every spawn (Init) and resets it at every
// return (ResetMonster); everything of one life (stats, state, target list, wall mark, health hooks) goes
// with the reset. A monster is dead from its death check until the pool hands it out again: it takes no
// further hit, and its death actions run once.
class CombatMonster final : public IPooledMonster {
public:
    CombatMonster();
    ~CombatMonster() override;

    // ---- the pool's calls ----
    void Init(int monsterId) override;
    void ResetMonster() override;

    // ---- the spawn point's calls, right after Init ----
    // Marches on TargetPosition (own x, the wall's y, 0).
    void SetNormalTarget();
    // Walks straight across: direction (-1, 0) from x >= 0, (1, 0) mirrored from x < 0.
    void SetWild();

    // A hero-side bullet's hit; combatHero is the firing hero (empty for a machine's bullet; a hero that has
    // left the field counts as none). Returns the hit points removed; a pooled or dead monster takes no hit
    // and returns 0.
    int TakeDamage(::DamageType damageType, int damage, engine::Handle<CombatHero> combatHero);

    // The actions of the two attack clocks.
    void RadarAttackHero();
    void RadarAttackGreatWall();

    // Installs the state and plays its animation; a pooled monster (no state machine) ignores it.
    void SetState(std::unique_ptr<IActivityState> state);
    // The same with the monster's own state of that kind, entered afresh (its entry work, as a new one would
    // do): no heap per change.
    void SetStateMove();
    void SetStateAttack();
    void SetStateAttackGreatWall();
    // The current state, or null while pooled.
    const IActivityState* CurrentState() const;

    // A stunning hit (stun time t != 0): the Dizziness state entered afresh, unless the monster is stunned
    // already or attacks the wall (a stun never extends a running one). Called before the hit's damage.
    void Stun(float dizTime);

    // One step of the march (the mover), run by the Move state.
    void MarchStep();

    // A full attack interval at `speed` on BulletSpawnerTimerTrigger, then `action` at every firing. The
    // clock of a life is made once (in the monster: no heap) and counts afresh at every later call.
    void NewAttackClock(float speed, void (CombatMonster::*action)());

    // A life is running: initialised, not yet dead or returned.
    bool IsAlive() const { return CombatUnit != nullptr && !_dead; }

    void PlayingUpdate() override;
    void PrefetchUpdate() const override;      // its own fields the update reads
    void PrefetchUpdateParts() const override; // the attack clock; for a march the object and the mover

private:
    // What a Playing frame reads comes first, on the component's first lines: most monsters of a wave stand
    // stunned or attacking, and their frame reads nothing else.
    bool _dead = false;

public:
    // ---- one life ----
    std::optional<::ActivityStateMachine> ActivityStateMachine; // in the monster; none while pooled

private:
    // The monster's own states, entered again at every change (the machine points at them), and the attack
    // clock's action.
    StateMonsterDiz _stateDiz{*this, UnitState{}};
    StateMonsterAttack _stateAttack{*this, UnitState{}};
    StateMonsterAttackGreatWall _stateAttackGreatWall{*this, UnitState{}};
    StateMonsterMove _stateMove{*this, UnitState{}};
    void (CombatMonster::*_attackClockAction)() = nullptr;

public:
    std::optional<::BulletSpawnerTimerTrigger>
        BulletSpawnerTimerTrigger; // the attack clock; none while pooled
    ::MonsterBaseInfo MonsterBaseInfo;
    std::unique_ptr<::CombatUnit> CombatUnit; // none while pooled
    engine::Vec3 TargetPosition{};
    engine::Handle<CombatHero> _murderCombatHero;

    // ---- parts bound by the template ----
    engine::Handle<::MonsterAniController> MonsterAniController;
    engine::Handle<::MoveToTransform> MoveToTransform;
    engine::Handle<::MonsterRadar> MonsterRadar;
    engine::Handle<::MonsterBulletSpawner> MonsterBulletSpawner;
    engine::Handle<::CoinSpawner> CoinSpawner;
    engine::Handle<::ItemSpawner> ItemSpawner;
    engine::Handle<::TombSpawner> TombSpawner;
    engine::Handle<::DeathWordsSpawner> DeathWordsSpawner;
    engine::Handle<::MonsterSpawner> MonsterSpawner; // its own spawn point, for the monsters it leaves
    engine::Handle<engine::SpriteRenderer> MonsterSprite;
    engine::Handle<engine::GameObject> IsChiefState;
    engine::Handle<engine::GameObject> IsBossState;
    engine::Handle<::HealthBarController> HealthBarController;
    engine::Handle<::FigureController> FigureController;
    engine::Handle<::WordsController> WordsController;
    engine::Handle<::YellController> YellController;

    // The object's own generator for every drop draw, made with the object and kept across reuses.
    engine::IRandom& Random() { return *_random; }
    // Tests: a scripted or seeded generator.
    void SetRandom(std::unique_ptr<engine::IRandom> random);

    // The coin chance 20 x I^0.6 in 100 for a normal wave interval of I seconds.
    static double CoinChance(float interval);

    std::string TypeName() const override { return "CombatMonster"; }
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    // Leaving the "Map" area while alive: removed without drops or experience.
    void OnTriggerExit(engine::Collider& other) override;

private:
    void DeathCheck(engine::Handle<CombatHero> combatHero);
    void DeathActions(CombatHero* killer);
    void DropItems(engine::Vec3 place);
    void RewardKiller(CombatHero* killer);
    void DropCoin();
    void ApplyLook();
    void SetUnitState(IActivityState& state);
    void FireAttackClock();

    std::unique_ptr<engine::IRandom> _random;
    std::vector<engine::Subscription> _healthHooks; // on this life's Health
};
