#pragma once

#include "battle/states/HeroStates.h"
#include "battle/stats/DamageType.h"
#include "core/gamemode/IGameModeComponent.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Animator;
class CircleCollider;
class IRandom;
class SpriteRenderer;
} // namespace engine

class ActivityStateMachine;
class CombatUnit;
class DragableUnit;
class FigureController;
class HealthBarController;
class HeroAnimController;
class HeroBaseInfo;
class HeroBulletSpawner;
class HeroCooldownHandler;
class HeroRadar;
class HeroSkillHandler;
class IActivityState;
class SkillController;
class StageHero;
class ToBeMonsterTargetUnit;
class WordsController;

// A hero standing on the battlefield, made from a run hero when its card's drag begins. It acts only in
// Playing frames: its state advances the attack clock, then the skill cooldown, the skill's ticks and the
// equipment passives. It finds targets with its HeroRadar, casts its skill from its button for energy, takes
// monster hits and dies once at 0 hit points. The run hero and its base record are read live through the
// hero's id; the CombatUnit is shared with the run hero, so its Health outlives the unit.
class CombatHero final : public IGameModeComponent {
public:
    CombatHero();
    CombatHero(const CombatHero& other);
    ~CombatHero() override;

    // The 14 steps of initialisation, in order; once, right after the unit is made.
    void Init(StageHero& stageHero);

    void PlayingUpdate() override;

    // Installs the state in the state machine and plays its animation.
    void SetState(std::unique_ptr<IActivityState> state);
    // The same with the hero's own state of that kind, entered afresh (its entry work, as a new one would
    // do): no heap per change.
    void SetStateIdle();
    void SetStateAttack();
    // The attack clock's action: the class's normal attack at its target choice.
    void RadarAttack();
    // The skill button's click: energy, then the class's skill and the cooldown; tip 38 without energy.
    void SkillAttack();
    void OnCooldownFinished();
    void SetSkillCooldownFalse() { _isSkillOnCooldown = false; }
    // The class's skill icon and the current energy cost.
    void SetSkillButton();
    // Advances the passive clocks of the items held.
    void EqAttack();
    // A monster bullet's hit with the hero's defences; the death test follows.
    void TakeDamage(::DamageType damageType, int damage);
    // A cost of the hero's own skill (negative: percent of the maximum); the death test follows.
    void TakeDamageBySelf(int damage);
    void RestoreHP(int value);
    // One of the hero's lines in its speech bubble, drawn with a new generator; nothing without lines.
    void ShowWords();

    // The run hero's id; the run hero and its base record are looked up live.
    int HeroId() const { return _heroId; }
    // The run hero of this unit; null once the roster no longer has it.
    StageHero* GetStageHero() const;
    // The run hero's base record (class, energy cost, cooldown, pictures, lines).
    const ::HeroBaseInfo& HeroBaseInfo() const;
    ::ActivityStateMachine& ActivityStateMachine() const { return *_activityStateMachine; }
    bool IsSkillOnCooldown() const { return _isSkillOnCooldown; }
    // True once the hero has died (it takes no further hits or costs).
    bool IsDead() const { return _isDead; }

    // The attack clock; none while idle. Made and dropped by the hero's states; it lies in the hero (no heap)
    // and fires RadarAttack.
    ::BulletSpawnerTimerTrigger* BulletSpawnerTimerTrigger() {
        return _bulletSpawnerTimerTrigger ? &*_bulletSpawnerTimerTrigger : nullptr;
    }
    // A new clock at `speed` (the one running goes).
    void NewBulletSpawnerTimerTrigger(float speed);
    void DropBulletSpawnerTimerTrigger() { _bulletSpawnerTimerTrigger.reset(); }

    // The run hero's stats, shared with it (its Health outlives the unit).
    std::shared_ptr<::CombatUnit> CombatUnit;

    // Raised at the first hit or cost that leaves 0 hit points.
    engine::Event<CombatHero&> OnDie;

    // The parts of the unit's tree, bound by the template.
    engine::Handle<engine::SpriteRenderer> HeroSprite;
    engine::Handle<::HeroAnimController> HeroAnimController;
    engine::Handle<::HeroRadar> HeroRadar;
    engine::Handle<engine::CircleCollider> SelfCollider;
    engine::Handle<::HeroCooldownHandler> HeroCooldownHandler;
    engine::Handle<::HeroSkillHandler> HeroSkillHandler;
    engine::Handle<::HeroBulletSpawner> HeroBulletSpawner;
    engine::Handle<::ToBeMonsterTargetUnit> ToBeMonsterTargetUnit;
    engine::Handle<::DragableUnit> DragableUnit;
    engine::Handle<::HealthBarController> HealthBarController;
    engine::Handle<::FigureController> FigureController;
    engine::Handle<::WordsController> WordsController;
    engine::Handle<::SkillController> SkillController;

    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    std::string TypeName() const override { return "CombatHero"; }

private:
    // Init's listeners: on the run hero's Health, then the skill button, the run's events and the radar.
    void BindHealthListeners();
    void BindBattleListeners();
    void DeathTest();
    void SetUnitState(IActivityState& state);

    int _heroId = 0;
    std::shared_ptr<::ActivityStateMachine> _activityStateMachine; // made by Init
    std::optional<::BulletSpawnerTimerTrigger> _bulletSpawnerTimerTrigger;
    bool _isSkillOnCooldown = false;
    bool _isDead = false;
    std::vector<engine::Subscription> _subscriptions; // the Health listeners and the monster registry's
    // The hero's own states, entered again at every change (the machine points at them).
    StateHeroIdle _stateIdle{*this, UnitState{}};
    StateHeroAttack _stateAttack{*this, UnitState{}};
};
