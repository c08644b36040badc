/*
 * Runs a reusable monster through one life at a time. Init builds its stats, state machine and
 * health hooks from a data row and enters it in the run's list; PlayingUpdate then drives the
 * current state, which marches, attacks or sits out a stun. Damage leads to DeathCheck, which pays
 * out drops and rewards before taking the monster off the list, while leaving the map takes it off
 * without any. Both set the shared _dead flag first, which stops further updates. ResetMonster
 * strips the object for its next Init.
 */
#include "battle/monster/CombatMonster.h"

#include "battle/bullet/MoveToTransform.h"
#include "battle/field/FieldRandom.h"
#include "battle/field/IFieldRun.h"
#include "battle/hero/CombatHero.h"
#include "battle/monster/MonsterAniController.h"
#include "battle/monster/MonsterRadar.h"
#include "battle/monster/ToBeMonsterTargetUnit.h"
#include "battle/monsterbullet/MonsterBulletSpawner.h"
#include "battle/pickups/PickupSpawners.h"
#include "battle/states/ActivityStateMachine.h"
#include "battle/states/MonsterStates.h"
#include "battle/stats/CombatUnit.h"
#include "battle/templates/BoundParts.h"
#include "battle/wall/GreatWall.h"
#include "battle/wave/MonsterSpawner.h"
#include "battle/wave/StageHandler.h"
#include "battle/widgets/FigureController.h"
#include "battle/widgets/HealthBarController.h"
#include "battle/widgets/WordsController.h"
#include "battle/widgets/YellController.h"
#include "core/assets/AudioManager.h"
#include "core/assets/IResource.h"
#include "core/data/DataTable.h"
#include "core/data/DesignRecords.h"
#include "core/game/Game.h"
#include "core/pools/TransParManager.h"
#include "core/timers/TimerTriggers.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/trigger2d/Collider.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

// The picture a reset monster wears until ApplyLook gives it the one of its new row.
constexpr int kPooledImageId = 1001;

// One death action; a failure is logged and the next action runs.
template <class F> void Guarded(const char* what, F&& action) {
    // Catches everything, whatever its type: an exception that got past here would skip the
    // remaining drops and also the removal from the run's list at the end of DeathCheck.
    try {
        action();
    } catch (...) {
        engine::Log::Exception(std::string("CombatMonster death action ") + what, std::current_exception());
    }
}

// A part the death actions need; a template without it fails that action with its name.
template <class T> T& Required(const engine::Handle<T>& part, const char* name) {
    // Throws instead of returning null, so call it inside Guarded, where the throw ends only the
    // one action and the log names the part.
    T* found = part.Get();
    if (!found)
        throw std::logic_error(std::string("the monster has no ") + name);
    return *found;
}

} // namespace

CombatMonster::CombatMonster() = default;
CombatMonster::~CombatMonster() = default;

void CombatMonster::SetRandom(std::unique_ptr<engine::IRandom> random) {
    _random = std::move(random);
}

double CombatMonster::CoinChance(float interval) {
    // A percentage, compared with a draw from 0 to 99. An interval of 1 gives 20; an interval of
    // 10 gives 20 x 3.98, about 79.6. The exponent below 1 makes the chance grow more slowly than
    // the interval, and from roughly 14.4 upward every draw passes.
    return 20.0 * std::pow(static_cast<double>(interval), 0.6);
}

void CombatMonster::Init(int monsterId) {
    // 1. The row, the unit and a new state machine.
    const MonsterData* row = Game::DataTable().GetMonsterData(monsterId);
    // Tested before any member is touched, so an unknown id leaves the monster as it was.
    if (!row)
        throw std::out_of_range("CombatMonster.Init: no monster " + engine::FormatInt(monsterId));
    // Made only when absent: a generator given through SetRandom stays in use for this life and
    // later ones, as ResetMonster does not drop it.
    if (!_random)
        _random = NewFieldRandom();
    _dead = false;
    // The hooks of the previous life go before the unit whose Health they were subscribed to is
    // replaced below.
    _healthHooks.clear();
    MonsterBaseInfo = MonsterBaseInfo::From(*row);
    CombatUnit = std::make_unique<::CombatUnit>(row->ToCombatUnitData(), *_random);
    ActivityStateMachine.emplace();
    BulletSpawnerTimerTrigger.reset();
    _murderCombatHero.Reset();

    // 2. Animation, 3. mover, 4. radar (its world radius before the size below), 5. bullets' parent.
    if (::MonsterAniController* animation = MonsterAniController.Get())
        animation->Init(MonsterBaseInfo.MoveSpeed);
    if (::MoveToTransform* mover = MoveToTransform.Get())
        mover->SetMoveSpeed(MonsterBaseInfo.MoveSpeed);
    if (::MonsterRadar* radar = MonsterRadar.Get()) {
        radar->SetCombatMonster(*this);
        radar->InitMonsterRadar(CombatUnit->RadarRadius.FinalRR());
    }
    if (::MonsterBulletSpawner* bullets = MonsterBulletSpawner.Get())
        bullets->_parentTransform = Game::TransParManager().MonsterBulletTransPar;

    // 6.-8. Picture, size, stealth.
    ApplyLook();

    // 9. Marching.
    SetStateMove();

    // 10.-11. Health bar and figures follow this life's Health.
    if (::HealthBarController* bar = HealthBarController.Get()) {
        bar->SetColor(true);
        bar->ResetHealthBarSlider();
    }
    // The handlers capture handles to the bar and the figures, not the monster, and look them up
    // at each event, so a part that has gone is skipped. The subscriptions are kept in
    // _healthHooks, which the next Init or ResetMonster clears.
    const engine::Lifetime life = Life();
    engine::Handle<::HealthBarController> bar = HealthBarController;
    engine::Handle<::FigureController> figures = FigureController;
    _healthHooks.push_back(CombatUnit->Health.OnHealthChanged.Subscribe(life, [bar](float ratio) {
        if (::HealthBarController* b = bar.Get())
            b->UpdateHealth(ratio);
    }));
    _healthHooks.push_back(
        CombatUnit->Health.OnTakeDamage.Subscribe(life, [figures](::DamageType type, int value) {
            if (::FigureController* f = figures.Get())
                f->GenerateFigurePrefabByTakeDamage(type, value);
        }));
    _healthHooks.push_back(CombatUnit->Health.OnRestoreHP.Subscribe(life, [figures](int value) {
        if (::FigureController* f = figures.Get())
            f->GenerateFigurePrefabByRestoreHP(value);
    }));

    // 12. The march's aim, 13. the run's registry (a boss is announced there).
    const engine::Vec3 position = Owner().GetTransform().Position();
    // Own x with the wall's y makes the march a straight line: a monster at (3, 8) facing a wall
    // at y -5 aims at (3, -5). The object must therefore stand at its start point before Init is
    // called.
    TargetPosition = {position.x, Game::GreatWall().Owner().GetTransform().Position().y, 0};
    // Comes last, so the run gets a monster whose unit, state, hooks and aim are all in place.
    Game::StageHandler().Run().AddMonsterList(*this);
}

void CombatMonster::ApplyLook() {
    if (engine::SpriteRenderer* sprite = MonsterSprite.Get()) {
        sprite->SetSprite(Game::Resource().GetCombatHumanImage(MonsterBaseInfo.ImageId));
        engine::Color color = sprite->GetColor();
        // Only the alpha is changed; the sprite's other colour channels stay as they were.
        color.a = MonsterBaseInfo.IsYinShen ? 0.5f : 1.0f;
        sprite->SetColor(color);
    }
    engine::Transform& transform = Owner().GetTransform();
    engine::Vec3 scale = transform.LocalScale();
    // The scale is set outright, not multiplied, so a size left from an earlier life cannot build
    // up. The chief test follows the boss test and wins: a row with both flags ends at 1.5, with
    // the boss marker shown.
    scale.x = scale.y = 1;
    if (MonsterBaseInfo.IsBoss) {
        scale.x = scale.y = 2;
        if (engine::GameObject* marker = IsBossState.Get())
            marker->SetActive(true);
    }
    if (MonsterBaseInfo.IsChief)
        scale.x = scale.y = 1.5f;
    transform.SetLocalScale(scale);
}

// Undoes Init and ApplyLook. Afterwards there is no unit and no state machine, so the state
// setters change nothing and PlayingUpdate does nothing until the next Init. Code that reads
// CombatUnit unchecked, such as DeathCheck, must not run in between.
void CombatMonster::ResetMonster() {
    _healthHooks.clear();
    CombatUnit.reset();
    ActivityStateMachine.reset();
    BulletSpawnerTimerTrigger.reset();
    _murderCombatHero.Reset();
    if (::MonsterRadar* radar = MonsterRadar.Get())
        radar->InitSetRadar();
    if (engine::SpriteRenderer* sprite = MonsterSprite.Get()) {
        sprite->SetSprite(Game::Resource().GetCombatHumanImage(kPooledImageId));
        engine::Color color = sprite->GetColor();
        color.a = 1;
        sprite->SetColor(color);
        // SetWild may have mirrored the sprite and ApplyLook does not touch the flip, so without
        // this line the next life could start mirrored.
        sprite->SetFlipX(false);
    }
    engine::Transform& transform = Owner().GetTransform();
    engine::Vec3 scale = transform.LocalScale();
    scale.x = scale.y = 1;
    transform.SetLocalScale(scale);
    if (engine::GameObject* marker = IsBossState.Get())
        marker->SetActive(false);
    if (::YellController* yell = YellController.Get())
        yell->Hide();
    if (::WordsController* words = WordsController.Get())
        words->OnAnimationEnd();
}

void CombatMonster::SetNormalTarget() {
    if (::MoveToTransform* mover = MoveToTransform.Get())
        mover->SetMoveToPosition(TargetPosition);
}

void CombatMonster::SetWild() {
    // An x of exactly 0 counts as the right side. A monster at x -2 gets false here, so its sprite
    // is flipped and the mover receives false as its direction.
    const bool fromRight = Owner().GetTransform().Position().x >= 0;
    if (engine::SpriteRenderer* sprite = MonsterSprite.Get())
        sprite->SetFlipX(!fromRight);
    if (::MoveToTransform* mover = MoveToTransform.Get())
        mover->SetMoveWildDirection(fromRight);
}

// Returns the damage the unit reports, or 0 for a monster no longer alive, which then shows no
// yell and plays no sound either.
int CombatMonster::TakeDamage(::DamageType damageType, int damage, engine::Handle<CombatHero> combatHero) {
    if (!IsAlive())
        return 0;
    // A hit shows the yell, then a figure and the health bar, which lie apart: ask for the unit's health, the
    // figures' and the bar's controllers before the yell waits on its own parts, and for what those point
    // to (the figure to show, the health's handlers, the bar's slider) once they are in.
    const ::CombatUnit& unit = *CombatUnit;
    // These are hints only: a prefetch does not fault on a bad address and changes no state, so
    // the result of the hit does not depend on them. That is why a key may be passed on before its
    // handle has been checked.
    __builtin_prefetch(&unit.PhysicalDefense);
    __builtin_prefetch(&unit.Health);
    __builtin_prefetch(&unit.Health.OnHealthChanged);
    __builtin_prefetch(FigureController.LifeAddress());
    ::FigureController::PrefetchAt(FigureController.Key());
    __builtin_prefetch(HealthBarController.LifeAddress());
    __builtin_prefetch(HealthBarController.Key());
    if (::YellController* yell = YellController.Get())
        yell->Show();
    if (const ::FigureController* figures = FigureController.Get())
        figures->PrefetchShow();
    unit.Health.PrefetchHit();
    if (const ::HealthBarController* bar = HealthBarController.Get())
        bar->PrefetchUpdate();
    // The handlers subscribed in Init show the figure and move the bar for this hit. The result is
    // kept in a local because DeathCheck may end the life and take the monster off the run's list;
    // nothing of the monster is read after it.
    const int dealt = CombatUnit->TakeDamage(damageType, damage);
    DeathCheck(combatHero);
    Game::AudioManager().PlayAffectedAudioSources();
    return dealt;
}

// Needs a unit, so call it only between Init and ResetMonster. With hit points left it changes
// nothing; at zero or below it ends the life.
void CombatMonster::DeathCheck(engine::Handle<CombatHero> combatHero) {
    if (CombatUnit->Health.HP() > 0)
        return;
    // Marked first: nothing the death actions set off can hit or reward this life again.
    _dead = true;
    // A hero that has left the field (or died) counts as none.
    CombatHero* killer = combatHero.Get();
    if (killer && killer->IsDead())
        killer = nullptr;
    // With no living killer the monster still drops its items and the run still gains experience,
    // but the hero's own experience, the equipment and the food are left out.
    _murderCombatHero = killer;
    DeathActions(killer);
    if (MonsterBaseInfo.IsBoss)
        Guarded("SendBossDie", [] { Game::StageHandler().Run().SendBossDie(); });
    // Removed last, so the monster stays on the run's list while its death actions and the boss
    // announcement run. Those are guarded, so a failure in one of them does not prevent this call.
    Game::StageHandler().Run().RemoveMonsterList(*this);
}

void CombatMonster::DeathActions(CombatHero* killer) {
    const ::MonsterBaseInfo& info = MonsterBaseInfo;
    // Every chance below draws from this one generator, in the order coin, wallet, chest, tomb,
    // further monster, equipment, last words. A drop whose chance is zero draws nothing. Adding or
    // moving a draw shifts all later results for a given sequence, which matters to anyone who
    // supplies a fixed generator through SetRandom.
    engine::IRandom& random = *_random;
    // Read once before any action runs, so wallet, chest and tomb fall on the same spot.
    const engine::Vec3 place = Owner().GetTransform().Position();
    Guarded("sound", [] { Game::AudioManager().PlayDieAudioSources(); });
    Guarded("experience", [&] {
        if (info.DropExp <= 0)
            return;
        IFieldRun& run = Game::StageHandler().Run();
        // The run gains the experience whoever made the kill; a killer is credited with the same
        // full amount, not with a share of it.
        run.IncreaseExp(info.DropExp);
        if (killer)
            run.AddExpByMonsterDie(*killer, info.DropExp);
    });
    Guarded("coin", [&] { DropCoin(); });
    DropItems(place);
    RewardKiller(killer);
    Guarded("death bullet", [&] {
        if (info.DropBulletId == 2)
            Required(MonsterBulletSpawner, "MonsterBulletSpawner").SpawnBulletB2(*this);
        else if (info.DropBulletId == 1)
            Required(MonsterBulletSpawner, "MonsterBulletSpawner").SpawnBulletB1(*this);
    });
    Guarded("last words", [&] {
        // The draws 0, 1 and 2 out of ten pass, so three deaths in ten bring last words.
        if (random.Next(10) <= 2)
            Required(DeathWordsSpawner, "DeathWordsSpawner").SpawnDeathWords();
    });
}

// The drops that fall where the monster died, each on its own chance (drawn in this order).
void CombatMonster::DropItems(engine::Vec3 place) {
    const ::MonsterBaseInfo& info = MonsterBaseInfo;
    engine::IRandom& random = *_random;
    Guarded("wallet", [&] {
        // Equality passes, so a value of 5 succeeds on the draws 0 to 5, six in a hundred, and 99
        // always succeeds. Zero has to be tested apart, or it would still pass on a draw of 0.
        // Chest, tomb, further monster and equipment use the same rule.
        if (info.DropWalletPro != 0 && info.DropWalletPro >= random.Next(100))
            Required(ItemSpawner, "ItemSpawner").SpawnWallet(place);
    });
    Guarded("chest", [&] {
        if (info.DropChestPro != 0 && info.DropChestPro >= random.Next(100))
            Required(ItemSpawner, "ItemSpawner").SpawnChest(place);
    });
    Guarded("tomb", [&] {
        if (info.DropTombPro != 0 && info.DropTombPro >= random.Next(100))
            Required(TombSpawner, "TombSpawner").SpawnTomb(place);
    });
    Guarded("further monster", [&] {
        if (info.DropMonsterPro == 0 || info.DropMonsterPro < random.Next(100))
            return;
        // An empty list has no valid index to draw; the throw turns that into a log entry, and the
        // later actions still run.
        if (info.DropMonsterId.empty())
            throw std::logic_error("DropMonsterId is empty");
        // Each position is equally likely, so an id listed twice comes up twice as often: from {7,
        // 7, 9} the 7 is taken two times in three.
        const int id = info.DropMonsterId[static_cast<std::size_t>(
            random.Next(static_cast<int>(info.DropMonsterId.size())))];
        Required(MonsterSpawner, "MonsterSpawner").SpawnSingleMonster(id);
    });
}

// What the hero who made the kill gets.
void CombatMonster::RewardKiller(CombatHero* killer) {
    const ::MonsterBaseInfo& info = MonsterBaseInfo;
    engine::IRandom& random = *_random;
    Guarded("equipment", [&] {
        // The killer is tested first, so a death without one uses up no draw here.
        if (!killer || info.DropEqPro == 0 || info.DropEqPro < random.Next(100))
            return;
        if (info.DropEqId.empty())
            throw std::logic_error("DropEqId is empty");
        const int id =
            info.DropEqId[static_cast<std::size_t>(random.Next(static_cast<int>(info.DropEqId.size())))];
        // Handed over before the name is looked up for the log, so a failure there costs only the
        // log line.
        Game::StageHandler().Run().AddEq(*killer, id);
        engine::Log::Info(
            engine::Log::Format("武将{0}获得装备{1}", Game::StageHandler().Run().HeroName(*killer), id));
    });
    Guarded("food", [&] {
        // Food has no chance of its own: any value other than zero is restored on each kill made
        // by a living hero.
        if (!killer || info.DropFoodValue == 0)
            return;
        killer->RestoreHP(info.DropFoodValue);
        engine::Log::Info(engine::Log::Format(
            "武将{0}获得血量{1}", Game::StageHandler().Run().HeroName(*killer), info.DropFoodValue));
    });
}

void CombatMonster::DropCoin() {
    // Works only as a switch: any value other than zero lets the monster drop a coin, and its size
    // plays no part in the chance, which comes from the battle's interval alone.
    if (MonsterBaseInfo.DropCoinPro == 0)
        return;
    // The interval of the battle this monster fought in, read when that battle started.
    const std::optional<float> interval = Game::StageHandler().BattleCoinInterval();
    if (!interval)
        return;
    const int r = _random->Next(100);
    // The comparison is strict, unlike the other drops: a chance of 20 passes on the draws 0 to
    // 19, exactly twenty in a hundred.
    if (CoinChance(*interval) > r)
        Required(CoinSpawner, "CoinSpawner").SpawnCoin(1, Owner().GetTransform().Position());
}

void CombatMonster::RadarAttackHero() {
    if (!IsAlive() || Owner().IsDestroyed())
        return;
    ::MonsterRadar* radar = MonsterRadar.Get();
    ToBeMonsterTargetUnit* target = radar ? radar->GetTarget() : nullptr;
    ::MonsterBulletSpawner* bullets = MonsterBulletSpawner.Get();
    // A target is needed even for the classes whose shots take none (HanDi and WenYi): with nobody
    // in the radar they do not fire at all.
    if (!target || !bullets)
        return;
    const engine::GameObject& targetObject = target->Owner();
    switch (MonsterBaseInfo.CombatMonsterClass) {
    case CombatMonsterClass::SheShou:
        bullets->SpawnBulletA2(*this, targetObject);
        break;
    case CombatMonsterClass::FaShi:
        bullets->SpawnBulletA3(*this, targetObject);
        break;
    case CombatMonsterClass::HanDi:
        bullets->SpawnBulletA4(*this);
        break;
    case CombatMonsterClass::WenYi:
        bullets->SpawnBulletA5(*this);
        break;
    case CombatMonsterClass::ZhanShi:
    case CombatMonsterClass::ZiBao:
    case CombatMonsterClass::JiangWang:
    case CombatMonsterClass::BianShen:
        bullets->SpawnBulletA1(*this, targetObject);
        break;
    default:
        // Leaves before the words below, so a class without a shot does not speak either.
        return;
    }
    if (!MonsterBaseInfo.IsBoss || MonsterBaseInfo.Words.empty())
        return;
    if (::WordsController* words = WordsController.Get()) {
        // The line is drawn from a generator of its own, so a talking boss does not use up draws
        // of _random, which decides the drops.
        const auto draw = NewFieldRandom();
        const auto& lines = MonsterBaseInfo.Words;
        words->ShowWords(lines[static_cast<std::size_t>(draw->Next(static_cast<int>(lines.size())))]);
    }
}

void CombatMonster::RadarAttackGreatWall() {
    if (!IsAlive() || Owner().IsDestroyed())
        return;
    ::MonsterBulletSpawner* bullets = MonsterBulletSpawner.Get();
    if (!bullets)
        return;
    // The wall is the target by itself and the radar is not asked. Some classes shoot differently
    // here than at heroes: HanDi uses A1 instead of A4, and JiangWang A3 instead of A1.
    const engine::GameObject& wall = Game::GreatWall().Owner();
    switch (MonsterBaseInfo.CombatMonsterClass) {
    case CombatMonsterClass::ZhanShi:
    case CombatMonsterClass::HanDi:
    case CombatMonsterClass::ZiBao:
    case CombatMonsterClass::BianShen:
        bullets->SpawnBulletA1(*this, wall);
        return;
    case CombatMonsterClass::FaShi:
    case CombatMonsterClass::WenYi:
    case CombatMonsterClass::JiangWang:
        bullets->SpawnBulletA3(*this, wall);
        return;
    case CombatMonsterClass::SheShou:
        bullets->SpawnBulletA2(*this, wall);
        return;
    }
    // Reached only by a class value the switch does not list. RadarAttackHero ignores such a
    // value, whereas here it is an error; with no default label, compilers can also warn about an
    // enumerator left out.
    throw std::out_of_range("CombatMonster.RadarAttackGreatWall: monster class " +
                            engine::FormatInt(static_cast<int>(MonsterBaseInfo.CombatMonsterClass)));
}

void CombatMonster::SetState(std::unique_ptr<IActivityState> state) {
    if (!ActivityStateMachine || !state)
        return;
    // Read before the move, because the pointer is empty once the state machine has taken the
    // state over.
    const CombatUnitState type = state->Type();
    ActivityStateMachine->SetState(std::move(state));
    if (::MonsterAniController* animation = MonsterAniController.Get())
        animation->UpdateAnim(type);
}

// For states that are members of the monster: the caller keeps ownership and the machine refers to
// the object itself, so it must live as long as it is current. Switching this way allocates no new
// state.
void CombatMonster::SetUnitState(IActivityState& state) {
    if (!ActivityStateMachine)
        return;
    ActivityStateMachine->SetState(state);
    if (::MonsterAniController* animation = MonsterAniController.Get())
        animation->UpdateAnim(state.Type());
}

void CombatMonster::SetStateMove() {
    // The same state object serves every march, so Enter prepares it anew before the machine takes
    // it up. The other state setters keep this order.
    _stateMove.Enter();
    SetUnitState(_stateMove);
}

void CombatMonster::SetStateAttack() {
    _stateAttack.Enter();
    SetUnitState(_stateAttack);
}

void CombatMonster::SetStateAttackGreatWall() {
    _stateAttackGreatWall.Enter();
    SetUnitState(_stateAttackGreatWall);
}

void CombatMonster::NewAttackClock(float speed, void (CombatMonster::*action)()) {
    // Set before the clock is touched, since its callback reads this member when it fires. Going
    // from heroes to the wall thus swaps the action and restarts the running clock at the new
    // speed; a clock is built only when there is none or the old one is disposed.
    _attackClockAction = action;
    if (BulletSpawnerTimerTrigger && !BulletSpawnerTimerTrigger->Disposed()) {
        BulletSpawnerTimerTrigger->Restart(speed);
        return;
    }
    // The clock lies in the monster and goes with its life (Init and ResetMonster end it): it calls only the
    // monster of its own life.
    BulletSpawnerTimerTrigger.emplace(speed, [this] { FireAttackClock(); });
}

void CombatMonster::FireAttackClock() {
    if (_attackClockAction)
        (this->*_attackClockAction)();
}

const IActivityState* CombatMonster::CurrentState() const {
    return ActivityStateMachine ? ActivityStateMachine->State() : nullptr;
}

void CombatMonster::Stun(float dizTime) {
    if (dizTime == 0 || !IsAlive())
        return;
    const IActivityState* state = CurrentState();
    // A running stun is neither extended nor replaced: a stun of 3 given during a stun of 1 is
    // dropped. A monster already attacking the wall cannot be stunned.
    if (state &&
        (state->Type() == CombatUnitState::Dizziness || state->Type() == CombatUnitState::AttackGreatWall))
        return;
    _stateDiz.Enter(dizTime);
    SetUnitState(_stateDiz);
}

void CombatMonster::MarchStep() {
    if (::MoveToTransform* mover = MoveToTransform.Get())
        mover->Move();
}

void CombatMonster::PlayingUpdate() {
    // The state machine outlives death until ResetMonster, so the flag is needed too, or a dead
    // monster would go on marching and attacking.
    if (ActivityStateMachine && !_dead)
        ActivityStateMachine->StateUpdate();
}

void CombatMonster::PrefetchUpdate() const {
    // The state machine and the monster's own states lie together after the flag (the component's first
    // lines). The clock, the mover's handle, the object and its placement are asked for by
    // PrefetchUpdateParts only for a state that reads them: a stunned monster reads none.
    __builtin_prefetch(&ActivityStateMachine);
    __builtin_prefetch(&_attackClockAction);
}

void CombatMonster::PrefetchUpdateParts() const {
    if (!ActivityStateMachine)
        return;
    // Compared by address with the monster's own state objects, so a state handed over through
    // SetState matches none of them and gets no prefetch.
    const IActivityState* state = ActivityStateMachine->State();
    if (state == &_stateAttack || state == &_stateAttackGreatWall) {
        // The clock's time lies past its callback, its presence flag at its end.
        __builtin_prefetch(&BulletSpawnerTimerTrigger);
        __builtin_prefetch(reinterpret_cast<const char*>(&BulletSpawnerTimerTrigger) +
                           sizeof(BulletSpawnerTimerTrigger) - 1);
    } else if (state == &_stateMove) {
        // The base class is named on purpose: an unqualified call would run this class's own
        // PrefetchUpdate instead.
        IGameModeComponent::PrefetchUpdate();
        __builtin_prefetch(&MoveToTransform);
    }
}

void CombatMonster::OnTriggerExit(engine::Collider& other) {
    // Only the collider tagged Map counts. Leaving it ends the life without drops, rewards or a
    // boss announcement, and a monster that is already dead is not removed a second time.
    if (!other.CompareTag("Map") || !IsAlive() || CombatUnit->Health.HP() <= 0)
        return;
    _dead = true;
    Game::StageHandler().Run().RemoveMonsterList(*this);
}

namespace {
using MonsterParts =
    BoundParts<&CombatMonster::MonsterAniController, &CombatMonster::MoveToTransform,
               &CombatMonster::MonsterRadar, &CombatMonster::MonsterBulletSpawner,
               &CombatMonster::CoinSpawner, &CombatMonster::ItemSpawner, &CombatMonster::TombSpawner,
               &CombatMonster::DeathWordsSpawner, &CombatMonster::MonsterSpawner,
               &CombatMonster::MonsterSprite, &CombatMonster::IsChiefState, &CombatMonster::IsBossState,
               &CombatMonster::HealthBarController, &CombatMonster::FigureController,
               &CombatMonster::WordsController, &CombatMonster::YellController>;
} // namespace

std::unique_ptr<engine::Component> CombatMonster::Clone() const {
    // Only the parts listed in MonsterParts are carried over. Unit, states, hooks and generator
    // start empty, so a clone needs Init before it can fight.
    auto copy = std::make_unique<CombatMonster>();
    MonsterParts::Copy(*this, *copy);
    return copy;
}

void CombatMonster::RemapReferences(const engine::ReferenceMap& map) {
    // Copied handles still point at the parts of the source object until this maps them. A new
    // part must be added to MonsterParts, or clones will lack it.
    MonsterParts::Remap(*this, map);
}
