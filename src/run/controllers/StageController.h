#pragma once

#include "core/container/IController.h"

#include <functional>

class World;
class Stage;
class StageHero;
class StageTec;
struct PubCard;
struct Equipment;
class Coin;
class Item;
class Tomb;

// The use cases of a run that the battle page and its windows call: battle start and end, pause, pickups,
// coin payments, the shops, equipment, techs and recalls. Each tests before it changes anything.
class StageController final : public AOT::Core::IController {
public:
    StageController(); // the game's world
    explicit StageController(std::function<::World&()> world);

    // Only in Prepare before the war is won (logged otherwise).
    void StartBattle();
    // Only when a stage is finished (logged otherwise).
    void FinishBattle();
    void StagePause(bool isPause);
    // A Death card only; pays Config.StageHeroCallBackCost.
    void CallBackHero(StageHero& stageHero);
    // A null pickup (already collected) is ignored.
    void PickUpCoin(Coin* coin);
    void PickUpItem(Item* item);
    void PickUpTomb(Tomb* tomb);
    void IncreaseCoin(int coin);
    bool DecreaseCoin(int coin);
    // Pays the catalogue machine's in-run price; false when short (tip 24) or not in the catalogue.
    bool BuyMachine(int machineId);
    void SetPubCardList(int costCoin);
    void TakePubCard(const PubCard& pubCard);
    void ResetEqStore(int costCoin);
    void RemoveEqStore(const Equipment& eq);
    void AddEq(StageHero& stageHero, int eqId);
    void RmoveEq(StageHero& stageHero, const Equipment& equipment);
    // Only an id of the unlock list (logged otherwise).
    void UnlockTec(int tecId);
    void UpGradeTec(StageTec& stageTec);

private:
    ::Stage& Stage();

    std::function<::World&()> _world;
};
