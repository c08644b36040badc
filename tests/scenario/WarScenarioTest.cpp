// Whole wars on the real game scene, headless, through the run's controllers (no pages): the shipped data,
// the real wave driver, wall and monsters, and the cloud save on the platform stand-in.
#include "battle/monster/CombatMonster.h"
#include "battle/wall/GreatWall.h"
#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "profile/chests/ChestManager.h"
#include "profile/chests/RewardTally.h"
#include "profile/wealth/StageRecordManager.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/stage/Stage.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Boots a fresh game for each test and records four game events as text lines in a journal, which
// the tests wait on. A test starts a war, starts the battle through the controllers and steps the
// engine until the expected line turns up. It then compares the stage, the profile and the field
// with what that outcome must leave behind. Waits look through the whole journal, so it has to be
// emptied before an event that was already recorded can be awaited again.
class WarScenario : public ::testing::Test {
protected:
    engine::testing_support::TempFolder data;
    // Declared after the folder because it takes the folder's path; being destroyed first, it
    // never outlives that folder.
    engine::testing_support::GameRun run{data.Path(), 5};
    std::vector<std::string> journal;

    void SetUp() override {
        run.StartUntilUsable();
        for (std::string_view name : {GameEvents::IsNetworkRequest, GameEvents::Battle_Win,
                                      GameEvents::War_Win, GameEvents::War_Fail})
            Game::RegEvent(name, [this, text = std::string(name)](const AOT::Utls::ObjectBag& bag) {
                // An event without data is stored with a bare "=", which is why the tests wait for
                // "Battle_Win=" while a finished request reads "IsNetworkRequest=0".
                journal.push_back(text + "=" + bag.Data());
            });
    }

    // Matches the whole entry, not a part of it.
    bool Said(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    void RunUntilSaid(const std::string& entry, int frames) {
        run.engine.RunUntil([&] { return Said(entry); }, frames);
    }
    Stage& TheStage() { return Game::World().Stage(); }
    int ProfileChests() {
        const auto& chests = Game::World().PlayerData().ChestManager().Chests();
        return std::accumulate(chests.begin(), chests.end(), 0);
    }
    int TallyChests() {
        const auto& counts = Game::StageRewardCounter().ChestRewardDatas().front().ChestCount;
        return std::accumulate(counts.begin(), counts.end(), 0);
    }
    // The journal is emptied first, or an "IsNetworkRequest=0" left from startup or an earlier war
    // would end the wait at once.
    void StartWar(int groupId) {
        journal.clear();
        Game::GetController<MainController>().StartWar(groupId, nullptr);
        RunUntilSaid("IsNetworkRequest=0", 300);
    }
    // Runs the battle until the wave driver's boss is on the field, the wall kept standing; returns the boss.
    CombatMonster& WaitForTheBoss() {
        CombatMonster* boss = nullptr;
        run.engine.RunUntil(
            [&] {
                // Inside the condition so that the healing is repeated for as long as the wait
                // lasts.
                Game::GreatWall().RestoreHP(-100);
                for (CombatMonster* monster : TheStage().MonsterManager.MonsterList())
                    if (monster->MonsterBaseInfo.IsBoss && monster->IsAlive())
                        boss = monster;
                return boss != nullptr;
            },
            60 * 200);
        return *boss;
    }
};

TEST_F(WarScenario, AGroupWarFromItsStartToABossDeath) {
    StartWar(1);
    Stage& stage = TheStage();
    ASSERT_EQ(stage.Phase(), RunPhase::Prepare);
    const int chests = ProfileChests();
    Game::GetController<StageController>().StartBattle();
    EXPECT_EQ(Game::Mode(), GameModes::Playing);
    CombatMonster& boss = WaitForTheBoss();
    // 1 << 30 is 1073741824, a huge hit that still fits a 32-bit int.
    boss.TakeDamage(DamageType::Physical, 1 << 30, {});
    RunUntilSaid("Battle_Win=", 120);
    EXPECT_EQ(stage.Phase(), RunPhase::StageFinished);
    // The stage id has already moved on at the win, before FinishBattle: with a start id of 1 it
    // is 2 here, while group 1's record holds 1.
    EXPECT_EQ(stage.StageIndexCounter.StageId, Game::Config().StartStageId + 1);
    EXPECT_EQ(Game::World().PlayerData().StageRecordManager().Get(1), Game::Config().StartStageId);
    // Checked before the equality below, which 0 == 0 would also satisfy.
    EXPECT_GT(ProfileChests(), chests);
    EXPECT_EQ(ProfileChests() - chests, TallyChests());
    EXPECT_TRUE(stage.MonsterManager.MonsterList().empty());
    Game::GetController<StageController>().FinishBattle();
    EXPECT_EQ(Game::Mode(), GameModes::Prepare);
    EXPECT_EQ(stage.Phase(), RunPhase::Prepare);
}

TEST_F(WarScenario, TheWallsFallLosesTheWarAndClearsIt) {
    StartWar(2);
    Stage& stage = TheStage();
    Game::GetController<StageController>().StartBattle();
    // A monster must be on the field before the wall falls, so that the empty list checked later
    // proves a clearing.
    run.engine.RunUntil([&] { return !stage.MonsterManager.MonsterList().empty(); }, 60 * 100);
    Game::GreatWall().TakeDamage(DamageType::Physical, 1 << 30);
    RunUntilSaid("War_Fail=", 60);
    EXPECT_EQ(stage.Phase(), RunPhase::NoRun);
    EXPECT_TRUE(stage.StageHeroManager.StageHeroList().empty());
    EXPECT_TRUE(stage.StageMachineManager.StageMachineList().empty());
    EXPECT_TRUE(stage.MonsterManager.MonsterList().empty());
    EXPECT_EQ(stage.CombatHeroManager.Count(), 0);
    EXPECT_EQ(stage.CombatMachineManager.Count() + stage.CombatMachineManager.MapCount(), 0);
    for (const GridCell::Entry& cell : stage.GridCell.GridCells())
        EXPECT_TRUE(cell.free);
}

TEST_F(WarScenario, AWholeWarWonThenClearedAndASecondWarAtOnce) {
    StartWar(3);
    Stage& stage = TheStage();
    // Both ends count: ids 1 to 10 make 10 stages.
    const int stages = Game::Config().FinishedStageId - Game::Config().StartStageId + 1;
    for (int i = 0; i < stages; ++i) {
        Game::GetController<StageController>().StartBattle();
        ASSERT_EQ(stage.Phase(), RunPhase::Battle) << "stage " << i;
        stage.MonsterManager.SendBossDie(); // the boss's death, without waiting for its wave
        RunUntilSaid("Battle_Win=", 60);
        // Without this the next round would find this stage's "Battle_Win=" and not wait for its
        // own.
        journal.clear();
        Game::GetController<StageController>().FinishBattle();
    }
    EXPECT_TRUE(stage.StageIndexCounter.IsLastStage);
    Game::GetController<StageController>().StartBattle(); // no battle once the war is won
    // FinishBattle left the phase at Prepare, so finding it unchanged shows that the call started
    // nothing.
    EXPECT_EQ(stage.Phase(), RunPhase::Prepare);
    Game::GetController<MainController>().ClearWar();
    EXPECT_EQ(stage.Phase(), RunPhase::NoRun);
    StartWar(3);
    EXPECT_EQ(stage.Phase(), RunPhase::Prepare);
    // The same group again: the last-stage flag and the stage id must not carry over from the war
    // just won.
    EXPECT_FALSE(stage.StageIndexCounter.IsLastStage);
    EXPECT_EQ(stage.StageIndexCounter.StageId, Game::Config().StartStageId);
    EXPECT_GE(stage.StageHeroManager.StageHeroList().size(), 5u);
}

} // namespace
