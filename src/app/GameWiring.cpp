/*
 * Connects the steps of the game's start to the profile, run, battle, page, save and login code.
 * The steps depend on one another: InitField lays out the grid, and MakeWorld later copies its
 * cells into the new Stage. Controllers and the Stage receive lookup functions instead of pointers
 * to the World and the saves. The other methods pass requests on to the wand, the ads and the
 * login session.
 */
#include "app/GameWiring.h"

#include "app/FieldScene.h"
#include "app/GameSavesSetup.h"
#include "app/GameServices.h"
#include "app/HeroField.h"
#include "app/PageScene.h"
#include "battle/grid/GridHandler.h"
#include "battle/wand/ControlWand.h"
#include "battle/wave/StageHandler.h"
#include "core/container/ControllerServiceContainer.h"
#include "core/data/DataEnums.h"
#include "core/game/Game.h"
#include "platform/ads/VideoAD.h"
#include "platform/login/PlatformSDK.h"
#include "platform/login/PlatformSession.h"
#include "platform/saves/GameSaves.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/merchant/MerchantGoodsPool.h"
#include "profile/world/GameProfileServices.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/controllers/StageHeroController.h"
#include "run/controllers/StagePlayerSpawnController.h"
#include "run/roster/RecipeHanlder.h"
#include "run/stage/Stage.h"
#include "run/stage/StageFieldRun.h"
#include "sdk/account/IAccountKit.h"

#include <vector>

namespace {

::World& TheWorld() {
    // Handed out as a function pointer, so the World is looked up at the time of use and a World
    // set later is found too.
    return Game::World();
}

IProfileTransaction& TheTransaction() {
    return Game::GameSaves();
}

// Step 5's last part: the recipe book from the recipe table.
void InitRecipes(Game& game) {
    // A scene without a recipe book is accepted and simply has nothing to initialise.
    if (RecipeHanlder* book = game.recipeHanlder.Get())
        book->Init();
}

// The run state, made after the World and handed to it. It forks every generator from the process's random
// service and reads the cells of the grid step 5 laid out.
void AddRunState(Game& game, engine::IRandom& random) {
    // The Stage gets its own copy of the grid's keys. Without a grid handler the list stays empty
    // and the Stage is made all the same.
    std::vector<engine::CellCoord> cells;
    if (GridHandler* grid = game.gridHandler.Get())
        for (const auto& entry : grid->GridMap())
            cells.push_back(entry.first);
    Game::World().SetStage(MakeOwned<Stage>(
        StageServices{random, &TheTransaction, game.greatWall, game.energyBarManager, std::move(cells)}));
    // The battle field reaches the run through its stage handler.
    if (StageHandler* stageHandler = game.stageHandler.Get())
        stageHandler->SetRun(std::make_unique<StageFieldRun>(&TheWorld));
}

} // namespace

void GameWiring::FillMerchantGoodsPool(Game&) {
    MerchantGoodsPool& pool = Game::MerchantGoodsPool();
    pool.SetGoodsList(Game::ConfigSO());
    for (GoodsClass goodsClass :
         {GoodsClass::Yuanbao, GoodsClass::Yuque, GoodsClass::Ling, GoodsClass::Hero, GoodsClass::Tec})
        pool.SetGoodsPool(goodsClass);
}

void GameWiring::InitPages(Game& game) {
    InitGamePages(game);
}

void GameWiring::InitField(Game& game) {
    // The grid and the wand first (the run state reads the grid's cells at step 7), then the stage handler,
    // then the special skill targets.
    InitHeroGridAndWand(game);
    InitBattleField(game);
    InitSkillTargets(game);
    InitRecipes(game);
}

void GameWiring::SetWandControlToDrag(DragableUnit& dragableUnit, std::function<void()> onComplete) {
    // Needs a Game instance whose wand InitField has already set up.
    Game::Instance().ControlWand->SetDrag(dragableUnit, std::move(onComplete));
}

Coin* GameWiring::GetWandControlToPickUpCoin() {
    return Game::Instance().ControlWand->Coin.Get();
}
Item* GameWiring::GetWandControlToPickUpItem() {
    return Game::Instance().ControlWand->Item.Get();
}
Tomb* GameWiring::GetWandControlToPickUpTomb() {
    return Game::Instance().ControlWand->Tomb.Get();
}

void GameWiring::MakeWorld(Game& game) {
    // The World must be set first, because AddRunState fetches it back through Game::World() to
    // attach the Stage.
    game.SetWorld(
        MakeOwned<World>(std::make_unique<GameProfileServices>(_services.Random(), _services.Clock())));
    AddRunState(game, _services.Random());
}

void GameWiring::RegControllers(AOT::Core::ControllerServiceContainer& container) {
    // The first two controllers also receive the save transaction; the three run controllers get
    // the World lookup alone.
    container.Reg(std::make_unique<MainController>(&TheWorld, &TheTransaction));
    container.Reg(std::make_unique<PlayerDataController>(&TheWorld, &TheTransaction));
    container.Reg(std::make_unique<StageController>(&TheWorld));
    container.Reg(std::make_unique<StageHeroController>(&TheWorld));
    container.Reg(std::make_unique<StagePlayerSpawnController>(&TheWorld));
}

void GameWiring::StartSaves(Game&, std::function<void()> onGameSaveLoaded) {
    StartGameSaves(Game::GameSaves(), std::move(onGameSaveLoaded));
}

void GameWiring::InitVideoAd(Game&) {
    VideoAD& videoAd = Game::VideoAd();
    videoAd.Init();
    videoAd.RequestPermission();
    videoAd.LoadRewardVideoAd(false);
}

std::pair<std::string, std::string> GameWiring::GetUser() {
    const auto& user = PlatformSDK::BackendUser();
    // Throws instead of returning empty strings as GameServices::User does, so a caller that gets
    // a result has a bound user.
    if (!user)
        throw GameRootError("Game.GetUser: no backend user is bound (the login has not passed)");
    return {user->objectId, user->Attribute("nickname")};
}

engine::Task<void> GameWiring::Logout() {
    // Nothing below runs until the backend's logout has completed. The session is looked up after
    // the wait, so no reference to it is carried across the suspension.
    co_await PlatformSDK::Logout();
    PlatformSession& session = PlatformSession::Current();
    session.Account().Logout();
    session.Anti().Exit();
}
