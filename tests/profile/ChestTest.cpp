/*
 * Checks what opening chests draws, grants and announces, and how the reward counters add up. Most
 * opening tests load a plain profile, add chests and open them, then compare the balances, cards
 * and chests with the reward entry kept for each opened chest. Random values come from a script
 * where exact results matter and from a seeded source where only ranges do. With a script, the
 * order and number of draws are part of what is tested.
 */
#include "profile/chests/ChestManager.h"

#include "engine/util/ScriptedRandom.h"
#include "profile/ProfileTestServices.h"
#include "profile/chests/RewardTally.h"
#include "profile/world/PlayerDataSave.h"

#include <gtest/gtest.h>

namespace {

// A loaded profile with every hero and tech at its new player's values and no chests.
PlayerDataSave PlainRecord(int heroStar201 = 1, int tecLevel12 = 0) {
    // Hero and tech entries are id, star or level, and duplicates. The two parameters set the star
    // of hero 201 and the level of tech 12, the cards that chest kind 1 can grant in these tests.
    return PlayerDataSave(
        0, 0, IntArray(20, 0), {{101, 1, 0}, {102, 0, 0}, {201, heroStar201, 0}, {301, 0, 0}},
        {{11, 1, 0}, {12, tecLevel12, 0}}, IntArray(15, 0), IntArray(15, 1), {}, 0, false, false, {5, 10}, 1);
}

// Values are handed out in the order of the draws, so one draw more or less shifts all that
// follow.
std::unique_ptr<ProfileTestServices> Scripted(std::initializer_list<int> values) {
    return std::make_unique<ProfileTestServices>(std::make_unique<engine::ScriptedRandom>(values));
}

TEST(ChestOpening, DrawsGrantsAndAnnouncesEachChest) {
    // Per chest: YuanBao, YuQue, hero 201's chance, tech 12's chance, then the chances of chest kinds 0 to 3.
    TestWorld game(Scripted({150, 12, 10, 90, 99, 99, 99, 99, //
                             100, 19, 60, 20, 10, 99, 99, 99, //
                             199, 10, 0,  0,  99, 99, 99, 49}));
    // A chest kind is granted when its draw is below 50: the 10 in the second chest grants kind 0,
    // and the 49 in the third grants kind 3.
    game.services.config.ChestChestPro = 50;
    game.world.LoadPlayerData(PlainRecord());
    PlayerData& profile = game.world.PlayerData();
    profile.ChestManager().AddChest(1, 3);
    // Drops the events of loading and adding, so the counts below belong to the opening alone.
    game.services.sent.clear();

    profile.ChestManager().OpenChest(1, 3);

    EXPECT_EQ(profile.ChestManager().Chests()[1], 0);
    EXPECT_EQ(profile.ChestManager().Chests()[0], 1);
    EXPECT_EQ(profile.ChestManager().Chests()[3], 1);
    // The three YuanBao draws add up: 150 + 100 + 199 = 449. The YuQue draws give 12 + 19 + 10 =
    // 41.
    EXPECT_EQ(profile.WealthYuanBao().YuanBao(), 449);
    EXPECT_EQ(profile.WealthYuQue().YuQue(), 41);
    // Hero 201 draws 10, 60 and 0, and the 60 misses. Tech 12 draws 90, 20 and 0, and the 90
    // misses, so both end with two duplicates.
    EXPECT_EQ(profile.HeroCardManager().GetHeroCard(201)->HeroCardCount(), 2);
    EXPECT_EQ(profile.TecCardManager().GetTecCard(12)->TecCardCount(), 2);

    const auto& rewards = profile.ChestManager().ChestRewardDatas();
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].HeroRewards, (std::vector<RewardCount>{{201, 1}}));
    EXPECT_EQ(rewards[0].TecRewards, (std::vector<RewardCount>{{12, 0}})); // a pair with 0 is kept
    EXPECT_EQ(rewards[1].ChestCount[0], 1);
    EXPECT_EQ(rewards[2].ChestCount[3], 1);
    EXPECT_EQ(rewards[2].ChestCount.size(), 20u);

    EXPECT_EQ(game.services.Count("P_ChestManager_Update"), 3); // the removal, then two granted chests
    const auto names = game.services.Names();
    EXPECT_EQ(names.front(), "P_ChestManager_Update");
    EXPECT_EQ(names[1], "sound:Encourage2");
    EXPECT_EQ(names[names.size() - 2], "P_ChestManager_OpenChest");
    EXPECT_EQ(game.services.Tips(), std::vector<int>{4});
}

TEST(ChestOpening, CardsAtTheirCapDrawNothing) {
    // Hero 201 at star 5, tech 12 at level 11: only the currencies and the four chest chances are drawn.
    TestWorld game(Scripted({120, 15, 99, 99, 99, 99}));
    game.services.config.ChestChestPro = 50;
    game.world.LoadPlayerData(PlainRecord(5, 11));
    game.world.PlayerData().ChestManager().AddChest(1, 1);
    game.world.PlayerData().ChestManager().OpenChest(1, 1);
    const ChestRewardData& reward = game.world.PlayerData().ChestManager().ChestRewardDatas().at(0);
    // The list is present but empty, which differs from having no list at all, as in the counter
    // for codes further down.
    EXPECT_EQ(reward.HeroRewards, std::vector<RewardCount>{});
    EXPECT_EQ(reward.TecRewards, std::vector<RewardCount>{});
    EXPECT_EQ(reward.YuanBao, 120);
}

TEST(ChestOpening, SeededDrawsStayInTheirRanges) {
    TestWorld game; // seeded random source
    game.services.config.ChestChestPro = 100;
    // Equal bounds are allowed and give exactly that amount, so five chests bring 5 * 150 = 750.
    game.services.config.ChestYuanBaoMin = game.services.config.ChestYuanBaoMax = 150;
    game.world.LoadPlayerData(PlainRecord());
    PlayerData& profile = game.world.PlayerData();
    profile.ChestManager().AddChest(0, 5);
    profile.ChestManager().OpenChest(0, 5);
    for (const ChestRewardData& reward : profile.ChestManager().ChestRewardDatas()) {
        EXPECT_EQ(reward.YuanBao, 150);
        EXPECT_GE(reward.YuQue, 10);
        EXPECT_LT(reward.YuQue, 20);
        // Chest kind 0 lists two heroes here, whether or not their chance was hit.
        EXPECT_EQ(reward.HeroRewards->size(), 2u); // heroes 101 and 102 in table order
        EXPECT_EQ(reward.HeroRewards->at(0).Id, 101);
        // A chance of 100 grants the kinds 0 to 3 from every chest, while kind 4 is not among the
        // kinds drawn.
        EXPECT_EQ((std::vector<int>(reward.ChestCount.begin(), reward.ChestCount.begin() + 5)),
                  (std::vector<int>{1, 1, 1, 1, 0}));
    }
    EXPECT_EQ(profile.WealthYuanBao().YuanBao(), 750);
    // The granted chests of kind 0 are kept for later; opening does not go on into them.
    EXPECT_EQ(profile.ChestManager().Chests()[0], 5); // five opened, five granted
}

TEST(ChestOpening, AMinimumAboveItsMaximumFailsTheDraw) {
    TestWorld game;
    // The minimum is raised above the maximum left in the test config. The draw throws instead of
    // swapping the bounds.
    game.services.config.ChestYuQueMin = 30;
    game.world.LoadPlayerData(PlainRecord());
    game.world.PlayerData().ChestManager().AddChest(2, 1);
    EXPECT_THROW(game.world.PlayerData().ChestManager().OpenChest(2, 1), std::invalid_argument);
}

TEST(RewardTally, StartsEmptyAndResetsToFiveChestKinds) {
    StageRewardCounter stage;
    ASSERT_EQ(stage.ChestRewardDatas().size(), 1u);
    // A counter keeps one running entry with five chest kinds, unlike the 20 slots of an opened
    // chest's entry. Index 5 is therefore already out of range.
    EXPECT_EQ(stage.ChestRewardDatas()[0].ChestCount, IntArray(5, 0));
    stage.AddStageChest(2, 1);
    stage.AddStageChest(2, 1);
    EXPECT_EQ(stage.ChestRewardDatas()[0].ChestCount[2], 2);
    EXPECT_THROW(stage.AddStageChest(5, 1), std::out_of_range);
    stage.Reset();
    EXPECT_EQ(stage.ChestRewardDatas()[0].ChestCount[2], 0);

    CDKeyRewardCounter cdKey;
    cdKey.AddYuanBao(30);
    cdKey.AddYuQue(4);
    EXPECT_EQ(cdKey.ChestRewardDatas()[0].YuanBao, 30);
    EXPECT_FALSE(cdKey.ChestRewardDatas()[0].HeroRewards.has_value());
    EXPECT_THROW(cdKey.AddYuQue(-1), std::invalid_argument);
}

} // namespace
