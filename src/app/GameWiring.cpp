#include "app/GameWiring.h"

#include "app/FieldScene.h"
#include "app/GameSavesSetup.h"
#include "app/GameServices.h"
#include "app/PageScene.h"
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
#include "sdk/account/IAccountKit.h"

void GameWiring::FillMerchantGoodsPool(Game&) {
    MerchantGoodsPool& pool = Game::MerchantGoodsPool();
    pool.SetGoodsList(Game::ConfigSO());
    for (GoodsClass goodsClass :
         {GoodsClass::Yuanbao, GoodsClass::Yuque, GoodsClass::Ling, GoodsClass::Hero, GoodsClass::Tec})
        pool.SetGoodsPool(goodsClass);
}

void GameWiring::InitField(Game& game) {
    InitBattleField(game);
}

void GameWiring::InitPages(Game& game) {
    InitGamePages(game);
}

void GameWiring::MakeWorld(Game& game) {
    game.SetWorld(
        MakeOwned<World>(std::make_unique<GameProfileServices>(_services.Random(), _services.Clock())));
}

void GameWiring::RegControllers(AOT::Core::ControllerServiceContainer& container) {
    container.Reg(
        std::make_unique<PlayerDataController>([]() -> ::World& { return Game::World(); },
                                               []() -> IProfileTransaction& { return Game::GameSaves(); }));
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
    if (!user)
        throw GameRootError("Game.GetUser: no backend user is bound (the login has not passed)");
    return {user->objectId, user->Attribute("nickname")};
}

engine::Task<void> GameWiring::Logout() {
    co_await PlatformSDK::Logout();
    PlatformSession& session = PlatformSession::Current();
    session.Account().Logout();
    session.Anti().Exit();
}
