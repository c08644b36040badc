#pragma once

#include "core/game/IGameWiring.h"
#include "core/game/PlaceholderWiring.h"

class GameServices;

// The game scene's wiring: the profile, the goods catalogue, the profile controller and the cloud save are
// the real ones; the subsystems not built yet (the field, the pages, the run state, the other four
// controllers, the ads, the touch wand, the platform logout) still go to PlaceholderWiring, listed in
// docs/architecture.md ("Placeholders").
class GameWiring final : public IGameWiring {
public:
    // `services` outlives every start of the game scene.
    explicit GameWiring(GameServices& services) : _services(services) {}

    // Rebuilds the catalogue from the goods, hero and tech tables (clearing the last start's), then its pools
    // in the order Yuanbao, Yuque, Ling, Hero, Tec.
    void FillMerchantGoodsPool(Game& game) override;
    // Placeholder: no grid, wand, stage handler, skill target points or recipe book yet.
    void InitField(Game& game) override { _placeholders.InitField(game); }
    // Placeholder: no pages yet.
    void InitPages(Game& game) override { _placeholders.InitPages(game); }
    // The World with an empty profile. Placeholder part: no run state (World::Stage throws) until the run
    // subsystem hands one over.
    void MakeWorld(Game& game) override;
    // PlayerDataController, the second of the five. Placeholder part: MainController, StageController,
    // StageHeroController and StagePlayerSpawnController are not built yet and stay unregistered.
    void RegControllers(AOT::Core::ControllerServiceContainer& container) override;
    // The scene's GameSaves: Init, the loaded listener, then the pull.
    void StartSaves(Game& game, std::function<void()> onGameSaveLoaded) override;
    // Placeholder: no ad service yet.
    void InitVideoAd(Game& game) override { _placeholders.InitVideoAd(game); }

    // Placeholders: no touch wand yet.
    void SetWandControlToDrag(DragableUnit& dragableUnit, std::function<void()> onComplete) override {
        _placeholders.SetWandControlToDrag(dragableUnit, std::move(onComplete));
    }
    Coin* GetWandControlToPickUpCoin() override { return _placeholders.GetWandControlToPickUpCoin(); }
    Item* GetWandControlToPickUpItem() override { return _placeholders.GetWandControlToPickUpItem(); }
    Tomb* GetWandControlToPickUpTomb() override { return _placeholders.GetWandControlToPickUpTomb(); }
    // The backend user the stand-in has bound (the local user until the login scene exists).
    std::pair<std::string, std::string> GetUser() override;
    // Placeholder: no platform account, login or compliance kits yet.
    engine::Task<void> Logout() override;

private:
    GameServices& _services;
    PlaceholderWiring _placeholders;
};
