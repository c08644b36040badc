/*
 * Runs a short new-player session on the design data from the source tree and checks that the
 * saved text survives a round trip. The text is parsed into a record, the record is loaded into a
 * second world built from the same data, and that world has to serialize to the identical text.
 * Both worlds get their services by move.
 */
#include "core/data/DesignDataLoader.h"
#include "core/utl/Json.h"
#include "profile/ProfileTestServices.h"
#include "profile/world/PlayerDataSave.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// The profile over the shipped design data: a new player opens chests, refreshes the merchant, crosses into
// a new day, then saves and reloads.
TEST(ShippedDataProfile, NewPlayerSavesAndLoadsBack) {
    auto services = std::make_unique<ProfileTestServices>();
    DesignData data = DesignDataLoader::Load(engine::testing_support::SourceDir() / "data/design");
    services->config = data.config;
    services->configSO = data.configSO;
    services->RebuildCatalogue();
    TestWorld game(std::move(services));

    // Insert returns false in second for an id already in the set, so a shared goods id fails here
    // with the id in the message.
    std::set<int> goodsIds;
    for (const Goods& goods : game.services.pool.GoodsList())
        EXPECT_TRUE(goodsIds.insert(goods.GoodsId).second) << "goods id " << goods.GoodsId << " twice";

    game.world.LoadNewPlayerData();
    PlayerData& profile = game.world.PlayerData();
    profile.ChestManager().OpenChest(1, 5);
    profile.MerchantGoods().ResetGoods();
    game.services.clock.SetLocal(Date(2027, 1, 2)); // a Saturday, the next day
    game.world.DailyCheck();
    game.world.WeeklyReset();

    const std::string text = game.world.SerializePlayerData();
    const auto record = AOT::Utl::Json::Deserialize<PlayerDataSave>(text);
    ASSERT_TRUE(record.has_value());
    // The first services object went into game, so the second world needs its own. The catalogue
    // is rebuilt after the configuration is assigned, in the same order as above.
    auto again = std::make_unique<ProfileTestServices>();
    again->config = data.config;
    again->configSO = data.configSO;
    again->RebuildCatalogue();
    TestWorld second(std::move(again));
    second.world.LoadPlayerData(*record);
    EXPECT_EQ(second.world.SerializePlayerData(), text);
}

} // namespace
