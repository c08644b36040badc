#pragma once

#include "core/game/PlaceholderWiring.h"

class GameServices;

// The game scene's wiring: the profile, the goods catalogue, the profile controller and the cloud save are
// the real ones; what a subsystem not built yet would do is inherited from PlaceholderWiring (listed in
// docs/architecture.md, "Placeholders"), and goes as the subsystem lands.
class GameWiring final : public PlaceholderWiring {
public:
    // `services` outlives every start of the game scene.
    explicit GameWiring(GameServices& services) : _services(services) {}

    // Rebuilds the catalogue from the goods, hero and tech tables (clearing the last start's), then its pools
    // in the order Yuanbao, Yuque, Ling, Hero, Tec.
    void FillMerchantGoodsPool(Game& game) override;
    // The placement flow's hand-over to the touch wand.
    void SetWandControlToDrag(DragableUnit& dragableUnit, std::function<void()> onComplete) override;
    // The pickups last tapped on the field (null once collected or gone).
    Coin* GetWandControlToPickUpCoin() override;
    Item* GetWandControlToPickUpItem() override;
    Tomb* GetWandControlToPickUpTomb() override;
    // The World with an empty profile, then the run state on the scene's wall, energy bar and grid cells.
    void MakeWorld(Game& game) override;
    // The five controllers in the order MainController, PlayerDataController, StageController,
    // StageHeroController, StagePlayerSpawnController, on the root's World and cloud save.
    void RegControllers(AOT::Core::ControllerServiceContainer& container) override;
    // Step 5, in order: grid and wand (HeroField.h), the battle field's stage handler (FieldScene.h), the
    // special skill targets, the recipe book last.
    void InitField(Game& game) override;
    // UIManager::Init on the scene's page manager (PageScene.h).
    void InitPages(Game& game) override;
    // The scene's GameSaves: Init, the loaded listener, then the pull.
    void StartSaves(Game& game, std::function<void()> onGameSaveLoaded) override;
    // Step 12: the ad kit's initialisation, its permissions, then the first video's load.
    void InitVideoAd(Game& game) override;
    // (object id, nickname) of PlatformSDK::BackendUser; throws GameRootError before a login bound one.
    std::pair<std::string, std::string> GetUser() override;
    // The backend user's logout, then the account kit's, then the compliance check's close.
    engine::Task<void> Logout() override;

private:
    GameServices& _services;
};
