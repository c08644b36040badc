#pragma once

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
#include "engine/grid/Grid.h"
#include "run/registries/CoinManager.h"
#include "run/registries/CombatHeroManager.h"
#include "run/registries/CombatMachineManager.h"
#include "run/registries/DeathWordsManager.h"
#include "run/registries/GridCell.h"
#include "run/registries/HeroBulletManager.h"
#include "run/registries/ItemManager.h"
#include "run/registries/MonsterBulletManager.h"
#include "run/registries/MonsterManager.h"
#include "run/registries/SkillButtonRectManager.h"
#include "run/registries/TombManager.h"
#include "run/resources/StageCoinManager.h"
#include "run/resources/StageExpManager.h"
#include "run/roster/StageHeroManager.h"
#include "run/shops/EqStoreManager.h"
#include "run/shops/PubCardManager.h"
#include "run/shops/StageMachineManager.h"
#include "run/stage/StageIndexCounter.h"
#include "run/stage/StageTypeManager.h"
#include "run/tecs/StageTecManager.h"
#include "run/tecs/Tec0EffectManager.h"
#include "run/tecs/Tec1EffectManager.h"
#include "run/tecs/TecEffectManager.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class IRandom;
}

class CombatHero;
class EnergyBarManager;
class GreatWall;
class IProfileTransaction;

// Where the current run is. A won war is a stage finished with the counter's IsLastStage set.
enum class RunPhase : int {
    NoRun = 0,
    Prepare = 1,
    Battle = 2,
    StageFinished = 3,
    Lost = 4,
};

// What the run state is made with: the scene's wall, energy bar and grid cells (in the grid's order), the
// random source every new generator forks from, and the profile transaction a won stage runs in.
struct StageServices {
    engine::IRandom& random;
    std::function<IProfileTransaction&()> transaction;
    engine::Handle<::GreatWall> greatWall;
    engine::Handle<::EnergyBarManager> energyBarManager;
    std::vector<engine::CellCoord> gridMap;
};

// The state of the current run and the owner of its managers (made in the order below, destroyed in
// reverse). One lives as long as the game scene; each run start sets it up afresh. It carries the run-level
// flows: a stage won, the war lost, the clean-ups, a boss arriving and a hero falling. Each ending acts once:
// calls out of phase are logged and ignored.
class Stage {
public:
    // Makes the managers, fills the grid occupancy, starts the energy bar and watches the field's hero
    // deaths.
    explicit Stage(StageServices services);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The random source of the run (fork it for each new generator) and the stage-win transaction.
    engine::IRandom& Random() const { return _random; }
    IProfileTransaction& Transaction() const { return _transaction(); }
    // Ends with the run state: what runs later (a finishing routine, a completion) checks it first.
    engine::Lifetime Life() const { return _life.Token(); }

    ::StageTypeManager StageTypeManager;
    ::PubCardManager PubCardManager;
    ::EqStoreManager EqStoreManager;
    ::StageIndexCounter StageIndexCounter;
    ::StageCoinManager StageCoinManager;
    ::StageExpManager StageExpManager;
    ::StageTecManager StageTecManager;
    ::Tec0EffectManager Tec0EffectManager;
    ::Tec1EffectManager Tec1EffectManager;
    ::TecEffectManager TecEffectManager;
    ::GridCell GridCell;
    engine::Handle<::GreatWall> GreatWall;
    engine::Handle<::EnergyBarManager> EnergyBarManager;
    ::StageHeroManager StageHeroManager;
    ::CombatHeroManager CombatHeroManager;
    ::HeroBulletManager HeroBulletManager;
    ::StageMachineManager StageMachineManager;
    ::CombatMachineManager CombatMachineManager;
    ::MonsterManager MonsterManager;
    ::MonsterBulletManager MonsterBulletManager;
    ::CoinManager CoinManager;
    ::ItemManager ItemManager;
    ::TombManager TombManager;
    ::DeathWordsManager DeathWordsManager;
    ::SkillButtonRectManager SkillButtonRectManager;

    // The boss of the stage died (battle only): game mode Finish, the waves stopped, the stage counted and
    // its chests granted in the profile transaction, then 0.1 s later the battle cleared and "Battle_Win".
    void WinBattle();
    // The war is lost (the wall fell or the player left; not with no run, once lost or once the war is won):
    // game mode Finish, silence, waves stopped, then 0.1 s later battle and war cleared and "War_Fail".
    void FailBattle();
    void ClearBattle();
    // Empties the war's field and catalogue; the run is over (no run).
    void ClearWar();
    void WinWar(); // "War_Win"
    // "Boss_Come" with the id, the war horn, the boss music.
    void ShowBoss(int monsterId);
    // A fresh wall, "Stage_GreatWall_Set", FailBattle on the wall's OnDie (subscribed once).
    void ResetGreatWall();
    // Hero limit, machine limit, hero tech bonuses, in this order.
    void SetTecEffect();
    // The roster hero of a dead field unit becomes Death and starts its revive countdown.
    void SetHeroStageCardStatusDeath(CombatHero& combatHero);

    // ---- phase of the run (the controllers move it) ----
    RunPhase Phase() const { return _phase; }
    // A run start: Prepare.
    void BeginRun();
    // Prepare before the war is won -> Battle; otherwise false (logged).
    bool BeginBattle();
    // Stage finished -> Prepare; otherwise false (logged).
    bool EndStage();

private:
    void SetPhase(RunPhase phase);
    void StageWinChange(std::vector<int>& chestKinds);
    bool PhaseHolds(RunPhase phase, std::uint64_t changes) const {
        return _phase == phase && _phaseChanges == changes;
    }
    void FinishWin(std::uint64_t changes);
    void FinishFail(std::uint64_t changes);

    engine::IRandom& _random;
    std::function<IProfileTransaction&()> _transaction;
    RunPhase _phase = RunPhase::NoRun;
    std::uint64_t _phaseChanges = 0; // a finishing routine acts only if no change came after its start
    bool _watchingWall = false;
    engine::Subscription _wallFall;
    engine::Subscription _heroDie;
    engine::LifetimeSource _life; // ended first, before any manager goes
};
