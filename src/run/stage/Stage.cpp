/*
 * Owns the run's managers and moves the run through its phases, from preparation to battle to an
 * ending. A win or a loss first changes the phase and stops the waves, then leaves the clean-up to
 * a delayed routine. That routine carries the phase count from its start and acts only if the
 * count still holds, so a later phase change cancels it. On a win, the stage number and chests
 * change inside a profile transaction. Hero deaths and the wall's fall arrive through event
 * subscriptions.
 */
#include "run/stage/Stage.h"

#include "battle/hero/CombatHero.h"
#include "battle/wall/GreatWall.h"
#include "battle/wave/StageHandler.h"
#include "core/assets/AudioManager.h"
#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/gamemode/GameModes.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "profile/chests/ChestManager.h"
#include "profile/chests/RewardTally.h"
#include "profile/controller/IProfileTransaction.h"
#include "profile/world/World.h"
#include "run/resources/EnergyBarManager.h"

#include <memory>

namespace {

constexpr int kChestKinds = 4;       // a stage's chests are of kind 0 to 3
constexpr double kFinishDelay = 0.1; // seconds of scaled time before a battle's end is acted on

const char* PhaseName(RunPhase phase) {
    switch (phase) {
    case RunPhase::NoRun:
        return "no run";
    case RunPhase::Prepare:
        return "Prepare";
    case RunPhase::Battle:
        return "battle";
    case RunPhase::StageFinished:
        return "stage finished";
    case RunPhase::Lost:
        return "lost";
    }
    return "?";
}

void Ignored(const char* call, RunPhase phase, bool warWon) {
    engine::Log::Warning(std::string("Stage.") + call + " ignored: the run is " + PhaseName(phase) +
                         (warWon ? ", the war is won" : ""));
}

// Waits the finishing delay, then runs the step while the run state lives.
engine::Routine AfterFinishDelay(engine::Lifetime stageLife, std::function<void()> step) {
    co_await engine::WaitSeconds{kFinishDelay};
    // The routine is started on the game instance and its step holds a bare Stage pointer, so a
    // step run after the stage is gone would touch freed memory.
    if (stageLife.Alive())
        step();
}

} // namespace

// Members are built in the header's declaration order, so a manager passed to another must be
// declared before it, as StageIndexCounter is before StageMachineManager. The managers given *this
// receive a stage that is still being built.
Stage::Stage(StageServices services)
    : StageTypeManager(), PubCardManager(services.random), EqStoreManager(services.random),
      StageIndexCounter(*this), StageCoinManager(Game::Config().StageCoinLimit),
      StageExpManager(Game::Config().StageExpLimit), StageTecManager(services.random),
      Tec0EffectManager(StageTecManager), Tec1EffectManager(StageTecManager), TecEffectManager(*this),
      GridCell(), GreatWall(services.greatWall), EnergyBarManager(services.energyBarManager),
      StageHeroManager(*this), CombatHeroManager(Tec0EffectManager, GridCell, services.random.Fork()),
      HeroBulletManager(), StageMachineManager(StageIndexCounter, services.random),
      CombatMachineManager(Tec1EffectManager, GridCell, services.random.Fork()),
      MonsterManager(*this, services.random.Fork()), _random(services.random),
      _transaction(std::move(services.transaction)) {
    GridCell.SetGridCell(services.gridMap);
    if (::EnergyBarManager* bar = EnergyBarManager.Get())
        bar->Init();
    _heroDie = CombatHeroManager.OnHeroDie.Subscribe(
        [this](CombatHero& hero) { SetHeroStageCardStatusDeath(hero); });
}

Stage::~Stage() {
    _life.End();
}

// The count rises even when the phase is set to the value it already has, which lets a routine
// tell one visit to a phase from the next.
void Stage::SetPhase(RunPhase phase) {
    _phase = phase;
    ++_phaseChanges;
}

// Accepted from any phase; the raised count also cancels a finishing routine left from the run
// before.
void Stage::BeginRun() {
    SetPhase(RunPhase::Prepare);
}

bool Stage::BeginBattle() {
    if (_phase != RunPhase::Prepare || StageIndexCounter.IsLastStage) {
        Ignored("StartBattle", _phase, StageIndexCounter.IsLastStage);
        return false;
    }
    SetPhase(RunPhase::Battle);
    return true;
}

// The won war is not checked here, so that run can return to Prepare too; BeginBattle and
// FailBattle then refuse because IsLastStage is set.
bool Stage::EndStage() {
    if (_phase != RunPhase::StageFinished) {
        Ignored("FinishBattle", _phase, StageIndexCounter.IsLastStage);
        return false;
    }
    SetPhase(RunPhase::Prepare);
    return true;
}

void Stage::WinBattle() {
    if (_phase != RunPhase::Battle) {
        Ignored("WinBattle", _phase, StageIndexCounter.IsLastStage);
        return;
    }
    // Changing the phase before anything else makes a second WinBattle call fail the check above,
    // so one win cannot grant chests twice.
    SetPhase(RunPhase::StageFinished);
    // Read straight after the phase change, so a change made by a listener during the calls below
    // already makes it stale.
    const std::uint64_t changes = _phaseChanges;
    Game::SetGameMode(GameModes::Finish);
    Game::StageHandler().FinishBattle();
    Game::SendEvent(GameEvents::IsNetworkRequest, true);

    // The kinds granted are kept so that a failed push can take them back out of the run tally too.
    auto chestKinds = std::make_shared<std::vector<int>>();
    const engine::Lifetime life = Life();
    // Both callbacks share one vector: the change fills it with the kinds granted, and a failed
    // save walks it to lower the tally by one for each. The completion captures no Stage pointer
    // and asks the lifetime token instead. It reports the request as ended on success and failure
    // alike.
    Transaction().BackupAndPush([this, chestKinds]() { StageWinChange(*chestKinds); },
                                [life, chestKinds](bool saved) {
                                    engine::Log::Info(saved ? "存档成功" : "存档失败");
                                    if (!saved && life.Alive())
                                        for (int kind : *chestKinds)
                                            Game::StageRewardCounter().RemoveStageChest(kind, 1);
                                    Game::SendEvent(GameEvents::IsNetworkRequest, false);
                                });
    engine::StartRoutine(Game::Instance(), AfterFinishDelay(life, [this, changes] { FinishWin(changes); }));
}

void Stage::StageWinChange(std::vector<int>& chestKinds) {
    // The counter moves before the chests are granted, so its events, and WinWar after the last
    // stage, are sent first.
    StageIndexCounter.IncreaseStageId();
    // Winning stage 3 has just made StageId 4, so 4 - 1 = 3 selects the chest count of the stage
    // that was beaten.
    const int passed = StageIndexCounter.StageId - 1;
    const int chests = StageTypeManager.stageType == StageType::Stage
                           ? Game::ConfigSO().StageDataSo.GetChestNumber(passed)
                           : Game::ConfigSO()
                                 .StoryStageManager.GetStoryStageDataSO(StageTypeManager.StoryStageId)
                                 .GetChestNumber(passed);
    for (int i = 0; i < chests; ++i) {
        const int kind = _random.Fork()->Next(kChestKinds);
        // Each chest goes into both the run tally and the player's chests; the kind is noted
        // between the two for the undo.
        Game::StageRewardCounter().AddStageChest(kind, 1);
        chestKinds.push_back(kind);
        Game::World().PlayerData().ChestManager().AddChest(kind, 1);
        engine::Log::Info(engine::Log::Format("通过关卡{0}，获得宝箱id为{1}", passed, kind));
    }
}

void Stage::FinishWin(std::uint64_t changes) {
    // If a win leaves the count at 5 and the wall falls within the delay, FailBattle makes it 6
    // and this win stops here, leaving the clean-up to the loss. Comparing the phase alone would
    // miss a run that left StageFinished and came back to it.
    if (!PhaseHolds(RunPhase::StageFinished, changes)) {
        engine::Log::Info("Stage: the stage win was overtaken before its end");
        return;
    }
    ClearBattle();
    Game::SendEvent(GameEvents::Battle_Win);
}

void Stage::FailBattle() {
    // StageFinished counts as live, so a loss can still overtake a win before the next stage is
    // prepared, unless that win ended the war.
    const bool live =
        _phase == RunPhase::Prepare || _phase == RunPhase::Battle || _phase == RunPhase::StageFinished;
    if (!live || StageIndexCounter.IsLastStage) {
        Ignored("FailBattle", _phase, StageIndexCounter.IsLastStage);
        return;
    }
    SetPhase(RunPhase::Lost);
    const std::uint64_t changes = _phaseChanges;
    Game::SetGameMode(GameModes::Finish);
    Game::AudioManager().PlayMusic(0);
    Game::StageHandler().FinishBattle();
    engine::StartRoutine(Game::Instance(),
                         AfterFinishDelay(Life(), [this, changes] { FinishFail(changes); }));
}

void Stage::FinishFail(std::uint64_t changes) {
    if (!PhaseHolds(RunPhase::Lost, changes))
        return;
    // The battle is cleared before the war, and ClearWar ends in NoRun, so listeners of War_Fail
    // find no run in progress.
    ClearBattle();
    ClearWar();
    Game::SendEvent(GameEvents::War_Fail);
}

// Leaves the phase, the roster and the field heroes alone, which lets a won stage continue into
// the next one.
void Stage::ClearBattle() {
    if (::EnergyBarManager* bar = EnergyBarManager.Get())
        bar->StopEnergyBar();
    HeroBulletManager.ClearBulletList();
    MonsterManager.ClearMonsterList();
    MonsterBulletManager.ClearBulletList();
    DeathWordsManager.ClearList();
}

void Stage::ClearWar() {
    StageHeroManager.ClearStageHeroList();
    StageMachineManager.ClearStageMachineList();
    CombatHeroManager.ClearCombatHeroList();
    CombatMachineManager.ClearCombatMachineList();
    GridCell.Reset();
    CoinManager.ClearCoinList();
    ItemManager.ClearList();
    TombManager.ClearList();
    // From here on WinBattle, FailBattle and BeginBattle are ignored until BeginRun.
    SetPhase(RunPhase::NoRun);
}

// Only announces the win: the phase stays as it is, and the counter sets IsLastStage before
// calling this.
void Stage::WinWar() {
    Game::SendEvent(GameEvents::War_Win);
}

void Stage::ShowBoss(int monsterId) {
    Game::SendEvent(GameEvents::Boss_Come, monsterId);
    Game::AudioManager().PlayWarHorn();
    Game::AudioManager().PlayMusic(3);
}

void Stage::ResetGreatWall() {
    ::GreatWall* wall = GreatWall.Get();
    if (!wall)
        throw std::logic_error("Stage.ResetGreatWall: the scene has no GreatWall");
    wall->Init();
    Game::SendEvent(GameEvents::Stage_GreatWall_Set);
    // The subscription outlasts each new Init of the wall. Subscribing again on every reset would
    // call FailBattle several times for one fall.
    if (!_watchingWall) {
        _wallFall = wall->OnDie.Subscribe([this] { FailBattle(); });
        _watchingWall = true;
    }
}

void Stage::SetTecEffect() {
    Tec0EffectManager.SetTecEffect();
    Tec1EffectManager.SetTecEffect();
    TecEffectManager.SetHeroTec();
}

// Called through the OnHeroDie subscription. The field unit and the roster entry are matched by
// hero id alone, and a missing entry is logged and skipped, as a death can concern a hero no
// longer in the roster.
void Stage::SetHeroStageCardStatusDeath(CombatHero& combatHero) {
    StageHero* hero = StageHeroManager.GetStageHero(combatHero.HeroId());
    if (!hero) {
        engine::Log::Warning("Stage.SetHeroStageCardStatusDeath: no roster hero " +
                             engine::FormatInt(combatHero.HeroId()));
        return;
    }
    hero->SetStageCardStatus(StageCardStatus::Death);
    hero->ResetReviveRounds();
}
