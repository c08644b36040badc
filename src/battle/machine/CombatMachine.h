#pragma once

#include "battle/states/MachineStates.h"
#include "battle/stats/DamageType.h"
#include "core/gamemode/IGameModeComponent.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "profile/cards/MachineBaseInfo.h"

#include <memory>
#include <optional>

namespace engine {
class IRandom;
class SpriteRenderer;
} // namespace engine

class ActivityStateMachine;
class CombatUnit;
class DragableUnit;
class FigureController;
class HealthBarController;
class IActivityState;
class MachineAnimController;
class MachineBulletSpawner;
class MachineRadar;
class MachineSkillHandler;
class SkillController;
class ToBeMonsterTargetUnit;

// A siege weapon, trap or obstacle in a cell of the placement grid: its own stats from the machine table, a
// range circle, and by its class a radar attack, a timed shot, a skill button or a blast when destroyed.
// It dies once: from its death check on it takes no hit, cost, clock tick or skill click.
class CombatMachine final : public IGameModeComponent {
public:
    CombatMachine();
    ~CombatMachine() override;

    // Right after the placement spawner made it (see the steps in the .cpp).
    void Init(int machineId);
    // A monster bullet's hit (never for traps).
    void TakeDamage(::DamageType damageType, int damage);
    // The machine's own attack costs; a negative value is that percent of the maximum.
    void TakeDamageBySelf(int damage);
    // Installs the state and plays its animation.
    void SetState(std::unique_ptr<IActivityState> state);
    // The same with the machine's own state of that kind, entered afresh: no heap per change.
    void SetStateIdle();
    void SetStateAttack();
    // The attack clock's action: JianTa A2, DiCi A0, XianKeng A1 at the earliest listed monster.
    void RadarAttack();
    // The skill button's click: DiLei B2, LianNu B1, GunMu a series of five logs; nothing outside Playing.
    void SkillAttack();
    bool IsDead() const { return _dead; }

    void PlayingUpdate() override;

    ::MachineBaseInfo MachineBaseInfo{0, "", 0, 0, CombatMachineClass::LaJi, false, 0, false};
    std::unique_ptr<::CombatUnit> CombatUnit;                     // made at Init
    std::unique_ptr<::ActivityStateMachine> ActivityStateMachine; // made at Init
    std::optional<::BulletSpawnerTimerTrigger>
        BulletSpawnerTimerTrigger; // the radar attack clock, in the machine
    bool IsInstalled = false;      // can no longer be dragged

    // ---- parts bound by the template ----
    engine::Handle<engine::SpriteRenderer> MachineSprite;
    engine::Handle<engine::GameObject> IsPlayerSpawn; // marker shown until installed
    engine::Handle<::MachineAnimController> MachineAnimController;
    engine::Handle<::MachineRadar> MachineRadar;
    engine::Handle<::MachineSkillHandler> MachineSkillHandler;
    engine::Handle<::MachineBulletSpawner> MachineBulletSpawner;
    engine::Handle<::ToBeMonsterTargetUnit> ToBeMonsterTargetUnit;
    engine::Handle<::DragableUnit> DragableUnit;
    engine::Handle<::HealthBarController> HealthBarController;
    engine::Handle<::FigureController> FigureController;
    engine::Handle<::SkillController> SkillController;

    // Raised once, at the machine's death (the registry unregisters and destroys it, freeing its cell).
    engine::Event<CombatMachine&> OnDie;

    // The generator for the machine's unit (tests: a seeded one).
    void SetRandom(std::unique_ptr<engine::IRandom> random);

    std::string TypeName() const override { return "CombatMachine"; }
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // Init's steps, in order.
    void InitParts();
    void ApplySprite();
    void BindUnitHooks();
    void BindSkillButton();

    // True when the machine died at this check.
    bool DeathCheck();
    void SetUnitState(IActivityState& state);

    std::unique_ptr<engine::IRandom> _random;
    engine::Subscription _onRemoveList; // MonsterManager.OnRemoveList, for the machine's life
    bool _dead = false;
    // The machine's own states, entered again at every change (the state machine points at them).
    StateMachineIdle _stateIdle{*this, UnitState{}};
    StateMachineAttack _stateAttack{*this, UnitState{}};
};
