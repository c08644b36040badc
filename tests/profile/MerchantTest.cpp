/*
 * Checks the merchant's catalogue, the offers drawn from it and the price of a refresh. The
 * catalogue numbers table goods, heroes and techs in one run; a draw picks a pool by weight, then
 * goods from it. Offers store a goods id, a discount in tenths and the resulting price. Discounts
 * are written into the shared catalogue entry, so a roll for one offer shows in the others with
 * the same goods.
 */
#include "profile/merchant/MerchantGoodsPool.h"

#include "core/data/InvalidOperationError.h"
#include "engine/util/ScriptedRandom.h"
#include "profile/ProfileTestServices.h"
#include "profile/merchant/MerchantGoods.h"
#include "profile/merchant/MerchantTimes.h"

#include <gtest/gtest.h>

namespace {

TEST(MerchantCatalogue, GoodsIdsFollowTablePositions) {
    ProfileTestServices services;
    const auto& goods = services.pool.GoodsList();
    ASSERT_EQ(goods.size(), 9u); // 3 table goods, 4 heroes, 2 techs
    struct Expected {
        int goodsId;
        GoodsClass goodsClass;
        int id;
        CurrencyType currency;
        int cost;
        int weight;
    };
    // Ids count on from the three table goods: heroes take 4 to 7 and techs 8 and 9, in table
    // order. Adding a table goods would therefore shift them all.
    const Expected expected[] = {
        {4, GoodsClass::Hero, 101, CurrencyType::Yuanbao, 200, 1},
        {5, GoodsClass::Hero, 102, CurrencyType::Yuque, 50, 2},
        {6, GoodsClass::Hero, 201, CurrencyType::Yuanbao, 600, 2},
        {7, GoodsClass::Hero, 301, CurrencyType::Yuque, 200, 3},
        {8, GoodsClass::Tec, 11, CurrencyType::Yuanbao, 1000, 1},
        {9, GoodsClass::Tec, 12, CurrencyType::Yuanbao, 1000, 1},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.goodsId);
        const Goods* entry = services.pool.FindGoods(e.goodsId);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GoodsClass, e.goodsClass);
        EXPECT_EQ(entry->Id, e.id);
        EXPECT_EQ(entry->CurrencyType, e.currency);
        EXPECT_EQ(entry->Cost, e.cost);
        EXPECT_EQ(entry->Weight, e.weight);
        // Ten tenths means full price.
        EXPECT_EQ(entry->Discount, 10);
    }
    // Pools hold positions counted from 0, so hero goods 4 to 7 appear as 3 to 6.
    EXPECT_EQ(services.pool.Pool(GoodsClass::Hero), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_THROW(services.pool.GetGoods(10), InvalidOperationError);
}

TEST(MerchantCatalogue, DiscountPricesUseIntegerTenths) {
    ProfileTestServices services;
    Goods& quality3 = services.pool.GetGoods(5);
    // The price is 50 * 7 / 10 = 35; the second case gives 200 * 3 / 10 = 60.
    quality3.ApplyDiscount(7);
    EXPECT_EQ(quality3.Cost, 35);
    Goods& quality1 = services.pool.GetGoods(4);
    quality1.ApplyDiscount(3);
    EXPECT_EQ(quality1.Cost, 60);
}

TEST(MerchantCatalogue, PoolWeightsChooseThePool) {
    ProfileTestServices services;
    // With a single weight above zero, every draw lands in that pool. Index 3 is the hero pool,
    // index 2 Ling and index 4 tech.
    services.config.poolsWeight = {0, 0, 0, 1, 0};
    for (const auto& row : services.pool.GetGoodsList(services.config)) {
        EXPECT_EQ(services.pool.GetGoods(row[0]).GoodsClass, GoodsClass::Hero);
        EXPECT_EQ(row[1], 9);
    }
    services.config.poolsWeight = {0, 0, 1, 0, 0};
    EXPECT_EQ(services.pool.GetGoodsList(services.config)[0][0], 3); // the only Ling goods
    // The weight sits on a sixth index that has no pool, so the draw throws.
    services.config.poolsWeight = {0, 0, 0, 0, 0, 1};
    EXPECT_THROW(services.pool.GetGoodsList(services.config), InvalidOperationError);
}

TEST(MerchantCatalogue, APoolWithoutDrawableGoodsFailsTheDraw) {
    ProfileTestServices services;
    services.configSO.TecDataSO.datas.clear();
    // The catalogue was built from the old tables, so clearing them takes effect after a rebuild.
    // The tech pool is then empty but still has the whole weight.
    services.RebuildCatalogue();
    services.config.poolsWeight = {0, 0, 0, 0, 1};
    EXPECT_THROW(services.pool.GetGoodsList(services.config), InvalidOperationError);
}

TEST(MerchantGoods, ADiscountThatIsNotRerolledStays) {
    // Ten pool and goods draws (each 0: goods 4), then per offer the discount chance (0 = roll) and the roll.
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    // The first refresh rolls a discount of 4 for its first offer and none for the other nine; the
    // second refresh rolls none.
    for (int refresh = 0; refresh < 2; ++refresh) {
        for (int i = 0; i < 20; ++i)
            scripted->Push(0);
        if (refresh == 0)
            scripted->Push(0).Push(4);
        for (int i = refresh == 0 ? 1 : 0; i < 10; ++i)
            scripted->Push(1);
    }
    ProfileTestServices services(std::make_unique<engine::Random>(7), std::move(scripted));
    services.config.poolsWeight = {0, 0, 0, 1, 0};
    services.config.MerchantDiscountPro = 50;
    MerchantGoods merchant(services);

    merchant.ResetGoods();
    ASSERT_EQ(merchant.PlayerGoodsList().size(), 10u);
    // The ten offers share catalogue entry 4, so the one roll prices them all at 200 * 4 / 10 =
    // 80. The second refresh finds the same discount still in place.
    for (const MerchantOffer& offer : merchant.PlayerGoodsList())
        EXPECT_EQ(offer, (MerchantOffer{4, 4, 80}));
    merchant.ResetGoods();
    EXPECT_EQ(merchant.PlayerGoodsList().front(), (MerchantOffer{4, 4, 80}));
    EXPECT_EQ(services.Count("P_MerchantGoods_Update"), 2);
}

TEST(MerchantGoods, RemovesOnlyTheFirstEqualOffer) {
    ProfileTestServices services;
    MerchantGoods merchant(services);
    // Saved pairs hold the id and discount; the price is worked out on loading, here 200 * 9 / 10
    // = 180 for goods 4.
    merchant.SaveLoad({{4, 9}, {1, 10}, {4, 9}});
    merchant.RemoveGoods(MerchantOffer{4, 9, 180});
    EXPECT_EQ(merchant.PlayerGoodsList(), (std::vector<MerchantOffer>{{1, 10, 20}, {4, 9, 180}}));
    // Goods 4 is listed at discount 9, and an offer must match in full to be removed.
    EXPECT_THROW(merchant.RemoveGoods(MerchantOffer{4, 3, 60}), InvalidOperationError);
}

TEST(MerchantTimes, RefreshPriceFollowsTheDaysRefreshes) {
    ProfileTestServices services;
    MerchantTimes times(services);
    times.Reset();
    EXPECT_EQ(times.price(), 10); // element 0
    times.AddTimes();
    EXPECT_EQ(times.price(), 20);
    // Sixty refreshes use element 50, the last price step: 10 + 50 * 10 = 510.
    times.SaveLoad(60);
    EXPECT_EQ(times.price(), 510); // element 50
    // Elements 0 to 49 remain, so the lookup of element 50 throws, and the refresh count is still
    // 60 afterwards.
    services.config.MerchantResetPrice.resize(50);
    EXPECT_THROW(times.AddTimes(), std::out_of_range);
    EXPECT_EQ(times.Times(), 60);
}

} // namespace
