/*
 * Runs the profile inside a real game root instead of the test services, so events travel over the
 * root's bus and design data comes from the root. SetUp fills the root with tables, the goods
 * catalogue and the shared counters; a test then installs a World and loads a new player. What the
 * profile parts send is read from the fixture's journal, and what a controller changes is read
 * from the World.
 */
#include "profile/world/GameProfileServices.h"

#include "core/game/GameRootFixture.h"
#include "profile/ProfileTestServices.h"
#include "profile/chests/RewardTally.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/world/PlayerDataSave.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The profile inside a game root: events on the root's bus, design data and catalogue from the root.
class ProfileInGame : public gamecore_test::GameRootFixture {
protected:
    void SetUp() override {
        // The base creates the game that the rest of this method fills, so it has to run first.
        GameRootFixture::SetUp();
        game->RecordInstance();
        ProfileTestServices tables; // the design data of the profile tests
        auto design = std::make_unique<DesignData>();
        design->config = tables.config;
        design->configSO = tables.configSO;
        design->dataTable.Monster = "[]";
        auto pool = MakeOwned<MerchantGoodsPool>(std::make_unique<engine::Random>(3));
        // The list must be set before the pools are filled from it, and both before design is
        // moved into the game below.
        pool->SetGoodsList(design->configSO);
        for (GoodsClass goodsClass :
             {GoodsClass::Yuanbao, GoodsClass::Yuque, GoodsClass::Ling, GoodsClass::Hero, GoodsClass::Tec})
            pool->SetGoodsPool(goodsClass);
        game->SetDesignData(std::move(design));
        Game::InstallSharedObjects(MakeOwned<SkipChestCounter>(), MakeOwned<CDKeyRewardCounter>(),
                                   std::move(pool), MakeOwned<StageRewardCounter>());
    }

    engine::Random random{5};
    engine::ManualClock clock{Date(2026, 12, 31)};
};

TEST_F(ProfileInGame, PartsAnnounceOnTheGameBus) {
    // Listening starts before the World is loaded, because loading sends the first two events. The
    // third name ends in Updat and must match the sent name letter for letter.
    Listen({"P_Wealth_YuanBao_Update", "P_StoryStageTimesAd_Update", "Stage_StageHeroConsumeEnergy_Updat"});
    game->SetWorld(MakeOwned<World>(std::make_unique<GameProfileServices>(random, clock)));
    Game::World().LoadNewPlayerData();
    EXPECT_EQ(Game::World().PlayerData().MerchantGoods().PlayerGoodsList().size(), 10u);

    // This info is a free-standing value made from a table row, yet its change still reaches the
    // bus.
    HeroBaseInfo info = HeroBaseInfo::From(*Game::ConfigSO().HeroDataSO.GetHeroData(101));
    info.SubtractConsumeEnergy();
    EXPECT_EQ(info.ConsumeEnergy, 3);
    // Entries are the event name, a colon and the payload, in the order sent.
    EXPECT_EQ(*journal, (std::vector<std::string>{"P_Wealth_YuanBao_Update:", "P_StoryStageTimesAd_Update:0",
                                                  "Stage_StageHeroConsumeEnergy_Updat:"}));
}

TEST_F(ProfileInGame, TheRegisteredControllerWorksOnTheGamesWorld) {
    game->SetWorld(MakeOwned<World>(std::make_unique<GameProfileServices>(random, clock)));
    Game::World().LoadNewPlayerData();
    // As the game's wiring registers it: on the root's World (no transaction is needed here).
    PlayerDataController controller(
        []() -> ::World& { return Game::World(); },
        []() -> IProfileTransaction& { throw std::logic_error("no transaction"); });
    // A plain change goes straight to the World. Had it asked for a transaction, the provider
    // above would have thrown.
    controller.ReduceGroupTimes(2);
    EXPECT_EQ(Game::World().PlayerData().GroupTimesManager().Get(2), 4);
}

} // namespace
