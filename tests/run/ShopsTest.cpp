/*
 * Tests the two shops of a run on their own, without a stage around them. PubCardManager first
 * builds a pool of heroes for a group and then draws its offers from that pool, while
 * EqStoreManager draws straight from the equipment table by weight. Scripted rolls make the
 * weighted draws exact.
 */
#include "run/shops/EqStoreManager.h"
#include "run/shops/PubCardManager.h"

#include "core/data/InvalidOperationError.h"
#include "engine/util/ScriptedRandom.h"
#include "profile/cards/HeroCardManager.h"
#include "run/RunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

class Shops : public run_test::RunFixture {
protected:
    engine::ScriptedRandom scripted;

    static bool Offers(const std::vector<PubCard>& cards, int heroId) {
        return std::any_of(cards.begin(), cards.end(),
                           [&](const PubCard& c) { return c.HeroId() == heroId; });
    }
};

TEST_F(Shops, ThePoolHoldsLowQualitiesAlwaysAndBetterHeroesOnceTheirCardHasAStar) {
    PubCardManager shop(random);
    shop.SetPubCardPool(1);
    struct Case {
        int heroId;
        bool offered;
    };
    // 102, 108: group 0, quality 1 and 2; 105: group 0, quality 3, no star; 200: group 1, quality 5, star 1;
    // 201: group 1, quality 3, no star; 300: group 2 (another group's hero).
    const Case cases[] = {{102, true}, {108, true}, {105, false}, {200, true}, {201, false}, {300, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Offers(shop.PubCardPool, c.heroId), c.offered) << c.heroId;
    // The new star counts once the pool is built again, so SetPubCardPool is repeated before
    // looking.
    Game::World().PlayerData().HeroCardManager().GetHeroCard(201)->AddStar();
    shop.SetPubCardPool(1);
    EXPECT_TRUE(Offers(shop.PubCardPool, 201));
    EXPECT_THROW(shop.SetPubCardPool(4), std::invalid_argument);
    // Group 0 heroes belong to the pool of group 1, but 0 itself is refused as a group to build
    // for.
    EXPECT_THROW(shop.SetPubCardPool(0), std::invalid_argument);
}

TEST_F(Shops, OffersRepeatAndAnEmptyPoolGivesNone) {
    Listen({"Stage_PubCardList_Set"});
    PubCardManager shop(random);
    // With a single card in the pool, three offers are possible only if a drawn card stays
    // available for the next draw.
    shop.PubCardPool = {PubCard::FromId(102)};
    shop.ResetPubList();
    ASSERT_EQ(shop.PubCardList.size(), 3u);
    EXPECT_TRUE(std::all_of(shop.PubCardList.begin(), shop.PubCardList.end(),
                            [](const PubCard& c) { return c.HeroId() == 102; }));
    shop.RemovePubCard(PubCard::FromId(102)); // one of the equal offers leaves, the others stay on sale
    EXPECT_EQ(shop.PubCardList.size(), 2u);
    shop.PubCardPool.clear();
    // An empty pool clears the two offers still on sale instead of leaving them there.
    shop.ResetPubList();
    EXPECT_TRUE(shop.PubCardList.empty());
    // Two redraws and one removal send one event each; changing the pool directly sends none.
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(Shops, EquipmentIsDrawnByWeight) {
    DesignData data = shipped::Design();
    EqData a, b, c;
    a.EqId = 1, a.Weight = 1;
    b.EqId = 2, b.Weight = 3;
    c.EqId = 3, c.Weight = 6;
    data.configSO.EqDataSO.Datas = {a, b, c};
    UseDesign(data);
    EqStoreManager store(scripted);
    struct Case {
        int r, eqId;
    };
    // The weights 1, 3 and 6 add up to 10 and split the rolls 0 to 9 in table order: 0 gives piece
    // 1, 1 to 3 give piece 2, and 4 to 9 give piece 3.
    const Case cases[] = {{0, 1}, {1, 2}, {3, 2}, {4, 3}, {9, 3}};
    for (const Case& k : cases) {
        scripted.Push(k.r);
        EXPECT_EQ(store.GetEq().EqId, k.eqId) << "r = " << k.r;
    }
    // One roll per offer: 0, 9, 9 fills the store with pieces 1, 3, 3, so a removal can be tried
    // on two equal offers.
    scripted.Push(0).Push(9).Push(9);
    store.SetList();
    ASSERT_EQ(store.EqStoreList.size(), 3u);
    EXPECT_EQ(store.EqStoreList[1].EqId, 3);
    store.RemoveEq(store.EqStoreList[1]); // the first equal offer
    EXPECT_EQ(store.EqStoreList.size(), 2u);
    EXPECT_EQ(store.EqStoreList[1].EqId, 3);
}

TEST_F(Shops, EquipmentWeightsOfZeroAreAClearError) {
    DesignData data = shipped::Design();
    for (EqData& row : data.configSO.EqDataSO.Datas)
        row.Weight = 0;
    UseDesign(data);
    EqStoreManager store(scripted);
    // With a total weight of 0 no roll can select a row, so the draw throws instead of returning
    // some piece.
    EXPECT_THROW(store.GetEq(), InvalidOperationError);
}

} // namespace
