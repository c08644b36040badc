#pragma once

#include "core/game/IGameWiring.h"

// Stands in for the subsystems that are not built yet (run, battle, platform, pages); each call does the
// least its step needs. The game's wiring and the tests' wirings derive from it and override what they have.
// Listed in docs/architecture.md ("Placeholders"): replace a method with the real call as soon as its
// subsystem exists.
class PlaceholderWiring : public IGameWiring {
public:
    // No goods catalogue yet: nothing to fill.
    void FillMerchantGoodsPool(Game& game) override;
    // No grid, wand, stage handler, skill target points or recipe book yet.
    void InitField(Game& game) override;
    // No pages yet.
    void InitPages(Game& game) override;
    // No World yet: Game::World() keeps failing loudly.
    void MakeWorld(Game& game) override;
    // No controllers yet: Game::GetController reports each as not registered.
    void RegControllers(AOT::Core::ControllerServiceContainer& container) override;
    // No cloud save: reports the (empty) save loaded on the next frame, as a real pull would at the earliest.
    void StartSaves(Game& game, std::function<void()> onGameSaveLoaded) override;
    // No ad service yet.
    void InitVideoAd(Game& game) override;

    // No touch wand yet: a hand-over throws std::logic_error; the pickups are none.
    void SetWandControlToDrag(DragableUnit& dragableUnit, std::function<void()> onComplete) override;
    Coin* GetWandControlToPickUpCoin() override { return nullptr; }
    Item* GetWandControlToPickUpItem() override { return nullptr; }
    Tomb* GetWandControlToPickUpTomb() override { return nullptr; }
    // No login scene yet: an empty id and nickname.
    std::pair<std::string, std::string> GetUser() override { return {}; }
    // No platform kits yet: a logout that has already succeeded.
    engine::Task<void> Logout() override;
};
