/*
 * Starts runs through MainController and checks the state they leave in the stage. StartWar takes
 * one of the group's attempts, goes through the profile transaction and then calls back, while
 * StartStage sets up the run without that step in the restart test. Design changes are installed
 * before the start, because the machines, shops, coins and counters are set up from them.
 */
#include "run/controllers/MainController.h"

#include "battle/stats/CombatUnit.h"
#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/game/FixedDesignIds.h"
#include "profile/wealth/GroupTimesManager.h"
#include "profile/wealth/StoryStageIdManager.h"
#include "run/StageFixture.h"
#include "run/stage/StageFieldRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RunStart : public run_test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        DesignData data = shipped::Design();
        data.config.PerCellHasMapMachinePro = 0; // no map machines: the unit templates are the field's
        UseDesign(data);
    }
    // A started run is expected to have exactly one free machine; counting them shows both a
    // missing draw and a second one.
    int FreeMachines() {
        const auto& list = stage().StageMachineManager.StageMachineList();
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [](const auto& m) { return m->IsFree; }));
    }
};

TEST_F(RunStart, AGroupWarStartsWithItsWholeRunState) {
    Listen({"IsNetworkRequest"});
    const int attempts = Game::World().PlayerData().GroupTimesManager().Get(2);
    bool switched = false;
    // The callback sets the flag before StartWar returns, because the fake transaction completes
    // at once.
    mainController.StartWar(2, [&] { switched = true; });
    EXPECT_TRUE(switched);
    EXPECT_EQ(Game::World().PlayerData().GroupTimesManager().Get(2), attempts - 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"IsNetworkRequest:1", "IsNetworkRequest:0"}));

    Stage& run = stage();
    std::vector<int> roster;
    for (const auto& hero : run.StageHeroManager.StageHeroList())
        roster.push_back(hero->HeroId());
    std::vector<int> expected(std::begin(FixedDesignIds::StartingRoster),
                              std::end(FixedDesignIds::StartingRoster));
    // The group's master joins after the fixed starting heroes, unless already among them. The
    // comparison below also checks this order.
    const int master = Game::ConfigSO().GroupDataSO.GetGroupData(2)->GroupMasterId;
    if (std::find(expected.begin(), expected.end(), master) == expected.end())
        expected.push_back(master);
    EXPECT_EQ(roster, expected);

    const auto& machines = run.StageMachineManager.StageMachineList();
    ASSERT_GE(machines.size(), 5u);
    EXPECT_EQ(FreeMachines(), 1);
    // Machines from index 5 on must not be free, which places the one free machine among the first
    // five.
    for (std::size_t i = 5; i < machines.size(); ++i)
        EXPECT_FALSE(machines[i]->IsFree);
    EXPECT_EQ(run.PubCardManager.PubCardList.size(), 3u);
    EXPECT_EQ(run.EqStoreManager.EqStoreList.size(), 3u);
    EXPECT_EQ(run.StageCoinManager.CoinCount, Game::Config().StageCoinInit);
    EXPECT_EQ(run.StageExpManager.Exp, Game::Config().StageExpInit);
    ASSERT_EQ(run.StageTecManager.TecList().size(), 3u);
    // These three are unlocked from the start, so they can no longer be picked for unlocking.
    for (int id : {0, 1, 14})
        EXPECT_FALSE(run.StageTecManager.CanUnlock(id));
    EXPECT_EQ(run.Tec0EffectManager.HeroLimit, Game::Config().Tec0Effect[0]);
    EXPECT_EQ(wall->CombatUnit->Health.HP(), Game::Config().GreatWallHp);
    EXPECT_EQ(Game::Mode(), GameModes::Prepare);
    EXPECT_EQ(run.Phase(), RunPhase::Prepare);
    EXPECT_EQ(run.StageIndexCounter.StageId, Game::Config().StartStageId);
    EXPECT_EQ(run.StageIndexCounter.GroupId, 2);
    // The wave driver prepared the first stage last.
    EXPECT_EQ(stageHandler->PreparedStageData().StageId, Game::Config().StartStageId);
}

TEST_F(RunStart, EveryRunStartDrawsTheFreeMachineAlsoRightAfterAWonWar) {
    DesignData data = shipped::Design();
    // This design replaces the one installed by SetUp, so the chance has to be set to 0 again.
    data.config.PerCellHasMapMachinePro = 0;
    data.config.FinishedStageId = data.config.StartStageId; // a war of one stage
    UseDesign(data);
    mainController.StartStage(1);
    ASSERT_TRUE(stage().BeginBattle());
    stage().WinBattle();
    // Makes sure the first war really ended on its last stage; otherwise the second start would
    // not show that the flag is cleared and a free machine is drawn again.
    ASSERT_TRUE(stage().StageIndexCounter.IsLastStage);
    mainController.ClearWar();
    mainController.StartStage(1);
    EXPECT_EQ(FreeMachines(), 1);
    EXPECT_FALSE(stage().StageIndexCounter.IsLastStage);
}

TEST_F(RunStart, AStoryRunKeepsTheStoryItStartedWith) {
    DesignData data = shipped::Design();
    for (MapMachineData& map : data.configSO.MapMachineDataSO.datas)
        map.CombatMachineIdArray.clear(); // no map machines: the unit templates are the field's
    // Installing this design undoes the zero chance from SetUp; the emptied id arrays keep map
    // machines off the field instead.
    UseDesign(data);
    // The stage type is chosen before StartWar, so that the start records the profile's current
    // story in the run.
    stage().StageTypeManager.stageType = StageType::StoryStage;
    mainController.StartWar(1, nullptr);
    const int story = Game::World().PlayerData().StoryStageIdManager().StoryStageId();
    EXPECT_EQ(stage().StageTypeManager.StoryStageId, story);
    // The profile's story is redrawn (as a daily reset does) until it differs: the run keeps its own.
    for (int i = 0; i < 50 && Game::World().PlayerData().StoryStageIdManager().StoryStageId() == story; ++i)
        Game::World().PlayerData().StoryStageIdManager().Reset();
    EXPECT_EQ(stage().StageTypeManager.StoryStageId, story);
    // StageFieldRun is given access to the whole World, yet its counter must report the story kept
    // by the run, not the one the profile holds now.
    EXPECT_EQ(StageFieldRun([]() -> ::World& { return Game::World(); }).Counter().storyStageId, story);
}

} // namespace
