/*
 * Runs the player's actions on the current run's Stage, which is fetched anew through the stored
 * world function on each call. Most methods follow one path: test the state or take the coins,
 * return early on refusal, then change the stage's managers and report by tip, event or sound.
 * StartBattle and FinishBattle form a pair that switches the game mode, the music and the skill
 * buttons between Playing and Prepare. Payments go through StageCoinManager, whose false result
 * stops the action before anything else has changed.
 */
#include "run/controllers/StageController.h"

#include "battle/pickups/Pickups.h"
#include "battle/wave/StageHandler.h"
#include "core/assets/AudioManager.h"
#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/gamemode/GameModes.h"
#include "engine/base/Engine.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/resources/EnergyBarManager.h"
#include "run/stage/Stage.h"

namespace {

constexpr int kBattleStartExp = 3;

} // namespace

StageController::StageController() : StageController([]() -> ::World& { return Game::World(); }) {}

StageController::StageController(std::function<::World&()> world) : _world(std::move(world)) {}

::Stage& StageController::Stage() {
    return _world().Stage();
}

// BeginBattle decides first, so a refused start leaves wave, energy, cooldowns and game mode
// untouched.
void StageController::StartBattle() {
    ::Stage& stage = Stage();
    if (!stage.BeginBattle())
        return;
    // Any stage type other than Stage takes the story battle.
    if (stage.StageTypeManager.stageType == StageType::Stage)
        Game::StageHandler().StartBattle();
    else
        Game::StageHandler().StartStoryBattle();
    // The energy bar is optional here; the battle also starts without one.
    if (::EnergyBarManager* bar = stage.EnergyBarManager.Get())
        bar->StartEnergyBar();
    stage.CombatMachineManager.SetMachineInstalled();
    stage.CombatHeroManager.SetSkillCooldownFalse();
    stage.CombatHeroManager.SetSkillButtonActive(true);
    stage.CombatMachineManager.SetSkillButtonActive(true);
    stage.TecEffectManager.SetMachineTec();
    stage.StageHeroManager.AddExp(kBattleStartExp);
    Game::SetGameMode(GameModes::Playing);
    Game::AudioManager().PlayMusic(2);
}

// Turns a finished stage into the next Prepare phase. EndStage is the gate: without it a second
// call would generate stage data and count down the revive rounds again.
void StageController::FinishBattle() {
    ::Stage& stage = Stage();
    if (!stage.EndStage())
        return;
    Game::StageHandler().GenerateStageData();
    stage.StageHeroManager.SubStageCardReviveRounds();
    // Prices are reset before the free machine is drawn, since a later reset could take the free
    // offer back.
    stage.StageMachineManager.ResetStageMachinePrice();
    stage.StageMachineManager.RandomSetFreeStageMachine();
    stage.PubCardManager.ResetPubList();
    stage.CombatHeroManager.SetSkillButtonActive(false);
    stage.CombatMachineManager.SetSkillButtonActive(false);
    Game::SetGameMode(GameModes::Prepare);
    Game::AudioManager().PlayMusic(0);
}

// Pausing stops the engine's scaled time. Resuming sets the scale to exactly 1, whatever it was
// before the pause.
void StageController::StagePause(bool isPause) {
    Game::Instance().GetEngine().GetTime().SetScale(isPause ? 0.0f : 1.0f);
}

// The status is tested before the payment, so a hero who has not fallen costs nothing. The revive
// rounds are reduced only once the coins are taken.
void StageController::CallBackHero(StageHero& stageHero) {
    if (stageHero.StageCardStatus != StageCardStatus::Death) {
        engine::Log::Warning("StageController.CallBackHero: hero " + engine::FormatInt(stageHero.HeroId()) +
                             " has not fallen, refused");
        return;
    }
    if (!Stage().StageCoinManager.DecreaseCoinCount(Game::Config().StageHeroCallBackCost))
        return;
    stageHero.SubReviveRounds();
    Game::SendEvent(GameEvents::showTips, 37);
    Game::AudioManager().PlayEncourage5();
}

void StageController::PickUpCoin(Coin* coin) {
    if (!coin)
        return;
    // The value is read before PickUp, because a listed coin's OnPickUp destroys it and the
    // pointer must not be used afterwards.
    const int value = coin->CoinCount();
    coin->PickUp();
    Stage().StageCoinManager.IncreaseCoinCount(value);
    Game::AudioManager().PlayCoin();
}

void StageController::PickUpItem(Item* item) {
    if (!item)
        return;
    // Type and value are both read before PickUp, as the item may be gone after it. A chest pays
    // no coins: it only sends its event and returns without the coin sound.
    const bool chest = item->ItemTpye == ItemTpye::chest;
    const int value = chest ? 0 : item->GetCoin();
    item->PickUp();
    if (chest) {
        Game::SendEvent(GameEvents::Stage_ItemChest_PickUp);
        return;
    }
    Stage().StageCoinManager.IncreaseCoinCount(value);
    Game::AudioManager().PlayCoin();
}

void StageController::PickUpTomb(Tomb* tomb) {
    if (!tomb)
        return;
    // Read before PickUp for the same reason as with coins and items.
    const int value = tomb->GetCoin();
    tomb->PickUp();
    Stage().StageCoinManager.IncreaseCoinCount(value);
    Game::AudioManager().PlayCoin();
}

void StageController::IncreaseCoin(int coin) {
    Stage().StageCoinManager.IncreaseCoinCount(coin);
    Game::AudioManager().PlayCoin();
}

bool StageController::DecreaseCoin(int coin) {
    return Stage().StageCoinManager.DecreaseCoinCount(coin);
}

// Only takes the price; placing the machine is left to the caller, which must drop the unit when
// this returns false.
bool StageController::BuyMachine(int machineId) {
    ::Stage& stage = Stage();
    StageMachine* machine = stage.StageMachineManager.GetStageMachine(machineId);
    if (!machine) {
        engine::Log::Warning("StageController.BuyMachine: machine " + engine::FormatInt(machineId) +
                             " is not in the catalogue");
        return false;
    }
    return stage.StageCoinManager.DecreaseCoinCount(machine->MachineBaseInfo.StagePrice);
}

void StageController::SetPubCardList(int costCoin) {
    ::Stage& stage = Stage();
    if (!stage.StageCoinManager.DecreaseCoinCount(costCoin))
        return;
    stage.PubCardManager.ResetPubList();
    Game::SendEvent(GameEvents::showTips, 5);
}

// The coins are taken first, so a card that cannot be paid for stays in the pub list and adds no
// hero.
void StageController::TakePubCard(const PubCard& pubCard) {
    ::Stage& stage = Stage();
    const PubCard offer = pubCard; // the offer may be the list's own entry, which RemovePubCard takes out
    if (!stage.StageCoinManager.DecreaseCoinCount(offer.HeroBaseInfo.Price))
        return;
    stage.StageHeroManager.AddStageHeroList(offer.HeroId());
    stage.PubCardManager.RemovePubCard(offer);
    Game::SendEvent(GameEvents::showTips, 30);
    // Runs after the roster has changed, so that the tech effects are set with the new hero in it.
    stage.SetTecEffect();
}

void StageController::ResetEqStore(int costCoin) {
    ::Stage& stage = Stage();
    if (!stage.StageCoinManager.DecreaseCoinCount(costCoin))
        return;
    stage.EqStoreManager.SetList();
    // A refill at cost 0 shows no tip; only a paid one is announced.
    if (costCoin != 0)
        Game::SendEvent(GameEvents::showTips, 5);
}

void StageController::RemoveEqStore(const Equipment& eq) {
    // Copied because eq may refer to the store's own entry, which the removal takes out.
    const Equipment offer = eq;
    Stage().EqStoreManager.RemoveEq(offer);
}

// The limit is inclusive: with EqMax 3, a hero holding 2 pieces takes a third, and one holding 3
// is refused with tip 31.
void StageController::AddEq(StageHero& stageHero, int eqId) {
    if (static_cast<int>(stageHero.GetEqList().size()) >= stageHero.HeroBaseInfo.EqMax) {
        Game::SendEvent(GameEvents::showTips, 31);
        return;
    }
    stageHero.AddEq(eqId);
    Game::SendEvent(GameEvents::showTips, 32);
}

void StageController::RmoveEq(StageHero& stageHero, const Equipment& equipment) {
    const Equipment piece = equipment; // may be the hero's own entry, which the removal erases
    stageHero.RemoveEq(piece);
}

void StageController::UnlockTec(int tecId) {
    ::Stage& stage = Stage();
    if (!stage.StageTecManager.CanUnlock(tecId)) {
        engine::Log::Warning("StageController.UnlockTec: tech " + engine::FormatInt(tecId) +
                             " is not in the unlock list, refused");
        return;
    }
    stage.StageTecManager.UnlockTec(tecId);
    Game::AudioManager().PlayEncourage5();
    Game::SendEvent(GameEvents::showTips, 33);
}

// Tests level, coins and experience in that order, so only the first obstacle is told. Both
// balances are checked before either is reduced; otherwise a lack of experience would still cost
// the coins. An exact balance is enough: 50 coins pay a cost of 50.
void StageController::UpGradeTec(StageTec& stageTec) {
    ::Stage& stage = Stage();
    if (stageTec.Level >= stageTec.LevelLimit) {
        Game::SendEvent(GameEvents::showTips, 28);
        return;
    }
    if (stage.StageCoinManager.CoinCount < stageTec.CostCoinNow) {
        Game::SendEvent(GameEvents::showTips, 24);
        return;
    }
    if (stage.StageExpManager.Exp < stageTec.CostExpNow) {
        Game::SendEvent(GameEvents::showTips, 27);
        return;
    }
    // Both costs are taken before the upgrade, while stageTec still holds the costs that were
    // tested. The effects are set last, from the new level.
    stage.StageCoinManager.DecreaseCoinCount(stageTec.CostCoinNow);
    stage.StageExpManager.DecreaseExp(stageTec.CostExpNow);
    stage.StageTecManager.UpGradeTec(stageTec);
    stage.SetTecEffect();
    Game::SendEvent(GameEvents::showTips, 29);
    Game::AudioManager().PlayEncourage5();
}
