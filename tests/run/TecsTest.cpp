#include "run/tecs/StageTecManager.h"
#include "run/tecs/Tec0EffectManager.h"
#include "run/tecs/Tec1EffectManager.h"
#include "run/tecs/TecEffectTables.h"

#include "core/data/Config.h"
#include "engine/util/ScriptedRandom.h"
#include "profile/cards/TecCardManager.h"
#include "run/RunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class Tecs : public run_test::RunFixture {};

TEST_F(Tecs, ARunStartsWithTechs0_1And14AndNoneOfThemCanBeDrawn) {
    Listen({"Stage_TecManager_TecList_Update"});
    StageTecManager tecs(random);
    tecs.SetUnlockList(1);
    tecs.Reset();
    ASSERT_EQ(tecs.TecList().size(), 3u);
    EXPECT_EQ(tecs.TecList()[0]->TecBaseInfo.TecId, 0);
    EXPECT_EQ(tecs.TecList()[1]->TecBaseInfo.TecId, 1);
    EXPECT_EQ(tecs.TecList()[2]->TecBaseInfo.TecId, 14);
    for (const auto& tec : tecs.TecList())
        EXPECT_EQ(tec->Level, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "Stage_TecManager_TecList_Update:0", "Stage_TecManager_TecList_Update:1",
                          "Stage_TecManager_TecList_Update:14", "Stage_TecManager_TecList_Update:"}));
    for (int id : {0, 1, 14})
        EXPECT_FALSE(tecs.CanUnlock(id));
    for (int i = 0; i < 50; ++i) {
        const int drawn = tecs.RandomGetUnlockedTec().value();
        EXPECT_TRUE(tecs.CanUnlock(drawn)) << drawn; // stays in the list
    }
}

TEST_F(Tecs, TheUnlockListHoldsGroup0AndTheRunsGroupInTheProfilesOrder) {
    StageTecManager tecs(random);
    tecs.SetUnlockList(2);
    std::vector<int> expected;
    for (const TecCard& card : Game::World().PlayerData().TecCardManager().TecCards())
        if (card.TecBaseInfo.GroupId == 0 || card.TecBaseInfo.GroupId == 2)
            expected.push_back(card.TecBaseInfo.TecId);
    EXPECT_EQ(tecs.UnlockTecIdList(), expected);
    EXPECT_FALSE(expected.empty());
}

TEST_F(Tecs, AnEmptyUnlockListDrawsNothing) {
    StageTecManager tecs(random);
    EXPECT_FALSE(tecs.RandomGetUnlockedTec().has_value());
}

TEST_F(Tecs, ALevelShowsItsEntryTheNextEntryAndTheNextPrices) {
    StageTecManager tecs(random);
    tecs.UnlockTec(20);
    StageTec& tec = *tecs.TecList().back();
    for (int i = 0; i < 3; ++i)
        tecs.UpGradeTec(tec);
    const Config& config = Game::Config();
    EXPECT_EQ(tec.Level, 3);
    EXPECT_EQ(tec.GetTecEffectA(), config.TecEffect[3]);
    EXPECT_EQ(tec.GetTecEffectB(), config.TecEffect[4]);
    EXPECT_EQ(tec.GetCostCoinNow(), config.TecCostCoin[4]);
    EXPECT_EQ(tec.GetCostExpNow(), config.TecCostExp[4]);
    EXPECT_EQ(tec.LevelLimit, Game::World().PlayerData().TecCardManager().GetTecCard(20)->TecCardLevel());
    tecs.UnlockTec(0);
    const StageTec& heroLimit = *tecs.TecList().back();
    EXPECT_EQ(heroLimit.GetTecEffectA(), config.Tec0Effect[0]);
    EXPECT_EQ(heroLimit.GetCostCoinNow(), config.Tec0CostCoin[1]);
}

TEST_F(Tecs, LimitsFollowTechs0And1AndTheCounts) {
    StageTecManager tecs(random);
    Tec0EffectManager heroes(tecs);
    Tec1EffectManager machines(tecs);
    heroes.HeroLimit = 9;
    heroes.Reset(); // tech 0 not unlocked: the old limit stays
    EXPECT_EQ(heroes.HeroLimit, 9);
    tecs.Reset();
    heroes.Reset();
    machines.Reset();
    EXPECT_EQ(heroes.HeroLimit, Game::Config().Tec0Effect[0]);
    EXPECT_EQ(machines.MachineLimit, Game::Config().Tec1Effect[0]);
    heroes.SetHeroCount(heroes.HeroLimit - 1);
    EXPECT_FALSE(heroes.IsTecLimit);
    heroes.SetHeroCount(heroes.HeroLimit);
    EXPECT_TRUE(heroes.IsTecLimit);
    tecs.UpGradeTec(*tecs.GetTec(0));
    heroes.SetTecEffect();
    EXPECT_EQ(heroes.IsTecLimit, heroes.HeroCount >= Game::Config().Tec0Effect[1]);
    machines.SetMachineCount(0);
    EXPECT_EQ(machines.IsTecLimit, machines.MachineLimit <= 0);
}

TEST(TecEffectTablesTest, TheFixedTablesAreCompleteAndInTheirOrder) {
    std::vector<int> machine, heroClass, heroList;
    for (const auto& t : TecEffectTables::MachineTecs())
        machine.push_back(t.tecId);
    for (const auto& t : TecEffectTables::HeroClassTecs())
        heroClass.push_back(t.tecId);
    for (const auto& t : TecEffectTables::HeroListTecs())
        heroList.push_back(t.tecId);
    EXPECT_EQ(machine, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(heroClass, (std::vector<int>{8, 9, 10, 11, 12, 13}));
    ASSERT_EQ(heroList.size(), 54u);
    EXPECT_TRUE(std::is_sorted(heroList.begin(), heroList.end()));
    EXPECT_EQ(heroList.front(), 14);
    EXPECT_EQ(heroList[10], 31);
    EXPECT_EQ(heroList[27], 61);
    EXPECT_EQ(heroList[41], 91);
    EXPECT_EQ(heroList.back(), 103);
    // Tech 4 names XianKeng where tech 6 names GunMu.
    EXPECT_EQ(TecEffectTables::MachineTecs()[2].classes.back(), CombatMachineClass::XianKeng);
    EXPECT_EQ(TecEffectTables::MachineTecs()[4].classes.back(), CombatMachineClass::GunMu);
}

} // namespace
