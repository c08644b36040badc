/*
 * Runs one hero on the battle field. Init ties the unit to its run hero, the shared stats, its
 * companions and the events, and has to come first; PlayingUpdate then drives the state, the
 * cooldown, the skills and the passives. A separate attack clock calls RadarAttack, which picks a
 * target and a bullet kind by hero class. A skill pays energy, hides its button and waits for the
 * cooldown event to show it again. Damage goes into the shared stats and then through DeathTest,
 * which raises OnDie.
 */
#include "battle/hero/CombatHero.h"

#include "battle/hero/HeroAnimController.h"
#include "battle/hero/HeroBulletSpawner.h"
#include "battle/hero/HeroCooldownHandler.h"
#include "battle/hero/HeroRadar.h"
#include "battle/hero/HeroSkillHandler.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/states/ActivityStateMachine.h"
#include "battle/states/HeroStates.h"
#include "battle/stats/CombatUnit.h"
#include "battle/wand/DragableUnit.h"
#include "battle/wand/PlayerSpawner.h"
#include "battle/widgets/FigureController.h"
#include "battle/widgets/HealthBarController.h"
#include "battle/widgets/SkillController.h"
#include "battle/widgets/WordsController.h"
#include "core/assets/IResource.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "profile/world/World.h"
#include "run/resources/EnergyBarManager.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>

CombatHero::CombatHero() = default;
// Only the part handles are carried over. The run hero, stats, state machine, subscriptions and
// attack clock are left out, so a copy needs its own Init.
CombatHero::CombatHero(const CombatHero& other)
    : IGameModeComponent(other), HeroSprite(other.HeroSprite), HeroAnimController(other.HeroAnimController),
      HeroRadar(other.HeroRadar), SelfCollider(other.SelfCollider),
      HeroCooldownHandler(other.HeroCooldownHandler), HeroSkillHandler(other.HeroSkillHandler),
      HeroBulletSpawner(other.HeroBulletSpawner), ToBeMonsterTargetUnit(other.ToBeMonsterTargetUnit),
      DragableUnit(other.DragableUnit), HealthBarController(other.HealthBarController),
      FigureController(other.FigureController), WordsController(other.WordsController),
      SkillController(other.SkillController) {}
CombatHero::~CombatHero() = default;

std::unique_ptr<engine::Component> CombatHero::Clone() const {
    return CloneAs(*this);
}

// A part added to the copy constructor needs a line here too, or the copy keeps the handle it took
// from its source.
void CombatHero::RemapReferences(const engine::ReferenceMap& map) {
    HeroSprite = map.Remap(HeroSprite);
    HeroAnimController = map.Remap(HeroAnimController);
    HeroRadar = map.Remap(HeroRadar);
    SelfCollider = map.Remap(SelfCollider);
    HeroCooldownHandler = map.Remap(HeroCooldownHandler);
    HeroSkillHandler = map.Remap(HeroSkillHandler);
    HeroBulletSpawner = map.Remap(HeroBulletSpawner);
    ToBeMonsterTargetUnit = map.Remap(ToBeMonsterTargetUnit);
    DragableUnit = map.Remap(DragableUnit);
    HealthBarController = map.Remap(HealthBarController);
    FigureController = map.Remap(FigureController);
    WordsController = map.Remap(WordsController);
    SkillController = map.Remap(SkillController);
}

namespace {
// For the parts Init cannot go on without: an unbound one throws with the object's and the part's
// name. Optional parts, such as the health bar, are tested with Get() instead.
template <class T> T& Part(const engine::Handle<T>& handle, const CombatHero& hero, const char* name) {
    if (T* part = handle.Get())
        return *part;
    throw std::logic_error("CombatHero on '" + hero.Owner().Name() + "': the part " + name + " is not bound");
}
} // namespace

// The order matters: HeroBaseInfo() finds the hero through _heroId, the radar radius comes from
// CombatUnit, and SetStateIdle needs both the state machine and an initialised animation
// controller. Many members bear the name of their type, so a leading :: marks the type.
void CombatHero::Init(StageHero& stageHero) {
    // 1. The game-mode loop.
    Game::RegGameMode(*this);
    // 2. The run hero (read live through its id), its shared stats, a new state machine.
    _heroId = stageHero.HeroId();
    CombatUnit = stageHero.CombatUnit;
    if (!CombatUnit)
        throw std::logic_error("CombatHero: the run hero " + engine::FormatInt(_heroId) + " has no stats");
    _activityStateMachine = std::make_shared<::ActivityStateMachine>();
    // 3. The battle picture.
    Part(HeroSprite, *this, "HeroSprite")
        .SetSprite(Game::Resource().GetCombatHumanImage(HeroBaseInfo().CombatSpriteId));
    // 4. - 7. The companions.
    Part(HeroAnimController, *this, "HeroAnimController").Init();
    ::HeroRadar& radar = Part(HeroRadar, *this, "HeroRadar");
    radar.Init(*this);
    radar.SetHeroRadar(CombatUnit->RadarRadius.FinalRR());
    Part(HeroCooldownHandler, *this, "HeroCooldownHandler").Init(*this);
    Part(HeroSkillHandler, *this, "HeroSkillHandler").Init(*this);
    Part(HeroBulletSpawner, *this, "HeroBulletSpawner").Init(*this);
    // 8. An opaque green health bar.
    if (::HealthBarController* bar = HealthBarController.Get())
        bar->SetColor(false);
    // 9. Idle (no attack clock).
    SetStateIdle();
    // 10. - 14. The listeners.
    _subscriptions.clear();
    BindHealthListeners();
    BindBattleListeners();
}

// The listeners on the run-long Health act only while this unit lives.
void CombatHero::BindHealthListeners() {
    engine::Handle<CombatHero> self(*this);
    ::Health& health = CombatUnit->Health;
    // The widget is looked up at each event, so one that has gone is skipped while the other
    // listeners still react.
    _subscriptions.push_back(health.OnHealthChanged.Subscribe(Life(), [self](float ratio) {
        if (::HealthBarController* bar = self->HealthBarController.Get())
            bar->UpdateHealth(ratio);
    }));
    _subscriptions.push_back(health.OnTakeDamage.Subscribe(Life(), [self](::DamageType type, int amount) {
        if (::FigureController* figures = self->FigureController.Get())
            figures->GenerateFigurePrefabByTakeDamage(type, amount);
    }));
    _subscriptions.push_back(health.OnRestoreHP.Subscribe(Life(), [self](int amount) {
        if (::FigureController* figures = self->FigureController.Get())
            figures->GenerateFigurePrefabByRestoreHP(amount);
    }));
}

// Runs after Init has passed the cooldown handler through Part(), which is why that handle is
// dereferenced below without a test.
void CombatHero::BindBattleListeners() {
    engine::Handle<CombatHero> self(*this);
    // 11. The skill button, its click handler once.
    SetSkillButton();
    if (::SkillController* controller = SkillController.Get())
        if (engine::Button* button = controller->SkillButton.Get())
            button->AddListener([self] {
                // AddListener is given no Life(), so this test is what keeps a click from reaching
                // a hero that has gone.
                if (CombatHero* hero = self.Get())
                    hero->SkillAttack();
            });
    // 12. The cost shown follows the run hero's cost.
    Game::RegEvent(GameEvents::Stage_StageHeroConsumeEnergy_Updat, Life(),
                   [self](const AOT::Utls::ObjectBag&) {
                       if (CombatHero* hero = self.Get())
                           hero->SetSkillButton();
                   });
    // 13. The end of the cooldown.
    _subscriptions.push_back(HeroCooldownHandler->CooldownFinished.Subscribe(Life(), [self] {
        if (CombatHero* hero = self.Get())
            hero->OnCooldownFinished();
    }));
    // 14. A monster that leaves the field leaves the radar.
    _subscriptions.push_back(
        Game::World().Stage().MonsterManager.OnRemoveList.Subscribe(Life(), [self](CombatMonster& monster) {
            if (CombatHero* hero = self.Get())
                if (::HeroRadar* r = hero->HeroRadar.Get())
                    r->RadarRemove(monster);
        }));
}

void CombatHero::PlayingUpdate() {
    // Init registers the hero with the loop before it makes the state machine, so a null machine
    // means the set-up has not got that far.
    if (!_activityStateMachine)
        return;
    _activityStateMachine->StateUpdate();
    if (::HeroCooldownHandler* cooldown = HeroCooldownHandler.Get())
        cooldown->PlayingUpdate();
    if (::HeroSkillHandler* skills = HeroSkillHandler.Get())
        skills->PlayingUpdate();
    // Comes last because a passive may end the hero, and no later step should then work on it.
    EqAttack();
}

void CombatHero::SetState(std::unique_ptr<IActivityState> state) {
    if (!state || !_activityStateMachine)
        return;
    // Read before the move, as state is null afterwards and the animation still needs the type.
    const CombatUnitState type = state->Type();
    _activityStateMachine->SetState(std::move(state));
    if (::HeroAnimController* anim = HeroAnimController.Get())
        anim->UpdateAnim(type);
}

// Takes a state the hero keeps as a member and lends it by reference, whereas SetState hands
// ownership to the machine. In both, the animation follows the new type.
void CombatHero::SetUnitState(IActivityState& state) {
    if (!_activityStateMachine)
        return;
    _activityStateMachine->SetState(state);
    if (::HeroAnimController* anim = HeroAnimController.Get())
        anim->UpdateAnim(state.Type());
}

void CombatHero::SetStateIdle() {
    // Enter() comes before the hand-over, so the machine receives the reused state already
    // entered.
    _stateIdle.Enter();
    SetUnitState(_stateIdle);
}

void CombatHero::SetStateAttack() {
    _stateAttack.Enter();
    SetUnitState(_stateAttack);
}

// Aiming depends on the class: one fires without a target, two take a random one, the others use
// GetTarget(). Where a target is needed and none is found, nothing is fired.
void CombatHero::RadarAttack() {
    ::HeroRadar* radar = HeroRadar.Get();
    ::HeroBulletSpawner* spawner = HeroBulletSpawner.Get();
    if (!radar || !spawner)
        return;
    using C = CombatHeroClass;
    const C heroClass = HeroBaseInfo().CombatHeroClass;
    // Handled before the target lookup, so this class fires even when the radar has no target.
    if (heroClass == C::GongJiang) {
        spawner->SpawnBulletA4(*this);
        return;
    }
    CombatMonster* target =
        heroClass == C::TongShuai || heroClass == C::TianShi ? radar->GetTargetRandom() : radar->GetTarget();
    if (!target)
        return;
    switch (heroClass) {
    case C::ShangGu:
    case C::MeiRen:
    case C::ShenYi:
    case C::SheShou:
        spawner->SpawnBulletA2(*this, *target);
        break;
    case C::ZhanShi:
    case C::SiShi:
    case C::FeiJiang:
        spawner->SpawnBulletA1(*this, *target);
        break;
    case C::FaShi:
    case C::MouShi:
        spawner->SpawnBulletA6(*this, *target);
        break;
    case C::JunShi:
        spawner->SpawnBulletA7(*this, *target);
        break;
    case C::NuShou:
        spawner->SpawnBulletA9(*this, *target);
        break;
    case C::TongShuai:
        spawner->SpawnBulletA10(*this, *target);
        break;
    case C::TianShi:
        spawner->SpawnBulletA11(*this, *target);
        break;
    case C::DuDu:
        spawner->SpawnBulletA12(*this, *target);
        break;
    case C::DaDun:
        // The target only decides whether to fire here; the spawner is not told which monster it
        // was.
        spawner->SpawnBulletA3(*this);
        break;
    case C::DaDao:
        // The overload with a target, unlike the A4 call for GongJiang above.
        spawner->SpawnBulletA4(*this, *target);
        break;
    case C::ChangQiang:
        // Passed as a pointer, though it cannot be null after the test above.
        spawner->SpawnBulletA13(*this, target);
        break;
    // A class without a case fires nothing, so a new one has to be added to this switch.
    default:
        break;
    }
}

// The cooldown is tested before any energy is taken, so a call during it costs nothing.
void CombatHero::SkillAttack() {
    if (_isSkillOnCooldown)
        return;
    // A refused payment shows the tip and leaves the flag and the button as they were, so the
    // skill can be tried again.
    if (!Game::EnergyBarManager().ConsumeEnergy(HeroBaseInfo().ConsumeEnergy)) {
        Game::SendEvent(GameEvents::showTips, 38);
        return;
    }
    if (::HeroSkillHandler* skills = HeroSkillHandler.Get())
        skills->SkillAttack();
    // Set, and the button hidden, before StartCooldown(): should the cooldown finish within that
    // call, OnCooldownFinished still has the last word and the skill does not stay locked.
    _isSkillOnCooldown = true;
    if (::SkillController* controller = SkillController.Get())
        if (engine::Button* button = controller->SkillButton.Get())
            button->Owner().SetActive(false);
    if (::HeroCooldownHandler* cooldown = HeroCooldownHandler.Get())
        cooldown->StartCooldown();
}

void CombatHero::OnCooldownFinished() {
    _isSkillOnCooldown = false;
    if (::SkillController* controller = SkillController.Get())
        if (engine::Button* button = controller->SkillButton.Get())
            button->Owner().SetActive(true);
}

void CombatHero::SetSkillButton() {
    ::SkillController* controller = SkillController.Get();
    if (!controller)
        return;
    // Read only once there is a controller to fill, since HeroBaseInfo() throws when the roster
    // lacks the hero.
    const ::HeroBaseInfo& info = HeroBaseInfo();
    if (engine::Image* image = controller->SkillImage.Get())
        image->SetSprite(Game::Resource().GetHeroSkillIconImage(info.CombatHeroClass));
    controller->SetConsumeEnegry(info.ConsumeEnergy);
}

void CombatHero::EqAttack() {
    StageHero* stageHero = GetStageHero();
    ::HeroBulletSpawner* spawner = HeroBulletSpawner.Get();
    if (!stageHero || !spawner)
        return;
    // The passives held (an id held twice counts once), by their place in kPassiveIds: their clocks advance
    // in that order.
    std::uint32_t held = 0;
    // Ids that are no passive give a negative index and are passed over. Indices 0, 3 and 3 again
    // leave held at binary 1001. The index has to stay below 32 to fit the mask.
    for (const Equipment& e : stageHero->GetEqList())
        if (const int index = HeroBulletSpawner::PassiveIndexOf(e.EqId); index >= 0)
            held |= 1u << index;
    // Read once, so the clocks advanced in this call get the same time.
    const float dt = timers_detail::ScaledFrameTime();
    // Each round takes the lowest set bit and then clears it: binary 1010 visits index 1, becomes
    // 1000, visits index 3 and ends at 0. The clock of a passive not held is not advanced here.
    for (; held != 0; held &= held - 1) {
        ::BulletSpawnerTimerTrigger* clock = spawner->PassiveClockAt(std::countr_zero(held));
        // spawner is a plain pointer taken before the loop. Once its handle has gone empty, it
        // must not be asked for the next clock.
        if (clock && clock->RepeatUpdate(dt) && !HeroBulletSpawner.Get())
            return; // the passive ended the hero
    }
}

void CombatHero::TakeDamage(::DamageType damageType, int damage) {
    if (_isDead || !CombatUnit)
        return;
    CombatUnit->TakeDamage(damageType, damage);
    DeathTest();
}

// A cost the hero pays itself can be fatal too, hence the same DeathTest() as after a hit.
void CombatHero::TakeDamageBySelf(int damage) {
    if (_isDead || !CombatUnit)
        return;
    CombatUnit->TakeDamageBySelf(damage);
    DeathTest();
}

// Healing does not clear _isDead, so HP restored after death does not revive the unit.
void CombatHero::RestoreHP(int value) {
    if (CombatUnit)
        CombatUnit->AddHp(value);
}

void CombatHero::ShowWords() {
    StageHero* stageHero = GetStageHero();
    ::WordsController* words = WordsController.Get();
    // An empty list is turned away before the draw, as it has no valid index. With three lines the
    // draw has to give 0, 1 or 2.
    if (!stageHero || !words || stageHero->HeroBaseInfo.Words.empty())
        return;
    const std::vector<std::string>& lines = stageHero->HeroBaseInfo.Words;
    std::unique_ptr<engine::IRandom> random = Game::PlayerSpawner().ForkRandom();
    words->ShowWords(lines[static_cast<std::size_t>(random->Next(static_cast<int>(lines.size())))]);
}

// Looked up by id at each call instead of kept as a pointer. Null when there is no world or no
// stage, so callers have to test the result.
StageHero* CombatHero::GetStageHero() const {
    ::World* world = Game::TryWorld();
    if (!world || !world->HasStage())
        return nullptr;
    return world->Stage().StageHeroManager.GetStageHero(_heroId);
}

// For callers that cannot do without the data: a missing hero throws here, while EqAttack and
// ShowWords use GetStageHero() and return quietly.
const ::HeroBaseInfo& CombatHero::HeroBaseInfo() const {
    if (StageHero* stageHero = GetStageHero())
        return stageHero->HeroBaseInfo;
    throw std::logic_error("CombatHero: the roster has no hero " + engine::FormatInt(_heroId));
}

// Calling it again replaces the earlier clock with one of the new speed.
void CombatHero::NewBulletSpawnerTimerTrigger(float speed) {
    // The clock goes with the hero: it calls only this hero, and not once it is being destroyed.
    _bulletSpawnerTimerTrigger.emplace(speed, [this] {
        if (!Owner().IsDestroyed())
            RadarAttack();
    });
}

void CombatHero::DeathTest() {
    // Exactly 0 HP counts as dead; 1 HP is still alive.
    if (CombatUnit->Health.HP() > 0)
        return;
    // Once: a dead hero takes no further hits or costs.
    _isDead = true;
    // The flag is already set, so damage dealt from within the calls below stops at the _isDead
    // test and does not raise OnDie again.
    if (::ToBeMonsterTargetUnit* target = ToBeMonsterTargetUnit.Get())
        target->RemoveTargetList();
    // Raised last, so no member is used here after the listeners have run, whatever they do with
    // the hero.
    OnDie.Raise(*this);
}
